#pragma once
// The target form of a parameter setter: ten rows of process, stage and
// parameter, each a drop-down list. It is a model without widgets; its view
// only reflects it and passes choices on. The process list holds the live
// units a setter may change (no other setters, links or plain nodes); the
// stage list the stages of a staged tank; the parameter list the unit's
// calibration parameters, whose position is the number its set-by-text role takes.

#include "units/control/controller_connection.h"
#include "units/control/param_setter.h"

#include <array>
#include <string>
#include <vector>

namespace velda::frontend {

struct SetterTargetRow {
    ChoiceList stages, parameters;
    int process = -1;  // position in the process list; -1 an empty cell
};

class SetterTargetForm {
public:
    // Rows for the slots of the targets; a slot whose process the works no
    // longer holds is emptied and named in NotFound().
    SetterTargetForm(const Flowsheet& flowsheet, const SetterTargets& targets, bool usUnits, bool readOnly);

    static constexpr int HelpContext = 5450;
    const std::vector<std::string>& Processes() const noexcept { return processes_; }
    const SetterTargetRow& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    bool ReadOnly() const noexcept { return readOnly_; }
    // The boxes to show as the form opens, one for each target not found.
    const std::vector<std::string>& NotFound() const noexcept { return notFound_; }

    // -1 empties the row; a new process starts at its first stage and parameter.
    void ChooseProcess(int row, int entry);
    void ChooseStage(int row, int entry);
    void ChooseParameter(int row, int entry);

    // The targets after OK: an emptied row is an empty slot; a filled one names
    // the process, its type and unit ID, stage and parameter number (from 1).
    SetterTargets Result(const SetterTargets& before) const;

private:
    const FlowsheetProcess* ProcessNamed(const std::string& name) const;
    void FillLists(SetterTargetRow& row, int stage, int parameter) const;

    const Flowsheet& flowsheet_;
    bool usUnits_;
    bool readOnly_;
    std::vector<std::string> processes_;
    std::array<SetterTargetRow, SetterTargetCount> rows_{};
    std::vector<std::string> notFound_;
};

}  // namespace velda::frontend
