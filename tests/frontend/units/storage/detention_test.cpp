// The in-line and off-line detention tanks: their slices, checks, values by
// number and name, results lines, dialogs through the shipped dialog database
// and their tables in a works made from the shipped template.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/storage/detention_tanks.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Makes a tank that passes the connection checks, so a test need only spoil what it is about. The
// emptying time, kept in process.Spare, is set after the reset so that the reset cannot overwrite
// it.
STORMRecord Tank(UnitId id, float emptyTime = 1)
{
    STORMRecord u;
    u.ID = id;
    u.Name = "Tank " + std::to_string(id);
    u.Model = 1;
    u.Volume = 500;
    u.Area = 200;
    u.LinkIDs = {1, 2, 3, 4};
    ResetStormRunData(u, 12, 0);
    u.process.Spare = emptyTime;
    return u;
}

// Sets up both kinds of tank on the same services, database and engine arrays. Item lists come
// from the shipped dialog database, while the answers come from the test: edit plays the user in
// dialogs, and grids are only recorded.
class DetentionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services = StandInServices(services);
        services.ambientTemperature = [] { return 11.0f; };
        // Follower and master are read at each call, so a test can link two tanks after making
        // them; with both at 0 no tank has a master.
        services.masterOf = [this](ProcessTypeCode, UnitId id) { return id == follower ? master : UnitId{0}; };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showDialog = [this](const std::string&, const DialogItems& items, DialogValues& values, std::int16_t,
                                     std::int16_t, std::int16_t, bool) -> std::int16_t {
            EXPECT_EQ(items.size(), values.size());
            // Copied before the edit runs, so it holds what the module offered and not what the
            // test entered.
            shown = values;
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        services.showGrid = [this](const std::string&, const DialogItems& items, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            shownItems = items;
            shownTable = table;
            // Grids are always cancelled: a test sees the limits and the table but cannot change
            // them.
            return 0;
        };
        // The tanks are made last, once all the services they are given have been set.
        inline_ = MakeINLINE(services);
        offline = MakeOFFLINE(services);
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    // Packs the operation values for one moment of the run. Both counts go back to 0, so repeated
    // calls write to the same slots and Operation can look them up from the start.
    void PackAt(DetentionTank& m, double hours)
    {
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(m.PackOperation(pass), 0);
    }
    // The three readers take element numbers counted from 1, so Operation(2) is values[1]. A
    // number past the end throws and fails the test.
    double Operation(int e) const { return arrays.operation.values.at(static_cast<std::size_t>(e - 1)); }
    double Parameter(int e) const { return arrays.parameters.values.at(static_cast<std::size_t>(e - 1)); }
    double Output(int e) const { return arrays.outputs.values.at(static_cast<std::size_t>(e - 1)); }

    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    UnitId follower = 0, master = 0;
    UnitServices services;
    std::unique_ptr<DetentionTank> inline_;
    std::unique_ptr<DetentionTank> offline;
    DialogValues shown;
    DialogItems shownItems;
    DialogTable shownTable;
    std::function<void(DialogValues&)> edit;
    EngineArrays arrays;
    EnginePass pass{arrays};
};

// Registers two in-line tanks and then an off-line one with the same record, to show which values
// each kind passes on. The operation rows are chosen so that each pump rate and control flow can
// be told apart.
TEST_F(DetentionTest, TheSlicesOfBothTanks)
{
    STORMRecord a = Tank(1, 2);
    a.operation.rows[0].PumpRate = 100;
    a.operation.rows[0].ControlFlowForReturns = 70;
    // A second operation row that takes over from hour 6; the first one applies until then.
    StormOperationRow later;
    later.TimeIndex = 1;
    later.Hours = 6;
    later.PumpRate = 250;
    later.ControlFlowForReturns = 80;
    a.operation.rows.push_back(later);
    inline_->Units().Append(a);
    inline_->Units().Append(Tank(2, 3));
    ASSERT_EQ(inline_->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 31);
    // Positions count from 1 and each in-line tank appends two outputs, so the second tank's begin
    // at 3.
    EXPECT_EQ(arrays.processTable[1].field(process_field::Outputs), 3);
    // Two tanks append 0, the first's emptying time, 0, the second's.
    ASSERT_EQ(arrays.outputs.count, 4);
    EXPECT_EQ(arrays.outputs.values, (std::vector<double>{0, 2, 0, 3}));
    // Two tanks with 17 states each.
    EXPECT_EQ(arrays.states.count, 34);
    EXPECT_EQ(Parameter(1), 0);  // the in-line tank has no control stream
    // The tank's own volume is among the parameters; it is not the volume of water it holds.
    EXPECT_EQ(Parameter(14), 500);
    for (int p = 16; p <= 18; ++p)
        EXPECT_EQ(Parameter(p), 0);
    // A row applies from its hour onwards, that hour included: 5.99 still gives 100 and 6.0 gives
    // 250. The first value stays 0 although the rows hold control flows of 70 and 80, because the
    // in-line tank does not use them.
    for (const auto& [hours, pump] : {std::pair{0.0, 100.0}, {5.99, 100.0}, {6.0, 250.0}}) {
        PackAt(*inline_, hours);
        EXPECT_EQ(Operation(1), 0) << hours;
        EXPECT_EQ(Operation(2), pump) << hours;
    }

    // Assigning empties the arrays in place, so the pass, which was bound to this object, goes on
    // filling it for the off-line tank.
    arrays = EngineArrays{};
    offline->Units().Append(a);
    ASSERT_EQ(offline->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 41);
    EXPECT_EQ(arrays.processTable[0].field(process_field::Outputs), 0);
    // Link 4 plus the fixture's offset of 100.
    EXPECT_EQ(Parameter(1), 104);  // the control stream
    // Hour 7 falls in the second row, so both its control flow and its pump rate are packed.
    PackAt(*offline, 7);
    EXPECT_EQ(Operation(1), 80);
    EXPECT_EQ(Operation(2), 250);
}

TEST_F(DetentionTest, TheChecksOfBothTanks)
{
    STORMRecord open = Tank(1);
    open.LinkIDs[storm_link::Overflow] = 0;
    STORMRecord flat = Tank(2);
    flat.Area = 0;
    inline_->Units().Append(open);
    inline_->Units().Append(flat);
    // One tank lacks its overflow link and the other has no area, but a single number answers for
    // the module.
    EXPECT_EQ(inline_->CheckConnections(), 10008);
    // The in-line tank needs no control link; the off-line tank does.
    STORMRecord uncontrolled = Tank(3);
    uncontrolled.LinkIDs[storm_link::Control] = 0;
    // The failing tanks have to go first, or they would still decide the answer for the tank
    // without a control link.
    inline_->Units().Clear();
    inline_->Units().Append(uncontrolled);
    EXPECT_EQ(inline_->CheckConnections(), 0);
    offline->Units().Append(uncontrolled);
    EXPECT_EQ(offline->CheckConnections(), 9990);
}

// The figure 3.785411 m3 is 1000 US gallons, so the same quantity can be followed through both
// unit systems. Names are matched exactly, and each kind of tank takes its own set of them.
TEST_F(DetentionTest, ValuesByNumberAndExactName)
{
    STORMRecord u = Tank(1);
    u.states[EndSlot].VolumeInTank = 3.785411f;
    u.states[EndSlot].SolBOD = 9;
    inline_->Units().Append(u);
    offline->Units().Append(u);
    EXPECT_EQ(inline_->GetNamedValue(1, 0, "VOLUME"), "3.785411");
    EXPECT_EQ(inline_->GetNamedValue(1, 0, "volume"), "-999");
    EXPECT_EQ(inline_->GetNamedValue(1, 0, "DISSOLVED_BOD"), "9");
    // The tanks hold no COD.
    EXPECT_EQ(inline_->GetNamedValue(1, 0, "COD"), "-999");
    EXPECT_EQ(inline_->GetNamedValue(1, 0, "DISSOLVED_COD"), "-999");
    us = true;
    // Number 1 means different things in the two directions. Reading gives the water held at the
    // end, 3.785411 m3 or 1000 gallons; setting it changes the tank's own volume, which was 500 m3
    // until the next line.
    EXPECT_NEAR(std::stod(std::get<std::string>(inline_->GetParameter(1, 0, 1))), 1000, 1e-3);
    inline_->SetParameter(1, 0, 1, 1000);
    EXPECT_NEAR(inline_->Units().At(1).Volume, 3.785411, 1e-5);
    EXPECT_EQ(inline_->Units().At(1).CalibSwgDefault, FlagFalse);
    std::string text = "10";
    inline_->SetParameterText(1, 0, 6, text, false);
    // 10 ft/h becomes 3.048 m/h: text entered by number is converted from US units just as a
    // number is.
    EXPECT_NEAR(inline_->Units().At(1).sewage.SettlingVelocityBOD, 3.048, 1e-5);
    us = false;
    text = "40";
    offline->SetNamedValue(1, 0, "TOTAL_FLOW", 0, text, false);
    // For the off-line tank TOTAL_FLOW is stored as the control flow, while RETURN_RATE below is
    // stored as the pump rate.
    EXPECT_EQ(offline->Units().At(1).operation.rows[0].ControlFlowForReturns, 40.0f);
    text = "41";
    offline->SetNamedValue(1, 0, "PUMP_RATE", 0, text, false);    // not an off-line name: nothing stored
    offline->SetNamedValue(1, 0, "return_rate", 0, text, false);  // names are exact
    EXPECT_EQ(offline->Units().At(1).operation.rows[0].PumpRate, 0.0f);
    offline->SetNamedValue(1, 0, "RETURN_RATE", 0, text, false);
    EXPECT_EQ(offline->Units().At(1).operation.rows[0].PumpRate, 41.0f);
}

TEST_F(DetentionTest, TheResultsLineHoldsTheHoursAnd17Values)
{
    STORMRecord u = Tank(1);
    u.states[EndSlot].SolBOD = 4;
    // Four intervals of a quarter of an hour make the leading 1; the next value is the dissolved
    // BOD of 4 from the end state.
    const std::string line = inline_->ResultsValues(u, EndSlot, 4 * 0.25);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the line.
    EXPECT_EQ(line.rfind("1, 4, ", 0), 0u) << line;
    // 17 commas separate 18 numbers: the hours and one value for each state.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 17);
}

// Walks an in-line tank through its dialogs in turn: creation and editing in US units, calibration
// in minutes, calibration shared with a linked tank, and the initial grid. Records are checked in
// SI units throughout.
TEST_F(DetentionTest, DialogsConvertVolumeAndAreaShowMinutesAndCancelKeepsALinkedTank)
{
    // With this on, the NewUnit call below opens the data dialog, and the volume and area entered
    // there end up in the new record.
    state.editNewProcess = true;
    us = true;
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 3u);
        v[1] = DialogValue(1000.0);
        v[2] = DialogValue(100.0);
    };
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(inline_->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Inline tank 1");
    // 1000 gallons are stored as 3.785411 m3, and 100 square feet as 9.290304 m2.
    EXPECT_NEAR(inline_->Units().At(1).Volume, 3.785411, 1e-5);
    EXPECT_NEAR(inline_->Units().At(1).Area, 9.290304, 1e-5);
    EXPECT_EQ(inline_->Units().At(1).process.Spare, 1.0f);
    // The edit dialog shows the stored volume in gallons again.
    edit = {};
    // With no edit set the dialog is cancelled, but the values offered have been recorded and can
    // still be checked.
    EXPECT_EQ(inline_->EditStaticData(id, name), 0);
    EXPECT_NEAR(shown.at(1).number(), 1000, 1e-3);
    us = false;

    // 90 minutes store 1.5 h; 60 are shown for an hour.
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 4u);
        EXPECT_NEAR(v[3].number(), 60, 1e-9);
        v[3] = DialogValue(90.0);
    };
    EXPECT_EQ(inline_->EditCalibUnit(id), FlagTrue);
    EXPECT_FLOAT_EQ(inline_->Units().At(1).process.Spare, 1.5f);

    // A tank linked to a master: Cancel leaves its own values; OK gives it the master's.
    ASSERT_TRUE(inline_->NewUnit(Works, id, name, -1));
    // The link is made only now, when both tanks exist; from here on tank 2 follows tank 1.
    follower = 2;
    master = 1;
    // A value that differs from the master's 0.75, so that it shows whether the tank kept its own
    // data or took over the master's.
    inline_->Units().At(2).sewage.SettlFractVS = 0.3f;
    edit = {};
    EXPECT_EQ(inline_->EditCalibSwg(2), 0);
    EXPECT_EQ(inline_->Units().At(2).sewage.SettlFractVS, 0.3f);
    edit = [](DialogValues& v) { v[0] = DialogValue(0.45); };
    // OK stores 0.45 in the master and then gives the follower the master's whole set, so its 0.3
    // is replaced by 0.75 although that item was never edited.
    EXPECT_EQ(inline_->EditCalibSwg(2), FlagTrue);
    EXPECT_EQ(inline_->Units().At(1).sewage.SettlFractParticBOD, 0.45f);
    EXPECT_EQ(inline_->Units().At(2).sewage.SettlFractParticBOD, 0.45f);
    EXPECT_EQ(inline_->Units().At(2).sewage.SettlFractVS, 0.75f);

    // The initial grid limits the volume in the tank to the tank's.
    inline_->Units().At(1).Volume = 500;
    EXPECT_EQ(inline_->EditInitial(1), 0);
    // The limit follows the tank's volume at the time the grid is opened, here the 500 just set.
    EXPECT_EQ(shownItems.at(14).UpperLimit, 500);
    EXPECT_EQ(shownTable.at(0).size(), 17u);
}

// Puts both kinds of tank through the same round trip. Their tables differ only in the prefix of
// their names, and the trace tells which kind failed.
TEST_F(DetentionTest, TablesReadBackAndModelZeroReadsAsOne)
{
    for (DetentionTank* m : {inline_.get(), offline.get()}) {
        SCOPED_TRACE(m->ModuleName());
        const std::string prefix = m->Offline() ? "OfflineTank" : "InlineTank";
        UnitId id = 0;
        std::string name;
        ASSERT_TRUE(m->NewUnit(Works, id, name, 0));
        STORMRecord& u = m->Units().At(1);
        u.LinkIDs = {1, 2, 3, 4};
        u.states[EndSlot].SldgXON = 6;
        u.process.Spare = 2;
        // Clearing this flag is what makes the calibration row appear. The sewage calibration flag
        // is left alone, so that table gets no row.
        u.CalibUnitDefault = FlagFalse;
        {
            SQLite::Transaction transaction(*db);
            m->WriteUnits(Works);
            m->WriteRunData(Works, TheRun);
            transaction.commit();
        }
        // Two rows, one for the start state and one for the end state.
        EXPECT_EQ(Rows(prefix + "Initial"), 2);
        EXPECT_EQ(Rows(prefix + "CalibUnit"), 1);
        EXPECT_EQ(Rows(prefix + "CalibSwg"), 0);
        // Stores the model number 0 behind the module's back, to show that reading turns it into
        // 1.
        db->exec("UPDATE " + prefix + " SET Model = 0");
        auto reopened = m->Offline() ? MakeOFFLINE(services) : MakeINLINE(services);
        ASSERT_EQ(reopened->ReadUnits(Works), 0);
        ASSERT_EQ(reopened->ResetRunData(), 0);
        ASSERT_EQ(reopened->ReadRunData(Works, TheRun), 0);
        const STORMRecord& r = reopened->Units().At(1);
        EXPECT_EQ(r.Model, 1);
        EXPECT_EQ(r.LinkIDs, (std::array<LinkId, 4>{1, 2, 3, 4}));
        EXPECT_EQ(r.states[EndSlot].SldgXON, 6.0f);
        // Only the in-line tank keeps an emptying time.
        EXPECT_EQ(r.process.Spare, m->Offline() ? 0.0f : 2.0f);
        // Removes the works from all five tables of the tank's kind, not only the rows of one run.
        reopened->DeleteWorksData(Works);
        for (const char* t : {"", "Operation", "Initial", "CalibSwg", "CalibUnit"})
            EXPECT_EQ(Rows(prefix + t), 0) << t;
    }
}

}  // namespace
}  // namespace velda::frontend::testing
