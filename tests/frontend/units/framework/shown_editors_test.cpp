// What a unit's editor shows, weighed by the rules its own dialog or grid applies to a
// value typed into it: the first value refused is named with the editor, the row, the
// field, the value and the item's range; what the box would take stands.

#include "units/framework/shown_editors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace velda::frontend::testing {
namespace {

DialogItem Item(const char* type, const char* prompt, bool validate, double lower, double upper, bool enabled = true)
{
    DialogItem item;
    item.ControlType = type;
    item.Prompt = prompt;
    item.Validate = validate ? -1 : 0;
    item.LowerLimit = lower;
    item.UpperLimit = upper;
    item.ItemEnabled = enabled;
    return item;
}

// A grid of one column, one row "Initial", as an operation grid shows it.
std::optional<std::string> OneCell(const DialogItem& item, const DialogValue& value)
{
    return RefusedValue({"Operation data", {item}, {"Initial"}, {{value}}});
}

TEST(ShownEditors, AValueIsRefusedAsItsBoxWouldRefuseItTyped)
{
    const double inf = std::numeric_limits<double>::infinity();
    const DialogItem flow = Item("EDITBOX_REAL", "Return sludge flow (m³/h)", true, 0, 1000000);
    struct Case {
        DialogItem item;
        DialogValue value;
        const char* said;  // after the row; "" when the value stands
    };
    const Case cases[] = {
        // The ends of the range are the range's; just beyond each is not.
        {flow, DialogValue(0.0), ""},
        {flow, DialogValue(1000000.0), ""},
        {flow, DialogValue(-0.001), "field 'Return sludge flow (m³/h)' is -0.001, outside 0 to 1000000."},
        {flow, DialogValue(1000000.5), "field 'Return sludge flow (m³/h)' is 1000000.5, outside 0 to 1000000."},
        // A single of a stored row, and a text as the grid shows it.
        {flow, DialogValue(1.5f), ""},
        {flow, DialogValue("-2"), "field 'Return sludge flow (m³/h)' is -2, outside 0 to 1000000."},
        {flow, DialogValue(inf), "field 'Return sludge flow (m³/h)' is Infinity, which is no number."},
        {flow, DialogValue(std::nan("")), "field 'Return sludge flow (m³/h)' is NaN, which is no number."},
        {flow, DialogValue("inf"), "field 'Return sludge flow (m³/h)' is inf, which is no number."},
        // An empty cell (a schedule's unused row) and a text that is no number hold nothing.
        {flow, DialogValue(), ""},
        {flow, DialogValue("None"), ""},
        // Without validation any number stands; no number never does.
        {Item("EDITBOX_REAL", "Temperature", false, 0, 0), DialogValue(-40.0), ""},
        {Item("EDITBOX_REAL", "Temperature", false, 0, 0), DialogValue(-inf),
         "field 'Temperature' is -Infinity, which is no number."},
        // An item the editor does not take from the person (its column greyed) is weighed
        // for its finiteness only.
        {Item("EDITBOX_REAL", "Return sludge ratio", true, 0, 100, false), DialogValue(500.0), ""},
        {Item("EDITBOX_REAL", "Return sludge ratio", true, 0, 100, false), DialogValue(inf),
         "field 'Return sludge ratio' is Infinity, which is no number."},
        // An integer box holds 16 bits whatever its limits say.
        {Item("EDITBOX_INTEGER", "Stages", true, 1, 1e9), DialogValue(40000.0),
         "field 'Stages' is 40000, outside 1 to 32767."},
        {Item("EDITBOX_INTEGER", "Stages", true, 1, 12), DialogValue(12.0), ""},
        // A choice, a text and a date are no numbers to weigh.
        {Item("COMBOBOX", "Model", true, 0, 1), DialogValue(5.0), ""},
        {Item("EDITBOX_STANDARD", "Name", true, 0, 1), DialogValue(5.0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.Prompt + " " + c.value.text());
        const std::optional<std::string> refused = OneCell(c.item, c.value);
        if (*c.said == '\0')
            EXPECT_EQ(refused, std::nullopt);
        else
            EXPECT_EQ(refused, std::string("Operation data, row 'Initial', ") + c.said);
    }
}

// A dialog names no row; a grid names the first refused value in its row order, whatever
// follows it, and a hidden item is no value the person sees.
TEST(ShownEditors, TheFirstRefusedValueIsNamedWithItsRowAndADialogWithNone)
{
    const DialogItem fraction = Item("EDITBOX_REAL", "Fractional volume of stage", true, 0, 1);
    const DialogItem kla = Item("EDITBOX_REAL", "Minimum KLa (1/h)", true, 0, 1000);
    const ShownEditor grid{"Flow distribution data",
                           {fraction, kla},
                           {"Stage 1", "Stage 2", "Stage 3"},
                           {{DialogValue(0.5f), DialogValue(2.0f)},
                            {DialogValue(0.5f), DialogValue(-10.0f)},
                            {DialogValue(1.5f), DialogValue(-1.0f)}}};
    EXPECT_EQ(RefusedValue(grid),
              "Flow distribution data, row 'Stage 2', field 'Minimum KLa (1/h)' is -10, outside 0 to 1000.");
    const ShownEditor dialog{"Edit secondary sedimentation tank",
                             {Item("EDITBOX_REAL", "Depth (m)", true, 0, 20)},
                             {},
                             {{DialogValue(25.0f)}}};
    EXPECT_EQ(RefusedValue(dialog), "Edit secondary sedimentation tank, field 'Depth (m)' is 25, outside 0 to 20.");
    DialogItem hidden = Item("EDITBOX_REAL", "Depth (m)", true, 0, 20);
    hidden.ItemHidden = true;
    EXPECT_EQ(RefusedValue({"Edit", {hidden}, {}, {{DialogValue(25.0f)}}}), std::nullopt);
    // Values beyond the items the editor describes are none of its fields.
    EXPECT_EQ(RefusedValue({"Edit", {}, {}, {{DialogValue(-1.0)}}}), std::nullopt);
}

}  // namespace
}  // namespace velda::frontend::testing
