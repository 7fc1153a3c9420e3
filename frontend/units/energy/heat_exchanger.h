#pragma once
// HeatExchanger (process types 2100 and 2200): passes heat between side 1
// (inlet 1 to outlet 1, the shell) and side 2 (inlet 2 to outlet 2, the tube),
// counter-current (first palette entry) or co-current (second), either steady
// (models 1 and 2, solved in the output pass) or dynamic, in stages that each
// hold both sides' liquid (models 51 and 52). The wall coefficient fouls from U
// towards Umin and is restored by a cleaning every CleaningCycleTime hours.

#include "units/framework/flow_element.h"

#include <array>
#include <memory>

namespace velda::frontend {

inline constexpr ProcessTypeCode HeatExchangerType = 2100;
inline constexpr ProcessTypeCode CoCurrentExchangerType = 2200;
inline constexpr int HeatExchangerMaxStages = 20;
inline constexpr std::size_t HeatExchangerComponents = 90;
// The engine's stage block: side 1's temperature and 44 determinands, then side 2's.
inline constexpr std::size_t HeatExchangerStageStates = 90;
inline constexpr std::size_t HeatExchangerEngineDeterminands = 44;

namespace hx_message {
inline constexpr MessageNumber TooMuchBiomass = 12104;
inline constexpr MessageNumber LinkMissing = 12109;
inline constexpr MessageNumber StartStateMissing = 12110;
inline constexpr MessageNumber WarmStartMissing = 12111;
inline constexpr MessageNumber DefaultsFailed = 12112;
inline constexpr MessageNumber NotCreated = 12114;
inline constexpr MessageNumber RunDataNotRead = 12117;
inline constexpr MessageNumber DefinitionsNotRead = 12120;
}  // namespace hx_message

struct HXStageState {
    std::array<float, HeatExchangerComponents> Comp{};  // the stream components in stream order
    float Temperature = 15;                             // degC
};

struct HeatExchangerRecord : UnitRecord<4> {  // inlet 1, inlet 2, outlet 1, outlet 2
    std::int16_t NumberOfStages = 8;
    StagedStates<HXStageState, HeatExchangerMaxStages> TubeState;
    StagedStates<HXStageState, HeatExchangerMaxStages> ShellState;
    float ShellVolume = 20;           // m3
    float TubeVolume = 20;            // m3
    float Area = 1000;                // m2
    float U = 200;                    // W/(m2 K), clean
    float Umin = 0;                   // W/(m2 K), fully fouled
    float kFoul = 0;                  // 1/h
    float CleaningCycleTime = 86400;  // h
    float TimeSinceLastClean = 0;     // h
    // The engine's time of the last cleaning on the run's clock, as the last interval left it.
    double LastCleanTime = 0;
};

constexpr bool IsDynamicExchanger(std::int16_t model) { return model > 50; }
// 0 for the counter-current palette entry, 1 for the co-current one.
constexpr std::int16_t ExchangerVariant(std::int16_t model)
{
    return IsDynamicExchanger(model) ? model - 51 : model - 1;
}
// 2101, 2102 steady; 2103, 2104 staged; 0 for another model.
std::int32_t ExchangerModelCode(std::int16_t model);
// The operation slice: steady 6 values (area, U, Umin, kFoul, cleaning cycle, time
// since the last clean); dynamic the engine's 7 (area, shell and tube volumes, U,
// Umin, kFoul, cleaning cycle).
std::vector<double> ExchangerOperation(const HeatExchangerRecord& unit);
// The stage blocks of a state slot in engine order, none for a steady model.
std::vector<double> ExchangerStates(const HeatExchangerRecord& unit, int slot);
// Reads the stage blocks back into a slot: the engine's 44 determinands, the other 46 components stay.
void ReadExchangerStates(HeatExchangerRecord& unit, int slot, std::span<const double> states);
// The tube rows of the initial grid hold no more biomass (components 18 to 23) than volatile solids (6).
bool ExchangerRowPasses(const DialogValues& row);

class HeatExchanger final : public FlowElementModule<HeatExchangerRecord> {
public:
    explicit HeatExchanger(UnitServices services);
    ~HeatExchanger() override;

    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    void OpenResultsFiles() override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;

    // A dynamic unit's results lines: per tube stage, then per shell stage, the
    // hours, the stage, components 1 to 90 and the temperature.
    std::string ResultsLines(const HeatExchangerRecord& unit, int slot, double hours) const;
    // The results window's 91 titles: the components' own, then the temperature.
    std::vector<std::string> ResultsTitles();
    std::string ResultFileName(WorksId works, RunId run, UnitId unit) const;
    int EditInitialGrid(HeatExchangerRecord& unit);
    bool UsUnitsOn() const { return UsUnits(); }
    std::int16_t ReportOption() const { return ProcessResultsOption(); }

protected:
    bool OffersOwn(UnitRole role) const override
    {
        switch (role) {
        case UnitRole::WriteResultsLine:
        case UnitRole::ShowResults: return true;
        default: return FlowElementModule<HeatExchangerRecord>::OffersOwn(role);
        }
    }
};

std::unique_ptr<HeatExchanger> MakeHeatExchanger(UnitServices services);

}  // namespace velda::frontend
