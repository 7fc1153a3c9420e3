#pragma once
// Blowers (process type 6300, fine-bubble diffused aeration): a unit with no
// links whose diffuser rows serve stages of activated-sludge tanks, ditches and
// batch reactors. The engine finds, per row, the air the stage's diffusers need
// for its transfer coefficient, sums the rows and turns the total into blower
// power; one state, the 24-hour mean of that power.

#include "units/energy/aeration_rows_module.h"
#include "units/energy/pump_data.h"

#include <array>
#include <memory>
#include <optional>

namespace velda::frontend {

inline constexpr ProcessTypeCode BlowerType = 6300;
inline constexpr std::int32_t BlowerModelCode = 6301;
inline constexpr std::size_t DiffuserRows = 32;
inline constexpr std::size_t DiffuserRowValues = 14;
inline constexpr std::size_t BlowerOperations = 2 + DiffuserRowValues * DiffuserRows;  // 450
inline constexpr std::size_t BlowerOutputs = 6;
inline constexpr std::size_t DiffuserGridColumns = 13;

namespace blower_message {
inline constexpr MessageNumber DefinitionsNotRead = 12130;
inline constexpr MessageNumber RunDataNotRead = 12123;
inline constexpr MessageNumber NotCreated = 12124;
inline constexpr MessageNumber DefaultsFailed = 12131;
inline constexpr MessageNumber UnknownModel = 12132;
// A diffuser row names a unit that is not a live aeration unit of the works.
inline constexpr MessageNumber AerationUnitMissing = 12133;
// A kept grid row lacks a value or holds a cell that is not a number.
inline constexpr MessageNumber RowRefused = 12143;
}  // namespace blower_message

// One diffuser row: the stage it serves, by the unit's kind and ID, and its diffusers.
struct DiffuserRow {
    std::int16_t UnitType = 0;
    std::int16_t UnitID = 0;
    std::int32_t Stage = 1;
    std::int32_t Method = 1;  // 1 Khudenko, 2 empirical, 3 membrane mat, 4 own coefficients
    double a0 = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0;
    double Alpha = 0, Cover = 0, Depth = 0, Spacing = 0;  // -, %, m, m
    std::int16_t UseAlphaCorrelation = FlagFalse;
    std::int16_t UseLongitudinalVariation = FlagFalse;
};

struct BlowersRecord : UnitRecord<0> {
    std::int16_t Stages = 1;
    std::int16_t CalibUnitDefault = FlagTrue;
    double Efficiency = 65;  // %
    std::array<DiffuserRow, DiffuserRows> Diffusers{};
    std::int16_t DiffuserCount = 0;
    std::array<PumpCurvePoint, PumpCurveCapacity> CurvePoints{};  // the blower curve, kept with the run
    std::int16_t CurvePointCount = 0;
    // Air flow, its maximum and minimum (m3/h), power, its maximum and minimum (kW).
    std::array<float, BlowerOutputs> Results{};
    std::array<float, 2> AvPower{};  // the 24-hour mean power at the start and as the engine left it, kW
};

// The 450 values of a unit: the row count, the efficiency, then per row the
// engine process of its unit (from the look-up), stage, method, depth, cover,
// spacing, the two switches as 1 or 0, alpha and a0 to a4.
std::vector<double> BlowerSlice(const BlowersRecord& unit,
                                const std::function<std::int32_t(const DiffuserRow&)>& processOf);

// The number a form's cell holds; none for an empty cell or text that is not a number.
std::optional<double> CellNumber(const std::string& text);

// The form frmFBDA as text: the efficiency and 32 rows of 13 cells (unit name,
// stage, correlation, submergence, coverage, spacing, the two switches "1" or
// not, alpha, a0 to a3).
struct DiffuserForm {
    std::string efficiency;
    std::array<std::array<std::string, DiffuserGridColumns>, DiffuserRows> cells{};
    AerationChoices units;  // the live aeration units, the first column's list, with their stage counts
    bool readOnly = false;
    bool cancelled = true;
};
inline const std::array<std::string, 4> Correlations = {"Khudenko", "Empirical", "Membrane mat", "Own coefficients"};

// OK of the form: the kept rows (an empty first column drops the row, later
// rows move up) with their coefficients by correlation, or the first refused
// row (1-based) with a missing or non-numeric value, or an unknown unit name.
struct DiffuserFormOutcome {
    double efficiency = 65;
    std::vector<DiffuserRow> rows;
    int refusedRow = 0;
    std::string refusal;
};
DiffuserFormOutcome AcceptDiffuserForm(const DiffuserForm& form,
                                       const std::function<std::optional<DiffuserRow>(const std::string&)>& unitNamed,
                                       const std::array<DiffuserRow, DiffuserRows>& before);

class Blowers final : public AerationRowsModule<BlowersRecord, DiffuserRow, DiffuserRows> {
public:
    explicit Blowers(UnitServices services);
    ~Blowers() override;

    int EditCalibUnit(UnitId id) override;
};

std::unique_ptr<Blowers> MakeBlowers(UnitServices services);

}  // namespace velda::frontend
