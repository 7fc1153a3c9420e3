#pragma once
// Air flow and oxygen transfer of a diffused-air tank. KLA gives the transfer
// coefficient (1/h) that an air flow Q (m3/h) produces in a tank of volume V (m3) and
// liquid surface A (m2), from the gas velocity, hold-up and bubble size; QGAS inverts
// it by bracketing and bisection, to 1 % of the air flow.

namespace velda::engine {

// Transfer coefficient for the air flow Q; a negative flow counts by its magnitude.
// No air gives no transfer (0). A and V must be positive.
double KLA(double Q, double V, double A);

// The air flow whose transfer coefficient is KT: the middle of a bracket [QL, QH]
// with KLA(QL) < KT <= KLA(QH) and QH - QL at most 1 % of QL + QH. A wanted coefficient
// of 0 or less, or a tank of no volume, gives 0; one that is not a number gives NaN.
double QGAS(double KT, double V, double A);

}  // namespace velda::engine
