#pragma once
// What the storm tank and the blind storm tank declare alike on the storage
// frame: the state slices of models 1 to 4 in the engine's order, the run
// tables of their family, the results line and the parameters they pack.

#include "units/framework/flow_element.h"
#include "units/storage/storm_record.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

using StormValue = std::function<float&(STORMRecord&, int slot)>;
using StormColumn = std::pair<StormValue, UsUnit>;

// The model's states in the order the engine keeps them (empty for no model).
std::vector<StormValue> StormStateSlice(std::int16_t model);

// The values of a results line after the hours, by model, with their US conversions.
std::vector<StormColumn> StormResultsValues(std::int16_t model);

// The initial-state grid's items of a model, in grid order (the same order as the results line).
std::vector<StormColumn> StormInitialItems(std::int16_t model);

// The run tables of a storm-tank family: prefix "StormTank" or "BlindTank", and
// the unit column of each table ("StormTankID", say; the long table spells
// its own, "stormTankID").
struct StormTableNames {
    std::string prefix;
    std::string unitColumn;
    std::string longUnitColumn;
};
std::vector<RunTablePtr<STORMRecord>> StormRunTables(const StormTableNames& names);

// The 18 parameters packed for a model: 1 the control stream, then the calibration
// and the dimensions; 16 to 18 (the organic nitrogen class) 0 for model 1.
std::vector<std::pair<int, std::function<double(STORMRecord&, EnginePass&)>>> StormParameters();

// Total and soluble COD of a state set where the model holds them; empty otherwise.
std::optional<float> StormTotalCOD(const STORMRecord& unit, int slot);
std::optional<float> StormSolubleCOD(const STORMRecord& unit, int slot);

// The defaults of a new run: one row of zeros, zero states at the ambient
// temperature, the calibration defaults with both flags -1.
void ResetStormRunData(STORMRecord& unit, float ambient, std::int16_t report);

// The two operation values packed from the row in force, after the pump status:
// "OFF" and "FAULT" stop the pump; "ON" runs it whatever the control-link flow.
std::pair<double, double> StormOperationValues(const STORMRecord& unit, const EnginePass& pass,
                                               bool withPumpStatus = true);

}  // namespace velda::frontend
