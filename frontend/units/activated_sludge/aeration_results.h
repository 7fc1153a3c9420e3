#pragma once
// The results lines of the activated-sludge units: one line per stage of the
// unit's model layout (the own models' named values, or the model's components
// followed by a tail of outputs, indicators and the temperature), and the
// performance indicators computed once per unit and pass from its stages and
// the streams on its links.

#include "units/activated_sludge/aeration_module.h"
#include "shell/unit_conversions.h"
#include "units/framework/results_lines.h"

#include "velda32v5.h"

#include <algorithm>
#include <vector>

namespace velda::frontend::aeration_results {

// What follows the hours and the stage on a stage line.
struct LineLayout {
    enum class Kind { Own, Components } kind = Kind::Own;
    int components = 0;  // Comp1 to Comp<components>
    // The tail after the components: T1 (KLa, oxygen demand, respiration, F/M,
    // temperature), T2 (T1 with the seven indicators for the F/M), or the
    // benchmark tank's (the six outputs, F/M, temperature).
    enum class Tail { T1, T2, Benchmark } tail = Tail::T1;
};

// A model's line layout in a module; a model the layouts do not name is written as the own models.
inline LineLayout LineLayoutOf(std::int16_t model)
{
    using K = LineLayout::Kind;
    using T = LineLayout::Tail;
    switch (model) {
    case 3:
    case 9:
    case 60: return {K::Components, 11, T::T1};
    case 61:
    case 10: return {K::Components, 13, T::T1};
    case 11: return {K::Components, 13, T::Benchmark};
    case 12: return {K::Components, 15, T::T1};
    case 13: return {K::Components, 16, T::T1};
    case 20: return {K::Components, 22, T::T1};
    case 21:
    case 22: return {K::Components, 22, T::T2};
    case 23:
    case 24:
    case 25: return {K::Components, 17, T::T2};
    case 26:
    case 27: return {K::Components, 18, T::T2};
    case 28: return {K::Components, 37, T::T2};
    case 30: return {K::Components, 14, T::T2};
    case 40: return {K::Components, 26, T::T1};
    case 41: return {K::Components, 35, T::T1};
    default: return {};
    }
}

// The seven indicators, or the single F/M ratio in fm.
struct Indicators {
    double fm = 0;
    bool seven = false;
    double loading[3] = {0, 0, 0};  // kg BCOD/kg SS, kg BCOD/kg VSS, kg COD/kg SS
    double yield[2] = {0, 0};       // kg SS/kg BCOD, kg COD/kg COD
    float removal[2] = {0, 0};      // % NH4, % inorganic N
};

// One stream of a link, by its element numbers; 0 for an element it has not.
struct StreamValues {
    std::vector<double> v;
    double operator()(int element) const
    {
        return element >= 1 && static_cast<std::size_t>(element) <= v.size() ? v[static_cast<std::size_t>(element - 1)]
                                                                             : 0.0;
    }
    double Bcod() const { return (*this)(VELDA_SR_VFA) + (*this)(VELDA_SR_SOL_BOD) + (*this)(VELDA_SR_PART_BOD); }
    double Cod() const { return Bcod() + (*this)(VELDA_SR_SOL_INERT_COD) + (*this)(VELDA_SR_PART_INERT_COD); }
    double Ss() const { return (*this)(VELDA_SR_VOL_S) + (*this)(VELDA_SR_NON_VOL_S); }
    double N() const { return (*this)(VELDA_SR_SOL_NH3) + (*this)(VELDA_SR_SOL_NO3); }
};

struct UnitStreams {
    StreamValues in, r, out, w;
    // Daily flows, each taken in single precision.
    double Qin() const { return static_cast<float>(24.0 * in(VELDA_SR_FLOW)); }
    double Qr() const { return static_cast<float>(24.0 * r(VELDA_SR_FLOW)); }
    double Qout() const { return static_cast<float>(24.0 * out(VELDA_SR_FLOW)); }
    double Qw() const { return static_cast<float>(24.0 * w(VELDA_SR_FLOW)); }
};

template <class Record>
Indicators IndicatorsOf(const AerationKind& kind, const Record& unit, const UnitStreams& st, float rV, float rB)
{
    Indicators ind;
    const int n = std::clamp<int>(unit.NumberOfStages, 1, MaxAerationStages);
    const std::int16_t m = unit.Model;
    auto comp = [&unit](int stage, int c) {
        const auto& b = unit.StageState.At(stage, EndSlot);
        return c >= 1 && static_cast<std::size_t>(c) <= b.Comp.size()
                   ? static_cast<double>(b.Comp[static_cast<std::size_t>(c - 1)])
                   : 0.0;
    };
    auto mp = [&unit](int k) {
        return k >= 1 && static_cast<std::size_t>(k) <= unit.KineticParameters.size()
                   ? static_cast<double>(unit.KineticParameters[static_cast<std::size_t>(k - 1)])
                   : 0.0;
    };
    // The volume-weighted sum over the stages; the two-feed and pure-oxygen tanks
    // take the plain mean, and balance their figures over all four streams.
    const bool plainMeans = kind.twoFeed || kind.pureOxygen;
    auto aggregate = [&](auto x) {
        double sum = 0;
        for (int j = 1; j <= n; ++j)
            sum +=
                plainMeans
                    ? x(j)
                    : static_cast<double>(unit.Stages[static_cast<std::size_t>(j - 1)].FractionalVolumeOfStage) * x(j);
        return plainMeans ? sum / n : sum;
    };
    const bool sevenModels = kind.twoFeed                      ? (m >= 21 && m <= 24)
                             : (kind.ditch || kind.pureOxygen) ? ((m >= 21 && m <= 24) || m == 30)
                                                               : ((m >= 21 && m <= 28) || m == 30);
    const double V = unit.Volume;
    if (!sevenModels) {
        double x = 0, cin = st.in(VELDA_SR_SOL_BOD) + st.in(VELDA_SR_PART_BOD);
        bool known = true;
        auto pair = [&](int last) {
            return aggregate(
                [&](int j) { return (comp(j, 3) + comp(j, 4)) / rV + (comp(j, 5) + comp(j, 6)) / rB + comp(j, last); });
        };
        const double cinCod = cin + st.in(VELDA_SR_SOL_INERT_COD) + st.in(VELDA_SR_PART_INERT_COD);
        if (m == 1 || m == 2 || (m >= 5 && m <= 8) || m == 41)
            x = aggregate([&](int j) { return static_cast<double>(unit.StageState.At(j, EndSlot).MLSS); });
        else if (m == 3 || m == 9 || m == 60 || m == 61)
            x = aggregate([&](int j) { return comp(j, 10); });
        else if (m == 10 || m == 11 || m == 40)
            x = pair(13), cin = cinCod;
        else if (m == 12)
            x = pair(15), cin = cinCod;
        else if (m == 13)
            x = pair(16), cin = cinCod;
        else if (m == 20) {
            x = aggregate([&](int j) { return comp(j, 15); });
            cin = kind.ditch ? cinCod : st.in.Cod();
        } else
            known = false;
        if (known)
            ind.fm = x > 0 ? st.Qin() * cin / (V * x) : -1.0;
        return ind;
    }
    ind.seven = true;
    const int sState = m == 30 ? 13 : 15;
    const double S = aggregate([&](int j) { return comp(j, sState); });
    const double Vs = aggregate([&](int j) {
        if (m == 30)
            return (comp(j, 8) + comp(j, 9)) / rV + (comp(j, 10) + comp(j, 12)) / rB + 0.6 * comp(j, 11);
        const bool early = m <= 23;
        const double het = comp(j, 10) + comp(j, 11) + comp(j, 14);
        if (kind.pureOxygen) {
            // The pure-oxygen tank's solids per COD: P73 to P75 of the ASM2 sets, P75 to P77 of the 2D set.
            const int first = early ? 73 : 75;
            return comp(j, 8) * mp(first) + comp(j, 9) * mp(first + 1) + het * mp(first + 2) + 3.23 * comp(j, 12) +
                   0.6 * comp(j, 13);
        }
        const double a = early ? mp(74) : mp(75), b = early ? mp(75) : mp(76);
        return comp(j, 8) * a + comp(j, 9) * b + (kind.twoFeed ? het * mp(76) : het / rB) + 3.23 * comp(j, 12) +
               0.6 * comp(j, 13);
    });
    if (!(S > 0)) {
        ind.loading[0] = ind.loading[1] = ind.loading[2] = -1;
        ind.yield[0] = ind.yield[1] = -1;
        return ind;
    }
    const double Qin = st.Qin(), Qr = st.Qr(), Qout = st.Qout(), Qw = st.Qw();
    ind.loading[0] = Qin * st.in.Bcod() / (V * S);
    ind.loading[1] = Qin * st.in.Bcod() / (V * Vs);
    ind.loading[2] = Qin * st.in.Cod() / (V * S);
    const double lastSoluble = comp(n, 2) + comp(n, 3) + comp(n, 9);
    double pss = 0, rbcod = 0, pcod = 0, rcod = 0;
    if (plainMeans) {
        pss = Qout * st.out.Ss() + Qw * st.w.Ss() - Qin * st.in.Ss() - Qr * st.r.Ss();
        rbcod = Qout * (st.in.Bcod() - lastSoluble);
        pcod = Qout * st.out.Cod() + Qw * st.w.Cod() - Qin * st.in.Cod() - Qr * st.r.Cod();
        rcod = Qout * (st.in.Cod() - (lastSoluble + comp(n, 7) + comp(n, 8)));
    } else {
        pss = Qout * st.out.Ss() + Qw * st.w.Ss() - Qr * st.r.Ss();
        rbcod = (!kind.ditch && m == 30)
                    ? Qin * (st.in(VELDA_SR_SOL_BOD) + st.in(VELDA_SR_PART_BOD) - (comp(n, 3) + comp(n, 9)))
                    : Qin * (st.in.Bcod() - lastSoluble);
        const double p = m <= 23 ? mp(76) : m == 30 ? mp(44) : mp(78);
        const double inverse = static_cast<float>(1.0 / p);
        auto produced = [inverse](const StreamValues& s) {
            return (s(VELDA_SR_V_AUTO) + s(VELDA_SR_V_HET) + s(VELDA_SR_VP_REM)) * inverse + s(VELDA_SR_PHB_IN_VP_REM);
        };
        pcod = Qout * produced(st.out) + Qw * produced(st.w) - Qin * produced(st.in) - Qr * produced(st.r);
        rcod = Qin * st.in.Cod();
    }
    // A yield or a removal has no value (the files' -1) where there is nothing to divide
    // by, and where it would come out below 0: while a tank sheds the solids of its start
    // state it produces none, and while it releases ammonia it removes none.
    auto ratio = [](double part, double whole) { return whole > 0 && part >= 0 ? part / whole : -1.0; };
    ind.yield[0] = ratio(pss, rbcod);
    ind.yield[1] = ratio(pcod, rcod);
    const double A = Qin * st.in(VELDA_SR_SOL_NH3) + Qr * st.r(VELDA_SR_SOL_NH3);
    const double removedNH4 = A - Qout * st.out(VELDA_SR_SOL_NH3) - Qw * st.w(VELDA_SR_SOL_NH3);
    ind.removal[0] = static_cast<float>(A > 0 && removedNH4 >= 0 ? 100 * removedNH4 / A : -1.0);
    const double B = Qin * st.in.N() + Qr * st.r.N();
    const double removedN = B - Qout * st.out.N() - Qw * st.w.N();
    ind.removal[1] = static_cast<float>(B > 0 && removedN >= 0 ? 100 * removedN / B : -1.0);
    if (!kind.twoFeed && kind.ditch) {
        // The ditch holds all seven in single precision.
        for (double& v : ind.loading)
            v = static_cast<float>(v);
        for (double& v : ind.yield)
            v = static_cast<float>(v);
    }
    return ind;
}

// The stage line of a unit: hours, stage, then the layout's values from the end slot.
template <class Record>
std::string StageLine(const AerationKind& kind, const Record& unit, int stage, double hours, const Indicators& ind,
                      const Conversions& convert)
{
    const auto& b = unit.StageState.At(stage, EndSlot);
    const LineLayout layout = LineLayoutOf(unit.Model);
    ResultsLine line;
    line.Double(hours).Integer(stage);
    const float demand = convert.KilogramsToPounds(b.OxygenDemand);
    // Every model writes its temperature in the unit system's degrees, as its column is headed.
    const float temperature = convert.CelsiusToFahrenheit(unit.Temperature[EndSlot]);
    if (layout.kind == LineLayout::Kind::Own) {
        for (float v :
             {b.BOD, b.NH3, b.NO3, b.PO4, b.O2, b.MLSS, b.XVIA, b.XNVA, b.XVIH, b.XNVH, b.XBOD, b.XPO4, b.KLa})
            line.Single(v);
        line.Single(demand).Single(static_cast<float>(ind.fm));
        return line.Text();
    }
    for (int c = 1; c <= layout.components && static_cast<std::size_t>(c) <= b.Comp.size(); ++c)
        line.Single(b.Comp[static_cast<std::size_t>(c - 1)]);
    line.Single(b.KLa).Single(demand).Single(b.AuxiliaryOutputs[0]);
    switch (layout.tail) {
    case LineLayout::Tail::T1: line.Single(static_cast<float>(ind.fm)); break;
    case LineLayout::Tail::Benchmark:
        for (std::size_t k = 1; k < 4; ++k)
            line.Single(k < b.AuxiliaryOutputs.size() ? b.AuxiliaryOutputs[k] : 0.0f);
        line.Single(static_cast<float>(ind.fm));
        break;
    case LineLayout::Tail::T2: {
        // The tank writes the loadings and yields in double precision.
        const bool doubles = PlainTank(kind);
        for (double v : {ind.loading[0], ind.loading[1], ind.loading[2], ind.yield[0], ind.yield[1]})
            doubles ? line.Double(v) : line.Single(static_cast<float>(v));
        line.Single(ind.removal[0]).Single(ind.removal[1]);
        break;
    }
    }
    line.Single(temperature);
    return line.Text();
}

}  // namespace velda::frontend::aeration_results
