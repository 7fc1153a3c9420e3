// Makes the sample works database's rows: the benchmark plant (a five-stage
// activated-sludge tank, two anoxic and three aerated stages on the benchmark
// model, and the benchmark's ten-layer settler) with the benchmark's own data
// (benchmark_data.md beside this file gives every value and its source), and two
// runs: run 3, the settling-in run of 150 days on the constant influent from the
// published open-loop steady state, and run 1, which starts where run 3 ended and
// runs the dry-weather influent twice (28 days). The definitions go in by SQL;
// the runs' data are made by the program's own modules, run 3 is run through the
// engine, and both are saved by the run lifecycle.
//
// Usage: make_benchmark_works TEMPLATE.MDB PROGRAM_FOLDER ENGINE_FOLDER DRY.inf CONSTANT.inf OUT.db
// The SQL text under data/samples/ is the dump of OUT.db's rows (see
// data/samples/README.md); this program is how it was made.

#include "dialogs/dialog_dates.h"
#include "run/unattended_session.h"
#include "units/activated_sludge/activated_sludge.h"
#include "units/secondary/final_settlers.h"

#include <SQLiteCpp/Database.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <utility>
#include <string>
#include <vector>

using namespace velda::frontend;

namespace {

constexpr double kInflow = 18446.0 / 24.0;  // m3/h, the influent's mean
constexpr double kCodPerSolids = 4.0 / 3.0;
constexpr double kPerDay = 1.0 / 24.0;
// How the runs are integrated: VODPK with GMRES.
constexpr std::int16_t kMethod = 13;
constexpr float kTolerance = 1e-7f;

const char* kDefinitions = R"SQL(
INSERT INTO Works (ID, Name, Memo, Zoom, LegendName, Author, "Date", Notes, FontName, FontSize, ShowLegend)
VALUES (1, 'Benchmark plant', 'The benchmark plant with the benchmark''s data: two anoxic and three aerated stages and the benchmark''s ten-layer settler, fed with the benchmark''s dry-weather influent.', 1,
        'Benchmark plant', 'Velda', '2026', 'Dry weather', 'Arial', 8, 0);
INSERT INTO Process (WorksID, ID, ProcessTypeID, ProcessModelID, ProcessPictureID, "Index", Name, X, Y, ShowLabel, LabelFont, FontSize, Out1NodeID)
VALUES (1, 1, 0, 1, 1, 1, 'Influent', 60, 200, -1, 'Arial', 8, %OUT1%);
INSERT INTO Process (WorksID, ID, ProcessTypeID, ProcessModelID, ProcessPictureID, "Index", Name, X, Y, ShowLabel, LabelFont, FontSize,
                     In1NodeID, In2NodeID, Out1NodeID, Out2NodeID, NumberOfStages)
VALUES (1, 2, 500, 11, 1, 1, 'Biological reactor', 260, 200, -1, 'Arial', 8, %IN21%, %IN22%, %OUT21%, %OUT22%, 5);
INSERT INTO Process (WorksID, ID, ProcessTypeID, ProcessModelID, ProcessPictureID, "Index", Name, X, Y, ShowLabel, LabelFont, FontSize,
                     In1NodeID, Out1NodeID, Out2NodeID, Out3NodeID, NumberOfStages)
VALUES (1, 3, 700, 11, 1, 1, 'Final settler', 480, 200, -1, 'Arial', 8, %IN31%, %OUT31%, %OUT32%, %OUT33%, 10);
INSERT INTO Link VALUES (1, 1, 'Influent', 1, 1, 2, 1, 0);
INSERT INTO Link VALUES (1, 2, 'Return sludge', 3, 2, 2, 2, 0);
INSERT INTO Link VALUES (1, 3, 'Mixed liquor', 2, 1, 3, 1, 0);
INSERT INTO Link VALUES (1, 4, 'Tank waste', 2, 2, 0, 0, 0);
INSERT INTO Link VALUES (1, 5, 'Effluent', 3, 1, 0, 0, 0);
INSERT INTO Link VALUES (1, 6, 'Waste sludge', 3, 3, 0, 0, 0);
INSERT INTO Influent (WorksID, ID, Name, OutletLinkID, Model) VALUES (1, 1, 'Influent', 1, 1);
INSERT INTO ActivatedSludge VALUES (1, 1, 'Biological reactor', 11, 0, 5, 5, 1, 2, 3, 4, 5999, 5, 1);
INSERT INTO SecondaryTank VALUES (1, 1, 'Final settler', 1500, 4, 1.8, 0, 10, 0, 1, 5, 1, 12, 3, 5, 2, 6, 0.01, 24);
)SQL";

// The benchmark's published open-loop steady state (constant influent) of the
// stages: S_I, S_S, X_I with the decay products X_P, X_S, X_BH, X_BA, S_O, S_NO,
// S_NH, S_ND, X_ND.
constexpr float kStages[5][11] = {
    {30, 2.8082f, 1149.1252f + 448.8519f, 82.1349f, 2551.7658f, 148.3894f, 0.0042984f, 5.3699f, 7.9179f, 1.2166f,
     5.2849f},
    {30, 1.4588f, 1149.1252f + 449.5227f, 76.3862f, 2553.3851f, 148.3091f, 6.3132e-05f, 3.662f, 8.3444f, 0.88206f,
     5.0291f},
    {30, 1.1495f, 1149.1252f + 450.4183f, 64.8549f, 2557.1314f, 148.9413f, 1.7184f, 6.5409f, 5.5479f, 0.82889f,
     4.3924f},
    {30, 0.99532f, 1149.1252f + 451.3147f, 55.694f, 2559.1826f, 149.5271f, 2.4289f, 9.299f, 2.9674f, 0.76679f, 3.879f},
    {30, 0.88949f, 1149.1252f + 452.2111f, 49.3056f, 2559.3436f, 149.7971f, 0.49094f, 10.4152f, 1.7333f, 0.68828f,
     3.5272f},
};
// Suspended solids of the settler's layers from the top (g/m3), published likewise.
constexpr float kLayerSolids[10] = {12.49695f, 18.11321f, 29.54023f, 68.97805f, 356.0747f,
                                    356.0747f, 356.0747f, 356.0747f, 356.0747f, 6393.984f};
constexpr float kStageVolumes[5] = {1000, 1000, 1333, 1333, 1333};
constexpr float kStageKLa[5] = {0, 0, 10, 10, 3.5f};  // per hour

constexpr const char* kSettlingIn = "Settling in, 150 days of constant influent";
constexpr const char* kDryWeather = "Dry weather, 14 days twice";

void SetTank(ACTSLDGERecord& tank)
{
    for (int k = 0; k < 5; ++k) {
        StageData& s = tank.Stages[static_cast<std::size_t>(k)];
        s.FractionalVolumeOfStage = kStageVolumes[k] / 5999.0f;
        s.FractionOfFeedToStage = k == 0 ? 1.0f : 0.0f;
        s.FractionOfRASToStage = k == 0 ? 1.0f : 0.0f;
        s.Controller = 1;  // a fixed KLa
        s.MinimumKLaOfStage = kStageKLa[k];
        s.MaximumKLaOfStage = kStageKLa[k];
        s.KLA1 = kStageKLa[k];
        s.KLA2 = kStageKLa[k];
        s.DOControlStage = static_cast<std::int16_t>(k + 1);
        auto& state = tank.StageState.At(k + 1, StartSlot);
        for (int c = 0; c < 11; ++c)
            state.Comp[static_cast<std::size_t>(c)] = kStages[k][c];
        state.KLa = kStageKLa[k];
        tank.StageState.At(k + 1, EndSlot) = state;
    }
    tank.NumberOfMLSSRecycles = 1;
    tank.MLSSRecycles[0] = {5, 1, static_cast<float>(3 * kInflow)};  // the nitrate recycle
    tank.Temperature[StartSlot] = tank.Temperature[EndSlot] = 15;
    // The benchmark's oxygen saturation and ASM1 parameters at 15 degrees C, rates per
    // hour, without temperature dependence (every coefficient 0).
    tank.DefaultSewageCalibration = FlagFalse;  // the run keeps its own kinetics
    tank.DefaultProcessCalibration = FlagFalse;
    tank.CalculateSaturationDO = FlagFalse;
    tank.SaturationDO = 8;
    const double kinetics[26] = {4.0 * kPerDay,
                                 0,
                                 0.5 * kPerDay,
                                 0,
                                 0.3 * kPerDay,
                                 0,
                                 0.05 * kPerDay,
                                 0,
                                 0.05 * kPerDay,
                                 0,
                                 3.0 * kPerDay,
                                 0,
                                 10.0,
                                 0.2,
                                 0.5,
                                 1.0,
                                 0.4,
                                 0.1,
                                 0,
                                 0.67,
                                 0.24,
                                 0.8,
                                 0.8,
                                 0.08,
                                 0.06,
                                 0.08};
    for (std::size_t k = 0; k < 26; ++k)
        tank.KineticParameters[k] = static_cast<float>(kinetics[k]);
    for (AerationOperationRow& row : tank.Operation.rows) {
        row.WastageFlow = 0;
        row.MLSSSetPoint = 0;
    }
}

void SetSettler(SECONDRYRecord& settler)
{
    // The benchmark's settling velocity, the double exponential with entered values.
    settler.CalibSwgDefault = FlagFalse;  // the run keeps its own settling data
    SettlingCalibration& c = settler.calibration;
    c.SSVIChoice = 1;
    c.VesilindVelocity = static_cast<float>(474.0 * kPerDay);  // v0, m/h
    c.MaximumVelocity = static_cast<float>(250.0 * kPerDay);   // v0', m/h
    c.HinderedParam = 0.000576f;                               // r_h, m3/g
    c.DiscreteParam = 0.00286f;                                // r_p, m3/g
    c.NSettlFraction = 0.00228f;                               // f_ns
    c.FlocOnset = 3000;                                        // X_t, g/m3
    for (SecondaryTankOperationRow& row : settler.operation.rows) {
        row.RASFlow = static_cast<float>(kInflow);  // the return sludge equals the influent
        row.WastageFlow = 385.0f / 24.0f;           // m3/h, all day
        row.WastagePumpRunTime = 24;
        row.WastageInterval = 24;
    }
    const float* last = kStages[4];
    const float particulate = last[2] + last[3] + last[4] + last[5];
    const float solids = static_cast<float>(particulate / kCodPerSolids);
    for (int k = 1; k <= 10; ++k) {
        SettlerLayerState& l = settler.layers.At(k, StartSlot);
        const float f = kLayerSolids[k - 1] / solids;
        l.SolBOD = last[1];
        l.SolCOD = last[0];
        l.SolO2 = last[6];
        l.SolNO3 = last[7];
        l.SolNH3 = last[8];
        l.SolOrgN = last[9];
        // The particulate organic nitrogen of a stream holds the biomass nitrogen too.
        l.PartOrgN = f * (last[10] + 0.08f * (last[4] + last[5]));
        l.XBOD = f * (last[3] + last[4] + last[5]);
        l.XCOD = f * last[2];
        l.VHets = static_cast<float>(f * last[4] / kCodPerSolids);
        l.VAuto = static_cast<float>(f * last[5] / kCodPerSolids);
        l.VolSol = kLayerSolids[k - 1];
        l.NonVolSol = 0;
        l.MLSS = kLayerSolids[k - 1];
        l.NonSettlSolids = 0;
        l.Temperature = 15;
        settler.layers.At(k, EndSlot) = l;
    }
}

// The drawn path of each link, from its outlet's connector to its inlet's (or its free end).
struct Path {
    int link;
    std::vector<std::pair<int, int>> points;
};
const std::vector<Path> kPaths = {
    {1, {{89, 209}, {257, 207}}},
    {2, {{525, 214}, {545, 214}, {545, 280}, {240, 280}, {240, 221}, {257, 221}}},
    {3, {{305, 207}, {390, 207}, {390, 214}, {476, 214}}},
    {4, {{305, 221}, {320, 221}, {320, 300}}},
    {5, {{525, 204}, {620, 204}}},
    {6, {{525, 224}, {535, 224}, {535, 300}}},
};

// The flowsheet's rows with the nodes and segments of the paths filled in.
std::string Definitions()
{
    std::string sql = kDefinitions;
    std::string drawing;
    int node = 0, segment = 0;
    std::map<std::string, int> ends;
    for (const Path& path : kPaths) {
        const int first = node + 1;
        for (std::size_t k = 0; k < path.points.size(); ++k) {
            ++node;
            const int in = k == 0 ? 0 : segment;
            const int out = k + 1 < path.points.size() ? segment + 1 : 0;
            drawing += "INSERT INTO Node VALUES (1, " + std::to_string(node) + ", " + std::to_string(path.link) + ", " +
                       std::to_string(path.points[k].first) + ", " + std::to_string(path.points[k].second) + ", " +
                       std::to_string(in) + ", " + std::to_string(out) + ");\n";
            if (out != 0) {
                ++segment;
                drawing += "INSERT INTO Segment VALUES (1, " + std::to_string(segment) + ", " +
                           std::to_string(path.link) + ", 0, 9, " + std::to_string(path.points[k].first) + ", " +
                           std::to_string(path.points[k].second) + ", " + std::to_string(path.points[k + 1].first) +
                           ", " + std::to_string(path.points[k + 1].second) + ");\n";
            }
        }
        ends["first" + std::to_string(path.link)] = first;
        ends["last" + std::to_string(path.link)] = node;
    }
    const std::pair<const char*, std::string> marks[] = {
        {"%OUT1%", "first1"},  {"%IN21%", "last1"},   {"%IN22%", "last2"},
        {"%OUT21%", "first3"}, {"%OUT22%", "first4"}, {"%IN31%", "last3"},
        {"%OUT31%", "first5"}, {"%OUT32%", "first2"}, {"%OUT33%", "first6"}};
    for (const auto& [mark, end] : marks)
        sql.replace(sql.find(mark), std::string(mark).size(), std::to_string(ends[end]));
    return sql + drawing;
}

bool Fail(const std::string& what)
{
    std::cerr << what << "\n";
    return false;
}

bool Make(const std::filesystem::path& program, const std::filesystem::path& engine, const std::filesystem::path& dry,
          const std::filesystem::path& constant, const std::filesystem::path& out)
{
    {
        SQLite::Database db(out.string(), SQLite::OPEN_READWRITE);
        db.exec(Definitions());
    }
    const std::filesystem::path user = out.parent_path() / "make_benchmark_works_user";
    std::filesystem::create_directories(user);
    for (const std::filesystem::path& profile : {dry, constant})
        std::filesystem::copy_file(profile, user / profile.filename(),
                                   std::filesystem::copy_options::overwrite_existing);

    UnattendedSession session(out, user, program, {engine});
    if (!session.OpenWorksById(1))
        return Fail("the works cannot be opened");
    SIMULATE& sim = session.simulate();
    ACTSLDGE* tankModule = dynamic_cast<ACTSLDGE*>(session.modules().registry().Find("ACTSLDGE"));
    SECONDRY* settlerModule = dynamic_cast<SECONDRY*>(session.modules().registry().Find("SECONDRY"));
    if (tankModule == nullptr || settlerModule == nullptr)
        return Fail("the modules are not registered");

    const double start = DateSerial(2026, 1, 1).value();
    const auto define = [&](RunId id, const std::string& name) {
        sim.ColdStartDefaults(id, name);
        CurrentRun& run = sim.run();
        run.StartTime = start - 150;
        run.EndTime = start;
        run.InputTimestep = 24;  // the influent does not change: a day per engine call
        run.OutputTimestep = 24;
        run.IntegrationMethod = kMethod;
        run.RelativeTolerance = kTolerance;
        run.AbsoluteTolerance = kTolerance;
        run.BODOfVolatileSolids = static_cast<float>(kCodPerSolids);
        run.BODOfBiomass = static_cast<float>(kCodPerSolids);
        run.RecomputeTimesteps();
        sim.influents().SetProfileFile(0, constant.filename().string(), 0);
        SetTank(tankModule->Units().At(1));
        SetSettler(settlerModule->Units().At(1));
    };

    // The settling-in run: 150 days of constant influent from the published steady state.
    define(3, kSettlingIn);
    sim.CloseRun(false);
    define(3, kSettlingIn);
    if (const MessageNumber r = sim.Go(); r != 0 || !sim.run().IsFinished()) {
        for (const std::string& line : session.Diagnostics())
            std::cerr << line << "\n";
        std::cerr << session.shell().diagnostics.log().text() << "\n";
        return Fail("the settling-in run failed with " + std::to_string(r));
    }
    if (!sim.SaveRun())
        return Fail("the settling-in run cannot be saved");
    sim.CloseRun(false);

    // The sample's run starts where the settling-in ended and runs the dry weather twice.
    if (!sim.WarmStartFrom(3, 1, kDryWeather))
        return Fail("the warm start failed");
    CurrentRun& run = sim.run();
    run.StartTime = start;
    run.EndTime = start + 28;
    run.InputTimestep = 0.25;
    run.OutputTimestep = 0.25;
    run.RecomputeTimesteps();
    sim.influents().SetProfileFile(0, dry.filename().string(), 0);
    if (!sim.SaveRun())
        return Fail("the run cannot be saved");
    sim.CloseRun(false);
    std::filesystem::remove_all(user);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::cerr
            << "usage: make_benchmark_works TEMPLATE.MDB PROGRAM_FOLDER ENGINE_FOLDER DRY.inf CONSTANT.inf OUT.db\n";
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[6]);
    std::filesystem::copy_file(argv[1], out, std::filesystem::copy_options::overwrite_existing);
    try {
        return Make(argv[2], argv[3], argv[4], argv[5], out) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
