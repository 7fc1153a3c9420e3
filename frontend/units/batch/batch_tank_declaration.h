#pragma once
// What the three batch tanks (SBR, CASS, IDEA) declare alike, around what is
// their own: the master table and its links, the schedule, volume and sewage
// tables beside the tank's own, the family's master fields after the tank's,
// its models, the results file, the links, the cost from the tank's sizes, the
// stage count as its layers, the names of new units, the static-data dialog
// with its model change, the schedule grid, the reporting and connections
// dialogs; and the defaults every tank takes.

#include "units/batch/batch.h"
#include "units/batch/batch_dialogs.h"
#include "units/batch/batch_engine.h"
#include "units/batch/batch_parameters.h"
#include "units/batch/batch_schedule_grid.h"
#include "units/batch/batch_shared.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

// What a tank declares of its own for the shared part: its names, tables,
// dialog items and help numbers.
template <class Record, class OperationRow, class CellStates>
struct BatchTankParts {
    std::string module;  // "SBR": the module, its master table and the prefix of its tables
    std::string tank;    // "SBR tank": new units' names and the dialogs' titles
    ProcessTypeCode type = 0;
    ModuleMessages messages;
    std::string fourthLink;  // the master's column of the fourth link
    MessageNumber unknownModel = 0;
    void (*cost)(std::int16_t, float&, float, float, float) = nullptr;

    // The tables: the schedule's columns; the volume table's DO-error column
    // and the sewage table's cut-off; the start state and the process
    // calibration; the stage distribution where the tank has one.
    std::vector<TableColumn<OperationRow>> operationColumns;
    bool volumeDOError = false;
    bool sewageCutOff = false;
    RunTablePtr<Record> initial;
    RunTablePtr<Record> calibUnit;
    RunTablePtr<Record> distribution;

    // The layers (SBR) or zones (CASS, IDEA) whose start states a model change
    // clears, their count, and the most layers the tank holds.
    CellStates Record::*cells = nullptr;
    int cellCount = 0;
    int maxLayers = 0;
    // What a new unit has after model 1 and the works' basis.
    std::function<void(Record&)> proposed;

    // The static-data dialog (number 0): its item count, help, the upper limits
    // written before it is shown, the model item's unknown label setting the
    // basis, the fields' items after the name and model, and whether a model
    // change between the ASM2 sets keeps the start states.
    std::int16_t staticItems = 7;
    std::int16_t staticHelp = 0;
    std::vector<std::pair<std::size_t, double>> limits;
    bool unknownSetsBasis = false;
    std::vector<const char*> staticEntries;
    bool keepsAsm2Sets = false;
    // The process-calibration dialog, after the static data where the tank has one.
    std::optional<DialogDeclaration<Record>> process;

    // The schedule grid: its columns, the DO control it opens them by (none: 0)
    // and its help; then the reporting and connections dialogs' help.
    std::vector<ScheduleColumn<OperationRow>> scheduleColumns;
    std::function<std::int16_t(const Record&)> control;
    std::int16_t scheduleHelp = 0;
    std::int16_t reportHelp = 0;
    std::int16_t linksHelp = 0;
};

// What the staged tanks (CASS, IDEA) add alike to their parts: their zones, of
// which a model change resets every one, their stages as the most layers, the
// stage distribution table, and a new unit's three stages (the first mixed,
// the others of eight layers, wasting from the third), then the tank's own.
template <class Record, class OperationRow, class DistributionRow>
void AddStagedTankParts(BatchTankParts<Record, OperationRow, decltype(Record::zones)>& tank,
                        std::vector<TableColumn<DistributionRow>> distributionColumns,
                        std::type_identity_t<std::function<void(Record&)>> proposed = {})
{
    tank.distribution =
        StageTable<Record>(tank.module + "Distribution", tank.module + "ID", RunFamily::Distribution,
                           &Record::distribution, &Record::NumberOfStages, std::move(distributionColumns));
    tank.cells = &Record::zones;
    tank.cellCount = Record::MaxZones;
    tank.maxLayers = Record::MaxStages;
    tank.proposed = [own = std::move(proposed)](Record& u) {
        u.NumberOfStages = 3;
        u.NumberOfMStages = 1;
        u.NumberOfVStages = 8;
        u.Waste = 3;
        if (own)
            own(u);
    };
}

template <class Record>
template <class Module, class OperationRow, class CellStates>
void BatchModule<Record>::DeclareTank(typename Base::Declaration& d, Module& self,
                                      BatchTankParts<Record, OperationRow, CellStates> parts)
{
    using R = Record;
    UnitTables<R>& t = d.tables;
    t.moduleName = parts.module;
    t.typeCode = parts.type;
    t.messages = parts.messages;
    t.master.name = parts.module;
    t.master.columns = {ColumnsOf<R>::Field("Name", &R::Name), ColumnsOf<R>::Link("InletLinkID", batch_link::Inlet),
                        ColumnsOf<R>::Link("OutletLinkID", batch_link::Outlet),
                        ColumnsOf<R>::Link("WasteLinkID", batch_link::Waste),
                        ColumnsOf<R>::Link(parts.fourthLink, batch_link::Fourth)};
    const std::string id = parts.module + "ID";
    t.runTables = {
        ScheduleTable<R>(parts.module + "Operation", id, &R::operation, std::move(parts.operationColumns),
                         RunFamily::Operation, {}, R::MaxScheduleRows),
        BatchVolumeTable<R>(parts.module + "Volume", id, parts.volumeDOError),
        parts.initial,
        RecordSetTable<R>(parts.module + "CalibSwg", id, RunFamily::CalibSwg, &R::UseDefCalibSwg,
                          BatchSewageColumns<R>(parts.sewageCutOff)),
        parts.calibUnit,
    };
    if (parts.distribution)
        t.runTables.push_back(parts.distribution);
    t.master.afterRead = [&self](R& unit, const RowReader&) { TakeBatchBasis(self.Services().state, unit.Model); };
    d.codBasis = [](const R& unit) -> std::optional<bool> { return unit.Model != 1; };
    t.processReport = true;
    t.processReportFamily = RunFamily::State;
    t.warmStartTable = parts.module + "Initial";

    for (Field<R>& field : BatchMasterFields<R>())
        d.fields.push_back(std::move(field));
    d.models = BatchModelDeclarations<R>(parts.type);
    d.unknownModel = parts.unknownModel;
    d.resultFileName = [type = parts.type](WorksId works, RunId run, UnitId unit) {
        return BatchResultFileName(type, works, run, unit);
    };
    d.layers = [](const R& u) { return static_cast<int>(u.NumberOfStages); };
    d.inlets = {batch_link::Inlet};
    d.outlets = {batch_link::Outlet, batch_link::Waste, batch_link::Fourth};
    d.cost = [cost = parts.cost](const R& u, std::int16_t mode, float& value) {
        const std::array<float, 3> sizes = BatchCostSizes(u);
        cost(mode, value, sizes[0], sizes[1], sizes[2]);
    };
    d.maxLayers = parts.maxLayers;
    d.layer = [cells = parts.cells](R& u, int cell, int slot) -> BatchLayer& { return (u.*cells).At(cell, slot); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.editCalibSwg = [&self](R& u) { return self.EditSewage(u); };
    d.newName = parts.tank + " ";
    d.copyName = parts.module + " ";
    d.newTitle = "New " + parts.tank;
    d.notFoundName = parts.tank + " not found";
    d.proposed = [&self, proposed = std::move(parts.proposed)](R& u) {
        u.Model = 1;
        TakeBatchBasis(self.Services().state, u.Model);
        proposed(u);
    };

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    DialogDeclaration<R> staticData(UnitRole::EditStaticData, "Edit " + parts.tank, parts.type, 0, parts.staticItems,
                                    parts.staticHelp);
    staticData.adjust = [&self, limits = parts.limits](DialogItems& items, R& u) {
        self.modelShown_ = u.Model;
        LimitBatchItems(items, limits);
    };
    staticData.entries = BatchNameAndModel<R>([&self] { return self.Services().state; }, parts.unknownSetsBasis);
    AddBatchEntries(staticData.entries, d.fields, usUnits, parts.staticEntries);
    staticData.stored = [&self, keeps = parts.keepsAsm2Sets, cells = parts.cells, count = parts.cellCount,
                         defaults = d.setDefaults](R& u) {
        BatchModelChanged(u, self.modelShown_, keeps, u.*cells, count, [&defaults](R& unit) { defaults(unit); });
    };
    d.editOperation = [&self, columns = std::move(parts.scheduleColumns), control = parts.control,
                       help = parts.scheduleHelp](R& u) {
        return EditBatchSchedule(u.operation, R::MaxScheduleRows, self.Items(self.TypeCode(), 10), columns, u.Model,
                                 control ? control(u) : std::int16_t{0}, self.UsUnits(), help, self.ReadOnlyRun(),
                                 self.Services().showGrid, [&self](MessageNumber n) { self.ShowMessage(n); });
    };
    d.dialogs = {staticData};
    if (parts.process)
        d.dialogs.push_back(std::move(*parts.process));
    for (DialogDeclaration<R>& dialog :
         BatchReportingAndConnections<R>(parts.type, parts.tank + " reporting", parts.reportHelp, parts.linksHelp))
        d.dialogs.push_back(std::move(dialog));
    d.descriptions = {{parts.type, 0}};
}

template <class Record>
template <class CellStates>
void BatchModule<Record>::DefaultTank(Record& unit, CellStates& cells, int count, float volume, float temperature) const
{
    unit.operation.ResetTo({});
    for (int cell = 1; cell <= count; ++cell)
        for (int slot = StartSlot; slot <= EndSlot; ++slot)
            DefaultBatchLayer(unit.Model, cells.At(cell, slot));
    for (BatchVolume& v : unit.volume) {
        v.Volume = volume;
        v.Temperature = temperature;
    }
    unit.UseDefCalibSwg = FlagTrue;
    unit.UseDefCalibUnit = FlagTrue;
    unit.Report = this->ProcessResultsOption();
    DefaultBatchSewage(unit.Model, unit.sewage);
}

// Each stage's distribution row of a new unit, made for its count of stages.
template <class Record, class Make>
void DefaultBatchDistribution(Record& unit, const Make& row)
{
    const int stages = std::clamp(static_cast<int>(unit.NumberOfStages), 0, Record::MaxStages);
    for (int stage = 1; stage <= stages; ++stage)
        unit.distribution.at(static_cast<std::size_t>(stage - 1)) = row(stages);
}

// The columns of the schedule tables and grids that the tanks share: the
// internal flows of the staged tanks (CASS, IDEA), and the metal dosing every
// schedule ends with, its stage first where the tank names one. Dosing is open
// on the models that hold metals (3 to 7).
template <class Row>
void AddInternalFlowColumns(std::vector<TableColumn<Row>>& columns)
{
    using Op = ColumnsOf<Row>;
    columns.push_back(Op::Field("InternalFlow", &Row::InternalFlow));
    columns.push_back(Op::Field("SettlingInternalFlow", &Row::SettlingInternalFlow));
    columns.push_back(Op::Field("DecantInternalFlow", &Row::DecantInternalFlow));
}

template <class Row>
void AddDosingColumns(std::vector<TableColumn<Row>>& columns)
{
    using Op = ColumnsOf<Row>;
    if constexpr (requires { &Row::Stage; })
        columns.push_back(Op::Field("Stage", &Row::Stage));
    columns.push_back(Op::Field("CMetal", &Row::CMetal));
    columns.push_back(Op::Field("QMetal", &Row::QMetal));
    columns.push_back(Op::Field("StartMetal", &Row::StartMetal));
    columns.push_back(Op::Field("StopMetal", &Row::StopMetal));
}

template <class Row>
void AddInternalFlowSchedule(std::vector<ScheduleColumn<Row>>& columns)
{
    columns.push_back(ScheduleValue(&Row::InternalFlow, UsUnit::Flow));
    columns.push_back(ScheduleValue(&Row::SettlingInternalFlow, UsUnit::Flow));
    columns.push_back(ScheduleValue(&Row::DecantInternalFlow, UsUnit::Flow));
}

inline bool BatchDosingOpen(std::int16_t model, std::int16_t) { return model >= 3 && model <= 7; }

template <class Row>
void AddDosingSchedule(std::vector<ScheduleColumn<Row>>& columns)
{
    if constexpr (requires { &Row::Stage; })
        columns.push_back(ScheduleValue(&Row::Stage, UsUnit::None, BatchDosingOpen));
    columns.push_back(ScheduleValue(&Row::CMetal, UsUnit::None, BatchDosingOpen));
    columns.push_back(ScheduleValue(&Row::QMetal, UsUnit::SmallFlow, BatchDosingOpen));
    columns.push_back(ScheduleValue(&Row::StartMetal, UsUnit::None, BatchDosingOpen));
    columns.push_back(ScheduleValue(&Row::StopMetal, UsUnit::None, BatchDosingOpen));
}

// A real and an option item of a process-calibration dialog over the unit's process set.
template <class Record, class Calibration>
DialogEntry<Record> BatchProcessValue(float Calibration::*m)
{
    return BatchValue<Record>([m](Record& u) -> float& { return u.process.*m; });
}

template <class Record, class Calibration>
DialogEntry<Record> BatchProcessOption(std::int16_t Calibration::*m, std::size_t item, int count)
{
    return BatchOption<Record>([m](Record& u) -> std::int16_t& { return u.process.*m; }, item, count);
}

}  // namespace velda::frontend
