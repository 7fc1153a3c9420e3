#include "flowsheet/upstream_lookups.h"

#include <cmath>

namespace velda::engine {
namespace {

int32_t whole(double x) { return static_cast<int32_t>(std::trunc(x)); }

// States per stage and the offset of the solids within a stage; offset 0 marks the
// families whose solids follow the pair rule, whose non-volatile solids lie at `rest`.
struct StageLayout {
  int stride;
  int offset;
  int rest = 13;
};
constexpr int kPairRule = 0;

bool stage_layout(int32_t code, StageLayout& out) {
  switch (code) {
  case 501: case 506: case 601: out = {11, 9}; return true;
  case 502: case 507: case 602: out = {12, 9}; return true;
  case 505: case 508: case 605: out = {12, 9}; return true;
  case 503: case 509: case 560: case 603: out = {12, 10}; return true;
  case 504: out = {22, 21}; return true;
  case 561: out = {14, 10}; return true;
  case 510: case 511: case 610: out = {14, kPairRule}; return true;
  // The variant lanes' own MLSS: their non-volatile solids close the stage block.
  case 512: out = {16, kPairRule, 15}; return true;
  case 513: out = {17, kPairRule, 16}; return true;
  case 540: out = {27, kPairRule}; return true;
  case 520: case 521: case 522: case 620: case 621: case 622: out = {23, 15}; return true;
  case 523: case 524: case 525: case 623: case 624: out = {18, 15}; return true;
  case 526: case 527: out = {19, 15}; return true;
  case 541: out = {26, 15}; return true;
  case 530: case 630: out = {15, 13}; return true;
  default: return false;
  }
}

} // namespace

double ASMLSS(const int32_t* record, const double& stage, const double* Y, const double& r1,
              const double& r2) {
  const ProcessRecord pr(record);
  StageLayout layout{};
  if (!stage_layout(pr.model_code(), layout)) return 0.0;
  const int32_t n = whole(stage);
  const auto Yw = one_based(Y);
  const int64_t b = pr.state_start() + int64_t{layout.stride} * (n - 1);
  if (layout.offset != kPairRule) return Yw(b + layout.offset);
  // Evaluated as written: each pair over its own ratio, the quotients added, then the rest.
  return (Yw(b + 3) + Yw(b + 4)) / r1 + (Yw(b + 5) + Yw(b + 6)) / r2 + Yw(b + layout.rest);
}

int32_t ASKINETICS(const int32_t* record, const double* Q) {
  const ProcessRecord pr(record);
  const auto Qw = one_based(Q);
  int32_t k = 1;
  switch (pr.model_code()) {
  case 503: case 509: k = 7 * whole(Qw(1)) + 2 * whole(Qw(8)) + 11; break;
  case 603: k = 7 * whole(Qw(1)) + 11; break;
  case 510: case 511: case 524: case 525: case 530: k = 4 * whole(Qw(1)) + 2 * whole(Qw(6)) + 8; break;
  // The ASM1 variant lanes keep the lane layout of 510: their kinetics follow the
  // same stage and recirculation lists.
  case 512: case 513: k = 4 * whole(Qw(1)) + 2 * whole(Qw(6)) + 8; break;
  case 610: case 624: case 630: k = 4 * whole(Qw(1)) + 8; break;
  default: break;
  }
  return pr.parameter_start() + k - 1;
}

} // namespace velda::engine
