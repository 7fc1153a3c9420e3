#pragma once
// PATTERN: the one current influent pattern (constant, diurnal or sinusoidal)
// and its storage in the three pattern tables of the works database, which
// belong to the database as a whole and so are offered in every works.
//
// A pattern row holds 93 values in a stream's order: flow, temperature, pH, the
// 44 standard determinands, the 20 industrial components and the 26 digestion
// components. Rainfall patterns keep the intensity in the flow slot and the
// UCWI in standard slot 1; gas patterns the pressure (bar) in the pH slot and
// the mass fractions of N2, O2, CO2, CH4, SO2, H2O, ash and hydrogen in
// standard slots 1 to 8.

#include "influent/influent_ports.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

inline constexpr int PatternValues = 93;
inline constexpr int PatternHours = 24;
// Positions in a pattern row.
inline constexpr int PatternFlow = 0;
inline constexpr int PatternTemperature = 1;
inline constexpr int PatternPH = 2;
inline constexpr int PatternFirstStandard = 3;     // standard slot n at n + 2
inline constexpr int PatternFirstIndustrial = 47;  // industrial slot n at n + 46
inline constexpr int PatternFirstDigestion = 67;   // digestion slot n at n + 66

enum class PatternType : std::int16_t { Constant = 1, Diurnal = 2, Sinusoidal = 3 };

using PatternRow = std::array<float, PatternValues>;

struct InfluentPatternRecord {
    std::int16_t ID = 0;  // -1 for the built-in default; stored patterns from 1
    std::string Name;
    std::int16_t Type = 0;  // PatternType
    PatternRow Mean{};
    std::array<PatternRow, PatternHours> Hourly{};  // diurnal factors at hours 0 to 23
    std::array<PatternRow, 3> Coefficient{};        // phase (h), amplitude (%), frequency (rad/h)
};

// The default pressure of a gas pattern: one atmosphere, in bar.
inline constexpr float DefaultGasPressure = 1.01325f;

// A stored pattern as the selection list shows it.
struct StoredPattern {
    std::int16_t ID = 0;
    std::string Name;
};

class PATTERN {
public:
    // The messages shown when a pattern cannot be stored or deleted.
    static constexpr MessageNumber ReadFailed = 32280;
    static constexpr MessageNumber StoreFailed = 32281;
    static constexpr MessageNumber DeleteFailed = 32282;
    static constexpr MessageNumber ConfirmDelete = 32283;

    explicit PATTERN(InfluentPorts ports) : ports_(std::move(ports)) {}

    InfluentPatternRecord& Current() noexcept { return current_; }
    const InfluentPatternRecord& Current() const noexcept { return current_; }
    const std::string& CurrentPatternName() const noexcept { return current_.Name; }

    // The built-in default of the type for the input kind (0 influent, 1 and 3
    // rainfall, any other gas). The industrial and digestion values become 0.
    void SetDefaultPattern(std::int16_t type, std::int16_t inputKind);
    // Loads a stored pattern; 0, or 32280 (the record then holds what was read
    // before the failure).
    MessageNumber ReadPattern(std::int16_t id);
    // Replaces the stored rows of the record's ID, all or nothing. False, with
    // message 32281 shown, when the tables could not be changed: they stay as
    // they were.
    bool WritePattern();
    // Asks for a name and stores the record under the next free ID. True when
    // stored; false (the record unchanged) when no ID is free, the person gave
    // no name or the store failed.
    bool SavePatternAs();
    // Removes a stored pattern, all or nothing; false with message 32282 when it
    // could not. The current record is not changed.
    bool DeletePattern(std::int16_t id);
    // The smallest positive ID not yet taken; 0 on a database error.
    std::int16_t NextFreePatternId() const;
    // The stored patterns of a type, in table order.
    std::vector<StoredPattern> PatternsOfType(std::int16_t type) const;

private:
    InfluentPorts ports_;
    InfluentPatternRecord current_;
};

// The 47 value columns of the tables that the original layout names, in row
// order (flow, temperature, pH, standard slots 1 to 44).
const std::array<const char*, 47>& PatternColumns();

}  // namespace velda::frontend
