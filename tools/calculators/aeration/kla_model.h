#pragma once
// The diffused-air model of the KLa calculator: clean-water KLa from an air flow,
// and the search for the air flow that gives a KLa. Single precision throughout,
// as the model's convergence tests are written for it.

namespace velda::calculators {

// The model state of one KLa calculation (all 0 when there is no air).
struct KlaState {
    float superficialVelocity = 0;  // u, m/s
    float expansionPower = 0;       // P, W
    float holdup = 0;               // gas holdup
    float bubbleDiameter = 0;       // d, m
    float riseVelocity = 0;         // v, m/s
    float kla = 0;                  // 1/h at 20 degrees C
};

// KLa for an air flow airFlow (m3/s at the liquid temperature) in a tank of
// volume (m3) and depth (m).
KlaState ComputeKLa(float airFlow, float volume, float depth);

struct AirFlowSearch {
    bool found = false;  // false when no air flow reaches the target within the search's bounds
    float airFlow = 0;   // m3/s, the last air flow computed
    KlaState state;      // the model state of that air flow
};

// The air flow (m3/s) giving targetKla (1/h at 20 degrees C), by bracketing and
// bisection. The bracket is bounded: a target that no air flow reaches ends the
// search with found = false instead of growing the bracket for ever.
AirFlowSearch FindAirFlow(float targetKla, float volume, float depth);

// The alpha factor estimated from a surfactant concentration (mg/l) for the model
// state of the last calculation; 0 when the state holds no bubbles.
float AlphaFactor(const KlaState& state, float surfactant, float depth);

}  // namespace velda::calculators
