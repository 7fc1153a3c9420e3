#pragma once
// ADM1: the ADM1 digesters (process type 850) in three solver forms, every
// state integrated (engine code 851), the pH solved (852), the pH and the
// dissolved hydrogen solved (853). A digester has five connections: the
// sludge inlet, the heating inlet, the sludge outlet, the heating outlet and
// the gas outlet. Its run tables are long key/value tables of doubles.

#include "units/digestion/adm1_values.h"
#include "units/framework/declared_unit_module.h"
#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"

namespace velda::frontend {

namespace adm1_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t HeatingInlet = 1;
inline constexpr std::size_t Outlet = 2;
inline constexpr std::size_t HeatingOutlet = 3;
inline constexpr std::size_t GasOutlet = 4;
}  // namespace adm1_link

// The ambient temperatures of the heat losses, kept with the run but not packed.
struct Adm1AmbientRow : ScheduleRow {
    float AirTemp = 10;
    float GroundTemp = 8;
};

struct ADM1Record : UnitRecord<5> {
    static constexpr std::size_t OperationRows = 366;
    float SludgeVolume = 0;  // m3, the whole tank
    OperationSchedule<Adm1AmbientRow> operation;
    StateSlots<Adm1Block> state{};
    std::int16_t CalibSwgDefault = FlagTrue;
    std::array<double, adm1_size::ParameterSlots> parameters{};  // model parameter n in [n - 1]
    std::array<double, adm1_size::Operating> operating{};        // operating value n in [n - 1]
    double HrtEstimate = 0;                                      // days, not stored
};

namespace adm1_message {
inline constexpr ProcessTypeCode Type = 850;
inline constexpr MessageNumber Create = 12255;
inline constexpr MessageNumber Initialise = 12257;
inline constexpr MessageNumber WarmStartMissing = 12258;
inline constexpr MessageNumber ShiftFailed = 12259;
inline constexpr MessageNumber Unconnected = 12261;
inline constexpr MessageNumber ZeroVolume = 12262;
inline constexpr MessageNumber ReadRunData = 12256;
inline constexpr MessageNumber ReadUnits = 12260;
inline constexpr MessageNumber UnknownModel = 32045;
}  // namespace adm1_message

class ADM1 final : public DeclaredUnitModule<ADM1Record, Adm1Block> {
public:
    explicit ADM1(UnitServices services);
    ~ADM1() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    // The 53 titles of a results line after the hours: the state prompts, then the results.
    std::vector<std::string> ResultTitles();
    MessageNumber Check() const;
    // The unit and field of that check's finding.
    std::string CheckFindingPlace(MessageNumber number) const override;

    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    // The names GetNamedValue answers: any other reads 0, as no value of the digester.
    std::vector<std::string> NamedValueNames(UnitId, std::int16_t, bool input) override
    {
        return input ? std::vector<std::string>{}
                     : std::vector<std::string>{"TEMPERATURE", "T", "CH4", "GAS-FLOW", "PH", "HRT"};
    }
    std::string ModelName(std::int16_t) const override { return "ADM1"; }

    // The sections of a unit's part of the process report for a menu item.
    std::vector<ReportSection> Report(ADM1Record& unit, std::int16_t kind);

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(ADM1& self);
    int EditInitialState(ADM1Record& unit);
    ReportSection OperationSection(const ADM1Record& unit);
    ReportSection InitialSection(const ADM1Record& unit);
    ReportSection NonDefault(ADM1Record& unit, UnitRole role);
    ReportSection ResultsSeries(const ADM1Record& unit);
};

}  // namespace velda::frontend
