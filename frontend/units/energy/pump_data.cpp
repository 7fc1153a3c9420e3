// The rules both pumps share: roughness, fitting loss, the default curve, the
// engine's pump values, the curve grid's check, the calibration columns and
// the results line.

#include "units/energy/pump_data.h"

#include "units/framework/results_lines.h"

namespace velda::frontend {

namespace {

constexpr double FittingCoefficients[PumpFittingKinds] = {0.2,  0.75, 0.45, 1.3, 1.5, 0.4, 1,   1,   0.04,
                                                          0.04, 0.17, 0.9,  4.5, 24,  2.3, 2.6, 4.3, 21};
constexpr PumpCurvePoint DefaultCurve[PumpCurveCapacity] = {{0, 100, 0},  {10, 100, 25}, {20, 98, 40}, {30, 96, 54},
                                                            {40, 94, 64}, {50, 89, 73},  {60, 84, 76}, {70, 75, 74},
                                                            {80, 66, 69}, {90, 50, 59},  {100, 31, 49}};

}  // namespace

double PipeRoughnessMetres(const PumpCalibration& c)
{
    switch (c.Material) {
    case 1: return 0.000046;
    case 2: return 0.00015;
    case 3: return 0.00026;
    case 4: return 0.0015;
    case 5: return 0.0000035;
    case 6: return static_cast<double>(c.Roughness) / 1000;
    default: return 0;
    }
}

double FittingLossCoefficient(const PumpCalibration& c)
{
    double sum = 0;
    for (std::size_t k = 0; k < PumpFittingKinds; ++k)
        sum += c.Fitting[k] * FittingCoefficients[k];
    return sum;
}

void ResetPumpData(PumpData& data)
{
    for (std::size_t k = 0; k < PumpCurveCapacity; ++k)
        data.CurvePoints[k] = DefaultCurve[k];
    data.CurvePointCount = PumpCurveCapacity;
    data.calibration = PumpCalibration{};
    data.PipeDataDefault = FlagTrue;
    data.RheologyDefault = FlagTrue;
}

std::vector<double> PumpSlice(const PumpData& data)
{
    const PumpCalibration& c = data.calibration;
    std::vector<double> v = {
        double(c.CalculationType),
        c.StaticHead,
        c.SimpleHeadLoss,
        c.PipeLength,
        c.PipeDiameter,
        // The engine's pump model takes the roughness in millimetres and divides it by 1000.
        PipeRoughnessMetres(c) * 1000,
        FittingLossCoefficient(c),
        double(c.RheologicalModel),
        c.SimpleFactor,
        c.PX430Factor,
        c.a0,
        c.b0,
        c.a1,
        c.b1,
        c.a2,
        c.b2,
    };
    v.resize(PumpSliceValues, 0.0);
    const int count = std::clamp(static_cast<int>(data.CurvePointCount), 0, static_cast<int>(PumpCurveCapacity));
    for (int k = 0; k < count; ++k) {
        const PumpCurvePoint& p = data.CurvePoints[static_cast<std::size_t>(k)];
        const std::size_t at = 16 + 3 * static_cast<std::size_t>(k);
        v[at] = double(c.MaxFlow) * p.Flow / 100;
        v[at + 1] = double(c.MaxHead) * p.Head / 100;
        v[at + 2] = double(p.Eff) / 100;
    }
    return v;
}

PumpCurveOutcome AcceptPumpCurve(std::vector<PumpCurveGridRow> grid, PumpData& data)
{
    PumpCurveOutcome outcome;
    float last = 0;
    bool any = false;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        PumpCurveGridRow& row = grid[r];
        if (!row[0] || *row[0] <= 0)
            continue;
        row[1] = row[1].value_or(0.0f);
        row[2] = row[2].value_or(0.0f);
        if (any && *row[0] <= last) {
            row[0] = 0.0f;
            outcome.invalidSequence = true;
            continue;
        }
        last = *row[0];
        any = true;
        if (r < PumpCurveCapacity)
            data.CurvePoints[r] = {*row[0], *row[1], *row[2]};
    }
    outcome.grid = std::move(grid);
    return outcome;
}

std::vector<TableColumn<PumpCalibration>> PumpCalibrationColumns()
{
    using C = PumpCalibration;
    using Col = ColumnsOf<C>;
    std::vector<TableColumn<C>> columns = {
        Col::Field("CalculationType", &C::CalculationType), Col::Field("Material", &C::Material),
        Col::Field("RheologicalModel", &C::RheologicalModel), Col::Field("MaxFlow", &C::MaxFlow),
        Col::Field("MaxHead", &C::MaxHead), Col::Field("StaticHead", &C::StaticHead),
        Col::Field("PipeLength", &C::PipeLength), Col::Field("PipeDiameter", &C::PipeDiameter),
        Col::Field("Roughness", &C::Roughness), Col::Field("SimpleFactor", &C::SimpleFactor),
        Col::Field("PX430Factor", &C::PX430Factor), Col::Field("a0", &C::a0), Col::Field("b0", &C::b0),
        Col::Field("a1", &C::a1), Col::Field("b1", &C::b1), Col::Field("a2", &C::a2), Col::Field("b2", &C::b2),
        // Kept with the run, so that a run read back packs the head loss it was given.
        Col::Field("SimpleHeadLoss", &C::SimpleHeadLoss)};
    for (const TableColumn<C>& column : Col::Elements("Fitting", &C::Fitting, 1, static_cast<int>(PumpFittingKinds)))
        columns.push_back(column);
    return columns;
}

std::string PumpResultsLine(const PumpData& data, double hours)
{
    ResultsLine line;
    line.Double(hours).Single(data.AvPower[1]);
    for (float value : data.Results)
        line.Single(value);
    return line.Text();
}

std::vector<std::string> PumpResultsTitles()
{
    return {"24-hour power usage, kW",
            "Headloss (m w.g.)",
            "Max headloss (m w.g.)",
            "Power use (kW)",
            "Max power use (kW)",
            "Head delivered by pump (m w.g.)",
            "Max head delivered by pump (m w.g.)",
            "Pump status: 0 OK; 1 insufficient head"};
}

}  // namespace velda::frontend
