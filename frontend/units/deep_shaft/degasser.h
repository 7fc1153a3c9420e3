#pragma once
// Degasser: the head that brings the liquid leaving a deep shaft to a set
// operating pressure (process type 2750, one model, ModelCode 2751). It keeps
// no state, takes no parameters and writes no results: its only run data are
// the operating pressures of its schedule.

#include "units/framework/flow_element.h"

namespace velda::frontend {

struct DegasserRow : ScheduleRow {
    float OperatingPressure = 760;  // mmHg, absolute
};
struct DegasserRecord : UnitRecord<2> {
    OperationSchedule<DegasserRow> operation;
};

class Degasser final : public FlowElementModule<DegasserRecord> {
public:
    explicit Degasser(UnitServices services);
    ~Degasser() override;

    // Before a run: asks about every schedule row at 0 mmHg (all flow spilling); 1 stops the start.
    int WarnAllFlowSpilling();
    // More schedule rows than a unit holds are refused with the read message, the first 11 kept.
    MessageNumber ReadOperationTables(WorksId works, RunId run) override;
    MessageNumber ReadRunData(WorksId works, RunId run) override;
    // The unit's sections of the process report: the operation grid for the codes 10 and 30.
    std::vector<ReportSection> Report(DegasserRecord& unit, std::int16_t sectionCode);
};

}  // namespace velda::frontend
