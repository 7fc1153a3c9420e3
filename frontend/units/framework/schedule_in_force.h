#pragma once
// The row of a unit's operation schedule in force for an engine pass. The
// pass's simulated hours are taken as a single, as the schedules store their
// times, so that a row takes effect at the pass its stored time names.

#include "units/framework/engine_arrays.h"
#include "units/framework/operation_schedule.h"

namespace velda::frontend {

template <class Row>
const Row& InForce(const OperationSchedule<Row>& schedule, const EnginePass& pass)
{
    return schedule.RowInForce(static_cast<double>(static_cast<float>(pass.simulatedHours)));
}

// The same, or the fallback when the run's tables held no row for the unit
// (the reset gave it its defaults).
template <class Row>
const Row& InForce(const OperationSchedule<Row>& schedule, const EnginePass& pass, const Row& fallback)
{
    return schedule.rows.empty() ? fallback : InForce(schedule, pass);
}

}  // namespace velda::frontend
