#pragma once
// The roles both pumps share, defined out of the class (included by pumps.h).

#include "units/energy/pumps.h"
#include "units/energy/simple_power_model.h"
#include "units/framework/results_line_writer.h"

#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "works/works_results_files.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

namespace velda::frontend {

template <class Record>
void PumpModule<Record>::TakeMasterBlock(Record& unit)
{
    this->PullFromMaster(unit, [](const Record& master, Record& to) {
        to.calibration = master.calibration;
        if constexpr (requires { to.tank; })
            to.tank = master.tank;
    });
}

template <class Record>
std::string PumpModule<Record>::ResultFileName(WorksId works, RunId run, UnitId unit) const
{
    return UnitResultFileName(this->TypeCode(), works, run, unit);
}

template <class Record>
MessageNumber PumpModule<Record>::WriteResultsLine(int)
{
    return WriteUnitFiles(
        this->Services(), this->Units(), [this](MessageNumber n) { this->ShowMessage(n); },
        [&](const Record& unit) { return unit.IsDeleted(); },
        [&](Record& unit, std::ostream& out) { out << PumpResultsLine(unit, this->Services().elapsedHours()); });
}

template <class Record>
MessageNumber PumpModule<Record>::ShowResults(UnitId id)
{
    const Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    const ProgramState* state = this->Services().state;
    UnitResultsView view;
    view.typeCode = this->TypeCode();
    view.unitName = unit->Name;
    view.stages = 1;
    view.file =
        this->Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                        state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    view.columnNames = PumpResultsTitles();
    view.formats.assign(view.columnNames.size(), "0.0");
    return this->Services().showResults(view);
}

template <class Record>
int PumpModule<Record>::EditCurve(Record& edited, const std::string& title, std::int16_t owner, std::int16_t help)
{
    DialogItems items = this->Items(owner, 10);
    if (items.size() < 3)
        return 0;
    items.resize(3);
    std::vector<std::string> titles;
    for (std::size_t r = 1; r <= PumpCurveCapacity; ++r)
        titles.push_back("Setting" + std::to_string(r));
    DialogTable table(PumpCurveCapacity, DialogValues(3, DialogValue(std::string())));
    const int count = std::clamp(static_cast<int>(edited.CurvePointCount), 0, static_cast<int>(PumpCurveCapacity));
    for (int k = 0; k < count; ++k) {
        const PumpCurvePoint& p = edited.CurvePoints[static_cast<std::size_t>(k)];
        table[static_cast<std::size_t>(k)] = {DialogValue(p.Flow), DialogValue(p.Head), DialogValue(p.Eff)};
    }
    auto blank = [](const DialogValue& v) { return v.isEmpty() || v.text().empty(); };
    for (;;) {
        if (this->Services().showGrid(title, items, titles, table, help, this->ReadOnlyRun()) != 1)
            return 0;
        std::vector<PumpCurveGridRow> grid;
        for (const DialogValues& row : table) {
            PumpCurveGridRow cells;
            for (std::size_t c = 0; c < 3 && c < row.size(); ++c)
                if (!blank(row[c]))
                    cells[c] = static_cast<float>(row[c].number());
            grid.push_back(cells);
        }
        const PumpCurveOutcome outcome = AcceptPumpCurve(std::move(grid), edited);
        if (!outcome.invalidSequence)
            return FlagTrue;
        this->ShowMessage(pump_message::InvalidSequence);
        for (std::size_t r = 0; r < outcome.grid.size() && r < table.size(); ++r)
            for (std::size_t c = 0; c < 3; ++c)
                if (outcome.grid[r][c])
                    table[r][c] = DialogValue(*outcome.grid[r][c]);
    }
}

// What both pumps declare alike, named by the module's table prefix ("Pump",
// "InTankPump") and help topic: the defaults, the curve grid, the mean-power,
// rheology and reporting dialogs and the pipe dialog's hooks; the declaration's
// results file, single layer, states and outputs. The pipe dialog's own entries
// and the module's other declarations stay with the module.
template <class Record>
struct PumpDialogs {
    DialogDeclaration<Record> initial, rheology, pipe, reporting;
};

template <class Record>
PumpDialogs<Record> DeclarePumpRoles(FlowElementSpec<Record>& s, PumpModule<Record>* self, const std::string& prefix,
                                     std::int16_t owner, std::int16_t help)
{
    using R = Record;
    s.setDefaults = [self](R& u) {
        ResetPumpData(u);
        u.CalibrationDefault = FlagTrue;
        u.Report = self->ReportOption();
        return true;
    };
    s.beforeRegister = [self](R& u) { self->TakeMasterBlock(u); };
    const std::int16_t curveHelp = static_cast<std::int16_t>(help + 10);
    s.editOperation = [self, prefix, owner, curveHelp](R& u) {
        return self->EditCurve(u, prefix + " curve data", owner, curveHelp);
    };

    using D = DialogDeclaration<R>;
    auto master = [self](R& u) -> R& { return self->CalibratedUnit(u); };
    const std::int16_t calibHelp = static_cast<std::int16_t>(help + 30);
    D initial(UnitRole::EditInitial, "Pump average power use", owner, 20, 10, static_cast<std::int16_t>(help + 20));
    initial.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.AvPower[0]); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.AvPower[0] = static_cast<float>(v.number()); }}};
    D rheology(UnitRole::EditCalibSwg, prefix + " calibration data", owner, 30, 10, calibHelp);
    rheology.entries = PumpRheologyEntries<R>();
    rheology.edits = master;
    rheology.stored = [](R& u) {
        u.RheologyDefault = FlagFalse;
        u.CalibrationDefault = FlagFalse;
    };
    rheology.afterwards = [self](R& u) { self->TakeMasterBlock(u); };
    D pipe(UnitRole::EditCalibUnit, prefix + " calibration data", owner, 40, 10, calibHelp);
    pipe.edits = master;
    pipe.stored = [](R& u) {
        u.PipeDataDefault = FlagFalse;
        u.CalibrationDefault = FlagFalse;
    };
    pipe.afterwards = [self](R& u) { self->TakeMasterBlock(u); };
    auto reporting = ReportingDialogOf<R>(prefix + " reporting", help);
    return {initial, rheology, pipe, reporting};
}

template <class Record>
void DeclarePumpOutputs(UnitDeclaration<Record, NoLayer>& d, PumpModule<Record>* self)
{
    using R = Record;
    d.fields = {Stored<R>("Stages", &R::Stages)};
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::State;
    d.tables.master.afterRead = [](R& u, const RowReader&) {
        u.PipeDataDefault = FlagFalse;
        u.RheologyDefault = FlagFalse;
    };
    d.resultFileName = [self](WorksId w, RunId r, UnitId u) { return self->ResultFileName(w, r, u); };
    d.editInitial = [self](R& u) { return self->EditDeclared(UnitRole::EditInitial, u); };
    energy::DeclareSimplePowerModel<PumpOutputs>(d);
}

}  // namespace velda::frontend
