#pragma once
// What the direct and indirect dryer modules share beyond their stages: the
// declaration's names, layers, outputs, defaults and cost; the static-data,
// reporting and connections dialogs around the module's own calibration
// dialog; and the operation grid over the module's row values, converted to and
// from the display units.

#include "units/framework/cost_routines.h"
#include "units/sludge_treatment/drier_stages.h"
#include "works/works_results_files.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"
#include "units/framework/field_findings.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace velda::frontend {

struct DrierNames {
    ProcessTypeCode type = 0;  // the dialogs' owner too
    std::string unit;          // "Direct sludge drier"
    std::string copy;          // the name a copy takes ("Direct drier ")
};

template <class Record, class Row>
class DrierModule : public DeclaredUnitModule<Record, DrierStageState> {
    using Base = DeclaredUnitModule<Record, DrierStageState>;

public:
    using Base::Base;
    using Declaration = typename Base::Declaration;

protected:
    using R = Record;
    using S = DrierStageState;

    // The stages in use: the stored count held to 1 to 20.
    static int StagesOf(const R& u) { return std::clamp(static_cast<int>(u.Stages), 1, DrierMaxStages); }

    // One value column of the operation grid after Hours.
    struct GridColumn {
        float Row::*member;
        drier::Conversion toUs, toSi;
    };

    static void DeclareDrier(Declaration& d, DrierModule& self, const DrierNames& names, MessageNumber unknownModel)
    {
        const std::int16_t owner = static_cast<std::int16_t>(names.type);
        d.unknownModel = unknownModel;
        d.maxLayers = DrierMaxStages;
        d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
        d.layers = [](const R& u) { return StagesOf(u); };
        d.descriptions = {{owner, 0}, {owner, 10}, {owner, 40}, {owner, 50}, {owner, 20}};
        d.newName = names.unit + " ";
        d.copyName = names.copy;
        d.newTitle = "New " + names.unit;
        d.notFoundName = names.unit + " not found";
        const ProcessTypeCode type = names.type;
        d.resultFileName = [type](WorksId w, RunId r, UnitId u) { return UnitResultFileName(type, w, r, u); };
        d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };
        d.outputs = drier::Outputs<R>(&DrierModule::StagesOf);
        d.outputCount = [](const R&) { return 1; };
        d.outputStart = [](R&, EnginePass&, std::size_t) { return std::vector<double>{0.0}; };
        d.readOutputs = [](R& u, std::span<const double> out) {
            if (!out.empty())
                u.WaterEvaporated = static_cast<float>(out[0]);
            for (int stage = 1; stage <= DrierMaxStages; ++stage)
                u.stages.At(stage, EndSlot).WaterEvaporated = u.WaterEvaporated;
        };
        d.setDefaults = [&self](R& u) {
            u.operation.ResetTo(Row{});
            for (int stage = 1; stage <= DrierMaxStages; ++stage)
                for (int slot = StartSlot; slot <= EndSlot; ++slot)
                    u.stages.At(stage, slot) = S{};
            u.WaterEvaporated = 0;
            u.CalibUnitDefault = FlagTrue;
            u.calib = std::remove_cvref_t<decltype(u.calib)>{};
            u.Report = self.ProcessResultsOption();
            return true;
        };
        d.proposed = [](R& u) {
            u.Model = 1;
            u.Stages = DrierNewStages;
        };
        const std::int16_t initialHelp = static_cast<std::int16_t>(owner + 20);
        d.editInitial = [&self, initialHelp](R& u) {
            return self.EditInitialGrid(u, "Initial data", initialHelp, {}, 0);
        };
        d.cost = [](const R& u, std::int16_t mode, float& cost) {
            DrierCost(mode, cost, u.calib.Area, u.operation.rows.empty() ? 1.0f : u.operation.rows.front().Pressure);
        };
    }

    // The name dialog, the module's process calibration dialog, reporting and connections.
    static std::vector<DialogDeclaration<R>> DrierDialogs(const DrierNames& names, DialogDeclaration<R> process)
    {
        using D = DialogDeclaration<R>;
        const std::int16_t owner = static_cast<std::int16_t>(names.type);
        D staticData(UnitRole::EditStaticData, "Edit " + names.unit, owner, 0, 10, owner);
        staticData.entries = {Entry<R>(&R::Name), Entry<R>(&R::Stages)};
        staticData.check = [](const R&, const DialogValues& values, const DialogItems&) {
            return DrierStagesProblem(values);
        };
        staticData.stored = [](R& u) { u.Stages = static_cast<std::int16_t>(StagesOf(u)); };
        process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
        auto reporting = ReportingDialogOf<R>(names.unit + " reporting", owner);
        auto connections = ConnectionsDialogOf<R>(owner, 50, 9, static_cast<std::int16_t>(owner + 50), R::Links);
        return {staticData, std::move(process), reporting, connections};
    }

    // The grid shows Hours and the columns, converted with US units; a kept row's
    // empty cell stores 0 in any units. Times that do not increase drop their row
    // and are told of.
    int EditDrierGrid(R& unit, std::int16_t owner, const std::vector<GridColumn>& columns)
    {
        const std::size_t width = columns.size() + 1;
        DialogItems items = this->Items(owner, 10);
        if (items.size() < width)
            return 0;
        items.resize(width);
        const std::size_t rows = std::max<std::size_t>(11, unit.operation.rows.size());
        DialogTable table(rows, DialogValues(width));
        for (std::size_t r = 0; r < unit.operation.rows.size(); ++r) {
            const Row& row = unit.operation.rows[r];
            table[r][0] = DialogValue(row.Hours);
            for (std::size_t c = 0; c < columns.size(); ++c)
                table[r][c + 1] = DialogValue(drier::Convert(columns[c].toUs, row.*columns[c].member, this->UsUnits()));
        }
        std::vector<std::string> titles = ScheduleRowTitles(rows);
        if (this->Services().showGrid("Operation data", items, titles, table, static_cast<std::int16_t>(owner + 10),
                                      this->ReadOnlyRun()) != 1)
            return 0;
        std::vector<DrierGridRow> grid;
        for (const DialogValues& row : table) {
            DrierGridRow cells(width);
            for (std::size_t c = 0; c < width && c < row.size(); ++c)
                if (!row[c].isEmpty() && !row[c].text().empty()) {
                    const float value = static_cast<float>(row[c].number());
                    cells[c] = c == 0 ? value : drier::Convert(columns[c - 1].toSi, value, this->UsUnits());
                }
            grid.push_back(cells);
        }
        const DrierGridOutcome outcome = AcceptDrierGrid(grid, columns.size());
        if (outcome.invalidSequence)
            this->ShowMessage(32200);
        unit.operation.rows.clear();
        for (const std::vector<float>& cells : outcome.rows) {
            Row row;
            row.TimeIndex = static_cast<std::int16_t>(unit.operation.rows.size());
            row.Hours = cells[0];
            for (std::size_t c = 0; c < columns.size(); ++c)
                row.*columns[c].member = cells[c + 1];
            unit.operation.rows.push_back(row);
        }
        return FlagTrue;
    }
};

namespace drier {

// A calibration volume, area or length the engine divides by must be above 0;
// applies says whether the unit uses it (always, when not given).
template <class R, class Calibration>
FieldRule<R> ZeroCalibration(MessageNumber message, const char* field, float Calibration::*member, const char* unit,
                             std::function<bool(const R&)> applies = {})
{
    return FieldRule<R>{
        message, field, [member, applies](const R& u) { return (!applies || applies(u)) && !(u.calib.*member > 0); },
        [member, unit](const R& u) { return " is " + ShortestText(u.calib.*member) + " " + unit + "."; }};
}

// Every stream of a dryer must be set.
template <class R>
FieldRule<R> Unconnected(MessageNumber message)
{
    return {message,
            "",
            [](const R& u) {
                return std::any_of(u.LinkIDs.begin(), u.LinkIDs.end(), [](LinkId l) { return l == NoLink; });
            },
            {}};
}

// A value of the calibration as a field or a dialog entry reaches it.
template <class R, class Calibration>
std::function<float&(R&)> CalibrationValue(float Calibration::*member)
{
    return [member](R& u) -> float& { return u.calib.*member; };
}

// The tables of a dryer named module: its master table of that name (the name and
// the links), the operation schedule, the stage states (45 components and the
// temperature) at the start and end of the run in "<module>Initial", from which a
// warm start takes its states, and the calibration; the reporting flags follow the
// states. A unit read from the master table has its own calibration row.
template <class R>
UnitTables<R> DrierTables(const std::string& module, ProcessTypeCode type, ModuleMessages messages,
                          std::vector<TableColumn<R>> master, RunTablePtr<R> operation, RunTablePtr<R> calibration)
{
    using St = ColumnsOf<DrierStageState>;
    UnitTables<R> tables;
    tables.moduleName = module;
    tables.typeCode = type;
    tables.messages = messages;
    tables.master.name = module;
    tables.master.columns = std::move(master);
    tables.master.afterRead = [](R& u, const RowReader&) { u.CalibUnitDefault = FlagFalse; };
    std::vector<TableColumn<DrierStageState>> stageColumns = St::Elements("Comp", &DrierStageState::Comp, 1, 45);
    stageColumns.push_back(St::Field("Temp", &DrierStageState::Temp));
    tables.runTables = {std::move(operation),
                        StagedSlotTable<R>(module + "Initial", module + "ID", &R::stages, &R::Stages, stageColumns),
                        std::move(calibration)};
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = module + "Initial";
    return tables;
}

}  // namespace drier

}  // namespace velda::frontend
