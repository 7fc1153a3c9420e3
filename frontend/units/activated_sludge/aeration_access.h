#pragma once
// Reaching an activated-sludge unit without its dialogs: a stage's values by
// item number, parameters set by number from a text or a single, named values
// for the coupling and the control units, the blower bank, and the air flow
// that gives a stage its KLa.

#include "units/activated_sludge/aeration_module.h"
#include "shell/unit_conversions.h"
#include "units/activated_sludge/aeration_calibration.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace velda::frontend {

namespace aeration_access {

// The DO set point that marks a stage as under manual KLa.
inline constexpr float ManualKLaSetPoint = 1000000.0f;

// The KLa (1/h) that an air flow q (m3/s) gives in a tank of volume v (m3) with
// diffusers at depth h (m).
inline double KLaFromAirFlow(double q, double v, double h)
{
    if (!(q > 0) || !(v > 0))
        return 0;
    const double u = q * h / v;
    const double e = u / (0.3 + 2 * u);
    const double p = q * 101300.0 * (1 + h / 10) * std::log(1 + h / 10) / v;
    const double d = 4.15 * std::pow(0.071, 0.6) * std::sqrt(e) * std::pow(p, -0.4) * std::pow(998.0, -0.2) + 0.0009;
    return 7200.0 * std::sqrt(8.148733086537948e-10 * std::sqrt(u * 9.81 * 998.0 / 0.001)) * 6 * e / d;
}

// The air flow (m3/h) that gives the target KLa, by bisection on a bracket that
// moves until it holds the target.
inline double AirFlowFromKLa(double kla, double v, double h)
{
    if (!(kla > 0) || !(v > 0))
        return 0;
    double lo = v / 60, hi = 2 * v / 60;
    for (int guard = 0; guard < 10000 && std::abs(hi - lo) > 0.001 * (hi + lo); ++guard) {
        if (kla < KLaFromAirFlow(lo, v, h)) {
            hi = lo;
            lo /= 2;
        } else if (kla > KLaFromAirFlow(hi, v, h)) {
            lo = hi;
            hi *= 2;
        } else {
            const double m = (lo + hi) / 2;
            (kla < KLaFromAirFlow(m, v, h) ? hi : lo) = m;
        }
    }
    return 3600 * (lo + hi) / 2;
}

// A text that reads wholly as a number (blanks around it allowed); none otherwise,
// and none for a number beyond the type's range.
template <class Number = float>
std::optional<Number> NumberOf(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Number value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

inline bool ValidStage(int stage) { return stage >= 1 && stage <= MaxAerationStages; }
inline bool ValidBlower(int blower) { return blower >= 1 && blower <= 3; }

inline bool Running(const std::string& status) { return status.empty() || SameTextIgnoringCase(status, "RUNNING"); }

// Models whose outputs keep soluble and total BOD apart (outputs 1 and 2).
inline bool TwoBodLayout(std::int16_t m) { return m == 2 || m == 7 || m == 3 || m >= 9; }

// The whole unit's oxygen demand and air flow (set 1), whatever the stage asked.
template <class Record>
double TotalOxygenDemand(const Record& unit)
{
    double sum = 0;
    for (int s = 1; s <= std::clamp<int>(unit.NumberOfStages, 0, MaxAerationStages); ++s)
        sum += unit.StageState.At(s, EndSlot).OxygenDemand;
    return sum;
}

template <class Record>
double TotalAirFlow(const Record& unit)
{
    double sum = 0;
    for (int s = 1; s <= std::clamp<int>(unit.NumberOfStages, 0, MaxAerationStages); ++s)
        sum += AirFlowFromKLa(unit.StageState.At(s, EndSlot).KLa, unit.Volume, 3.0);
    return sum;
}

// A stage's value by item number from the state at the end of the last
// interval. None where the unit's model has no such item; a divisor of 0 (a
// solids ratio or the biomass COD ratio) answers 0. bv and bb are the run's BOD
// of volatile solids and of biomass.
template <class Record>
std::optional<double> StageItem(const AerationKind& kind, const Record& unit, int stage, int item, double bv, double bb)
{
    if (!ValidStage(stage))
        return 0.0;
    const auto& b = unit.StageState.At(stage, EndSlot);
    auto c = [&b](int k) {
        return k >= 1 && static_cast<std::size_t>(k) <= b.Comp.size()
                   ? static_cast<double>(b.Comp[static_cast<std::size_t>(k - 1)])
                   : 0.0;
    };
    auto over = [](double x, double d) -> std::optional<double> {
        if (d == 0)
            return 0.0;
        return x / d;
    };
    const bool tank = PlainTank(kind);
    const std::int16_t m = unit.Model;
    const bool own1 = m == 1 || m == 5 || m == 6 || m == 8;
    const bool own2 = m == 2 || m == 7;
    // The modules other than the tank know fewer models and items.
    auto known = [&](int lastItem) { return item >= 1 && item <= lastItem; };
    const bool knownModel = tank ? true
                            : kind.ditch
                                ? (m == 1 || m == 2 || m == 3 || m == 5 || m == 10 || (m >= 20 && m <= 24) || m == 30)
                                : ((m >= 1 && m <= 3) || (m >= 5 && m <= 10) || (m >= 20 && m <= 23));
    if (!knownModel)
        return std::nullopt;
    if (own1) {
        switch (item) {
        case 1: return b.BOD;
        case 2: return b.MLSS;
        case 3: return b.NH3;
        case 4: return b.NO3;
        case 5: return b.PO4;
        case 6: return b.O2;
        case 7: return b.XVIA;
        case 8: return b.XVIH;
        case 9: return b.KLa;
        default: return std::nullopt;
        }
    }
    if (own2) {
        switch (item) {
        case 1: return b.BOD;
        case 2: return static_cast<double>(b.BOD) + b.XBOD;
        case 3: return b.MLSS;
        case 4: return b.NH3;
        case 5: return b.NO3;
        case 6: return b.PO4;
        case 7: return b.O2;
        case 8: return b.XVIA;
        case 9: return b.XVIH;
        case 10: return b.KLa;
        default: return std::nullopt;
        }
    }
    if (m == 3 || m == 9 || m == 60 || m == 61) {
        if (!tank && !known(10))
            return std::nullopt;
        switch (item) {
        case 1: return c(1);
        case 2: return c(1) + c(2);
        case 3: return c(7);
        case 4: return c(3);
        case 5: return c(4);
        case 6: return c(6);
        case 7: return c(5);
        case 8: return c(8);
        case 9: return c(10);
        case 10: return b.KLa;
        case 11: return TotalOxygenDemand(unit);
        case 12: return TotalAirFlow(unit);
        default: return std::nullopt;
        }
    }
    if (m == 10 || m == 11 || m == 12 || m == 13 || m == 40) {
        if (!tank && !known(13))
            return std::nullopt;
        const double x = m == 12 ? c(15) : m == 13 ? c(16) : c(13);
        switch (item) {
        case 1: return c(2);
        case 2: return c(2) + c(4);
        case 3:
            if (bv == 0 || bb == 0)
                return 0.0;
            return x + (c(3) + c(4)) / bv + (c(5) + c(6)) / bb;
        case 4: return c(9);
        case 5: return c(8);
        case 6: return c(12);
        case 7: return c(7);
        case 8: return over(c(6), bb);
        case 9: return over(c(5), bb);
        case 10: return b.KLa;
        case 11: return c(1) + c(2);
        case 12: return c(1) + c(2) + c(3) + c(4);
        case 13: return c(9) + c(10) + c(11);
        case 14:
            if (m == 40)
                return std::nullopt;
            return m == 11 ? static_cast<double>(b.AuxiliaryOutputs[0]) : TotalOxygenDemand(unit);
        case 15:
            if (m == 40)
                return std::nullopt;
            return m == 11 ? static_cast<double>(b.AuxiliaryOutputs.size() > 1 ? b.AuxiliaryOutputs[1] : 0.0f)
                           : TotalAirFlow(unit);
        case 16:
            if (m == 11)
                return TotalOxygenDemand(unit);
            break;
        case 17:
            if (m == 11)
                return TotalAirFlow(unit);
            break;
        default: break;
        }
        if (tank && m != 40 && item >= 101 && item <= 109) {
            // SS, SI, XS, XI, SNH, SNO, SO2, XH, XA: the components as items 4 to 9 read them.
            static constexpr int comps[] = {2, 1, 4, 3, 9, 8, 7, 5, 6};
            return c(comps[item - 101]);
        }
        return std::nullopt;
    }
    if (m >= 20 && m <= 28) {
        if (!tank && !known(13))
            return std::nullopt;
        const double p76 = 76 <= unit.KineticParameters.size() ? unit.KineticParameters[75] : 0.0f;
        switch (item) {
        case 1: return c(2) + c(3);
        case 2: return c(2) + c(3) + c(9);
        case 3: return c(15);
        case 4: return c(4);
        case 5: return c(5);
        case 6: return c(6);
        case 7: return c(1);
        case 8: return over(c(10) + c(11), p76);
        case 9: return over(c(14), p76);
        case 10: return b.KLa;
        case 11: return c(2) + c(3) + c(7);
        case 12: return c(2) + c(3) + c(7) + c(8) + c(9);
        case 13: return c(4) + c(19) + c(20) + c(21) + c(22);
        case 14: return TotalOxygenDemand(unit);
        case 15: return TotalAirFlow(unit);
        default: break;
        }
        if (m >= 24 && item >= 101 && item <= 113) {
            if (item == 111)
                return (m == 26 || m == 27) ? c(18) : -999.0;
            static constexpr int comps[] = {3, 2, 7, 9, 8, 15, 4, 5, 6, 1, 0, 10, 14};
            return c(comps[item - 101]);
        }
        return std::nullopt;
    }
    if (m == 30 || m == 41) {
        if (!tank && !known(10))
            return std::nullopt;
        switch (item) {
        case 1: return c(3);
        case 2: return c(3) + c(9);
        case 3: return c(13);
        case 4: return c(4);
        case 5: return c(6);
        case 6: return c(14);
        case 7: return c(1);
        case 8: return b.KLa;
        case 9: return c(2) + c(3);
        case 10: return c(2) + c(3) + c(8) + c(9);
        case 11:
            if (m == 30)
                return TotalOxygenDemand(unit);
            break;
        case 12:
            if (m == 30)
                return TotalAirFlow(unit);
            break;
        default: break;
        }
        if (m == 30 && item >= 101 && item <= 111) {
            static constexpr int comps[] = {3, 2, 9, 8, 13, 4, 6, 1, 7, 10, 12};
            return c(comps[item - 101]);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The output number behind a name of the getters; none for a name the unit does
// not provide. The tank's oxygen-demand and air-flow names are answered here too.
inline std::optional<int> OutputOfName(const AerationKind& kind, std::int16_t m, std::string_view name)
{
    const bool tank = PlainTank(kind);
    auto is = [&](std::string_view n) { return tank ? SameTextIgnoringCase(name, n) : name == n; };
    const bool two = TwoBodLayout(m);
    const int shift = two ? 1 : 0;
    if (is("DISSOLVED_BOD"))
        return 1;
    if (is("BOD"))
        return two ? std::optional<int>(2) : std::nullopt;
    if (is("SS"))
        return 2 + shift;
    if (is("AMMONIA"))
        return 3 + shift;
    if (is("NITRATE"))
        return 4 + shift;
    if (is("SOLUBLE_P"))
        return 5 + shift;
    if (is("DO"))
        return 6 + shift;
    if (is("DISSOLVED_COD"))
        return 11;
    if (is("COD"))
        return 12;
    if (tank) {
        const bool g1 = m == 3 || m == 9 || m == 30 || m == 60 || m == 61;
        const bool g2 = m == 10 || m == 12 || m == 13 || (m >= 20 && m <= 27);
        const bool g3 = m == 11;
        if (is("OXYGEN-DEMAND"))
            return g1 ? 11 : g2 ? 14 : g3 ? std::optional<int>(16) : std::nullopt;
        if (is("AIR-FLOW"))
            return g1 ? 12 : g2 ? 15 : g3 ? std::optional<int>(17) : std::nullopt;
    }
    return std::nullopt;
}

// The setters' names of every kind, with their text numbers.
inline constexpr std::pair<std::string_view, int> kSetterNames[] = {
    {"DO_SP", 1},       {"KLA_MAX", 2}, {"KLA_MIN", 3},    {"WASTE", 5},       {"WASTE_RUN", 6},
    {"WASTE_CYCLE", 7}, {"RECYCLE", 8}, {"METAL_FLOW", 9}, {"METAL_CONC", 10},
};
// The names a plain tank takes besides: its blowers' and its own forms of the set point.
inline constexpr std::string_view kTankSetterNames[] = {"Manual-KLa", "DO-Setpoint", "BLOWER-STATUS-ON",
                                                        "BLOWER-STATUS-OFF", "BLOWER-STATUS-RESET"};

// The text number of a name of the setters; none for a name not in the table.
inline std::optional<int> SetterNumber(const AerationKind& kind, std::string_view name)
{
    const bool tank = PlainTank(kind);
    auto is = [&](std::string_view n) { return tank ? SameTextIgnoringCase(name, n) : name == n; };
    for (const auto& [n, number] : kSetterNames)
        if (is(n))
            return number;
    if (tank && is("Manual-KLa"))
        return -1;
    if (tank && is("DO-Setpoint"))
        return 1;
    return std::nullopt;
}

// The field of a text number for the unit and stage; none where the table names
// no field (numbers 1 to 3 and the recycle flow need a stage of the unit's array).
template <class Record>
float* TextField(const AerationKind& kind, Record& unit, int stage, int number)
{
    const std::int16_t m = unit.Model;
    auto row0 = [&unit]() -> AerationOperationRow* {
        return unit.Operation.rows.empty() ? nullptr : &unit.Operation.rows.front();
    };
    auto kinetic = [&unit](int k) -> float* {
        return k >= 1 && static_cast<std::size_t>(k) <= unit.KineticParameters.size()
                   ? &unit.KineticParameters[static_cast<std::size_t>(k - 1)]
                   : nullptr;
    };
    auto stageData = [&]() -> StageData* {
        return ValidStage(stage) ? &unit.Stages[static_cast<std::size_t>(stage - 1)] : nullptr;
    };
    switch (number) {
    case 1: return stageData() ? &stageData()->DOSetPoint : nullptr;
    case 2: return stageData() ? &stageData()->MaximumKLaOfStage : nullptr;
    case 3: return stageData() ? &stageData()->MinimumKLaOfStage : nullptr;
    case 4: return row0() ? &row0()->MLSSSetPoint : nullptr;
    case 5: return row0() ? &row0()->WastageFlow : nullptr;
    case 6: return row0() ? &row0()->WastagePumpsRunTime : nullptr;
    case 7: return row0() ? &row0()->WastageInterval : nullptr;
    case 8:
        if (kind.ditch)
            return &unit.RecirculationFlow;
        if (!ValidStage(stage))
            return nullptr;
        for (int r = 1; r <= std::min<int>(unit.NumberOfMLSSRecycles, static_cast<int>(Record::RecycleSlots)); ++r)
            if (unit.MLSSRecycles[static_cast<std::size_t>(r - 1)].FromStage == stage)
                return &unit.MLSSRecycles[static_cast<std::size_t>(r - 1)].StageFlow;
        return nullptr;
    default: break;
    }
    if (number < 9)
        return nullptr;
    const bool tank = PlainTank(kind);
    const bool m27 = kind.ditch ? m == 2 : (m == 2 || m == 7);
    const bool m58 = kind.ditch ? m == 5 : (m == 5 || m == 8);
    if (m27)
        return number == 9 ? &unit.SolidsDegradationRate : number == 10 ? &unit.SolidsHalfRateConstant : nullptr;
    if (m58)
        return number == 9 ? &unit.PercPInBiomass : nullptr;
    const bool kineticModels =
        tank ? (m == 3 || m == 9 || (m >= 10 && m <= 13) || m == 30 || m == 40 || m == 41 || m == 60 || m == 61)
        : (kind.twoFeed || kind.pureOxygen) ? (m == 3 || m == 9 || m == 10)
                                            : (m == 3 || m == 10 || m == 30);
    if (kineticModels)
        return kinetic(number - 8);
    const bool metalModels = tank              ? (m >= 20 && m <= 28)
                             : kind.pureOxygen ? (m >= 20 && m <= 23)
                                               : (m >= 20 && m <= 24);
    if (metalModels) {
        if (number == 9)
            return row0() ? &row0()->QMetal : nullptr;
        if (number == 10)
            return row0() ? &row0()->CMetal : nullptr;
        return kinetic(number - 10);
    }
    return nullptr;
}

// Stores a text number's value, with the ditch's unit conversions; false when
// the number names no field.
template <class Record>
bool StoreText(const AerationKind& kind, Record& unit, int stage, int number, float value, bool us)
{
    float* field = TextField(kind, unit, stage, number);
    if (field == nullptr)
        return false;
    const std::int16_t m = unit.Model;
    const Conversions convert(us);
    if (number == 1 && PlainTank(kind) && *field == ManualKLaSetPoint)
        return true;  // a stage under manual KLa keeps it
    if (field == &unit.PercPInBiomass)
        value = std::clamp(value, 0.0f, 100.0f);
    if (kind.ditch) {
        if (number == 5 || number == 8)
            value = convert.MillionGallonsPerDayToCubicMetresPerHour(value);
        else if (m == 3 && number == 13)
            value = convert.FahrenheitToCelsius(value);
        else if (m >= 20 && m <= 24 && number == 9)
            value = convert.GallonsPerDayToCubicMetresPerHour(value);
    }
    *field = value;
    return true;
}

// The field of a single number (the optimiser's), with its conversion from US units.
template <class Record>
bool StoreSingle(const AerationKind& kind, Record& unit, int stage, int number, float value, bool us)
{
    const Conversions convert(us);
    if (number == 1) {
        unit.Volume = convert.GallonsToCubicMetres(value);
        return true;
    }
    if (number < 2 || number > 11)
        return false;
    if (number <= 9) {
        float* field = TextField(kind, unit, stage, number - 1);
        if (field == nullptr)
            return false;
        // Flows in the units the rest of the module takes them: the recycles and
        // the wastage in million US gallons per day.
        if (number == 6 || number == 9)
            value = convert.MillionGallonsPerDayToCubicMetresPerHour(value);
        *field = value;
        return true;
    }
    if (unit.Operation.rows.empty())
        return false;
    AerationOperationRow& row = unit.Operation.rows.front();
    if (number == 10)
        row.QMetal = convert.GallonsPerDayToCubicMetresPerHour(value);
    else
        row.CMetal = value;
    return true;
}

}  // namespace aeration_access

}  // namespace velda::frontend
