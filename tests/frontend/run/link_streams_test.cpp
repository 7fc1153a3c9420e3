// What the units read of their links' streams in a real run of the sample
// works: each results step the units see the streams the step reports, so the
// tank's loading follows its inlet stream, the settler's pumps run while their
// links carry flow, and a digester put on the tank's inlet link reads that
// flow.

#include "benchmark_sample.h"

#include "units/digestion/adm1_digester.h"

#include <map>

namespace velda::frontend::testing {
namespace {

class LinkStreams : public BenchmarkSample {
protected:
    void RunOneDay()
    {
        ASSERT_TRUE(sim().OpenRunById(1, false));
        CurrentRun& run = sim().run();
        run.EndTime = run.StartTime + 1;
        run.RecomputeTimesteps();
        ASSERT_EQ(sim().Go(), 0) << session->shell().diagnostics.log().text();
    }
    std::string Named(const char* module, UnitId id, const char* name)
    {
        return session->modules().registry().Find(module)->GetNamedValue(id, 0, name);
    }
};

TEST_F(LinkStreams, TheUnitsReadTheStreamsOfTheirLinksAtEachResultsStep)
{
    RunOneDay();
    const LinkId inlet = Tank().LinkIDs[aeration_link::Inlet];
    const std::vector<ProfileRecord> in = StreamFile(1, inlet);
    ASSERT_EQ(in.size(), 97u);

    // The benchmark tank's F/M (column 21 of a stage line) is the inlet's daily
    // flow times its COD (soluble and particulate BOD and inert COD) over the
    // tank's volume times its active and inert solids as COD, volume-weighted
    // over the stages: components 3 and 4 by the BOD of volatile solids, 5 and 6
    // by that of biomass, and 13.
    const auto tank = UnitFile("00101001.ASA");
    ASSERT_EQ(tank.size(), 97u * 5u);
    const RunClock& clock = session->modules().run().clock;
    const double rV = clock.bodOfVolatileSolids, rB = clock.bodOfBiomass;
    std::map<double, double> solids, fm;
    for (const auto& line : tank) {
        const auto stage = static_cast<std::size_t>(line[1]);
        auto c = [&line](int k) { return line[static_cast<std::size_t>(k + 1)]; };
        solids[line[0]] +=
            Tank().Stages[stage - 1].FractionalVolumeOfStage * ((c(3) + c(4)) / rV + (c(5) + c(6)) / rB + c(13));
        fm[line[0]] = line[21];
    }
    int checked = 0;
    for (const ProfileRecord& r : in) {
        const double cod = r.values.Component[kSS] + r.values.Component[kPartBOD] + r.values.Component[kSI] +
                           r.values.Component[kPartInert];
        const double expected = 24 * r.values.Flow * cod / (Tank().Volume * solids.at(r.time));
        ASSERT_GT(expected, 0);
        EXPECT_NEAR(fm.at(r.time), expected, 2e-5 * expected) << "hour " << r.time;
        ++checked;
    }
    EXPECT_EQ(checked, 97);

    // The settler's pumps run while the return and the waste links carry flow.
    const std::vector<ProfileRecord> recycle = StreamFile(1, Settler().LinkIDs[secondary_link::Recycle]);
    ASSERT_FALSE(recycle.empty());
    ASSERT_GT(recycle.back().values.Flow, 0);
    EXPECT_EQ(Named("SECONDRY", Settler().ID, "RAS-PUMP-STATUS"), "RUNNING");
    EXPECT_EQ(Named("SECONDRY", Settler().ID, "SAS-PUMP-STATUS"), "RUNNING");

    // A digester on the tank's inlet link, with no estimate of its own yet, takes
    // its retention time (days) as its volume over that link's last flow.
    auto& digesters = dynamic_cast<ADM1&>(*session->modules().registry().Find("ADM1"));
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(digesters.NewUnit(1, id, name, 0));
    ADM1Record& digester = *digesters.Units().Find(id);
    digester.LinkIDs[adm1_link::Inlet] = inlet;
    digester.state[EndSlot].At(adm1_element::Volume) = 3000;
    digester.HrtEstimate = 0;
    const double flow = in.back().values.Flow;
    EXPECT_NEAR(std::stod(Named("ADM1", id, "HRT")), 3000 / flow / 24, 1e-6 * 3000 / flow / 24);

    // With the run closed no link carries a flow.
    ASSERT_TRUE(sim().CloseRun(false));
    EXPECT_EQ(Named("SECONDRY", Settler().ID, "RAS-PUMP-STATUS"), "STOPPED");
    EXPECT_EQ(Named("ADM1", id, "HRT"), "12") << "no inflow: the first estimate";
}

}  // namespace
}  // namespace velda::frontend::testing
