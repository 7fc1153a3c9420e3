#include "models/settlers/generic_settler.h"

#include <algorithm>
#include <limits>

#include "models/asm/wastage_control.h"
#include "models/asm/whole_number.h"
#include "models/settlers/generic_settler3.h"
#include "numeric/stream_arithmetic.h"

namespace velda::engine {
namespace {

constexpr int kNonSettleable = 24;
constexpr int kLayerTemperature = 25;
constexpr int kVolS = 6, kNonVolS = 7;
constexpr double kSmallestNormal = std::numeric_limits<double>::min();

OneBased<double> record_of(double* S, int32_t stream) {
  return OneBased<double>(S + int64_t{kStreamLength} * (stream - 1));
}

OneBased<const double> layer(const double* Y, int64_t i) {
  return one_based(Y + int64_t{kGenericLayerValues} * (i - 1));
}

}  // namespace

void SSEDGS(double t, double* S, ProcessRecord PR, const double* Pp, const double* Up,
            const double* Y, double MLSS) {
  const auto P = one_based(Pp);
  const auto U = one_based(Up);
  const int32_t N = whole_number(P(3));
  const int32_t method = whole_number(P(11));
  const int64_t integral = int64_t{kGenericLayerValues} * N + 1;
  const int32_t out1 = PR.outlet(1), out2 = PR.outlet(2), out3 = PR.outlet(3);

  const double Qin = record_of(S, PR.inlet(1))(kFlow);
  const double R = U(1);
  double Qr = -R;
  if (R > 0.0) {
    Qr = R * Qin / (R + 1.0);
    if (Qr < kSmallestNormal) Qr = 0.0;
  }
  Qr = std::min(Qr, Qin);
  record_of(S, out2)(kFlow) = Qr;
  record_of(S, out1)(kFlow) = Qin - Qr;

  // The waste flow is decided afresh in every pass: none without wastage, and under
  // method 4 the return flow switched to the waste line rather than a waste flow of an
  // earlier pass. A stale waste flow would take water and solids out of the tank.
  if (out3 != 0) record_of(S, out3)(kFlow) = 0.0;
  if (method > 0) {
    const double Qlim = std::min(U(2), Qin - Qr);
    WASTE2S(t, S, out3, out2, U(5), method, U(3), U(4), Qlim, MLSS, one_based(Y)(integral), P(14),
            P(15), U(6));
    record_of(S, out1)(kFlow) = Qin - record_of(S, out2)(kFlow) - record_of(S, out3)(kFlow);
  }

  const auto fill = [&](int32_t outlet, int64_t i) {
    if (outlet == 0) return;
    auto out = record_of(S, outlet);
    if (!(out(kFlow) > 0.0)) {
      ZERO1(out.data());
      return;
    }
    const auto y = layer(Y, i);
    out(kTemperature) = y(kLayerTemperature);
    // The non-settleable solids go back to the particulate determinands in proportion.
    settler_layer_outlet(kGenericDeterminands, out.at(kFirstComponent), y.data(),
                         y(kVolS) + y(kNonVolS), y(kNonSettleable),
                         record_of(S, PR.inlet(1)).data());
  };
  fill(out1, 1);
  fill(out2, N);
  fill(out3, N);
}

}  // namespace velda::engine
