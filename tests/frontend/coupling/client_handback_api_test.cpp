// What a client reads of its inputs is what is in force, so that handing it
// back changes nothing; a stage or a buffer it cannot have is refused before
// anything moves; a refused list of items leaves the one set before. A small
// client against a copy of the sample works and the built engine: run 3 runs
// on a constant influent in 24-hour steps, run 1 on the dry-weather profile.

#include "velda_coupling_api.h"

#include "coupling_page.h"
#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

std::filesystem::path ProgramFolder() { return std::getenv("VELDA_TEST_PROGRAM_FOLDER"); }

// Every input a client of the sample can read and hand back: the influent
// stream's and the reactor's and settler's settings.
const std::vector<velda_exchange_item> kInputs = {
    {"Influent", "DISCHARGE", 1, 1},
    {"Influent", "TEMPERATURE", 1, 1},
    {"Influent", "PH", 1, 1},
    {"Influent", "AMMONIA", 1, 1},
    {"Influent", "COD", 1, 1},
    {"Influent", "BIO_SUSP_COD", 1, 1},
    {"Influent", "INERT_PART_COD", 1, 1},
    {"Influent", "SS", 1, 1},
    {"Influent", "NITRATE", 1, 1},
    {"Influent", "BIOMASS", 1, 1},
    {"Biological reactor", "KLA_MAX", 1, 0},
    {"Biological reactor", "KLA_MAX", 3, 0},
    {"Biological reactor", "KLA_MAX", 5, 0},
    {"Final settler", "WASTE_RUN", 1, 0},
    {"Biological reactor", "RECYCLE", 5, 0},
    {"Final settler", "RAS_FLOW", 1, 0},
    {"Final settler", "WASTE_FLOW", 1, 0},
};
const std::vector<velda_exchange_item> kOutputs = {
    {"Effluent", "FLOW", 1, 0},    {"Effluent", "AMMONIA", 1, 0},      {"Effluent", "COD", 1, 0},
    {"Effluent", "NITRATE", 1, 0}, {"Biological reactor", "DO", 5, 0}, {"Final settler", "SS", 10, 0},
};

struct Client {
    testing::TempFolder folder;
    velda_coupling* handle = nullptr;
    Client()
    {
        for (const char* name : {"SAMPLE.MDB", "bsm1_dry_weather.inf", "bsm1_constant.inf"})
            std::filesystem::copy_file(ProgramFolder() / "samples" / name, folder / name);
        handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    }
    ~Client() { velda_close(handle); }
    std::string Message() const { return velda_last_message(handle); }
    bool Says(const std::string& text) const { return Message().find(text) != std::string::npos; }
    // The run open, saving off (run 3 is finished), with the items given.
    void Open(int32_t run, const std::vector<velda_exchange_item>& inputs)
    {
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(velda_no_save(handle, 1), VELDA_OK);
        ASSERT_EQ(velda_set_database(handle, (folder / "SAMPLE.MDB").c_str()), VELDA_OK) << Message();
        ASSERT_EQ(velda_set_works(handle, 1), VELDA_OK) << Message();
        ASSERT_EQ(velda_set_run(handle, run), VELDA_OK) << Message();
        ASSERT_EQ(velda_set_inputs(handle, inputs.data(), static_cast<int32_t>(inputs.size())), VELDA_OK) << Message();
        ASSERT_EQ(velda_set_outputs(handle, kOutputs.data(), static_cast<int32_t>(kOutputs.size())), VELDA_OK)
            << Message();
    }
    std::vector<double> Read(std::size_t inputs)
    {
        std::vector<double> in(inputs, 0), out(kOutputs.size(), 0);
        EXPECT_EQ(velda_get_initial_values(handle, in.data(), static_cast<int32_t>(in.size()), out.data(),
                                           static_cast<int32_t>(out.size())),
                  VELDA_OK)
            << Message();
        return in;
    }
    double Elapsed()
    {
        double hours = -1;
        EXPECT_EQ(velda_elapsed_hours(handle, &hours), VELDA_OK) << Message();
        return hours;
    }
};

enum class Form { Numbers, Texts };

// The outputs after each of the steps, the inputs handed in at every step.
std::vector<std::vector<double>> Steps(Client& c, int steps, double hours, const std::vector<double>& in, Form form)
{
    std::vector<std::vector<double>> all;
    for (int i = 0; i < steps; ++i) {
        std::vector<double> out(kOutputs.size(), 0);
        if (form == Form::Numbers) {
            EXPECT_EQ(velda_step(c.handle, hours, in.data(), static_cast<int32_t>(in.size()), out.data(),
                                 static_cast<int32_t>(out.size())),
                      VELDA_OK)
                << c.Message();
        } else {
            // Each read value as a text that reads back as the same number.
            std::vector<std::string> texts;
            for (double v : in) {
                char buffer[40];
                std::snprintf(buffer, sizeof buffer, "%.17g", v);
                texts.emplace_back(buffer);
            }
            std::vector<const char*> inTexts;
            for (const std::string& t : texts)
                inTexts.push_back(t.c_str());
            std::vector<std::vector<char>> buffers(kOutputs.size(), std::vector<char>(VELDA_OUTPUT_TEXT_SIZE));
            std::vector<char*> outTexts;
            for (auto& b : buffers)
                outTexts.push_back(b.data());
            EXPECT_EQ(velda_step_text(c.handle, hours, inTexts.data(), static_cast<int32_t>(inTexts.size()),
                                      outTexts.data(), static_cast<int32_t>(outTexts.size()), VELDA_OUTPUT_TEXT_SIZE),
                      VELDA_OK)
                << c.Message();
            for (std::size_t k = 0; k < out.size(); ++k)
                out[k] = std::strtod(buffers[k].data(), nullptr);
        }
        all.push_back(out);
    }
    return all;
}

std::vector<std::vector<double>> WithoutInputs(int32_t run, int steps, double hours)
{
    Client plain;
    plain.Open(run, {});
    return Steps(plain, steps, hours, {}, Form::Numbers);
}

TEST(ClientHandBack, InputsReadAndHandedBackAtEveryStepRunAsARunWithoutInputs)
{
    const auto expected = WithoutInputs(3, 4, 24);
    for (Form form : {Form::Numbers, Form::Texts}) {
        SCOPED_TRACE(form == Form::Numbers ? "numbers" : "texts");
        Client c;
        c.Open(3, kInputs);
        const std::vector<double> in = c.Read(kInputs.size());
        // The influent's values as its profile gives them, not 0.
        EXPECT_GT(in[0], 0.1);  // m3/s
        EXPECT_GT(in[1], 5);    // degrees C
        EXPECT_GT(in[3], 1);    // ammonia, g/m3
        EXPECT_GT(in[4], 50);   // COD, g/m3
        EXPECT_EQ(Steps(c, 4, 24, in, form), expected);
    }
}

TEST(ClientHandBack, AFirstDryWeatherStepWithTheReadValuesHandedBackIsAFirstStepWithNone)
{
    const auto expected = WithoutInputs(1, 1, 0.25);
    Client c;
    c.Open(1, kInputs);
    const std::vector<double> in = c.Read(kInputs.size());
    EXPECT_EQ(Steps(c, 1, 0.25, in, Form::Numbers), expected);
}

TEST(ClientHandBack, TheMissingValueLeavesAnInputAsItIsAndADifferentValueActs)
{
    const auto expected = WithoutInputs(3, 2, 24);
    Client c;
    c.Open(3, {{"Influent", "DISCHARGE", 1, 1}, {"Biological reactor", "KLA_MAX", 5, 0}});
    EXPECT_EQ(Steps(c, 2, 24, {-999, -999}, Form::Numbers), expected);
    // Half the flow, handed in, is no longer the run without inputs.
    const std::vector<double> in = c.Read(2);
    EXPECT_NE(Steps(c, 1, 24, {in[0] / 2, -999}, Form::Numbers).front(), WithoutInputs(3, 3, 24).back());
    EXPECT_FLOAT_EQ(c.Read(2)[0], static_cast<float>(in[0] / 2));
}

TEST(ClientHandBack, AStageTheItemCannotHaveIsRefusedWithTheRangeAndNothingMoves)
{
    Client c;
    const velda_exchange_item good[] = {{"Biological reactor", "KLA_MAX", 5, 0}};
    c.Open(1, {good[0]});
    struct Case {
        velda_exchange_item item;
        bool input;
        const char* says;
    };
    const Case cases[] = {
        {{"Biological reactor", "KLA_MAX", 0, 0}, true, "has stages 1 to 5: stage 0 is none of them"},
        {{"Biological reactor", "KLA_MAX", -1, 0}, true, "has stages 1 to 5: stage -1 is none of them"},
        {{"Biological reactor", "KLA_MAX", 6, 0}, true, "has stages 1 to 5: stage 6 is none of them"},
        {{"Final settler", "RAS_FLOW", 0, 0}, true, "has stages 1 to 10: stage 0 is none of them"},
        {{"Final settler", "RAS_FLOW", 11, 0}, true, "has stages 1 to 10: stage 11 is none of them"},
        {{"Influent", "DISCHARGE", 7, 1}, true, "inputs are named at stage 1, not stage 7"},
        {{"Influent", "DISCHARGE", 0, 1}, true, "inputs are named at stage 1, not stage 0"},
        {{"Biological reactor", "DO", 0, 0}, false, "has stages 1 to 5: stage 0 is none of them"},
        {{"Biological reactor", "DO", -1, 0}, false, "has stages 1 to 5: stage -1 is none of them"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.item.name) + " " + k.item.parameter + " " + std::to_string(k.item.stage));
        const int32_t status =
            k.input ? velda_set_inputs(c.handle, &k.item, 1) : velda_set_outputs(c.handle, &k.item, 1);
        EXPECT_EQ(status, VELDA_NAME_NOT_FOUND);
        EXPECT_TRUE(c.Says(k.says)) << c.Message();
    }
    // The items set before stay and act: one input, stage 5's KLa, and the
    // outputs.
    double kla[1] = {0};
    std::vector<double> out(kOutputs.size());
    ASSERT_EQ(velda_get_initial_values(c.handle, kla, 1, out.data(), static_cast<int32_t>(out.size())), VELDA_OK)
        << c.Message();
    EXPECT_DOUBLE_EQ(kla[0], 3.5);
    const double in[1] = {6.25};
    ASSERT_EQ(velda_step(c.handle, 0.25, in, 1, out.data(), static_cast<int32_t>(out.size())), VELDA_OK) << c.Message();
    ASSERT_EQ(velda_get_initial_values(c.handle, kla, 1, out.data(), static_cast<int32_t>(out.size())), VELDA_OK);
    EXPECT_DOUBLE_EQ(kla[0], 6.25);
    // A list with one good and one bad item is refused whole: the good one does
    // not act either.
    const velda_exchange_item mixed[] = {{"Biological reactor", "KLA_MAX", 3, 0},
                                         {"Biological reactor", "BOGUS", 3, 0}};
    EXPECT_EQ(velda_set_inputs(c.handle, mixed, 2), VELDA_NAME_NOT_FOUND);
    const double two[2] = {1, 1};
    EXPECT_EQ(velda_step(c.handle, 0.25, two, 2, out.data(), static_cast<int32_t>(out.size())), VELDA_COUNT_MISMATCH);
    EXPECT_DOUBLE_EQ(c.Elapsed(), 0.25);
}

TEST(ClientHandBack, TextBuffersThatCannotHoldTheOutputsAreRefusedBeforeTheStep)
{
    Client c;
    c.Open(1, {});
    std::vector<std::vector<char>> buffers(kOutputs.size(), std::vector<char>(VELDA_OUTPUT_TEXT_SIZE));
    std::vector<char*> out;
    for (auto& b : buffers)
        out.push_back(b.data());
    const int32_t n = static_cast<int32_t>(out.size());
    EXPECT_EQ(velda_step_text(c.handle, 0.25, nullptr, 0, out.data(), n, 0), VELDA_BUFFER_TOO_SMALL);
    EXPECT_EQ(velda_step_text(c.handle, 0.25, nullptr, 0, out.data(), n, -1), VELDA_BUFFER_TOO_SMALL);
    out[2] = nullptr;
    EXPECT_EQ(velda_step_text(c.handle, 0.25, nullptr, 0, out.data(), n, VELDA_OUTPUT_TEXT_SIZE), VELDA_BAD_VALUE);
    EXPECT_TRUE(c.Says("Output 3 has no buffer")) << c.Message();
    EXPECT_DOUBLE_EQ(c.Elapsed(), 0);
}

TEST(ClientHandBack, ElapsedHoursWithoutARunAreRefused)
{
    Client c;
    ASSERT_NE(c.handle, nullptr);
    double hours = -1;
    EXPECT_EQ(velda_elapsed_hours(c.handle, &hours), VELDA_NO_RUN);
    EXPECT_TRUE(c.Says("No run is open")) << c.Message();
    EXPECT_EQ(hours, 0);
}

// The names a refusal of BOGUS lists as taken ("... it takes A, B, C").
std::vector<std::string> TakenNames(const std::string& message)
{
    std::vector<std::string> names;
    const std::size_t at = message.find(" it takes ");
    if (at == std::string::npos)
        return names;
    std::string list = message.substr(at + 10);
    list = list.substr(0, list.find('\n'));
    for (std::size_t begin = 0; begin < list.size();) {
        std::size_t end = list.find(", ", begin);
        if (end == std::string::npos)
            end = list.size();
        names.push_back(list.substr(begin, end - begin));
        begin = end + 2;
    }
    return names;
}

TEST(ClientHandBack, TheUnitsTakeAndGiveTheNamesThePageListsAndNoOthers)
{
    const auto tables = testing::PageTables("### Inputs and outputs of the sample's units");
    ASSERT_EQ(tables.size(),
              3u);  // the reactor's inputs and outputs, the settler's inputs
    Client c;
    c.Open(1, {});
    // Refused on the sample with why: the reactor's stages run at fixed KLa, its model 11
    // doses no metal and it wastes nothing (the settler wastes); the settler's return is set
    // as a flow, and it wastes a fixed flow, which no MLSS set point controls.
    struct Unit {
        const char* name;
        const testing::PageTable& inputs;
        int32_t stage;
        std::set<std::string> refusedHere;
    };
    const Unit units[] = {
        {"Biological reactor",
         tables[0],
         5,
         {"KLA_MIN", "DO_SP", "DO-Setpoint", "METAL_FLOW", "METAL_CONC", "WASTE", "WASTE_RUN", "WASTE_CYCLE"}},
        {"Final settler", tables[2], 1, {"RAS_RATIO", "MLSS_SP"}}};
    for (const Unit& unit : units) {
        const std::set<std::string>& refusedHere = unit.refusedHere;
        const std::vector<std::string> page = testing::PageNames(unit.inputs);
        for (const testing::PageRow& row : unit.inputs)
            for (const std::string& name : row.names) {
                SCOPED_TRACE(std::string(unit.name) + " " + name);
                const bool blower = name.rfind("BLOWER", 0) == 0;
                const velda_exchange_item item = {unit.name, name.c_str(), blower ? 1 : unit.stage, 0};
                const int32_t status = velda_set_inputs(c.handle, &item, 1);
                if (refusedHere.count(name)) {
                    EXPECT_EQ(status, VELDA_NAME_NOT_FOUND);
                    continue;
                }
                ASSERT_EQ(status, VELDA_OK) << c.Message();
                // A number above the range the page gives is refused with that range.
                const std::size_t to = row.last.find(" 0 to ");
                if (to == std::string::npos)
                    continue;
                const double highest = std::stod(row.last.substr(to + 6));
                const double over[1] = {highest * 10};
                std::vector<double> out(kOutputs.size());
                EXPECT_EQ(velda_step(c.handle, 0.25, over, 1, out.data(), static_cast<int32_t>(out.size())),
                          VELDA_BAD_VALUE);
                char range[64];
                std::snprintf(range, sizeof range, "0 to %.0f", highest);
                EXPECT_TRUE(c.Says(range)) << c.Message();
            }
        // Every name the unit says it takes is on the page.
        const velda_exchange_item bogus = {unit.name, "BOGUS", unit.stage, 0};
        ASSERT_EQ(velda_set_inputs(c.handle, &bogus, 1), VELDA_NAME_NOT_FOUND);
        const std::vector<std::string> taken = TakenNames(c.Message());
        EXPECT_FALSE(taken.empty()) << c.Message();
        for (const std::string& name : taken)
            EXPECT_NE(std::find(page.begin(), page.end(), name), page.end()) << unit.name << " takes " << name;
    }
    // The reactor gives every name of its outputs' table.
    for (const std::string& name : testing::PageNames(tables[1])) {
        const velda_exchange_item item = {"Biological reactor", name.c_str(), 1, 0};
        EXPECT_EQ(velda_set_outputs(c.handle, &item, 1), VELDA_OK) << c.Message();
    }
    EXPECT_DOUBLE_EQ(c.Elapsed(), 0);
}

TEST(ClientHandBack, ASettlerValueAboveItsRangeIsRefusedWithTheRange)
{
    Client c;
    c.Open(1, {{"Final settler", "RAS_FLOW", 1, 0}, {"Final settler", "WASTE_RUN", 1, 0}});
    std::vector<double> out(kOutputs.size());
    const int32_t n = static_cast<int32_t>(out.size());
    const double flow[2] = {1e7, -999};
    EXPECT_EQ(velda_step(c.handle, 0.25, flow, 2, out.data(), n), VELDA_BAD_VALUE);
    EXPECT_TRUE(c.Says("RAS_FLOW must be from 0 to 1000000 m3/h")) << c.Message();
    const double run[2] = {-999, 10001};
    EXPECT_EQ(velda_step(c.handle, 0.25, run, 2, out.data(), n), VELDA_BAD_VALUE);
    EXPECT_TRUE(c.Says("WASTE_RUN must be from 0 to 10000 h")) << c.Message();
    EXPECT_DOUBLE_EQ(c.Elapsed(), 0);
}

}  // namespace
}  // namespace velda::frontend
