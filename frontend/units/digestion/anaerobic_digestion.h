#pragma once
// AnaerobicDigestion: the anaerobic digesters of models 3 and 4 of process type
// 800: the bacterial-group digester that follows its feed's temperature and
// keeps its retention time (engine code 803), and the COD-loading digester
// (804). Its run tables hold every value in long form, one row per Value ID.

#include "units/digestion/bacterial_groups.h"
#include "units/digestion/digester_module.h"

namespace velda::frontend {

inline constexpr int DigesterValues = 41;
inline constexpr int DigesterCalibrationValues = 18;

// One state block; v[n - 1] is Value ID n (1-31 as the bacterial-group block,
// 32 the temperature, 33-40 the COD-loading states, 41 the retention time).
struct DigesterStateSet {
    std::array<float, DigesterValues> v{};
    float& At(int n) { return v[static_cast<std::size_t>(n - 1)]; }
    float At(int n) const { return v[static_cast<std::size_t>(n - 1)]; }
};

// An operation row: sodium, a divalent cation (calcium) and an anion
// (chloride), mg/l, in the engine's slots 1 to 3, and the flow drawn off
// (m3/h) that shortens the retention time, slot 4.
struct DigesterOperationRow : ScheduleRow {
    float Sodium = 120;
    float Calcium = 120;
    float Chloride = 290;
    float Withdrawal = 0;
};

struct AnaerobicDigestionRecord : UnitRecord<2> {
    static constexpr std::size_t OperationRows = 11;
    float SludgeVolume = 0;  // m3
    float GasVolume = 0;     // m3
    OperationSchedule<DigesterOperationRow> operation;
    StateSlots<DigesterStateSet> state{};
    std::int16_t CalibSwgDefault = FlagTrue;
    std::array<float, DigesterCalibrationValues> calib{};
};

// The calibration defaults, Value IDs 1 to 18.
std::array<float, DigesterCalibrationValues> DefaultDigesterCalibration();

namespace digestion_message {
inline constexpr MessageNumber ZeroGasVolume = 12306;
inline constexpr MessageNumber ZeroSludgeVolume = 12307;
inline constexpr MessageNumber MissingStream = 12308;
inline constexpr MessageNumber GasNotHundred = 12309;
inline constexpr MessageNumber ShiftFailed = 12310;
inline constexpr MessageNumber WarmStartMissing = 12311;
inline constexpr MessageNumber Initialise = 12312;
inline constexpr MessageNumber FractionsTooLarge = 12313;
inline constexpr MessageNumber Create = 12314;
inline constexpr MessageNumber ReadRunData = 12317;
inline constexpr MessageNumber ReadUnits = 12320;
inline constexpr MessageNumber UnknownModel = 32052;
}  // namespace digestion_message

class AnaerobicDigestion final : public DigesterModule<AnaerobicDigestionRecord, DigesterStateSet> {
public:
    AnaerobicDigestion(UnitServices services, CombinedMAD* front);
    ~AnaerobicDigestion() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    MessageNumber Check() const;

    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber WriteResultsLine(int slot) override;
    MessageNumber ShowResults(UnitId id) override;
    ParameterValue GetParameter(UnitId id, std::int16_t stage, std::int16_t number) override;
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override;
    void SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value) override;

    // The Value IDs of a results line of a model, and the titles of its columns.
    static std::vector<int> ResultValues(std::int16_t model);
    static std::vector<std::string> ResultTitles(std::int16_t model);

protected:
    bool OffersOwn(UnitRole role) const override;

private:
    static Declaration Declare(AnaerobicDigestion& self);
    int EditInitialState(AnaerobicDigestionRecord& unit);
    int EditCalibration(AnaerobicDigestionRecord& unit);
    int EditOperationGrid(AnaerobicDigestionRecord& unit);
};

}  // namespace velda::frontend
