/*
 * Answers, for one stage of a served unit, what its oxygen transfer coefficient, oxygen supply,
 * solids and volume are. Each reader branches on the model code: a batch reactor is read as a
 * single tank with layered states, any other code as a row of stages. The readers test no bounds,
 * so served_stage_fits must have accepted the unit and stage first; it mirrors their index
 * arithmetic, and a change to one needs the same change to the other.
 */
#include "models/site_energy/activated_sludge_details.h"

#include <cmath>

#include "common/slices.h"
#include "common/upstream_lookups.h"
#include "models/asm/slice_checks.h"
#include "models/batch/sbr_layout.h"

namespace velda::engine {
namespace {

constexpr double kSolidsDivisor = 1.48;

// Where the stage volume fractions begin (fraction s at parameter b + s); 0: none.
int volume_base(int32_t code) {
  // With base 8, stage 1 has its fraction in P(9) and stage 3 in P(11).
  switch (code) {
  case 501:
  case 502:
  case 505:
  case 506:
  case 507:
  case 508:
  case 601:
  case 602:
  case 605: return 8;
  case 503:
  case 509:
  case 560:
  case 561:
  case 603: return 10;
  case 510:
  case 511:
  case 512:
  case 513:
  case 520:
  case 521:
  case 522:
  case 523:
  case 524:
  case 525:
  case 526:
  case 527:
  case 530:
  case 540:
  case 541:
  case 610:
  case 620:
  case 621:
  case 622:
  case 623:
  case 624:
  case 630: return 7;
  default: return 0;
  }
}

struct BatchLayers {
  int stride = 0;  // values per layer (models/batch/sbr_layout.h)
  int components[5] = {};
  int count = 0;
};

int stride_of(int32_t code) { return sbr::model_of(code)->stride; }

BatchLayers batch_layers(int32_t code) {
  switch (code) {
  case 1701: return {stride_of(code), {10}, 1};
  case 1702: return {stride_of(code), {3, 4, 5, 6, 13}, 5};
  case 1703:
  case 1704:
  case 1705:
  case 1706:
  case 1707: return {stride_of(code), {15}, 1};
  case 1720: return {stride_of(code), {13}, 1};
  default: return {};
  }
}

int stages_of(ProcessRecord R, const double* PA) {
  return static_cast<int>(std::trunc(slice_of(PA, R.parameter_start())[0]));
}

}  // namespace

// This list, the cases of batch_layers and the codes known to sbr::model_of have to agree: a code
// accepted here but missing in batch_layers would get an MLSS of 0.
bool is_batch_reactor(int32_t code) { return (code >= 1701 && code <= 1707) || code == 1720; }

double GETKLA(ProcessRecord R, int s, const double* OA) {
  const double* O = slice_of(OA, R.output_start());
  return is_batch_reactor(R.model_code()) ? O[0] : O[s - 1];
}

double GETO2SUPPLY(ProcessRecord R, int s, const double* PA, const double* OA) {
  const double* O = slice_of(OA, R.output_start());
  if (is_batch_reactor(R.model_code())) return O[1];
  // The outputs hold one transfer coefficient per stage, then one supply per stage. With 3 stages,
  // the supply of stage 2 is O[4], the fifth output.
  return O[stages_of(R, PA) + s - 1];
}

double GETMLSS(ProcessRecord R, int s, const double* YA, const double* PA) {
  if (is_batch_reactor(R.model_code()))
    return SBRMLSS(R.model_code(), slice_of(YA, R.state_start()),
                   slice_of(PA, R.parameter_start()));
  const double stage = s;
  // Both BOD arguments are the fixed divisor, not the pass's own values that the settlers hand to
  // ASMLSS, so the two results can differ for the same stage.
  return ASMLSS(R.data(), stage, YA, kSolidsDivisor, kSolidsDivisor);
}

int64_t GETVOLUMEBASE(ProcessRecord R) {
  const int b = volume_base(R.model_code());
  if (b == 0) return -1;
  // With parameters starting at element 101 and base 8 this gives 108; stage 1 is then element
  // 109, which is P(9).
  return int64_t{R.parameter_start()} + b - 1;
}

double GETVOLUME(ProcessRecord R, int s, const double* PA, const double* YA) {
  if (is_batch_reactor(R.model_code())) return slice_of(YA, R.state_start())[0];
  const auto P = one_based(slice_of(PA, R.parameter_start()));
  const int b = volume_base(R.model_code());
  return b > 0 ? P(2) * P(b + s) : P(2);
}

double SBRMLSS(int32_t code, const double* y, const double* p) {
  const BatchLayers layers = batch_layers(code);
  if (layers.count == 0) return 0.0;
  const auto Y = one_based(y), P = one_based(p);
  const int L = static_cast<int>(std::trunc(P(1)));
  const double V = Y(1), Vmax = P(3), layer = Vmax / L;
  // The tank fills from the bottom layer L upwards, and f is the layer holding the surface. With L
  // = 10, Vmax = 1000 and V = 450, f is trunc(6.5) = 6, and Vf = 450 - 4 * 100 = 50.
  int f = static_cast<int>(std::trunc(L - L * V / Vmax + 1.0));
  // Above Vmax the formula falls below 1; the top layer then takes all the excess volume.
  if (f < 2) f = 1;
  const double Vf = V - layer * (L - f);
  // Y(1) is the volume and layer 1 begins at Y(2), so j counts from 0 within a layer.
  auto C = [&](int j, int k) { return Y(2 + (k - 1) * layers.stride + j); };
  double sum = 0.0;
  for (int c = 0; c < layers.count; ++c) {
    const int j = layers.components[c];
    double Sj = Vf * C(j, f);
    for (int k = f + 1; k <= L; ++k) Sj += layer * C(j, k);
    sum += Sj;
  }
  return sum / V;
}

bool served_stage_fits(const FlowsheetBlock& fb, double unit, double stage) {
  if (!checks::whole_in(unit, 1, fb.nProcesses)) return false;
  const ProcessRecord R = fb.process(static_cast<int32_t>(std::trunc(unit)));
  const int32_t code = R.model_code();
  if (is_batch_reactor(code)) {
    const BatchLayers layers = batch_layers(code);
    if (!checks::outputs_fit(fb, R, 2) || !checks::parameters_fit(fb, R, 3)) return false;
    const auto P = one_based(static_cast<const double*>(parameter_slice(fb, R)));
    const int64_t L = checks::whole_count(P(1), 100000);
    // Both are divisors in SBRMLSS; written as a negation, the test refuses NaN too.
    if (L < 1 || !(P(3) > 0.0)) return false;
    return checks::states_fit(fb, R, 1 + L * layers.stride);
  }
  if (!checks::parameters_fit(fb, R, 2)) return false;
  const int64_t n = checks::whole_count(parameter_slice(fb, R)[0], checks::kCountLimit);
  if (!checks::whole_in(stage, 1, n)) return false;
  const int64_t s = static_cast<int64_t>(std::trunc(stage));
  const int b = volume_base(code);
  if (b > 0 && !checks::parameters_fit(fb, R, b + s)) return false;
  return checks::outputs_fit(fb, R, n + s) && upstream_stage_readable(fb, R, stage);
}

}  // namespace velda::engine
