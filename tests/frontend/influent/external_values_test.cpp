// Values supplied from outside: the step-wise coupling's and OpenMI's
// quantities in the input's records, delivered to the engine under either
// model, OpenMI's quantities setting what they read and nothing else,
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

TEST_F(ExternalValuesTest, AnOpenMIQuantitySetsWhatItReadsAndNothingElse)
{
    influent->openMI.sol_ss = 0.3;
    influent->openMI.sol_xs = 0.5;
    InfluentRecord& r = Input().EndValues;
    // SS reads S_S + 0.5 X_S = 4 + 4: set to 16, both parts are doubled; S_I stays.
    r.Standard(2) = 4;
    r.Standard(3) = 30;
    r.Standard(4) = 8;
    ASSERT_EQ(influent->SetOpenMIValue(4, "SS", 16), "");
    EXPECT_FLOAT_EQ(r.Standard(2), 8);
    EXPECT_FLOAT_EQ(r.Standard(4), 16);
    EXPECT_FLOAT_EQ(r.Standard(3), 30);
    // Handed back as it reads, nothing moves; set on parts that are all 0, the true soluble
    // fraction splits it: S_S = 0.3 k and X_S = 0.7 k read 0.3 k + 0.35 k = 10.
    const InfluentRecord before = r;
    ASSERT_EQ(influent->SetOpenMIValue(4, "SS", 16), "");
    EXPECT_EQ(r.standard, before.standard);
    r.Standard(2) = r.Standard(4) = 0;
    ASSERT_EQ(influent->SetOpenMIValue(4, "SS", 10), "");
    EXPECT_NEAR(r.Standard(2), 3 / 0.65, 1e-5);
    EXPECT_NEAR(r.Standard(4), 7 / 0.65, 1e-5);
    // The flow comes in m3/s.
    ASSERT_EQ(influent->SetOpenMIValue(4, "Q", 0.5), "");
    EXPECT_FLOAT_EQ(r.Flow, 1800);
}

TEST_F(ExternalValuesTest, OpenMIValuesComposeAndOneTheConstantsCannotSplitSetsNothing)
{
    InfluentRecord& r = Input().EndValues;
    // Each value is set on what the earlier ones left: XS after SS leaves SS as set.
    ASSERT_EQ(influent->SetOpenMIValue(4, "SS", 100), "");
    ASSERT_EQ(influent->SetOpenMIValue(4, "XS", 20), "");
    EXPECT_FLOAT_EQ(r.Standard(2), 100);
    EXPECT_FLOAT_EQ(r.Standard(4), 20);
    // Under constants of 0 no COD gives BOD: a BOD is refused with the reason, and nothing set.
    const InfluentRecord before = r;
    EXPECT_NE(influent->SetOpenMIValue(4, "BOD", 180).find("no COD gives BOD"), std::string::npos);
    EXPECT_EQ(r.standard, before.standard);
    EXPECT_EQ(influent->SetOpenMIValue(3, "SS", 50), "");
    EXPECT_FLOAT_EQ(r.Standard(2), 100) << "a process that is no input changes nothing";
}

// Under a phosphorus-removing model a profile without organic phosphorus delivers what the
// model implies: each phosphorus quantity read off the stream and handed back is that value,
// so it changes nothing and the other three columns go on being implied.
TEST_F(ExternalValuesTest, AnImpliedPhosphorusHandedBackLeavesTheInputAsItIs)
{
    OrganicPhosphorusContents asm2d;
    asm2d.solubleDegradable = 0.01, asm2d.solubleInert = 0.002, asm2d.particulateInert = 0.01;
    asm2d.particulateDegradable = 0.01, asm2d.biomass = 0.02, asm2d.solidsOfBiomass = 0.9;
    InfluentPorts ports = MakePorts(rec, &run, &streams);
    ports.processNameAt = [](std::int32_t index) -> std::optional<std::string> {
        return index == 4 ? std::optional<std::string>("INFLUENT1") : std::nullopt;
    };
    ports.organicPhosphorus = [&asm2d] { return std::optional<OrganicPhosphorusContents>(asm2d); };
    INFLUENT lane(std::move(ports));
    lane.NewUnit(InfluentSourceKind::Liquid);
    InfluentSource& s = lane.Sources()[0];
    s.OutletLinkID = 7;
    s.StartValues = s.EndValues = Filled(0, 20);
    for (InfluentRecord* r : {&s.StartValues, &s.EndValues})
        for (int n = 41; n <= 44; ++n)
            r->Standard(n) = 0;
    lane.openMI.sol_xps = 0.2;
    lane.openMI.sol_xpi = 0.1;
    const InfluentRecord delivered = INFLUENT::AsDelivered(s.EndValues, s.Units, asm2d);
    ASSERT_GT(delivered.Standard(42), 0) << "the fixture implies phosphorus";
    const InfluentRecord before = s.EndValues;
    for (const char* quantity : {"XPS", "XPI", "SPS", "SPI"}) {
        SCOPED_TRACE(quantity);
        ASSERT_EQ(lane.SetOpenMIValue(4, quantity, OpenMIQuantityValue(quantity, lane.openMI, delivered)), "");
        EXPECT_EQ(s.EndValues.standard, before.standard);
    }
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
