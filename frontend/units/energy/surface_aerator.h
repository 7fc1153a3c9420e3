#pragma once
// SurfaceAerator (process type 6400): a unit with no links whose aerator rows
// serve stages of activated-sludge tanks, ditches and batch reactors. One
// correlation with three coefficients for the whole unit; the engine finds
// each stage's aerator power from its oxygen supply or transfer coefficient,
// sums the rows and divides by the efficiency. One state, the 24-hour mean power.

#include "units/energy/blowers.h"

#include <array>
#include <memory>
#include <optional>

namespace velda::frontend {

inline constexpr ProcessTypeCode SurfaceAeratorType = 6400;
inline constexpr std::int32_t SurfaceAeratorModelCode = 6401;
inline constexpr std::size_t AeratorRows = 32;
inline constexpr std::size_t SurfaceAeratorOperations = 6 + 3 * AeratorRows;  // 102
inline constexpr std::size_t SurfaceAeratorOutputs = 3;

namespace surface_aerator_message {
inline constexpr MessageNumber DefinitionsNotRead = 12134;
inline constexpr MessageNumber RunDataNotRead = 12137;
inline constexpr MessageNumber NotCreated = 12140;
inline constexpr MessageNumber DefaultsFailed = 12142;
inline constexpr MessageNumber UnknownModel = 32110;
// An aerator row serves a unit that is not a live aeration unit of the works.
inline constexpr MessageNumber AerationUnitMissing = 12138;
// The form's efficiency is empty, or a kept row's stage or alpha is not a number or its unit is unknown.
inline constexpr MessageNumber RowRefused = 12141;
}  // namespace surface_aerator_message

struct AeratorRow {
    std::int16_t UnitType = 0;
    std::int16_t UnitID = 0;
    std::int32_t Stage = 1;
    double Alpha = 0;
};

struct SurfaceAeratorRecord : UnitRecord<0> {
    std::int16_t Stages = 1;
    std::int16_t CalibUnitDefault = FlagTrue;
    std::int32_t Method = 1;  // the correlation, 1 to 5
    double Coefficient1 = 3.65, Coefficient2 = 1.17, Coefficient3 = 0;
    double Efficiency = 65;  // %
    std::array<AeratorRow, AeratorRows> Aerators{};
    std::int16_t NumberOfUnits = 0;
    std::array<float, SurfaceAeratorOutputs> Results{};  // power, its maximum and minimum, kW
    std::array<float, 2> AvPower{};
};

inline const std::array<std::string, 5> AeratorCorrelations = {"Standard", "Rao: Square tank", "Rao: Circular tank",
                                                               "Rao: Rectangular tank, L/W = 1.5",
                                                               "Rao: Rectangular tank, L/W = 2.0"};
// The correlation and its coefficients, which always follow it ("Standard" leaves the third).
void SetCorrelation(SurfaceAeratorRecord& unit, std::int32_t method);

std::vector<double> SurfaceAeratorSlice(const SurfaceAeratorRecord& unit,
                                        const std::function<std::int32_t(const AeratorRow&)>& processOf);

// The form frmSurfaceAerator as text: the correlation, the (hidden) efficiency
// and 32 rows of unit name, stage and alpha factor.
struct AeratorForm {
    std::string correlation;
    std::string efficiency;
    std::array<std::array<std::string, 3>, AeratorRows> cells{};
    AerationChoices units;  // the first column's list, with the stage counts of the second
    bool readOnly = false;
    bool cancelled = true;
};
struct AeratorFormOutcome {
    std::int32_t method = 1;
    double efficiency = 65;
    std::vector<AeratorRow> rows;
    std::string refusal;  // empty: accepted
};
// An empty first column drops the row (later rows move up); an empty alpha is 0.
AeratorFormOutcome AcceptAeratorForm(const AeratorForm& form,
                                     const std::function<std::optional<AeratorRow>(const std::string&)>& unitNamed);

class SurfaceAerator final : public AerationRowsModule<SurfaceAeratorRecord, AeratorRow, AeratorRows> {
public:
    explicit SurfaceAerator(UnitServices services);
    ~SurfaceAerator() override;

    int EditCalibUnit(UnitId id) override;
};

std::unique_ptr<SurfaceAerator> MakeSurfaceAerator(UnitServices services);

}  // namespace velda::frontend
