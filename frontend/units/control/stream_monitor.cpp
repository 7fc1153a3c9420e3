// The stream monitor: its tables, dialogs and pre-run check, and its engine
// passes: registration with its inlet and outlet streams and the lagged values
// of its start block, the samples read back after every engine call, and the
// results line of every sample.

#include "units/control/stream_monitor.h"

#include "shell/error_messages.h"
#include "shell/message_kinds.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "works/unit_result_file.h"

#include <cmath>

namespace velda::frontend {

namespace {

using R = StreamMonitorRecord;
using C = ColumnsOf<StreamMonitorRecord>;

constexpr MessageNumber MissingStream = 10069;
constexpr int States = 1 + MonitorBlock::Count;
// A sample due within this time of an unpacking is taken at it: the run clock sums
// steps that are not exact in binary.
constexpr double DueWithin = 1e-6;

// The display flags, one row per flag: DeterminandID 1 the live graph, 2 to 15 the determinands.
class DisplayFlagsTable final : public RunTable<R> {
public:
    DisplayFlagsTable() : RunTable<R>("StreamMonitorReport", "ID", RunFamily::State) {}

    void CopyValues(R& from, R& to) const override { to.Display = from.Display; }

    int Read(SQLite::Database& db, WorksId works, RunId run, R& unit, bool) const override
    {
        SQLite::Statement query = UnitRowsQuery(db, works, run, unit.ID, false);
        const RowReader reader(query);
        int taken = 0;
        while (query.executeStep()) {
            std::int16_t id = 0, display = 0;
            reader.Read("DeterminandID", id);
            reader.Read("Display", display);
            if (id >= 1 && id <= R::DisplayFlags) {
                unit.Display[static_cast<std::size_t>(id - 1)] = display != 0 ? FlagTrue : FlagFalse;
                ++taken;
            }
        }
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<R>& units) const override
    {
        DeleteRun(db, works, run);
        SQLite::Statement insert(db, InsertStatement(Name(), {key_column::WorksID, key_column::RunID, UnitColumn(),
                                                              "DeterminandID", "Display"}));
        for (const R& unit : units) {
            if (!unit.IsStored())
                continue;
            for (int id = 1; id <= R::DisplayFlags; ++id) {
                insert.reset();
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, unit.ID);
                insert.bind(4, id);
                insert.bind(5, unit.Display[static_cast<std::size_t>(id - 1)]);
                insert.exec();
            }
        }
    }
};

RunTablePtr<R> InitialTable()
{
    ValueRowsTable<R>::Access access;
    access.value = [](R& unit, int, int slot, int j) -> float* {
        MonitorBlock& block = unit.states.at(static_cast<std::size_t>(slot));
        if (j == 1)
            return &block.Flow;
        if (j < 2 || j > States)
            return nullptr;
        return &block.Values[static_cast<std::size_t>(j - 2)];
    };
    access.valuesPerStage = [](const R&) { return States; };
    access.stages = [](const R&) { return 1; };
    access.staged = false;
    access.numberColumn = "CompID";
    return std::make_shared<ValueRowsTable<R>>("StreamMonitorInitial", "ID", std::move(access));
}

}  // namespace

std::string StreamMonitor::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(StreamMonitorType, works, run, unit);
}

StreamMonitor::StreamMonitor(UnitServices services)
    : DeclaredUnitModule<StreamMonitorRecord, MonitorLayer>(std::move(services), Declare(*this))
{
}

StreamMonitor::~StreamMonitor() = default;

StreamMonitor::Declaration StreamMonitor::Declare(StreamMonitor& self)
{
    Declaration d;
    d.tables.moduleName = "StreamMonitor";
    d.tables.typeCode = StreamMonitorType;
    d.tables.messages = {10080, 10077, 10074, 10072, 10071, 0};
    d.tables.messageKind = std::string(unit_kind::StreamMonitor);
    d.tables.master.name = "StreamMonitor";
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Field("Model", &R::Model), C::Link("InletLinkID", 0),
                               C::Link("OutletLinkID", 1)};
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::State;
    d.tables.runTables = {
        RecordSetTable<R>("StreamMonitorCalibUnit", "ID", RunFamily::CalibUnit, static_cast<std::int16_t R::*>(nullptr),
                          {C::Field("AveragingTime", &R::AveragingTime), C::Field("FileName", &R::FileName)}),
        std::make_shared<DisplayFlagsTable>(), InitialTable()};
    d.tables.warmStartTable = "StreamMonitorInitial";
    d.inlets = {0};
    d.outlets = {1};
    d.unknownModel = 10074;
    d.layer = [](R&, int, int) -> MonitorLayer& {
        static MonitorLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };
    d.descriptions = {
        {StreamMonitorType, 0}, {StreamMonitorType, 50}, {StreamMonitorType, 40}, {StreamMonitorType, 10}};
    // The ID is written with a blank for its sign: two blanks stand before it.
    d.newName = "Monitor  ";
    d.copyName = "Monitor ";
    d.newTitle = "New monitor";
    d.notFoundName = "Monitor not found";
    d.resultFileName = ResultFileName;
    ModelDeclaration<R, MonitorLayer> model;
    model.model = 1;
    model.label = "";
    model.modelCode = 5601;
    model.parameterSlots = 1;
    d.models = {std::move(model)};
    d.proposed = [](R& u) { u.Model = 1; };
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.checkConnections = [&self] { return self.Check(); };

    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit monitor", StreamMonitorType, 0, 9, 5600);
    staticData.entries = {Entry<R>(&R::Name)};
    D calibration(UnitRole::EditCalibUnit, "Edit unit data", StreamMonitorType, 40, 9, 5640);
    calibration.entries = {Entry<R>(&R::FileName),
                           {[](R& u, const DialogItems&) { return DialogValue(u.AveragingTime); },
                            [](R& u, const DialogValue& v, const DialogItems&) { u.AveragingTime = v.number(); }}};
    D reporting(UnitRole::EditReporting, "Monitor reporting", StreamMonitorType, 10, 9, 30550);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? 1 : 0); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() == 1 ? FlagTrue : FlagFalse; }}};
    for (std::size_t flag = 0; flag < R::DisplayFlags; ++flag)
        reporting.entries.push_back(
            {[flag](R& u, const DialogItems&) { return DialogValue(u.Display[flag] != 0 ? 1 : 0); },
             [flag](R& u, const DialogValue& v, const DialogItems&) {
                 u.Display[flag] = v.number() == 1 ? FlagTrue : FlagFalse;
             }});
    // The live graph's window opens when it is chosen, and is forgotten when not.
    reporting.stored = [&self](R& u) {
        if (u.Display[0] != 0)
            self.OpenComparisonWindow(u);
        else
            self.live_.erase(u.ID);
    };
    D connections(UnitRole::ShowConnections, "Connections", StreamMonitorType, 50, 9, 5650);
    connections.showOnly = true;
    // Shown only, and left out of the printed process report.
    connections.adjust = [](DialogItems& items, R&) {
        for (DialogItem& item : items)
            item.ItemEnabled = false;
    };
    for (std::size_t link : {0u, 1u})
        connections.entries.push_back({[link](R& u, const DialogItems&) { return DialogValue(u.LinkIDs[link]); }, {}});
    d.dialogs = {staticData, calibration, reporting, connections};
    return d;
}

bool StreamMonitor::Defaults(StreamMonitorRecord& unit) const
{
    for (MonitorBlock& block : unit.states)
        block = MonitorBlock{};
    unit.AveragingTime = 24;
    unit.FileName = "Please enter a filename";
    unit.Report = ProcessResultsOption();
    return true;
}

MessageNumber StreamMonitor::Check() const
{
    for (const R& u : Units())
        if (!u.IsDeleted() && (u.LinkIDs[0] == 0 || u.LinkIDs[1] == 0))
            return MissingStream;
    return 0;
}

MessageNumber StreamMonitor::RegisterProcesses(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (pass.elapsedHours == 0) {
            // The first unpacking of the run takes a sample.
            u.Sampled = false;
            u.NextSample = 0;
            if (live_.count(u.ID) > 0)
                ReadMeasured(u);
        }
        if (const auto graph = live_.find(u.ID); graph != live_.end())
            graph->second.row = 1;
        const MonitorBlock& b = u.states[pass.stateSet == EndSlot ? EndSlot : StartSlot];
        std::vector<double> states = {double(b.Flow)};
        for (const float v : b.Values)
            states.push_back(v);
        const LinkId inlets[] = {u.LinkIDs[0]};
        const LinkId outlets[] = {u.LinkIDs[1]};
        const std::vector<double> parameters = {u.AveragingTime};
        if (MessageNumber status =
                RegisterUnit(pass, u.ID, StreamMonitorType, inlets, outlets, 5601, parameters, states, {}))
            return status;
    }
    return 0;
}

MessageNumber StreamMonitor::PackOperation(EnginePass& pass)
{
    // The monitor has no operation values; its processes keep the later modules' numbering.
    for (const R& u : Units())
        if (!u.IsDeleted())
            PackUnitOperation(pass, {});
    return 0;
}

MessageNumber StreamMonitor::UnpackResults(EnginePass& pass)
{
    // The time of the states handed back, not the start of the interval.
    const double now = pass.stateHours;
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        u.Due = FlagFalse;
        const std::span<const double> y = pass.ResultsOf(u.ID, StreamMonitorType).states.Take(States);
        MonitorBlock& b = u.states[EndSlot];
        if (y.size() == static_cast<std::size_t>(States)) {
            b.Flow = static_cast<float>(y[0]);
            for (std::size_t k = 0; k < b.Values.size(); ++k)
                b.Values[k] = static_cast<float>(y[k + 1]);
        }
        // Samples fall on run time, at every whole AveragingTime from the run's
        // start whatever the steps: there the engine restarts the lag, so that a
        // sample holds a whole period, and there an output step that divides the
        // period writes it. The first unpacking of a run also takes one.
        if (!u.Sampled || now + DueWithin >= u.NextSample) {
            u.Due = FlagTrue;
            const double period = u.AveragingTime > 0 && std::isfinite(u.AveragingTime) ? u.AveragingTime : 0;
            u.NextSample = period > 0 ? period * (std::floor((now + DueWithin) / period) + 1.0) : now;
            u.Sampled = true;
            AddLivePoint(u);
        }
    }
    return 0;
}

MessageNumber StreamMonitor::WriteResultsLine(int slot)
{
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); },
        [&](const R& u) { return u.IsDeleted() || u.Due != FlagTrue; },
        [&](R& u, std::ostream& out) {
            const MonitorBlock& b = u.states[static_cast<std::size_t>(block)];
            ResultsLine line;
            line.Double(Services().elapsedHours())
                .Single(UsUnits() ? static_cast<float>(b.Flow / MonitorCubicMetresPerHourPerMgd) : b.Flow);
            for (const float v : b.Values)
                line.Single(v);
            out << line.Text();
        });
}

}  // namespace velda::frontend
