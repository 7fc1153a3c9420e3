#pragma once
// What the pump on a link and the in-tank pump share: the curve, the pipe and
// rheology block that a linked unit takes from its master, the 24-hour mean
// power and the seven outputs of the last interval, and the rules that turn
// them into the engine's 49 pump values (head-loss kind, pipe, roughness in
// millimetres, fitting loss, rheology, curve points in engine units).

#include "units/energy/energy_tables.h"
#include "units/framework/declared_unit_module.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace velda::frontend {

inline constexpr std::size_t PumpCurveCapacity = 11;
inline constexpr std::size_t PumpFittingKinds = 18;
inline constexpr std::size_t PumpOutputs = 7;
// The values of the pump's slice that the in-tank pump packs after its two own.
inline constexpr std::size_t PumpSliceValues = 49;

struct PumpCurvePoint {
    float Flow = 0;  // % of MaxFlow
    float Head = 0;  // % of MaxHead
    float Eff = 0;   // %
};

// The pipe and rheology block, MaxFlow to b2, in the order a master hands it on.
struct PumpCalibration {
    float MaxFlow = 230;               // m3/h
    float MaxHead = 48.8f;             // m
    float StaticHead = 0;              // m
    float SimpleHeadLoss = 0;          // m
    float PipeLength = 100;            // m
    float PipeDiameter = 0.1f;         // m
    std::int16_t CalculationType = 1;  // 1 fixed head loss, 2 from the pipe
    std::int16_t Material = 1;         // 1 to 6
    float Roughness = 0.006f;          // mm, material 6
    std::int16_t RheologicalModel = 3;
    float SimpleFactor = 1;
    float PX430Factor = 1;
    std::array<std::int16_t, PumpFittingKinds> Fitting{};
    float a0 = 13920000, b0 = 3.683f, a1 = 198500, b1 = 3.229f, a2 = 6.339f, b2 = 0.5837f;
};

// The part of both records that the shared rules use.
struct PumpData {
    std::int16_t PipeDataDefault = FlagTrue;
    std::int16_t RheologyDefault = FlagTrue;
    std::array<PumpCurvePoint, PumpCurveCapacity> CurvePoints{};
    std::int16_t CurvePointCount = PumpCurveCapacity;
    std::array<float, 2> AvPower{};  // kW: 0 at the start of the run, 1 after the last interval
    std::array<float, PumpOutputs> Results{};
    PumpCalibration calibration;
};

// Absolute roughness of the pipe in metres by material (6: the unit's own, given in mm).
double PipeRoughnessMetres(const PumpCalibration& c);
// The sum over the eighteen kinds of fitting of count times loss coefficient (velocity heads).
double FittingLossCoefficient(const PumpCalibration& c);
// The default curve, the block's defaults and both default flags set.
void ResetPumpData(PumpData& data);
// The 49 values of the pump's slice: 1 to 16 the head-loss data (6 the roughness in
// millimetres, as the engine divides it by 1000), then three per curve point in use.
std::vector<double> PumpSlice(const PumpData& data);

// The curve grid's rows as entered: Flow, Head, Eff; an empty cell holds nothing.
using PumpCurveGridRow = std::array<std::optional<float>, 3>;
struct PumpCurveOutcome {
    std::vector<PumpCurveGridRow> grid;  // as the grid shows it after the check
    bool invalidSequence = false;        // a flow not above the previous accepted one was set to 0 (32200)
};
// Rows with a flow above 0 are accepted when their flow rises above the previous
// accepted one; one that does not has its flow set to 0. Each accepted row is
// stored in the point of its row number, empty head and efficiency as 0; the
// other points and the count stay.
PumpCurveOutcome AcceptPumpCurve(std::vector<PumpCurveGridRow> grid, PumpData& data);

// A dialog item showing a value of the calibration block of the record the
// dialog edits (a linked unit's master), as entered (no unit conversion).
template <class Record, class T>
DialogEntry<Record> CalibrationEntry(T PumpCalibration::*member)
{
    return {[member](Record& u, const DialogItems&) { return DialogValue(u.calibration.*member); },
            [member](Record& u, const DialogValue& v, const DialogItems&) {
                if constexpr (std::is_integral_v<T>)
                    u.calibration.*member = static_cast<T>(std::lround(v.number()));
                else
                    u.calibration.*member = static_cast<T>(v.number());
            }};
}
// A choice item of the block: the allowable value at the stored code, stored back as its position (from 1).
template <class Record>
DialogEntry<Record> CalibrationChoice(std::int16_t PumpCalibration::*member, std::size_t item, int count)
{
    return {[member, item](Record& u, const DialogItems& items) {
                return DialogValue(AllowableText(items, item, u.calibration.*member));
            },
            [member, item, count](Record& u, const DialogValue& v, const DialogItems& items) {
                if (const int p = PositionAmong(items, item, v.text(), count); p >= 0)
                    u.calibration.*member = static_cast<std::int16_t>(p + 1);
            }};
}
// The counts of the eighteen fittings, from the item after the pipe values.
template <class Record>
void AddFittingEntries(std::vector<DialogEntry<Record>>& entries)
{
    for (std::size_t k = 0; k < PumpFittingKinds; ++k)
        entries.push_back({[k](Record& u, const DialogItems&) { return DialogValue(u.calibration.Fitting[k]); },
                           [k](Record& u, const DialogValue& v, const DialogItems&) {
                               u.calibration.Fitting[k] = static_cast<std::int16_t>(std::lround(v.number()));
                           }});
}
// The pipe dialog's items from the maximum flow on: the pump and pipe values, the
// material and the calculation type chosen from their lists (the material at the
// given item, the type two after it), the heads, then the fittings.
template <class Record>
void AddPipeEntries(std::vector<DialogEntry<Record>>& entries, std::size_t materialItem)
{
    using C = PumpCalibration;
    for (DialogEntry<Record>& entry : std::vector<DialogEntry<Record>>{
             CalibrationEntry<Record>(&C::MaxFlow), CalibrationEntry<Record>(&C::MaxHead),
             CalibrationEntry<Record>(&C::PipeDiameter), CalibrationEntry<Record>(&C::PipeLength),
             CalibrationChoice<Record>(&C::Material, materialItem, 6), CalibrationEntry<Record>(&C::Roughness),
             CalibrationChoice<Record>(&C::CalculationType, materialItem + 2, 2),
             CalibrationEntry<Record>(&C::StaticHead), CalibrationEntry<Record>(&C::SimpleHeadLoss)})
        entries.push_back(std::move(entry));
    AddFittingEntries(entries);
}
// The rheology dialog's nine items.
template <class Record>
std::vector<DialogEntry<Record>> PumpRheologyEntries()
{
    using C = PumpCalibration;
    std::vector<DialogEntry<Record>> entries = {CalibrationChoice<Record>(&C::RheologicalModel, 1, 6)};
    for (float C::*m : {&C::SimpleFactor, &C::PX430Factor, &C::a0, &C::b0, &C::a1, &C::b1, &C::a2, &C::b2})
        entries.push_back(CalibrationEntry<Record>(m));
    return entries;
}

// The curve's points, one row each by Index: the pumps' and the blower's.
template <class Record>
RunTablePtr<Record> PumpCurveTable(std::string name)
{
    using P = ColumnsOf<PumpCurvePoint>;
    using Table = IndexedPointsTable<Record, PumpCurvePoint, PumpCurveCapacity>;
    return std::make_shared<Table>(
        std::move(name), "ID", RunFamily::Operation,
        typename Table::Access{
            [](Record& u) -> std::array<PumpCurvePoint, PumpCurveCapacity>& { return u.CurvePoints; },
            [](Record& u) -> std::int16_t& { return u.CurvePointCount; }},
        std::vector<TableColumn<PumpCurvePoint>>{P::Field("Flow", &PumpCurvePoint::Flow),
                                                 P::Field("Head", &PumpCurvePoint::Head),
                                                 P::Field("Eff", &PumpCurvePoint::Eff)});
}

// The 24-hour mean power at the start and as the engine left it, Index 0 and 1.
template <class Record>
RunTablePtr<Record> MeanPowerTable(std::string name)
{
    return std::make_shared<IndexedPairTable<Record>>(std::move(name), "ID", "AvPower",
                                                      [](Record& u) -> std::array<float, 2>& { return u.AvPower; });
}

// The columns of the calibration table, shared by both pumps.
std::vector<TableColumn<PumpCalibration>> PumpCalibrationColumns();

// The results line: hours, the mean power, the seven outputs.
std::string PumpResultsLine(const PumpData& data, double hours);
// The results window's eight column titles.
std::vector<std::string> PumpResultsTitles();

}  // namespace velda::frontend
