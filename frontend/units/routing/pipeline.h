#pragma once
// PIPELINE: the pipelines of the open works (process type 1800). A pipe
// carries its inlet's flow to its outlet through a volume split into equal,
// completely mixed stages in series, so that what enters arrives delayed and
// mixed. Its stages are the layers of the declared unit-module framework.

#include "units/framework/declared_unit_module.h"

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

inline constexpr ProcessTypeCode PipelineType = 1800;

// One stage: the stream components (1 to 23 for model 1, 1 to 44 otherwise) and its temperature.
struct PipelineStage {
    std::array<float, 90> Comp{};  // Comp[0] is component 1
    float Temperature = 15;        // degC
};

struct PIPELINERecord : UnitRecord<2> {
    static constexpr int MaxStages = 20;
    float Volume = 0;  // m3
    float DeltaTime = 0;
    std::int16_t NumberOfStages = 8;
    StagedStates<PipelineStage, MaxStages> stages;
};

// The components a stage of the model carries: 23 for model 1, 44 otherwise.
constexpr int PipelineComponents(std::int16_t model) { return model == 1 ? 23 : 44; }

class PIPELINE final : public DeclaredUnitModule<PIPELINERecord, PipelineStage> {
public:
    explicit PIPELINE(UnitServices services);
    ~PIPELINE() override;

    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);
    // The volume, then the links; a model the engine lacks and a stage count outside 1 to 20 are refused.
    MessageNumber Check() const;
    // True when a stage's biomass (components 18 to 23) does not exceed its volatile solids (component 6).
    static bool BalanceHolds(const DialogValues& row);
    bool UsUnitsOn() const { return this->UsUnits(); }
    std::int16_t ReportOption() const { return this->ProcessResultsOption(); }

private:
    static Declaration Declare(PIPELINE& self);
};

}  // namespace velda::frontend
