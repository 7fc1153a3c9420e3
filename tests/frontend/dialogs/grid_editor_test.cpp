// The grid editor without a window: layout in both orientations, cell types and
// limits, locking, the enabling rules of list cells, the limit check at OK,
// sizing, paste, translation, and the table handed back.

#include "dialogs/grid_editor.h"
#include "dialogs/grid_engine.h"

#include "frontend/dialogs/dialog_harness.h"

#include <gtest/gtest.h>

using namespace velda::frontend;
using namespace velda::frontend::testing;
namespace ct = velda::frontend::DialogControlType;

namespace {

// Operation data: seven items, three entries.
DialogItems OperationItems()
{
    DialogItems items = {MakeLimited(ct::EditboxReal, "Flow", 0.5, 100, 2),
                         MakeLimited(ct::EditboxInteger, "Pumps", 0, 100, 0),
                         MakeItem(ct::EditboxInteger, "Free count"),
                         MakeList(ct::Combobox, "Mode", {"Off", "Timer", "Level"}),
                         MakeItem(ct::EditboxReal, "Level"),
                         MakeItem(ct::EditboxStandard, "Note"),
                         MakeItem(ct::Checkbox, "Unsupported")};
    items[4].DecimalPlaces = 3;
    // "Off" greys the level of its entry, "Level" brings it back.
    items[3].AllowableValues[1] = DialogValue("Off");
    items[3].DisableItems[1][1] = 5;
    items[3].EnableItems[3][1] = 5;
    Numbered(items);
    return items;
}

DialogTable OperationData()
{
    return {
        {DialogValue(10.0), DialogValue(""), DialogValue("12.345")},
        {DialogValue(2), DialogValue(3), DialogValue(4)},
        {DialogValue(-5), DialogValue(""), DialogValue(7)},
        {DialogValue("Off"), DialogValue("Level"), DialogValue("Unknown")},
        {DialogValue(1.5), DialogValue(0.0004), DialogValue(2.0)},
        {DialogValue("a"), DialogValue(""), DialogValue("c")},
        {DialogValue(1), DialogValue(0), DialogValue(1)},
    };
}

const std::vector<std::string> Titles = {"Initial", "Change 2", "Change 3"};

class GridEditorTest : public ::testing::Test {
protected:
    GridEditor Make(bool columns = false, bool readOnly = false, GridMetrics metrics = {},
                    DialogItems items = OperationItems(), DialogTable data = OperationData(), int width = 0)
    {
        DialogEnvironment e = h.dialog.Environment();
        GridEditor g("Operation data", items, Titles, data, width, 400, false, readOnly, columns, 1, e, metrics);
        g.show();
        return g;
    }
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : h.ui.boxes)
            texts.push_back(box.text.substr(box.text.find("\r\n\r\n") + 4));
        return texts;
    }

    DialogHarness h;
};

TEST_F(GridEditorTest, SevenItemsAndThreeEntriesGiveSevenRowsAndFourColumns)
{
    GridEditor g = Make();
    EXPECT_EQ(g.rowCount(), 7);
    EXPECT_EQ(g.columnCount(), 4);
    EXPECT_EQ(g.cell(0, 1).text, " ");
    EXPECT_EQ(g.cell(0, 2).text, "Initial");
    EXPECT_EQ(g.cell(0, 4).text, "Change 3");
    EXPECT_EQ(g.cell(3, 0).text, " 3");
    EXPECT_EQ(g.cell(1, 1).text, "Flow:");
    EXPECT_EQ(g.cell(1, 1).kind, GridCellKind::Prompt);
    EXPECT_FALSE(g.isEditable(1, 1));
    EXPECT_EQ(g.activeRow(), 1);
    EXPECT_EQ(g.activeColumn(), 2);

    // The same table turned: seven columns and four rows.
    GridEditor turned = Make(true);
    EXPECT_EQ(turned.rowCount(), 4);
    EXPECT_EQ(turned.columnCount(), 7);
    EXPECT_EQ(turned.cell(1, 0).text, " ");
    EXPECT_EQ(turned.cell(2, 0).text, "Initial");
    EXPECT_EQ(turned.cell(0, 2).text, " 2");
    EXPECT_EQ(turned.cell(1, 2).text, "Pumps:");
    EXPECT_EQ(turned.cell(3, 2).text, g.cell(2, 3).text);
}

TEST_F(GridEditorTest, CellsTakeTheirTypesLimitsAndValues)
{
    GridEditor g = Make();
    // Reals show their decimals; an empty real shows the lower limit.
    EXPECT_EQ(g.cell(1, 2).text, "10.00");
    EXPECT_EQ(g.cell(1, 3).text, "0.50");
    EXPECT_EQ(g.cell(1, 4).text, "12.35");
    EXPECT_DOUBLE_EQ(g.cell(1, 2).minimum, 0.5);
    EXPECT_TRUE(g.cell(1, 2).alignRight);
    // A small value keeps its digits rather than showing 0.
    EXPECT_EQ(g.cell(5, 3).text, "0.0004");
    // Integers without validation take the wide limits; an empty one stays empty.
    EXPECT_EQ(g.cell(3, 2).kind, GridCellKind::Integer);
    EXPECT_DOUBLE_EQ(g.cell(3, 2).minimum, -9999999);
    EXPECT_DOUBLE_EQ(g.cell(3, 2).maximum, 9999999);
    EXPECT_EQ(g.cell(3, 3).text, "");
    // Lists show the value's entry, or their first entry.
    EXPECT_EQ(g.cell(4, 2).list, (std::vector<std::string>{"Off", "Timer", "Level"}));
    EXPECT_EQ(g.cell(4, 3).text, "Level");
    EXPECT_EQ(g.cell(4, 4).text, "Off");
    // A type the grid does not support gets empty cells.
    EXPECT_EQ(g.cell(7, 2).kind, GridCellKind::Plain);
    EXPECT_EQ(g.cell(7, 2).text, "");
}

TEST_F(GridEditorTest, ListRulesLockAndUnlockTheCellsOfTheirEntry)
{
    GridEditor g = Make();
    // Entry 1 is "Off": its level is locked and grey; entry 2 "Level" leaves it open;
    // entry 3 matched nothing, so no rule ran.
    EXPECT_TRUE(g.cell(5, 2).locked);
    EXPECT_EQ(g.cell(5, 2).ink, GridInk::GreyText);
    EXPECT_FALSE(g.cell(5, 3).locked);
    EXPECT_FALSE(g.cell(5, 4).locked);

    EXPECT_TRUE(g.chooseEntry(4, 2, 2));  // "Level"
    EXPECT_FALSE(g.cell(5, 2).locked);
    EXPECT_EQ(g.cell(5, 2).ink, GridInk::Black);
    EXPECT_TRUE(g.changed());

    // A disabled item's row is locked in mid grey.
    DialogItems items = OperationItems();
    items[5].ItemEnabled = false;
    GridEditor greyed = Make(false, false, {}, items);
    EXPECT_TRUE(greyed.cell(6, 2).locked);
    EXPECT_EQ(greyed.cell(6, 2).ink, GridInk::Grey128);
    EXPECT_FALSE(greyed.editCell(6, 2, "x"));

    // Read-only: everything locked and grey, and no rule unlocks a cell.
    GridEditor readOnly = Make(false, true);
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_TRUE(readOnly.cell(r, c).locked) << r << "," << c;
    EXPECT_EQ(readOnly.cell(1, 2).ink, GridInk::GreyText);
    EXPECT_FALSE(readOnly.isEditable(5, 3));
}

TEST_F(GridEditorTest, ALimitBrokenWhenTypedIsReportedAndHoldsOkUntilCorrected)
{
    GridEditor g = Make();
    EXPECT_TRUE(g.editCell(2, 3, "150"));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Pumps\r\nPlease enter a value between 0 and 100."}));
    EXPECT_EQ(g.invalidRow(), 2);
    EXPECT_EQ(g.invalidColumn(), 3);
    g.setActiveCell(1, 2);
    g.press(DialogButton::Ok);
    EXPECT_FALSE(g.hidden());
    EXPECT_EQ(Warnings().back(), "Sorry, can't accept changes to data. Please enter valid data or cancel.");
    EXPECT_EQ(g.activeRow(), 2);
    EXPECT_EQ(g.activeColumn(), 3);

    EXPECT_TRUE(g.editCell(2, 3, "100"));
    // A limit in single precision on both sides is within itself.
    EXPECT_TRUE(g.editCell(1, 2, "100"));
    g.press(DialogButton::Ok);
    EXPECT_TRUE(g.hidden());
    EXPECT_EQ(g.invalidRow(), 0);

    // What a cell cannot hold is refused as typed.
    GridEditor other = Make();
    EXPECT_FALSE(other.editCell(2, 2, "12.5"));
    EXPECT_FALSE(other.editCell(1, 2, "ten"));
    EXPECT_FALSE(other.editCell(4, 2, "Sometimes"));
    EXPECT_FALSE(other.acceptsKey(2, 2, "1", '.'));
    EXPECT_TRUE(other.acceptsKey(1, 2, "1", '.'));
    EXPECT_FALSE(other.changed());
}

TEST_F(GridEditorTest, ShowGridEditorAnswersAndHandsBackTheTable)
{
    std::vector<std::string> titles = Titles;
    DialogTable data = OperationData();
    // OK without an edit still answers 1 when editing is allowed.
    EXPECT_EQ(h.grid.ShowGridEditor("Operation data", OperationItems(), titles, data, 0, 400, false, false, false),
              dialog_result::Changed);
    EXPECT_EQ(data[0][1], DialogValue("0.50"));  // the empty real took its lower limit
    EXPECT_EQ(data[0][2], DialogValue("12.35"));
    EXPECT_EQ(data[3][2], DialogValue("Off"));  // the unmatched list value took its first entry
    EXPECT_EQ(data[2][1], DialogValue(""));     // an empty cell gives ""
    EXPECT_EQ(data[6][0], DialogValue(""));     // so does an unsupported item
    EXPECT_EQ(data[5][0], DialogValue("a"));

    const DialogTable original = OperationData();
    data = original;
    EXPECT_EQ(h.grid.ShowGridEditor("Operation data", OperationItems(), titles, data, 0, 400, false, true, false),
              dialog_result::Unchanged);
    EXPECT_EQ(data, original);

    h.ui.gridScripts.push_back([](GridEditor& g) {
        g.editCell(1, 2, "50");
        g.press(DialogButton::Cancel);
    });
    EXPECT_EQ(h.grid.ShowGridEditor("Operation data", OperationItems(), titles, data, 0, 400, false, false, false),
              dialog_result::Cancelled);
    EXPECT_EQ(data, original);

    h.ui.gridScripts.push_back([](GridEditor& g) {
        g.editCell(1, 2, "50");
        g.editCell(6, 3, "b");
        g.press(DialogButton::Ok);
    });
    EXPECT_EQ(h.grid.ShowGridEditor("Operation data", OperationItems(), titles, data, 0, 400, false, false, false),
              dialog_result::Changed);
    EXPECT_EQ(data[0][0], DialogValue("50.00"));
    EXPECT_EQ(data[5][1], DialogValue("b"));
}

TEST_F(GridEditorTest, PasteFillsTheEditableCellsFromTheActiveCellOn)
{
    GridEditor g = Make();
    EXPECT_TRUE(g.paste(1, 2, "1\t2\t3\t4\r\n5\t6\r\nx\ty\r\n"));
    EXPECT_EQ(g.cell(1, 2).text, "1.00");
    EXPECT_EQ(g.cell(1, 4).text, "3.00");  // the fourth value lies beyond the grid
    EXPECT_EQ(g.cell(2, 2).text, "5");
    EXPECT_EQ(g.cell(2, 3).text, "6");
    EXPECT_EQ(g.cell(3, 2).text, "-5");  // no number: the cell stays as it was
    EXPECT_TRUE(g.changed());
    // Pasted values beyond a limit are kept, and OK refuses them.
    EXPECT_TRUE(g.paste(2, 4, "500"));
    EXPECT_TRUE(h.ui.boxes.empty());
    g.press(DialogButton::Ok);
    EXPECT_FALSE(g.hidden());
    // A locked cell takes nothing.
    EXPECT_FALSE(g.paste(5, 2, "9"));
    EXPECT_TRUE(g.clear(GridBlock{1, 2, 1, 3}));
    EXPECT_EQ(g.cell(1, 2).text, "");
    EXPECT_EQ(g.blockText(GridBlock{2, 2, 3, 3}), "5\t6\r\n-5\t");
}

TEST_F(GridEditorTest, TheGridGrowsUntilFourFifthsOfTheScreenAndThenScrolls)
{
    GridMetrics m;
    m.textWidth = [](const std::string& text) { return static_cast<int>(text.size()) * 100; };
    DialogItems items = {MakeItem(ct::EditboxReal, "Flow")};
    DialogTable wide(1, DialogValues(30, DialogValue(1.0)));
    std::vector<std::string> titles(30, "t");
    GridEditor g("Wide", items, titles, wide, 1440, 0, false, false, false, 1, {}, m);
    const int limit = static_cast<int>(0.8 * m.screenWidth) - 2 * m.gridLeft - m.borderWidth;
    EXPECT_EQ(g.gridWidth(), limit + m.scrollBarAllowance);
    EXPECT_EQ(g.formWidth(), g.gridWidth() + 2 * m.gridLeft + m.borderWidth);

    // A small table fits: the header column, the prompts and its columns, each plus 3 pixels.
    GridEditor small("Small", items, {"Initial"}, DialogTable(1, DialogValues(1, DialogValue(1.0))), 0, 0, false, false,
                     false, 3, {}, m);
    const int prompts = static_cast<int>((5 * 100 + 60) * 1.25);  // "Flow:"
    EXPECT_EQ(small.columnWidths(), (std::vector<int>{m.rowHeaderWidth, prompts, 1440}));
    EXPECT_EQ(small.gridWidth(), m.rowHeaderWidth + prompts + 1440 + 9 * m.twipsPerPixel + m.scrollBarAllowance);
    EXPECT_EQ(small.rowHeights()[0], 3 * m.lineHeight);
    EXPECT_EQ(small.gridHeight(),
              3 * m.lineHeight + 2 * m.twipsPerPixel + m.rowHeight + m.twipsPerPixel + m.scrollBarAllowance);
    EXPECT_EQ(small.buttonFrame().top, m.gridTop + small.gridHeight() + 120);
}

TEST_F(GridEditorTest, AColumnIsWideEnoughForItsPromptAndItsMargin)
{
    // Items across, entries down (a staged unit's stage data): each item's prompt
    // heads its column, with the margin a cell draws its text inside, and a given
    // width that would cut it off gives way to it.
    GridMetrics m;
    m.textWidth = [](const std::string& text) { return static_cast<int>(text.size()) * 100; };
    DialogItems items = {MakeItem(ct::EditboxReal, "Volume"), MakeItem(ct::EditboxReal, "Fraction of feed to stage"),
                         MakeItem(ct::EditboxReal, "KLa")};
    DialogTable data(3, DialogValues(2, DialogValue(1.0)));
    const int fraction = static_cast<int>((26 * 100 + 60) * 1.25);  // "Fraction of feed to stage:" and its margin
    for (const int given : {0, 1440}) {
        GridEditor g("Stages", items, {"Stage 1", "Stage 2"}, data, given, 0, false, false, true, 1, {}, m);
        ASSERT_TRUE(g.columnsOrientation());
        ASSERT_EQ(g.cell(1, 2).text, "Fraction of feed to stage:");
        EXPECT_EQ(g.columnWidths()[2], fraction) << given;
        EXPECT_EQ(g.columnWidths()[3], 1440) << given;  // "KLa:" fits the given or least width
    }
}

TEST_F(GridEditorTest, TheHeaderHeightFactorServesOneCall)
{
    std::vector<std::string> titles = {"Initial"};
    DialogTable data(1, DialogValues(1, DialogValue(1.0)));
    DialogItems items = {MakeItem(ct::EditboxReal, "Flow")};
    std::vector<int> heights;
    h.ui.gridScripts.push_back([&heights](GridEditor& g) { heights.push_back(g.rowHeights()[0]); });
    h.ui.gridScripts.push_back([&heights](GridEditor& g) { heights.push_back(g.rowHeights()[0]); });
    h.grid.SetHeaderHeightFactor(3);
    h.grid.ShowGridEditor("Calibration", items, titles, data, 0, 0, false, false, false);
    h.grid.ShowGridEditor("Calibration", items, titles, data, 0, 0, false, false, false);
    const int line = h.grid.metrics.lineHeight;
    EXPECT_EQ(heights, (std::vector<int>{3 * line, line}));
}

TEST(GridEditorLanguage, TitlesAndEntryTitlesFollowTheLanguage)
{
    EXPECT_EQ(TranslatedGridTitle("Operation data", "SWEDISH"), "Driftdata");
    EXPECT_EQ(TranslatedGridTitle("MLSS recycle data", "CHINESE"), "污泥循环");
    EXPECT_EQ(TranslatedGridTitle("Flow distribution data", "ENGLISH"), "Flow distribution data");
    std::vector<std::string> swedish = {"Initial", "Change 1", "Change 2"};
    TranslateEntryTitles(swedish, "SWEDISH");
    EXPECT_EQ(swedish, (std::vector<std::string>{"Initiellt", "Förändring 2", "Förändring 3"}));
    std::vector<std::string> chinese = {"Initial", "Change 1"};
    TranslateEntryTitles(chinese, "CHINESE");
    EXPECT_EQ(chinese, (std::vector<std::string>{"初始条件", "级 2"}));
    std::vector<std::string> stages = {"Stage 1", "Stage 2"};
    TranslateEntryTitles(stages, "SWEDISH");
    EXPECT_EQ(stages, (std::vector<std::string>{"Stage 1", "Stage 2"}));
}

}  // namespace

// Negative decimal places show a real as stored, so a typed 2.5 is not handed
// back rounded to 3 (the start-state lists of several units use them).
TEST_F(GridEditorTest, NegativeDecimalPlacesKeepTheValueAsStored)
{
    DialogItems items = {MakeItem(ct::EditboxReal, "Nitrate")};
    items[0].DecimalPlaces = -1;
    Numbered(items);
    DialogTable data = {{DialogValue(0.125), DialogValue(1234.5678), DialogValue(7.0)}};
    std::vector<std::string> titles = Titles;
    GridEditor g = Make(false, false, {}, items, data);
    EXPECT_EQ(g.cell(1, 2).text, "0.125");
    EXPECT_EQ(g.cell(1, 3).text, "1234.5678");

    h.ui.gridScripts.push_back([](GridEditor& grid) {
        grid.editCell(1, 2, "2.5");
        grid.press(DialogButton::Ok);
    });
    ASSERT_EQ(h.grid.ShowGridEditor("Start state", items, titles, data, 0, 400, false, false, false),
              dialog_result::Changed);
    EXPECT_EQ(data[0][0], DialogValue("2.5"));
    EXPECT_EQ(data[0][1], DialogValue("1234.5678"));
}
