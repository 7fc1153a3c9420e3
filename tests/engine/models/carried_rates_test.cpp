// The rates at which the activated-sludge kinetics move a component that goes with its
// carrier: the organic nitrogen (and ASM2 variant B's organic phosphorus) that the slowly
// biodegradable substrate holds, hydrolysed with it, and the soluble organic nitrogen
// ammonified with the substrate ASM2 refers it to. Each rate is the carrier's rate times
// the component's share, content / carrier, which keeps a finite value as the carrier runs
// out: cut to none where the carrier was not above 0 (ASM1's at 1e-10 g/m3), it jumped there.
// Through the shared law each comes down to none as its carrier does, and is the Parts'
// formula wherever the carrier is more than a trace.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "models/asm/asm1_kinetics.h"
#include "models/asm2/asm2_components.h"
#include "models/asm2/asm2_kinetics.h"
#include "models/asm_variants/benchmark_kinetics.h"
#include "models/asm_variants/variant_b_kinetics.h"
#include "models/biofilm/asm1_film.h"
#include "models/deepshaft/asm2_shaft.h"
#include "models/own_lanes/growth4.h"

namespace velda::engine {
namespace {

// A carried rate at one carrier, and the formula's value of it there: the carrier's rate
// times content over carrier.
struct Carried {
  double rate = 0.0, formula = 0.0;
};

struct Kinetics {
  std::string name;
  // The carried rates of a stage whose carrier holds c g/m3.
  std::function<std::vector<Carried>(double c)> at;
};

void PrintTo(const Kinetics& k, std::ostream* os) { *os << k.name; }

// Every kinetic parameter 1: rates, half-saturation constants, yields and contents alike.
std::vector<double> ones(int n) { return std::vector<double>(static_cast<std::size_t>(n), 1.0); }

// An ASM1 stage (the plant's, the benchmark's and variant B's blocks alike up to 13):
// S_I, S_S, X_I, X_S, X_B,H, X_B,A, S_O, S_NO, S_NH, S_ND, X_ND, then the block's rest.
std::vector<double> asm1_stage(double XS, int size) {
  std::vector<double> C = {30, 5, 50, XS, 1500, 100, 2, 5, 3, 1, 5};
  C.resize(static_cast<std::size_t>(size), 10.0);
  return C;
}

std::vector<Kinetics> kinetics() {
  constexpr int kXND = 11;  // X_ND in an ASM1 block
  std::vector<Kinetics> k;
  k.push_back({"ASM1", [](double c) {
                 const auto C = asm1_stage(c, kAsm1Components);
                 const auto K = ones(kAsm1Parameters);
                 double rho[kAsm1Processes];
                 asm1_rates(C.data(), 15.0, K.data(), rho);
                 return std::vector<Carried>{{rho[7], rho[6] * C[kXND - 1] / c}};
               }});
  k.push_back({"the benchmark's ASM1", [](double c) {
                 const auto C = asm1_stage(c, 11);
                 const auto K = ones(kBenchmarkParameters);
                 double rho[kBenchmarkProcesses];
                 benchmark_rates(C.data(), 15.0, K.data(), rho);
                 return std::vector<Carried>{{rho[7], rho[6] * C[kXND - 1] / c}};
               }});
  k.push_back({"ASM1 variant B", [](double c) {
                 const auto C = asm1_stage(c, kVariantBComponents);
                 const auto K = ones(kVariantBParameters);
                 double rho[kVariantBProcesses];
                 variant_b_rates(C.data(), 15.0, K.data(), rho);
                 std::vector<Carried> r;
                 for (int p : {11, 12, 13}) r.push_back({rho[p], rho[p - 3] * C[kXND - 1] / c});
                 return r;
               }});
  // The ASM1 film's layers (every rate 1 but the decays, which would add to X_ND's rate): the
  // organic nitrogen goes with X_S's hydrolysis, component 9 with component 8.
  k.push_back({"the ASM1 film", [](double c) {
                 std::vector<double> PK = ones(kAsm1Kinetics);
                 PK[4] = PK[6] = 0.0;  // bH, bA
                 std::vector<double> y = {30, 5, 2, 5, 3, 1, 4, c, 5, 50, 100, 1500, 10};
                 Asm1FilmRates r;
                 IA1KIN(PK.data(), y.data(), 15.0, 1.0, 1.0, 1.0, kAsm1FilmComponents, 1, r, true);
                 return std::vector<Carried>{{-r.REACT[0][8], -r.REACT[0][7] * y[8] / c}};
               }});
  // The deep shafts on ASM2 and its variants A and B tie X_P,org's hydrolysis to X_S's.
  for (const auto& [name, m] : {std::pair{"the ASM2 shaft", deepshaft::Asm2Shaft::Asm2},
                                std::pair{"the ASM2 A shaft", deepshaft::Asm2Shaft::A},
                                std::pair{"the ASM2 B shaft", deepshaft::Asm2Shaft::B}}) {
    k.push_back({name, [m](double c) {
                   using namespace asm2;
                   std::vector<double> C(kAsm2Components, 10.0);
                   C[X_S - 1] = c, C[X_H - 1] = 1500, C[S_O2 - 1] = 2, C[X_Porg - 1] = 1;
                   const auto K = ones(kAsm2Parameters);
                   double rho[kAsm2Processes];
                   deepshaft::asm2_shaft_process_rates(m, C.data(), 15.0, K.data(), rho);
                   return std::vector<Carried>{{rho[20], (rho[0] + rho[1] + rho[2]) * 1.0 / c}};
                 }});
  }
  // ASM2 and its variants: the organic nitrogen and phosphorus of X_S go with its
  // hydrolysis (processes 1 to 3), the soluble organic nitrogen with fermentation (4, 6
  // and 8), referred to S_F by variant B and by ASM2 and variant A to X_S, but never to
  // less than S_F: fermentation runs out with S_F, not with X_S.
  for (const auto& [name, v] :
       {std::pair{"ASM2", Asm2Variant::Plain}, std::pair{"ASM2 variant A", Asm2Variant::A},
        std::pair{"ASM2 variant B", Asm2Variant::B}}) {
    for (const bool bySF : {false, true}) {
      k.push_back({std::string(name) + (bySF ? ", S_F the carrier" : ", X_S the carrier"),
                   [v, bySF](double c) {
                     using namespace asm2;
                     std::vector<double> C(kAsm2Components, 10.0);
                     // ASM2 and variant A refer to the larger of the two: both run out.
                     C[X_S - 1] = bySF && v == Asm2Variant::B ? 50.0 : c;
                     C[S_F - 1] = bySF ? c : 20.0;
                     C[X_H - 1] = 1500, C[S_O2 - 1] = 2;
                     C[X_Norg - 1] = 5, C[X_Porg - 1] = 1, C[S_Norg - 1] = 2;
                     const auto K = ones(kAsm2Parameters);
                     double rho[kAsm2Processes];
                     asm2_rates(v, C.data(), 15.0, K.data(), rho);
                     const double hydrolysed = rho[0] + rho[1] + rho[2];
                     const double fermented = rho[3] + rho[5] + rho[7];
                     const double XS = C[X_S - 1], SF = C[S_F - 1];
                     std::vector<Carried> r;
                     if (!bySF) r.push_back({rho[19], hydrolysed * C[X_Norg - 1] / XS});
                     if (!bySF && v == Asm2Variant::B)
                       r.push_back({rho[20], hydrolysed * C[X_Porg - 1] / XS});
                     if (bySF)
                       r.push_back({rho[21], fermented * C[S_Norg - 1] /
                                                 (v == Asm2Variant::B ? SF : std::fmax(XS, SF))});
                     return r;
                   }});
    }
  }
  return k;
}

class CarriedRates : public ::testing::TestWithParam<Kinetics> {};

// At a trace of its carrier, a billionth of a g/m3 or less, a carried rate is no more than
// a millionth of what the formula gives there; at none it is none.
TEST_P(CarriedRates, ComeDownToNoneAsTheCarrierRunsOut) {
  const Kinetics& k = GetParam();
  for (double c : {1e-9, 1e-12}) {
    SCOPED_TRACE(c);
    for (const Carried& r : k.at(c)) {
      ASSERT_GT(r.formula, 0.0);
      EXPECT_LE(std::fabs(r.rate), 1e-6 * r.formula);
    }
  }
  for (const Carried& r : k.at(0.0)) EXPECT_EQ(r.rate, 0.0);
}

// Wherever the carrier holds more than a trace the rate is the formula's.
TEST_P(CarriedRates, AreTheFormulasWhereTheCarrierIsMoreThanATrace) {
  const Kinetics& k = GetParam();
  for (double c : {0.01, 1.0, 80.0}) {
    SCOPED_TRACE(c);
    for (const Carried& r : k.at(c)) EXPECT_NEAR(r.rate, r.formula, 1e-14 * r.formula);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinetics, CarriedRates, ::testing::ValuesIn(kinetics()),
                         [](const ::testing::TestParamInfo<Kinetics>& info) {
                           std::string name;
                           for (char ch : info.param.name)
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

// The fourth generation of the engine's own kinetics hydrolyses its particulate organic
// nitrogen with its particulate BOD: the nitrogen's derivative is continuous as the BOD
// runs out, where the share cut to none at 0 made it jump by the whole hydrolysis.
TEST(CarriedRates, TheFourthGenerationsOrganicNitrogenGoesWithItsParticulateBod) {
  double P[78];
  for (double& p : P) p = 0.5;
  P[6] = 15.0;  // the reference temperature
  const auto nitrogen_rate = [&P](double bod) {
    double y[22] = {1500, 500, 100, 50, 200, 100, 5, 20, bod, 3, 5, 2, 2, 1, 5, 10, 20, 5, 10};
    double dy[22] = {};
    double X[2] = {0.0, 0.0};
    const double fraction = 1.0;
    GROWTH4(P, y, dy, X, 15.0, 1.42, 1.48, 1, 1000.0, &fraction);
    return dy[14];  // the particulate organic nitrogen
  };
  const double none = nitrogen_rate(0.0), full = std::fabs(nitrogen_rate(80.0)) + 1.0;
  for (double bod : {1e-12, 1e-9}) EXPECT_NEAR(nitrogen_rate(bod), none, 1e-9 * full) << bod;
}

}  // namespace
}  // namespace velda::engine
