#pragma once
// The engine slices of the activated-sludge units on the lane models the engine
// integrates (ASM1 and its variants, the benchmark tank, ASM3), laid out as the
// engine's lane routines read them:
//
// parameters: 1 stages N, 2 volume, 3 wastage method, 4 wastage stage, 5 MLSS
//   control stage, 6 recycles m (0 in a ditch), 7 saturation DO (-1: computed),
//   then the volume, feed and returned-sludge fractions and the DO control stage
//   (N each), the recycles' from and to stages (m each, tanks only), then the
//   model's kinetic parameters;
// operation: 1 controller gain, 2 integral time, 3 MLSS set point, 4 wastage
//   flow, 5 pump run time, 6 wastage interval, then eight blocks of N (the
//   aeration law, two law-dependent levels, the highest and lowest KLa, the two
//   law values, DO3), then the recycle flows (m);
// states: the temperature, per stage the components and the DO controller's
//   integral, then the wastage controller's integral;
// outputs: per stage KLa, then oxygen transferred, then the further outputs (one
//   block on the plant lanes, five on the benchmark tank).

#include "units/activated_sludge/as_records.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velda::frontend {

struct LaneShape {
    int components = 0;   // state values per stage before the DO integral
    int kinetics = 0;     // kinetic parameters of the slice
    int outputBlocks = 3; // outputs per stage
};

// The lane shape of an engine model code; none for a code the engine has no lane for.
inline std::optional<LaneShape> LaneShapeOf(std::int32_t engineCode)
{
    switch (engineCode) {
    case 510: return LaneShape{13, 26, 3};
    case 511: return LaneShape{13, 26, 6};
    case 512: return LaneShape{15, 26, 3};
    case 513: return LaneShape{16, 31, 3};
    case 530: return LaneShape{14, 46, 3};
    case 610: return LaneShape{13, 26, 3};
    case 630: return LaneShape{14, 46, 3};
    default: return std::nullopt;
    }
}

// The law values of a stage's aeration control, by its law.
inline std::pair<double, double> LawValues(const StageData& s)
{
    switch (s.Controller) {
    case 2: return {s.DOon, s.DOoff};
    case 3:
    case 4: return {s.DOSetPoint, s.DOSetPoint};
    case 5: return {s.NO3on, s.NO3off};
    case 6: return {s.DO1, s.DO2};
    case 7: return {s.TimeOn, s.CycleTime};
    default: return {0, 0};
    }
}

// The eight per-stage blocks of the operation slice, stages 1 to N in each.
// A value the law does not use is 0 (never what an earlier step left).
inline void AppendAerationBlocks(std::vector<double>& v, const StageData* stages, int n)
{
    auto block = [&](auto value) {
        for (int i = 0; i < n; ++i)
            v.push_back(static_cast<double>(value(stages[i])));
    };
    auto law = [](const StageData& s) { return static_cast<int>(s.Controller); };
    block([&](const StageData& s) { return static_cast<double>(s.Controller); });
    block([&](const StageData& s) {
        const int l = law(s);
        return (l == 3 || l == 4) ? s.Gain : (l == 1 || l == 2 || l == 5 || l == 6 || l == 7) ? s.MaximumKLaOfStage : 0.0f;
    });
    block([&](const StageData& s) {
        const int l = law(s);
        return (l == 3 || l == 4) ? s.IntegralTime : l == 6 ? s.KLA1 : (l == 1 || l == 2 || l == 5 || l == 7) ? s.KLA2 : 0.0f;
    });
    block([&](const StageData& s) {
        const int l = law(s);
        return l == 6 ? s.KLA2 : (l >= 1 && l <= 7) ? s.MaximumKLaOfStage : 0.0f;
    });
    block([&](const StageData& s) { return (law(s) >= 1 && law(s) <= 7) ? s.MinimumKLaOfStage : 0.0f; });
    block([&](const StageData& s) { return LawValues(s).first; });
    block([&](const StageData& s) { return LawValues(s).second; });
    block([](const StageData& s) { return s.DO3; });
}

}  // namespace velda::frontend
