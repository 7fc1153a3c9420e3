#pragma once
// SAND: the sand filters of the open works (process type 4300), beds that
// take particulate matter out of their feed and send it with the backwash
// water; a bypass takes the feed while a fouling filter backwashes. The module
// is its declarations (sand_filter_declarations.cpp) and its own rules
// (sand_filter_rules.cpp): the defaults and the pre-run check; its grids,
// process report and results lines (sand_filter_views.cpp); and the values it
// answers and takes by name and number (sand_filter_values.cpp).

#include "units/framework/declared_unit_module.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

struct SandOperationRow : ScheduleRow {
    float Fraction = 0;     // models 1, 3: share of the inflow leaving with the backwash water
    float TSS = 10000;      // models 1, 3: share of the particulates captured (harmless while Fraction is 0)
    float Best = 0.75f;     // model 2: removal by a clean bed
    float Worst = 0.3f;     // model 2: removal by a fouled bed
    float Foul = 0.00125f;  // model 2: fouling rate, 1/h
    float CycleTime = 4;    // model 2: hours of one backwash cycle
    float Flow = 0;         // model 2: backwash water, m3/h
    float Time = 0.1f;      // model 2: hours of backwash at the end of a cycle
    float Phase = 0;        // model 2: offset of the cycles, h
};

// One stage: 72 values (model 2 keeps its bed deposits in the first 44) and the temperature.
struct SandStageState {
    std::array<float, 72> Value{};  // Value(1) is Value[0]
    float Temperature = 0;
};

// Connection points in the order of SetLinks: inlet, filtrate, backwash water, bypass.
namespace sand_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
inline constexpr std::size_t Sludge = 2;
inline constexpr std::size_t Bypass = 3;
}  // namespace sand_link

struct SANDRecord : UnitRecord<4> {
    static constexpr int MaxStages = 10;
    static constexpr std::size_t OperationRows = 11;

    float Volume = 0;  // m3
    float Area = 0;    // m2
    std::int16_t NumberOfStages = 1;
    OperationSchedule<SandOperationRow> operation;
    StagedStates<SandStageState, MaxStages> stages;
    float BackwashCycleStart = 0;  // h: the engine's start of the current cycle (model 2); not stored
};

inline constexpr ProcessTypeCode SandFilterType = 4300;
// The bed deposits of model 2, one per standard determinand.
inline constexpr int SandDepositValues = 44;

// The removal by a model-2 bed at a time (hours): max(Best exp(-Foul (t - cycle start)), Worst)
// with the values of the row in force then.
double SandBedEfficiency(const SANDRecord& unit, double hours);
// The row in force at a time (hours), the reset row when the unit holds none.
const SandOperationRow& SandRowInForce(const SANDRecord& unit, double hours);
// The names a sand filter gives: its stages' values, the backwash's period and cycles, the
// depth over the bed and the check of its media.
std::vector<std::string> SandGivenNames();

class SAND final : public DeclaredUnitModule<SANDRecord, SandStageState> {
public:
    explicit SAND(UnitServices services);
    ~SAND() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    std::string CheckFindingPlace(MessageNumber number) const override;

    // By name: the stage values, the backwash period and cycles, the depth, the media check.
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    // DEPTH is asked at the link whose flow stands over the bed, named as its stage.
    std::optional<NamedValueStages> NamedValueStagesOf(UnitId id, std::string_view name, bool input) override;
    // Model 2: a line of the elapsed hours and the bed deposits; models 1 and 3 none.
    MessageNumber WriteResultsLine(int slot) override;

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(SAND& self);
    static UnitTables<SANDRecord> Tables();

    // Rules of the module's own (sand_filter_rules.cpp).
    bool Defaults(SANDRecord& unit) const;
    MessageNumber Check() const;

    // Grids and report (sand_filter_views.cpp).
    int EditOperationGrid(SANDRecord& unit);
    int EditBedDeposits(SANDRecord& unit);
    std::vector<ReportSection> Report(SANDRecord& unit, std::int16_t code);

    // Values by name and number (sand_filter_values.cpp).
    bool SetNamed(SANDRecord& unit, std::string_view name, std::string& text, bool read);
    std::string StageValue(const SANDRecord& unit, std::int16_t stage, int group) const;
};

}  // namespace velda::frontend
