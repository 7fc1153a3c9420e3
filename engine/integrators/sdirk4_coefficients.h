#pragma once
// The two coefficient sets of the five-stage singly diagonally implicit Runge-Kutta
// method of order 4 (method 27), in the increment form the step uses: stage i solves
// Z_i - h*GAMMA*f(x + c_i*h, y + Z_i) = sum_{j<i} ALPHA(i,j)*Z_j, the new state is
// y + Z_5, the embedded increment E·Z gives the error, D the continuation polynomial of
// an accepted step and P the Newton starting values of stages 2 to 4.

namespace velda::engine {

struct Sdirk4Coefficients {
  double GAMMA;
  double C2, C3, C4;
  double A21;
  double A31, A32;
  double A41, A42, A43;
  double A51, A52, A53, A54;
  double E1, E2, E3, E4;
  double D[4][5];  // D[k-1][j-1]: coefficient k of the continuation polynomial, stage j
  double P2;
  double P31, P32;
  double P41, P43;
};

// Set 1 (GAMMA = 1/4) or set 2 (GAMMA = 4/15, the default); any other number gives set 2.
Sdirk4Coefficients sdirk4_coefficients(int set);

}  // namespace velda::engine
