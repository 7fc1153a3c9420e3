// The three kinds of activated-sludge unit in a real works: made new or as a
// copy, with their defaults; saved, reopened and deleted with every
// definitions column; an older database without the two-feed table.

#include "aeration_fixture.h"

#include "units/activated_sludge/initial_components.h"

#include <SQLiteCpp/Transaction.h>

namespace velda::frontend::testing {
namespace {

using AerationUnitsTest = AerationFixture;

// A last argument of -1 asks NewUnit for defaults; any other value is the ID of a unit to copy.
// Each block fetches its record with Units().At(1), because every module numbers its own units
// from 1.
TEST_F(AerationUnitsTest, NewUnitsTakeTheirDefaults)
{
    // A new unit takes its Report flag from processResults at the moment it is made, so the value
    // must be set before NewUnit: 0 here gives the ditch Report 0, and the 1 set further down
    // gives the tank Report 1.
    state.processResults = 0;
    OXIDITCH ditches(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(ditches.NewUnit(Works, id, name, -1));
    EXPECT_EQ(name, "Oxidation ditch 1");
    const OXIDITCHRecord& d = ditches.Units().At(1);
    EXPECT_EQ(d.Model, 1);
    EXPECT_EQ(d.NumberOfStages, 12);
    EXPECT_EQ(d.WastageTank, 6) << "(12 + 1) / 2 rounded half to even";
    EXPECT_EQ(d.MLSSControlTank, 6);
    EXPECT_EQ(d.WastageMethod, 0);
    EXPECT_EQ(d.Report, 0);
    EXPECT_EQ(currentStages, 12);
    // The twelve stages share the volume equally, the whole feed enters stage 1 and each stage
    // takes its DO control from itself. StageState.At counts stages from 1 while the Stages array
    // counts from 0, hence the stage - 1.
    for (int stage = 1; stage <= 12; ++stage) {
        const StageData& s = d.Stages[static_cast<std::size_t>(stage - 1)];
        EXPECT_FLOAT_EQ(s.FractionalVolumeOfStage, 1.0f / 12);
        EXPECT_FLOAT_EQ(s.FractionOfFeedToStage, stage == 1 ? 1 : 0);
        EXPECT_EQ(s.DOControlStage, stage);
        EXPECT_FLOAT_EQ(d.StageState.At(stage, EndSlot).MLSS, 3000);
    }
    EXPECT_EQ(ditches.ModelName(d.Model), "OXID1");

    state.processResults = 1;
    ACTSLDGE tanks(services);
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    EXPECT_EQ(name, "Activated sludge aeration tank 1");
    const ACTSLDGERecord& t = tanks.Units().At(1);
    EXPECT_EQ(t.NumberOfStages, 1);
    // With a single stage, stage 1 is the only one that can be wasted from or controlled on.
    EXPECT_EQ(t.WastageTank, 1);
    EXPECT_EQ(t.MLSSControlTank, 1);
    EXPECT_EQ(t.Report, 1);
    // The row count is asserted, not just expected, because the lines below index rows[0] and
    // would read past an empty vector.
    ASSERT_EQ(t.Operation.rows.size(), 1u);
    EXPECT_FLOAT_EQ(t.Operation.rows[0].MLSSSetPoint, 3000);
    EXPECT_FLOAT_EQ(t.Operation.rows[0].WastageInterval, 24);
    EXPECT_EQ(t.Operation.rows[0].Stage, 1);
    EXPECT_FLOAT_EQ(t.Stages[1].MaximumKLaOfStage, 0) << "a tank's stages beyond its own get no defaults";
    EXPECT_FLOAT_EQ(t.KineticParameters[0], 0) << "the own models write no kinetic set";
    EXPECT_FALSE(state.codModelsInUse);

    ACTSLDGE2 twoFeed(services);
    ASSERT_TRUE(twoFeed.NewUnit(Works, id, name, -1));
    EXPECT_EQ(name, "Activated sludge tank 1");
    const ACTSLDGE2Record& f = twoFeed.Units().At(1);
    // The two-feed tank differs from the plain tank here: its defaults reach all twelve stages
    // although the plain tank above leaves stage 2 at 0.
    EXPECT_FLOAT_EQ(f.Stages[11].MaximumKLaOfStage, 10) << "all twelve stages";
    // Index 10 is recycle 11, which runs from stage 12 to 11 by the ordinary rule of i + 1 to i.
    // Index 143 is recycle 144, far beyond the twelve stages, and falls back to the last stage and
    // the one before it, which gives the same pair.
    EXPECT_EQ(f.MLSSRecycles[10].FromStage, 12);
    EXPECT_EQ(f.MLSSRecycles[10].ToStage, 11);
    EXPECT_EQ(f.MLSSRecycles[143].FromStage, 12);
    EXPECT_EQ(f.MLSSRecycles[143].ToStage, 11);
}

TEST_F(AerationUnitsTest, IdsSkipDeletedUnitsAndCopiesStartUnconnectedWithFreshRecycles)
{
    ACTSLDGE tanks(services);
    UnitId id = 0;
    std::string name;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    // Marking only sets a flag: the record stays reachable through Units().At(2), while lookups
    // such as UnitName treat the unit as gone.
    tanks.MarkDeleted(2, FlagTrue);
    EXPECT_EQ(tanks.NewUnitID(), 4) << "a deleted unit keeps its ID until the works is saved";
    EXPECT_EQ(tanks.UnitName(2), "Error! Could not find aeration tank name");
    // Positions count from 1, so 0 and 4 both lie outside a list of three units and answer -1.
    EXPECT_EQ(tanks.UnitIDAt(0), -1);
    EXPECT_EQ(tanks.UnitIDAt(4), -1);
    EXPECT_EQ(tanks.GetWastageMethod(9), -1);

    // This reference is used only up to the NewUnit call below, which adds a record to the same
    // list.
    ACTSLDGERecord& source = tanks.Units().At(2);
    source.LinkIDs = {3, 4, 5, 6};
    source.NumberOfStages = 3;
    source.NumberOfMLSSRecycles = 2;
    // A recycle is written as from stage, to stage, flow. Both rows differ from the default
    // pattern on purpose, so a copy that merely carried them over would fail the checks below.
    source.MLSSRecycles[0] = {3, 1, 50};
    source.MLSSRecycles[1] = {2, 2, 70};
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, 2)) << "a deleted source can still be pasted";
    EXPECT_EQ(id, 4);
    EXPECT_EQ(name, "Aeration tank 4");
    const ACTSLDGERecord& copy = tanks.Units().At(4);
    EXPECT_EQ(copy.Deleted, FlagFalse);
    // The links are cleared because a pasted unit is not yet joined to anything; keeping 3, 4, 5
    // and 6 would leave two units claiming the same links.
    EXPECT_EQ(copy.LinkIDs, (std::array<LinkId, 4>{0, 0, 0, 0}));
    // The count of two recycles is kept, but their content is rebuilt for the three stages: {3, 1,
    // 50} becomes 2 to 1 and {2, 2, 70} becomes 3 to 2, with the flow of the first checked as 0.
    EXPECT_EQ(copy.MLSSRecycles[0].FromStage, 2);
    EXPECT_EQ(copy.MLSSRecycles[0].ToStage, 1);
    EXPECT_FLOAT_EQ(copy.MLSSRecycles[0].StageFlow, 0);
    EXPECT_EQ(copy.MLSSRecycles[1].FromStage, 3);
    EXPECT_EQ(copy.MLSSRecycles[1].ToStage, 2);
    EXPECT_TRUE(tanks.HasMLSSRecycles(4));
    EXPECT_FALSE(tanks.HasMLSSRecycles(1));

    // The failed copy raises the one message in the list, which also shows that the lookups of
    // missing units above gave their fallback answers silently.
    EXPECT_FALSE(tanks.NewUnit(Works, id, name, 77)) << "no unit has that ID";
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32674}));

    std::vector<NameIdEntry> list = {{"Not selected", 0}};
    OXIDITCH ditches(services);
    ASSERT_TRUE(ditches.NewUnit(Works, id, name, -1));
    // The result is the index of the last entry, not the number added. The list starts with one
    // entry at index 0; tanks 1, 3 and 4 take it to 3, and the single ditch takes it to 4.
    EXPECT_EQ(tanks.AppendAerationTanks(list), 3);
    EXPECT_EQ(ditches.AppendAerationTanks(list), 4);
    EXPECT_EQ(list[3].Name, "Aeration tank 4");
    EXPECT_EQ(list[4].ID, -1) << "a ditch is told apart by its negative ID";
}

// The arguments of AdjustRecycles are the unit, the number of recycles before, the number after
// and the number of stages. Growing from 0 to 4 writes the new recycles; with no growth the
// existing ones are only pulled back within the stages.
TEST_F(AerationUnitsTest, RecyclesAreSetAfreshOrClampedToTheStages)
{
    ACTSLDGE tanks(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    auto& r = tanks.Units().At(1).MLSSRecycles;
    tanks.AdjustRecycles(1, 0, 4, 2);
    // Recycle i from stage i + 1 to i, within the stages; beyond them from the last
    // stage to the one before it.
    const std::pair<int, int> grown[] = {{2, 1}, {2, 2}, {2, 1}, {2, 1}};
    // With two stages, recycle 1 fits as 2 to 1. Recycle 2 would start at stage 3, so its start is
    // held at 2 and it runs 2 to 2. Recycles 3 and 4 lie wholly beyond the stages and become 2 to
    // 1.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].FromStage, grown[i].first) << i + 1;
        EXPECT_EQ(r[i].ToStage, grown[i].second) << i + 1;
    }
    // With three stages the start falls from 5 to 3, the last stage, and the end from 4 to 2, the
    // stage before it.
    r[0] = {5, 4, 12};
    tanks.AdjustRecycles(1, 4, 1, 3);
    EXPECT_EQ(r[0].FromStage, 3);
    EXPECT_EQ(r[0].ToStage, 2);
    EXPECT_FLOAT_EQ(r[0].StageFlow, 12) << "a clamped recycle keeps its flow";
    // With one stage, the stage before the last would be 0, which does not exist, so the end is
    // held at 1.
    r[0] = {1, 1, 0};
    tanks.AdjustRecycles(1, 1, 1, 1);
    EXPECT_EQ(r[0].ToStage, 1) << "never to stage 0";
}

// Shifting moves the time origin of the operation schedule: the last row at or before the offset
// becomes the new start, earlier rows go and later rows move forward by the offset.
TEST_F(AerationUnitsTest, TheScheduleShiftKeepsTheRowInForce)
{
    OXIDITCH ditches(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(ditches.NewUnit(Works, id, name, -1));
    auto& rows = ditches.Units().At(1).Operation.rows;
    // WastageFlow is set to the row's own hour as a mark, so a row can still be recognised once
    // its Hours have been shifted. The first row is copied before push_back, which may move the
    // vector's storage.
    for (float hours : {8.0f, 12.0f}) {
        AerationOperationRow row = rows.front();
        row.Hours = hours;
        row.WastageFlow = hours;
        rows.push_back(row);
    }
    // At offset 10 the 8 h row is in force, so it becomes the row at 0 h and the original first
    // row is dropped. The 12 h row moves to 12 - 10 = 2 h, and TimeIndex is numbered again from 0.
    EXPECT_EQ(ditches.ShiftOperationData(10), 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].Hours, 0);
    EXPECT_FLOAT_EQ(rows[0].WastageFlow, 8) << "the former 8 h row";
    EXPECT_EQ(rows[1].TimeIndex, 1);
    EXPECT_FLOAT_EQ(rows[1].Hours, 2);

    rows[0].Hours = 5;  // no row at or before the offset
    // The rows now stand at 5 h and 2 h, both after the offset of 1 h, so no row could supply the
    // starting values. Each kind reports this with its own number, 32644 for the ditch and 32662
    // for the tank.
    EXPECT_EQ(ditches.ShiftOperationData(1), 32644);
    ACTSLDGE tanks(services);
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    tanks.Units().At(1).Operation.rows[0].Hours = 5;
    EXPECT_EQ(tanks.ShiftOperationData(1), 32662);
    EXPECT_TRUE(tanks.Offers(UnitRole::ShiftOperationData));
}

// Every column of a definitions row, as text, in the order of the table.
std::vector<std::string> DefinitionRow(SQLite::Database& db, const std::string& table, WorksId works, UnitId id)
{
    // A table name cannot be a bound parameter in SQLite, so it is joined into the text in quotes;
    // the works and the unit ID are bound.
    SQLite::Statement q(db, "SELECT * FROM \"" + table + "\" WHERE WorksID = ? AND ID = ?");
    q.bind(1, works);
    q.bind(2, id);
    std::vector<std::string> row;
    // A missing row gives an empty vector, so a comparison with the expected columns fails with a
    // readable difference instead of throwing.
    if (!q.executeStep())
        return row;
    // Pairing each name with its value makes the comparison cover the column order as well. REAL
    // columns keep a decimal point as text, so a volume of 800 is expected as "800.0".
    for (int c = 0; c < q.getColumnCount(); ++c)
        row.push_back(std::string(q.getColumnName(c)) + "=" + q.getColumn(c).getString());
    return row;
}

TEST_F(AerationUnitsTest, EachKindIsSavedReopenedAndDeletedWithItsDefinitionsRow)
{
    UnitId id = 0;
    std::string name;
    ACTSLDGE tanks(services);
    ACTSLDGE2 twoFeed(services);
    OXIDITCH ditches(services);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
        ASSERT_TRUE(twoFeed.NewUnit(Works, id, name, -1));
        ASSERT_TRUE(ditches.NewUnit(Works, id, name, -1));
    }
    tanks.MarkDeleted(2, FlagTrue);

    ACTSLDGERecord& t = tanks.Units().At(1);
    t.Name = "Lane A";
    t.Model = 20;
    t.WastageMethod = 2;
    t.WastageTank = 3;
    t.MLSSControlTank = 2;
    t.LinkIDs = {11, 12, 13, 14};
    t.Volume = 2500.5f;
    t.NumberOfStages = 4;
    t.NumberOfMLSSRecycles = 3;
    ACTSLDGE2Record& f = twoFeed.Units().At(2);
    f.Name = "Two feeds";
    f.Model = 9;
    // The five slots are inlet, second feed, recycle, outlet and wastage, as the stored columns
    // below show: 22 is the one value that finds no column.
    f.LinkIDs = {21, 22, 23, 24, 25};
    f.Volume = 800;
    f.NumberOfStages = 6;
    f.NumberOfMLSSRecycles = 7;
    f.WastageMethod = 1;
    f.WastageTank = 5;
    f.MLSSControlTank = 4;
    OXIDITCHRecord& d = ditches.Units().At(1);
    d.Name = "Ditch north";
    d.Model = 24;
    d.LinkIDs = {31, 32, 33, 34};
    d.Volume = 9000;
    d.NumberOfStages = 8;
    d.WastageMethod = 3;
    d.WastageTank = 7;
    d.MLSSControlTank = 8;
    d.RecirculationFlow = 4200.25f;

    {
        // SQLite::Transaction rolls back in its destructor unless commit was called, so the rows
        // checked below depend on the commit before the scope ends.
        SQLite::Transaction save(*db);
        tanks.WriteUnits(Works);
        twoFeed.WriteUnits(Works);
        ditches.WriteUnits(Works);
        save.commit();
    }
    EXPECT_EQ(Rows("ActivatedSludge"), 1) << "the deleted tank is not stored";
    EXPECT_EQ(
        DefinitionRow(*db, "ActivatedSludge", Works, 1),
        (std::vector<std::string>{"WorksID=4", "ID=1", "Name=Lane A", "Model=20", "WastageMethod=2", "WastageTank=3",
                                  "MLSSControlTank=2", "InletLinkID=11", "RecycleLinkID=12", "OutletLinkID=13",
                                  "WastageLinkID=14", "Volume=2500.5", "NumberOfStages=4", "NumberOfMLSSRecycles=3"}));
    EXPECT_EQ(
        DefinitionRow(*db, "TwoFeedAS", Works, 2),
        (std::vector<std::string>{"WorksID=4", "ID=2", "Name=Two feeds", "Model=9", "WastageMethod=1", "WastageTank=5",
                                  "MLSSControlTank=4", "InletLinkID=21", "RecycleLinkID=23", "OutletLinkID=24",
                                  "WastageLinkID=25", "Volume=800.0", "NumberOfStages=6", "NumberOfMLSSRecycles=7"}))
        << "the second feed has no column";
    EXPECT_EQ(DefinitionRow(*db, "OxidationDitch", Works, 1),
              (std::vector<std::string>{"WorksID=4", "ID=1", "Name=Ditch north", "Model=24", "InletLinkID=31",
                                        "RecycleLinkID=32", "OutletLinkID=33", "WastageLinkID=34", "Volume=9000.0",
                                        "NumberOfStages=8", "WastageMethod=3", "WastageTank=7", "MLSSControlTank=8",
                                        "RecirculationFlow=4200.25"}));

    // Reopened: the rows come back; the run data wait for the run readers.
    state.codModelsInUse = false;
    // These modules share the services, the state and the database with the first three but start
    // with no units, so whatever they hold afterwards came from the tables.
    ACTSLDGE tanks2(services);
    ACTSLDGE2 twoFeed2(services);
    OXIDITCH ditches2(services);
    EXPECT_EQ(tanks2.ReadUnits(Works), 0);
    EXPECT_TRUE(state.codModelsInUse) << "the IAWQ #2 tank";
    EXPECT_EQ(twoFeed2.ReadUnits(Works), 0);
    EXPECT_TRUE(state.codModelsInUse) << "a two-feed tank leaves the flag alone";
    // The order of the reads matters because they share codModelsInUse. The tank on model 20
    // raises it, the two-feed read leaves it, and the ditch read sets it by its last unit: ditch 2
    // on model 1 clears it although ditch 1 is on model 24.
    EXPECT_EQ(ditches2.ReadUnits(Works), 0);
    EXPECT_FALSE(state.codModelsInUse) << "the last ditch read is on OXID1";
    ASSERT_EQ(tanks2.UnitCount(), 1);
    const ACTSLDGERecord& rt = tanks2.Units().At(1);
    EXPECT_EQ(rt.Name, "Lane A");
    EXPECT_EQ(rt.LinkIDs, t.LinkIDs);
    EXPECT_FLOAT_EQ(rt.Volume, 2500.5f);
    EXPECT_EQ(rt.NumberOfMLSSRecycles, 3);
    EXPECT_EQ(rt.DefaultSewageCalibration, FlagFalse);
    EXPECT_EQ(rt.DefaultProcessCalibration, FlagFalse);
    ASSERT_EQ(twoFeed2.UnitCount(), 2);
    EXPECT_EQ(twoFeed2.Units().At(2).LinkIDs, (std::array<LinkId, 5>{21, 0, 23, 24, 25}))
        << "the second feed is bound again from the flowsheet's links";
    // KeepLink fills the slots that are not being bound, so this call supplies only the second
    // feed's link.
    twoFeed2.SetLinks(2, std::array<LinkId, 5>{KeepLink, 22, KeepLink, KeepLink, KeepLink});
    EXPECT_EQ(twoFeed2.Units().At(2).LinkIDs[1], 22);
    ASSERT_EQ(ditches2.UnitCount(), 2);
    EXPECT_FLOAT_EQ(ditches2.Units().At(1).RecirculationFlow, 4200.25f);
    EXPECT_EQ(ditches2.Units().At(1).WastageTank, 7);

    // Saving after deleting every ditch leaves no row; deleting the works empties every table.
    ditches2.MarkDeleted(1, FlagTrue);
    ditches2.MarkDeleted(2, FlagTrue);
    // Writing with no live units must still remove the rows stored earlier, or deleted ditches
    // would return at the next opening.
    ditches2.WriteUnits(Works);
    EXPECT_EQ(Rows("OxidationDitch"), 0);
    // The second value is the ProcessID: 500 and 600 are the type codes that the tanks' and
    // ditches' results views carry, and 700 belongs to neither, so it must survive.
    db->exec("INSERT INTO ProcessReport VALUES (4, 1, 500, 1, 1), (4, 1, 600, 1, 1), (4, 1, 700, 1, 1)");
    db->exec("INSERT INTO ActivatedSludgeInitial (WorksID, RunID, ActivatedSludgeID, Stage, StartEndRun) "
             "VALUES (4, 1, 1, 1, 0)");
    db->exec("INSERT INTO ASALCalibSwg (WorksID, RunID, ActivatedSludgeID, IAWQ2Parm38) VALUES (4, 1, 1, 0.5)");
    tanks2.DeleteRunData(Works, 1);
    EXPECT_EQ(Rows("ActivatedSludgeInitial"), 0);
    EXPECT_EQ(Rows("ASALCalibSwg"), 0);
    EXPECT_EQ(Rows("ActivatedSludge"), 1) << "a run's delete keeps the definitions";
    tanks2.DeleteWorksData(Works);
    twoFeed2.DeleteWorksData(Works);
    ditches2.DeleteWorksData(Works);
    EXPECT_EQ(Rows("ActivatedSludge"), 0);
    EXPECT_EQ(Rows("TwoFeedAS"), 0);
    SQLite::Statement left(*db, "SELECT ProcessID FROM ProcessReport WHERE WorksID = 4");
    ASSERT_TRUE(left.executeStep());
    EXPECT_EQ(left.getColumn(0).getInt(), 700) << "only the other modules' report rows stay";
    EXPECT_FALSE(left.executeStep());
    EXPECT_TRUE(messages.empty());
}

TEST_F(AerationUnitsTest, ADatabaseWithoutTheTwoFeedTablesOpensWithNoTwoFeedTanks)
{
    for (const char* table : {"TwoFeedAS", "TwoFeedASInitial", "ASAL2CalibSwg"})
        db->exec(std::string("DROP TABLE \"") + table + "\"");
    ACTSLDGE2 twoFeed(services);
    UnitId id = 0;
    std::string name;
    // A unit is made first so that the count of 0 after ReadUnits proves that reading clears the
    // list even when there is no table to read.
    ASSERT_TRUE(twoFeed.NewUnit(Works, id, name, -1));
    EXPECT_EQ(twoFeed.ReadUnits(Works), 0);
    EXPECT_EQ(twoFeed.UnitCount(), 0);
    EXPECT_NO_THROW(twoFeed.DeleteWorksData(Works)) << "the other tables are still emptied";
    EXPECT_NO_THROW(twoFeed.DeleteRunData(Works, 1));
    EXPECT_TRUE(messages.empty());

    // The other two report a table they cannot read.
    db->exec("DROP TABLE \"OxidationDitch\"");
    OXIDITCH ditches(services);
    EXPECT_EQ(ditches.ReadUnits(Works), 32660);
}

TEST_F(AerationUnitsTest, TheComponentColumnsStoredAreThoseOfEachDatabase)
{
    ACTSLDGE tanks(services);
    OXIDITCH ditches(services);
    EXPECT_EQ(tanks.StateComponentColumns(), 39);
    EXPECT_EQ(ditches.StateComponentColumns(), 26);

    // An older database whose state table stops at Comp21.
    TempFolder older;
    // The folder is declared before the database, so the connection is closed before the folder
    // goes, as locals are destroyed in reverse order.
    SQLite::Database old(MakeWorksDatabase(older.path()).string(), SQLite::OPEN_READWRITE);
    old.exec("DROP TABLE ActivatedSludgeInitial");
    std::string create = "CREATE TABLE ActivatedSludgeInitial (WorksID INTEGER, RunID INTEGER, "
                         "ActivatedSludgeID INTEGER, Stage INTEGER, StartEndRun INTEGER";
    for (int i = 1; i <= 21; ++i)
        create += ", Comp" + std::to_string(i) + " REAL";
    // Comp23 follows Comp21 directly. Counting stops at the first missing number, so the answer is
    // 21, neither the 22 columns present nor the highest number, 23.
    old.exec(create + ", Comp23 REAL)");
    // Only the database accessor is replaced in this copy of the services. It captures old by
    // reference, so old must outlive the module that uses it.
    UnitServices onOld = services;
    onOld.worksDatabase = [&old]() -> SQLite::Database& { return old; };
    ACTSLDGE oldTanks(onOld);
    EXPECT_EQ(oldTanks.StateComponentColumns(), 21) << "Comp23 without Comp22 is not stored";
    EXPECT_EQ(tanks.StateComponentColumns(), 39) << "the older database lowers nothing in this one";
    // A table that does not exist counts as having no component columns and raises no error.
    EXPECT_EQ(InitialComponentColumns(old, "NoSuchTable", 39), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
