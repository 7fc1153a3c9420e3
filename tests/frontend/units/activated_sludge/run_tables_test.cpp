// The run tables of the three activated-sludge kinds in a real works: stage
// data, recycles, schedules, wastage slots, stage states and calibration sets
// saved, reopened and read again; the cases where a row is skipped, a column
// is Null or an older table has fewer columns; the registry accepting them.

#include "aeration_fixture.h"

#include "units/framework/built_modules.h"
#include "units/framework/unit_registry.h"

#include <SQLiteCpp/Transaction.h>

namespace velda::frontend::testing {
namespace {

// Works 4 and run 2 are written out as numbers in the INSERT of OddRowsNullColumnsAndOwnModels, so
// a new value here has to be carried into that SQL too, or the rows land in another run and the
// readers never meet them.
constexpr RunId SavedRun = 2;

// A test fills records with FillRunData, writes them with Save, and reads them into a second
// module object with Open, so whatever ExpectSameRunData sees there came from the database and not
// from memory. RunRows queries the tables directly, which catches a column that writer and reader
// get wrong in the same way.
class AerationRunTablesTest : public AerationFixture {
protected:
    // A template because the three module classes are passed by their own types. All writers share
    // one transaction: if one of them throws, commit is not reached and the transaction's
    // destructor rolls the whole save back, so no half-written run remains.
    template <class Module>
    void Save(Module& module)
    {
        SQLite::Transaction save(*db);
        module.WriteUnits(Works);
        module.WriteDistributionTables(Works, SavedRun);
        // Recycle tables are optional for a module, so the role is asked for first; Open makes the
        // matching test before reading.
        if (module.Offers(UnitRole::WriteRecycleTables))
            module.WriteRecycleTables(Works, SavedRun);
        module.WriteOperationTables(Works, SavedRun);
        module.WriteInitialTables(Works, SavedRun);
        module.WriteCalibSwgTables(Works, SavedRun);
        module.WriteCalibUnitTables(Works, SavedRun);
        save.commit();
    }

    // Opens the run as the run-data reader does: units, reset, then each reader in turn.
    template <class Module>
    void Open(Module& module)
    {
        // The units come first because the later readers fill records that must already exist, and
        // the reset comes before the readers because it would otherwise wipe what they had loaded.
        // The ASSERT macros return from the function on failure, which is why this helper has to
        // be void.
        ASSERT_EQ(module.ReadUnits(Works), 0);
        ASSERT_EQ(module.ResetRunData(), 0);
        ASSERT_EQ(module.ReadDistributionTables(Works, SavedRun), 0);
        if (module.Offers(UnitRole::ReadRecycleTables)) {
            ASSERT_EQ(module.ReadRecycleTables(Works, SavedRun), 0);
        }
        ASSERT_EQ(module.ReadOperationTables(Works, SavedRun), 0);
        ASSERT_EQ(module.ReadInitialTables(Works, SavedRun), 0);
        ASSERT_EQ(module.ReadCalibSwgTables(Works, SavedRun), 0);
        ASSERT_EQ(module.ReadCalibUnitTables(Works, SavedRun), 0);
    }

    // Counts the rows of one table for the saved run, optionally narrowed by a further condition.
    // The condition is appended after AND without parentheses, so one containing OR needs its own.
    // The count query yields a row even for an empty table, so the step's result needs no check.
    int RunRows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ? AND RunID = ?" +
                                     (where.empty() ? "" : " AND " + where));
        q.bind(1, Works);
        q.bind(2, SavedRun);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Fills every run value of a unit with values that no default holds.
    template <class Record>
    static void FillRunData(Record& u, int stages)
    {
        // At least two stages are needed: the whole feed goes to stage 2 and the whole return
        // sludge to stage 1, so with a single stage the feed fractions would add up to 0 instead
        // of 1.
        u.NumberOfStages = static_cast<std::int16_t>(stages);
        for (int i = 1; i <= stages; ++i) {
            StageData& s = u.Stages[static_cast<std::size_t>(i - 1)];
            s.FractionalVolumeOfStage = 1.0f / static_cast<float>(stages);
            s.FractionOfFeedToStage = i == 2 ? 1.0f : 0.0f;
            s.FractionOfRASToStage = i == 1 ? 1.0f : 0.0f;
            s.DOSetPoint = 1.5f + static_cast<float>(i);
            // Counts backwards so that it differs from the stage's own number: with 3 stages the
            // values are 3, 2, 1. Only the middle stage of an odd count refers to itself.
            s.DOControlStage = static_cast<std::int16_t>(stages + 1 - i);
            s.Controller = 2;
            s.IntegralTime = 0.75f;
            for (int slot = StartSlot; slot <= EndSlot; ++slot) {
                auto& b = u.StageState.At(i, slot);
                // Stage and slot are both readable from the value: stage 2 gives 2200 in the start
                // slot and 2201 in the end slot. A row loaded into the wrong stage or slot
                // therefore shows at once.
                b.MLSS = 2000.0f + static_cast<float>(100 * i + slot);
                b.OxygenDemand = 7.25f + static_cast<float>(slot);
                // Slot, stage and component index each take their own digits: the end slot of
                // stage 2 holds 1023 at index 3. With indexes running up to 38 the stages overlap,
                // since stage 1 at index 13 and stage 2 at index 3 are equal, but within one stage
                // and slot no value repeats.
                for (std::size_t c = 0; c < b.Comp.size(); ++c)
                    b.Comp[c] = static_cast<float>(1000 * slot + 10 * i) + static_cast<float>(c);
            }
        }
        AerationOperationRow later;
        later.Hours = 12.5f;
        later.MLSSSetPoint = 2500;
        later.WastageFlow = 40;
        later.WastagePumpsRunTime = 6;
        later.WastageInterval = 8;
        later.Stage = 2;
        later.CMetal = 1.25f;
        later.QMetal = 0.5f;
        // Appended, not assigned: a new unit already has one operation row, so this becomes
        // rows[1] and the saved schedule has two rows.
        u.Operation.rows.push_back(later);
        // Indexed by slot, start first and end second, as is the temperature below. The two values
        // differ so that a swap of the slots is noticed.
        u.IntegralWastageError = {0.5f, 1.5f};
        u.Temperature = {11.0f, 13.5f};
        // The flag must be cleared for the sewage calibration to be stored; a unit left on its
        // defaults gets no row. The process flag further down is cleared for the same reason.
        u.DefaultSewageCalibration = FlagFalse;
        u.NitrificationRate = 3;
        u.PercPInBiomass = 2.5f;
        // Parameter n sits at index n - 1 and gets n - 0.5, so parameter 78 holds 77.5. The SQL
        // conditions in the tests rely on this.
        for (std::size_t k = 0; k < u.KineticParameters.size(); ++k)
            u.KineticParameters[k] = 0.5f + static_cast<float>(k);
        u.DefaultProcessCalibration = FlagFalse;
        u.CalculateSaturationDO = FlagFalse;
        u.SaturationDO = 9.5f;
        u.Gain = 0.02f;
        u.IntegralTime = 12;
    }

    // Here a is the filled record and b the reopened one. The kinetics argument limits the
    // comparison to the parameters the unit's model stores, since later ones do not reach the
    // table. Components and recycles are left to the tests, because the kinds differ there: a
    // ditch keeps 26 components, a tank 39.
    template <class Record>
    static void ExpectSameRunData(const Record& a, const Record& b, int stages, std::size_t kinetics)
    {
        for (int i = 1; i <= stages; ++i) {
            const StageData& s = a.Stages[static_cast<std::size_t>(i - 1)];
            const StageData& t = b.Stages[static_cast<std::size_t>(i - 1)];
            EXPECT_FLOAT_EQ(s.FractionalVolumeOfStage, t.FractionalVolumeOfStage) << "stage " << i;
            EXPECT_FLOAT_EQ(s.FractionOfFeedToStage, t.FractionOfFeedToStage) << "stage " << i;
            EXPECT_FLOAT_EQ(s.DOSetPoint, t.DOSetPoint) << "stage " << i;
            EXPECT_EQ(s.DOControlStage, t.DOControlStage) << "stage " << i;
            EXPECT_EQ(s.Controller, t.Controller) << "stage " << i;
            EXPECT_FLOAT_EQ(s.IntegralTime, t.IntegralTime) << "stage " << i;
            for (int slot = StartSlot; slot <= EndSlot; ++slot) {
                EXPECT_FLOAT_EQ(a.StageState.At(i, slot).MLSS, b.StageState.At(i, slot).MLSS);
                EXPECT_FLOAT_EQ(a.StageState.At(i, slot).OxygenDemand, b.StageState.At(i, slot).OxygenDemand);
            }
        }
        // Fatal, unlike the checks around it, because the next lines index rows[1] and would read
        // past the end of a shorter schedule.
        ASSERT_EQ(b.Operation.rows.size(), 2u);
        EXPECT_FLOAT_EQ(b.Operation.rows[1].Hours, 12.5f);
        EXPECT_FLOAT_EQ(b.Operation.rows[1].WastageInterval, 8);
        EXPECT_EQ(b.Operation.rows[1].Stage, 2);
        EXPECT_FLOAT_EQ(b.Operation.rows[1].QMetal, 0.5f);
        EXPECT_EQ(b.IntegralWastageError, a.IntegralWastageError);
        EXPECT_EQ(b.Temperature, a.Temperature);
        EXPECT_EQ(b.DefaultSewageCalibration, FlagFalse);
        EXPECT_EQ(b.NitrificationRate, 3);
        EXPECT_FLOAT_EQ(b.PercPInBiomass, 2.5f);
        for (std::size_t k = 0; k < kinetics; ++k)
            EXPECT_FLOAT_EQ(b.KineticParameters[k], a.KineticParameters[k]) << "parameter " << k + 1;
        EXPECT_EQ(b.DefaultProcessCalibration, FlagFalse);
        EXPECT_EQ(b.CalculateSaturationDO, FlagFalse);
        EXPECT_FLOAT_EQ(b.SaturationDO, 9.5f);
        EXPECT_FLOAT_EQ(b.Gain, 0.02f);
        EXPECT_FLOAT_EQ(b.IntegralTime, 12);
    }
};

TEST_F(AerationRunTablesTest, TheRegistryTakesTheThreeModules)
{
    // A throw would mean that a module was refused during registration, and a null result from
    // Find that the name never reached the registry. The two failures are reported separately.
    UnitModuleRegistry registry;
    ASSERT_NO_THROW(RegisterBuiltModules(registry, services));
    for (const char* name : {"ACTSLDGE", "ACTSLDGE2", "OXIDITCH"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
}

TEST_F(AerationRunTablesTest, ATanksRunDataAreSavedAndReopened)
{
    ACTSLDGE tanks(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    ACTSLDGERecord& t = tanks.Units().At(1);
    // The model decides how many kinetic parameters are saved: FillRunData sets the whole array,
    // yet on model 20 column 78 holds 77.5 and column 79 stays Null.
    t.Model = 20;
    FillRunData(t, 3);
    t.NumberOfMLSSRecycles = 2;
    t.MLSSRecycles[0] = {3, 1, 150.5f};
    t.MLSSRecycles[1] = {2, 1, 75};
    t.Report = 1;
    tanks.Units().At(2).Report = 0;
    Save(tanks);

    // The counts follow from the fill: 3 stages times 2 slots gives 6 state rows, 3 stages give 3
    // distribution rows, and the default operation row plus the appended one give 2.
    EXPECT_EQ(RunRows("ActivatedSludgeInitial", "ActivatedSludgeID = 1"), 6) << "3 stages, start and end";
    EXPECT_EQ(RunRows("ASWastage", "ActivatedSludgeID = 1"), 2);
    EXPECT_EQ(RunRows("ActivatedSludgeDistribution", "ActivatedSludgeID = 1"), 3);
    EXPECT_EQ(RunRows("ActivatedSludgeMLSSRecycle", "ActivatedSludgeID = 1"), 2);
    EXPECT_EQ(RunRows("ActivatedSludgeOperation", "ActivatedSludgeID = 1"), 2);
    EXPECT_EQ(RunRows("ActivatedSludgeCalibSwg"), 1) << "the second tank keeps its defaults: no row";
    EXPECT_EQ(RunRows("ASALCalibSwg"), 1);
    EXPECT_EQ(RunRows("ActivatedSludgeCalibUnit"), 1);
    EXPECT_EQ(RunRows("ASALCalibSwg", "IAWQ2Parm78 = 77.5 AND IAWQ2Parm79 IS NULL"), 1)
        << "IAWQ #2 stores its 78 parameters";
    // Both tanks have a report row although the second has Report 0, so the choice is stored
    // either way.
    EXPECT_EQ(RunRows("ProcessReport", "ProcessID = 500"), 2);

    ACTSLDGE reopened(services);
    Open(reopened);
    const ACTSLDGERecord& r = reopened.Units().At(1);
    ExpectSameRunData(t, r, 3, 78);
    EXPECT_EQ(r.NumberOfMLSSRecycles, 2);
    EXPECT_EQ(r.MLSSRecycles[0].FromStage, 3);
    EXPECT_EQ(r.MLSSRecycles[0].ToStage, 1);
    EXPECT_FLOAT_EQ(r.MLSSRecycles[0].StageFlow, 150.5f);
    EXPECT_EQ(r.StageState.At(2, EndSlot).Comp, t.StageState.At(2, EndSlot).Comp) << "all 39 components";
    EXPECT_EQ(r.Report, 1);
    EXPECT_EQ(reopened.Units().At(2).Report, 0);
    EXPECT_EQ(reopened.Units().At(2).DefaultSewageCalibration, FlagTrue);
    EXPECT_EQ(reopened.Units().At(2).DefaultProcessCalibration, FlagTrue);
    EXPECT_TRUE(messages.empty());
}

TEST_F(AerationRunTablesTest, ATwoFeedTankAndADitchAreSavedAndReopened)
{
    UnitId id = 0;
    std::string name;
    ACTSLDGE2 twoFeed(services);
    OXIDITCH ditches(services);
    ASSERT_TRUE(twoFeed.NewUnit(Works, id, name, -1));
    ASSERT_TRUE(ditches.NewUnit(Works, id, name, -1));
    ACTSLDGE2Record& f = twoFeed.Units().At(1);
    f.Model = 20;
    FillRunData(f, 4);
    f.Report = 1;
    f.NumberOfMLSSRecycles = 1;
    f.MLSSRecycles[0] = {4, 2, 33};
    // Both units are number 1, each within its own module. Their rows stay apart because the kinds
    // use separate tables and, in the shared ProcessReport table, different ProcessID values.
    OXIDITCHRecord& d = ditches.Units().At(1);
    d.Model = 24;
    FillRunData(d, 5);
    d.Report = 1;
    Save(twoFeed);
    Save(ditches);

    EXPECT_EQ(RunRows("ASAL2CalibSwg", "IAWQ2Parm78 = 77.5"), 1) << "the two-feed tank on model 20: 78 parameters";
    EXPECT_EQ(RunRows("OXIDCalibSwg", "IAWQ2Parm80 = 79.5"), 1) << "the ditch on model 24: 80 parameters";
    EXPECT_EQ(RunRows("ProcessReport", "ProcessID = 4500"), 1) << "a two-feed tank's report is stored with the run";
    EXPECT_EQ(RunRows("ProcessReport", "ProcessID = 600"), 1);
    EXPECT_EQ(RunRows("OxidationDitchInitial"), 10);

    ACTSLDGE2 twoFeed2(services);
    OXIDITCH ditches2(services);
    Open(twoFeed2);
    Open(ditches2);
    ExpectSameRunData(f, twoFeed2.Units().At(1), 4, 78);
    EXPECT_EQ(twoFeed2.Units().At(1).MLSSRecycles[0].ToStage, 2);
    EXPECT_EQ(twoFeed2.Units().At(1).StageState.At(4, StartSlot).Comp, f.StageState.At(4, StartSlot).Comp);
    ExpectSameRunData(d, ditches2.Units().At(1), 5, 80);
    EXPECT_FLOAT_EQ(ditches2.Units().At(1).StageState.At(5, EndSlot).Comp[25], d.StageState.At(5, EndSlot).Comp[25]);
    // The fill put 1076 here (1000 for the end slot, 50 for stage 5, 26 for the index), so reading
    // 0 shows that the value was not stored.
    EXPECT_FLOAT_EQ(ditches2.Units().At(1).StageState.At(5, EndSlot).Comp[26], 0) << "a ditch stores 26 components";
    EXPECT_EQ(ditches2.Units().At(1).Report, 1);
    EXPECT_EQ(twoFeed2.Units().At(1).Report, 1);
}

TEST_F(AerationRunTablesTest, OddRowsNullColumnsAndOwnModels)
{
    ACTSLDGE tanks(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));  // model 1
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    // Clearing this flag alone is enough to have a calibration row written for a tank on model 1,
    // even though that model fills none of the parameter columns.
    tanks.Units().At(1).DefaultSewageCalibration = FlagFalse;
    tanks.Units().At(2).Model = 30;
    FillRunData(tanks.Units().At(2), 2);
    Save(tanks);
    EXPECT_EQ(RunRows("ASALCalibSwg", "ActivatedSludgeID = 1 AND ZemParam1 IS NULL AND IAWQ2Parm1 IS NULL"), 1)
        << "an own model's parameter row holds only its keys";

    // Column 40 belongs to index 39, where a marker value is set before the reading below.
    db->exec("UPDATE ASALCalibSwg SET IAWQ2Parm40 = NULL WHERE ActivatedSludgeID = 2");
    db->exec("UPDATE ActivatedSludgeCalibUnit SET Gain = NULL");
    // Three rows for tank 2 with stage 0, stage 13 and slot 2, all out of range. Their MLSS of 1
    // would stand out against the 2100 saved for stage 1.
    db->exec("INSERT INTO ActivatedSludgeInitial (WorksID, RunID, ActivatedSludgeID, Stage, StartEndRun, MLSS) VALUES "
             "(4, 2, 2, 0, 0, 1), (4, 2, 2, 13, 0, 1), (4, 2, 2, 1, 2, 1)");

    ACTSLDGE reopened(services);
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    ACTSLDGERecord& r = reopened.Units().At(2);
    // The markers go in after the reset and before the readers, so one that survives proves the
    // reader left that element alone. The reference r stays in use across the reads, which
    // therefore have to fill the record in place.
    r.KineticParameters[39] = -7;
    r.KineticParameters[46] = -8;
    ASSERT_EQ(reopened.ReadInitialTables(Works, SavedRun), 0);
    ASSERT_EQ(reopened.ReadCalibSwgTables(Works, SavedRun), 0);
    ASSERT_EQ(reopened.ReadCalibUnitTables(Works, SavedRun), 0);
    EXPECT_FLOAT_EQ(r.StageState.At(1, StartSlot).MLSS, 2100) << "the rows outside stages and slots change nothing";
    EXPECT_FLOAT_EQ(r.KineticParameters[39], -7) << "a Null parameter keeps its value";
    EXPECT_FLOAT_EQ(r.KineticParameters[45], 45.5f);
    EXPECT_FLOAT_EQ(r.KineticParameters[46], -8) << "IAWQ #3 stores 46";
    EXPECT_FLOAT_EQ(r.Gain, 0);
    // The saved integral time was 12 and only Gain was set to Null, so 0 shows that the reader
    // drops both controller values together.
    EXPECT_FLOAT_EQ(r.IntegralTime, 0) << "a set without the gain has no controller values";
    EXPECT_EQ(reopened.Units().At(1).DefaultSewageCalibration, FlagFalse);
}

TEST_F(AerationRunTablesTest, AnOlderStateTableWithFewerComponentsTakesWholeRows)
{
    // The table is replaced before the save, so writer and reader both have to cope with 26
    // component columns where the tank has 39 components.
    db->exec("DROP TABLE ActivatedSludgeInitial");
    std::string create = "CREATE TABLE ActivatedSludgeInitial (WorksID INTEGER, RunID INTEGER, "
                         "ActivatedSludgeID INTEGER, Stage INTEGER, StartEndRun INTEGER, BOD REAL, NH3 REAL, NO3 REAL, "
                         "PO4 REAL, O2 REAL, MLSS REAL, XVIA REAL, XNVA REAL, XVIH REAL, XNVH REAL, XBOD REAL, "
                         "XPO4 REAL, DOError REAL, KLa REAL, OxygenDemand REAL";
    for (int i = 1; i <= 26; ++i)
        create += ", Comp" + std::to_string(i) + " REAL";
    db->exec(create + ")");

    ACTSLDGE tanks(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    tanks.Units().At(1).Model = 20;
    FillRunData(tanks.Units().At(1), 2);
    Save(tanks);
    // 2 stages times 2 slots. The replacement table has no key that would reject duplicates, so a
    // save that wrote some rows twice would show up as a higher count.
    EXPECT_EQ(RunRows("ActivatedSludgeInitial"), 4) << "one complete set of rows";

    ACTSLDGE reopened(services);
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    auto& block = reopened.Units().At(1).StageState.At(2, EndSlot);
    // Index 26 is component 27, the first without a column. The marker shows whether the reader
    // touches it, while index 25 below must return its saved 1045.
    block.Comp[26] = -3;
    ASSERT_EQ(reopened.ReadInitialTables(Works, SavedRun), 0);
    EXPECT_FLOAT_EQ(block.Comp[25], tanks.Units().At(1).StageState.At(2, EndSlot).Comp[25]);
    EXPECT_FLOAT_EQ(block.Comp[26], -3) << "components 27 to 39 stay as they were";
}

TEST_F(AerationRunTablesTest, AWarmStartTakesTheEndStateOrTheDefaults)
{
    OXIDITCH ditches(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(ditches.NewUnit(Works, id, name, -1));
    ASSERT_TRUE(ditches.NewUnit(Works, id, name, -1));
    ditches.Units().At(1).Model = 3;
    ditches.Units().At(2).Model = 3;
    FillRunData(ditches.Units().At(1), 3);
    FillRunData(ditches.Units().At(2), 3);
    Save(ditches);
    // Removes both slots of ditch 2 and leaves the rest of its run data, so only its stage states
    // are missing when the end state is read.
    db->exec("DELETE FROM OxidationDitchInitial WHERE OxidationDitchID = 2");

    OXIDITCH warm(services);
    ASSERT_EQ(warm.ReadUnits(Works), 0);
    ASSERT_EQ(warm.ResetRunData(), 0);
    // Stands in for the ordinary initial reader: the values saved in the end slot arrive in the
    // start slot. Stage 2 was saved with 2200 at the start and 2201 at the end, so 2201 in the
    // start slot cannot come from the saved start row.
    ASSERT_EQ(warm.ReadEndState(Works, SavedRun), 0);
    EXPECT_FLOAT_EQ(warm.Units().At(1).StageState.At(2, StartSlot).MLSS, 2201) << "the end state becomes the start";
    EXPECT_FLOAT_EQ(warm.Units().At(1).StageState.At(2, StartSlot).Comp[3], 1023);
    EXPECT_FLOAT_EQ(warm.Units().At(1).IntegralWastageError[StartSlot], 1.5f);
    EXPECT_FLOAT_EQ(warm.Units().At(1).Temperature[StartSlot], 13.5f);
    EXPECT_FLOAT_EQ(warm.Units().At(2).StageState.At(2, StartSlot).MLSS, 3000) << "its defaults";
    // Compares the whole list, so the ditch without state rows must give exactly one message and
    // the ditch with them none.
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32645}));
}

TEST_F(AerationRunTablesTest, TheConnectionCheckGivesTheLastFailingUnitsVerdict)
{
    UnitId id = 0;
    std::string name;
    ACTSLDGE tanks(services);
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    auto& a = tanks.Units().At(1);
    auto& b = tanks.Units().At(2);
    EXPECT_EQ(tanks.CheckConnections(), 32260) << "no volume and no links: the volume message";
    a.Volume = 0;
    b.Volume = 100;
    b.LinkIDs = {1, 2, NoLink, 4};
    // The first tank still fails on its volume with 32260, but the second fails later in the pass
    // and its code replaces the earlier one. Within one tank the volume outranks the links, as the
    // check before showed.
    EXPECT_EQ(tanks.CheckConnections(), 32661) << "the second tank's missing outlet comes last";
    EXPECT_EQ(tanks.CheckFindingPlace(32661), "") << "a missing stream is the flowsheet's to place";
    b.LinkIDs[2] = 3;
    EXPECT_EQ(tanks.CheckConnections(), 32260);
    // With the second tank's outlet connected only the first still fails, so the text must name
    // that one.
    EXPECT_EQ(tanks.CheckFindingPlace(32260),
              "Activated sludge aeration tank '" + a.Name + "', field 'Volume' is 0 m³.");
    a.Volume = 50;
    a.LinkIDs = {5, 6, 7, 8};
    EXPECT_EQ(tanks.CheckConnections(), 0);
    tanks.MarkDeleted(1, FlagTrue);
    a.Volume = 0;
    EXPECT_EQ(tanks.CheckConnections(), 0) << "a deleted unit is not checked";

    ACTSLDGE2 twoFeed(services);
    ASSERT_TRUE(twoFeed.NewUnit(Works, id, name, -1));
    twoFeed.Units().At(1).Volume = 10;
    twoFeed.Units().At(1).LinkIDs = {1, NoLink, 3, 4, 5};
    EXPECT_EQ(twoFeed.CheckConnections(), 0) << "the second feed may stay unconnected";
    twoFeed.Units().At(1).LinkIDs[4] = NoLink;
    EXPECT_EQ(twoFeed.CheckConnections(), 32661) << "its wastage link is checked";
    twoFeed.Units().At(1).Model = 21;
    // The wastage link is still missing from the step before, so this result also proves the order
    // of the two checks.
    EXPECT_EQ(twoFeed.CheckConnections(), 32741) << "a model without a two-feed lane comes before the links";
    EXPECT_EQ(twoFeed.CheckFindingPlace(32741), "Activated sludge tank '" + twoFeed.Units().At(1).Name +
                                                    "', field 'Model': " + twoFeed.ModelName(21) +
                                                    " has no two-feed form.");

    OXIDITCH ditches(services);
    ASSERT_TRUE(ditches.NewUnit(Works, id, name, -1));
    // A new ditch has neither volume nor links, and the volume is again reported first. Ditches
    // have their own codes: 32642 for the volume and 32643 for a missing link.
    EXPECT_EQ(ditches.CheckConnections(), 32642);
    EXPECT_EQ(ditches.CheckFindingPlace(32642),
              "Oxidation ditch '" + ditches.Units().At(1).Name + "', field 'Volume' is 0 m³.");
    ditches.Units().At(1).Volume = 10;
    ditches.Units().At(1).LinkIDs = {1, 2, 3, NoLink};
    EXPECT_EQ(ditches.CheckConnections(), 32643);
}

}  // namespace
}  // namespace velda::frontend::testing
