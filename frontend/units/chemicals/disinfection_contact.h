#pragma once
// What the chlorination tank and the ultraviolet unit share: both pass their
// inflow on, have one stage and no states, and report one value that the engine
// computes from the contact time. Their results lines hold the hours and that
// value; their schedules are grids of a time and one value.

#include "shell/error_messages.h"
#include "units/framework/declared_unit_module.h"
#include "units/framework/field_findings.h"
#include "units/framework/flow_element.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <functional>
#include <ostream>

namespace velda::frontend {

namespace contact_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet = 1;
}  // namespace contact_link

// The name of a unit's results file of a type, empty when a number is too large for its field.
inline std::string DisinfectionResultFileName(ProcessTypeCode type, WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(type, works, run, unit);
}

// One line, the elapsed hours and the unit's value, for every unit with an open file.
template <class Record, class Show>
MessageNumber WriteContactLines(const UnitServices& services, UnitArray<Record>& units, float Record::*value,
                                Show showMessage)
{
    for (Record& unit : units) {
        if (unit.IsDeleted() || unit.ResultsFileNumber <= 0 || unit.Model != 1)
            continue;
        std::ostream* out = services.resultsFile(unit.ResultsFileNumber);
        if (out == nullptr) {
            showMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        *out << ResultsLine().Double(services.elapsedHours()).Single(unit.*value).Text();
        out->flush();
        if (!*out)
            return error_numbers::DiskFull;  // the run names the file and why
    }
    return 0;
}

// The last failing live unit decides: a volume not above 0, else a missing link.
template <class Record>
MessageNumber CheckContactUnits(const UnitArray<Record>& units, MessageNumber zeroVolume, MessageNumber missingLink)
{
    MessageNumber result = 0;
    for (const Record& unit : units) {
        if (unit.IsDeleted())
            continue;
        if (unit.Volume <= 0)
            result = zeroVolume;
        else if (unit.LinkIDs[contact_link::Inlet] == NoLink || unit.LinkIDs[contact_link::Outlet] == NoLink)
            result = missingLink;
    }
    return result;
}

// The name dialog (name and volume), the connections dialog and the reporting dialog of a contact unit.
template <class Record>
std::vector<DialogDeclaration<Record>> ContactDialogs(ProcessTypeCode type, const std::string& editTitle,
                                                      const std::string& reportingTitle, const Field<Record>& volume,
                                                      std::function<bool()> usUnits)
{
    using D = DialogDeclaration<Record>;
    const auto owner = static_cast<std::int16_t>(type);
    D staticData(UnitRole::EditStaticData, editTitle, owner, 0, 9, owner);
    staticData.entries = {Entry<Record>(&Record::Name), Entry(volume, std::move(usUnits))};
    auto reporting = ReportingDialogOf<Record>(reportingTitle, 30550);
    auto connections = ConnectionsDialogOf<Record>(owner, 50, 9, static_cast<std::int16_t>(owner + 50), Record::Links);
    return {staticData, reporting, connections};
}

// The frame of a contact unit's declaration: one stage and no layers, inlet and
// outlet, one model of the code given with one parameter (the volume) and one
// output, a pasted copy unconnected.
template <class Record>
void DeclareContactFrame(UnitDeclaration<Record, NoLayer>& d, std::int32_t modelCode)
{
    d.maxLayers = 1;
    d.layers = [](const Record&) { return 1; };
    d.layer = [](Record&, int, int) -> NoLayer& {
        static thread_local NoLayer none;
        return none;
    };
    d.inlets = {contact_link::Inlet};
    d.outlets = {contact_link::Outlet};
    ModelDeclaration<Record, NoLayer> model;
    model.model = 1;
    model.modelCode = modelCode;
    model.parameterSlots = 1;
    model.outputs = {[](Record&, EnginePass&, std::size_t) { return 0.0; }};
    d.models = {model};
    d.outputCount = [](const Record&) { return 1; };
    d.copied = [](Record& u) { u.LinkIDs.fill(NoLink); };
    d.hasResults = [](const Record& u) { return u.Model == 1; };
}

// The kind's own values of a contact unit.
struct ContactKind {
    ProcessTypeCode type = 0;
    std::string editTitle, reportingTitle;
    std::int16_t calibrationHelp = 0;  // of the sewage calibration dialog
    std::int16_t gridHelp = 0;         // of the schedule grid
    MessageNumber volumeNotPositive = 0, linkMissing = 0;
    std::string unitKind;  // "UV unit": the kind its start check names
};

// The module of the chlorination tank and the UV unit.
template <class Record>
class ContactUnitModule : public DeclaredUnitModule<Record, NoLayer> {
public:
    using DeclaredUnitModule<Record, NoLayer>::DeclaredUnitModule;

    // The results of the unit's one stage, without a stage column.
    MessageNumber ShowResults(UnitId id) override
    {
        Record* unit = this->Units().Find(id);
        UnitResultsView view;
        if (unit == nullptr || !this->ResultsViewOf(*unit, view))
            return 0;
        view.noStageColumn = true;
        return this->Services().showResults(view);
    }

protected:
    // What the chlorination tank and the UV unit declare alike beyond the frame: the
    // model, the volume and the stage count as fields; the static-data, reporting and
    // connections dialogs and the sewage calibration of the entries given, which a
    // linked unit shares with its master (copy names what it takes); a proposed unit of
    // model 1 and one stage; defaults of the reset schedule row and the kind's own
    // calibration (reset); the check; and the grid of the scheduled value, where a
    // kept row without one takes 5.
    template <class Row, class Module, class Copy, class Reset>
    static void DeclareContactUnit(UnitDeclaration<Record, NoLayer>& d, Module& self, const ContactKind& k,
                                   float Row::*scheduled, std::vector<DialogEntry<Record>> calibrationEntries,
                                   Copy copy, Reset reset)
    {
        d.fields = {
            Stored<Record>("Model", &Record::Model),
            Stored<Record>("Volume", &Record::Volume).Us(UsUnit::Volume).EngineSlot(1),
            Stored<Record>("NumberOfStages", &Record::NumberOfStages),
        };
        const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
        d.dialogs = ContactDialogs<Record>(k.type, k.editTitle, k.reportingTitle, d.fields[1], usUnits);
        DialogDeclaration<Record> calibration(UnitRole::EditCalibSwg, "Sewage calibration data", k.type, 30, 9,
                                              k.calibrationHelp);
        calibration.entries = std::move(calibrationEntries);
        calibration.edits = [&self](Record& u) -> Record& { return self.CalibratedUnit(u); };
        calibration.stored = [](Record& u) { u.CalibrationDefault = FlagFalse; };
        calibration.afterwards = [&self, copy](Record& u) { self.PullFromMaster(u, copy); };
        d.dialogs.push_back(calibration);

        d.proposed = [](Record& u) {
            u.Model = 1;
            u.NumberOfStages = 1;
            u.Volume = 0;
        };
        d.setDefaults = [&self, reset](Record& u) {
            u.operation.ResetTo(Row{});
            u.CalibrationDefault = FlagTrue;
            u.Report = self.ProcessResultsOption();
            reset(u);
            return true;
        };
        d.beforeRegister = [&self, copy](Record& u) { self.PullFromMaster(u, copy); };
        d.checkConnections = [&self, zero = k.volumeNotPositive, link = k.linkMissing] {
            return CheckContactUnits(self.Units(), zero, link);
        };
        d.checkPlace = [&self, zero = k.volumeNotPositive, kind = k.unitKind](MessageNumber n) {
            const FieldRules<Record> rules{kind,
                                           [](const Record& u) { return !u.IsDeleted(); },
                                           {{zero,
                                             "Volume",
                                             [](const Record& u) { return !(u.Volume > 0); },
                                             {&Record::Volume, UsUnit::Volume, "m3"}}}};
            return rules.PlaceOf(self.Units(), n, self.UsUnits());
        };
        d.editOperation = [&self, type = k.type, help = k.gridHelp, scheduled](Record& u) {
            ScheduleGrid<Row> grid;
            grid.items = self.Items(static_cast<std::int16_t>(type), 10);
            if (grid.items.size() < 2)
                return 0;
            grid.items.resize(2);
            grid.capacity = Record::ScheduleRows;
            grid.help = help;
            grid.values = {scheduled};
            grid.blanks = {5};
            return EditSchedule(u.operation, grid, self.Services(),
                                [&self](MessageNumber n) { return self.ShowMessage(n); });
        };
    }
};

}  // namespace velda::frontend
