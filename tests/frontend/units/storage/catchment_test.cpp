// The catchment area in the engine arrays, its dialogs in both unit systems,
// its results line and the values it answers and takes by number and name;
// and a rainfall through the built engine, whose runoff the catchment reports.

#include "frontend/run/engine_pass_fixture.h"
#include "frontend/units/framework/stand_in_services.h"

#include "shell/program_state.h"
#include "units/storage/catchment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Holds one catchment module with stub services and the engine arrays that its pass fills. There
// is no database and no dialog file: items are blank, streams are computed from links, and the
// expected numbers come from the records the tests add.
class CatchmentTest : public ::testing::Test {
protected:
    CatchmentTest() : pass(arrays)
    {
        services = StandInServices();
        services.state = &state;
        services.usUnits = &us;
        services.ambientTemperature = [] { return 11.0f; };
        // Only unit 2 can have a master. It stays 0, meaning none, until a test sets it, and is
        // read at each call.
        services.masterOf = [this](ProcessTypeCode, UnitId unit) { return unit == 2 ? master : UnitId{0}; };
        services.readDialogItems = [](std::int16_t, std::int16_t number, DialogItems& items) {
            // The items are blank; only their number counts, 49 for dialog 20 and 10 for the
            // others.
            items = DialogItems(number == 20 ? 49 : 10);
            return true;
        };
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            // The offset keeps stream numbers apart from link IDs: link 2 must appear in the
            // arrays as 102.
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
        surface = MakeSURFACE(services);
    }

    // Appends a connected 50 ha unit with the next free ID and returns the module's own record, so
    // a test can go on changing it. The area is set before the defaults and survives them. Tests
    // fetch a record again with At once they have added another.
    SURFACERecord& Add(std::int16_t model)
    {
        SURFACERecord u;
        u.ID = static_cast<UnitId>(surface->UnitCount() + 1);
        u.Name = "Catchment area " + std::to_string(u.ID);
        u.Model = model;
        u.LinkIDs = {1, 2, 3};
        u.Area = 50;
        surface->SetDefaults(u);
        surface->Units().Append(u);
        return surface->Units().At(surface->UnitCount());
    }

    ProgramState state;
    bool us = false;
    UnitId master = 0;
    UnitServices services;
    std::unique_ptr<SURFACE> surface;
    EngineArrays arrays;
    EnginePass pass;
};

// Registers one unit of each model and checks where the second one's values begin. Model 1 brings
// 28 states and model 2 brings 49; both have 3 parameters, 19 outputs and 14 operation values.
TEST_F(CatchmentTest, RegistrationPacksStatesParametersAndNineteenOutputSlots)
{
    {
        SURFACERecord& one = Add(1);
        one.process.Holdup = 300;  // no water held: a third of the hold-up
        one.process.EmptyTime = 2.5f;
        // The value that must come out last among the first unit's 28 states, at index 27.
        one.states[StartSlot].Liquid[22] = 9;
    }
    Add(2).states[StartSlot].Volume = 70;
    ASSERT_EQ(surface->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 51);
    EXPECT_EQ(arrays.processTable[1].field(process_field::ModelCode), 52);
    EXPECT_EQ(arrays.processTable[0].field(process_field::FirstInlet + 1), 102);  // the rainfall inlet
    ASSERT_EQ(arrays.states.count, 28 + 49);
    // The unit holds no water, so a third of its hold-up, 300 / 3 = 100, is packed as the start
    // volume. The next value, 11, is the ambient temperature given by the fixture.
    EXPECT_EQ(arrays.states.values[0], 100);
    EXPECT_EQ(arrays.states.values[1], 11);
    EXPECT_EQ(arrays.states.values[27], 9);
    // Index 28 is the first state of the second unit. Its volume of 70 is not zero and is passed
    // on as it stands.
    EXPECT_EQ(arrays.states.values[28], 70);
    // The share is stored as a float, and 0.3f widened to double differs from 0.3, so the expected
    // value has to be widened in the same way.
    EXPECT_EQ(arrays.parameters.values,
              (std::vector<double>{50, 40, static_cast<double>(0.3f), 50, 40, static_cast<double>(0.3f)}));
    ASSERT_EQ(arrays.outputs.count, 38);
    // The nineteenth slot of the first unit carries its emptying time; the one before it stays 0.
    EXPECT_EQ(arrays.outputs.values[18], 2.5);
    EXPECT_EQ(arrays.outputs.values[17], 0.0);
    arrays.processCount = 0;
    ASSERT_EQ(surface->PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, 28);
    EXPECT_EQ(arrays.operation.values[3], 30);                      // MaxBOD
    EXPECT_EQ(arrays.operation.values[11], 1);                      // A
    EXPECT_EQ(arrays.operation.values[13], 300);                    // Holdup
    EXPECT_EQ(surface->Units().At(1).states[StartSlot].Volume, 0);  // the stored start state is not changed

    // The engine's results come back in slots 1 to 16.
    arrays.states.count = 0;
    // Unpacking advances through the arrays as registration did, so it too must begin at 0 to find
    // the first unit's values.
    arrays.outputs.count = 0;
    arrays.outputs.values[0] = 0.499;
    arrays.outputs.values[15] = 7;
    ASSERT_EQ(surface->UnpackResults(pass), 0);
    EXPECT_EQ(surface->Units().At(1).Results[0], 0.499f);
    EXPECT_EQ(surface->Units().At(1).Results[15], 7.0f);
    // No engine has run, so the end state is simply the packed start state read back, with its
    // volume of 100.
    EXPECT_EQ(surface->Units().At(1).states[EndSlot].Volume, 100);
}

// Counts the values in a comma-separated line as commas plus one: "1, 4, 7" gives 3, and an empty
// line would give 1.
std::size_t Numbers(const std::string& line)
{
    std::size_t n = 1;
    for (char c : line)
        n += c == ',' ? 1 : 0;
    return n;
}

TEST_F(CatchmentTest, ResultsLinesOfBothModelsAndTheirValuesByName)
{
    Add(1);
    Add(2);
    // One value for the hours, 28 states and 16 results make 45; model 2 has 49 states and so
    // reaches 66.
    EXPECT_EQ(Numbers(surface->ResultsValues(surface->Units().At(1), EndSlot, 1)), 45u);
    EXPECT_EQ(Numbers(surface->ResultsValues(surface->Units().At(2), EndSlot, 1)), 66u);
    SURFACERecord& u = surface->Units().At(1);
    u.states[EndSlot].Liquid[1] = 4;
    u.states[EndSlot].Liquid[3] = 6;
    u.states[EndSlot].Volume = 10;
    // BOD is a sum over the end state, here Liquid[1] + Liquid[3] = 4 + 6. Names must match in
    // case, and an unknown name gives the same answer as a wrongly written one.
    EXPECT_EQ(surface->GetNamedValue(1, 0, "BOD"), "10");
    EXPECT_EQ(surface->GetNamedValue(1, 0, "bod"), NotProvided);
    EXPECT_EQ(surface->GetNamedValue(1, 0, "COD"), NotProvided);
    us = true;
    // 10 m3 at 3.785411 m3 per 1000 gallons is 2641.72 gallons.
    EXPECT_NEAR(std::stod(surface->GetNamedValue(1, 0, "VOLUME")), 2641.72, 0.01);
    EXPECT_FALSE(surface->Offers(UnitRole::SetNamedValue));
    EXPECT_FALSE(surface->Offers(UnitRole::CostParameters));
    EXPECT_EQ(surface->CheckConnections(), 0);
    // Unit 1 now fails on its area and unit 2 on its rainfall link, but only one number can be
    // returned.
    surface->Units().At(1).Area = 0;
    surface->Units().At(2).LinkIDs[1] = 0;
    EXPECT_EQ(surface->CheckConnections(), 10030);  // the later unit decides
}

// Parameter 3 is the hold-up. Set to 500 it lifts the start volume from 200 to 500; lowered to 100
// it leaves the volume at 500, so the adjustment works upwards only.
TEST_F(CatchmentTest, TheHoldUpRaisesALowerStartVolumeAndEverySetMarksTheCalibration)
{
    SURFACERecord& u = Add(1);
    u.states[StartSlot].Volume = 200;
    surface->SetParameter(1, 0, 3, 500);
    EXPECT_EQ(surface->Units().At(1).states[StartSlot].Volume, 500);
    surface->SetParameter(1, 0, 3, 100);
    EXPECT_EQ(surface->Units().At(1).states[StartSlot].Volume, 500);
    EXPECT_EQ(surface->Units().At(1).process.Holdup, 100);
    Add(1);
    // A second, untouched unit is used because the flag must be seen in its default state before a
    // parameter is set.
    EXPECT_EQ(surface->Units().At(2).CalibUnitDefault, FlagTrue);
    surface->SetParameter(2, 0, 9, 1);
    EXPECT_EQ(surface->Units().At(2).CalibUnitDefault, FlagFalse);
    std::string text = "2.5";
    surface->SetParameterText(2, 0, 1, text, false);
    EXPECT_EQ(surface->Units().At(2).process.A, 2.5f);
}

TEST_F(CatchmentTest, TheAreaInAcresAndALinkedUnitsCalibrationThatCancelLeavesAlone)
{
    us = true;
    services.showDialog = [](const std::string& title, const DialogItems&, DialogValues& v, std::int16_t, std::int16_t,
                             std::int16_t, bool) -> std::int16_t {
        if (title == "Edit catchment area") {
            v[2] = DialogValue(10.0);
            return 1;
        }
        if (title == "Sewage calibration data") {
            v[3] = DialogValue(99.0);
            return 0;  // cancelled
        }
        return 0;
    };
    // The module is made again after a service is replaced, so that it works with the new dialog.
    surface = MakeSURFACE(services);
    Add(1).sewage.BODTau = 5;
    Add(1).sewage.BODTau = 7;
    std::string name;
    ASSERT_NE(surface->EditStaticData(1, name), 0);
    // 10 acres at 0.4046856 ha each are stored as 4.046856 ha.
    EXPECT_NEAR(surface->Units().At(1).Area, 4.046856f, 1e-5);
    std::vector<DialogValues> shown;
    // This dialog records what it is offered and always cancels, so any change to a record after
    // it would come from the module alone.
    services.showDialog = [&shown](const std::string&, const DialogItems&, DialogValues& v, std::int16_t, std::int16_t,
                                   std::int16_t, bool) -> std::int16_t {
        shown.push_back(v);
        return 0;
    };
    surface = MakeSURFACE(services);
    Add(1).Area = 4.046856f;
    Add(1).sewage.BODTau = 7;
    surface->EditStaticData(1, name);
    EXPECT_NEAR(shown.back()[2].number(), 10, 1e-4);
    // Unit 2 follows unit 1: a cancelled calibration keeps the unit's own values.
    master = 1;
    // The master holds 5 and the follower 7, which tells the values shown in the dialog from the
    // values kept after Cancel.
    surface->Units().At(1).sewage.BODTau = 5;
    EXPECT_EQ(surface->EditCalibSwg(2), 0);
    EXPECT_EQ(shown.back()[3].number(), 5);  // the master's values were shown
    EXPECT_EQ(surface->Units().At(2).sewage.BODTau, 7);
    EXPECT_EQ(surface->Units().At(1).CalibSwgDefault, FlagTrue);
}

// Takes the engine's folder from the environment; when the variable is unset, the list holds one
// empty path and is not itself empty.
std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

// Links: 1 foul sewage, 2 rainfall (mm/h, wetness index first), 3 the outflow.
TEST(CatchmentRun, RainOnACatchmentRunsOffByItsImpermeableShareAndSoil)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    w.run.RelativeTolerance = 1e-6f;
    w.run.AbsoluteTolerance = 1e-6f;
    w.run.MinStepLength = 1e-12f;
    auto module = MakeSURFACE(StandInServices());
    SURFACERecord u;
    u.ID = 1;
    u.Name = "Catchment area 1";
    u.Model = 1;
    u.Area = 100;
    u.LinkIDs = {1, 2, 3};
    // The defaults are filled in first, and the rain limits and the start volume set below then
    // replace them.
    module->SetDefaults(u);
    u.sewage.Rain1 = 0.5f;
    u.sewage.Rain2 = 100;
    u.sewage.Rain3 = 200;
    u.states[StartSlot].Volume = 50;
    module->Units().Append(u);
    // The reference is taken before the pointer is moved into the registry. The move changes the
    // owner and not the object, so it stays valid while module itself becomes null.
    SURFACE& surface = *module;
    EXPECT_EQ(surface.CheckConnections(), 0);
    w.registry.Add(std::move(module));
    w.streams.AdoptLinks(Links({Link(1), Link(2), Link(3)}));
    w.streams.ResetRunData();
    w.feeds.feedCount = 2;
    // Three numbers for each feed: the stream, the position of its first value counted from 1, and
    // its number of records. Foul sewage takes records 1 and 2; rain takes 3 and 4, beginning
    // after two whole records.
    w.feeds.feedTable = {1, 1, 2, 2, 2 * VELDA_STREAM_RECORD_LENGTH + 1, 2};
    w.feeds.influentData.assign(4 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 4; ++r) {
        double* record = w.feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        const bool rain = r >= 2;
        record[VELDA_SR_FLOW - 1] = rain ? 5 : 200;  // 5 mm/h of rain
        record[VELDA_SR_TEMPERATURE - 1] = 12;
        record[VELDA_SR_PH - 1] = 7.2;
        // In the rain records these fields stay 0, the wetness index among them, which gives the
        // term 0.078 x 0 in the sum below.
        if (!rain)
            for (int e = VELDA_SR_PH + 1; e <= VELDA_SR_PH + 44; ++e)
                record[e - 1] = 10.0 + e;
    }
    for (int k = 0; k < 2; ++k)
        ASSERT_EQ(w.Step(), 0) << "interval " << k;
    // Worked out, the share is 0.829 + (7.5 - 20.7) / 40 = 0.829 - 0.33 = 0.499. Rain of 5 mm/h on
    // 100 ha, or 1,000,000 m2, is 5000 m3/h, and 0.499 of that runs off.
    const SURFACERecord& r = surface.Units().At(1);
    // 0.829 + (25 x 0.3 + 0.078 x 0 - 20.7) / 40
    EXPECT_NEAR(r.Results[0], 0.499, 1e-6);
    // 0.499 x 5 mm/h on 100 ha: 2495 m3/h.
    EXPECT_NEAR(r.Results[1], 2495, 0.5);
    // The foul sewage flow, reported as it was fed.
    EXPECT_NEAR(r.Results[2], 200, 1e-6);
}

}  // namespace
}  // namespace velda::frontend::testing
