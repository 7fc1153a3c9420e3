// The gas monitor as declarations: its tables (the display flags in a table of
// their own), dialogs, the engine's three lagged readings, the outlet link's
// readings after every interval and the in-run graph of the flagged values.

#include "units/gas/gas_common.h"
#include "units/gas/gas_monitor_graph.h"

#include "shell/program_state.h"

#include <cmath>

namespace velda::frontend {

namespace {

using R = GasMonitorRecord;
using S = GasMonitorState;

namespace msg {
constexpr MessageNumber ReadUnits = 12220;
constexpr MessageNumber ReadRunData = 12223;
constexpr MessageNumber Create = 12225;
constexpr MessageNumber Initialise = 12226;
constexpr MessageNumber WarmStartMissing = 12227;
constexpr MessageNumber NoStartState = 12228;
constexpr MessageNumber Unconnected = 12229;
constexpr MessageNumber UnknownModel = 32048;
}  // namespace msg

constexpr int StoredFlags = 3;  // the table keeps the flags of values 1 to 3

// The display flags of a run: three rows a unit, DeterminandID 1 to 3.
class DisplayTable final : public RunTable<R> {
public:
    DisplayTable() : RunTable<R>("GasMonitorReport", "ID", RunFamily::State) {}

    void CopyValues(R& from, R& to) const override { to.Display = from.Display; }

    // The flags never make a unit's state missing: a unit without rows keeps its flags.
    int Read(SQLite::Database& db, WorksId works, RunId run, R& unit, bool) const override
    {
        SQLite::Statement query = UnitRowsQuery(db, works, run, unit.ID, false, "DeterminandID");
        const RowReader reader(query);
        while (query.executeStep()) {
            std::int16_t determinand = 0;
            std::int32_t display = 0;
            reader.Read("DeterminandID", determinand);
            reader.Read("Display", display);
            if (determinand >= 1 && determinand <= static_cast<std::int16_t>(R::Flags))
                unit.Display[static_cast<std::size_t>(determinand - 1)] = display != 0 ? FlagTrue : FlagFalse;
        }
        return 1;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<R>& units) const override
    {
        DeleteRun(db, works, run);
        SQLite::Statement insert(db, InsertStatement(Name(), {"WorksID", "RunID", "ID", "DeterminandID", "Display"}));
        for (const R& u : units) {
            if (!u.IsStored())
                continue;
            for (int d = 1; d <= StoredFlags; ++d) {
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, u.ID);
                insert.bind(4, d);
                insert.bind(5, static_cast<int>(u.Display[static_cast<std::size_t>(d - 1)]));
                insert.exec();
                insert.reset();
            }
        }
    }
};

}  // namespace

GasMonitor::GasMonitor(UnitServices services) : DeclaredUnitModule<R, GasLayer>(services, Declare(*this)) {}

GasMonitor::~GasMonitor() = default;

const GasMonitorGraph* GasMonitor::GraphOf(UnitId id) const
{
    for (const auto& [unit, graph] : graphs_)
        if (unit == id)
            return graph.get();
    return nullptr;
}

// A unit with any value flagged has its graph open; one with none has none.
void GasMonitor::FollowGraphFlag(R& unit)
{
    std::erase_if(graphs_, [&unit](const auto& entry) { return entry.first == unit.ID; });
    unit.GraphWindow = 0;
    unit.GraphPoint = 0;
    bool any = false;
    for (int value = 1; value <= GasMonitorValues; ++value)
        any = any || GasMonitorFlagged(unit.Display, value);
    if (!any)
        return;
    graphs_.emplace_back(unit.ID, std::make_unique<GasMonitorGraph>(unit.Name, unit.Display));
    unit.GraphWindow = -1;  // open, with no window of the desktop's yet
    if (Services().graphWindow.Wired()) {
        const UnitId id = unit.ID;
        const std::int16_t slot =
            Services().graphWindow(graphs_.back().second->Document(Units().UnitIndex(id)), [this, id] {
                if (R* closed = Units().Find(id))
                    closed->GraphWindow = 0;
            });
        if (slot > 0)
            unit.GraphWindow = slot;
    }
}

MessageNumber GasMonitor::ReadRunData(WorksId works, RunId run)
{
    const MessageNumber read = DeclaredUnitModule::ReadRunData(works, run);
    for (R& u : Units())
        if (!u.IsDeleted())
            FollowGraphFlag(u);
    return read;
}

MessageNumber GasMonitor::ReadInitialTables(WorksId works, RunId run)
{
    const MessageNumber read = DeclaredUnitModule::ReadInitialTables(works, run);
    for (R& u : Units())
        if (!u.IsDeleted())
            FollowGraphFlag(u);
    return read;
}

MessageNumber GasMonitor::ReadEndState(WorksId works, RunId run)
{
    const MessageNumber read = DeclaredUnitModule::ReadEndState(works, run);
    for (R& u : Units())
        if (!u.IsDeleted())
            FollowGraphFlag(u);
    return read;
}

MessageNumber GasMonitor::WriteResultsLine(int slot)
{
    // Nothing is written before the first interval is done.
    if (!(Services().elapsedHours() > 0))
        return 0;
    return gas_detail::WriteLines(
        Services(), Units(), [this](MessageNumber n) { return ShowMessage(n); },
        [slot](R& u, ResultsLine& line) {
            const S& s = u.state[slot == StartSlot ? StartSlot : EndSlot];
            for (int value = 1; value <= GasMonitorValues; ++value)
                line.Single(GasMonitorValue(s, value));
            return true;
        });
}

GasMonitor::Declaration GasMonitor::Declare(GasMonitor& self)
{
    Declaration d;
    using C = ColumnsOf<R>;
    using St = ColumnsOf<S>;
    d.tables.moduleName = "GasMonitor";
    d.tables.typeCode = GasMonitorType;
    d.tables.messageKind = "gas monitor";
    d.tables.messages.readUnits = msg::ReadUnits;
    d.tables.messages.readRunData = msg::ReadRunData;
    d.tables.messages.createUnit = msg::Create;
    d.tables.messages.initialiseRunData = msg::Initialise;
    d.tables.messages.warmStartMissing = msg::WarmStartMissing;
    // A unit without start rows takes its defaults and the reading goes on with the next unit.
    d.tables.messages.runDataMissing = msg::NoStartState;
    d.tables.master.name = "GasMonitor";
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", gas_monitor_link::Inlet),
                               C::Link("OutletLinkID", gas_monitor_link::Outlet)};
    d.tables.master.missingTableReadsEmpty = true;
    d.tables.runTables = {
        std::make_shared<DisplayTable>(),
        SlotTable<R>("GasMonitorInitial", "ID", &R::state,
                     {St::Field("CalorificValue", &S::CalorificValue), St::Field("CH4", &S::CH4),
                      St::Field("GasFlow", &S::GasFlow), St::Field("PointCalorificValue", &S::PointCalorificValue),
                      St::Field("PointCH4", &S::PointCH4), St::Field("PointGasFlow", &S::PointGasFlow)}),
        RecordSetTable<R, R>("GasMonitorCalibUnit", "ID", RunFamily::CalibUnit, nullptr,
                             {C::Field("AveragingTime", &R::AveragingTime)}),
    };
    d.tables.processReport = true;
    d.tables.warmStartTable = "GasMonitorInitial";

    d.fields = {Stored<R>("Model", &R::Model)};
    d.inlets = {gas_monitor_link::Inlet};
    d.outlets = {gas_monitor_link::Outlet};
    d.maxLayers = 1;
    d.layer = [](R&, int, int) -> GasLayer& {
        static GasLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };

    ModelDeclaration<R, GasLayer> model;
    model.model = 1;
    model.label = "Gas monitor";
    model.modelCode = GasMonitorType + 1;
    model.leadingStates = {
        [](R& u, int slot) -> float& { return u.state[static_cast<std::size_t>(slot)].GasFlow; },
        [](R& u, int slot) -> float& { return u.state[static_cast<std::size_t>(slot)].CH4; },
        [](R& u, int slot) -> float& { return u.state[static_cast<std::size_t>(slot)].CalorificValue; }};
    for (int item = 1; item <= GasMonitorValues; ++item)
        model.resultsColumns.push_back({"", {GasMonitorType, 20, static_cast<std::int16_t>(item)}});
    d.models = {model};
    d.unknownModel = msg::UnknownModel;
    d.operation = {[](R& u, EnginePass&) { return u.AveragingTime; }};
    d.afterUnpack = [&self](R& u) {
        S& s = u.state[EndSlot];
        const LinkId outlet = u.LinkIDs[gas_monitor_link::Outlet];
        s.PointGasFlow = static_cast<float>(self.Services().gasStreamProperty(outlet, 1));
        s.PointCH4 = static_cast<float>(self.Services().gasStreamProperty(outlet, 2));
        s.PointCalorificValue = static_cast<float>(self.Services().gasStreamProperty(outlet, 3));
        for (auto& [id, graph] : self.graphs_)
            if (id == u.ID && graph->AddPoints(self.Services().elapsedHours(), s)) {
                ++u.GraphPoint;
                if (u.GraphWindow > 0 && self.Services().redrawGraphWindow.Wired())
                    self.Services().redrawGraphWindow(static_cast<std::int16_t>(u.GraphWindow),
                                                      graph->Document(self.Units().UnitIndex(u.ID)));
            }
    };
    d.resultFileName = [](WorksId w, RunId r, UnitId u) { return GasResultFileName(GasMonitorType, w, r, u); };

    d.descriptions = {
        {GasMonitorType, 0}, {GasMonitorType, 10}, {GasMonitorType, 20}, {GasMonitorType, 50}, {GasMonitorType, 40}};
    // "Monitor " and the number with a blank before it: two blanks, as the names have always been.
    d.newName = "Monitor  ";
    d.copyName = "Monitor ";
    d.newTitle = "New monitor";
    d.notFoundName = "Gas monitor not found";
    d.proposed = [](R& u) { u.Model = 1; };
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };
    d.setDefaults = [&self](R& u) {
        u.state = {};
        u.AveragingTime = 24;
        u.Report = self.ProcessResultsOption();
        return true;
    };
    d.checkConnections = [&self] { return gas_detail::AllLinked(self.Units(), msg::Unconnected); };
    d.editInitial = [&self](R& u) {
        self.EditDeclared(UnitRole::EditInitial, u);
        return FlagTrue;
    };

    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit monitor", GasMonitorType, 0, 9, 5800);
    staticData.entries = {Entry<R>(&R::Name)};
    D initial(UnitRole::EditInitial, "Initial data", GasMonitorType, 20, 9, 5820);
    for (float S::*member : {&S::GasFlow, &S::CH4, &S::CalorificValue})
        initial.entries.push_back(
            {[member](R& u, const DialogItems&) { return DialogValue(u.state[StartSlot].*member); },
             [member](R& u, const DialogValue& v, const DialogItems&) {
                 u.state[StartSlot].*member = static_cast<float>(v.number());
             }});
    D calib(UnitRole::EditCalibUnit, "Edit unit data", GasMonitorType, 40, 9, 5840);
    calib.entries = {Entry<R>(&R::AveragingTime)};
    // Report, a fixed 0, then the six flags: item k + 2 is value k.
    D reporting(UnitRole::EditReporting, "Monitor reporting", GasMonitorType, 10, 10, 30550);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? 1 : 0); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() == 1 ? FlagTrue : FlagFalse; }},
        {[](R&, const DialogItems&) { return DialogValue(0); }, {}}};
    for (std::size_t k = 0; k < static_cast<std::size_t>(GasMonitorValues); ++k)
        reporting.entries.push_back(
            {[k](R& u, const DialogItems&) { return DialogValue(std::abs(static_cast<int>(u.Display[k]))); },
             [k](R& u, const DialogValue& v, const DialogItems&) {
                 u.Display[k] = v.number() == 1 ? FlagTrue : FlagFalse;
             }});
    reporting.stored = [&self](R& u) { self.FollowGraphFlag(u); };
    d.dialogs = {staticData, initial, calib, reporting,
                 gas_detail::ConnectionsDialog<R>(GasMonitorType, 50, 5850,
                                                  {gas_monitor_link::Inlet, gas_monitor_link::Outlet})};
    return d;
}

}  // namespace velda::frontend
