#include "models/sludge_processing/dewatering.h"

#include <algorithm>

#include "models/hydraulic/stream_records.h"
#include "models/settlers/particulate_flags.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

using hydraulic::stream_record;

constexpr int kVolatile = 9, kNonVolatile = 10;
constexpr int kFirstDigestion = 68, kDigestionComponents = 26;
constexpr int kFirstParticulateDigestion = 13, kLastParticulateDigestion = 24;
constexpr int kChemicals = 5;
constexpr double kTonnesPerGram = 1e-6;
constexpr double kGramsPerKilogram = 1000.0;
constexpr double kGramsPerPercent = 1e4;  // a cake of 1 % dry solids holds 10000 g/m3

}  // namespace

void DEWATERX(const int32_t&, const double* feed, double* outlet, const double& F) {
  for (int c = 1; c <= kStandardDeterminands; ++c)
    outlet[c - 1] = particulate(c) ? F * feed[c - 1] : feed[c - 1];
}

void DEWATERADM1(const int32_t& n, const double* feed, double* outlet, const double& F) {
  for (int c = 1; c <= n; ++c) {
    const bool solid = c >= kFirstParticulateDigestion && c <= kLastParticulateDigestion;
    outlet[c - 1] = solid ? F * feed[c - 1] : feed[c - 1];
  }
}

namespace {

// The dry solids a feed carries, g/m3. A digester's sludge carries its organic solids as
// digestion components (kg COD/m3), not as volatile solids: they weigh as the converter
// back to the determinands would write them. A stream into or out of a converter carries
// the same sludge in both sets, so the larger of the two counts it once.
template <class Record>
double feed_solids(const Record& in, double bodVolatileSolids) {
  double digested = 0.0;
  for (int j = kFirstParticulateDigestion; j <= kLastParticulateDigestion; ++j)
    digested += in(kFirstDigestion - 1 + j);
  const double volatileOfDigested =
      bodVolatileSolids > 0.0 ? kGramsPerKilogram * digested / bodVolatileSolids : 0.0;
  return std::max(in(kVolatile), volatileOfDigested) + in(kNonVolatile);
}

}  // namespace

void DEWATER1S(double* S, ProcessRecord PR, const double* operations, double* outputs,
               double bodVolatileSolids) {
  const auto O = one_based(operations);
  auto out = one_based(outputs);
  const auto in = stream_record(static_cast<const double*>(S), PR.inlet(1));
  auto cake = stream_record(S, PR.outlet(1));
  auto filtrate = stream_record(S, PR.outlet(2));
  const double Q = in(kFlow);
  const double Ms = Q * feed_solids(in, bodVolatileSolids);
  const double Mt = Ms * kTonnesPerGram;
  double Mc = 0.0;
  for (int k = 1; k <= kChemicals; ++k) {
    out(k) = Mt * O(k + 2);
    Mc += out(k);
  }
  // A recovery beyond 0 to 100 % would leave one outlet with negative solids.
  const double recovery = std::clamp(O(2), 0.0, 100.0) * 0.01;
  const double Mk = recovery * Ms + Mc * kGramsPerKilogram;
  // A cake without dry solids cannot be formed: nothing goes to it.
  const double Qc = O(1) > 0.0 ? Mk / (O(1) * kGramsPerPercent) : 0.0;
  const double Qf = Q - Qc;
  if (Qf <= 0.0) {
    ZERO1(filtrate.data());
    hydraulic::copy_record(cake, in);
    return;
  }
  if (Qc <= 0.0) {
    ZERO1(cake.data());
    hydraulic::copy_record(filtrate, in);
    return;
  }
  cake(kFlow) = Qc;
  filtrate(kFlow) = Qf;
  for (auto o : {cake, filtrate}) {
    o(kTemperature) = in(kTemperature);
    o(kPH) = in(kPH);
  }
  const double Fc = recovery * Q / Qc, Ff = (1.0 - recovery) * Q / Qf;
  const int32_t n44 = kStandardDeterminands, n26 = kDigestionComponents;
  DEWATERX(n44, in.at(kFirstComponent), cake.at(kFirstComponent), Fc);
  DEWATERX(n44, in.at(kFirstComponent), filtrate.at(kFirstComponent), Ff);
  DEWATERADM1(n26, in.at(kFirstDigestion), cake.at(kFirstDigestion), Fc);
  DEWATERADM1(n26, in.at(kFirstDigestion), filtrate.at(kFirstDigestion), Ff);
  // The industrial compounds are all dissolved: both outlets carry the feed's
  // concentrations, so their loads split as the water does.
  for (auto o : {cake, filtrate})
    hydraulic::pass_on(o, in, hydraulic::kFirstIndustrialElement,
                       hydraulic::kLastIndustrialElement);
  cake(kNonVolatile) += Mc * kGramsPerKilogram / Qc;
}

}  // namespace velda::engine
