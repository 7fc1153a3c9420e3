#include "units/control/setter_target_form.h"

#include "units/framework/parameter_catalogue.h"
#include "units/framework/study_lists.h"
#include "units/framework/named_values.h"

#include <algorithm>

namespace velda::frontend {

namespace {

int Clamp(int entry, const ChoiceList& list)
{
    if (list.entries.empty())
        return -1;
    return entry >= 0 && entry < static_cast<int>(list.entries.size()) ? entry : 0;
}

}  // namespace

SetterTargetForm::SetterTargetForm(const Flowsheet& flowsheet, const SetterTargets& targets, bool usUnits,
                                   bool readOnly)
    : flowsheet_(flowsheet),
      usUnits_(usUnits),
      readOnly_(readOnly),
      processes_(calibration::StudyUnitNames(flowsheet.processes, calibration::UnitListFor::ParameterSetter))
{
    for (std::size_t k = 0; k < SetterTargetCount; ++k) {
        const SetterTarget& slot = targets.slot[k];
        if (slot.Input == " ")
            continue;
        const auto found = std::find_if(processes_.begin(), processes_.end(), [&slot](const std::string& name) {
            return SameTextIgnoringCase(name, slot.Input);
        });
        if (found == processes_.end()) {
            notFound_.push_back("Process " + slot.Input +
                                " was not found and has been removed from the parameter setter.");
            continue;
        }
        rows_[k].process = static_cast<int>(found - processes_.begin());
        FillLists(rows_[k], slot.InStage - 1, slot.InDet - 1);
    }
}

const FlowsheetProcess* SetterTargetForm::ProcessNamed(const std::string& name) const
{
    for (const FlowsheetProcess& p : flowsheet_.processes)
        if (!p.deleted && SameTextIgnoringCase(p.name, name))
            return &p;
    return nullptr;
}

void SetterTargetForm::FillLists(SetterTargetRow& row, int stage, int parameter) const
{
    row.stages = {};
    row.parameters = {};
    if (row.process < 0)
        return;
    const FlowsheetProcess* p = ProcessNamed(processes_[static_cast<std::size_t>(row.process)]);
    if (p == nullptr)
        return;
    row.stages.entries = calibration::StudyStageList(p, calibration::UnitListFor::ParameterSetter, {});
    row.stages.enabled = !row.stages.entries.empty();
    row.stages.selected = Clamp(stage, row.stages);
    row.parameters.entries = calibration::CalibrationParameterList(p->typeCode, p->model, usUnits_);
    row.parameters.selected = Clamp(parameter, row.parameters);
}

void SetterTargetForm::ChooseProcess(int row, int entry)
{
    SetterTargetRow& r = rows_.at(static_cast<std::size_t>(row));
    r.process = entry >= 0 && entry < static_cast<int>(processes_.size()) ? entry : -1;
    FillLists(r, 0, 0);
}

void SetterTargetForm::ChooseStage(int row, int entry)
{
    SetterTargetRow& r = rows_.at(static_cast<std::size_t>(row));
    if (entry >= 0 && entry < static_cast<int>(r.stages.entries.size()))
        r.stages.selected = entry;
}

void SetterTargetForm::ChooseParameter(int row, int entry)
{
    SetterTargetRow& r = rows_.at(static_cast<std::size_t>(row));
    if (entry >= 0 && entry < static_cast<int>(r.parameters.entries.size()))
        r.parameters.selected = entry;
}

SetterTargets SetterTargetForm::Result(const SetterTargets& before) const
{
    SetterTargets after = before;
    for (std::size_t k = 0; k < SetterTargetCount; ++k) {
        SetterTarget& slot = after.slot[k];
        const SetterTargetRow& r = rows_[k];
        const FlowsheetProcess* p =
            r.process < 0 ? nullptr : ProcessNamed(processes_[static_cast<std::size_t>(r.process)]);
        if (p == nullptr) {
            // An empty slot: nothing is passed and the pre-run check passes it over.
            slot.Input.assign(1, ' ');
            slot.InType = 0;
            continue;
        }
        slot.Input = p->name;
        slot.InType = p->typeCode;
        slot.InUnit = p->index;
        slot.InStage = static_cast<std::int16_t>(std::max(r.stages.selected, 0) + 1);
        slot.InDet = static_cast<std::int16_t>(std::max(r.parameters.selected, 0) + 1);
    }
    return after;
}

}  // namespace velda::frontend
