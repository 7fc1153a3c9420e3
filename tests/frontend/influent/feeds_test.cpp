// The feed arrays of an engine call: one feed per live input in list order,
// 186 values each, compound profiles marked by a negated stream, and the
// blocks laid out as stream records.

#include "influent_fakes.h"

#include "shell/velda_error.h"
#include "frontend/shell/no_free_descriptor.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

class FeedsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        influent = std::make_unique<INFLUENT>(MakePorts(rec, &run, &streams));
        for (int i = 0; i < 3; ++i)
            influent->NewUnit(InfluentSourceKind::Liquid);
    }
    InfluentSource& Input(int i) { return influent->Sources()[static_cast<std::size_t>(i)]; }

    Recorder rec;
    FakeRun run;
    FakeStreams streams;
    std::unique_ptr<INFLUENT> influent;
};

TEST_F(FeedsTest, TwoLiveInputsAroundADeletedOne)
{
    // Input 1: an AOX profile on link 5 (stream 3), interpolated; input 2
    // deleted; input 3: a plain profile on link 7 (stream 4), held.
    streams.streamOfLink = {{5, 3}, {6, 9}, {7, 4}};
    Input(0).OutletLinkID = 5;
    Input(0).Units = 10;
    Input(0).StartValues = Filled(0, 1);
    Input(0).EndValues = Filled(0.25, 2);
    Input(1).OutletLinkID = 6;
    influent->MarkDeleted(Input(1).ID, true);
    Input(2).OutletLinkID = 7;
    Input(2).Units = 0;
    Input(2).Model = 2;
    Input(2).StartValues = Filled(0, 5);
    Input(2).EndValues = Filled(0.25, 5);

    const FeedPacking p = influent->PackFeeds();
    EXPECT_EQ(p.feedCount, 2);
    EXPECT_EQ(p.feedTable, (std::vector<std::int32_t>{-3, 1, 1, 4, 187, 2}));
    ASSERT_EQ(p.influentData.size(), 372u);

    // Start block of feed 1 from element 1, end block from 94; feed 2 from 187 and 280.
    auto at = [&](int oneBased) { return p.influentData[static_cast<std::size_t>(oneBased - 1)]; };
    const InfluentRecord s1 = Filled(0, 1), e1 = Filled(0, 2), s3 = Filled(0, 5);
    EXPECT_EQ(at(1), s1.Flow);
    EXPECT_EQ(at(2), s1.Temperature);
    EXPECT_EQ(at(3), s1.pH);
    EXPECT_EQ(at(4), s1.Standard(1));
    EXPECT_EQ(at(47), s1.Standard(44));
    EXPECT_EQ(at(48), s1.ind[0]) << "an AOX profile carries its compounds";
    EXPECT_EQ(at(67), s1.ind[19]);
    EXPECT_EQ(at(68), 0) << "but no digestion values";
    EXPECT_EQ(at(93), 0);
    EXPECT_EQ(at(94), e1.Flow);
    EXPECT_EQ(at(94 + 66), e1.ind[19]);
    EXPECT_EQ(at(187), s3.Flow);
    EXPECT_EQ(at(187 + 46), s3.Standard(44));
    EXPECT_EQ(at(187 + 47), 0) << "a plain profile packs no compounds";
    EXPECT_EQ(at(280), s3.Flow);
}

TEST_F(FeedsTest, WhichKindsMarkTheirStreamAndCarryWhichBlocks)
{
    struct Case {
        std::int16_t units;
        bool negated, compounds, digestion;
    };
    const Case cases[] = {{0, false, false, false}, {1, false, false, false},  {2, false, false, false},
                          {3, false, false, false}, {10, true, true, false},   {20, true, true, false},
                          {30, false, true, true},  {40, false, false, false}, {50, false, true, true}};
    streams.streamOfLink = {{1, 8}};
    influent->MarkDeleted(Input(1).ID, true);
    influent->MarkDeleted(Input(2).ID, true);
    Input(0).OutletLinkID = 1;
    Input(0).StartValues = Input(0).EndValues = Filled(0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        Input(0).Units = c.units;
        const FeedPacking p = influent->PackFeeds();
        ASSERT_EQ(p.feedCount, 1);
        EXPECT_EQ(p.feedTable[0], c.negated ? -8 : 8);
        EXPECT_EQ(p.influentData[47] != 0, c.compounds);
        EXPECT_EQ(p.influentData[67] != 0, c.digestion);
    }
}

// The inert particulate COD carries 0.06 of its mass as nitrogen, as the ASM1 family's
// tanks take it: a liquid profile whose columns hold the inert COD (standard 5) and
// leave its nitrogen (standard 40) at 0 delivers it so implied, in both blocks; one that
// gives it keeps its own; the kinds that read no inert COD, and the gas profiles (whose
// first standard columns are gas components), deliver what they hold.
TEST_F(FeedsTest, AnInertCodWithoutItsNitrogenBringsTheNitrogenItImplies)
{
    struct Case {
        std::int16_t units;
        float given;    // standard 40 in the records
        double packed;  // element 43 of both blocks
    };
    constexpr float inertCod = 55.5f;
    const float implied = static_cast<float>(0.06 * inertCod);
    const Case cases[] = {{0, 0, implied},   {2, 0, implied},  {10, 0, implied}, {20, 0, implied},
                          {0, 1.25f, 1.25f}, {20, 2.5f, 2.5f}, {1, 0, 0},        {3, 0, 0},
                          {30, 0, 0},        {40, 0, 0},       {50, 0, 0}};
    streams.streamOfLink = {{1, 8}};
    influent->MarkDeleted(Input(1).ID, true);
    influent->MarkDeleted(Input(2).ID, true);
    Input(0).OutletLinkID = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.units << ", given " << c.given);
        Input(0).Units = c.units;
        Input(0).StartValues = Filled(0, 1);
        Input(0).EndValues = Filled(0.25, 2);
        for (InfluentRecord* r : {&Input(0).StartValues, &Input(0).EndValues}) {
            r->Standard(5) = inertCod;
            r->Standard(40) = c.given;
        }
        const FeedPacking p = influent->PackFeeds();
        ASSERT_EQ(p.influentData.size(), 186u);
        EXPECT_EQ(p.influentData[7], inertCod) << "the inert COD as it stands";
        EXPECT_EQ(p.influentData[42], c.packed) << "start block";
        EXPECT_EQ(p.influentData[93 + 42], c.packed) << "end block";
        EXPECT_EQ(Input(0).StartValues.Standard(40), c.given) << "the input's own record is left as read";
    }
}

// A phosphorus-removing model gives the COD fractions and the biomass organic
// phosphorus: a liquid profile that leaves all four organic phosphorus columns (standards
// 41 to 44) at 0 delivers them as the model's contents imply, the biomass taken out of
// the particulate BOD as the lanes take it; one that gives any keeps its own, a run
// without such a model implies none, and one whose model carries the particulate
// phosphorus itself gets only the other three.
TEST_F(FeedsTest, AProfileWithoutOrganicPhosphorusBringsWhatTheRunsModelImplies)
{
    OrganicPhosphorusContents asm2d;
    asm2d.solubleDegradable = 0.01, asm2d.solubleInert = 0.002, asm2d.particulateInert = 0.01;
    asm2d.particulateDegradable = 0.01, asm2d.biomass = 0.02, asm2d.solidsOfBiomass = 0.9;
    OrganicPhosphorusContents ownState = asm2d;
    ownState.particulateByContents = false;
    struct Case {
        const char* what;
        std::optional<OrganicPhosphorusContents> contents;
        std::int16_t units;
        float given;  // standard 42 in the records
    };
    const Case cases[] = {{"implied", asm2d, 0, 0},
                          {"a COD profile", asm2d, 2, 0},
                          {"given", asm2d, 0, 0.5f},
                          {"no such model", std::nullopt, 0, 0},
                          {"carried by the model", ownState, 0, 0},
                          {"a gas profile", asm2d, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InfluentPorts ports = MakePorts(rec, &run, &streams);
        ports.organicPhosphorus = [&c] { return c.contents; };
        INFLUENT lane(std::move(ports));
        lane.NewUnit(InfluentSourceKind::Liquid);
        streams.streamOfLink = {{1, 8}};
        InfluentSource& s = lane.Sources()[0];
        s.OutletLinkID = 1;
        s.Units = c.units;
        s.StartValues = Filled(0, 1);
        s.EndValues = Filled(0.25, 1);
        for (InfluentRecord* r : {&s.StartValues, &s.EndValues}) {
            for (int n = 41; n <= 44; ++n)
                r->Standard(n) = 0;
            r->Standard(42) = c.given;
            r->Standard(2) = 69.5f, r->Standard(3) = 30, r->Standard(4) = 230.5f, r->Standard(5) = 51.2f;
            r->Standard(14) = 1, r->Standard(18) = 0.9f, r->Standard(20) = 18, r->Standard(22) = 0.45f;
        }
        const FeedPacking p = lane.PackFeeds();
        const double biomass = (18 + 0.9 + 0.45) / 0.9, slow = 230.5 - biomass - 1;
        const bool implied = c.contents && c.given == 0 && c.units != 40;
        const double expected[4] = {implied && c.contents->particulateByContents ? 0.01 * slow + 0.02 * biomass : 0.0,
                                    implied ? 0.01 * 51.2 : c.given, implied ? 0.01 * 69.5 : 0.0,
                                    implied ? 0.002 * 30 : 0.0};
        for (int half : {0, 93})
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(p.influentData[static_cast<std::size_t>(half + 43 + k)], expected[k], 1e-5)
                    << "element " << 44 + k;
        EXPECT_EQ(s.StartValues.Standard(43), 0) << "the input's own record is left as read";
    }
}

TEST_F(FeedsTest, AnInputWithoutEngineStreamIsRaised)
{
    streams.streamOfLink = {{1, 2}};
    Input(0).OutletLinkID = 1;
    Input(1).OutletLinkID = 4;
    influent->MarkDeleted(Input(2).ID, true);
    try {
        influent->PackFeeds();
        FAIL() << "packed an input whose link has no stream";
    } catch (const VeldaError& e) {
        EXPECT_EQ(e.number(), 32082);
    }
}

TEST_F(FeedsTest, ChecksBeforeARun)
{
    // Links: 0 is no link.
    EXPECT_EQ(influent->CheckConnections(), 32289);
    for (int i = 0; i < 3; ++i)
        Input(i).OutletLinkID = static_cast<std::int16_t>(i + 1);
    EXPECT_EQ(influent->CheckConnections(), 0);
    for (int i = 0; i < 3; ++i)
        influent->MarkDeleted(Input(i).ID, true);
    EXPECT_EQ(influent->CheckConnections(), 32288);
    for (int i = 0; i < 3; ++i)
        influent->MarkDeleted(Input(i).ID, false);

    TempFolder folder;
    WriteFile(folder / "a.inf", "0, 1\r\n");
    for (int i = 0; i < 3; ++i)
        Input(i).Filename = (folder / "a.inf").string();
    EXPECT_EQ(influent->CheckProfileFiles(), 0);
    Input(1).Filename = (folder / "b.inf").string();
    // The message names the influent and its file.
    std::string place;
    EXPECT_EQ(influent->CheckProfileFiles(&place), 32291);
    EXPECT_EQ(place, "Influent '" + Input(1).Name + "': its profile file " + (folder / "b.inf").string() +
                         " is neither beside the works database nor where its name leads.");
    // One that is there but cannot be opened says why: here no descriptor is left.
    {
        const testing::NoFreeDescriptor none;
        EXPECT_EQ(influent->CheckProfileFiles(&place), 32291);
    }
    EXPECT_EQ(place, "Influent '" + Input(0).Name + "': its profile file " + (folder / "a.inf").string() +
                         " cannot be opened: this program has as many files open as the system lets it (Too many open "
                         "files).");
    Input(1).FileNumber = SuppliedFromOutside;
    EXPECT_EQ(influent->CheckProfileFiles(), 0) << "an input supplied from outside needs no file";
    Input(1).FileNumber = 0;
    Input(1).Filename.clear();
    EXPECT_EQ(influent->CheckProfileFiles(&place), 32291);
    EXPECT_EQ(place,
              "Influent '" + Input(1).Name + "': no profile file is chosen for it (its input menu, Select profile).");
    run.elapsed = 0.25;
    EXPECT_EQ(influent->CheckProfileFiles(), 0) << "a continued run is not checked again";
}

}  // namespace
}  // namespace velda::frontend::testing
