#pragma once
// The floc-blanket clarifier of the chemically assisted settler: the dosed water enters
// the floor of an upflow tank of N layers of equal thickness. Its settleable solids enter
// the floor layer as free floc, which rises with the upflow, settles at the terminal
// velocity of the floc and is captured by the blanket; the blanket settles with a hindered
// velocity and a flux limiter between layers; sludge is drawn from the take-off layer. The
// liquid is one completely mixed volume.
//
// Clarifier state (element 1 first): temperature, pH, the bulk determinands (stream
// values 4 on, 44 or 64 of them, VolS and NonVolS only their settleable part), the
// non-settleable volatile and non-volatile solids, then per layer from the floor the free
// floc X and the blanket solids Z (mg/l).

namespace velda::engine {

struct FlocBlanketSettings {
  double flocDiameter = 50.0;  // micrometres
  double area = 0.0, depth = 0.0;
  int method = 1;         // desludging: 1 continuous, 2 on blanket level, 3 timed
  int frequency = 0;      // per day, a whole number
  double duration = 0.0;  // h
  int layers = 1;
  double rate = 0.0;         // % of the inflow
  double flocDensity = 0.0;  // kg/m3
  double takeOff = 0.0;      // height above the floor, m
  double settleable = 1.0;   // fraction of the inflow solids
  double threshold = 0.0;    // blanket volume fraction, %
  double flocculation = 0.0, shape = 0.0, exponent = 0.0;
  double freeVelocity = 0.0;  // m/h
  double wetToDry = 0.0;
};

// The layer the sludge is drawn from: the nearest to the take-off height, at least 1.
int take_off_layer(double takeOff, double depth, int layers);
// The blanket's volume fraction at blanket solids Z (mg/l).
double blanket_fraction(double Z, const FlocBlanketSettings& s);
// The sludge flow (m3/h) at time t of an inflow Q, from the clarifier's layer pairs: the
// one rule both the derivative routine and the output routine draw by, so that the sludge
// that leaves is the sludge the layers lose. Never below 0 nor above Q.
double sludge_draw(double t, double Q, const double* layerPairs, const FlocBlanketSettings& s);

// The layer derivatives (pairs X, Z per layer) with upflow Q below and Qout above the
// take-off layer nt, Qs drawn there, settling velocities v (m/h, per layer), free-floc
// terminal velocity vt (m/h) and settleable inflow solids Cs (mg/l).
void BLANKET(const double* Y, double* DY, double A, int N, int nt, double Q, double Qout, double dz,
             double Qs, const double* v, double rhoF, double kf, double Cs, double vt);

// The clarifier derivatives of the dosed stream D (93 values): FBC with 44 determinands,
// IND_FBC with 64.
void FBC(double t, const double* D, const double* Y, double* DY, const FlocBlanketSettings& s);
void IND_FBC(double t, const double* D, const double* Y, double* DY, const FlocBlanketSettings& s);

}  // namespace velda::engine
