// The generated input dialog without a window: layout and pages, rounding for
// display, key filters, limit and date checks, the enabling rules, read-only
// mode and the values handed back.

#include "dialogs/dialog_dates.h"
#include "dialogs/dialog_display.h"
#include "dialogs/generated_dialog.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "dialogs/scripted_user_interface.h"

#include "frontend/dialogs/dialog_harness.h"

#include <gtest/gtest.h>

using namespace velda::frontend;
using namespace velda::frontend::testing;
namespace ct = velda::frontend::DialogControlType;

namespace {

// Drives GeneratedDialog without a window: a test builds items and values, Make shows the dialog,
// and calls such as type, leave, chooseEntry and press stand in for the user. Results are read
// back from the control state, from the message boxes the scripted interface recorded and from the
// help topics requested. Items, controls, options and pages count from 1 in the dialog's calls,
// while the vectors holding them count from 0. A box is checked on leave or at OK, so the order of
// type, leave and press decides which warnings appear.
class GeneratedDialogTest : public ::testing::Test {
protected:
    // The result points at this fixture's errors and its callback captures this, so a dialog built
    // from it must not be used after the fixture is gone.
    DialogEnvironment Environment(const std::string& language = "ENGLISH")
    {
        DialogEnvironment e;
        e.errors = &errors;
        e.language = language;
        e.showHelp = [this](std::int32_t topic) { helpTopics.push_back(topic); };
        return e;
    }
    // Shows the dialog before handing it back, so the tests start from the state a user would
    // first see. The help topic is the same for each dialog made here, and
    // HelpShowsTheDialogsTopic relies on that number.
    GeneratedDialog Make(const DialogItems& items, const DialogValues& values, int rows = 9, int columns = 1,
                         bool readOnly = false, bool changed = false, const std::string& language = "ENGLISH",
                         DialogChoices choices = {})
    {
        GeneratedDialog d("Test", items, values, rows, columns, 30550, changed, readOnly, std::move(choices),
                          Environment(language));
        d.show();
        return d;
    }
    // The texts of the warnings shown, without their heading.
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> texts;
        // The heading ends at the first blank line, and the 4 skips its \r\n\r\n. Later line
        // breaks stay, so the expected texts still hold the \r\n after the prompt.
        for (const MessageBoxRequest& box : ui.boxes)
            texts.push_back(box.text.substr(box.text.find("\r\n\r\n") + 4));
        return texts;
    }

    // Members are initialised in the order declared: diagnostics takes state, and errors takes ui
    // and diagnostics, so these four must stay in this order.
    ProgramState state;
    Diagnostics diagnostics{state};
    ScriptedUserInterface ui;
    bError errors{ui, diagnostics};
    std::vector<std::int32_t> helpTopics;
};

// Gives n real boxes prompted "Value 1" to "Value n". Numbered runs last because it works on the
// complete list.
DialogItems RealItems(int n)
{
    DialogItems items;
    for (int i = 1; i <= n; ++i)
        items.push_back(MakeItem(ct::EditboxReal, "Value " + std::to_string(i)));
    Numbered(items);
    return items;
}

TEST_F(GeneratedDialogTest, TwentyItemsAtNineRowsMakeThreePagesThatMoreCycles)
{
    GeneratedDialog d = Make(RealItems(20), DialogValues(20, DialogValue(1.0)));
    // Holds the first item of each page and then one past the last item: 20 items at 9 rows split
    // 9, 9 and 2, giving 1, 10, 19 and the end mark 21.
    EXPECT_EQ(d.pageStarts(), (std::vector<int>{1, 10, 19, 21}));
    EXPECT_EQ(d.caption(), "Test : Page 1 of 3");
    EXPECT_TRUE(d.moreEnabled());
    EXPECT_TRUE(d.control(9).visible);
    EXPECT_FALSE(d.control(10).visible);

    std::vector<std::string> captions;
    // Three presses from page 1 visit 2 and 3 and wrap to 1, so the press after the loop lands on
    // page 2 with items 10 to 18.
    for (int press = 0; press < 3; ++press) {
        d.press(DialogButton::More);
        captions.push_back(d.caption());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Test : Page 2 of 3", "Test : Page 3 of 3", "Test : Page 1 of 3"}));
    d.press(DialogButton::More);
    EXPECT_TRUE(d.control(10).visible && d.control(18).visible);
    EXPECT_FALSE(d.control(9).visible || d.control(19).visible);
    // The first box of the page has the focus.
    EXPECT_EQ(d.focus(), (DialogFocus{DialogFocus::Kind::Item, 10, 0, DialogButton::Ok}));
}

// Checks positions against the layout constants, so a changed constant moves both sides while a
// changed formula fails.
TEST_F(GeneratedDialogTest, ColumnsSitSideBySideAndTheFormFitsThem)
{
    // Two columns a page: items 1 to 9 in column 1, 10 to 18 in column 2, then page 2.
    GeneratedDialog d = Make(RealItems(20), DialogValues(20), 9, 2);
    EXPECT_EQ(d.pageStarts(), (std::vector<int>{1, 19, 21}));
    EXPECT_EQ(d.control(10).column, 2);
    const int L = dialog_layout::MarginLeft;
    const int W = dialog_layout::ColumnWidth;
    // A column takes its width plus a margin on either side, so column 2 starts one such step of L
    // + W + L to the right of column 1.
    EXPECT_EQ(d.control(10).promptRect.left, L + (L + W + L));
    // The second column starts again at the top margin instead of carrying on below item 9.
    EXPECT_EQ(d.control(10).promptRect.top, dialog_layout::MarginTop);
    // A box is Chars characters wide, right-aligned in its column, 20 twips below its prompt.
    EXPECT_EQ(d.control(1).inputRect,
              (TwipRect{L + W - 8 * 120, dialog_layout::MarginTop + 20, 8 * 120, dialog_layout::InputHeight}));
    EXPECT_EQ(d.control(1).caption, "Value 1:");
    // The last page has one column, but the form stays wide enough for the first.
    EXPECT_EQ(d.clientWidth(), L * 4 + W * 2);

    GeneratedDialog single = Make(RealItems(3), DialogValues(3));
    EXPECT_EQ(single.caption(), "Test : Page 1 of 1");
    EXPECT_FALSE(single.moreEnabled());
    // With a single page, More is disabled and pressing it anyway must leave the page as it is.
    single.press(DialogButton::More);
    EXPECT_EQ(single.currentPage(), 1);
    // From the top down: margin, three rows, margin, button frame, margin.
    EXPECT_EQ(single.clientHeight(), dialog_layout::MarginTop + 3 * dialog_layout::RowHeight +
                                         dialog_layout::MarginTop + dialog_layout::ButtonFrameHeight +
                                         dialog_layout::MarginTop);
}

// An option group takes more height than a text box, so pages are filled by counting half rows,
// not items. At 7 rows the third item moves to page 2; at 8 rows all three share page 1.
TEST_F(GeneratedDialogTest, AnOptionGroupOfFourValuesCountsSevenHalfRows)
{
    DialogItems items = {MakeList(ct::OptionButton, "A", {"1", "2", "3", "4"}),
                         MakeList(ct::OptionButton, "B", {"1", "2", "3", "4"}), MakeItem(ct::EditboxReal, "C")};
    Numbered(items);
    // 1 + 7 + 7 = 15 half rows: more than 14 (7 rows) starts a new page, 16 (8 rows) does not.
    EXPECT_EQ(Make(items, DialogValues(3), 7).pageStarts(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Make(items, DialogValues(3), 8).pageStarts(), (std::vector<int>{1, 4}));

    GeneratedDialog d = Make(items, DialogValues(3), 8);
    // Four buttons need only three steps of OptionHeight, since the frame's own height already
    // covers one button.
    const int frame = 3 * dialog_layout::OptionHeight + dialog_layout::OptionFrameHeight;
    EXPECT_EQ(d.control(1).inputRect.height, frame);
    EXPECT_EQ(d.control(2).inputRect.top, dialog_layout::MarginTop + frame + dialog_layout::OptionFrameGap);
    ASSERT_EQ(d.control(1).options.size(), 4u);
    // The second button's top has no MarginTop in it: button positions are relative to the group's
    // frame, not to the form.
    EXPECT_EQ(d.control(1).options[1].rect.top, dialog_layout::OptionHeight + dialog_layout::OptionTop);
}

TEST(RealDisplayText, RoundsForDisplayWithoutLosingSmallValues)
{
    // For ordinary sizes places counts decimals, and for very small, very large or negative
    // numbers it counts significant digits. At 2 places 12.3456 gives "12.35" but -12.3456 gives
    // "-12". With -1 the number is shown unrounded.
    struct Case {
        DialogValue value;
        int places;
        const char* shown;
    };
    const Case cases[] = {
        {0.0004, 2, "0.0004"},                                        // below 0.001: two significant digits
        {12.3456, 2, "12.35"},                                        // decimals
        {0.00001, 2, "0.00001"},      {0.0015, 2, "0.0015"},          // would show 0: as passed in
        {0.0005, 0, "0.0005"},        {123456789.0, 2, "120000000"},  // above 10^8: significant digits
        {-12.3456, 2, "-12"},                                         // negative numbers too
        {"12.3456 mg", 1, "12.3"},                                    // the number the text starts with
        {1234.5678, -1, "1234.5678"}, {"2.777778E-07", -1, "2.777778E-07"},
        {DialogValue(), 2, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealDisplayText(c.value, c.places), c.shown) << c.value.text() << " at " << c.places;
}

// Unwanted characters are dropped one at a time and the rest of the input goes on, so a stray
// letter does not discard the entry.
TEST_F(GeneratedDialogTest, KeyFiltersDropWhatANumericBoxCannotHold)
{
    DialogItems items = {MakeItem(ct::EditboxInteger, "Stages"), MakeItem(ct::EditboxReal, "Volume"),
                         MakeItem(ct::EditboxStandard, "Name")};
    Numbered(items);
    GeneratedDialog d = Make(items, {DialogValue(7), DialogValue(2.5), DialogValue("old")});
    // Filling the boxes from the stored values must not count as a change.
    EXPECT_FALSE(d.changed());
    // Typing replaces the stored 7. The letter and the point are dropped and the leading minus is
    // kept, leaving "-125".
    d.type(1, "-1a2.5");
    EXPECT_EQ(d.control(1).text, "-125");
    // The second point is refused because the text already has one, while the exponent and its
    // minus are allowed.
    d.type(2, "1.2.3e-45");
    EXPECT_EQ(d.control(2).text, "1.23e-45");
    // Each \b removes one character, so "er" goes before the "x" is added.
    d.type(3, "Förbindelser\b\bx");
    EXPECT_EQ(d.control(3).text, "Förbindelsx");
    EXPECT_TRUE(d.changed());
    // The filter asks for what remains with the selection taken out.
    EXPECT_TRUE(d.keyPress(2, '.', 0, 8));
    // The cursor stands at the end of the 8 characters with nothing selected, so the point in
    // "1.23e-45" remains and a second one is refused. With all 8 selected, as in the call above,
    // it is accepted.
    EXPECT_FALSE(d.keyPress(2, '.', 8, 0));
}

// A refused entry stays in its box and is remembered, so OK keeps the dialog open until each
// refused box has been corrected.
TEST_F(GeneratedDialogTest, LimitChecksNameTheLimitsAndHoldOkUntilCorrected)
{
    // The item allows up to 100000, but the warning names 32767: an integer box is also held to
    // the 16-bit range, and the narrower limit is the one reported.
    DialogItems items = {MakeLimited(ct::EditboxInteger, "Stages", 0, 100000, 0),
                         MakeLimited(ct::EditboxReal, "Ratio", 0.25, 2.75), MakeItem(ct::EditboxReal, "Free")};
    Numbered(items);
    GeneratedDialog d = Make(items, {DialogValue(1), DialogValue(1.0), DialogValue(1.0)});
    d.type(1, "40000");
    d.leave(1);
    d.type(2, "3");
    d.leave(2);
    d.type(3, "-1e30");
    d.leave(3);  // not validated
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Stages:\r\nPlease enter a value between 0 and 32767.",
                                                    "Ratio:\r\nPlease enter a value between 0.25 and 2.75."}));
    EXPECT_FALSE(d.control(1).validated);

    // Items 1 and 2 are still refused, so OK adds one general warning and does not hide the
    // dialog.
    d.press(DialogButton::Ok);
    EXPECT_FALSE(d.hidden());
    EXPECT_EQ(Warnings().back(), "Sorry, can't accept changes to data. Please enter valid data or cancel.");

    // 32767 and 2.75 are the limits themselves, so this also shows that both upper ends are
    // allowed.
    d.type(1, "32767");
    d.leave(1);
    d.type(2, "2.75");
    d.press(DialogButton::Ok);  // the Enter key: the box with the focus is checked too
    EXPECT_TRUE(d.hidden());
    // Two limit warnings and one refusal at OK; the corrected entries and the second OK add none.
    EXPECT_EQ(ui.boxes.size(), 3u);
}

TEST_F(GeneratedDialogTest, AnEntryLeftWithoutLeavingTheBoxIsCheckedAtOk)
{
    DialogItems items = {MakeLimited(ct::EditboxReal, "Ratio", 0, 1)};
    Numbered(items);
    GeneratedDialog d = Make(items, {DialogValue(0.5)});
    d.type(1, "5");
    d.press(DialogButton::Ok);
    EXPECT_FALSE(d.hidden());
    // OK first checks the box that was never left, which gives the limit warning, and then refuses
    // to close, which gives the second.
    ASSERT_EQ(Warnings().size(), 2u);
    EXPECT_EQ(Warnings()[0], "Ratio:\r\nPlease enter a value between 0 and 1.");
}

// A date is checked in two steps with separate messages: first whether it can be read as a real
// date, then whether it lies within the limits.
TEST_F(GeneratedDialogTest, DatesAreCheckedAgainstTheirFormatAndLimits)
{
    DialogItem start = MakeItem(ct::EditboxDate, "Start", 14);
    // MakeItem alone leaves an item unchecked, as the "Free" box in the limits test shows, so the
    // check is switched on here.
    start.Validate = -1;
    // Limits are date serials, the same kind of number as the value. The result of DateSerial is
    // dereferenced, so the date given must exist.
    start.LowerLimit = *DateSerial(1990, 1, 1);
    start.UpperLimit = *DateSerial(2030, 12, 31);
    DialogItems items = {start};
    Numbered(items);
    GeneratedDialog d = Make(items, {DialogValue(*DateSerial(2024, 3, 1, 8, 30))});
    EXPECT_EQ(d.control(1).text, "01/03/2024 08:30");
    EXPECT_EQ(d.control(1).dateMin, "01/01/1990 00:00");

    // June has 30 days, so this gets the format message. The next entry is a real date but past
    // the end of 2030, so it gets the range message. 2024 is a leap year, so the third passes
    // silently.
    d.type(1, "31/06/2024 10:00");
    d.leave(1);
    d.type(1, "01/01/2031 00:00");
    d.leave(1);
    d.type(1, "29/02/2024 00:00");
    d.leave(1);
    ASSERT_EQ(Warnings().size(), 2u);
    EXPECT_EQ(Warnings()[0], "Start:\r\nPlease enter the date and time in the format 'dd/mm/yyyy hh:mm'\r\n"
                             "The most common cause of this error is an invalid date, e.g. 29 February in "
                             "non-leap years or 31 June.");
    EXPECT_EQ(Warnings()[1], "Start:\r\nPlease enter a date and time between 01/01/1990 00:00 and 31/12/2030 00:00.");
    EXPECT_TRUE(d.control(1).validated);
}

// The rules are indexed by value number and then by slot, both from 1, and hold the number of the
// item to act on. EnableItems[3][1] = 2 means that choosing the third value enables item 2.
TEST_F(GeneratedDialogTest, ChoosingAValueAppliesItsRulesAndCascadesThroughDisabledLists)
{
    DialogItem model = MakeList(ct::Combobox, "Model", {"Version 1", "Version 2", "Version 3"});
    model.EnableItems[3][1] = 2;
    model.EnableItems[3][2] = 5;
    model.DisableItems[3][1] = 3;
    model.DisableItems[1][1] = 2;
    model.EnableItems[1][1] = 7;  // hidden: no control to act on
    DialogItem settler = MakeList(ct::Combobox, "Settler", {"Layered", "Point"});
    // The settler starts disabled with "Layered" already chosen. Its own rule for item 4 shows its
    // effect only once the model enables it, which is the cascade under test.
    settler.ItemEnabled = false;
    settler.EnableItems[1][1] = 4;
    DialogItems items = {model,
                         MakeItem(ct::EditboxReal, "Depth"),
                         MakeItem(ct::Checkbox, "Heated"),
                         MakeItem(ct::Checkbox, "Covered"),
                         settler,
                         MakeList(ct::OptionButton, "Kind", {"A", "B"}),
                         MakeItem(ct::EditboxReal, "Hidden")};
    items[1].ItemEnabled = false;
    items[3].ItemEnabled = false;
    items[6].ItemHidden = true;
    items[3].Prompt = "Covered";
    Numbered(items);
    // "Version 2" has no rules, so the dialog opens with the enabled states set on the items
    // above.
    GeneratedDialog d = Make(items, {DialogValue("Version 2"), DialogValue(1.0), DialogValue(1), DialogValue(0),
                                     DialogValue("Layered"), DialogValue("A"), DialogValue(9.0)});
    EXPECT_FALSE(d.control(2).enabled);
    EXPECT_FALSE(d.control(2).promptEnabled);  // a real item's prompt greys with it
    EXPECT_FALSE(d.control(5).enabled);
    EXPECT_FALSE(d.control(7).placed);

    // Entries count from 0 but rules from 1, so entry 2 applies the rules of value 3: items 2 and
    // 5 are enabled and item 3 is disabled.
    d.chooseEntry(1, 2);  // "Version 3"
    EXPECT_TRUE(d.changed());
    EXPECT_TRUE(d.control(2).enabled);
    EXPECT_FALSE(d.control(2).promptEnabled);  // prompts keep their state
    EXPECT_FALSE(d.control(3).enabled);
    EXPECT_TRUE(d.control(5).enabled);
    EXPECT_TRUE(d.control(4).enabled);  // through the settler's own "Layered"

    d.chooseEntry(1, 0);  // "Version 1" disables the depth again
    EXPECT_FALSE(d.control(2).enabled);
    // Choosing another value does not undo the rules of the one before. Item 5 was enabled by
    // Version 3 and stays so, while item 2 is disabled because Version 1 says so itself.
    EXPECT_TRUE(d.control(5).enabled);  // no rule of Version 1 touches it
}

// Reset has to clear three things together: the contents of the boxes, the changed mark and the
// memory of refused entries. If the last were kept, OK would still refuse although "0.5" is valid.
TEST_F(GeneratedDialogTest, ResetBringsBackTheValuesAndOkWithoutChangesAnswersUnchanged)
{
    DialogItems items = {MakeLimited(ct::EditboxReal, "Ratio", 0, 1),
                         MakeList(ct::Combobox, "Model", {"Version 1", "Version 2"})};
    Numbered(items);
    GeneratedDialog d = Make(items, {DialogValue(0.5), DialogValue("Version 2")});
    d.type(1, "7");
    d.leave(1);
    d.chooseEntry(2, 0);
    d.press(DialogButton::Reset);
    EXPECT_EQ(d.control(1).text, "0.5");
    EXPECT_EQ(d.control(2).text, "Version 2");
    EXPECT_FALSE(d.changed());
    // The refused entry is gone, and so is its refusal.
    d.press(DialogButton::Ok);
    EXPECT_TRUE(d.hidden());
    // The dialog closed through OK, yet changed() is false, so the caller can tell that nothing
    // was altered.
    EXPECT_FALSE(d.changed());
}

// If the stored value's button is disabled, the search goes on to later buttons only. It never
// turns back, even when an earlier button is enabled.
TEST_F(GeneratedDialogTest, OptionGroupsSelectTheFirstEnabledButtonFromTheValueOn)
{
    DialogItem kind = MakeList(ct::OptionButton, "Start", {"Cold", "Repeat", "Warm", "Warm, stored"});
    kind.ValueEnabled[2] = false;
    DialogItems items = {kind};
    Numbered(items);
    // Returns the number of the selected button counted from 1, or 0 when none is selected.
    auto selected = [](const GeneratedDialog& d) {
        for (std::size_t j = 0; j < d.control(1).options.size(); ++j)
            if (d.control(1).options[j].selected)
                return static_cast<int>(j) + 1;
        return 0;
    };
    // "Repeat" is button 2 and disabled, so the next enabled one, button 3, is taken.
    EXPECT_EQ(selected(Make(items, {DialogValue("Repeat")})), 3);
    EXPECT_EQ(selected(Make(items, {DialogValue("Cold")})), 1);
    // A value that matches no button selects none; it does not fall back to the first.
    EXPECT_EQ(selected(Make(items, {DialogValue("Other")})), 0);
    items[0].ValueEnabled[4] = false;
    items[0].ValueEnabled[3] = false;
    // Buttons 2 to 4 are now disabled. "Cold" is still enabled but lies before the stored value,
    // so nothing is selected.
    EXPECT_EQ(selected(Make(items, {DialogValue("Repeat")})), 0);
    // Read-only disables every button, so none is selected.
    items[0].ValueEnabled.fill(true);
    EXPECT_EQ(selected(Make(items, {DialogValue("Repeat")}, 9, 1, true)), 0);
}

// A greyed choice carries why it is not offered; an offered one what choosing it does,
// where the caller says (the New run dialog's warm starts).
TEST_F(GeneratedDialogTest, OptionsCarryWhyTheyAreGreyedAndWhatTheOfferedOnesDo)
{
    DialogItem kind = MakeList(ct::OptionButton, "Start", {"Cold", "Repeat", "Warm", "Warm, stored"});
    kind.ValueEnabled[1] = false;
    // Slot 0 is unused because values count from 1, whereas the control's options count from 0:
    // ValueWhy[1] appears as options[0].why, and ValueNote[3] as options[2].note.
    kind.ValueWhy = {"", "no cold start", "", "", ""};
    kind.ValueNote = {"", "", "", "moved on, profiles from hour 0", "as stored, profiles from hour 0"};
    DialogItems items = {kind};
    Numbered(items);
    const GeneratedDialog d = Make(items, {DialogValue("Repeat")});
    const auto& options = d.control(1).options;
    ASSERT_EQ(options.size(), 4u);
    EXPECT_FALSE(options[0].enabled);
    EXPECT_EQ(options[0].why, "no cold start");
    EXPECT_TRUE(options[1].why.empty());
    EXPECT_TRUE(options[1].note.empty());
    EXPECT_EQ(options[2].note, "moved on, profiles from hour 0");
    EXPECT_EQ(options[3].note, "as stored, profiles from hour 0");
    EXPECT_TRUE(options[2].why.empty());
}

// The values must still be shown, only not be editable. With no item able to take the focus, it
// goes to the OK button.
TEST_F(GeneratedDialogTest, ReadOnlyDisablesEveryItemAndPutsTheFocusOnOk)
{
    DialogItems items = {MakeItem(ct::EditboxReal, "Volume"), MakeItem(ct::Checkbox, "Heated"),
                         MakeList(ct::Combobox, "Model", {"Version 1"})};
    Numbered(items);
    GeneratedDialog d = Make(items, {DialogValue(1.0), DialogValue(1), DialogValue("Version 1")}, 9, 1, true);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(d.control(i).enabled) << i;
        EXPECT_FALSE(d.control(i).promptEnabled) << i;
    }
    EXPECT_EQ(d.control(2).checked, 1);
    EXPECT_EQ(d.focus().kind, DialogFocus::Kind::Button);
    EXPECT_EQ(d.focus().button, DialogButton::Ok);
    // Typing into a disabled box is ignored, so the text stays at the "1" made from 1.0.
    d.type(1, "5");
    EXPECT_EQ(d.control(1).text, "1");
}

TEST_F(GeneratedDialogTest, TitlesAndButtonsFollowTheLanguage)
{
    DialogItems items = RealItems(1);
    // Built directly because Make has a fixed title. The caption is read without show(), so it
    // must be ready once the dialog is constructed. Only the title is translated; the page count
    // stays English.
    GeneratedDialog swedish("Connections", items, DialogValues(1), 9, 1, 0, false, false, {}, Environment("SWEDISH"));
    EXPECT_EQ(swedish.caption(), "Förbindelser : Page 1 of 1");
    GeneratedDialog chinese("New run (warm start)", items, DialogValues(1), 9, 1, 0, false, false, {},
                            Environment("CHINESE"));
    EXPECT_EQ(chinese.caption(), "新运行 (热启动) : Page 1 of 1");
    EXPECT_EQ(chinese.buttonCaptions(), (ButtonCaptions{"确定", "取消", "重设置", "更多", "帮助"}));
    // Lower case is not the setting, and other titles stay English.
    GeneratedDialog lower("Connections", items, DialogValues(1), 9, 1, 0, false, false, {}, Environment("swedish"));
    EXPECT_EQ(lower.caption(), "Connections : Page 1 of 1");
    EXPECT_EQ(TranslatedDialogTitle("Run definition", "SWEDISH"), "Run definition");
}

// Help passes the dialog's topic to the callback exactly once and, unlike an accepted OK, leaves
// the dialog open.
TEST_F(GeneratedDialogTest, HelpShowsTheDialogsTopic)
{
    GeneratedDialog d = Make(RealItems(1), DialogValues(1));
    d.press(DialogButton::Help);
    EXPECT_EQ(helpTopics, (std::vector<std::int32_t>{30550}));
    EXPECT_FALSE(d.hidden());
}

// In these formats mm is the month and nn the minutes. Parsed results are compared exactly, so
// reading a text must give the very same double as DateSerial.
TEST(DialogDates, ReadAndShowDatesInTheProgramsFormat)
{
    const double serial = *DateSerial(1995, 12, 31, 23, 59);
    EXPECT_EQ(FormatDateSerial(serial, "dd/mm/yyyy hh:nn"), "31/12/1995 23:59");
    EXPECT_EQ(FormatDateSerial(serial, "mm/dd/yyyy hh:nn"), "12/31/1995 23:59");
    // Serial 2 is the first of January 1900, as day 0 is 30 December 1899.
    EXPECT_EQ(FormatDateSerial(2, "yyyy/mm/dd hh:nn"), "1900/01/01 00:00");
    // Colons are accepted between the date parts and the two-digit year 95 is read as 1995.
    EXPECT_EQ(ParseDateText("31:12:95 23:59", "dd/mm/yyyy hh:nn"), serial);
    EXPECT_EQ(ParseDateText("12/31/1995 23:59", "mm/dd/yyyy hh:nn"), serial);
    // A four-digit number in front is taken as the year, even though the format asks for the day
    // first.
    EXPECT_EQ(ParseDateText("1995-12-31 23:59", "dd/mm/yyyy hh:nn"), serial);
    // The two-digit year 29 is read as 2029, and a missing time means midnight.
    EXPECT_EQ(ParseDateText("01/01/29", "dd/mm/yyyy hh:nn"), DateSerial(2029, 1, 1));
    // In turn: not a leap year, no 31 June, empty, a part missing, hour 24 out of range, and a
    // month given by name.
    for (const char* bad : {"29/02/2023", "31/06/2024", "", "12/2024", "01/01/2024 24:00", "1 Jan 2024"})
        EXPECT_FALSE(ParseDateText(bad, "dd/mm/yyyy hh:nn")) << bad;
}

}  // namespace

// What collect returns depends on whether the box was typed in, not on whether its text differs:
// items 1 and 3 both end up showing "1.33", but only item 3 hands back 1.33.
TEST_F(GeneratedDialogTest, ABoxLeftAsItWasHandsBackTheStoredValueNotItsRounding)
{
    // Two places shown: 1.3333334 reads "1.33", and OK must not store 1.33.
    DialogItems items = {MakeLimited(ct::EditboxReal, "COD per VSS", 0, 10, 2),
                         MakeLimited(ct::EditboxReal, "COD per biomass", 0, 10, 2),
                         MakeLimited(ct::EditboxReal, "Typed", 0, 10, 2)};
    Numbered(items);
    // The factor starts as a single-precision number widened to double, so the check below narrows
    // the result again and asks for the same float.
    const double factor = static_cast<double>(1.3333334f);
    GeneratedDialog d = Make(items, {DialogValue(factor), DialogValue(1.42), DialogValue(factor)});
    EXPECT_EQ(d.control(1).text, "1.33");
    d.type(3, "\b\b\b\b1.33");  // typed over with what it showed: the person's value stands
    d.leave(3);
    d.press(DialogButton::Ok);
    ASSERT_TRUE(d.hidden());
    DialogValues out;
    ASSERT_TRUE(d.collect(out));
    EXPECT_EQ(static_cast<float>(out[0].number()), 1.3333334f);
    EXPECT_DOUBLE_EQ(out[1].number(), 1.42);
    EXPECT_DOUBLE_EQ(out[2].number(), 1.33);
}
