// Reading dialog descriptions from a dialog database.

#include "dialogs/dialog_reader.h"

#include "frontend/dialogs/dialog_fixture.h"
#include "frontend/dialogs/dialog_harness.h"

#include <gtest/gtest.h>

using namespace velda::frontend;
using velda::frontend::testing::DialogFixture;

namespace {

// One DialogInfo row as SQL. tail carries the last four columns: decimal places, validate flag,
// lower and upper limit. values is just the count the row claims; the Value rows are written
// separately, so the two can disagree. Texts go into the SQL unescaped, so a type or prompt with
// an apostrophe would break the statement.
std::string Item(int owner, int menu, int order, const std::string& type, const std::string& prompt, int values = 0,
                 const std::string& tail = "2, -1, 0.5, 99.5")
{
    return "INSERT INTO DialogInfo VALUES (" + std::to_string(owner) + ", " + std::to_string(menu) + ", " +
           std::to_string(order) + ", '" + type + "', '" + prompt + "', 8, " + std::to_string(values) + ", " + tail +
           ");\n";
}

// value is put in quotes but action goes in as raw SQL, which lets a test write NULL or an empty
// string there.
std::string Value(int owner, int menu, int order, int id, const std::string& value, const std::string& action = "0")
{
    return "INSERT INTO DialogInfoAllowableValue VALUES (" + std::to_string(owner) + ", " + std::to_string(menu) +
           ", " + std::to_string(order) + ", " + std::to_string(id) + ", '" + value + "', " + action + ");\n";
}

// enable decides the list the target lands in: 0 is a disabling rule, 1 and -1 are enabling ones.
std::string Rule(int owner, int menu, int order, int id, int enable, int target)
{
    return "INSERT INTO DialogInfoEnableControl VALUES (" + std::to_string(owner) + ", " + std::to_string(menu) + ", " +
           std::to_string(order) + ", " + std::to_string(id) + ", " + std::to_string(enable) + ", " +
           std::to_string(target) + ");\n";
}

// Rule targets sit in slots 1 to MaxRuleTargets and a 0 ends the list. The bound is tested before
// the slot is read, so a full list does not run past its end.
std::vector<int> Targets(const DialogItem::Targets& targets, int value)
{
    std::vector<int> out;
    for (int s = 1; s <= DialogItem::MaxRuleTargets && targets[value][s] != 0; ++s)
        out.push_back(targets[value][s]);
    return out;
}

}  // namespace

TEST(ReadDialogItems, CopiesEveryFieldAndStopsAtTheFirstMissingOrder)
{
    // Order 3 is missing, so the item with order 4 is not reached; the row with menu 40 belongs to
    // another dialog.
    DialogFixture fixture(Item(500, 30, 1, "EDITBOX_REAL", "Yield") + Item(500, 30, 2, "COMBOBOX", "Model", 2) +
                          Value(500, 30, 2, 1, "Version 1") + Value(500, 30, 2, 2, "Version 2") +
                          Item(500, 30, 4, "EDITBOX_REAL", "Beyond the gap") +
                          Item(500, 40, 1, "EDITBOX_REAL", "Other dialog"));
    DialogItems items;
    ASSERT_TRUE(ReadDialogItems(fixture.database(), 500, 30, items));
    // Stops the test here if the count is wrong, as the lines below index into the list.
    ASSERT_EQ(items.size(), 2u);

    const DialogItem& yield = items[0];
    EXPECT_EQ(yield.Order, 1);
    EXPECT_EQ(yield.ControlType, "EDITBOX_REAL");
    EXPECT_EQ(yield.Prompt, "Yield");
    EXPECT_EQ(yield.Chars, 8);
    EXPECT_EQ(yield.DecimalPlaces, 2);
    EXPECT_EQ(yield.Validate, -1);
    EXPECT_DOUBLE_EQ(yield.LowerLimit, 0.5);
    EXPECT_DOUBLE_EQ(yield.UpperLimit, 99.5);
    EXPECT_TRUE(yield.ItemEnabled);
    EXPECT_FALSE(yield.ItemHidden);

    const DialogItem& model = items[1];
    EXPECT_EQ(model.NumberOfAllowableValues, 2);
    EXPECT_EQ(model.AllowableValues[1].text(), "Version 1");
    EXPECT_EQ(model.AllowableValues[2].text(), "Version 2");
    // Allowable values start at slot 1, so slot 0 stays empty and slot 3 is the first unused one.
    EXPECT_TRUE(model.AllowableValues[0].isEmpty());
    EXPECT_TRUE(model.ValueEnabled[1] && model.ValueEnabled[2]);
    EXPECT_FALSE(model.ValueEnabled[3]);
}

TEST(ReadDialogItems, AllowableValuesStopAtTheFirstMissingRowAndTheCountStays)
{
    // The item announces three values but the rows have IDs 1, 2 and 4. Reading ends at the
    // missing 3, so D is not stored, slot 3 stays empty and disabled, and the announced count is
    // kept as it is.
    DialogFixture fixture(Item(600, 0, 1, "COMBOBOX", "Model", 3) + Value(600, 0, 1, 1, "A") +
                          Value(600, 0, 1, 2, "B") + Value(600, 0, 1, 4, "D"));
    DialogItems items;
    ASSERT_TRUE(ReadDialogItems(fixture.database(), 600, 0, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].NumberOfAllowableValues, 3);
    EXPECT_EQ(items[0].AllowableValues[2].text(), "B");
    EXPECT_TRUE(items[0].AllowableValues[3].isEmpty());
    EXPECT_FALSE(items[0].ValueEnabled[3]);
}

TEST(ReadDialogItems, RulesAreStoredInAscendingOrderAndOnlyForValuesWithAnAction)
{
    DialogFixture fixture(Item(700, 0, 1, "COMBOBOX", "Model", 4) + Value(700, 0, 1, 1, "Version 1", "-1") +
                          Value(700, 0, 1, 2, "Version 2", "-1") + Value(700, 0, 1, 3, "Version 3", "NULL") +
                          Value(700, 0, 1, 4, "Version 4", "''") +
                          // Written out of order; Enable 1 and -1 both enable.
                          Rule(700, 0, 1, 1, -1, 5) + Rule(700, 0, 1, 1, 0, 4) + Rule(700, 0, 1, 1, 1, 2) +
                          Rule(700, 0, 1, 1, 0, 3) + Rule(700, 0, 1, 1, -1, 3) +
                          // Rules of values whose Action is empty are not read.
                          Rule(700, 0, 1, 3, -1, 2) + Rule(700, 0, 1, 4, -1, 2) +
                          // A rule of another dialog does not count.
                          Rule(700, 10, 1, 1, -1, 6));
    DialogItems items;
    ASSERT_TRUE(ReadDialogItems(fixture.database(), 700, 0, items));
    ASSERT_EQ(items.size(), 1u);
    // For value 1 the enabling rows name 5, 2 and 3 and the disabling ones 4 and 3; both come out
    // sorted. Target 3 has a rule of each kind and appears in both lists.
    EXPECT_EQ(Targets(items[0].EnableItems, 1), (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(Targets(items[0].DisableItems, 1), (std::vector<int>{3, 4}));
    // An Action with no rule rows, and empty Actions, leave the lists empty.
    for (int value : {2, 3, 4}) {
        EXPECT_TRUE(Targets(items[0].EnableItems, value).empty()) << value;
        EXPECT_TRUE(Targets(items[0].DisableItems, value).empty()) << value;
    }
}

TEST(ReadDialogItems, ReadingTwiceGivesEqualListsAndLeavesNothingStale)
{
    DialogFixture fixture(Item(500, 30, 1, "COMBOBOX", "Model", 2) + Value(500, 30, 1, 1, "One", "-1") +
                          Value(500, 30, 1, 2, "Two") + Rule(500, 30, 1, 1, -1, 2) +
                          Item(500, 30, 2, "EDITBOX_INTEGER", "Stages", 0, "0, 0, 1, 10"));
    DialogItems first;
    DialogItems second;
    ASSERT_TRUE(ReadDialogItems(fixture.database(), 500, 30, first));
    ASSERT_TRUE(ReadDialogItems(fixture.database(), 500, 30, second));
    EXPECT_EQ(first, second);

    // A list that held other items comes out as a fresh reading would.
    DialogItems reused(5);
    // These marks sit in places the rows do not set, and the list is longer than the dialog's two
    // items. The reading must clear both.
    reused[0].ItemHidden = true;
    reused[0].EnableItems[2][1] = 9;
    reused[1].UserFlag = 3;
    ASSERT_TRUE(ReadDialogItems(fixture.database(), 500, 30, reused));
    EXPECT_EQ(reused, first);
}

TEST(ReadDialogItems, ADialogWithoutRowsLeavesTheListAlone)
{
    DialogFixture fixture(Item(500, 30, 1, "EDITBOX_REAL", "Yield"));
    DialogItems items(2);
    items[1].Prompt = "kept";
    // No rows is no failure: the answer is true and the list is untouched, so a caller that needs
    // to know whether anything was read must start with an empty list.
    EXPECT_TRUE(ReadDialogItems(fixture.database(), 500, 31, items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Prompt, "kept");
}

TEST(ReadDialogItems, FailuresAnswerFalseAndKeepTheItemsReadBefore)
{
    struct Case {
        const char* what;
        // Each case is the second item of a dialog whose first item is good.
        std::string secondItem;
    };
    // An item holds 40 allowable values, and 41 consecutive rows run one past that. The announced
    // count of 45 covers them all.
    std::string tooManyValues = Item(1, 0, 2, "COMBOBOX", "Many", 45);
    for (int k = 1; k <= 41; ++k)
        tooManyValues += Value(1, 0, 2, k, "v" + std::to_string(k));
    // Eighteen targets fit for one value, and the nineteenth must fail the reading.
    std::string tooManyTargets = Item(1, 0, 2, "COMBOBOX", "Rules", 1) + Value(1, 0, 2, 1, "v", "-1");
    for (int target = 1; target <= 19; ++target)
        tooManyTargets += Rule(1, 0, 2, 1, 0, target);
    const Case cases[] = {
        {"a null width", "INSERT INTO DialogInfo VALUES (1, 0, 2, 'EDITBOX_REAL', 'x', NULL, 0, 2, 0, 0, 1);"},
        {"a width beyond 16 bits",
         "INSERT INTO DialogInfo VALUES (1, 0, 2, 'EDITBOX_REAL', 'x', 40000, 0, 2, 0, 0, 1);"},
        {"a limit that is no number",
         "INSERT INTO DialogInfo VALUES (1, 0, 2, 'EDITBOX_REAL', 'x', 8, 0, 2, 0, 'low', 1);"},
        {"a 41st allowable value", tooManyValues},
        {"a 19th disabling target", tooManyTargets},
    };
    for (const Case& c : cases) {
        DialogFixture fixture(Item(1, 0, 1, "EDITBOX_STANDARD", "First") + c.secondItem);
        DialogItems items;
        EXPECT_FALSE(ReadDialogItems(fixture.database(), 1, 0, items)) << c.what;
        // At least one, not exactly one: the test leaves open whether the failing item stays in
        // the list.
        ASSERT_GE(items.size(), 1u) << c.what;
        EXPECT_EQ(items[0].Prompt, "First") << c.what;
    }

    // Forty values and eighteen targets fit.
    std::string full = Item(1, 0, 1, "COMBOBOX", "Full", 40);
    for (int k = 1; k <= 40; ++k)
        full += Value(1, 0, 1, k, "v" + std::to_string(k), k == 40 ? "-1" : "0");
    // Targets 2 to 19 make exactly eighteen, so the last one, 19, lies in slot 18 of value 40.
    for (int target = 2; target <= 19; ++target)
        full += Rule(1, 0, 1, 40, -1, target);
    DialogFixture fits(full);
    DialogItems items;
    ASSERT_TRUE(ReadDialogItems(fits.database(), 1, 0, items));
    EXPECT_EQ(items[0].AllowableValues[40].text(), "v40");
    EXPECT_EQ(items[0].EnableItems[40][18], 19);
}

TEST(ReadDialogItems, NeedsTheCursorsThatStartUpOpens)
{
    DialogFixture fixture(Item(1, 0, 1, "EDITBOX_STANDARD", "First"));
    // The fixture opened the cursors when it was built; once they are closed the reading is
    // refused although the rows are there.
    fixture.database().CloseCursors();
    DialogItems items;
    EXPECT_FALSE(ReadDialogItems(fixture.database(), 1, 0, items));
    EXPECT_TRUE(items.empty());
}

TEST(ReadDialogItems, ADialogLongerThanItsSixteenBitCounterIsRefused)
{
    // A recursive query makes rows with orders 1 to count in one statement, which spares building
    // tens of thousands of inserts.
    const auto items = [](int count) {
        return "INSERT INTO DialogInfo WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < " +
               std::to_string(count) + ") SELECT 9, 1, n, 'EDITBOX_REAL', 'x', 8, 0, 2, -1, 0.5, 99.5 FROM c;\n";
    };
    DialogItems read;
    {
        DialogFixture fixture(items(32768));
        std::string refusal;
        EXPECT_FALSE(ReadDialogItems(fixture.database(), 9, 1, read, &refusal));
        EXPECT_EQ(read.size(), 32767u);  // as every failure does, it keeps what was read
        EXPECT_EQ(refusal, "The dialog 9/1 of the dialog database has more than 32767 items, more than a dialog can "
                           "hold; it is not shown.");
        // Through the dialog engine the person is told why, before the caller's own message.
        velda::frontend::testing::DialogHarness h;
        // The engine reads through the shell's own database, so the fixture's file is opened a
        // second time with its own cursors.
        h.shell.dialogDatabase = DialogDatabase::Open(fixture.file());
        h.shell.dialogDatabase->OpenCursors();
        // Emptied because the failed reading above left its 32,767 items in the list.
        read.clear();
        EXPECT_FALSE(h.dialog.ReadDialogItems(9, 1, read));
        ASSERT_EQ(h.ui.boxes.size(), 1u);
        EXPECT_NE(h.ui.boxes[0].text.find(refusal), std::string::npos) << h.ui.boxes[0].text;
    }
    // 32,767 items is the longest dialog there can be, and it is read whole.
    DialogFixture fixture(items(32767));
    // Without this the size checked below could be a leftover of the refused reading.
    read.clear();
    ASSERT_TRUE(ReadDialogItems(fixture.database(), 9, 1, read));
    EXPECT_EQ(read.size(), 32767u);
}
