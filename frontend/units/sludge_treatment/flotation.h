#pragma once
// DAF: the dissolved-air flotation tanks of the open works (process type 260),
// one to ten stages in series whose solids are floated by the air released from
// a pressurised recycle. Model 1 ("Standard", engine code 261) carries the 44
// standard determinands of each stage, model 2 ("Industrial", 262) the 20
// industrial ones too; the tank has one temperature. The module is its
// declarations (flotation.cpp) and its own rules (flotation_rules.cpp).

#include "units/framework/declared_unit_module.h"

#include <array>

namespace velda::frontend {

struct DAFRow : ScheduleRow {
    float DesludgeRate = 5;  // % of the inflow
    float RecycleRate = 10;  // % of the inflow
};

// One stage: the 44 standard determinands, then the 20 industrial ones.
struct DAFStage {
    std::array<float, 64> Comp{};
    float Temperature = 0;  // the tank's, copied for the grid and results line; never stored
};

struct DAFTemperature {
    float Temperature = 0;  // degrees C
};

// Floc size, and the four process values: the block a linked tank shares with its master.
struct DAFProcessCalibration {
    float Pressure = 10;       // saturator pressure, bar
    float SaturatorEff = 90;   // %
    float BubbleSize = 2500;   // micrometres
    float AttachmentEff = 90;  // %
};

// Connection points in the order of SetLinks.
namespace daf_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;  // clarified
inline constexpr std::size_t Sludge = 2;  // float
}  // namespace daf_link

inline constexpr int DAFMaxStages = 10;

struct DAFRecord : UnitRecord<3> {
    float Volume = 0;  // m3
    float Depth = 0;   // m
    std::int16_t NumberOfStages = 2;
    OperationSchedule<DAFRow> operation;
    StagedStates<DAFStage, DAFMaxStages> stages;
    StateSlots<DAFTemperature> temperature;
    std::int16_t CalibSwgDefault = FlagTrue;
    float FlocSize = 50;  // micrometres
    std::int16_t CalibUnitDefault = FlagTrue;
    DAFProcessCalibration process;
};

inline constexpr ProcessTypeCode DAFType = 260;

namespace daf_message {
inline constexpr MessageNumber NoDepth = 12418;
inline constexpr MessageNumber NoVolume = 12419;
inline constexpr MessageNumber Unconnected = 12420;
inline constexpr MessageNumber NoStartRow = 12421;
inline constexpr MessageNumber WarmStartMissing = 12422;
inline constexpr MessageNumber Initialise = 12423;
inline constexpr MessageNumber Create = 12424;
inline constexpr MessageNumber ReadRunData = 12427;
inline constexpr MessageNumber ReadUnits = 12430;
}  // namespace daf_message

// The determinands of a model's stage: 44 (Standard) or 64 (Industrial).
int DAFComponents(std::int16_t model);

class DAF final : public DeclaredUnitModule<DAFRecord, DAFStage> {
public:
    explicit DAF(UnitServices services);
    ~DAF() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

private:
    static Declaration Declare(DAF& self);
    static UnitTables<DAFRecord> Tables();

    // Rules of the module's own (flotation_rules.cpp).
    static bool Defaults(DAFRecord& unit, float ambient, std::int16_t report);
    static MessageNumber Check(const UnitArray<DAFRecord>& units);
    static std::string CheckPlace(const UnitArray<DAFRecord>& units, MessageNumber number, bool usUnits = false);
    static std::vector<Output<DAFRecord>> Outputs();
    bool SetNamed(DAFRecord& unit, std::string_view name, std::string& text, bool read);
    int EditInitialState(DAFRecord& unit);
    void AdjustGrid(DialogItems& items, std::int16_t model) const;
    void Share(DAFRecord& unit);
};

}  // namespace velda::frontend
