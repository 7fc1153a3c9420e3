// A parameter setter run through the front end's engine passes and the built
// engine library: its rows at 0 and 5 h change a final settling tank's
// Vesilind velocity, each new row reaches the tank through its set-by-text role
// and a rebuild of the arrays during the run, and the engine's parameters carry
// the new value from the interval at 5 h on, its sizes unchanged.

#include "frontend/run/engine_pass_fixture.h"

#include "units/control/param_setter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

constexpr ProcessTypeCode SettlerType = 700;
constexpr std::int16_t VesilindNumber = 6;  // the tank's set-by-text number of the Vesilind velocity
constexpr std::size_t VesilindSlot = 5;     // its place among the tank's engine parameters
constexpr std::int32_t SettlerModelCode = 711;

// A held feed of mixed liquor into the tank.
FeedArrays MixedLiquor()
{
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* record = feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        record[VELDA_SR_FLOW - 1] = 500;
        record[VELDA_SR_TEMPERATURE - 1] = 15;
        record[VELDA_SR_PH - 1] = 7;
        record[VELDA_SR_VOL_S - 1] = 2400;
        record[VELDA_SR_NON_VOL_S - 1] = 800;
        record[VELDA_SR_SOL_O2 - 1] = 2;
    }
    return feeds;
}

TEST(SetterEngineRunTest, ARowAtFiveHoursReachesTheTanksEngineParameterThroughTheRebuild)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    SECONDRY& settler = w.AddSettler();
    w.feeds = MixedLiquor();

    // The setter hands its values to the tank's set-by-text role, as the modules route it.
    UnitServices services = StandInServices();
    std::vector<std::string> handed;
    services.setUnitValueText = [&w, &handed](ProcessTypeCode type, UnitId unit, std::int16_t stage,
                                              std::int16_t number, std::string& text) {
        handed.push_back(text);
        UnitModule* module = w.registry.FindByTypeCode(type);
        ASSERT_NE(module, nullptr);
        module->SetParameterText(unit, stage, number, text, false);
    };
    auto owned = std::make_unique<ParamSetter>(services);
    ParamSetter& setters = *owned;
    ParamSetterRecord s;
    s.ID = 1;
    s.Name = "Settling trial";
    s.Model = 1;
    s.targets.slot[0] = {SettlerType, 4, 1, VesilindNumber, "Final tank"};
    SetterRow first, later;
    first.Value[0] = 6.0f;
    later.Hours = 5;
    later.TimeIndex = 1;
    later.Value[0] = 4.5f;
    s.operation.rows = {first, later};
    setters.Units().Append(s);
    w.registry.Add(std::move(owned));
    ASSERT_TRUE(setters.CheckFindings().empty());

    std::size_t slot = 0;
    std::int32_t processes = 0, parameters = 0, states = 0;
    for (int k = 0; k < 28; ++k) {
        const double at = 0.25 * k;
        ASSERT_EQ(w.Step(), 0) << "interval " << k << ": " << w.dll->StatusDetail();
        const EngineArrays& arrays = w.dll->Arrays();
        if (k == 0) {
            for (std::int32_t p = 1; p <= arrays.processCount; ++p) {
                const ProcessRecord& record = arrays.processTable[static_cast<std::size_t>(p - 1)];
                if (record.field(process_field::ModelCode) == SettlerModelCode)
                    slot = static_cast<std::size_t>(record.field(process_field::Parameters) - 1) + VesilindSlot - 1;
            }
            ASSERT_GT(slot, 0u) << "the tank is among the engine's processes";
            processes = arrays.processCount;
            parameters = arrays.parameters.count;
            states = arrays.states.count;
        }
        // The interval that starts at 5 h is the first that runs on the new value.
        const double expected = at < 5 ? 6.0 : 4.5;
        EXPECT_DOUBLE_EQ(arrays.parameters.values[slot], expected) << "interval from " << at << " h";
        EXPECT_EQ(arrays.processCount, processes);
        EXPECT_EQ(arrays.parameters.count, parameters) << "a rebuild keeps every size";
        EXPECT_EQ(arrays.states.count, states);
    }
    EXPECT_FLOAT_EQ(settler.Units().At(1).calibration.VesilindVelocity, 4.5f);
    // The first row goes out at the first interval (twice, with the build of
    // the run's arrays), the second once, at 5 h, and nothing in between.
    ASSERT_GE(handed.size(), 2u);
    EXPECT_EQ(handed.back(), "4.5");
    EXPECT_EQ(std::count(handed.begin(), handed.end(), "4.5"), 1);
    EXPECT_EQ(std::count(handed.begin(), handed.end(), "6"), static_cast<std::ptrdiff_t>(handed.size() - 1));
    EXPECT_GT(w.dll->Streams().Value(2, VELDA_SR_FLOW), 0) << "the tank ran on";
}

}  // namespace
}  // namespace velda::frontend::testing
