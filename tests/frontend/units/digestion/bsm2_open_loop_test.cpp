// The plant-wide benchmark's open loop as one works of the program's units: the
// influent with the thickener's overflow and the reject water through a mixer into the
// Otterpohl primary tank, its effluent with the external carbon into the five-stage
// benchmark tank and its ten-layer settler, the waste sludge through the thickener, the
// primary and thickened sludges together through the converter to digestion
// components, the ADM1 digester with the benchmark's constants, the converter back, the
// dewatering unit and the reject water's storage tank. Run through the built engine
// library by the run's passes for 200 days of the one-plant benchmark's constant
// influent at 15 °C, as the benchmark's reference run was, and compared with that run's
// streams at day 200 (data/samples/bsm2_open_loop.txt gives every number with its
// source). A long run: left out of the sanitizer pass.

#include "frontend/run/engine_pass_fixture.h"
#include "shell/program_state.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/digestion/adm1_digester.h"
#include "units/digestion/stream_converters.h"
#include "units/primary/primary.h"
#include "units/routing/routing_modules.h"
#include "units/secondary/final_settlers.h"
#include "units/sludge_treatment/dewatering.h"
#include "units/sludge_treatment/thickener.h"
#include "units/storage/holding_tanks.h"

#include "bsm2_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace velda::frontend::testing {
namespace {

using namespace bsm2;

// Links, numbered as the streams: 1 influent, 2 carbon, 3 primary inflow, 4 primary
// effluent, 5 primary sludge, 6 the tank's feed, 7 mixed liquor, 8 return sludge,
// 9 effluent, 10 thickener overflow, 11 waste sludge, 12 thickened sludge, 13 the
// digester's sludge, 14 as digestion components, 15 digested, 16 reject water,
// 17 digested as activated-sludge components, 18 dewatered sludge, 19 the tank's own
// waste (none), 20 heating water in, 21 heating water out, 22 gas, 23 pumped from the
// storage tank, 24 its overflow, 25 both, returned.
enum Stream {
    kInfluent = 1,
    kCarbon,
    kPrimaryIn,
    kPrimaryEffluent,
    kPrimarySludge,
    kTankFeed,
    kMixedLiquor,
    kReturn,
    kEffluent,
    kOverflow,
    kWaste,
    kThickened,
    kDigesterSludge,
    kDigestionComponents,
    kDigested,
    kReject,
    kBack,
    kDewatered,
    kTankWaste,
    kHeatingIn,
    kHeatingOut,
    kGas,
    kStoragePumped,
    kStorageOverflow,
    kStored,
    kStreams = kStored
};

constexpr double kDay = 24;
constexpr double kCodPerSolids = 4.0 / 3.0;  // the benchmark's 0.75 g TSS per g particulate COD
constexpr double kIXB = 0.08;                // the benchmark's nitrogen of the biomass, g N/g COD
constexpr double kIXP = 0.06;                // and of its inerts, which the stream carries
constexpr int kStages = 5, kLayers = 10;

// A benchmark vector as a stream record of the works' units: the degradable COD holds
// the biomass, the volatile solids are the TSS, the biomass is given as its solids.
void ToStream(const Values& b, double* f)
{
    auto at = [f](int element) -> double& { return f[element - 1]; };
    auto v = [&b](int k) { return b.count(k) != 0 ? b.at(k) : 0.0; };
    at(VELDA_SR_FLOW) = v(Q) / kDay;
    at(VELDA_SR_TEMPERATURE) = v(T);
    at(VELDA_SR_PH) = 7;
    at(VELDA_SR_SOL_INERT_COD) = v(SI);
    at(VELDA_SR_SOL_BOD) = v(SS);
    at(VELDA_SR_PART_BOD) = v(XS) + v(XBH) + v(XBA);
    at(VELDA_SR_PART_INERT_COD) = v(XI) + v(XP);
    at(VELDA_SR_V_HET) = v(XBH) / kCodPerSolids;
    at(VELDA_SR_V_AUTO) = v(XBA) / kCodPerSolids;
    at(VELDA_SR_VOL_S) = v(TSS);
    at(VELDA_SR_SOL_O2) = v(SO);
    at(VELDA_SR_SOL_NO3) = v(SNO);
    at(VELDA_SR_SOL_NH3) = v(SNH);
    at(VELDA_SR_SOL_ORG_N) = v(SND);
    at(VELDA_SR_PART_ORG_N) = v(XND) + kIXB * (v(XBH) + v(XBA));
    at(VELDA_SR_XNDON) = double(static_cast<float>(kIXP)) * (v(XI) + v(XP));
    at(VELDA_SR_ALKALINITY) = v(SALK);
}

// A stream of the run as the benchmark's vector; X_I holds X_P (the program's inert COD
// holds the inert products of decay), X_ND is the particulate organic nitrogen less
// that of the biomass.
Values FromStream(const StreamTable& s, int n)
{
    auto at = [&s, n](int element) { return s.Value(n, element); };
    const double XBHc = at(VELDA_SR_V_HET) * kCodPerSolids, XBAc = at(VELDA_SR_V_AUTO) * kCodPerSolids;
    return {{SI, at(VELDA_SR_SOL_INERT_COD)},
            {SS, at(VELDA_SR_SOL_BOD)},
            {XI, at(VELDA_SR_PART_INERT_COD)},
            {XS, at(VELDA_SR_PART_BOD) - XBHc - XBAc},
            {XBH, XBHc},
            {XBA, XBAc},
            {SO, at(VELDA_SR_SOL_O2)},
            {SNO, at(VELDA_SR_SOL_NO3)},
            {SNH, at(VELDA_SR_SOL_NH3)},
            {SND, at(VELDA_SR_SOL_ORG_N)},
            {XND, at(VELDA_SR_PART_ORG_N) - kIXB * (XBHc + XBAc)},
            {SALK, at(VELDA_SR_ALKALINITY)},
            {TSS, at(VELDA_SR_VOL_S) + at(VELDA_SR_NON_VOL_S)},
            {Q, at(VELDA_SR_FLOW) * kDay},
            {T, at(VELDA_SR_TEMPERATURE)}};
}

// A published vector with X_P folded into X_I, as the program carries them.
Values Folded(Values b)
{
    b[XI] += b.count(XP) != 0 ? b.at(XP) : 0.0;
    b.erase(XP);
    return b;
}

class Bsm2OpenLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        plant = ReadDataSet("bsm2_open_loop.txt");
        interfaces = ReadDataSet("bsm2_interfaces.txt");
        digester = ReadDataSet("bsm2_digester.txt");
        units = ReadDataSet("bsm2_plant_units.txt");
        const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
        library = std::make_unique<EngineLibrary>(std::vector<std::filesystem::path>{
            folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()});
        std::string failure;
        ASSERT_TRUE(library->Bind(failure)) << failure;
        services = StandInServices();
        services.state = &state;
        services.inputStep = [] { return kDay; };
    }

    DataSet plant, interfaces, digester, units;
    std::unique_ptr<EngineLibrary> library;
    ProgramState state;
    UnitServices services;
};

TEST_F(Bsm2OpenLoop, TheWholePlantReachesTheReferenceRunsStreams)
{
    PassWorld w(library.get());
    w.run.InputTimestep = kDay;
    w.run.MaxStepLength = kDay;
    w.run.IntegrationMethod = 13;  // VODPK with GMRES: 2 s here, DVODE's dense Newton 2 min
    w.run.RelativeTolerance = 1e-8f;
    w.run.AbsoluteTolerance = 1e-10f;
    w.run.MinStepLength = 1e-12f;
    w.run.BODOfBiomass = static_cast<float>(kCodPerSolids);
    w.run.BODOfVolatileSolids = static_cast<float>(kCodPerSolids);
    w.run.ConvergenceTolerance = 1e-7f;
    w.run.NumberOfIterations = 100;
    const Values& inflow = plant.at("influent");

    // The mixers: ahead of the primary tank, ahead of the tank (the carbon), and of the
    // two sludges into the digester.
    auto mix3 = MakeFLOWMIX3(services);
    FLOWMIX3Record m3;
    m3.ID = 1;
    m3.Name = "Primary inflow";
    m3.Model = 1;
    m3.LinkIDs = {kInfluent, kOverflow, kStored, kPrimaryIn};
    mix3->Units().Append(m3);
    auto mix2 = MakeFLOWMIX2(services);
    FLOWMIX2Record carbon;
    carbon.ID = 1;
    carbon.Name = "Carbon dose";
    carbon.Model = 1;
    carbon.LinkIDs = {kPrimaryEffluent, kCarbon, kTankFeed};
    mix2->Units().Append(carbon);
    FLOWMIX2Record sludges;
    sludges.ID = 2;
    sludges.Name = "Digester sludge";
    sludges.Model = 1;
    sludges.LinkIDs = {kPrimarySludge, kThickened, kDigesterSludge};
    mix2->Units().Append(sludges);
    FLOWMIX2Record returned;
    returned.ID = 3;
    returned.Name = "Stored reject water";
    returned.Model = 1;
    returned.LinkIDs = {kStoragePumped, kStorageOverflow, kStored};
    mix2->Units().Append(returned);

    // The storage tank of the reject water: pumping nothing, as in the benchmark's open
    // loop, and full, so that it passes all it receives over its top.
    auto storage = MakeCSO(services);
    HoldingTank& storageTank = *storage;
    {
        const Values& st = plant.at("storage");
        HoldingTankRecord t;
        t.ID = 1;
        t.Name = "Reject water storage";
        t.Model = 2;  // all 44 determinands: the alkalinity with them
        t.LinkIDs = {kReject, kStoragePumped, kStorageOverflow};
        ResetHoldingRunData(t, false, static_cast<float>(inflow.at(T)), 0);
        t.calibration = {2, static_cast<float>(st.at(1)), 0};
        t.operation.rows[0].PumpRate = static_cast<float>(st.at(2) / kDay);
        t.states[StartSlot].TankVolume = static_cast<float>(st.at(1));
        t.states[EndSlot] = t.states[StartSlot];
        storage->Units().Append(t);
        ASSERT_EQ(storage->CheckConnections(), 0);
    }

    // The primary tank: the benchmark's law on its fixed particulate share f_X, carried
    // by the efficiency's multiplier on the reference run's inflow (the program's law
    // takes the inlet's share, 0.736 here).
    auto primaries = std::make_unique<PRIMARY>(services);
    const Values& pc = units.at("primary");
    const Values& pin = plant.at("primaryin");
    const double particulate = pin.at(XI) + pin.at(XS) + pin.at(XBH) + pin.at(XBA) + pin.at(XP);
    const double share = particulate / (particulate + pin.at(SI) + pin.at(SS));
    const double multiplier = pc.at(2) * (2.88 * pc.at(3) - 0.118) / pc.at(3) / ((2.88 * share - 0.118) / share);
    {
        PRIMARYRecord u;
        u.ID = 1;
        u.Name = "Primary clarifier";
        u.Model = 10;
        u.NumberOfStages = 1;
        u.Volume = static_cast<float>(pc.at(1));
        u.Area = 300;
        u.LinkIDs = {kPrimaryIn, kPrimaryEffluent, kPrimarySludge};
        u.sewage.SettlFractParticBOD = static_cast<float>(multiplier);
        PrimaryOperationRow row;
        row.SludgePercTS = static_cast<float>(100 * pc.at(4));
        u.operation.ResetTo(row);
        double feed[VELDA_STREAM_RECORD_LENGTH] = {};
        ToStream(pin, feed);
        PrimaryStageState& start = u.stages.At(1, StartSlot);
        for (int e = VELDA_SR_VFA; e < VELDA_SR_VFA + 64; ++e)
            start.V(e - VELDA_SR_VFA + 1) = static_cast<float>(feed[e - 1]);
        start.V(65) = static_cast<float>(pin.at(Q));  // the lagged daily inflow, m3/d
        start.Temperature = static_cast<float>(inflow.at(T));
        u.stages.At(1, EndSlot) = start;
        primaries->Units().Append(u);
    }

    // The five-stage tank on the benchmark's kinetics at 15 °C.
    auto tanks = std::make_unique<ACTSLDGE>(services);
    {
        ACTSLDGERecord tank;
        tank.ID = 1;
        tank.Name = "Activated sludge";
        tank.Model = 11;
        tank.NumberOfStages = kStages;
        double volume = 0;
        for (int i = 1; i <= kStages; ++i)
            volume += plant.at("stage").at(i);
        tank.Volume = static_cast<float>(volume);
        tank.LinkIDs = {kTankFeed, kReturn, kMixedLiquor, kTankWaste};
        tank.WastageMethod = 0;  // the settler wastes
        tank.WastageTank = kStages;
        tank.MLSSControlTank = 0;
        tank.CalculateSaturationDO = FlagFalse;
        tank.SaturationDO = 8;
        for (int i = 0; i < kStages; ++i) {
            StageData& s = tank.Stages[static_cast<std::size_t>(i)];
            s.FractionalVolumeOfStage = static_cast<float>(plant.at("stage").at(i + 1) / volume);
            s.FractionOfFeedToStage = s.FractionOfRASToStage = i == 0 ? 1.0f : 0.0f;
            s.DOControlStage = static_cast<std::int16_t>(i + 1);
            s.Controller = 1;  // a fixed KLa
            s.MaximumKLaOfStage = static_cast<float>(plant.at("kla").at(i + 1) / kDay);
        }
        tank.NumberOfMLSSRecycles = 1;
        tank.MLSSRecycles[0] = {kStages, 1, static_cast<float>(plant.at("flow").at(1) / kDay)};
        AerationOperationRow row;
        tank.Operation.ResetTo(row);
        // The benchmark's kinetics at 15 °C, per hour, without temperature dependence
        // (asm1init_bsm2.m, the one-plant benchmark's set).
        const double d = 1.0 / 24.0;
        const double kinetics[] = {4.0 * d, 0,       0.5 * d, 0,    0.3 * d, 0,    0.05 * d, 0,   0.05 * d,
                                   0,       3.0 * d, 0,       10.0, 0.2,     0.5,  1.0,      0.4, 0.1,
                                   0,       0.67,    0.24,    0.8,  0.8,     0.08, 0.06,     0.08};
        for (std::size_t k = 0; k < std::size(kinetics); ++k)
            tank.KineticParameters[k] = static_cast<float>(kinetics[k]);
        tank.Temperature[StartSlot] = static_cast<float>(inflow.at(T));
        for (int stage = 1; stage <= kStages; ++stage) {
            const std::vector<double>& liquor = plant.at("start").Row(stage);
            for (std::size_t c = 0; c < liquor.size(); ++c)
                tank.StageState.At(stage, StartSlot).Comp[c] = static_cast<float>(liquor[c]);
        }
        tanks->Units().Append(tank);
        ASSERT_EQ(tanks->CheckConnections(), 0);
    }

    // The settler: the tank's last stage thickened to the benchmark's layer profile.
    auto settlers = std::make_unique<SECONDRY>(services);
    {
        const Values& p = plant.at("settler");
        SECONDRYRecord s;
        s.ID = 1;
        s.Name = "Settler";
        s.Model = 12;
        s.Area = static_cast<float>(p.at(1));
        s.Depth = static_cast<float>(p.at(2));
        s.FeedDepth = 2;  // layer 5 of 10
        s.NumberOfStages = kLayers;
        s.LinkIDs = {kMixedLiquor, kEffluent, kReturn, kWaste};
        s.ASorOX = 0;
        s.AerationTankID = 1;
        s.AerationStage = 0;
        s.WastageMethod = 1;  // a fixed waste flow
        SettlingCalibration& c = s.calibration;
        c.SSVIChoice = 1;
        c.MaximumVelocity = static_cast<float>(p.at(3) / kDay);
        c.VesilindVelocity = static_cast<float>(p.at(4) / kDay);
        c.HinderedParam = static_cast<float>(p.at(5));
        c.DiscreteParam = static_cast<float>(p.at(6));
        c.NSettlFraction = static_cast<float>(p.at(7));
        c.FlocOnset = static_cast<float>(p.at(8));
        SecondaryTankOperationRow row;
        row.RASFlow = static_cast<float>(plant.at("flow").at(2) / kDay);
        row.WastageFlow = static_cast<float>(plant.at("flow").at(3) / kDay);
        row.WastagePumpRunTime = 24;
        row.WastageInterval = 24;
        s.operation.ResetTo(row);
        const std::vector<double>& l5 = plant.at("start").Row(kStages);
        const std::vector<double>& profile = plant.at("layers").Row(1);
        const double mlss = (l5[2] + l5[3] + l5[4] + l5[5]) / kCodPerSolids;
        for (int k = 1; k <= kLayers; ++k) {
            SettlerLayerState& l = s.layers.At(k, StartSlot);
            const double f = profile[static_cast<std::size_t>(k - 1)] / mlss;
            l.SolCOD = static_cast<float>(l5[0]);
            l.SolBOD = static_cast<float>(l5[1]);
            l.XCOD = static_cast<float>(f * l5[2]);
            l.XBOD = static_cast<float>(f * (l5[3] + l5[4] + l5[5]));
            l.VHets = static_cast<float>(f * l5[4] / kCodPerSolids);
            l.VAuto = static_cast<float>(f * l5[5] / kCodPerSolids);
            l.VolSol = static_cast<float>(profile[static_cast<std::size_t>(k - 1)]);
            l.SolO2 = static_cast<float>(l5[6]);
            l.SolNO3 = static_cast<float>(l5[7]);
            l.SolNH3 = static_cast<float>(l5[8]);
            l.SolOrgN = static_cast<float>(l5[9]);
            l.PartOrgN = static_cast<float>(f * (l5[10] + kIXB * (l5[4] + l5[5])));
            l.Temperature = static_cast<float>(inflow.at(T));
            s.layers.At(k, EndSlot) = l;
        }
        settlers->Units().Append(s);
    }

    // The thickener and the dewatering unit: the benchmark's ideal separators.
    auto thickeners = std::make_unique<Thickener>(services);
    auto dewaterings = std::make_unique<DEWATER>(services);
    {
        ThickenerRecord t;
        t.ID = 1;
        t.Model = 1;
        t.LinkIDs = {kWaste, kOverflow, kThickened};
        thickeners->Units().Append(t);
        DEWATERRecord d;
        d.ID = 1;
        d.Model = 1;
        d.LinkIDs = {kBack, kReject, kDewatered};
        dewaterings->Units().Append(d);
        ASSERT_EQ(thickeners->ResetRunData(), 0);
        ASSERT_EQ(dewaterings->ResetRunData(), 0);
        auto set = [](SolidsSplitCalibration& c, double solids, double recovery) {
            c = SolidsSplitCalibration{};  // no conditioning chemicals in the benchmark
            c.Solids = static_cast<float>(solids);
            c.Recovery = static_cast<float>(recovery);
        };
        set(thickeners->Units().At(1).calib, units.at("thickener").at(1), units.at("thickener").at(2));
        set(dewaterings->Units().At(1).calib, units.at("dewatering").at(1), units.at("dewatering").at(2));
    }

    // The digester between its two converters, with the benchmark's interface parameters.
    auto there = std::make_unique<AS2ADM>(services, AsmToAdmKind());
    auto back = std::make_unique<ADM2AS>(services, AdmToAsmKind());
    auto adm = std::make_unique<ADM1>(services);
    ADM1& digesters = *adm;
    {
        const Values& p = interfaces.at("interface");
        AS2ADMRecord a;
        a.ID = 1;
        a.Model = 1;
        a.LinkIDs = {kDigesterSludge, kDigestionComponents};
        there->SetDefaults(a);
        for (int k = 1; k <= 10; ++k)
            a.parameters.at(static_cast<std::size_t>(k - 1)) = static_cast<float>(p.at(k));
        there->Units().Append(a);
        ADM1Record u = BenchmarkDigester(digester, interfaces);
        u.LinkIDs = {kDigestionComponents, kHeatingIn, kDigested, kHeatingOut, kGas};
        adm->Units().Append(u);
        ASSERT_EQ(adm->Check(), 0);
        ADM2ASRecord b;
        b.ID = 1;
        b.Model = 1;
        b.LinkIDs = {kDigested, kBack};
        back->SetDefaults(b);
        for (int k = 1; k <= 6; ++k)
            b.parameters.at(static_cast<std::size_t>(k - 1)) = static_cast<float>(p.at(k));
        b.parameters.at(6) = static_cast<float>(p.at(11));
        b.parameters.at(7) = static_cast<float>(p.at(12));
        back->Units().Append(b);
    }

    w.registry.Add(std::move(mix3));
    w.registry.Add(std::move(primaries));
    w.registry.Add(std::move(mix2));
    w.registry.Add(std::move(tanks));
    w.registry.Add(std::move(settlers));
    w.registry.Add(std::move(thickeners));
    w.registry.Add(std::move(there));
    w.registry.Add(std::move(adm));
    w.registry.Add(std::move(back));
    w.registry.Add(std::move(dewaterings));
    w.registry.Add(std::move(storage));
    PositionList<FlowstreamLink> links;
    for (int s = 1; s <= kStreams; ++s)
        links.append(Link(static_cast<std::int16_t>(s)));
    w.streams.AdoptLinks(std::move(links));
    w.streams.ResetRunData();

    // Three feeds: the influent, the carbon (readily degradable COD only) and the
    // digester's heating water (which its held temperature ignores). The converter into
    // the digester takes the temperature and pH of its sludge (15.16 °C, the reject
    // water warming the plant, and pH 7), the benchmark's the digester's 35 °C and pH.
    FeedArrays feeds;
    feeds.feedCount = 3;
    constexpr int L = VELDA_STREAM_RECORD_LENGTH;
    feeds.feedTable = {kInfluent, 1, 2, kCarbon, 1 + 2 * L, 2, kHeatingIn, 1 + 4 * L, 2};
    feeds.influentData.assign(6 * L, 0.0);
    for (int r = 0; r < 2; ++r) {
        ToStream(inflow, feeds.influentData.data() + r * L);
        double* c = feeds.influentData.data() + (2 + r) * L;
        c[VELDA_SR_FLOW - 1] = plant.at("carbon").at(1) / kDay;
        c[VELDA_SR_TEMPERATURE - 1] = inflow.at(T);
        c[VELDA_SR_PH - 1] = 7;
        c[VELDA_SR_SOL_BOD - 1] = plant.at("carbon").at(2);
        double* h = feeds.influentData.data() + (4 + r) * L;
        h[VELDA_SR_FLOW - 1] = 2;
        h[VELDA_SR_TEMPERATURE - 1] = 60;
        h[VELDA_SR_PH - 1] = 7;
    }
    w.feeds = feeds;

    // Day 200, as the reference run: its inert solids still gather slowly (the
    // program's settler feed gains a further 9e-5 of X_I by day 400).
    for (int day = 0; day < 200; ++day)
        ASSERT_EQ(w.Step(), 0) << "day " << day;
    const StreamTable& out = w.dll->Streams();

    // The water line agrees within 5e-5, the sludge line within 9e-4 (the reject
    // water's readily degradable COD: the whole plant at the interface's 35 °C gives
    // 1.1e-3, more alkalinity in the influent more), but for the alkalinity: the
    // program's ASM1 tank carries none, so its outlets (the settler's feed, the
    // effluent, the thickener's overflow) are not compared for it, and the streams that
    // mix with them carry less (the primary inflow 0.6 %); the digester takes its
    // inorganic carbon from the alkalinity of its sludge, whose thickened part carries
    // none, and the reject water's comes out 0.6 % higher.
    struct Compared {
        const char* kind;  // in the data set
        const char* what;
        int stream;
        double tolerance;  // relative, every value but the alkalinity
        bool alkalinity;   // false: the stream comes from the tank, which carries none
    };
    const Compared compared[] = {{"primaryin", "primary inflow", kPrimaryIn, 2e-4, true},
                                 {"primaryeffluent", "primary effluent", kPrimaryEffluent, 2e-4, true},
                                 {"settlerfeed", "settler feed", kMixedLiquor, 2e-4, false},
                                 {"effluent", "effluent", kEffluent, 2e-4, false},
                                 {"overflow", "thickener overflow", kOverflow, 2e-4, false},
                                 {"reject", "reject water", kReject, 2e-3, true},
                                 {"reject", "storage outflow", kStored, 2e-3, true},
                                 {"dewatered", "dewatered sludge", kDewatered, 2e-3, true}};
    constexpr double kAlkalinity = 1e-2;
    for (const Compared& c : compared) {
        const Values run = FromStream(out, c.stream);
        Values published = Folded(plant.at(c.kind));
        if (!c.alkalinity)
            published.erase(SALK);
        double worst = 0;
        int worstAt = 0;
        for (const auto& [k, value] : published) {
            const double got = run.at(k);
            const double tolerance = k == SALK ? kAlkalinity : c.tolerance;
            EXPECT_NEAR(got, value, tolerance * std::fabs(value) + 1e-9) << c.what << " " << ComponentName(k);
            if (value != 0 && k != SALK && std::fabs(got / value - 1) > worst) {
                worst = std::fabs(got / value - 1);
                worstAt = k;
            }
        }
        std::printf("%-18s largest deviation %.2g (%s)", c.what, worst, ComponentName(worstAt));
        if (c.alkalinity)
            std::printf(", alkalinity %.4f against %.4f", run.at(SALK), published.at(SALK));
        std::printf("\n");
    }
    // The storage tank stays full and pumps nothing: what it returns is its overflow.
    EXPECT_EQ(out.Value(kStoragePumped, VELDA_SR_FLOW), 0);
    EXPECT_NEAR(storageTank.Units().At(1).states[EndSlot].TankVolume, plant.at("storage").at(1), 1e-3);
    // The water balances: the influent and the carbon leave as effluent and dewatered sludge.
    const double in = (out.Value(kInfluent, VELDA_SR_FLOW) + out.Value(kCarbon, VELDA_SR_FLOW)) * kDay;
    const double gone = (out.Value(kEffluent, VELDA_SR_FLOW) + out.Value(kDewatered, VELDA_SR_FLOW)) * kDay;
    EXPECT_NEAR(gone, in, 1e-9 * in) << "water";
    const Adm1Block& content = digesters.Units().Find(1)->state[EndSlot];
    const double gas = content.At(adm1_element::HydrogenIons + 7) * kDay;
    std::printf("primary tank's multiplier %.6f (inlet share %.4f); the digester's sludge at %.2f °C and pH %.3f, "
                "the primary inflow at %.3f °C; digester pH %.4f, gas %.2f m3/d\n",
                multiplier, share, out.Value(kDigesterSludge, VELDA_SR_TEMPERATURE),
                out.Value(kDigesterSludge, VELDA_SR_PH), out.Value(kPrimaryIn, VELDA_SR_TEMPERATURE),
                -std::log10(content.At(adm1_element::HydrogenIons)), gas);
}

}  // namespace
}  // namespace velda::frontend::testing
