// The inputs in a works made from the shipped template: what is saved reads
// back, deleted inputs are left out and their IDs stay taken until then, an
// older table without Model, run data per run, and a save that cannot store
// its rows changes nothing.

#include "frontend/works/works_test_support.h"
#include "influent_fakes.h"

#include "shell/velda_error.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

// The SQL texts below spell this ID out as 3, so the two must change together.
constexpr WorksId Works = 3;

// Make can be called again for a second INFLUENT on the same database, which shows what was stored
// and not what the first one still holds in memory.
class InfluentTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        influent = Make();
    }
    std::unique_ptr<INFLUENT> Make()
    {
        InfluentPorts ports = MakePorts(rec, &run, &streams);
        ports.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        return std::make_unique<INFLUENT>(std::move(ports));
    }

    // Declared first and so destroyed last, after db has closed the file that lies in it.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    Recorder rec;
    FakeRun run;
    FakeStreams streams;
    std::unique_ptr<INFLUENT> influent;
};

TEST_F(InfluentTablesTest, NewInputsTheirNamesAndIds)
{
    // The number in the name is the ID, counted across the kinds and not for each kind.
    EXPECT_EQ(influent->NewUnit(InfluentSourceKind::Liquid)->second, "Influent1");
    EXPECT_EQ(influent->NewUnit(InfluentSourceKind::Rainfall)->second, "Rainfall2");
    EXPECT_EQ(influent->NewUnit(InfluentSourceKind::Gas)->second, "Gas influent3");
    influent->Sources()[2].Model = 2;
    influent->Sources()[2].Filename = "gas.gas";
    influent->Sources()[2].Units = 40;
    influent->Sources()[2].OutletLinkID = 7;
    // Marking leaves the entry in the list, so its ID stays taken and it can still be pasted from
    // below.
    influent->MarkDeleted(3, true);
    EXPECT_EQ(influent->NewUnit(InfluentSourceKind::Liquid)->first, 4) << "a deleted input keeps its ID";

    // The second argument is the ID of the input to copy, here the deleted gas input. The new name
    // follows the kind asked for, and is written with a space, unlike the "Influent1" of a fresh
    // input.
    const auto pasted = influent->NewUnit(InfluentSourceKind::Liquid, 3);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->second, "Influent 5");
    const InfluentSource& copy = influent->Sources().back();
    EXPECT_EQ(copy.Model, 2);
    EXPECT_EQ(copy.Filename, "gas.gas");
    EXPECT_EQ(copy.Units, 40);
    EXPECT_EQ(copy.Deleted, 0);
    EXPECT_EQ(copy.OutletLinkID, 0) << "a pasted input starts unconnected";
    EXPECT_EQ(influent->Sources()[2].OutletLinkID, 7);

    EXPECT_FALSE(influent->NewUnit(InfluentSourceKind::Liquid, 99));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].first, 32294);

    // FindById turns an ID into a position counted from 0, and IdAtPosition does the reverse. Both
    // give -1 when there is nothing: the five inputs fill positions 0 to 4.
    EXPECT_EQ(influent->FindById(4), 3);
    EXPECT_EQ(influent->FindById(42), -1);
    EXPECT_EQ(influent->IdAtPosition(0), 1);
    EXPECT_EQ(influent->IdAtPosition(5), -1);
    influent->SetLinks(1, 12);
    // A negative link leaves the outlet as it was, while 0 clears it.
    influent->SetLinks(1, -1);
    EXPECT_EQ(influent->Sources()[0].OutletLinkID, 12);
    influent->SetLinks(1, 0);
    EXPECT_EQ(influent->Sources()[0].OutletLinkID, 0);
    EXPECT_EQ(influent->ModelName(1), "");
    EXPECT_EQ(ProfileMenuCaption("crude.inf", "ENGLISH"), "Edit profile [crude.inf]...");
    EXPECT_EQ(ProfileMenuCaption("crude.inf", "CHINESE"), "编辑profile文件 [crude.inf]...");
}

TEST_F(InfluentTablesTest, SavedWorksReadsBackWithoutItsDeletedInputs)
{
    for (int i = 0; i < 4; ++i)
        influent->NewUnit(InfluentSourceKind::Liquid);
    influent->Sources()[1].Model = 2;
    influent->Sources()[1].OutletLinkID = 8;
    influent->MarkDeleted(3, true);
    EXPECT_EQ(influent->NextFreeId(), 5);
    influent->WriteUnits(Works);
    // The second save has to replace the rows of the first. Four inputs less the deleted one make
    // 3 rows, where adding would make 6.
    influent->WriteUnits(Works);
    EXPECT_EQ(CountRows(*db, "Influent", Works), 3);

    auto again = Make();
    EXPECT_EQ(again->ReadUnits(Works), 0);
    ASSERT_EQ(again->Count(), 3);
    EXPECT_EQ(again->Sources()[1].Name, "Influent2");
    EXPECT_EQ(again->Sources()[1].Model, 2);
    EXPECT_EQ(again->Sources()[1].OutletLinkID, 8);
    // The IDs read back are 1, 2 and 4, so the next one is the lowest gap and not the highest plus
    // one.
    EXPECT_EQ(again->NextFreeId(), 3) << "the deleted input's ID is free after the reopen";
}

TEST_F(InfluentTablesTest, AnOlderTableWithoutModelInterpolates)
{
    // Rebuilt without the Model column, so the read has to supply 1, linear interpolation, by
    // itself.
    db->exec("DROP TABLE Influent");
    db->exec("CREATE TABLE Influent (WorksID INTEGER, ID INTEGER, Name TEXT, OutletLinkID INTEGER)");
    db->exec("INSERT INTO Influent VALUES (3, 1, 'Crude', 4)");
    EXPECT_EQ(influent->ReadUnits(Works), 0);
    ASSERT_EQ(influent->Count(), 1);
    EXPECT_EQ(influent->Sources()[0].Model, 1);
}

TEST_F(InfluentTablesTest, RunDataPerRun)
{
    for (int i = 0; i < 3; ++i)
        influent->NewUnit(InfluentSourceKind::Liquid);
    // SetProfileFile counts positions from 0, whereas ProfileFileName takes the ID, so position 0
    // here is ID 1 below. The last argument ends up in Units.
    influent->SetProfileFile(0, "crude.inf", 0);
    influent->SetProfileFile(1, "loads.AOX", 10);
    influent->SetProfileFile(2, "gone.inf", 0);
    influent->MarkDeleted(3, true);
    influent->WriteRunData(Works, 1);
    // Changed between the two saves, so that the runs differ and reading one cannot pass for
    // reading the other.
    influent->SetProfileFile(0, "other.bod", 1);
    influent->WriteRunData(Works, 2);

    // Clears the inputs in memory, so the names checked next can only come from the table.
    influent->ResetRunData();
    EXPECT_EQ(influent->ProfileFileName(1), "");
    EXPECT_EQ(influent->ReadRunData(Works, 1), 0);
    EXPECT_EQ(influent->ProfileFileName(1), "crude.inf");
    EXPECT_EQ(influent->ProfileFileName(2), "loads.AOX");
    EXPECT_EQ(influent->Sources()[1].Units, 10);
    EXPECT_EQ(rec.compoundsInUse, 1);
    EXPECT_EQ(influent->ReadRunData(Works, 2), 0);
    EXPECT_EQ(influent->ProfileFileName(1), "other.bod");
    EXPECT_EQ(influent->Sources()[0].Units, 1);

    influent->DeleteRunData(Works, 1);
    SQLite::Statement q(*db, "SELECT count(*) FROM InfluentRun WHERE WorksID = 3 AND RunID = 1");
    // A count gives one row even for an empty table, so the step needs no check.
    q.executeStep();
    EXPECT_EQ(q.getColumn(0).getInt(), 0);
    EXPECT_EQ(CountRows(*db, "InfluentRun", Works), 2) << "the deleted input has no row";
    // Puts rows into Influent first; otherwise the count of 0 after the deletion would prove
    // nothing.
    influent->WriteUnits(Works);
    influent->DeleteWorksData(Works);
    EXPECT_EQ(CountRows(*db, "InfluentRun", Works), 0);
    EXPECT_EQ(CountRows(*db, "Influent", Works), 0);
}

TEST_F(InfluentTablesTest, ASaveThatCannotStoreItsRowsChangesNothing)
{
    influent->NewUnit(InfluentSourceKind::Liquid);
    // Stores one good row, the state that the failed save must leave behind.
    influent->WriteUnits(Works);
    // Two inputs under one ID break the table's key.
    influent->NewUnit(InfluentSourceKind::Liquid);
    influent->NewUnit(InfluentSourceKind::Liquid);
    // The inputs had IDs 1, 2 and 3; now the last two share 2.
    influent->Sources()[2].ID = 2;
    try {
        influent->WriteUnits(Works);
        FAIL() << "stored two inputs under one ID";
    } catch (const VeldaError& e) {
        EXPECT_EQ(e.number(), 32299);
    }
    // Inputs 1 and 2 could be stored before the clash. A count of 1, not 0 or 2, shows that both
    // the removal of the old row and the new rows were undone.
    EXPECT_EQ(CountRows(*db, "Influent", Works), 1) << "the rows before the failed save stay";
}

}  // namespace
}  // namespace velda::frontend::testing
