#pragma once
// What the static-data dialogs of the three batch reactors share: the name and
// model items they begin with, the items of their fields, the limits written
// before showing, and the rule of a model change.

#include "units/batch/batch_shared.h"
#include "units/framework/unit_declarations.h"
#include "units/framework/common_dialogs.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velda::frontend {

template <class Record>
const Field<Record>& BatchField(const std::vector<Field<Record>>& fields, const std::string& name)
{
    for (const Field<Record>& field : fields)
        if (field.name == name)
            return field;
    throw std::logic_error("no batch-reactor field " + name);
}

// Item 1 the name, item 2 the model by its label; a label none of the models
// has gives model 1. A recognised label sets the works' determinand basis; an
// unknown one sets it to the own model's only where `unknownSetsBasis`.
template <class Record>
std::vector<DialogEntry<Record>> BatchNameAndModel(std::function<ProgramState*()> state, bool unknownSetsBasis)
{
    DialogEntry<Record> model{[](Record& u, const DialogItems&) {
                                  const BatchModel* m = FindBatchModel(u.Model);
                                  return DialogValue(std::string(m != nullptr ? m->label : "Zem BOD"));
                              },
                              [state, unknownSetsBasis](Record& u, const DialogValue& v, const DialogItems&) {
                                  u.Model = BatchModelOfLabel(v.text());
                                  bool known = false;
                                  for (const BatchModel& m : BatchModels())
                                      known = known || v.text() == m.label;
                                  if (known || unknownSetsBasis)
                                      TakeBatchBasis(state(), u.Model);
                              }};
    return {Entry<Record>(&Record::Name), model};
}

// The items of fields, shown in display units.
template <class Record>
void AddBatchEntries(std::vector<DialogEntry<Record>>& entries, const std::vector<Field<Record>>& fields,
                     std::function<bool()> usUnits, const std::vector<const char*>& names)
{
    for (const char* name : names)
        entries.push_back(Entry(BatchField(fields, name), usUnits));
}

// Upper limits (items from 1) written before the dialog is shown.
inline void LimitBatchItems(DialogItems& items, const std::vector<std::pair<std::size_t, double>>& limits)
{
    for (const auto& [item, limit] : limits)
        if (item >= 1 && item <= items.size())
            items[item - 1].UpperLimit = limit;
}

// After a model change the unit's run data take the new model's defaults; an
// SBR moving between the ASM2 sets of 78 values (models 3 to 6) keeps them,
// but the components that the new model does not hold are cleared, so that no
// stale value is read by its number.
template <class Record, class Layers, class Defaults>
void BatchModelChanged(Record& unit, std::int16_t before, bool keepsAsm2Sets, Layers& layers, int cells,
                       const Defaults& setDefaults)
{
    if (unit.Model == before)
        return;
    const bool kept = keepsAsm2Sets && before >= 3 && before <= 6 && unit.Model >= 3 && unit.Model <= 6;
    if (!kept) {
        setDefaults(unit);
        return;
    }
    const int held = unit.Model == 6 ? 17 : 22;
    for (int cell = 1; cell <= cells; ++cell)
        for (int slot = StartSlot; slot <= EndSlot; ++slot)
            for (int c = held; c < BatchComponents; ++c)
                layers.At(cell, slot).Comp[static_cast<std::size_t>(c)] = 0;
}

// The reporting option of the shared reporting dialog, and the read-only view
// of the four connections (inlet, outlet, waste, then bypass or mixed liquor).
template <class Record>
std::vector<DialogDeclaration<Record>> BatchReportingAndConnections(ProcessTypeCode type,
                                                                    const std::string& reportTitle,
                                                                    std::int16_t reportHelp, std::int16_t linksHelp)
{
    DialogDeclaration<Record> reporting(UnitRole::EditReporting, reportTitle, dialog_owner::Reporting, 0, 10,
                                        reportHelp);
    reporting.entries = {
        {[](Record& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](Record& u, const DialogValue& v, const DialogItems&) {
             u.Report = v.number() != 0 ? FlagTrue : FlagFalse;
         }}};
    auto connections = ConnectionsDialogOf<Record>(type, 50, 9, linksHelp, 4);
    return {reporting, connections};
}

// An option item of a process-calibration dialog: the allowable value at the
// stored position (from 1); a text none of them is keeps the value.
template <class Record, class Access>
DialogEntry<Record> BatchOption(Access access, std::size_t item, int count)
{
    return {[access, item](Record& u, const DialogItems& items) {
                return DialogValue(AllowableText(items, item, access(u)));
            },
            [access, item, count](Record& u, const DialogValue& v, const DialogItems& items) {
                if (const int p = PositionAmong(items, item, v.text(), count); p >= 0)
                    access(u) = static_cast<std::int16_t>(p + 1);
            }};
}

// A real item of a calibration set, shown as it is.
template <class Record, class Access>
DialogEntry<Record> BatchValue(Access access)
{
    return {
        [access](Record& u, const DialogItems&) { return DialogValue(access(u)); },
        [access](Record& u, const DialogValue& v, const DialogItems&) { access(u) = static_cast<float>(v.number()); }};
}

}  // namespace velda::frontend
