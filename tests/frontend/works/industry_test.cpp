// The industrial components: when they count as set, their packing into
// RealControl block by block, and their rows per works and run, written all or
// none and read over fresh defaults.

#include "frontend/works/works_test_support.h"

#include "works/industry.h"
#include "shell/velda_error.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Some SQL texts below spell this works ID out as 2, so they must change along with it.
constexpr std::int16_t Works = 2;

class IndustryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        // The names array is shared: tests write to it directly, and the component code reads and
        // fills the same array. The callbacks let it restore the default names and reach the
        // database when it needs them, so the array and the database must outlive it.
        industry = std::make_unique<Industry>(
            names, [this] { DefaultNames(); }, [this]() -> SQLite::Database& { return *db; });
        DefaultNames();
    }
    void DefaultNames()
    {
        for (int n = 0; n < 20; ++n)
            names[static_cast<std::size_t>(n)] = n < 13 ? "compound " + std::to_string(n + 1) : "unused";
    }
    int Rows(std::int16_t run)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM IndustrialComponentProperties WHERE WorksID = ? AND RunID = ?");
        q.bind(1, Works);
        q.bind(2, run);
        // A count without grouping gives exactly one row, even for a run with nothing stored, so
        // the result of the step needs no test.
        q.executeStep();
        return q.getColumn(0).getInt();
    }
    // Every property of every component different: component n, property p (1 to 10 in memory order) = 1000 p + n.
    void SetAll()
    {
        for (int n = 1; n <= 20; ++n) {
            IndustrialComponent c;
            // The position in this array is the property number that the tests expect. The largest
            // value, 1000 * 10 + 20 = 10020, is exact in a float, so plain equality works.
            float* fields[] = {&c.MW, &c.Tb, &c.H, &c.D, &c.Kow, &c.Vm, &c.KI, &c.a, &c.b, &c.c};
            for (int p = 1; p <= 10; ++p)
                *fields[p - 1] = static_cast<float>(1000 * p + n);
            industry->SetProperties(n, c);
        }
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    Industry::Names names;
    std::unique_ptr<Industry> industry;
};

TEST_F(IndustryTest, NothingSetLeavesTheEngineItsOwnProperties)
{
    // The filler 9 shows which elements were written. Index 10 holds the flag, and ten blocks of
    // 20 values follow at indexes 11 to 210, which makes 211 elements. A span of 200 cannot hold
    // the last block and is refused.
    std::vector<double> rc(211, 9.0);
    industry->PackControlVector(rc);
    EXPECT_EQ(rc[10], 0.0);
    for (std::size_t i = 11; i < 211; ++i)
        ASSERT_EQ(rc[i], 9.0) << "element " << i + 1 << " is left as it was";
    EXPECT_THROW(industry->PackControlVector(std::span<double>(rc.data(), 200)), std::invalid_argument);
}

TEST_F(IndustryTest, AComponentIsSetByItsPropertiesNotItsName)
{
    EXPECT_FALSE(industry->AnyPropertySet());
    names[4] = "Benzene";
    EXPECT_FALSE(industry->AnyPropertySet());
    IndustrialComponent c;
    c.Tb = 100;
    industry->SetProperties(5, c);
    EXPECT_TRUE(industry->AnyPropertySet());
    // A Tb of -273 is the value of a component that has none, so putting it back makes the
    // component count as not set. Zero is a real value and does not.
    c.Tb = -273;
    industry->SetProperties(5, c);
    EXPECT_FALSE(industry->AnyPropertySet());
    c.Tb = 0;
    industry->SetProperties(5, c);
    EXPECT_TRUE(industry->AnyPropertySet()) << "a boiling point of 0 is a boiling point";
    // Clearing resets the properties but leaves the names, which are kept apart from them.
    industry->ClearProperties();
    EXPECT_FALSE(industry->AnyPropertySet());
    EXPECT_EQ(industry->ComponentName(5), "Benzene");
    // Components are numbered 1 to 20, so 21 is the first number past the end.
    EXPECT_THROW(industry->Component(21), std::out_of_range);
}

TEST_F(IndustryTest, PackingExampleElementByElement)
{
    IndustrialComponent c;
    c.MW = 74;
    c.Tb = -273;
    c.H = 0;
    c.D = 3.78e-06f;
    c.Kow = 0;
    c.Vm = 74;
    c.KI = 4.5f;
    industry->SetProperties(3, c);
    std::vector<double> rc(211, 0.0);
    industry->PackControlVector(rc);
    // The expected places count from 1. Component 3 is then found at the base of a block plus 3:
    // 11 + 3 = 14 for the first block and 31 + 3 = 34 for the second.
    auto element = [&](int oneBased) { return rc[static_cast<std::size_t>(oneBased - 1)]; };
    EXPECT_EQ(element(11), 1.0);
    EXPECT_EQ(element(14), 74.0);
    EXPECT_EQ(element(34), -273.0);
    EXPECT_EQ(element(54), 74.0);
    EXPECT_EQ(element(74), 0.0);
    // The value was stored as a float, so the expected number must pass through float as well. The
    // double 3.78e-06 would differ in its last digits.
    EXPECT_EQ(element(94), static_cast<double>(3.78e-06f));
    EXPECT_EQ(element(114), 0.0);
    EXPECT_EQ(element(134), 4.5);
    EXPECT_EQ(element(33), -273.0) << "a component not set still packs its Tb";
}

TEST_F(IndustryTest, EveryBlockInTheEnginesOrder)
{
    SetAll();
    std::vector<double> rc(211, 0.0);
    industry->PackControlVector(rc);
    // Engine blocks by base: MW 11, Tb 31, Vm 51, H 71, D 91, Kow 111, KI 131, a 151, b 171, c 191,
    // as property numbers in memory order (MW 1, Tb 2, H 3, D 4, Kow 5, Vm 6, KI 7, a 8, b 9, c 10).
    const std::pair<int, int> blocks[] = {{11, 1},  {31, 2},  {51, 6},  {71, 3},  {91, 4},
                                          {111, 5}, {131, 7}, {151, 8}, {171, 9}, {191, 10}};
    // With the base as an index from 0, component n lies at base + n - 1. The last value checked
    // is index 191 + 20 - 1 = 210, where property 10 of component 20 is 10020.
    for (auto [base, property] : blocks)
        for (int n = 1; n <= 20; ++n)
            ASSERT_EQ(rc[static_cast<std::size_t>(base + n - 1)], 1000.0 * property + n) << "element " << base + n;
}

TEST_F(IndustryTest, SavedRunReadsBackAndSavingAgainReplacesItsRows)
{
    SetAll();
    names[0] = "Degradable AOX";
    industry->WriteRunData(Works, 4);
    EXPECT_EQ(Rows(4), 20) << "components named unused are written too";
    industry->WriteRunData(Works, 4);
    EXPECT_EQ(Rows(4), 20);

    // The properties and the name are changed before the read, so the values checked below can
    // only have come from the database.
    industry->ClearProperties();
    names[0] = "changed";
    industry->ReadRunData(Works, 4);
    EXPECT_EQ(names[0], "Degradable AOX");
    EXPECT_EQ(industry->Component(20).c, 10020.0f);
    EXPECT_EQ(industry->Component(3).Vm, 6003.0f);
}

TEST_F(IndustryTest, ReadingARunClearsWhatTheRunBeforeLeft)
{
    SetAll();
    industry->WriteRunData(Works, 4);
    // Removing the rows above 13 leaves a run stored in part. Components without a row must then
    // show the defaults set before reading, both in their properties and in their names.
    db->exec("DELETE FROM IndustrialComponentProperties WHERE CompID > 13");
    names[15] = "left over";
    industry->ReadRunData(Works, 4);
    EXPECT_EQ(industry->Component(13).MW, 1013.0f);
    EXPECT_FALSE(industry->Component(14).IsSet()) << "nothing of the run open before stays";
    EXPECT_EQ(names[15], "unused");

    // A run with no rows at all starts from the defaults.
    SetAll();
    industry->ReadRunData(Works, 9);
    EXPECT_FALSE(industry->AnyPropertySet());
}

TEST_F(IndustryTest, AFailedWriteFailsAndLeavesTheStoredRows)
{
    SetAll();
    industry->WriteRunData(Works, 4);
    // Refusing component 7 makes the write fail after the old rows are deleted and some new ones
    // are stored, so an unfinished replacement would show in the table.
    db->exec("CREATE TRIGGER refuse BEFORE INSERT ON IndustrialComponentProperties WHEN NEW.CompID = 7 "
             "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The values being written now differ from those stored, so an MW of 1001 afterwards proves
    // that the old row came back.
    industry->ClearProperties();
    EXPECT_THROW(industry->WriteRunData(Works, 4), VeldaError);
    SQLite::Statement q(*db, "SELECT MW FROM IndustrialComponentProperties WHERE WorksID = ? AND RunID = 4 "
                             "AND CompID = 1");
    q.bind(1, Works);
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getDouble(), 1001.0) << "the rows before the failed save are all still there";
    EXPECT_EQ(Rows(4), 20);

    // Inside a caller's save, the failure rolls back the industrial rows only
    // and reaches the caller, which rolls back the save.
    db->exec("BEGIN IMMEDIATE");
    db->exec("INSERT INTO Run (WorksID, ID, Name) VALUES (2, 4, 'r')");
    EXPECT_THROW(industry->WriteRunData(Works, 4), VeldaError);
    db->exec("ROLLBACK");
    EXPECT_EQ(Rows(4), 20);
}

TEST_F(IndustryTest, ABadRowIsRefused)
{
    db->exec("INSERT INTO IndustrialComponentProperties (WorksID, RunID, CompID, Name, MW) VALUES (2, 5, 1, 'x', 3)");
    // The table's own check would refuse component 25. Switching checks off lets the row in, so it
    // is the reader that must reject it.
    db->exec("PRAGMA ignore_check_constraints = ON");
    db->exec("INSERT INTO IndustrialComponentProperties (WorksID, RunID, CompID, Name) VALUES (2, 5, 25, 'y')");
    // The properties are all set before the read, so finding none set afterwards shows that
    // neither the old values nor the good row of component 1 were kept.
    SetAll();
    EXPECT_THROW(industry->ReadRunData(Works, 5), VeldaError);
    EXPECT_FALSE(industry->AnyPropertySet()) << "what could not be read is not half taken";
}

// A grid editor that records what it was shown and edits the table as told.
struct FakeGrid {
    // An answer of 1 is OK, 0 is Cancel and 2 is OK on a read-only grid. The edit runs for 1
    // alone.
    std::int16_t answer = 1;
    std::function<void(DialogTable&)> edit = [](DialogTable&) {};
    std::string title;
    DialogItems items;
    std::vector<std::string> titles;
    bool readOnly = false, columns = true;

    Industry::ShowGrid Show()
    {
        // The returned function keeps a pointer to this grid, so the grid must stay alive while
        // the dialog is in use.
        return [this](const std::string& t, const DialogItems& i, std::vector<std::string>& entryTitles,
                      DialogTable& data, std::int16_t, std::int16_t, bool, bool ro, bool c) -> std::int16_t {
            title = t;
            items = i;
            titles = entryTitles;
            readOnly = ro;
            columns = c;
            if (answer == 1)
                edit(data);
            return answer;
        };
    }
};

TEST_F(IndustryTest, NamesDialogTakesTheNamesOnlyAfterOk)
{
    FakeGrid grid;
    names[2] = "A rather long compound name";
    // Rows count from 0, so row 4 is component 5, and column 0 is the only column of this dialog.
    grid.edit = [](DialogTable& data) { data[4][0] = DialogValue("Benzene"); };
    industry->EditComponentNames(grid.Show(), false);
    EXPECT_EQ(grid.title, "Component names");
    ASSERT_EQ(grid.items.size(), 20u);
    EXPECT_EQ(grid.items[2].Prompt, "A rather long compound name");
    EXPECT_EQ(grid.items[0].Chars, 27) << "every item as wide as the longest name";
    EXPECT_EQ(grid.items[19].Order, 20);
    EXPECT_EQ(grid.titles, std::vector<std::string>{"Current name"});
    EXPECT_FALSE(grid.columns) << "one row per component";
    EXPECT_EQ(names[4], "Benzene");

    grid.edit = [](DialogTable& data) { data[4][0] = DialogValue("Toluene"); };
    for (std::int16_t answer : {0, 2}) {  // Cancel, and OK while the run is read-only
        grid.answer = answer;
        industry->EditComponentNames(grid.Show(), answer == 2);
        EXPECT_EQ(names[4], "Benzene");
    }
    EXPECT_TRUE(grid.readOnly);
}

TEST_F(IndustryTest, PropertiesDialogInTheTablesColumnOrder)
{
    IndustrialComponent c;
    c.MW = 74;
    c.Vm = 80;
    c.D = 3.5f;
    c.Kow = 2;
    industry->SetProperties(3, c);
    FakeGrid grid;
    DialogTable shown;
    grid.edit = [&shown](DialogTable& data) {
        // The table is copied before the edits, so the checks on it see what the dialog was given
        // and not what was typed.
        shown = data;
        data[2][0] = DialogValue("renamed");
        // The cells arrive in different forms: text that reads as a number is converted, text that
        // does not leaves the property alone, and a numeric value is taken directly. Column 0 is
        // the name, so column 4 is H and column 10 is c.
        data[2][1] = DialogValue("75.5");
        data[2][4] = DialogValue("not a number");
        data[6][10] = DialogValue(0.25);
    };
    industry->EditComponentProperties(grid.Show(), false);
    EXPECT_EQ(grid.title, "Component names") << "the properties dialog carries the names dialog's title";
    ASSERT_EQ(grid.titles.size(), 11u);
    EXPECT_EQ(grid.titles[3], "Molar volume");
    EXPECT_EQ(grid.titles[6], "Diffusivity");
    ASSERT_EQ(shown[2].size(), 11u);
    // The grid's order is not the memory order: Vm comes before H, and D comes after Kow. Copying
    // the fields straight across would put values under the wrong titles.
    const double row3[] = {74, -273, 80, 0, 2, 3.5, 0, 0, 0, 0};  // MW, Tb, Vm, H, Kow, D, KI, a, b, c
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(shown[2][i + 1].number(), row3[i]) << "column " << i + 2;

    EXPECT_EQ(names[2], "compound 3") << "the names are not copied back";
    EXPECT_EQ(industry->Component(3).MW, 75.5f);
    EXPECT_EQ(industry->Component(3).H, 0.0f) << "a cell that is not a number keeps its property";
    EXPECT_EQ(industry->Component(7).c, 0.25f);
}

}  // namespace
}  // namespace velda::frontend::testing
