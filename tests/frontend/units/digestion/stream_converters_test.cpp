// The stream converters: new units, their operation slices of conversion
// parameters, their parameter tables, and a chain of both run through the
// built engine library.

#include "frontend/units/digestion/digestion_fixture.h"

#include "frontend/run/engine_pass_fixture.h"
#include "units/digestion/stream_converters.h"

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

EnginePass Pass(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    return pass;
}

TEST_F(DigestionTest, ConvertersPackTheirConversionParametersAndNothingElse)
{
    AS2ADM toDigestion(services, AsmToAdmKind());
    ADM2AS toSludge(services, AdmToAsmKind());
    state.codModelsInUse = false;
    UnitId a = 0, b = 0;
    std::string name;
    ASSERT_TRUE(toDigestion.NewUnit(Works, a, name, 0));
    EXPECT_EQ(name, "AS2ADM 1");
    EXPECT_TRUE(state.codModelsInUse) << "a converter sets the works' COD basis";
    ASSERT_TRUE(toSludge.NewUnit(Works, b, name, 0));
    toDigestion.Units().Find(a)->LinkIDs = {1, 2};
    toSludge.Units().Find(b)->LinkIDs = {2, 3};
    EXPECT_EQ(toDigestion.CheckConnections(), 0);

    EngineArrays arrays;
    arrays.parameters.count = 5;  // what units registered before took
    arrays.parameters.values.assign(5, 0.0);
    EnginePass pass = Pass(arrays);
    ASSERT_EQ(toDigestion.RegisterProcesses(pass), 0);
    ASSERT_EQ(toSludge.RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 861);
    EXPECT_EQ(arrays.processTable[1].field(process_field::ModelCode), 871);
    EXPECT_EQ(arrays.processMap[1].typeCode, 870);
    EXPECT_EQ(arrays.states.count, 0);
    EXPECT_EQ(arrays.outputs.count, 0);
    EXPECT_EQ(arrays.parameters.count, 5) << "nothing appended";
    EXPECT_EQ(arrays.processTable[0].field(process_field::States), 0);
    arrays.processCount = 0;
    ASSERT_EQ(toDigestion.PackOperation(pass), 0);
    ASSERT_EQ(toSludge.PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, 18);
    std::vector<double> expected;
    for (float f : {0.098f, 0.0376f, 0.08f, 0.06f, 0.0f, 0.06f, 0.7f, 0.4f, 0.68f, 0.0f, 0.098f, 0.0376f, 0.08f, 0.06f,
                    0.0f, 0.06f, 0.79f, 0.0f})
        expected.push_back(f);
    EXPECT_EQ(std::vector<double>(arrays.operation.values.begin(), arrays.operation.values.begin() + 18), expected);
}

TEST_F(DigestionTest, AConverterWritesItsParametersOnlyOnceTheyAreItsOwn)
{
    AS2ADM toDigestion(services, AsmToAdmKind());
    UnitId a = 0, b = 0;
    std::string name;
    ASSERT_TRUE(toDigestion.NewUnit(Works, a, name, 0));
    ASSERT_TRUE(toDigestion.NewUnit(Works, b, name, 0));
    edit = [](DialogValues& values) { values[8] = DialogValue(0.5); };
    EXPECT_EQ(toDigestion.EditCalibSwg(b), FlagTrue);
    EXPECT_EQ(titles.back(), "Sewage calibration data");
    {
        SQLite::Transaction transaction(*db);
        toDigestion.WriteUnits(Works);
        toDigestion.WriteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("AS2ADM"), 2);
    EXPECT_EQ(Rows("AS2ADM_CalibSwg"), 10);
    AS2ADM reopened(services, AsmToAdmKind());
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    ASSERT_EQ(reopened.ReadRunData(Works, TheRun), 0);
    EXPECT_EQ(reopened.Units().Find(a)->CalibSwgDefault, FlagTrue);
    EXPECT_EQ(reopened.Units().Find(a)->parameters[8], 0.68f);
    EXPECT_EQ(reopened.Units().Find(b)->CalibSwgDefault, FlagFalse);
    EXPECT_EQ(reopened.Units().Find(b)->parameters[8], 0.5f);
    // A works without the converter tables opens with none.
    db->exec("DROP TABLE AS2ADM");
    AS2ADM none(services, AsmToAdmKind());
    EXPECT_EQ(none.ReadUnits(Works), 0);
    EXPECT_EQ(none.UnitCount(), 0);
}

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

TEST(DigestionEngineRun, SludgeConvertedToDigestionComponentsAndBackKeepsItsWater)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    UnitServices services = StandInServices();
    ProgramState state;
    services.state = &state;
    auto there = std::make_unique<AS2ADM>(services, AsmToAdmKind());
    auto back = std::make_unique<ADM2AS>(services, AdmToAsmKind());
    AS2ADMRecord a;
    a.ID = 1;
    a.Model = 1;
    a.LinkIDs = {11, 12};
    there->SetDefaults(a);
    there->Units().Append(a);
    ADM2ASRecord b;
    b.ID = 1;
    b.Model = 1;
    b.LinkIDs = {12, 13};
    back->SetDefaults(b);
    back->Units().Append(b);
    w.registry.Add(std::move(there));
    w.registry.Add(std::move(back));
    w.streams.AdoptLinks(Links({Link(11), Link(12), Link(13)}));
    w.streams.ResetRunData();
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    double* f = feeds.influentData.data();
    f[VELDA_SR_FLOW - 1] = 50;
    f[VELDA_SR_TEMPERATURE - 1] = 15;
    f[VELDA_SR_PH - 1] = 7;
    f[VELDA_SR_SOL_BOD - 1] = 200;
    f[VELDA_SR_PART_BOD - 1] = 3000;
    f[VELDA_SR_SOL_NH3 - 1] = 30;
    w.feeds = feeds;
    for (int interval = 0; interval < 7 * 96; ++interval)
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
    const StreamTable& s = w.dll->Streams();
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), 50, 1e-9 * 50) << "water is conserved over the first converter";
    EXPECT_NEAR(s.Value(3, VELDA_SR_FLOW), 50, 1e-9 * 50) << "and over the second";
    double digestion = 0;
    for (int element = 68; element <= 93; ++element)
        digestion += s.Value(2, element);
    EXPECT_GT(digestion, 0) << "the digestion components are computed";
}

}  // namespace
}  // namespace velda::frontend::testing
