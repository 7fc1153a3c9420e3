// A composition that reads an influent quantity off the influent's stream and
// hands the same value back must leave the run exactly as it is, whatever the
// fraction constants; a value the constants cannot split, and constants out of
// their ranges, are refused with the reason and change nothing. A small client
// of the component's C library against a copy of the sample works.

#include "velda_openmi_api.h"

#include "frontend/shell/temp_folder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

constexpr std::array<const char*, 29> kQuantities = {
    "Q",   "COD", "SA",  "SS",  "SI",  "XS",  "XI",   "sCOD", "pCOD", "BOD", "sBOD", "pBOD", "TSS",  "VSS", "NVSS",
    "SNH", "SNO", "SNS", "SNI", "XNS", "XNI", "SPO4", "SPS",  "SPI",  "XPS", "XPI",  "SO2",  "SALK", "T"};

// What is compared after each interval: the influent's 29 quantities under the
// constants, and what the plant made of them.
struct Watched {
    const char* element;
    const char* quantity;
};
std::vector<Watched> WatchedItems()
{
    std::vector<Watched> items;
    for (const char* q : kQuantities)
        items.push_back({"Influent", q});
    for (const char* q : {"SI", "SS", "SNH", "SNO", "TSS"})
        items.push_back({"Effluent", q});
    items.push_back({"Biological reactor: Stage 5", "SO2"});
    return items;
}

velda_omi_constants AllAt(double value)
{
    velda_omi_constants c;
    std::array<double, 23> all;
    all.fill(value);
    static_assert(sizeof c == sizeof all);
    std::memcpy(&c, all.data(), sizeof c);
    return c;
}

struct OpenMIHandBackTest : ::testing::Test {
    OpenMIHandBackTest()
    {
        std::filesystem::copy_file(ProgramFolder() / "samples" / "SAMPLE.MDB", folder / "SAMPLE.MDB");
        std::filesystem::copy_file(ProgramFolder() / "samples" / "bsm1_dry_weather.inf",
                                   folder / "bsm1_dry_weather.inf");
        handle = velda_omi_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    }
    ~OpenMIHandBackTest() override { velda_omi_close(handle); }

    // Run 2 made from run 1 at its start, every item fetched.
    void Start()
    {
        ASSERT_NE(handle, nullptr);
        // A run made before is dropped first: an open run is never made over.
        ASSERT_EQ(velda_omi_dispose(handle), VELDA_OK);
        ASSERT_EQ(velda_omi_initialize(handle, (folder / "SAMPLE.MDB").c_str(), 1, 2, 1, 0, 1, "Hand-back"), VELDA_OK)
            << Message();
        int32_t count = 0;
        velda_omi_exchange_item item;
        ASSERT_EQ(velda_omi_output_item_count(handle, &count), VELDA_OK);
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(velda_omi_output_item(handle, i, &item), VELDA_OK);
        ASSERT_EQ(velda_omi_input_item_count(handle, &count), VELDA_OK);
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(velda_omi_input_item(handle, i, &item), VELDA_OK);
    }
    std::string Message() const { return velda_omi_last_message(handle); }
    double Get(const char* element, const char* quantity)
    {
        double value = -1e9;
        int32_t count = 0;
        EXPECT_EQ(velda_omi_get_values(handle, quantity, element, &value, 1, &count), VELDA_OK) << Message();
        return value;
    }
    int32_t Set(const char* quantity, double value)
    {
        return velda_omi_set_values(handle, quantity, "Influent", &value, 1);
    }
    std::vector<double> Watch()
    {
        std::vector<double> values;
        for (const Watched& w : WatchedItems())
            values.push_back(Get(w.element, w.quantity));
        return values;
    }
    void Step() { ASSERT_EQ(velda_omi_perform_time_step(handle), VELDA_OK) << Message(); }

    testing::TempFolder folder;
    velda_omi* handle = nullptr;
};

// 29 intervals with one quantity handed back before each (the first before the
// run's first interval), then one with all of them handed back at once.
constexpr int kIntervals = kQuantities.size() + 1;

TEST_F(OpenMIHandBackTest, EveryInfluentQuantityReadAndHandedBackLeavesTheRunAsItIs)
{
    struct Constants {
        const char* name;
        velda_omi_constants values;
    };
    const Constants constantSets[] = {{"the defaults", AllAt(0)}, {"all 0.5", AllAt(0.5)}, {"all 1", AllAt(1)}};
    // The profile interpolated, and held over each record's span: under the block model the
    // stream shows the block that ended, which the coming interval need not deliver.
    for (int model : {1, 2})
        for (const Constants& constants : constantSets) {
            SCOPED_TRACE(std::string(constants.name) + (model == 1 ? ", interpolated" : ", in blocks"));
            {
                SQLite::Database db((folder / "SAMPLE.MDB").string(), SQLite::OPEN_READWRITE);
                SQLite::Statement update(db, "UPDATE Influent SET Model = ? WHERE WorksID = 1");
                update.bind(1, model);
                ASSERT_EQ(update.exec(), 1);
            }
            // The run with nothing set, read under the same constants.
            Start();
            ASSERT_EQ(velda_omi_set_constants(handle, &constants.values), VELDA_OK) << Message();
            std::vector<std::vector<double>> untouched;
            for (int k = 0; k < kIntervals; ++k) {
                Step();
                untouched.push_back(Watch());
            }
            Start();
            ASSERT_EQ(velda_omi_set_constants(handle, &constants.values), VELDA_OK) << Message();
            const std::vector<Watched> watched = WatchedItems();
            for (int k = 0; k < kIntervals; ++k) {
                const bool all = k == static_cast<int>(kQuantities.size());
                const std::string handed = all ? "all at once" : kQuantities[static_cast<std::size_t>(k)];
                std::vector<double> read;
                for (std::size_t q = 0; q < kQuantities.size(); ++q)
                    read.push_back(Get("Influent", kQuantities[q]));
                for (std::size_t q = 0; q < kQuantities.size(); ++q) {
                    if (all || q == static_cast<std::size_t>(k)) {
                        ASSERT_EQ(Set(kQuantities[q], read[q]), VELDA_OK) << kQuantities[q] << ": " << Message();
                    }
                }
                Step();
                const std::vector<double> got = Watch();
                for (std::size_t i = 0; i < got.size(); ++i)
                    EXPECT_EQ(got[i], untouched[static_cast<std::size_t>(k)][i])
                        << handed << " handed back: " << watched[i].element << " " << watched[i].quantity;
            }
        }
}

TEST_F(OpenMIHandBackTest, ABodAndConstantsTheComponentCannotTakeAreRefusedAndChangeNothing)
{
    Start();
    Step();
    const std::vector<double> untouched = Watch();

    Start();
    // Under the defaults no COD gives BOD: BOD reads 0, takes 0 back, and refuses anything else.
    ASSERT_EQ(Get("Influent", "BOD"), 0);
    ASSERT_EQ(Set("BOD", 0), VELDA_OK) << Message();
    EXPECT_EQ(Set("BOD", 0.18), VELDA_BAD_VALUE);
    EXPECT_NE(Message().find("no COD gives BOD"), std::string::npos) << Message();
    EXPECT_NE(Message().find("Nothing was set"), std::string::npos) << Message();
    // Constants outside 0 to 1, or no number, are refused by name, and the ones in force stay.
    struct Case {
        double value;
        const char* named;
    };
    for (const Case& c : {Case{-1, "sol_cod_to_bod is -1"}, Case{1e30, "sol_cod_to_bod is 1e+30"},
                          Case{std::nan(""), "sol_cod_to_bod is nan"}}) {
        velda_omi_constants constants = AllAt(0.5);
        constants.sol_cod_to_bod = c.value;
        EXPECT_EQ(velda_omi_set_constants(handle, &constants), VELDA_BAD_VALUE) << c.named;
        EXPECT_NE(Message().find(c.named), std::string::npos) << Message();
        EXPECT_EQ(Get("Influent", "BOD"), 0) << c.named;
    }
    Step();
    const std::vector<double> got = Watch();
    const std::vector<Watched> watched = WatchedItems();
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], untouched[i]) << watched[i].element << " " << watched[i].quantity;
}

}  // namespace
}  // namespace velda::frontend
