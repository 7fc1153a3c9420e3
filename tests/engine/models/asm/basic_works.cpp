#include "basic_works.h"

namespace basic_works {
namespace {

// ASM1 parameters per hour at 15 degrees Celsius.
std::vector<double> asm1_parameters(const Options& o) {
  return {0.25,
          0.069,
          0.032,
          0.098,
          0.026,
          0.069,
          0.002,
          0.069,
          0.0033,
          0.069,
          0.125,
          0.11,
          20.0,
          0.2,
          0.5,
          1.0,
          0.4,
          0.03,
          0.11,
          0.67,
          0.24,
          o.anoxicGrowth,
          0.4,
          0.086,
          o.decayProductNitrogen,
          0.08};
}

std::vector<double> asm3_parameters() {
  return {0.058925, 0.069315, 0.02465,  0.104982, 0.147314, 0.069315, 0.005893, 0.069315,
          0.002946, 0.069315, 0.005893, 0.069315, 0.002946, 0.069315, 0.003608, 0.109861,
          0.001318, 0.091629, 2,        0.2,      0.5,      0.01,     0.1,      1,
          0.5,      1,        0.5,      0.102062, 0.040547, 1,        0.63,     0.54,
          0.85,     0.8,      0.24,     0.6,      0.01,     0.03,     0.02,     0.04,
          0.07,     0.75,     0.75,     0.9,      0.2,      0.0};
}

// ASM2d parameters per hour at 15 degrees Celsius, the front end's defaults but for the
// nitrogen content of X_I, which the influent below carries as 0.02.
std::vector<double> asm2d_parameters(const Options& o) {
  return {0.176776,    0.069314, 0.034105, 0.040047, 0.02465,
          0.104982,    0.011785, 0.06934,  0.005892, 0.06934,
          0.003608,    0.109861, 0.005892, 0.069314, 0.005892,
          0.069314,    0.102062, 0.040546, 0.007216, -0.10986,
          0.088388,    0.069314, 0.102062, 0.040546, 0.051031,
          0.040546,    0.041666, 0.0,      0.025,    0.0,
          0.2,         0.2,      0.2,      0.5,      0.5,
          0.5,         0.5,      0.05,     0.05,     1.0,
          4.0,         20.0,     4.0,      4.0,      0.01,
          0.2,         0.01,     0.01,     0.01,     0.34,
          0.02,        0.01,     0.6,      0.1,      o.anoxicHeterotrophs,
          o.anoxicPao, 0.63,     0.63,     0.24,     0.1,
          0.1,         0.1,      0.0,      0.2,      0.4,
          0.07,        0.02,     0.01,     0.03,     0.02,
          0.04,        0.0,      0.01,     0.01,     0.01,
          0.75,        0.75,     0.9,      3.45,     4.87};
}

// A first guess of a stage's state, near what the works settles to.
std::vector<double> stage_guess(Model m, double T, int stage, bool anoxic) {
  const double DO = stage == 1 && anoxic ? 0.2 : 2.0;
  if (m == Model::Asm1) {
    // S_I S_S X_I X_S X_BH X_BA S_O S_NO S_NH S_ND X_ND S_P X_II, integral
    return {30, 4, 1200, 60, 1600, 90, DO, 6, 2, 0.8, 4, 6, 350, 0};
  }
  (void)T;
  if (m == Model::Asm2d) {
    // S_O2 S_F S_A S_NH4 S_NO3 S_PO4 S_I X_I X_S X_H X_PAO X_PP X_PHA X_AUT X_TSS X_MeOH
    // X_MeP, integral
    return {DO, 2, 1, 2, 6, 3, 30, 1200, 60, 1500, 200, 40, 10, 90, 2800, 0, 0, 0};
  }
  if (m == Model::Asm2dAlk) {
    // ... X_MeP, S_ALK, integral
    return {DO, 2, 1, 2, 6, 3, 30, 1200, 60, 1500, 200, 40, 10, 90, 2800, 0, 0, 4, 0};
  }
  // S_O2 S_I S_S S_NH4 S_N2 S_NOX S_ALK X_I X_S X_H X_STO X_A X_SS S_P, integral
  return {DO, 30, 3, 2, 18, 6, 3, 1200, 60, 1400, 40, 90, 2500, 6, 0};
}

}  // namespace

std::array<double, 93> influent_record(const Options& o) {
  std::array<double, 93> r{};
  r[0] = o.inflow;
  r[1] = o.temperature;
  r[2] = 7.0;
  auto v = [&r](int element) -> double& { return r[element - 1]; };
  v(5) = 100.0;  // SolBOD
  v(6) = 30.0;   // SolInertCOD
  v(7) = 200.0;  // PartBOD
  v(8) = 50.0;   // PartInertCOD
  v(9) = 176.0;  // VolS
  v(10) = 40.0;  // NonVolS
  v(11) = 30.0;  // SolNH3
  v(12) = 0.0;   // SolNO3
  v(13) = 3.0;   // SolOrgN: 0.03 of SolBOD
  v(14) = 8.0;   // PartOrgN: 0.04 of PartBOD
  v(15) = 6.0;   // SolPO4
  v(29) = 7.0;   // Alkalinity
  if (o.model == Model::Asm3 || asm2d_like(o.model)) {
    v(42) = 0.3;  // sndon: 0.01 of SolInertCOD
    v(43) = 1.0;  // xndon: 0.02 of PartInertCOD
  }
  if (asm2d_like(o.model)) {
    // The phosphorus of the COD fractions by the ASM2d contents.
    v(44) = 2.0;  // xpo4: 0.01 of PartBOD
    v(45) = 0.5;  // xndpo4: 0.01 of PartInertCOD
    v(46) = 1.0;  // sorgpo4: 0.01 of SolBOD
  }
  return r;
}

Works::Works(const Options& o) : options(o) {
  EngineCase& w = ec;
  w.add_streams(8);
  const double T = o.temperature;

  // Primary tank: two stages; every particulate fraction settles with the same share,
  // so that the settled sewage keeps the feed's proportions.
  std::vector<double> primaryStates(2 * 73, 0.0);
  primaryStates[72] = primaryStates[145] = T;
  w.add_unit(203, {kInfluent}, {kSettled, kPrimarySludge},
             {2, 300.0, 900.0, 7.2, 1.3, 0.0, 0.6, 0.6, 0.6, 0.6, 1.05}, {0.05}, primaryStates, {});

  // Lane.
  const int N = kStages, m = 1;
  std::vector<double> P1 = {double(N), kLaneVolume, 0.0, 3.0, 3.0, double(m), -1.0};
  P1.insert(P1.end(), std::begin(kStageFractions), std::end(kStageFractions));
  P1.insert(P1.end(), {1, 0, 0});  // FF
  P1.insert(P1.end(), {1, 0, 0});  // FR
  P1.insert(P1.end(), {1, 2, 3});  // TANK
  P1.insert(P1.end(), {3});        // FROM
  P1.insert(P1.end(), {1});        // TO
  auto kinetics = o.model == Model::Asm1   ? asm1_parameters(o)
                  : o.model == Model::Asm3 ? asm3_parameters()
                                           : asm2d_parameters(o);
  // The alkalinity lane's half-saturations of alkalinity (mol/m3), after the 80.
  if (o.model == Model::Asm2dAlk) kinetics.insert(kinetics.end(), {0.1, 0.1, 0.5, 0.1});
  P1.insert(P1.end(), kinetics.begin(), kinetics.end());
  std::vector<double> P2 = {0, 0, 0, 0, 0, 0};
  if (asm2d_like(o.model)) P2.insert(P2.end(), {0, 0, 0});  // no metal dose
  // Stage 1 unaerated (a fixed coefficient of 0) or, like stages 2 and 3, under
  // proportional-integral control.
  const double first = o.anoxicFirstStage ? 0.0 : 1.0;
  P2.insert(P2.end(), {o.anoxicFirstStage ? 1.0 : 4.0, 4, 4});           // METH
  P2.insert(P2.end(), {5 * first, 5, 5});                                // K
  P2.insert(P2.end(), {o.anoxicFirstStage ? 1.0 : 0.25, 0.25, 0.25});    // TAU_I
  P2.insert(P2.end(), {20 * first, 20, 20});                             // KLAMAX
  P2.insert(P2.end(), {0, 0, 0});                                        // KLAMIN
  P2.insert(P2.end(), {kDOSetPoint * first, kDOSetPoint, kDOSetPoint});  // SP1
  P2.insert(P2.end(), {0, 0, 0, 0, 0, 0});                               // SP2, SP3
  P2.insert(P2.end(), {o.recirculation});                                // QR
  std::vector<double> Y = {T};
  for (int i = 1; i <= N; ++i) {
    const auto s = stage_guess(o.model, T, i, o.anoxicFirstStage);
    Y.insert(Y.end(), s.begin(), s.end());
  }
  Y.push_back(0.0);
  const int32_t code = o.model == Model::Asm1    ? 510
                       : o.model == Model::Asm3  ? 530
                       : o.model == Model::Asm2d ? 524
                       : o.competing             ? 527
                                                 : 526;
  w.add_unit(code, {kSettled, kReturn}, {kMixedLiquor, kLaneWaste}, P1, P2, Y,
             std::vector<double>(3 * N, 0.0));

  // Settler: 10 layers, fed at layer 5, Takacs settling in m/h, wastage of the MLSS of
  // the lane's last stage.
  const std::vector<double> P = {
      800.0,   3200.0, double(kLayers),         5.0,           19.75, 0.000576, 0.00286, 10.42,
      0.00228, 3000.0, double(o.wastageMethod), double(kLane), 3.0,   0.005,    48.0};
  const std::vector<double> U = {-o.returnFlow, o.wastageFlow, 24.0, 0.0, o.mlssSetPoint, 0.0};
  w.add_unit(711, {kMixedLiquor}, {kEffluent, kReturn, kWaste}, P, U,
             std::vector<double>(46 * kLayers + 1, 0.0), {});

  const int32_t* lanes = w.processes.data() + 11 * (kLane - 1);
  lanePar = lanes[6];
  laneOp = lanes[7];
  laneStates = lanes[8];
  laneOutputs = lanes[9];
  settlerPar = w.processes[11 * (kSettler - 1) + 6];
  settlerOp = w.processes[11 * (kSettler - 1) + 7];
  settlerStates = w.processes[11 * (kSettler - 1) + 8];
  primaryPar = w.processes[6];

  w.add_feed(kInfluent, 1, o.inflow, o.inflow);
  const auto record = influent_record(o);
  set_influent(record, record);

  w.integerControl[4] = 1;  // recycle passes until the flows agree
  w.integerControl[5] = 6;
  w.rc(1) = 1e-4;
  w.rc(2) = 1e-4;
  w.rc(7) = kBodVolatileSolids;
  w.rc(8) = kBodBiomass;
  w.rc(10) = 1e-9;

  // The settler starts from the mixed liquor of the lane's first guess: the streams of
  // a call of no length, its layers filled in proportion to a thickening profile.
  w.tEnd = w.tStart;
  w.call();
  const double layerSolids[kLayers] = {20, 20, 25, 30, 1500, 3500, 5000, 6500, 8000, 9000};
  const double mlSolids = stream(kMixedLiquor, 9) + stream(kMixedLiquor, 10);
  for (int i = 1; i <= kLayers; ++i) {
    double* layer = w.states.data() + settlerStates - 1 + 46 * (i - 1);
    for (int c = 1; c <= 44; ++c) {
      const bool particulate = (c >= 4 && c <= 7) || c == 11 || (c >= 14 && c <= 25) ||
                               (c >= 30 && c <= 37) || (c >= 40 && c <= 42);
      const double value = stream(kMixedLiquor, c + 3);
      layer[c - 1] = particulate && mlSolids > 0 ? value * layerSolids[i - 1] / mlSolids : value;
    }
    layer[12] = 0.0;  // no oxygen in the sludge blanket
    layer[45] = T;
  }
  w.status() = -1;
}

void Works::set_influent(const std::array<double, 93>& atStart,
                         const std::array<double, 93>& atEnd) {
  std::copy(atStart.begin(), atStart.end(), ec.influent.begin());
  std::copy(atEnd.begin(), atEnd.end(), ec.influent.begin() + 93);
}

bool Works::run_to(double tEnd, double interval) {
  while (ec.tStart < tEnd - 1e-9) {
    ec.tEnd = std::min(ec.tStart + interval, tEnd);
    ec.call();
    if (ec.status() != 2 && ec.status() != -2) return false;
  }
  return true;
}

double Works::lane(int i, int c) const {
  return ec.states[laneStates - 1 + 1 + stride() * (i - 1) + c - 1];
}
double Works::lane_kla(int i) const { return ec.outputs[laneOutputs - 1 + i - 1]; }
double Works::lane_uptake(int i) const { return ec.outputs[laneOutputs - 1 + 2 * kStages + i - 1]; }

}  // namespace basic_works
