// The batch reactors in a works database made from the shipped template: new
// and pasted units take their defaults, every run table reads back what was
// saved, the zones of the staged tanks keep their stage and layer, and the
// calibration tables hold each model's own columns only.

#include "frontend/works/works_test_support.h"

#include "frontend/units/framework/stand_in_services.h"
#include "shell/program_state.h"
#include "units/activated_sludge/as_catalogue.h"
#include "units/batch/batch.h"
#include "units/batch/idea_cycle_table.h"
#include "units/framework/unit_dispatchers.h"
#include "units/framework/unit_registry.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <memory>

// Declared by hand with C linkage, so no mangled name checks the argument list at link time: the
// five pointers here must match the engine's definition exactly.
extern "C" double VOLUME1(double* L, double* W, double* shape, double* s, double* h);

namespace velda::frontend::testing {
namespace {

// Save, Reopen, New and Rows all use this key, and the raw INSERT statements further down spell
// the same 3 in their SQL text, so a change here must be made there too.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// GoogleTest builds a new fixture for each test, so each one starts from its own database file,
// program state and services. The tests build their modules from the services member, and Save and
// Reopen carry a module through the database and back.
class BatchTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // OPEN_READWRITE comes without the create flag, so a wrong path throws here instead of
        // leaving the tests with an empty database that has no tables.
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        // The database and the state are handed in before StandInServices is called; the
        // temperature and the tank volume are assigned to its result, so they hold whatever it
        // returned for them.
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services = StandInServices(services);
        // 12.5 differs from the 15 degrees a new SBR starts with, so a test can tell which of the
        // two sources a unit took its temperature from.
        services.ambientTemperature = [] { return 12.5f; };
        // The engine routine wants addresses, so it gets those of the lambda's own by-value
        // parameters; the caller's figures cannot be changed through them.
        services.tankVolume = [](double l, double w, double shape, double s, double h) {
            return VOLUME1(&l, &w, &shape, &s, &h);
        };
    }

    // Counts the rows of one table for the test works. The extra condition is pasted in as it
    // stands after the WorksID test, so it must begin with " AND ". A count query gives one row
    // even for an empty table, so the result of the step needs no check.
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Writes the definitions and then the run data in one transaction. If either write throws,
    // commit is not reached and the destructor of the transaction rolls both back.
    template <class Module>
    void Save(Module& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteRunData(Works, TheRun);
        transaction.commit();
    }

    // Reads the works into a new module, so nothing can come from the memory of the one that
    // saved. The reset runs before the run data is read: a value without a stored row then shows
    // its default, and stored rows replace the rest. With warmStart the end state is read instead
    // of the run data.
    template <class Module>
    std::unique_ptr<Module> Reopen(bool warmStart = false)
    {
        auto reopened = std::make_unique<Module>(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        if (warmStart)
            EXPECT_EQ(reopened->ReadEndState(Works, TheRun), 0);
        else
            EXPECT_EQ(reopened->ReadRunData(Works, TheRun), 0);
        return reopened;
    }

    // Adds a unit and returns its id. A source above 0 names the unit to copy; the tests expect a
    // unit on its defaults from both 0 and -1. The check is an EXPECT because the ASSERT macros
    // return without a value and do not compile in a function that returns one.
    template <class Module>
    UnitId New(Module& m, UnitId source = -1, std::string* name = nullptr)
    {
        UnitId id = 0;
        std::string made;
        EXPECT_TRUE(m.NewUnit(Works, id, made, source));
        if (name != nullptr)
            *name = made;
        return id;
    }

    // Members are destroyed in reverse order, so the database connection closes before the folder
    // that holds its file goes. Keep the folder declared first.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    ProgramState state;
    UnitServices services;
};

TEST_F(BatchTablesTest, TheFirstDroppedSbrTakesTheNewUnitDefaults)
{
    SBR sbr(services);
    std::string name;
    const UnitId id = New(sbr, 0, &name);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(name, "SBR tank 1");
    const SBRRecord& u = *sbr.Units().Find(id);
    EXPECT_EQ(u.Model, 1);
    EXPECT_EQ(u.NumberOfStages, 8);
    EXPECT_EQ(u.Waste, 8);
    for (int slot : {StartSlot, EndSlot}) {
        EXPECT_EQ(u.volume[static_cast<std::size_t>(slot)].Temperature, 15);
        EXPECT_EQ(u.volume[static_cast<std::size_t>(slot)].Volume, 0);
        // Layer 20 lies well beyond the 8 stages in use, so this shows that the defaults fill the
        // spare layers too, in both the start and the end slot.
        const BatchLayer& layer = u.layers.At(20, slot);
        EXPECT_EQ(layer.Comp[5], 1);
        EXPECT_EQ(layer.Comp[7], 100);
        EXPECT_EQ(layer.Comp[9], 3000);
        EXPECT_EQ(layer.Comp[0], 0);
    }
    // The expected set is written into a zeroed array and compared whole, so entries that the
    // ASAL3 set does not write must be 0 in the unit as well.
    std::array<float, 80> own{};
    WriteKineticSet(KineticSet::ASAL3, 1, own);
    EXPECT_EQ(u.sewage.Kinetics, own);
    EXPECT_FLOAT_EQ(u.sewage.V0, 9.15f);
    EXPECT_EQ(u.sewage.SSVI, 100);
    ASSERT_EQ(u.operation.Length(), 1u);
    EXPECT_EQ(u.operation.rows[0].AerobicKLa, 8);
    EXPECT_EQ(u.process.React, 6);
    EXPECT_EQ(u.UseDefCalibSwg, FlagTrue);

    EXPECT_EQ(sbr.ModelName(20), "IAWQ #3");
    EXPECT_EQ(sbr.ModelName(7), "IAWQ #2D");
    // A number that stands for no model gives an empty name, not a failure.
    EXPECT_EQ(sbr.ModelName(8), "");
}

TEST_F(BatchTablesTest, APastedCassTakesTheNextFreeIdAndEverythingOfItsSourceButItsLinks)
{
    CASS cass(services);
    // The three units take ids 1 to 3, so the pasted one must come out as 4, although its source
    // is unit 2.
    for (int i = 0; i < 3; ++i)
        New(cass);
    CASSRecord& source = *cass.Units().Find(2);
    source.Model = 3;
    source.NumberOfStages = 4;
    source.MaxVolume = 120;
    // A value in the end slot shows that a paste carries the run state along, not just the
    // definition.
    source.zones.At(5, EndSlot).Comp[2] = 7.5f;
    // The source gets a real link, so that finding NoLink in the copy proves the link was dropped
    // and not merely never set.
    source.LinkIDs[batch_link::Waste] = 9;
    std::string name;
    const UnitId id = New(cass, 2, &name);
    EXPECT_EQ(id, 4);
    EXPECT_EQ(name, "CASS 4");
    const CASSRecord& copy = *cass.Units().Find(4);
    EXPECT_EQ(copy.Model, 3);
    EXPECT_EQ(copy.NumberOfStages, 4);
    EXPECT_EQ(copy.MaxVolume, 120);
    EXPECT_EQ(copy.zones.At(5, EndSlot).Comp[2], 7.5f);
    EXPECT_EQ(copy.LinkIDs[batch_link::Waste], NoLink) << "a pasted unit starts unconnected";

    // A new CASS of 3 stages shares its volume among them.
    const CASSRecord& fresh = *cass.Units().Find(1);
    for (int s = 0; s < 3; ++s)
        EXPECT_FLOAT_EQ(fresh.distribution[static_cast<std::size_t>(s)].VolumeFraction, 1.0f / 3);
    // The three fractions already add up to 1, so the entry after the last stage in use has to
    // stay at 0.
    EXPECT_EQ(fresh.distribution[3].VolumeFraction, 0);
    EXPECT_EQ(fresh.distribution[0].AerobicKLa, 4);
}

TEST_F(BatchTablesTest, ANewIdeaStartsAtTheEngineVolumeOfItsBottomLevelAndTheAmbientTemperature)
{
    IDEA idea(services);
    const UnitId id = New(idea);
    IDEARecord& u = *idea.Units().Find(id);
    EXPECT_EQ(u.NumberOfStages, 3);
    EXPECT_EQ(u.MLSSLayer, 8);
    // The tank's dimensions must be in place before ResetRunData, which works out the volume at
    // the bottom water level from them.
    u.BaseLength = 20;
    u.BaseWidth = 10;
    u.SidewallShape = 1;
    u.SidewallSlope = 0.5f;
    u.BWL = 2;
    // Zone 11 carries a marker: if the reset went one zone too far, the 4 would be gone and
    // Comp[9] would read 3000 instead of 0.
    u.zones.At(11, StartSlot).Comp[0] = 4;
    ASSERT_EQ(idea.ResetRunData(), 0);
    // L W h + s h^2 (L + W / 2) + (2/3) s^2 h^3 = 400 + 50 + 4/3.
    EXPECT_NEAR(u.VolumeAtBWL, 451.3333, 1e-3);
    // The volume the run starts with is the one at the bottom water level. The tolerance of 1e-3
    // leaves room for the 0.00003 lost by writing 451.33333 with four decimals.
    EXPECT_NEAR(u.volume[0].Volume, 451.3333, 1e-3);
    EXPECT_EQ(u.volume[1].Temperature, 12.5f);
    // Only zones 1 to 10 take the start state.
    EXPECT_EQ(u.zones.At(10, StartSlot).Comp[9], 3000);
    EXPECT_EQ(u.zones.At(11, StartSlot).Comp[0], 4);
    EXPECT_EQ(u.zones.At(11, StartSlot).Comp[9], 0);
    EXPECT_FLOAT_EQ(u.cycles[1].FillPhase1, 16);
    EXPECT_FLOAT_EQ(u.cycles[0].DecantWait, 1.0f / 60);
    EXPECT_EQ(u.distribution[0].MaxKLa[0], 10);
    EXPECT_EQ(u.distribution[0].MaxKLa[1], 0);
}

TEST_F(BatchTablesTest, ZonesAreStoredByStageAndLayerAndReadBackWhole)
{
    // The figures follow one rule: the leading unlayered stages have one zone each and the later
    // stages have one per layer. With 3 stages, 1 of them unlayered, and 8 layers that is 1 + 2 x
    // 8 = 17.
    EXPECT_EQ(BatchZoneCount(3, 1, 8), 17);
    EXPECT_EQ(BatchZoneOf(3, 1, 2, 3), 3);
    // With 2 unlayered stages and 3 layers, zones 1 and 2 are the unlayered stages and 3 to 5 are
    // stage 3, so stage 4 starts at 6 and its second layer is 7.
    EXPECT_EQ(BatchZoneOf(4, 2, 2, 3), 7);

    CASS cass(services);
    const UnitId id = New(cass);
    CASSRecord& u = *cass.Units().Find(id);
    for (int zone = 1; zone <= 17; ++zone) {
        // Each zone gets its own number, and the two slots use different components, so zones
        // swapped or slots mixed up on the way through the table would show. Halves and whole
        // numbers of this size are exact in a float, which allows plain equality below.
        u.zones.At(zone, StartSlot).Comp[0] = static_cast<float>(zone);
        u.zones.At(zone, EndSlot).Comp[22] = static_cast<float>(100 + zone);
        u.zones.At(zone, EndSlot).DOError[0] = 0.5f * static_cast<float>(zone);
    }
    Save(cass);
    // 17 zones, each stored once for the start and once for the end of the run.
    EXPECT_EQ(Rows("CASSInitial"), 34);
    // Stage 3, layer 8 is the last zone: 1 + 8 + 8 = 17.
    EXPECT_EQ(Rows("CASSInitial", " AND Stage = 3 AND VerticalStage = 8 AND StartEndRun = 1"), 1);

    auto reopened = Reopen<CASS>();
    const CASSRecord& r = *reopened->Units().Find(id);
    for (int zone = 1; zone <= 17; ++zone) {
        EXPECT_EQ(r.zones.At(zone, StartSlot).Comp[0], static_cast<float>(zone));
        EXPECT_EQ(r.zones.At(zone, EndSlot).Comp[22], static_cast<float>(100 + zone));
        EXPECT_EQ(r.zones.At(zone, EndSlot).DOError[0], 0.5f * static_cast<float>(zone));
    }
    // A warm start takes the end state into the start.
    auto warm = Reopen<CASS>(true);
    // 117 was put in the end slot only, so finding it in the start slot shows where the warm start
    // took it from.
    EXPECT_EQ(warm->Units().Find(id)->zones.At(17, StartSlot).Comp[22], 117);
}

TEST_F(BatchTablesTest, EveryRunTableOfTheThreeModulesReadsBackWhatWasSaved)
{
    SBR sbr(services);
    const UnitId s = New(sbr);
    {
        SBRRecord& u = *sbr.Units().Find(s);
        u.Name = "Tank A";
        u.Area = 55;
        u.MinVolume = 300;
        u.LinkIDs = {1, 2, 3, 4};
        // The second row begins as a copy of the first, so it still has that row's TimeIndex and
        // needs its own before it is added.
        SbrOperationRow later = u.operation.rows[0];
        later.Hours = 6;
        later.DecantFlow2 = 42;
        later.TimeIndex = 1;
        u.operation.rows.push_back(later);
        u.layers.At(8, EndSlot).Comp[10] = 77;
        u.volume[EndSlot].DOError = 0.25f;
        u.process.Settle = 2.5f;
        // With this flag off the process figures count as the unit's own and are stored in
        // SBRCalibUnit. The sewage flag stays on, which is why SBRCalibSwg is expected to be
        // empty.
        u.UseDefCalibUnit = FlagFalse;
    }
    Save(sbr);
    // 8 stages in two slots make 16 rows: the layers beyond the stages in use hold defaults in
    // memory but are not stored.
    EXPECT_EQ(Rows("SBRInitial"), 16);
    EXPECT_EQ(Rows("SBRCalibSwg"), 0);  // still the defaults: no row
    auto r = Reopen<SBR>();
    const SBRRecord& u = *r->Units().Find(s);
    EXPECT_EQ(u.Name, "Tank A");
    EXPECT_EQ(u.Area, 55);
    EXPECT_EQ(u.MinVolume, 300);
    EXPECT_EQ(u.LinkIDs, (std::array<LinkId, 4>{1, 2, 3, 4}));
    ASSERT_EQ(u.operation.Length(), 2u);
    EXPECT_EQ(u.operation.rows[1].DecantFlow2, 42);
    EXPECT_EQ(u.layers.At(8, EndSlot).Comp[10], 77);
    EXPECT_EQ(u.volume[EndSlot].DOError, 0.25f);
    EXPECT_EQ(u.process.Settle, 2.5f);
    EXPECT_EQ(u.UseDefCalibUnit, FlagFalse);
    EXPECT_EQ(u.UseDefCalibSwg, FlagTrue);
    // No row was stored for this figure, so it comes from the reset that Reopen makes before it
    // reads the run.
    EXPECT_FLOAT_EQ(u.sewage.V0, 9.15f);

    // Deleting the works' data leaves no row of the module.
    r->DeleteWorksData(Works);
    for (const char* table : {"SBR", "SBROperation", "SBRInitial", "SBRVolume", "SBRCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

TEST_F(BatchTablesTest, SewageCalibrationWritesOnlyTheColumnsOfTheUnitsModel)
{
    IDEA idea(services);
    const UnitId a = New(idea);
    const UnitId b = New(idea);
    for (auto [id, model] : {std::pair{a, std::int16_t{7}}, std::pair{b, std::int16_t{20}}}) {
        IDEARecord& u = *idea.Units().Find(id);
        u.Model = model;
        // Assigning Model changes only the number; the parameter set belonging to it has to be
        // loaded separately.
        DefaultBatchSewage(model, u.sewage);
        u.UseDefCalibSwg = FlagFalse;
        u.sewage.SludgeCutOff = 12;
    }
    Save(idea);
    EXPECT_EQ(Rows("IDEACalibSwg"), 2);
    // Gives 1 if the unit's row has a value in the column and 0 if it is Null, so one helper
    // serves for both the columns a model must fill and those it must leave alone.
    auto filled = [this](UnitId id, const std::string& column) {
        return Rows("IDEACalibSwg", " AND IDEAID = " + std::to_string(id) + " AND \"" + column + "\" IS NOT NULL");
    };
    EXPECT_EQ(filled(a, "IAWQ2Parm80"), 1);
    // Columns 46 and 47 pin the end of model 20's parameters: the last one is filled and the next
    // stays Null. Model 7 goes on to 80.
    EXPECT_EQ(filled(b, "IAWQ2Parm46"), 1);
    EXPECT_EQ(filled(b, "IAWQ2Parm47"), 0);
    EXPECT_EQ(filled(a, "muH"), 0);
    EXPECT_EQ(filled(a, "IAWQ1Parm1"), 0);

    auto r = Reopen<IDEA>();
    const IDEARecord& ra = *r->Units().Find(a);
    EXPECT_EQ(ra.sewage.Kinetics, idea.Units().Find(a)->sewage.Kinetics);
    EXPECT_EQ(ra.sewage.SludgeCutOff, 12);
    EXPECT_EQ(ra.UseDefCalibSwg, FlagFalse);
}

TEST_F(BatchTablesTest, AnIdeaCycleInUseKeepsItsOwnNumber)
{
    IDEA idea(services);
    const UnitId id = New(idea);
    IDEARecord& u = *idea.Units().Find(id);
    u.cycles[3].Settle2 = 0.5f;  // only a short settle: still in use
    u.UseDefCalibUnit = FlagFalse;
    Save(idea);
    // Three rows: the two cycles a new unit already uses, and cycle 3. The unused cycle 2 gets
    // none.
    EXPECT_EQ(Rows("IDEACalibUnit"), 3);
    EXPECT_EQ(Rows("IDEACalibUnit", " AND Cycle = 3"), 1);
    auto r = Reopen<IDEA>();
    const IDEARecord& back = *r->Units().Find(id);
    EXPECT_EQ(back.cycles[3].Settle2, 0.5f);
    // Had the rows been numbered without the gap, the 0.5 would have come back here in cycle 2.
    EXPECT_EQ(back.cycles[2].Settle2, 0);
    EXPECT_FLOAT_EQ(back.cycles[1].FillPhase1, 16);
    EXPECT_FALSE(IdeaCycleInUse(back.cycles[2]));
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

TEST_F(BatchTablesTest, ADefinitionWithoutANameReadsAsAnUnnamedUnitWithoutFailure)
{
    // Written straight into the table, with WorksID 3 to match Works, to get a row with a Null
    // name.
    db->exec("INSERT INTO \"IDEA\" (\"WorksID\", \"ID\", \"Name\", \"Model\", "
             "\"NumberOfStages\", \"NumberOfMStages\", "
             "\"NumberOfVStages\") VALUES (3, 5, NULL, 2, 4, 1, 6)");
    IDEA idea(services);
    ASSERT_EQ(idea.ReadUnits(Works), 0);
    ASSERT_EQ(idea.UnitCount(), 1);
    const IDEARecord& u = *idea.Units().Find(5);
    EXPECT_EQ(u.Name, "");
    EXPECT_EQ(u.Model, 2);
    EXPECT_EQ(u.NumberOfStages, 4);
    EXPECT_EQ(u.NumberOfVStages, 6);
    // Unit 6 does not exist; asking for its name gives a text to show and does not throw.
    EXPECT_EQ(idea.UnitName(6), "IDEA tank not found");
    // The unit read last puts the works' determinands on its model's basis.
    EXPECT_TRUE(state.codModelsInUse);
    UnitId id = 0;
    std::string name;
    // The flag follows the unit handled last, not the whole list: unit 5 with model 2 is still in
    // the module, yet adding a new unit turns the flag off.
    ASSERT_TRUE(idea.NewUnit(Works, id, name, 0));
    EXPECT_FALSE(state.codModelsInUse);
}

// A column that cannot be read (Null where a number is expected) leaves that
// value of its own unit as it was; the next unit reads whole and nothing fails.
TEST_F(BatchTablesTest, AnUnreadableColumnStaysWithItsOwnUnit)
{
    db->exec("INSERT INTO \"SBR\" (\"WorksID\", \"ID\", \"Name\", \"Model\", "
             "\"NumberOfStages\", \"Waste\", \"Area\", \"MaxVolume\") "
             "VALUES (3, 1, 'a', 1, 4, 4, NULL, NULL)");
    db->exec("INSERT INTO \"SBR\" (\"WorksID\", \"ID\", \"Name\", \"Model\", "
             "\"NumberOfStages\", \"Waste\", \"Area\", \"MaxVolume\") "
             "VALUES (3, 2, 'b', 2, 3, 3, 40, 800)");
    SBR sbr(services);
    ASSERT_EQ(sbr.ReadUnits(Works), 0);
    ASSERT_EQ(sbr.UnitCount(), 2);
    const SBRRecord& a = *sbr.Units().Find(1);
    // Compared with a newly made record, as an unreadable column must leave the member at its
    // initial value. The 4 stages read from the same row show that the unit's other columns still
    // arrive.
    EXPECT_EQ(a.Area, SBRRecord{}.Area);
    EXPECT_EQ(a.NumberOfStages, 4);
    const SBRRecord& b = *sbr.Units().Find(2);
    EXPECT_EQ(b.Area, 40);
    EXPECT_EQ(b.MaxVolume, 800);
    EXPECT_EQ(b.Model, 2);
}

// A run save that fails part-way (the intermittent-decant tank's operation
// rows cannot be written, after the SBR's rows and the tank's distribution were
// rewritten) leaves every stored row as the save before left it; once the table
// takes rows again the same save goes through.
TEST_F(BatchTablesTest, ARunSaveThatFailsPartWayLeavesTheStoredRunAsItWas)
{
    UnitModuleRegistry registry;
    // The SBR goes in before the IDEA because the failure has to come after the SBR's rows were
    // rewritten; otherwise there would be nothing to undo for it.
    registry.Add(std::make_unique<SBR>(services));
    registry.Add(std::make_unique<IDEA>(services));
    auto& sbr = dynamic_cast<SBR&>(*registry.Find("SBR"));
    auto& idea = dynamic_cast<IDEA&>(*registry.Find("IDEA"));
    const UnitId s = New(sbr);
    const UnitId i = New(idea);
    sbr.Units().Find(s)->operation.rows[0].DecantFlow1 = 11;
    idea.Units().Find(i)->distribution[0].VolumeFraction = 0.25f;
    // The saves go through WRITE and not through the fixture's Save, whose own transaction would
    // do the undoing that is being tested here.
    WRITE write(registry, services);
    ASSERT_TRUE(write.WriteWorksModelData(Works).ok());
    ASSERT_TRUE(write.WriteRunModelData(Works, TheRun).ok());
    // A query that finds no row gives -1, which none of the figures expected below could be
    // mistaken for.
    auto stored = [this](const std::string& sql) {
        SQLite::Statement q(*db, sql);
        return q.executeStep() ? q.getColumn(0).getDouble() : -1.0;
    };
    const int sbrRows = Rows("SBROperation");
    const int sbrStates = Rows("SBRInitial");
    const int ideaRows = Rows("IDEAOperation");
    // Without at least one operation row the second save would insert nothing into this table, and
    // the trigger could not make it fail.
    ASSERT_GT(ideaRows, 0);
    const std::string firstComp = "SELECT Comp1 FROM SBRInitial WHERE Stage = 1 AND StartEndRun = 0";
    const double comp1 = stored(firstComp);

    SBRRecord& u = *sbr.Units().Find(s);
    u.operation.rows[0].DecantFlow1 = 99;
    SbrOperationRow later = u.operation.rows[0];
    later.TimeIndex = 1;
    later.Hours = 5;
    u.operation.rows.push_back(later);
    u.layers.At(1, StartSlot).Comp[0] = 5;
    idea.Units().Find(i)->distribution[0].VolumeFraction = 0.75f;
    // ABORT undoes only the statement that fails and leaves the transaction open with its earlier
    // changes, so restoring the SBR's rows and the distribution depends on the save rolling back.
    db->exec("CREATE TRIGGER FullDisk BEFORE INSERT ON IDEAOperation BEGIN "
             "SELECT RAISE(ABORT, 'database or disk is full'); END");
    const DispatchOutcome failed = write.WriteRunModelData(Works, TheRun);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.module, "IDEA");
    EXPECT_EQ(Rows("SBROperation"), sbrRows);
    EXPECT_EQ(Rows("SBRInitial"), sbrStates);
    EXPECT_EQ(Rows("IDEAOperation"), ideaRows);
    // 11 is the figure of the first save; 99 here would mean that the SBR's part of the failed
    // save had stayed.
    EXPECT_DOUBLE_EQ(stored("SELECT DecantFlow1 FROM SBROperation WHERE TimeIndex = 0"), 11);
    EXPECT_DOUBLE_EQ(stored(firstComp), comp1);
    EXPECT_DOUBLE_EQ(stored("SELECT VolumeFraction FROM IDEADistribution WHERE Stage = 1"), 0.25);

    db->exec("DROP TRIGGER FullDisk");
    ASSERT_TRUE(write.WriteRunModelData(Works, TheRun).ok());
    // The one row more is the later row that was added before the failed attempt: the modules kept
    // their changes in memory, so the same call can simply be repeated.
    EXPECT_EQ(Rows("SBROperation"), sbrRows + 1);
    EXPECT_DOUBLE_EQ(stored("SELECT DecantFlow1 FROM SBROperation WHERE TimeIndex = 0"), 99);
    EXPECT_DOUBLE_EQ(stored(firstComp), 5);
    EXPECT_DOUBLE_EQ(stored("SELECT VolumeFraction FROM IDEADistribution WHERE Stage = 1"), 0.75);
}

// The reporting flags go to the shared ProcessReport table, a row per live unit
// and run under the module's type; the printed process report has no sections
// for these units.
TEST_F(BatchTablesTest, ReportingFlagsAreStoredPerUnitAndTheReportPrintsNothing)
{
    std::vector<ReportSection> printed;
    // The recorder is put in place before the modules are built with these services, so a section
    // printed by one of the three would be caught.
    services.printSection = [&](const ReportSection& r) { printed.push_back(r); };
    SBR sbr(services);
    CASS cass(services);
    IDEA idea(services);
    const UnitId a = New(sbr);
    const UnitId b = New(sbr);
    New(cass);
    New(idea);
    sbr.Units().Find(a)->Report = 0;
    sbr.Units().Find(b)->Report = 1;
    const UnitId gone = New(sbr);
    // This third SBR is marked as deleted before the save, so type 1700 must show two rows and not
    // three.
    sbr.MarkDeleted(gone, FlagTrue);
    Save(sbr);
    Save(cass);
    Save(idea);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 1700"), 2);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 2000"), 1);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 2050"), 1);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 1700 AND Report = 0"), 1);
    auto back = Reopen<SBR>();
    EXPECT_EQ(back->Units().Find(a)->Report, 0);
    EXPECT_EQ(back->Units().Find(b)->Report, 1);

    for (std::int16_t code : {10, 20, 30, 50, 70, 90}) {
        // The module does offer the print role, so an empty list below means that the report has
        // no sections, not that the call was never available.
        EXPECT_TRUE(sbr.Offers(UnitRole::PrintReport));
        sbr.PrintReport(code);
        cass.PrintReport(code);
        idea.PrintReport(code);
    }
    EXPECT_TRUE(printed.empty());

    // Deleting one module's works data leaves the others' rows.
    back->DeleteWorksData(Works);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 1700"), 0);
    // What remains is the row of the CASS and the row of the IDEA, though all three modules share
    // this table.
    EXPECT_EQ(Rows("ProcessReport"), 2);
}

}  // namespace
}  // namespace velda::frontend::testing
