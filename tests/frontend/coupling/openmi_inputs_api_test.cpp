// What an OpenMI composition hands the influent, and what it leaves alone: a
// small client of the component's C library against a copy of the sample
// works and the built engine. The influent's outlet stream ("Influent") shows
// what the influent delivered over each interval; a run whose input items were
// never fetched shows the profile's own values.

#include "velda_openmi_api.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

// The influent's quantities that the tests read back after each interval.
constexpr std::array<const char*, 6> kRead = {"Q", "COD", "SNH", "TSS", "SS", "T"};

struct OpenMIInputsTest : ::testing::Test {
    OpenMIInputsTest()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                   folder / "bsm1_dry_weather.inf");
        handle = velda_omi_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    }
    ~OpenMIInputsTest() override { velda_omi_close(handle); }

    // Run 2 made from run 1 at its start, with every output item fetched and,
    // when asked, every input item too.
    void Start(bool fetchInputs)
    {
        ASSERT_NE(handle, nullptr);
        // A run made before is dropped first: an open run is never made over.
        ASSERT_EQ(velda_omi_dispose(handle), VELDA_OK);
        ASSERT_EQ(velda_omi_initialize(handle, (folder / "SAMPLE.MDB").c_str(), 1, 2, 1, 0, 1, "OpenMI inputs"),
                  VELDA_OK)
            << Message();
        int32_t count = 0;
        velda_omi_exchange_item item;
        ASSERT_EQ(velda_omi_output_item_count(handle, &count), VELDA_OK);
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(velda_omi_output_item(handle, i, &item), VELDA_OK);
        if (!fetchInputs)
            return;
        ASSERT_EQ(velda_omi_input_item_count(handle, &count), VELDA_OK);
        ASSERT_EQ(count, 29);
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(velda_omi_input_item(handle, i, &item), VELDA_OK);
    }
    std::string Message() const { return velda_omi_last_message(handle); }
    int32_t Set(const char* quantity, double value)
    {
        return velda_omi_set_values(handle, quantity, "Influent", &value, 1);
    }
    // One interval, then the influent's quantities at its end.
    std::vector<double> Step()
    {
        EXPECT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << Message();
        std::vector<double> values;
        for (const char* quantity : kRead) {
            double value = -1e9;
            int32_t count = 0;
            EXPECT_EQ(velda_omi_get_values(handle, quantity, "Influent", &value, 1, &count), VELDA_OK) << Message();
            values.push_back(value);
        }
        return values;
    }

    testing::TempFolder folder;
    velda_omi* handle = nullptr;
};

void ExpectSame(const std::vector<double>& got, const std::vector<double>& profile, const std::string& when)
{
    ASSERT_EQ(got.size(), profile.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_GT(profile[i], 0) << kRead[i] << " " << when;
        EXPECT_NEAR(got[i], profile[i], 1e-9 * std::fabs(profile[i])) << kRead[i] << " " << when;
    }
}

TEST_F(OpenMIInputsTest, FetchedItemsThatAreNotSetKeepTheProfilesValues)
{
    // The profile's values over three intervals, with no input item fetched.
    Start(false);
    std::vector<std::vector<double>> profile;
    for (int step = 0; step < 3; ++step)
        profile.push_back(Step());

    // Every input item fetched and none set: the influent delivers its profile.
    Start(true);
    ExpectSame(Step(), profile[0], "none set");
    // Only the flow set: the flow is the value set, everything else the profile's.
    ASSERT_EQ(Set("Q", 0.25), VELDA_OK) << Message();
    std::vector<double> flowSet = Step();
    EXPECT_NEAR(flowSet[0], 0.25, 1e-7);
    flowSet[0] = profile[1][0];
    ExpectSame(flowSet, profile[1], "flow set");
    // The value set held for its interval only: the next one is the profile's again.
    ExpectSame(Step(), profile[2], "after the flow set");
}

TEST_F(OpenMIInputsTest, AValueTheInfluentCannotTakeIsRefusedWithItsRangeAndNothingIsSet)
{
    Start(false);
    const std::vector<double> profile = Step();
    Start(true);
    struct Case {
        const char* quantity;
        double value;
        const char* range;
    };
    const Case cases[] = {
        {"Q", -0.2, "must be 0 m³/s or more"},
        {"SNH", -0.001, "must be 0 kg/m³ or more"},
        {"COD", 1e300, "within single precision"},
        {"T", 200, "from 273.15 to 373.15 K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Set(c.quantity, c.value), VELDA_BAD_VALUE) << c.quantity;
        EXPECT_NE(Message().find(c.range), std::string::npos) << c.quantity << ": " << Message();
        EXPECT_NE(Message().find("Nothing was set"), std::string::npos) << Message();
    }
    ExpectSame(Step(), profile, "after the refused values");
    // The ends of the ranges are taken.
    ASSERT_EQ(Set("Q", 0), VELDA_OK) << Message();
    ASSERT_EQ(Set("T", 373.15), VELDA_OK) << Message();
}

// The temperature column of every row of a stream's results file.
std::vector<double> TemperatureColumn(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<double> column;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double hours = 0, flow = 0, temperature = 0;
        char comma = 0;
        if (fields >> hours >> comma >> flow >> comma >> temperature)
            column.push_back(temperature);
    }
    return column;
}

TEST_F(OpenMIInputsTest, AValueSetBeforeEveryIntervalHoldsInEveryIntervalAndIsSavedSo)
{
    // The documented client's case: 12 degrees C (the profile's 15) and a constant ammonia,
    // set again before every interval. Set again, a value is the value set, never a read
    // handed back that would give the interval back to the profile.
    Start(true);
    constexpr int kIntervals = 8;
    for (int k = 0; k < kIntervals; ++k) {
        ASSERT_EQ(Set("T", 285.15), VELDA_OK) << Message();
        ASSERT_EQ(Set("SNH", 0.03), VELDA_OK) << Message();
        const std::vector<double> read = Step();
        EXPECT_NEAR(read[5], 285.15, 1e-9) << "interval " << k + 1;
        EXPECT_NEAR(read[2], 0.03, 1e-9) << "interval " << k + 1;
    }
    ASSERT_EQ(velda_omi_finish(handle), VELDA_OK) << Message();
    // The influent's stream is link 1 of works 1; run 2 is the run made. The 0 h row is the
    // run's start, as a read before the first interval gives it; each later row ends an
    // interval run on the values set.
    const std::vector<double> saved = TemperatureColumn(folder / "00102001.fl5");
    ASSERT_EQ(saved.size(), kIntervals + 1u);
    for (std::size_t row = 1; row < saved.size(); ++row)
        EXPECT_NEAR(saved[row], 12, 1e-5) << "results row " << row;
}

}  // namespace
}  // namespace velda::frontend
