// The first-order digester as declarations (tables, dialogs, the engine
// slices of code 801) and the rules that are its own: the pre-run check, the
// parameters by number, the results line and window.

#include "units/digestion/first_order_digester.h"

#include "units/framework/cost_routines.h"
#include "shell/menus/conversions.h"
#include "shell/program_state.h"
#include "works/works_results_files.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = BMAD1Record;
using S = FirstOrderDigesterState;
using Cal = FirstOrderDigesterCalibration;
namespace msg = first_order_message;

constexpr std::int16_t Key = 801;

const std::array<float S::*, 7> kStates = {&S::BOD, &S::DegradSolids, &S::NVSolids,       &S::NH3,
                                           &S::NO3, &S::PO4,          &S::NonDegradSolids};
const std::array<const char*, 7> kColumns = {"BOD", "DegradSolids", "NVSolids", "NH3", "NO3", "PO4", "NonDegradSolids"};

void CopyCalibration(const R& from, R& to)
{
    to.calib = from.calib;
    to.CalibSwgDefault = from.CalibSwgDefault;
}

ModelDeclaration<R, S> FirstOrderModel()
{
    ModelDeclaration<R, S> m;
    m.model = 1;
    m.label = "First-order";
    m.modelCode = FirstOrderDigesterCode;
    m.parameterSlots = 3;
    for (float S::*member : kStates) {
        m.layerStates.push_back(Value(member));
        m.initialColumns.push_back({Value(member), UsUnit::None});
    }
    m.initialGrid = {Key, 20, 1};
    return m;
}

}  // namespace

std::vector<std::string> FirstOrderDigesterTitles()
{
    return {"BOD (mg/l)",
            "Degradable volatile solids (mg/l)",
            "Non-volatile solids (mg/l)",
            "Ammonia (mg/l)",
            "Nitrate (mg/l)",
            "Phosphate (mg/l)",
            "Non-degradable volatile solids (mg/l)"};
}

std::string BMAD1::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    const auto worksCode = ThreeDigitCode(works);
    const auto runCode = RunCode(run);
    const auto unitCode = ThreeDigitCode(unit);
    if (!worksCode || !runCode || !unitCode)
        return {};
    return *worksCode + *runCode + *unitCode + "." + ResultFileCode(DigesterType);
}

BMAD1::BMAD1(UnitServices services, CombinedMAD* front)
    : DigesterModule<R, S>(std::move(services), Declare(*this), front)
{
}

BMAD1::~BMAD1() = default;

MessageNumber BMAD1::Check() const
{
    MessageNumber result = 0;
    for (const R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.SludgeVolume <= 0)
            result = msg::ZeroVolume;
        else if (u.LinkIDs[digester_link::Inlet] == NoLink || u.LinkIDs[digester_link::Outlet] == NoLink)
            result = msg::MissingStream;
    }
    return result;
}

bool BMAD1::OffersOwn(UnitRole role) const
{
    return role == UnitRole::GetParameter || role == UnitRole::SetParameter || DigesterModule::OffersOwn(role);
}

ParameterValue BMAD1::GetParameter(UnitId id, std::int16_t, std::int16_t number)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return std::string();
    const S& s = u->state[EndSlot];
    float value = 0;
    switch (number) {
    case 1: value = s.BOD; break;
    case 2: value = s.DegradSolids + s.NVSolids + s.NonDegradSolids; break;
    case 3: value = s.NH3; break;
    case 4: value = s.NO3; break;
    case 5: value = s.PO4; break;
    default: break;
    }
    return ShortestText(value);
}

void BMAD1::SetParameter(UnitId id, std::int16_t, std::int16_t, float value)
{
    static const bool si = false;
    if (R* u = Units().Find(id))
        u->SludgeVolume =
            Conversions(Services().usUnits != nullptr ? *Services().usUnits : si).GallonsToCubicMetres(value);
}

MessageNumber BMAD1::WriteResultsLine(int slot)
{
    for (R& u : Units()) {
        if (u.IsDeleted() || u.ResultsFileNumber <= 0)
            continue;
        std::ostream* out = Services().resultsFile(u.ResultsFileNumber);
        if (out == nullptr) {
            ShowMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        ResultsLine line;
        line.Double(Services().elapsedHours());
        const S& s = u.state[static_cast<std::size_t>(slot == StartSlot ? StartSlot : EndSlot)];
        for (float S::*member : kStates)
            line.Single(s.*member);
        *out << line.Text();
        out->flush();
        if (!*out) {
            ShowMessage(error_numbers::DiskFull);
            return error_numbers::DiskFull;
        }
    }
    return 0;
}

MessageNumber BMAD1::ShowResults(UnitId id)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return 0;
    const ProgramState* state = Services().state;
    UnitResultsView view;
    view.typeCode = DigesterType;
    view.unitName = u->Name;
    view.file = Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                          state != nullptr ? state->currentRunId : RunId{0}, id));
    view.stages = 1;
    view.columnNames = FirstOrderDigesterTitles();
    view.formats.assign(view.columnNames.size(), "0.0");
    return Services().showResults(view);
}

BMAD1::Declaration BMAD1::Declare(BMAD1& self)
{
    Declaration d;
    using C = ColumnsOf<R>;
    d.tables.moduleName = "BMAD1";
    d.tables.typeCode = DigesterType;
    d.tables.messages.readUnits = msg::ReadUnits;
    d.tables.messages.readRunData = msg::ReadRunData;
    d.tables.messages.createUnit = msg::Create;
    d.tables.messages.initialiseRunData = msg::Initialise;
    d.tables.messages.warmStartMissing = msg::WarmStartMissing;
    d.tables.master.name = "MAD1";
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", digester_link::Inlet),
                               C::Link("OutletLinkID", digester_link::Outlet)};
    d.tables.master.afterRead = [](R& u, const RowReader&) { u.Model = 1; };
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::State;
    d.tables.processReportByUnit = true;
    std::vector<TableColumn<S>> stateColumns;
    for (std::size_t i = 0; i < kStates.size(); ++i)
        stateColumns.push_back(ColumnsOf<S>::Field(kColumns[i], kStates[i]));
    d.tables.runTables = {
        SlotTable<R>("MAD1Initial", "MAD1ID", &R::state, stateColumns),
        UnitSetTable<R>("MAD1CalibSwg", "MAD1ID", RunFamily::CalibSwg, &R::calib, &R::CalibSwgDefault,
                        {ColumnsOf<Cal>::Field("SolidsDegradRate", &Cal::SolidsDegradRate),
                         ColumnsOf<Cal>::Field("DegradFraction", &Cal::DegradFraction)}),
    };

    // By text: the rate (1) and the degradable fraction (2, held to 0..1); the
    // digester then runs on data of its own and gives them to its master.
    auto calibration = [](std::string name, float Cal::*member, std::int16_t number, bool fraction) {
        return Held<R>(std::move(name), [member](R& u) -> float& { return u.calib.*member; })
            .TextParameter(number)
            .Setter([member, fraction](R& u, double v) {
                u.calib.*member = static_cast<float>(fraction ? std::clamp(v, 0.0, 1.0) : v);
            });
    };
    d.fields = {Stored<R>("Model", &R::Model), Stored<R>("SludgeVolume", &R::SludgeVolume).EngineSlot(1),
                calibration("SolidsDegradRate", &Cal::SolidsDegradRate, 1, false).EngineSlot(2),
                calibration("DegradFraction", &Cal::DegradFraction, 2, true).EngineSlot(3)};
    d.beforeSet = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    d.afterSetText = [&self](R& u) { self.PushToMaster(u, CopyCalibration); };
    d.inlets = {digester_link::Inlet};
    d.outlets = {digester_link::Outlet};
    d.maxLayers = 1;
    d.layer = [](R& u, int, int slot) -> S& { return u.state.at(static_cast<std::size_t>(slot)); };
    d.layers = [](const R&) { return 1; };
    d.models = {FirstOrderModel()};
    d.unknownModel = msg::UnknownModel;
    d.descriptions = {{Key, 0}, {Key, 20}, {Key, 30}, {Key, 50}};
    d.notFoundName = "Anaerobic digester not found";
    d.resultFileName = ResultFileName;

    d.setDefaults = [&self](R& u) {
        u.state = {};
        u.CalibSwgDefault = FlagTrue;
        u.calib = Cal{0.0042f, 0.5f};
        u.Report = self.ProcessResultsOption();
        return true;
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    d.checkConnections = [&self] { return self.Check(); };
    d.editInitial = [&self](R& u) { return self.EditInitialGrid(u, "MAD1 digester initial data", 820, {}, 0); };
    d.cost = [&self](const R& u, std::int16_t mode, float& cost) {
        const LinkId inlet = u.LinkIDs[digester_link::Inlet];
        const double flow = inlet != NoLink ? self.Services().linkFlow(inlet) : 0.0;
        BMADCost(mode, cost, u.SludgeVolume, static_cast<float>(flow));
    };

    using D = DialogDeclaration<R>;
    D calib(UnitRole::EditCalibSwg, "Sewage calibration data", Key, 30, 9, 830);
    auto value = [](float Cal::*member) -> DialogEntry<R> {
        return {[member](R& u, const DialogItems&) { return DialogValue(u.calib.*member); },
                [member](R& u, const DialogValue& v, const DialogItems&) {
                    u.calib.*member = static_cast<float>(v.number());
                }};
    };
    calib.entries = {value(&Cal::SolidsDegradRate), value(&Cal::DegradFraction)};
    calib.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calib.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    calib.afterwards = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    D reporting(UnitRole::EditReporting, "MAD1 reporting", dialog_owner::Reporting, 0, 10, 30550);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() != 0 ? FlagTrue : FlagFalse; }}};
    D connections(UnitRole::ShowConnections, "Connections", Key, 50, 9, 850);
    connections.showOnly = true;
    connections.adjust = [](DialogItems& items, R&) {
        for (DialogItem& item : items)
            item.ItemEnabled = false;
    };
    for (std::size_t i = 0; i < R::Links; ++i)
        connections.entries.push_back({[i](R& u, const DialogItems&) { return DialogValue(u.LinkIDs[i]); }, {}});
    d.dialogs = {calib, reporting, connections};
    return d;
}

}  // namespace velda::frontend
