// Unit inputs through the C library on real works (the sample works with a
// divider, an overflow, a three-way divider and a probe behind its settler):
// each value handed in by records and through a definition file is the value
// the unit holds in the saved run and the one its flows show, the same on both
// paths; a name no unit takes is refused, naming the unit and the value, and
// nothing is saved.

#include "velda_coupling_api.h"

#include "frontend/coupling/unit_inputs_works.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

using testing::UnitInput;
using testing::UnitInputs;
using testing::UnitInputsFolder;

constexpr double kStart = 46023;  // 2026-01-01 00:00

velda_coupling* Open()
{
    return velda_open(testing::UnitInputsProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
}

// What every unit holds and what the flows show after the run.
void ExpectTheUnitsUsedTheInputs(const UnitInputsFolder& works, int run)
{
    for (const UnitInput& input : UnitInputs())
        EXPECT_NEAR(works.Stored(input.stored, run), input.expected, 1e-6) << input.label << " in run " << run;
    const double a = works.LastFlow(run, 7), b = works.LastFlow(run, 8);
    ASSERT_GT(a + b, 0) << "run " << run;
    EXPECT_NEAR(a / (a + b), 0.3, 1e-4) << "the splitter's share, run " << run;
    EXPECT_NEAR(works.LastFlow(run, 9), 200, 1e-3) << "the weir's limit, run " << run;
    EXPECT_NEAR(works.LastFlow(run, 10), a - 200, 1e-3) << "the weir's overflow, run " << run;
    EXPECT_NEAR(works.LastFlow(run, 13), 0, 1e-9) << "the closed outlet, run " << run;
    EXPECT_NEAR(works.LastFlow(run, 11) / b, 0.625, 1e-4) << "run " << run;
}

TEST(UnitInputsApi, RecordsAndADefinitionFileSetTheValuesTheUnitsUse)
{
    const std::vector<UnitInput>& inputs = UnitInputs();
    std::vector<std::string> texts;
    std::vector<const char*> textInputs;
    std::vector<double> numbers;
    std::vector<velda_exchange_item> items;
    for (const UnitInput& input : inputs) {
        items.push_back({input.unit, input.parameter, input.stage, 0});
        texts.push_back(std::to_string(input.value));
        numbers.push_back(input.value);
    }
    for (const std::string& text : texts)
        textInputs.push_back(text.c_str());

    // Records: run 1 of the works, stepped with texts at each record's stage.
    UnitInputsFolder byRecords;
    velda_coupling* handle = Open();
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(velda_set_database(handle, byRecords.Database().c_str()), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_inputs(handle, items.data(), static_cast<int32_t>(items.size())), VELDA_OK)
        << velda_last_message(handle);
    for (int step = 0; step < 4; ++step)
        ASSERT_EQ(
            velda_step_text(handle, 0.25, textInputs.data(), static_cast<int32_t>(textInputs.size()), nullptr, 0, 0),
            VELDA_OK)
            << "step " << step << ": " << velda_last_message(handle);
    ASSERT_EQ(velda_close_run(handle, 0), VELDA_OK) << velda_last_message(handle);
    velda_close(handle);
    ExpectTheUnitsUsedTheInputs(byRecords, 1);

    // A definition file: run 2 made from run 1, the numbers in the order of the labels.
    UnitInputsFolder byDefinition;
    testing::WriteFile(byDefinition.folder / "units.txt", testing::UnitInputsDefinition(inputs));
    handle = Open();
    ASSERT_NE(handle, nullptr);
    int32_t in = 0, out = 0;
    ASSERT_EQ(velda_initialize(handle, (byDefinition.folder / "units.txt").c_str(), "units", &in, &out), VELDA_OK)
        << velda_last_message(handle);
    ASSERT_EQ(in, static_cast<int32_t>(inputs.size()));
    ASSERT_EQ(out, 2);
    double flows[2] = {0, 0};
    ASSERT_EQ(velda_init_val(handle, kStart, numbers.data(), in, flows, 2), VELDA_OK) << velda_last_message(handle);
    for (int step = 0; step < 4; ++step)
        ASSERT_EQ(velda_time_step(handle, 0.25, numbers.data(), in, flows, 2), VELDA_OK)
            << "step " << step << ": " << velda_last_message(handle);
    EXPECT_NEAR(flows[0] / (flows[0] + flows[1]), 0.3, 1e-4);
    ASSERT_EQ(velda_close_run(handle, 0), VELDA_OK) << velda_last_message(handle);
    velda_close(handle);
    ExpectTheUnitsUsedTheInputs(byDefinition, 2);
    for (const UnitInput& input : inputs)
        EXPECT_EQ(byDefinition.Stored(input.stored, 2), byRecords.Stored(input.stored, 1)) << input.label;
}

TEST(UnitInputsApi, ANameTheUnitDoesNotTakeIsRefusedOnEveryPathAndNothingIsSaved)
{
    UnitInputsFolder works;
    const UnitInput refused{"WEIRQ", "FLOW", "Weir", 1, 5, "", 0};
    testing::WriteFile(works.folder / "units.txt", testing::UnitInputsDefinition({UnitInputs()[0], refused}));
    velda_coupling* handle = Open();
    ASSERT_NE(handle, nullptr);
    int32_t in = 0, out = 0;
    EXPECT_EQ(velda_initialize(handle, (works.folder / "units.txt").c_str(), "units", &in, &out), VELDA_RUN_FAILED);
    const std::string message = velda_last_message(handle);
    EXPECT_NE(message.find("\"Weir\", a unit that takes no value \"FLOW\""), std::string::npos) << message;
    EXPECT_NE(message.find("units.txt"), std::string::npos) << message;
    EXPECT_TRUE(std::isnan(works.Stored("SELECT ID FROM Run WHERE WorksID = 1 AND ID = ?", 2))) << "no run 2";

    // Records: the same name is refused by name.
    ASSERT_EQ(velda_set_database(handle, works.Database().c_str()), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << velda_last_message(handle);
    ASSERT_EQ(velda_set_run(handle, 1), VELDA_OK) << velda_last_message(handle);
    const velda_exchange_item items[] = {{"Weir", "FLOW", 1, 0}, {"Three way", "STATUS", 2, 0}};
    EXPECT_EQ(velda_set_inputs(handle, items, 2), VELDA_NAME_NOT_FOUND);
    EXPECT_EQ(std::string(velda_last_message(handle)),
              "Problem with Weir FLOW: Weir takes no value named FLOW; at stage 1 it takes OVERFLOW, STATUS\n"
              "Problem with Three way STATUS: Three way takes no value named STATUS; at stage 2 it takes "
              "VALVE-SETTING");
    // A divider's stage is its outlet: the second and third are named, a fourth is not.
    const velda_exchange_item outlets[] = {{"Splitter", "STATUS", 2, 0}, {"Three way", "VALVE-SETTING", 3, 0}};
    EXPECT_EQ(velda_set_inputs(handle, outlets, 2), VELDA_OK) << velda_last_message(handle);
    const velda_exchange_item fourth[] = {{"Three way", "VALVE-SETTING", 4, 0}};
    EXPECT_EQ(velda_set_inputs(handle, fourth, 1), VELDA_NAME_NOT_FOUND);
    EXPECT_EQ(std::string(velda_last_message(handle)),
              "Problem with Three way VALVE-SETTING: Three way has outlets 1 to 3: outlet 4 is none of them");
    EXPECT_EQ(velda_close_run(handle, -100), VELDA_OK) << velda_last_message(handle);
    velda_close(handle);
}

}  // namespace
}  // namespace velda::frontend
