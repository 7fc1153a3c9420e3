#pragma once
// A working kinetic block of the industrial client's lane for the tests.

#include <vector>

namespace industrial_test {

// A block of every kinetic parameter (1-based k at P[k - 1]) with all temperature
// coefficients 0, so that the rates hold at every temperature.
inline std::vector<double> parameters() {
  std::vector<double> P(133, 0.0);
  auto p = [&P](int k) -> double& { return P[k - 1]; };
  p(1) = 0.25, p(3) = 0.04, p(5) = 0.05, p(7) = 0.2;
  p(9) = 0.008, p(11) = 0.004, p(13) = 0.008, p(15) = 0.004;
  p(17) = 0.006, p(19) = 0.002, p(21) = 0.005, p(23) = 0.0025;
  p(25) = 2.0, p(26) = 0.2, p(27) = 0.4, p(28) = 0.5, p(29) = 0.01;
  p(30) = 1.0, p(31) = 50.0, p(32) = 200.0, p(33) = 0.5, p(34) = 40.0, p(35) = 150.0;
  p(36) = 0.1, p(37) = 1.0, p(38) = 0.5, p(39) = 0.6;
  p(40) = 0.3, p(41) = 0.4, p(42) = 0.35, p(43) = 0.45, p(44) = 0.05, p(45) = 0.5, p(46) = 0.5;
  p(47) = 0.125, p(49) = 1.0;
  p(50) = 0.63, p(51) = 0.54, p(52) = 0.85, p(53) = 0.8, p(54) = 0.18, p(55) = 0.06;
  p(56) = 0.6, p(57) = 0.01, p(58) = 0.03, p(59) = 0.02, p(60) = 0.04, p(61) = 0.07;
  p(62) = 0.75, p(63) = 0.75, p(64) = 0.9, p(65) = 0.2, p(66) = 0.1;
  p(67) = 0.01, p(69) = 0.02, p(71) = 0.03, p(73) = 0.001, p(75) = 0.5, p(76) = 0.113;
  return P;
}

}  // namespace industrial_test
