// The wet well in the engine arrays, its pump schedule grid and initial-state
// dialog, its results line and the values it answers and takes by number and name.

#include "frontend/units/framework/stand_in_services.h"

#include "shell/program_state.h"
#include "units/storage/wet_wells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

class WetWellTest : public ::testing::Test {
protected:
    WetWellTest() : pass(arrays)
    {
        services = StandInServices();
        services.state = &state;
        // The service holds the address of the flag, so a test can switch to US units by setting
        // us after the module is made.
        services.usUnits = &us;
        services.ambientTemperature = [] { return 12.0f; };
        services.showMessage = [this](MessageNumber n) {
            shown.push_back(n);
            return answer;
        };
        // Number 20 gives 48 items, which is the two pump statuses and the 46 states of model 2;
        // other numbers give the seven columns of the schedule grid. Choices are numbered from 1,
        // so Off is 1 and On is 2.
        services.readDialogItems = [](std::int16_t, std::int16_t number, DialogItems& items) {
            items = DialogItems(number == 20 ? 48 : 7);
            if (number == 20)
                for (std::size_t i = 0; i < 2; ++i) {
                    items[i].NumberOfAllowableValues = 2;
                    items[i].AllowableValues[1] = DialogValue(std::string("Off"));
                    items[i].AllowableValues[2] = DialogValue(std::string("On"));
                }
            return true;
        };
        // Links 1 and 2 become streams 101 and 102, which keeps a link number from passing for a
        // stream number.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
        well = MakeWETWELL(services);
    }

    // Both links are set so that CheckConnections accepts the unit. The reference returned is to
    // the stored unit, since u is only the local copy that was appended; positions in Units()
    // start at 1.
    WETWELLRecord& Add(std::int16_t model)
    {
        WETWELLRecord u;
        u.ID = static_cast<UnitId>(well->UnitCount() + 1);
        u.Name = "Wet well " + std::to_string(u.ID);
        u.Model = model;
        u.LinkIDs = {1, 2};
        well->SetDefaults(u);
        well->Units().Append(u);
        return well->Units().At(well->UnitCount());
    }

    // The grid answers OK with these entries once, then Cancel.
    void GridAnswers(std::vector<DialogValues> entries)
    {
        grids = 0;
        services.showGrid = [this, entries](const std::string&, const DialogItems&, std::vector<std::string>&,
                                            DialogTable& table, std::int16_t, bool) -> std::int16_t {
            ++grids;
            // A refused grid may be shown again. Without this Cancel the same refused entries
            // would come back each time and the edit would not end.
            if (grids > 1)
                return 0;
            for (std::size_t i = 0; i < entries.size(); ++i)
                table[i] = entries[i];
            return 1;
        };
        well = MakeWETWELL(services);
    }

    ProgramState state;
    bool us = false;
    int answer = 2;
    int grids = 0;
    std::vector<MessageNumber> shown;
    UnitServices services;
    std::unique_ptr<WETWELL> well;
    EngineArrays arrays;
    // Declared after arrays because the constructor binds the pass to them, and members are built
    // in the order of declaration.
    EnginePass pass;
};

DialogValue N(double v) { return DialogValue(v); }
// An empty text is an entry left blank, which the module fills with a default; N(0) is an entered
// zero.
DialogValue Blank() { return DialogValue(std::string()); }

TEST_F(WetWellTest, StatesVolumeAndTemperatureLastAndTheSwitchingTimesFromTheStatuses)
{
    WETWELLRecord& one = Add(1);
    one.states[StartSlot].StatusPump1 = 1;
    one.states[StartSlot].Volume = 40;
    one.states[StartSlot].D[wet_well::PartBOD] = 77;  // ninth in the record, fourth component
    Add(2).states[StartSlot].Volume = 9;
    ASSERT_EQ(well->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 1301);
    EXPECT_EQ(arrays.processTable[1].field(process_field::ModelCode), 1302);
    EXPECT_EQ(arrays.processTable[0].field(process_field::Parameters), 0);
    ASSERT_EQ(arrays.states.count, 25 + 46);
    const auto& y = arrays.states.values;
    EXPECT_EQ(y[3], 77);
    // The volume is the last but one of the 25 states of model 1, and the temperature, 12 from the
    // ambient service, is the last.
    EXPECT_EQ(y[23], 40);
    EXPECT_EQ(y[24], 12);
    // The second unit starts at offset 25 and has 46 states, so its volume lies at 25 + 44.
    EXPECT_EQ(y[25 + 44], 9);
    EXPECT_EQ(y[25 + 45], 12);
    // At 0 hours, pump 1 on and pump 2 off.
    ASSERT_EQ(arrays.outputs.count, 8);
    // Each pump has a pair, start time then stop time, and runs when its start is the later one.
    // Pump 1 is on with -0.5 after -1, and pump 2 is off with -1.5 before -1.
    EXPECT_EQ((std::vector<double>(arrays.outputs.values.begin(), arrays.outputs.values.begin() + 4)),
              (std::vector<double>{-0.5, -1, -1.5, -1}));
    well->Units().At(1).Model = 3;
    // The arrays are emptied in place, so the pass still refers to them. Model 3 is then refused
    // with a message number instead of 0.
    arrays = EngineArrays{};
    EXPECT_EQ(well->RegisterProcesses(pass), 32072);
}

TEST_F(WetWellTest, TheRowInForcePacksStartRateStopForEachPumpAndTheStatusesComeBack)
{
    WETWELLRecord& unit = Add(1);
    // The six values of a row are rate, start and stop of pump 1, then the same for pump 2. The
    // engine takes start before rate, so 1, 2, 3 is packed as 2, 1, 3.
    unit.operation.rows[0] = {{0, 0}, 1, 2, 3, 4, 5, 6};
    unit.operation.rows.push_back({{1, 12}, 10, 20, 30, 40, 50, 60});
    ASSERT_EQ(well->RegisterProcesses(pass), 0);
    // A row comes into force at its own time: 11.75 still packs the first row, and 12 already
    // packs the second.
    for (const auto& [hours, expected] : std::vector<std::pair<double, std::vector<double>>>{
             {11.75, {2, 1, 3, 5, 4, 6}}, {12, {20, 10, 30, 50, 40, 60}}}) {
        // With the counts back at 0 the second pass writes over the six values of the first
        // instead of adding to them.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(well->PackOperation(pass), 0);
        EXPECT_EQ(arrays.operation.values, expected) << hours;
    }
    // The engine left pump 1 stopped and pump 2 running: the end state shows it.
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    // Pump 1 started at 3.0 and stopped at 3.25, so it ends off; pump 2 stopped at 3.0 and started
    // at 3.25, so it ends on. This reverses the statuses that the default unit need not share.
    arrays.outputs.values = {3.0, 3.25, 3.25, 3.0};
    arrays.states.values[23] = 55;
    ASSERT_EQ(well->UnpackResults(pass), 0);
    const WetWellState& end = well->Units().At(1).states[EndSlot];
    EXPECT_EQ(end.Volume, 55);
    EXPECT_EQ(end.StatusPump1, 0);
    EXPECT_NE(end.StatusPump2, 0);
    const std::string line = well->ResultsValues(well->Units().At(1), EndSlot, 0.5);
    // Nineteen characters reach one digit into the value after the volume, so the rest of the line
    // is left open.
    EXPECT_EQ(line.substr(0, 19), "0.5, off, on, 55, 1") << line;
}

TEST_F(WetWellTest, TheScheduleGridFillsBlanksAndChecksTheVolumes)
{
    struct Case {
        const char* what;
        std::vector<DialogValues> entries;
        std::vector<MessageNumber> shown;
        bool stored;
    };
    // The entries of a row are time, then rate, start and stop volume of pump 1, then the same
    // three for pump 2. Each stop must lie strictly below its start, and the pumps may not start
    // at the same volume.
    const std::vector<Case> cases = {
        {"stop 1 equal to start 1", {{N(0), N(1), N(5), N(5), N(1), N(8), N(1)}}, {32333}, false},
        {"stop 1 just below", {{N(0), N(1), N(5), N(4.99), N(1), N(8), N(1)}}, {}, true},
        {"stop 2 not below start 2", {{N(0), N(1), N(5), N(1), N(1), N(8), N(8)}}, {32332}, false},
        {"pump 2 starts with pump 1", {{N(0), N(1), N(5), N(1), N(1), N(5), N(1)}}, {32331}, false},
        {"only the time", {{N(0), Blank(), Blank(), Blank(), Blank(), Blank(), Blank()}}, {}, true},
        {"out of order",
         {{N(0), N(1), N(5), N(1), N(1), N(8), N(1)},
          {N(10), N(1), N(5), N(1), N(1), N(8), N(1)},
          {N(5), N(1), N(5), N(1), N(1), N(8), N(1)},
          {N(20), N(1), N(5), N(1), N(1), N(8), N(1)},
          {N(-3), N(1), N(5), N(1), N(1), N(8), N(1)}},
         {32200},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        // This makes a new module for the case, so the unit is added after it.
        GridAnswers(c.entries);
        WETWELLRecord& unit = Add(1);
        EXPECT_EQ(well->EditOperation(unit.ID) != 0, c.stored);
        EXPECT_EQ(shown, c.shown);
    }
    GridAnswers({{N(0), Blank(), Blank(), Blank(), Blank(), Blank(), Blank()}});
    const UnitId id = Add(1).ID;
    ASSERT_NE(well->EditOperation(id), 0);
    const WetWellRow& row = well->Units().Find(id)->operation.rows.at(0);
    // The defaults for blanks pass the checks themselves: the stops of 0 lie below the starts of
    // 0.01 and 0.02, and the two starts differ.
    EXPECT_EQ((std::vector<float>{row.RatePump1, row.VolStartPump1, row.VolStopPump1, row.RatePump2, row.VolStartPump2,
                                  row.VolStopPump2}),
              (std::vector<float>{0.01f, 0.01f, 0, 0, 0.02f, 0}));

    GridAnswers({{N(0), N(1), N(5), N(1), N(1), N(8), N(1)},
                 {N(10), N(1), N(5), N(1), N(1), N(8), N(1)},
                 {N(5), N(1), N(5), N(1), N(1), N(8), N(1)},
                 {N(20), N(1), N(5), N(1), N(1), N(8), N(1)}});
    us = true;
    const UnitId usId = Add(1).ID;
    ASSERT_NE(well->EditOperation(usId), 0);
    const auto& rows = well->Units().Find(usId)->operation.rows;
    // Of the times 0, 10, 5 and 20, the row at 5 is dropped because it does not follow 10, while
    // the row at 20 is kept. The edit as a whole still succeeds.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].Hours, 10.0f);
    EXPECT_EQ(rows[2].Hours, 20.0f);
    EXPECT_NEAR(rows[0].RatePump1, 157.7255f, 1e-3);  // 1 MGD
}

TEST_F(WetWellTest, TheInitialDialogShowsTheValuesOfItsModel)
{
    std::size_t values = 0;
    services.showDialog = [&values](const std::string&, const DialogItems&, DialogValues& v, std::int16_t, std::int16_t,
                                    std::int16_t, bool) -> std::int16_t {
        values = v.size();
        v[0] = DialogValue(std::string("On"));
        // The volume is the third dialog item, right after the two statuses, although it comes
        // near the end of the engine's states.
        v[2] = DialogValue(30.0);
        return 1;
    };
    well = MakeWETWELL(services);
    const UnitId id = Add(1).ID;
    ASSERT_NE(well->EditInitial(id), 0);
    EXPECT_EQ(values, 27u);
    EXPECT_EQ(well->Units().Find(id)->states[StartSlot].StatusPump1, 1);
    EXPECT_EQ(well->Units().Find(id)->states[StartSlot].Volume, 30.0f);
    // Editing the initial state leaves the end state alone.
    EXPECT_EQ(well->Units().Find(id)->states[EndSlot].Volume, 0.0f);
    well->Units().Find(id)->Model = 2;
    ASSERT_NE(well->EditInitial(id), 0);
    EXPECT_EQ(values, 48u);
}

TEST_F(WetWellTest, ParametersByNumberAndByName)
{
    WETWELLRecord& unit = Add(1);
    unit.states[EndSlot].Volume = 10;
    unit.states[EndSlot].D[wet_well::SolBOD] = 4;
    unit.states[EndSlot].D[wet_well::PartBOD] = 6;
    // BOD is the sum of the soluble and particulate parts at the end state, 4 + 6; it equals the
    // volume here only because both were set to come to 10.
    EXPECT_EQ(well->GetNamedValue(1, 0, "BOD"), "10");
    EXPECT_EQ(well->GetNamedValue(1, 0, "VOLUME"), "10");
    // Names are matched by case, and a name the module does not answer gives NotProvided.
    EXPECT_EQ(well->GetNamedValue(1, 0, "volume"), NotProvided);
    EXPECT_EQ(well->GetNamedValue(1, 0, "TEMPERATURE"), NotProvided);
    std::string text = "12.5";
    well->SetNamedValue(1, 0, "START2", 0, text, false);
    EXPECT_EQ(well->Units().At(1).operation.rows[0].VolStartPump2, 12.5f);
    well->SetParameter(1, 0, 1, 1.0f);
    EXPECT_EQ(well->Units().At(1).operation.rows[0].RatePump1, 1.0f);
    us = true;
    // In US units the volume is answered in gallons: 10 m3 x 264.172 = 2641.72.
    EXPECT_NEAR(std::stod(well->GetNamedValue(1, 0, "VOLUME")), 2641.72, 0.01);
    // Parameters count through the row from 1, so 1 is the rate of pump 1 and 4 that of pump 2. A
    // value taken in is converted as well, 1 MGD being 157.7255 m3/h.
    well->SetParameter(1, 0, 4, 1.0f);
    EXPECT_NEAR(well->Units().At(1).operation.rows[0].RatePump2, 157.7255f, 1e-3);
    EXPECT_EQ(well->CheckConnections(), 0);
    // A link of 0 is a missing connection, and the check answers with its message number.
    well->Units().At(1).LinkIDs[1] = 0;
    EXPECT_EQ(well->CheckConnections(), 32327);
}

TEST_F(WetWellTest, NewAndPastedWetWells)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(well->NewUnit(1, id, name, 0));
    EXPECT_EQ(name, "Wet well 1");
    const WETWELLRecord& unit = well->Units().At(1);
    EXPECT_EQ(unit.Model, 1);
    EXPECT_EQ(unit.states[StartSlot].Temperature, 12.0f);
    EXPECT_EQ(unit.operation.rows.size(), 1u);
    ASSERT_TRUE(well->NewUnit(1, id, name, 1));
    // A last argument of 1 gives a name with another spelling than the "Wet well" of a new unit;
    // the number still follows the count.
    EXPECT_EQ(name, "Wetwell 2");
    EXPECT_EQ(well->ModelName(2), "Version 3");
    EXPECT_EQ(well->ModelName(3), "");
}

}  // namespace
}  // namespace velda::frontend::testing
