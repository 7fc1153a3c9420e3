// The industrial components: when they count as set, their packing into
// RealControl block by block, and their rows per works and run, written all or
// none and read over fresh defaults.

#include "frontend/works/works_test_support.h"

#include "influent/industry.h"
#include "shell/velda_error.h"

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Some SQL texts below write this works number as a literal 2, so they have to change together
// with it.
constexpr std::int16_t Works = 2;

// Runs Industry on a works database in a temporary folder. The names array belongs to the fixture
// and is shared with Industry: a test changes a name here and Industry sees it, and ReadRunData
// writes the stored names back into it.
class IndustryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        // The first callback puts the default names back and the second hands out the database at
        // the time of the call, so both rely on members of this fixture.
        industry = std::make_unique<Industry>(names, [this] { DefaultNames(); }, [this]() -> SQLite::Database& {
            return *db;
        });
        DefaultNames();
    }
    void DefaultNames()
    {
        // Components 1 to 13 get names of their own and 14 to 20 are "unused", which lets the
        // tests tell a default name from a stored or leftover one.
        for (int n = 0; n < 20; ++n)
            names[static_cast<std::size_t>(n)] = n < 13 ? "compound " + std::to_string(n + 1) : "unused";
    }
    int Rows(std::int16_t run)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM IndustrialComponentProperties WHERE WorksID = ? AND RunID = ?");
        q.bind(1, Works);
        q.bind(2, run);
        q.executeStep();
        return q.getColumn(0).getInt();
    }
    // Every property of every component different: component n, property p (1 to 10 in memory order) = 1000 p + n.
    void SetAll()
    {
        for (int n = 1; n <= 20; ++n) {
            IndustrialComponent c;
            // This order is not the engine's: Vm is sixth here but third among the engine's
            // blocks. The values are whole numbers up to 10020, which a float holds exactly, so
            // the tests can compare with equality.
            float* fields[] = {&c.MW, &c.Tb, &c.H, &c.D, &c.Kow, &c.Vm, &c.KI, &c.a, &c.b, &c.c};
            for (int p = 1; p <= 10; ++p)
                *fields[p - 1] = static_cast<float>(1000 * p + n);
            industry->SetProperties(n, c);
        }
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    Industry::Names names;
    // Declared last so that it is destroyed first, before the names and the database it refers to.
    std::unique_ptr<Industry> industry;
};

TEST_F(IndustryTest, NothingSetLeavesTheEngineItsOwnProperties)
{
    // 211 elements reach just to the end of the last block, 191 + 20. The 9.0 is a marker that
    // shows any element written by mistake.
    std::vector<double> rc(211, 9.0);
    industry->PackControlVector(rc);
    EXPECT_EQ(rc[10], 0.0);
    for (std::size_t i = 11; i < 211; ++i)
        ASSERT_EQ(rc[i], 9.0) << "element " << i + 1 << " is left as it was";
    // A span of 200 would end at component 9 of the last block. It is refused even though no
    // property is set and only element 11 would be written.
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
    // -273 stands for no boiling point. With the other properties at their defaults the component
    // counts as not set again, whereas 0 below is a real value.
    c.Tb = -273;
    industry->SetProperties(5, c);
    EXPECT_FALSE(industry->AnyPropertySet());
    c.Tb = 0;
    industry->SetProperties(5, c);
    EXPECT_TRUE(industry->AnyPropertySet()) << "a boiling point of 0 is a boiling point";
    // Clearing takes the properties only; the name given to component 5 has to survive it.
    industry->ClearProperties();
    EXPECT_FALSE(industry->AnyPropertySet());
    EXPECT_EQ(industry->ComponentName(5), "Benzene");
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
    // Turns the engine's element numbers, which start at 1, into vector indexes.
    auto element = [&](int oneBased) { return rc[static_cast<std::size_t>(oneBased - 1)]; };
    EXPECT_EQ(element(11), 1.0);
    EXPECT_EQ(element(14), 74.0);
    EXPECT_EQ(element(34), -273.0);
    EXPECT_EQ(element(54), 74.0);
    EXPECT_EQ(element(74), 0.0);
    // The property is stored as a float and widened when packed, so the expected value must go
    // through float too; the double 3.78e-06 would not be equal.
    EXPECT_EQ(element(94), static_cast<double>(3.78e-06f));
    EXPECT_EQ(element(114), 0.0);
    EXPECT_EQ(element(134), 4.5);
    // Element 33 is 31 + 2, the Tb of component 2. Once one component is set, the blocks are
    // packed for all 20.
    EXPECT_EQ(element(33), -273.0) << "a component not set still packs its Tb";
}

TEST_F(IndustryTest, EveryBlockInTheEnginesOrder)
{
    SetAll();
    std::vector<double> rc(211, 0.0);
    industry->PackControlVector(rc);
    // Engine blocks by base: MW 11, Tb 31, Vm 51, H 71, D 91, Kow 111, KI 131, a 151, b 171, c 191,
    // as property numbers in memory order (MW 1, Tb 2, H 3, D 4, Kow 5, Vm 6, KI 7, a 8, b 9, c 10).
    const std::pair<int, int> blocks[] = {{11, 1}, {31, 2}, {51, 6}, {71, 3}, {91, 4},
                                          {111, 5}, {131, 7}, {151, 8}, {171, 9}, {191, 10}};
    // Each value names its property and component, so a swapped block or a shifted component
    // fails. Vm of component 3, for example, is 6003 and belongs in element 51 + 3 = 54.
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
    // A second save must replace the run's rows: appending would give 40, or fail on a duplicate
    // key.
    industry->WriteRunData(Works, 4);
    EXPECT_EQ(Rows(4), 20);

    // Both the properties and a name are changed in memory first, so the values checked below can
    // only come from the stored rows.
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
    // Leaves the run with rows for components 1 to 13 only. The others must then fall back to the
    // defaults, not to what SetAll left in memory.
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
    // RAISE(ABORT) undoes only the refused INSERT and leaves the transaction open, so WriteRunData
    // itself has to restore the rows it had already replaced.
    db->exec("CREATE TRIGGER refuse BEFORE INSERT ON IndustrialComponentProperties WHEN NEW.CompID = 7 "
             "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Makes memory differ from the stored rows: the MW of 1001 read below can then only be from
    // the first save.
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
    // SQLite reports an error for a ROLLBACK without an open transaction, so this line also shows
    // that the failed write did not end the caller's.
    db->exec("ROLLBACK");
    EXPECT_EQ(Rows(4), 20);
}

TEST_F(IndustryTest, ABadRowIsRefused)
{
    db->exec("INSERT INTO IndustrialComponentProperties (WorksID, RunID, CompID, Name, MW) VALUES (2, 5, 1, 'x', 3)");
    // Lets the next INSERT store component number 25, outside the range 1 to 20, past the table's
    // own checks.
    db->exec("PRAGMA ignore_check_constraints = ON");
    db->exec("INSERT INTO IndustrialComponentProperties (WorksID, RunID, CompID, Name) VALUES (2, 5, 25, 'y')");
    SetAll();
    EXPECT_THROW(industry->ReadRunData(Works, 5), VeldaError);
    // Neither the values from SetAll nor the MW of 3 in the valid row for component 1 may remain
    // after the refusal.
    EXPECT_FALSE(industry->AnyPropertySet()) << "what could not be read is not half taken";
}

}  // namespace
}  // namespace velda::frontend::testing
