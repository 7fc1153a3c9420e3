// The pure-oxygen tank modules VITOX and VITOX2 against the shipped template
// and dialogs: their slices as the lanes read them, their units saved, reopened
// and deleted beside an activated-sludge tank of the same ID, the grids' and
// dialog's checks, the unit figures of their results lines, and values by name.

#include "frontend/units/activated_sludge/aeration_fixture.h"

#include "units/activated_sludge/pure_oxygen.h"
#include "units/framework/built_modules.h"
#include "units/framework/unit_registry.h"

#include "velda32v5.h"

#include <SQLiteCpp/Transaction.h>

#include <map>
#include <sstream>

namespace velda::frontend::testing {
namespace {

// The warm-start test writes this run number as a literal in its INSERT, so the two have to change
// together.
constexpr RunId SavedRun = 2;

// Adds a scripted grid to the aeration fixture: a test queues its answers in grids, calls an Edit
// method and then looks at the unit, the messages and the titles. The dialog answers come from the
// base fixture in the same manner.
class PureOxygenTest : public AerationFixture {
protected:
    // What the user does in one grid: edit changes the table, and result is 1 for OK or 0 for
    // Cancel. Without an edit the grid is answered as it was shown.
    struct GridAnswer {
        std::function<void(DialogTable&)> edit;
        std::int16_t result = 1;
    };

    void SetUp() override
    {
        AerationFixture::SetUp();
        services.showGrid = [this](const std::string& title, const DialogItems&, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            // Noted before the queue is looked at, so the number of titles is the number of grids
            // shown, cancelled ones included.
            titles.push_back(title);
            // An empty queue answers Cancel. A module that shows its grid again after a refused
            // value therefore stops instead of looping, and a test may leave out the final Cancel.
            if (grids.empty())
                return 0;
            // Copied, because pop_front destroys the queued element.
            GridAnswer a = grids.front();
            grids.pop_front();
            if (a.edit)
                a.edit(table);
            return a.result;
        };
    }

    // A new unit of the model and stages with their defaults. The reference holds
    // until the module's next new unit.
    template <class Module>
    VITOXRecord& NewTank(Module& module, std::int16_t model, int stages)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(module.NewUnit(Works, id, name, -1));
        // Positions in Units() count from 1, so the count is the position of the newest unit.
        VITOXRecord& unit = module.Units().At(module.Units().Count());
        // Model and stage count are set before ResetRunData, whose defaults depend on them. That
        // call names no unit, so the tests create all tanks of a module before they change the
        // values of any.
        unit.Model = model;
        unit.NumberOfStages = static_cast<std::int16_t>(stages);
        EXPECT_EQ(module.ResetRunData(), 0);
        return unit;
    }

    template <class Module>
    void Save(Module& module)
    {
        // One transaction for all tables: a write that throws leaves before commit, and the
        // transaction's destructor rolls everything back.
        SQLite::Transaction save(*db);
        module.WriteUnits(Works);
        module.WriteDistributionTables(Works, SavedRun);
        module.WriteRecycleTables(Works, SavedRun);
        module.WriteOperationTables(Works, SavedRun);
        module.WriteInitialTables(Works, SavedRun);
        module.WriteCalibSwgTables(Works, SavedRun);
        module.WriteCalibUnitTables(Works, SavedRun);
        save.commit();
    }

    template <class Module>
    void Open(Module& module)
    {
        // The order matters: the units first, then their defaults, then the run's tables over
        // those defaults. Where a table holds no row for a unit, the default from ResetRunData
        // stays, as the reopened VITOX2 tank shows with its calibration.
        ASSERT_EQ(module.ReadUnits(Works), 0);
        ASSERT_EQ(module.ResetRunData(), 0);
        ASSERT_EQ(module.ReadDistributionTables(Works, SavedRun), 0);
        ASSERT_EQ(module.ReadRecycleTables(Works, SavedRun), 0);
        ASSERT_EQ(module.ReadOperationTables(Works, SavedRun), 0);
        ASSERT_EQ(module.ReadInitialTables(Works, SavedRun), 0);
        ASSERT_EQ(module.ReadCalibSwgTables(Works, SavedRun), 0);
        ASSERT_EQ(module.ReadCalibUnitTables(Works, SavedRun), 0);
    }

    // Counts rows of the test works only. The condition is pasted into the statement as SQL text
    // and joined with AND, so it must be a complete expression.
    int Count(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" +
                                     (where.empty() ? "" : " AND " + where));
        q.bind(1, Works);
        // A count without grouping yields exactly one row, so the result of the step needs no
        // check.
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    std::deque<GridAnswer> grids;
};

EnginePass PassOn(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    // Link and stream numbers are the same here, so no stream table is needed.
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    return pass;
}

// The slices of a registered unit, as counts and the values at their start.
struct Registered {
    std::int32_t code = 0, states = 0, outputs = 0, parameters = 0, operations = 0;
    std::vector<double> operation;
};

// Registers the module and then packs its operation data, in the order of a run. Only the first
// process is looked at, so the unit of interest must be the first one not deleted.
Registered Register(VITOX& module)
{
    EngineArrays arrays;
    EnginePass pass = PassOn(arrays);
    Registered r;
    EXPECT_EQ(module.RegisterProcesses(pass), 0);
    // Read right after registering, before the process counter is set back.
    r.code = arrays.processTable.at(0).field(process_field::ModelCode);
    // Packing walks the processes again from the first, so both counters return to 0; the
    // operation count afterwards is that of the packed values alone. The counts of states, outputs
    // and parameters remain from registering.
    arrays.processCount = 0;
    arrays.operation.count = 0;
    EXPECT_EQ(module.PackOperation(pass), 0);
    r.states = arrays.states.count;
    r.outputs = arrays.outputs.count;
    r.parameters = arrays.parameters.count;
    r.operations = arrays.operation.count;
    r.operation = arrays.operation.values;
    // Cut to the count, so that comparing two units' vectors compares packed values and nothing
    // behind them.
    r.operation.resize(static_cast<std::size_t>(arrays.operation.count));
    EXPECT_EQ(arrays.processMap.at(0).typeCode, PureOxygenTankType);
    return r;
}

TEST_F(PureOxygenTest, TheSlicesAreTheLanesOfTheSameModel)
{
    VITOX module(services);
    VITOXRecord& t = NewTank(module, 10, 2);
    t.Volume = 800;
    t.NumberOfMLSSRecycles = 1;
    t.LinkIDs = {1, 2, 3, 4};
    // Stage 1 on the on/off law 1, which sets no law values: groups 6 and 7 stay
    // 0 and stage 2 keeps its own positions.
    t.Stages[0].Controller = 1;
    // This stage's set point is expected in groups 6 and 7 alike.
    t.Stages[1].Controller = 4;
    t.Stages[1].DOSetPoint = 1.75f;
    const Registered ten = Register(module);
    EXPECT_EQ(ten.code, 510);
    EXPECT_EQ(ten.states, 30);
    EXPECT_EQ(ten.outputs, 6);
    EXPECT_EQ(ten.parameters, 43);
    EXPECT_EQ(ten.operations, 23);
    // gain, integral time, four wastage values, then eight groups of two stages
    EXPECT_EQ(ten.operation[6], 1) << "group 1: stage 1's controller";
    // Six values precede the groups, and a group holds one value per stage. Group g of stage s is
    // thus at 6 + 2 (g - 1) + (s - 1): group 6 of stage 2 is at 6 + 10 + 1 = 17.
    EXPECT_EQ(ten.operation[6 + 2 * 5], 0) << "group 6, stage 1";
    EXPECT_EQ(ten.operation[6 + 2 * 5 + 1], 1.75f) << "group 6, stage 2 at its own place";
    EXPECT_EQ(ten.operation[6 + 2 * 6], 0) << "group 7, stage 1";
    EXPECT_EQ(ten.operation[6 + 2 * 6 + 1], 1.75f);

    // Model 9 takes model 3's slices under 509.
    VITOX third(services);
    NewTank(third, 3, 3);
    NewTank(third, 9, 3);
    // Both units get the same data, so a difference between their slices could come only from the
    // model.
    for (VITOXRecord& n : third.Units()) {
        n.NumberOfMLSSRecycles = 2;
        n.Volume = 500;
    }
    // A deleted unit is not registered. Hiding one unit and then the other puts each in turn at
    // the first process, where Register looks.
    third.Units().At(2).Deleted = FlagTrue;
    const Registered r3 = Register(third);
    third.Units().At(2).Deleted = FlagFalse;
    third.Units().At(1).Deleted = FlagTrue;
    const Registered r9 = Register(third);
    EXPECT_EQ(r3.code, 503);
    EXPECT_EQ(r9.code, 509);
    // With three stages and two recycles this gives 38 states, and below 65 parameters and 27
    // operation values.
    EXPECT_EQ(r9.states, 12 * 3 + 2);
    EXPECT_EQ(r9.parameters, 7 * 3 + 2 * 2 + 40);
    EXPECT_EQ(r9.operations, 7 * 3 + 2 + 4);
    EXPECT_EQ(r9.parameters, r3.parameters);
    // Compares value by value, not only the lengths.
    EXPECT_EQ(r9.operation, r3.operation);

    // A three-stage model-2 unit with two recycles.
    VITOX own(services);
    VITOXRecord& o = NewTank(own, 2, 3);
    o.NumberOfMLSSRecycles = 2;
    o.Volume = 100;
    const Registered r2 = Register(own);
    EXPECT_EQ(r2.code, 502);
    EXPECT_EQ(r2.states, 37);
    EXPECT_EQ(r2.outputs, 9);
    EXPECT_EQ(r2.parameters, 26);
    EXPECT_EQ(r2.operations, 15);
    // Its recycle rows beyond the stages default to the last stage back one.
    EXPECT_EQ(o.MLSSRecycles[2].FromStage, 3);
    EXPECT_EQ(o.MLSSRecycles[2].ToStage, 3);
    EXPECT_EQ(o.MLSSRecycles[143].FromStage, 3);
    EXPECT_EQ(o.MLSSRecycles[143].ToStage, 2);
}

// The twin's pre-run check answers the last failing unit's number, 30 above VITOX's; a
// tank linked to a master is packed with the master's calibration.
TEST_F(PureOxygenTest, TheCheckAndTheLinkedCalibrationBeforePacking)
{
    // Tank 2 of the VITOX2 type has tank 1 as its master; 0 means no master. The type is part of
    // the question, so a VITOX tank 2 would not be linked.
    services.masterOf = [](ProcessTypeCode type, UnitId unit) {
        return type == PureOxygenTank2Type && unit == 2 ? UnitId{1} : UnitId{0};
    };
    VITOX2 module(services);
    NewTank(module, 10, 1);
    NewTank(module, 10, 1);
    // Both references are taken after the second NewTank, since adding a unit may move the earlier
    // ones.
    VITOXRecord& master = module.Units().At(1);
    VITOXRecord& linked = module.Units().At(2);
    master.Volume = 0;  // 12620
    linked.Volume = 100;
    linked.LinkIDs = {1, 0, 3, 4};  // 12621, the later unit
    // Both tanks fail, the master with 12620 and the linked one with 12621; the later unit's
    // number is the answer. Once the linked tank is mended, the master's number shows.
    EXPECT_EQ(module.CheckConnections(), 12621);
    linked.LinkIDs = {1, 2, 3, 4};
    master.LinkIDs = {5, 6, 7, 8};
    EXPECT_EQ(module.CheckConnections(), 12620);
    master.Volume = 100;
    EXPECT_EQ(module.CheckConnections(), 0);

    // The works layer's five arguments: the never-bound third is dropped.
    const LinkId outlet[] = {-1, -1, -1, 17, -1};
    // In a list of links -1 leaves the stored link alone. With five arguments the fourth goes to
    // link 3 and the fifth to link 4, so 1, 2, 3, 4 becomes 1, 2, 17, 18 after the two calls.
    const LinkId waste[] = {-1, -1, -1, -1, 18};
    module.SetLinks(2, outlet);
    module.SetLinks(2, waste);
    EXPECT_EQ(linked.LinkIDs, (std::array<LinkId, 4>{1, 2, 17, 18}));
    // With four arguments place and link agree: the second sets link 2.
    const LinkId recycle[] = {-1, 19, -1, -1};
    VITOX one(services);
    NewTank(one, 1, 1);
    one.SetLinks(1, recycle);
    EXPECT_EQ(one.Units().At(1).LinkIDs, (std::array<LinkId, 4>{0, 19, 0, 0})) << "VITOX takes four";

    // Cancel in the linked tank's process calibration leaves both tanks' blocks.
    master.SaturationDO = 7;
    // The two tanks differ, so the value the dialog shows tells whose block it was given.
    linked.SaturationDO = 6;
    // Types 9 and then cancels; neither the master nor the linked tank may take the value.
    answers.push_back({[](DialogValues& v) { v[1] = DialogValue(9.0); }, 0});
    EXPECT_EQ(module.EditCalibUnit(2), 0);
    EXPECT_FLOAT_EQ(master.SaturationDO, 7);
    EXPECT_FLOAT_EQ(linked.SaturationDO, 6);
    EXPECT_EQ(shownValues.back()[1].number(), 7) << "the master's block is the one shown";

    // Set on the master only. Registering has to bring these values to the linked tank before its
    // slice is filled, which the checks on linked and on the parameter array show.
    master.KineticParameters[0] = 0.25f;
    master.Gain = 0.5f;
    EngineArrays arrays;
    EnginePass pass = PassOn(arrays);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    EXPECT_FLOAT_EQ(linked.KineticParameters[0], 0.25f);
    EXPECT_FLOAT_EQ(linked.Gain, 0.5f);
    const ProcessRecord& second = arrays.processTable.at(1);
    // The slice start in the process record counts from 1, hence the - 1. In this one-stage tank 7
    // + 4 = 11 values come before the kinetic parameters. 0.25 is exact in float and double, so
    // plain equality holds.
    EXPECT_EQ(
        arrays.parameters.values.at(static_cast<std::size_t>(second.field(process_field::Parameters) - 1 + 7 + 4)),
        0.25)
        << "the first kinetic parameter after the stage lists";
}

TEST_F(PureOxygenTest, BothTwinsAndATankOfTheSameIDAreSavedReopenedAndDeleted)
{
    // The registry is filled by the same call as in the program; the casts check the class behind
    // each name.
    UnitModuleRegistry registry;
    ASSERT_NO_THROW(RegisterBuiltModules(registry, services));
    EXPECT_NE(dynamic_cast<VITOX*>(registry.Find("VITOX")), nullptr);
    EXPECT_NE(dynamic_cast<VITOX2*>(registry.Find("VITOX2")), nullptr);

    VITOX one(services);
    VITOX2 two(services);
    // Three modules now hold a unit 1 in the same works, so a query or a delete that forgets its
    // own type hits a neighbour's rows.
    ACTSLDGE tanks(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(tanks.NewUnit(Works, id, name, -1));
    EXPECT_EQ(id, 1);
    VITOXRecord& a = NewTank(one, 24, 3);
    VITOXRecord& b = NewTank(two, 30, 2);
    EXPECT_EQ(a.ID, 1);
    EXPECT_EQ(b.ID, 1);
    EXPECT_EQ(a.Name, "Activated sludge aeration tank 1");
    a.Volume = 1500;
    a.LinkIDs = {5, 6, 7, 8};
    a.NumberOfMLSSRecycles = 2;
    // Fills the recycle rows for three stages; the second then runs from stage 3 to stage 2, which
    // the row count below relies on.
    one.AdjustRecycles(1, 0, 2, 3);
    a.MLSSRecycles[1].StageFlow = 44;
    a.Stages[2].KLA2 = 6.5f;
    a.Report = 1;
    // A second schedule row at 12 h, so that both the operation and the wastage table must hold
    // two rows.
    AerationOperationRow later = AerationModule<VITOXRecord>::DefaultOperationRow();
    later.Hours = 12;
    later.CMetal = 2.5f;
    a.Operation.rows.push_back(later);
    // Index 25 is the last of the 26 components, and index 79 below the last of the 80 kinetic
    // parameters: a table or reader that stops short loses them.
    a.StageState.At(3, EndSlot).Comp[16] = 17.5f;
    a.StageState.At(3, EndSlot).Comp[25] = 26.5f;
    a.Temperature = {12, 13};
    // The flag decides whether a calibration row is written at all. The second twin keeps its
    // default and is expected to write none.
    a.DefaultSewageCalibration = FlagFalse;
    a.KineticParameters[79] = 80.5f;
    a.DefaultProcessCalibration = FlagFalse;
    a.Gain = 0.03f;
    // Unlike the other two tanks, so that the report rows cannot be mistaken for one another.
    b.Report = 0;
    tanks.Units().At(1).Report = 1;
    Save(one);
    Save(two);
    Save(tanks);

    EXPECT_EQ(Count("Vitox"), 1);
    EXPECT_EQ(Count("Vitox2"), 1);
    EXPECT_EQ(Count("VitoxDistribution", "VitoxID = 1"), 3);
    EXPECT_EQ(Count("Vitox2Distribution", "Vitox2ID = 1"), 2);
    EXPECT_EQ(Count("VitoxMLSSRecycle", "FromStage = 3 AND ToStage = 2 AND StageFlow = 44"), 1);
    EXPECT_EQ(Count("VitoxOperation"), 2);
    EXPECT_EQ(Count("VitoxWastage"), 2);
    // Three stages, with a start and an end state for each, make six rows; the two-stage twin has
    // four.
    EXPECT_EQ(Count("VitoxInitial"), 6);
    EXPECT_EQ(Count("VitoxCalibSwg2", "IAWQ2Parm80 = 80.5"), 1) << "IAWQ #2D stores all 80";
    EXPECT_EQ(Count("Vitox2CalibSwg"), 0) << "a default calibration writes no row";
    EXPECT_EQ(Count("VitoxCalibUnit"), 1);
    // This table is shared by the three modules. All three rows have InstanceID 1, and only
    // ProcessID tells them apart: 4400, 4600 and 500.
    EXPECT_EQ(Count("ProcessReport", "InstanceID = 1 AND ProcessID = 4400 AND Report = 1"), 1);
    EXPECT_EQ(Count("ProcessReport", "InstanceID = 1 AND ProcessID = 4600 AND Report = 0"), 1);
    EXPECT_EQ(Count("ProcessReport", "InstanceID = 1 AND ProcessID = 500 AND Report = 1"), 1);

    // New modules, so what they hold comes from the database and not from the units saved above.
    VITOX one2(services);
    VITOX2 two2(services);
    Open(one2);
    Open(two2);
    const VITOXRecord& r = one2.Units().At(1);
    EXPECT_EQ(r.Model, 24);
    EXPECT_FLOAT_EQ(r.Volume, 1500);
    EXPECT_EQ(r.LinkIDs, a.LinkIDs);
    EXPECT_EQ(r.NumberOfStages, 3);
    EXPECT_EQ(r.MLSSRecycles[1].FromStage, 3);
    EXPECT_FLOAT_EQ(r.MLSSRecycles[1].StageFlow, 44);
    EXPECT_FLOAT_EQ(r.Stages[2].KLA2, 6.5f);
    ASSERT_EQ(r.Operation.rows.size(), 2u);
    EXPECT_FLOAT_EQ(r.Operation.rows[1].CMetal, 2.5f);
    EXPECT_EQ(r.StageState.At(3, EndSlot).Comp, a.StageState.At(3, EndSlot).Comp) << "all 26 components";
    EXPECT_EQ(r.Temperature, a.Temperature);
    EXPECT_FLOAT_EQ(r.KineticParameters[79], 80.5f);
    EXPECT_FLOAT_EQ(r.Gain, 0.03f);
    EXPECT_EQ(r.Report, 1);
    EXPECT_EQ(two2.Units().At(1).Model, 30);
    EXPECT_EQ(two2.Units().At(1).Report, 0);
    // No calibration row was stored, and the reader takes that as the default.
    EXPECT_EQ(two2.Units().At(1).DefaultSewageCalibration, FlagTrue);

    // Deleting the first twin's works data leaves the other two units' rows.
    one2.DeleteWorksData(Works);
    EXPECT_EQ(Count("Vitox"), 0);
    EXPECT_EQ(Count("VitoxInitial"), 0);
    EXPECT_EQ(Count("ProcessReport", "ProcessID = 4400"), 0);
    EXPECT_EQ(Count("ProcessReport", "ProcessID = 4600"), 1);
    EXPECT_EQ(Count("ProcessReport", "ProcessID = 500"), 1);
    EXPECT_EQ(Count("Vitox2Initial"), 4);
    // Takes away the data of one run but not the unit, unlike DeleteWorksData above.
    two2.DeleteRunData(Works, SavedRun);
    EXPECT_EQ(Count("Vitox2Initial"), 0);
    EXPECT_EQ(Count("Vitox2"), 1) << "the unit itself stays";
    EXPECT_TRUE(messages.empty());
}

TEST_F(PureOxygenTest, AWarmStartWithoutOneTanksEndStateStartsItFromItsDefaults)
{
    VITOX module(services);
    NewTank(module, 10, 2);
    NewTank(module, 10, 2);
    VITOXRecord& a = module.Units().At(1);
    VITOXRecord& b = module.Units().At(2);
    // Two different values, neither of them the default 50, so a state read for the wrong tank or
    // left over would show.
    a.StageState.At(2, EndSlot).Comp[4] = 1234;
    b.StageState.At(2, EndSlot).Comp[4] = 4321;
    a.Temperature[EndSlot] = 16.5f;
    Save(module);
    // Tank 2 loses all its state rows after the save, while the tank itself stays in the works.
    db->exec("DELETE FROM VitoxInitial WHERE VitoxID = 2");
    // An empty controller gain: the defaults stay (0 would switch the wastage
    // control off).
    db->exec("INSERT INTO VitoxCalibUnit (WorksID, RunID, VitoxID, "
             "CalculateSaturationDO, SaturationDO) "
             "VALUES (4, 2, 2, 0, 8.5)");

    VITOX warm(services);
    ASSERT_EQ(warm.ReadUnits(Works), 0);
    ASSERT_EQ(warm.ResetRunData(), 0);
    // Takes the place of ReadInitialTables in a warm start: the saved end slot is read into the
    // start slot.
    ASSERT_EQ(warm.ReadEndState(Works, SavedRun), 0);
    ASSERT_EQ(warm.ReadCalibUnitTables(Works, SavedRun), 0);
    EXPECT_FLOAT_EQ(warm.Units().At(1).StageState.At(2, StartSlot).Comp[4], 1234) << "the end state continues";
    EXPECT_FLOAT_EQ(warm.Units().At(1).Temperature[StartSlot], 16.5f);
    // Neither its own saved 4321 nor the other tank's 1234.
    EXPECT_FLOAT_EQ(warm.Units().At(2).StageState.At(2, StartSlot).Comp[4], 50) << "its defaults";
    // One message, for the one tank without a state; the reading still answers 0.
    EXPECT_EQ(messages, (std::vector<MessageNumber>{12593}));
    const VITOXRecord& c = warm.Units().At(2);
    // The stored row alone makes the calibration the tank's own, even with some of its columns
    // empty.
    EXPECT_EQ(c.DefaultProcessCalibration, FlagFalse);
    EXPECT_FLOAT_EQ(c.SaturationDO, 8.5f);
    // The INSERT gives no gain and no integral time; both keep their defaults, while the
    // saturation value beside them is read.
    EXPECT_FLOAT_EQ(c.Gain, 0.01f);
    EXPECT_FLOAT_EQ(c.IntegralTime, 24);
}

TEST_F(PureOxygenTest, TheGridsAndTheDialogCheckTheirValues)
{
    VITOX module(services);
    VITOXRecord& t = NewTank(module, 10, 3);
    // Makes an edit that types three stage volumes into the first column. The numbers are captured
    // by value, because the edit runs later, when the grid is shown.
    auto volumes = [](float a, float b, float c) {
        return [a, b, c](DialogTable& table) {
            table[0][0] = DialogValue(static_cast<double>(a));
            table[1][0] = DialogValue(static_cast<double>(b));
            table[2][0] = DialogValue(static_cast<double>(c));
        };
    };
    grids.push_back({volumes(0.5f, 0.3f, 0.2005f)});
    EXPECT_EQ(module.EditDistribution(1), FlagTrue) << "0.0005 off, within 3 x 0.001";
    // Accepted volumes are scaled to a sum of 1: 0.5 + 0.3 + 0.2005 = 1.0005, so the third becomes
    // about 0.2004.
    EXPECT_NEAR(t.Stages[2].FractionalVolumeOfStage, 0.2005f / 1.0005f, 1e-6);
    // 0.005 off: 12602 and the grid again, which is cancelled: nothing changes.
    const auto before = t.Stages;
    // The sum is 0.995, and 0.005 is more than the 0.003 allowed for three stages.
    grids.push_back({volumes(0.5f, 0.3f, 0.195f)});
    grids.push_back({{}, 0});
    EXPECT_EQ(module.EditDistribution(1), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{12602}));
    EXPECT_EQ(titles.size(), 3u) << "the grid was shown again";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(t.Stages[i].FractionalVolumeOfStage, before[i].FractionalVolumeOfStage) << "cancel keeps them";

    // A feed column that sums to 0 over the stages in use is left as it is ...
    messages.clear();
    for (StageData& s : t.Stages)
        s.FractionOfFeedToStage = 0;
    // Dividing by a sum of 0 would fill the feed column with values that are not numbers; the
    // volume column is still scaled.
    module.NormaliseDistribution(1);
    EXPECT_EQ(t.Stages[0].FractionOfFeedToStage, 0);
    EXPECT_NEAR(t.Stages[0].FractionalVolumeOfStage + t.Stages[1].FractionalVolumeOfStage +
                    t.Stages[2].FractionalVolumeOfStage,
                1, 1e-6);
    // ... and the grid refuses it until it is filled.
    grids.push_back({});
    // The empty answer before this one accepts the zero column and brings 12601; this one puts the
    // whole feed into stage 2 and passes.
    grids.push_back({[](DialogTable& table) { table[1][1] = DialogValue(1.0); }});
    EXPECT_EQ(module.EditDistribution(1), FlagTrue);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{12601}));
    EXPECT_FLOAT_EQ(t.Stages[1].FractionOfFeedToStage, 1);

    // Operation times 0, 10, 5, 20 keep 0, 10 and 20, with 32200.
    messages.clear();
    t.WastageMethod = 1;
    grids.push_back({[](DialogTable& table) {
        // The 5 does not come after the 10 before it, so that row is dropped; 20 is compared with
        // the last row kept and stays.
        const double hours[] = {0, 10, 5, 20};
        for (std::size_t k = 0; k < 4; ++k)
            table[k][0] = DialogValue(hours[k]);
    }});
    EXPECT_EQ(module.EditOperation(1), FlagTrue);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32200}));
    ASSERT_EQ(t.Operation.rows.size(), 3u);
    EXPECT_FLOAT_EQ(t.Operation.rows[1].Hours, 10);
    EXPECT_FLOAT_EQ(t.Operation.rows[2].Hours, 20);
    // The index counts from 0 without a gap: the row at 20 h was typed fourth and is now the
    // third.
    EXPECT_EQ(t.Operation.rows[2].TimeIndex, 2);
    // A pumping time beyond its interval: 12598 and the grid again.
    messages.clear();
    // One answer is queued, so the grid shown again after the message meets the empty queue and is
    // cancelled, which gives the 0.
    grids.push_back({[](DialogTable& table) { table[0][3] = DialogValue(30.0); }});
    EXPECT_EQ(module.EditOperation(1), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{12598}));

    // No recycles: 12599 and no grid.
    messages.clear();
    EXPECT_EQ(module.EditRecycles(1), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{12599}));

    // 3 stages with 10 recycles: 12603 and the dialog again, then Cancel: nothing
    // stored.
    messages.clear();
    std::string name;
    // The entries used here are 1 for the model name, 3 for the stages and 4 for the recycles.
    answers.push_back({[](DialogValues& v) {
        v[1] = DialogValue("ASAL3A");
        v[3] = DialogValue(3);
        v[4] = DialogValue(10);
    }});
    answers.push_back({{}, 0});
    EXPECT_EQ(module.EditStaticData(1, name), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{12603}));
    EXPECT_EQ(shownValues.back()[4].number(), 10) << "shown again as entered";
    // The model name was valid, yet nothing of the refused entry may reach the unit.
    EXPECT_EQ(t.NumberOfMLSSRecycles, 0);
    EXPECT_EQ(t.Model, 10);
    // 9 recycles pass; ASAL3A, at position 7 of the list, is model 9.
    answers.push_back({[](DialogValues& v) {
        v[1] = DialogValue("ASAL3A");
        v[4] = DialogValue(9);
    }});
    EXPECT_EQ(module.EditStaticData(1, name), FlagTrue);
    EXPECT_EQ(t.Model, 9);
    EXPECT_EQ(t.NumberOfMLSSRecycles, 9);
    // The rows added by the larger recycle count carry their defaults: the ninth runs from the
    // last stage back one.
    EXPECT_EQ(t.MLSSRecycles[8].FromStage, 3);
    EXPECT_EQ(t.MLSSRecycles[8].ToStage, 2);
    // Looked up by model number and not by position; 4 is no model in the list and gives an empty
    // name.
    EXPECT_EQ(module.ModelName(8), "ASAL5A");
    EXPECT_EQ(module.ModelName(4), "");

    // A shift that finds no row at or before the new start leaves the schedule as
    // it was.
    t.Operation.rows.resize(1);
    t.Operation.rows[0].Hours = 5;
    // The only row is at 5 h, so no operation data apply at hour 2. A shift to 5 h finds that row
    // and moves it to hour 0.
    EXPECT_EQ(module.ShiftOperationData(2), 12592);
    EXPECT_FLOAT_EQ(t.Operation.rows[0].Hours, 5);
    EXPECT_EQ(module.ShiftOperationData(5), 0);
    EXPECT_FLOAT_EQ(t.Operation.rows[0].Hours, 0);
}

// The link streams of a unit's figures: feed, return, effluent and wastage.
std::vector<double> Stream(double flow, double solBod, double nh3, double no3)
{
    // Long enough for the highest element used. The element constants count from 1 and the vector
    // from 0, hence the - 1 in the lines below.
    std::vector<double> v(VELDA_SR_PHB_IN_VP_REM + 1, 0.0);
    v[VELDA_SR_FLOW - 1] = flow;
    v[VELDA_SR_SOL_BOD - 1] = solBod;
    v[VELDA_SR_SOL_NH3 - 1] = nh3;
    v[VELDA_SR_SOL_NO3 - 1] = no3;
    return v;
}

// The values of the first line of a results file.
std::vector<double> Fields(const std::string& file)
{
    std::vector<double> v;
    // If the text has no line break, find gives npos and the whole text is taken.
    std::stringstream fields(file.substr(0, file.find('\n')));
    for (std::string f; std::getline(fields, f, ',');)
        v.push_back(std::stod(f));
    // A field that is not a number throws and so fails the test.
    return v;
}

TEST_F(PureOxygenTest, TheUnitFiguresOfTheResultsLines)
{
    // Streams by file number. A map keeps its elements in place, so a stream handed out earlier
    // stays valid when the next file is opened.
    std::map<std::int16_t, std::ostringstream> files;
    std::vector<std::string> names;
    std::int16_t next = 0;
    services.openResultsFile = [&](const std::string& name) {
        names.push_back(name);
        // Numbers start at 1; the index creates the empty stream under the new number.
        files[++next];
        return next;
    };
    services.resultsFile = [&](std::int16_t number) -> std::ostream* { return &files[number]; };
    services.elapsedHours = [] { return 6.0; };
    // Over a day the flows are 24 x 90 = 2160 of effluent and 24 x 10 = 240 of wastage, the
    // factors in F6 and F7. F6 is 100 x 69600 / 72000, about 96.67, and F7 is 100 x 45600 / 72000,
    // about 63.33.
    services.linkValues = [](LinkId link) {
        switch (link) {
        case 1: return Stream(100, 100, 30, 0);  // feed
        case 3: return Stream(90, 0, 1, 10);     // effluent
        case 4: return Stream(10, 0, 1, 10);     // wastage
        default: return Stream(0, 0, 0, 0);
        }
    };
    // Works 3, run 2 and unit 1 make up the file name 00302001; the ending tells the two modules
    // apart.
    state.currentWorksId = 3;
    state.currentRunId = 2;
    VITOX module(services);
    VITOX2 twin(services);
    VITOXRecord& t = NewTank(module, 21, 2);
    VITOXRecord& z = NewTank(twin, 21, 1);
    for (VITOXRecord* u : {&t, &z}) {
        u->Volume = 1000;
        u->Report = 1;
        u->LinkIDs = {1, 2, 3, 4};
    }
    // Plain means: 2000 and 4000 over fractions 0.2 and 0.8 give T = 3000, not
    // 3600.
    t.Stages[0].FractionalVolumeOfStage = 0.2f;
    t.Stages[1].FractionalVolumeOfStage = 0.8f;
    t.StageState.At(1, EndSlot).Comp[14] = 2000;
    t.StageState.At(2, EndSlot).Comp[14] = 4000;
    // The ratios would divide by this mean, so the line must carry marks in their place.
    z.StageState.At(1, EndSlot).Comp[14] = 0;  // no mean solids
    module.OpenResultsFiles();
    twin.OpenResultsFiles();
    ASSERT_EQ(names.size(), 2u) << "no MLSS-recycle files";
    EXPECT_EQ(names[0], "00302001.VIT");
    EXPECT_EQ(names[1], "00302001.VI2");
    ASSERT_EQ(module.WriteResultsLine(EndSlot), 0);
    ASSERT_EQ(twin.WriteResultsLine(EndSlot), 0);

    // hours, stage, Comp1 to Comp22, KLa, oxygen demand, respiration, F1 to F7,
    // temperature
    const std::vector<double> line = Fields(files[t.ResultsFileNumber].str());
    // 35 fields in all; the first unit figure is at index 27.
    ASSERT_EQ(line.size(), 2u + 22 + 3 + 7 + 1);
    const std::size_t f1 = 2 + 22 + 3;
    // 240000 / 3000000 = 0.08. A mean weighted by volume, 3600, would give about 0.067, well
    // outside the tolerance.
    EXPECT_NEAR(line[f1], 2400.0 * 100 / (1000 * 3000), 1e-6) << "F1 on the plain mean";
    EXPECT_NEAR(line[f1 + 2], 2400.0 * 100 / (1000 * 3000), 1e-6) << "F3";
    // F6: 100 (A - 24 Qout NH3 - 24 Qw NH3) / A with A = 2400 x 30.
    EXPECT_NEAR(line[f1 + 5], 100 * (72000.0 - 2160 - 240) / 72000, 1e-4);
    // F7 counts the wastage nitrate as a load: 100 (G - 2160 x 11 - 240 x 1 - 240
    // x 10) / G.
    EXPECT_NEAR(line[f1 + 6], 100 * (72000.0 - 23760 - 240 - 2400) / 72000, 1e-4);

    const std::vector<double> zero = Fields(files[z.ResultsFileNumber].str());
    ASSERT_EQ(zero.size(), 2u + 22 + 3 + 7 + 1);
    // The two removal figures become 0 as well, although this tank has the same feed and effluent
    // as the other.
    EXPECT_EQ(std::vector<double>(zero.begin() + f1, zero.begin() + f1 + 7),
              (std::vector<double>{-1, -1, -1, -1, -1, 0, 0}));
    EXPECT_EQ(module.ShowRecycleResults(1), 0);

    // The results view reads the tank's own file, shown as an activated-sludge tank's,
    // with the eleven-title block of model 21.
    services.resultsFilePath = [](const std::string& name) { return std::filesystem::path("/results") / name; };
    UnitResultsView shown;
    services.showResults = [&shown](const UnitResultsView& view) {
        shown = view;
        return MessageNumber{0};
    };
    // A module that has opened no results file of its own: the view finds the file by its name
    // alone.
    VITOX2 viewed(services);
    NewTank(viewed, 21, 2);
    EXPECT_EQ(viewed.ShowResults(1), 0);
    EXPECT_EQ(shown.file, std::filesystem::path("/results/00302001.VI2"));
    // The type code of the activated-sludge tank, not the 4600 under which this module stores its
    // report row.
    EXPECT_EQ(shown.typeCode, 500);
    EXPECT_EQ(shown.stages, 2);
    // 33 titles against 35 fields in a line: the hours and the stage have none. After the 22
    // components come KLa, oxygen demand and respiration, so the first ratio is at 22 + 3.
    ASSERT_EQ(shown.columnNames.size(), 22u + 10 + 1);
    EXPECT_EQ(shown.columnNames[22 + 3], "F/M ratio: kg BCOD/kg SS");
    EXPECT_EQ(shown.columnNames[23], "Oxygen demand (kg/h)");
}

TEST_F(PureOxygenTest, ValuesByNameAndParametersByNumber)
{
    VITOX module(services);
    // The units get the numbers 1 to 4 in this order, so unit 2 is model 7 and unit 3 is model 5;
    // the calls below use the unit number.
    for (std::int16_t model : {1, 7, 5, 20})
        NewTank(module, model, 2);
    VITOXRecord& m1 = module.Units().At(1);
    VITOXRecord& m7 = module.Units().At(2);
    VITOXRecord& m5 = module.Units().At(3);
    VITOXRecord& m20 = module.Units().At(4);
    m1.StageState.At(2, EndSlot).O2 = 2.5f;
    m7.StageState.At(2, EndSlot).O2 = 3.5f;
    EXPECT_EQ(module.GetNamedValue(1, 2, "DO"), "2.5");
    EXPECT_EQ(module.GetNamedValue(2, 2, "DO"), "3.5");
    // The answer for a name this model has no value for is -999, whereas COD is known and answers
    // its value, 0.
    EXPECT_EQ(module.GetNamedValue(1, 2, "BOD"), "-999");
    EXPECT_EQ(module.GetNamedValue(1, 2, "COD"), "0");
    EXPECT_EQ(module.GetNamedValue(1, 2, "do"), "-999") << "names are compared exactly";
    EXPECT_EQ(module.GetNamedValue(1, 2, "VSS"), "-999");
    std::string text = "150";
    module.SetParameterText(3, 1, 9, text, false);
    // A percentage above its range is held at the limit, 150 becoming 100, and not refused.
    EXPECT_FLOAT_EQ(m5.PercPInBiomass, 100);
    // Setting one parameter makes the calibration the tank's own; with the flag still at its
    // default, saving would write no row for it.
    EXPECT_EQ(m5.DefaultSewageCalibration, FlagFalse);
    text = "0.75";
    // A copy of the stage, to show that parameter 3 changes the minimum and leaves the maximum
    // beside it alone.
    const StageData before = m20.Stages[1];
    module.SetParameterText(4, 2, 3, text, false);
    EXPECT_FLOAT_EQ(m20.Stages[1].MinimumKLaOfStage, 0.75f);
    EXPECT_FLOAT_EQ(m20.Stages[1].MaximumKLaOfStage, before.MaximumKLaOfStage);
    text = "12";
    // A named value can also reach the schedule: this one lands in its first row.
    module.SetNamedValue(4, 1, "METAL_FLOW", 0, text, false);
    EXPECT_FLOAT_EQ(m20.Operation.rows.at(0).QMetal, 12);
    // Starts at a value other than 0, so that a method writing 0 would be noticed.
    float cost = 7;
    module.CostParameters(1, 0, cost);
    EXPECT_EQ(cost, 7) << "no cost model";
}

}  // namespace
}  // namespace velda::frontend::testing
