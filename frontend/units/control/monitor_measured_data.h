#pragma once
// What a stream monitor is compared with: the measured-data file it names (a
// date line, column names, units, tolerances, then a row per measurement
// time), the 14 determinands formed from its lagged block, and the fit
// statistics of measured against predicted values.

#include "units/control/stream_monitor.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

inline constexpr int MonitorDeterminands = 14;

struct MeasuredRow {
    double hours = 0;                                 // from the start of the run
    std::array<float, MonitorDeterminands> values{};  // value of determinand n at [n - 1]; 0 when not measured
};

struct MeasuredData {
    std::vector<std::int16_t> columnDeterminand;         // per data column; 0 a column not recognised
    std::vector<std::int16_t> columnUnit;                // per data column; 0 a unit not recognised
    std::array<float, MonitorDeterminands> tolerance{};  // per determinand, as a fraction of the measured value
    std::vector<MeasuredRow> rows;
};

struct MeasuredDataReading {
    MeasuredData data;
    std::vector<std::string> notices;    // unrecognised columns and units, one box each
    std::optional<std::string> failure;  // the file could not be read: the text names the file (and line)
};

// The determinand a column name stands for (trimmed, any case); 0 for none.
std::int16_t DeterminandOfColumn(std::string_view name);
// The unit code of a unit name (trimmed, any case) and a value in it brought to
// hours, m3/h or mg/l; 0 for a unit not recognised, whose values stay as read.
std::int16_t UnitCodeOf(std::string_view name);
double InBaseUnits(std::int16_t unitCode, double value);

// An empty text or file name gives no rows. A field that is not a number
// refuses the file, naming it and the line; the rows before are kept.
MeasuredDataReading ReadMeasuredDataText(std::string_view text, const std::string& fileName);
MeasuredDataReading ReadMeasuredDataFile(const std::filesystem::path& file);

// "Flow", "COD", ... and their loads ("COD load"); "Unrecognised component" outside 1 to 14.
std::string DeterminandName(int n, bool load);
// Determinand n of a block (flow m3/h, concentrations mg/l, loads g/h); 0 outside 1 to 14.
float DeterminandValue(const MonitorBlock& block, int n, bool load);

// 1 - S_res / S_tot; with adjustment a residual of at most tolerance x |measured|
// counts 0. No points give 0; a measured series without spread 1 when it is
// matched exactly, else 0.
double RSquared(std::span<const float> measured, std::span<const float> predicted, float tolerance, bool adjusted);
// The root mean square of the residuals over all points (adjusted: only those above the tolerance count).
double RmsError(std::span<const float> measured, std::span<const float> predicted, float tolerance, bool adjusted);

}  // namespace velda::frontend
