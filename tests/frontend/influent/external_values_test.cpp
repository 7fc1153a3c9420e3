// Values supplied from outside: the step-wise coupling's and OpenMI's
// quantities in the input's records, delivered to the engine under either
// model, OpenMI's soluble and particulate parts adding up to the value given,
// and flows and temperatures held by sensitivity studies.

#include "influent_fakes.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

class ExternalValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InfluentPorts ports = MakePorts(rec, &run, &streams);
        ports.processNameAt = [](std::int32_t index) -> std::optional<std::string> {
            if (index == 4)
                return std::string("INFLUENT1");
            return std::nullopt;
        };
        influent = std::make_unique<INFLUENT>(std::move(ports));
        influent->NewUnit(InfluentSourceKind::Liquid);
        Input().OutletLinkID = 7;
        streams.streamOfLink = {{7, 2}};
        streams.nameOfLink = {{7, "Crude"}};
        streams.ids = {3, 7};
    }
    InfluentSource& Input() { return influent->Sources()[0]; }

    void Coupling(const std::string& quantity, float value)
    {
        std::string text = std::to_string(value);
        bool flag = false;
        influent->SetCouplingValue(2, quantity, 1.0f, text, flag);
    }

    Recorder rec;
    FakeRun run;
    FakeStreams streams;
    std::unique_ptr<INFLUENT> influent;
};

TEST_F(ExternalValuesTest, CouplingQuantitiesSetTheirDeterminands)
{
    Coupling("BOD", 100);
    EXPECT_FLOAT_EQ(Input().EndValues.Standard(2), 40);
    EXPECT_FLOAT_EQ(Input().EndValues.Standard(4), 60);
    // A COD of 100 is the one in force now (40 + 60) and would change nothing: 200 splits anew.
    Coupling("cod", 200);
    const float cod[] = {72, 8, 108, 12};
    for (int n = 2; n <= 5; ++n) {
        EXPECT_NEAR(Input().EndValues.Standard(n), cod[n - 2], 1e-4) << n;
        EXPECT_EQ(Input().NextRecord.Standard(n), Input().EndValues.Standard(n));
    }
    Coupling("DISCHARGE", 0.5f);
    EXPECT_FLOAT_EQ(Input().EndValues.Flow, 1800);
    EXPECT_EQ(Input().FileNumber, SuppliedFromOutside);

    // A set flag reads the value in force into the text and changes nothing; an unknown
    // name changes nothing.
    std::string text = "12";
    bool flag = true;
    const InfluentRecord before = Input().EndValues;
    influent->SetCouplingValue(2, "DISCHARGE", 1.0f, text, flag);
    EXPECT_EQ(text, "0.5");
    influent->SetCouplingValue(2, "COD", 1.0f, text, flag);
    EXPECT_EQ(text, "200");
    influent->SetCouplingValue(2, "COLOUR", 1.0f, text, flag);
    EXPECT_EQ(text, "-999");
    Coupling("COLOUR", 3);
    EXPECT_EQ(Input().EndValues, before);
}

TEST_F(ExternalValuesTest, SuppliedValuesReachTheEngineUnderEitherModel)
{
    for (int model : {1, 2}) {
        SCOPED_TRACE(model);
        Input().Model = model;
        influent->MarkExternallySupplied({"crude"});
        ASSERT_EQ(Input().FileNumber, SuppliedFromOutside);
        ASSERT_EQ(influent->OpenProfiles().number, 0) << "a supplied input needs no profile";

        // The coupling: values set, shifted, then the interval.
        Coupling("AMMONIA", 25.0f + model);
        influent->ShiftExternalValues();
        ASSERT_EQ(influent->AdvanceProfiles().number, 0);
        FeedPacking p = influent->PackFeeds();
        EXPECT_EQ(p.influentData[3 + 7], 25.0 + model) << "start block";
        EXPECT_EQ(p.influentData[93 + 3 + 7], 25.0 + model) << "end block";

        // OpenMI writes only the end values; the interval delivers them from its start.
        run.elapsed = model;
        influent->SetOpenMIValue(4, "SNH", 30.0f + model);
        run.done = 1;
        ASSERT_EQ(influent->AdvanceProfiles().number, 0);
        p = influent->PackFeeds();
        EXPECT_EQ(p.influentData[3 + 7], 30.0 + model) << "the block the held model uses";
        EXPECT_EQ(p.influentData[93 + 3 + 7], 30.0 + model);
    }
}

TEST_F(ExternalValuesTest, OpenMIPartsAddUpToTheValueSupplied)
{
    influent->openMI.sol_ss = 0.3f;
    influent->openMI.sol_si = 0.4f;
    influent->openMI.sol_sns = 0.6f;
    influent->openMI.sol_sni = 0.7f;
    influent->openMI.sol_sps = 0.2f;
    influent->openMI.sol_spi = 0.9f;
    struct Case {
        const char* name;
        int soluble, particulate;
        float solubleFraction;
    };
    const Case cases[] = {{"SS", 2, 4, 0.3f},    {"SI", 3, 5, 0.4f},    {"SNS", 10, 11, 0.6f},
                          {"SNI", 39, 40, 0.7f}, {"SPS", 43, 41, 0.2f}, {"SPI", 44, 42, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.elapsed += 1;  // a new exchange time: every part is replaced
        influent->SetOpenMIValue(4, c.name, 10);
        const InfluentRecord& r = Input().EndValues;
        EXPECT_NEAR(r.Standard(c.soluble), 10 * c.solubleFraction, 1e-5);
        EXPECT_NEAR(r.Standard(c.particulate), 10 * (1 - c.solubleFraction), 1e-5);
        EXPECT_NEAR(r.Standard(c.soluble) + r.Standard(c.particulate), 10, 1e-5);
    }
}

TEST_F(ExternalValuesTest, OpenMIParticulatesBuildUpWithinOneTime)
{
    influent->openMI.sol_ss = 0.3f;
    run.elapsed = 1;
    influent->SetOpenMIValue(4, "SS", 100);
    influent->SetOpenMIValue(4, "XS", 20);
    EXPECT_NEAR(Input().EndValues.Standard(4), 100 * (1 - 0.3f) + 20, 1e-4);
    run.elapsed = 2;
    influent->SetOpenMIValue(4, "SS", 100);
    EXPECT_NEAR(Input().EndValues.Standard(4), 100 * (1 - 0.3f), 1e-4) << "a new time replaces";
    influent->SetOpenMIValue(3, "SS", 50);
    EXPECT_NEAR(Input().EndValues.Standard(2), 30, 1e-4) << "a process that is no input changes nothing";
}

TEST_F(ExternalValuesTest, HeldFlowAndTemperatureOutlastTheProfile)
{
    TempFolder folder;
    WriteFile(folder / "p.inf", ProfileText({Filled(0, 10), Filled(1, 20)}, 0));
    Input().Filename = (folder / "p.inf").string();
    influent->FixFlow(7, 123);
    influent->FixTemperature(7, 11);
    influent->FixFlow(99, 1);  // a link fed by no input
    ASSERT_EQ(influent->OpenProfiles().number, 0);
    for (int k = 0; k < 4; ++k) {
        run.done = k;
        ASSERT_EQ(influent->AdvanceProfiles().number, 0);
        EXPECT_EQ(Input().StartValues.Flow, 123);
        EXPECT_EQ(Input().EndValues.Flow, 123);
        EXPECT_EQ(Input().EndValues.Temperature, 11);
        EXPECT_NEAR(Input().EndValues.pH, Filled(0, 10 + 2.5f * (k + 1)).pH, 1e-4) << "the rest follows the profile";
    }
}

}  // namespace
}  // namespace velda::frontend::testing
