#pragma once
// The dialogs that the film modules (fluidised beds and contactors) declare
// alike: the model item of the name-and-dimensions dialog, the process and
// sewage calibration on a linked unit's master, reporting and connections,
// and the results-file name.

#include "shell/program_state.h"
#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/biofilm_tables.h"
#include "units/framework/declared_unit_module.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <array>
#include <string>

namespace velda::frontend::biofilm_dialogs {

using R = BiofilmRecord;
using D = DialogDeclaration<R>;

inline bool Asm1(std::int16_t model) { return model == 10 || model == 11; }

// The model item (item 2): the model's name, taken back by its position in the list.
// The works-wide flags follow the choice, and a changed model takes its defaults.
template <class Module>
DialogEntry<R> ModelChoice(Module& self, BiofilmKind kind, std::function<ProgramState*()> state)
{
    return {[kind](R& u, const DialogItems& items) {
                int position = 0;
                const auto models = BiofilmModels(kind);
                for (std::size_t i = 0; i < models.size(); ++i)
                    if (models[i].model == u.Model)
                        position = static_cast<int>(i) + 1;
                return DialogValue(AllowableText(items, 2, position));
            },
            [kind, &self, state](R& u, const DialogValue& v, const DialogItems& items) {
                const int p = PositionAmong(items, 2, v.text(), static_cast<int>(BiofilmModels(kind).size()));
                if (p < 0)
                    return;
                const std::int16_t model = BiofilmModelAt(kind, p + 1);
                if (ProgramState* works = state())
                    ApplyModelFlags(kind, model, *works);
                if (model != u.Model) {
                    u.Model = model;
                    self.SetDefaults(u);
                }
            }};
}

// How value n of a film module's process calibration shows in US units: the
// media's specific surfaces per foot, its sizes in inches, its areas in square
// feet, depths in feet and (fluidised bed) the media's density in lb/ft3.
inline UsUnit ProcessValueUnit(BiofilmKind kind, int n)
{
    switch (kind) {
    case BiofilmKind::Baf:
    case BiofilmKind::FluidBed:
        if (n == 2 || n == 3)
            return UsUnit::PerLength;
        if (n == 4)
            return UsUnit::Spacing;
        if (n == 22)
            return UsUnit::Length;
        if (kind == BiofilmKind::FluidBed && n == 25)
            return UsUnit::Density;
        if (n == 7 || n == 8 || n == 9 || n == 11 || n == 12 || (kind == BiofilmKind::FluidBed && n == 10))
            return UsUnit::Area;
        return UsUnit::None;
    case BiofilmKind::Rbc:
    case BiofilmKind::Sbc:
        if (n >= 3 && n <= 8)
            return UsUnit::Area;
        return n == 18 ? UsUnit::Length : UsUnit::None;
    case BiofilmKind::TricklingFilter: return UsUnit::None;
    }
    return UsUnit::None;
}

// A block value shown in the display units and taken back from them.
inline DialogEntry<R> BlockEntry(float& (R::*value)(int), int n, UsUnit us, std::function<bool()> usUnits)
{
    return {[value, n, us, usUnits](R& u, const DialogItems&) {
                return DialogValue(ToDisplay(us, (u.*value)(n), usUnits()));
            },
            [value, n, us, usUnits](R& u, const DialogValue& v, const DialogItems&) {
                (u.*value)(n) = static_cast<float>(FromDisplay(us, v.number(), usUnits()));
            }};
}

// Process calibration (type/40) on the master's values; the linked unit then takes the master's blocks.
// usUnits tells whether the person works in US units.
template <class Module>
D ProcessDialog(Module& self, BiofilmKind kind, std::int16_t type, std::function<bool()> usUnits)
{
    D process(UnitRole::EditCalibUnit, "Process calibration data", type, 40, 9, static_cast<std::int16_t>(type + 40));
    for (int n = 1; n <= CalibUnitParamsOf(kind); ++n)
        process.entries.push_back(BlockEntry(&R::Unit, n, ProcessValueUnit(kind, n), usUnits));
    process.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    process.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& m, R& to) { CopyCalibration(m, to); }); };
    return process;
}

// Sewage calibration: the dialog of each kinetics (type + 1 own, type + 10 ASM1, dialog 30).
template <class Module>
std::array<D, 2> SewageDialogs(Module& self, std::int16_t type, std::function<bool()> usUnits)
{
    std::array<D, 2> sewage;
    for (int family = 0; family < 2; ++family) {
        const int count = family == 0 ? 33 : 26;
        D& dialog = sewage[static_cast<std::size_t>(family)];
        dialog =
            D(UnitRole::EditCalibSwg, "Sewage calibration data",
              static_cast<std::int16_t>(type + (family == 0 ? 1 : 10)), 30, 9, static_cast<std::int16_t>(type + 30));
        // The BOD-based kinetics' eighth value is a temperature.
        for (int n = 1; n <= count; ++n)
            dialog.entries.push_back(
                BlockEntry(&R::Swg, n, family == 0 && n == 8 ? UsUnit::Temperature : UsUnit::None, usUnits));
        dialog.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
        dialog.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
        dialog.afterwards = [&self](R& u) {
            self.PullFromMaster(u, [](const R& m, R& to) { CopyCalibration(m, to); });
        };
    }
    return sewage;
}

inline D ReportingDialog(const std::string& title, std::int16_t help)
{
    D reporting(UnitRole::EditReporting, title, dialog_owner::Reporting, 0, 10, help);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = static_cast<std::int16_t>(v.number()); }}};
    return reporting;
}

inline D ConnectionsDialog(std::int16_t type, std::int16_t help)
{
    auto connections = ConnectionsDialogOf<R>(type, 50, 9, help, R::Links);
    return connections;
}

inline std::function<std::string(WorksId, RunId, UnitId)> ResultFileNameOf(std::int16_t type)
{
    return [type](WorksId works, RunId run, UnitId unit) -> std::string {
        return UnitResultFileName(type, works, run, unit);
    };
}

}  // namespace velda::frontend::biofilm_dialogs
