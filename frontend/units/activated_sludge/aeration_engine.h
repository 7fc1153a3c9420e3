#pragma once
// The engine slices of the activated-sludge units, by model family: the own
// models (1, 2, 5 to 8), the third generation (3, 9, 60, 61) and the IWA
// models (10 to 13, 20 to 28, 30, 40, 41). A tank, a two-feed tank and a ditch
// of the same model share one layout except where the ditch, which has no MLSS
// recycles, carries its recirculation flow in the recycle count's place.
//
// parameters, own models: 1 N, 2 volume, 3 wastage method, 4 wastage stage,
//   5 MLSS control stage, 6 nitrification rate, 7 saturation DO (-1: computed),
//   8 recycles R (ditch: recirculation flow), then the volume, feed and
//   returned-sludge fractions and the DO control stage (N each), the recycles'
//   from and to stages (R each, tanks only), then two model values;
// third generation: as the own models with 6 unused (0) and 9, 10 the unit's
//   gain and integral time, the stage lists then the stages' gains, integral
//   times and control laws (N each), then 30 kinetic parameters;
// IWA: 1 to 5 as above, 6 recycles R (ditch: recirculation flow), 7 saturation
//   DO, then the stage and recycle lists, then the model's kinetic parameters.
// operation, own models: the MLSS set point, wastage flow, pump run time and
//   wastage interval of the row in force, then DO set points, lowest and highest
//   KLa (N each), then the recycle flows (R);
// third generation: the four wastage values, seven blocks of N (first law
//   value, highest and lowest KLa, KLA1, KLA2, DO3, second law value), the
//   recycle flows; model 61 then the dosing stage, metal concentration and flow,
//   kinetic parameters 31 to 36 and two zeros;
// IWA: the unit's gain and integral time and the four wastage values, the metal
//   dose of the ASM2 family (CMetal, QMetal, stage) or of model 41 (stage, dose
//   type, dose, QMetal, CMetal), eight blocks of N (the aeration law, two
//   law-dependent levels, the highest and lowest KLa, the two law values, DO3),
//   then the recycle flows.
// states: the temperature (not the own models), per stage the model's values
//   and the DO controller's integral, then the wastage controller's integral.
// outputs: per stage KLa, then oxygen transferred, then the further outputs
//   (one block; five on the benchmark tank, model 11).

#include "units/activated_sludge/as_records.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velda::frontend {

enum class AerationFamily { Own, ThirdGeneration, Iwa };

struct AerationLayout {
    AerationFamily family = AerationFamily::Own;
    // Per-stage state values before the DO integral: components by their
    // number from 1 (third generation and IWA), or for the own models the ten
    // named values and the model's extra one (XBOD for 2 and 7, XPO4 for 5 and 8).
    std::vector<int> components;
    enum class OwnExtra { None, XBOD, XPO4 } ownExtra = OwnExtra::None;
    int kinetics = 0;      // kinetic parameters of the slice
    int outputBlocks = 3;  // outputs per stage
    // The operation slice's values before the per-stage blocks, and after the recycle flows.
    int operationHeader = 4;
    int operationTail = 0;
    int operationBlocks = 3;  // per-stage blocks of the operation slice
    enum class Dose { None, Metal, Industrial } dose = Dose::None;

    bool HasTemperature() const { return family != AerationFamily::Own; }
    // Values of the parameter slice before the four stage lists.
    int ParameterHeader() const { return family == AerationFamily::Iwa ? 7 : family == AerationFamily::Own ? 8 : 10; }
    int StatesPerStage() const
    {
        return family == AerationFamily::Own ? (ownExtra == OwnExtra::None ? 11 : 12)
                                             : static_cast<int>(components.size()) + 1;
    }
    int StateCount(int n) const { return n * StatesPerStage() + (HasTemperature() ? 2 : 1); }
    // twoFeed: a tank with two feeds, whose second feed's split is one stage list more.
    int ParameterCount(int n, int r, bool twoFeed = false) const
    {
        const int perStage = (family == AerationFamily::ThirdGeneration ? 7 : 4) + (twoFeed ? 1 : 0);
        return ParameterHeader() + perStage * n + 2 * r + (family == AerationFamily::Own ? 2 : kinetics);
    }
    int OperationCount(int n, int r) const { return operationHeader + operationBlocks * n + r + operationTail; }
};

// The layout of a model of the activated-sludge catalogues; none for a number
// no catalogue holds.
std::optional<AerationLayout> AerationLayoutOf(std::int16_t model);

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

// The eight per-stage blocks of an IWA operation slice, stages 1 to N in each;
// every highest KLa is scaled by the blower factor. A value the law does not
// use is 0 (never what an earlier step left).
void AppendAerationBlocks(std::vector<double>& v, const StageData* stages, int n, double blowerFactor = 1.0);
// The seven per-stage blocks of a third-generation operation slice.
void AppendThirdGenerationBlocks(std::vector<double>& v, const StageData* stages, int n, double blowerFactor = 1.0);

}  // namespace velda::frontend
