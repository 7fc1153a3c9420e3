// The bacterial-group digester as declarations (tables, dialogs, the
// operation slice of code 802) and the rules that are its own: the state and
// output slices with the gas shares, the initial-state and calibration
// checks, the parameters by number, the results line and window.

#include "units/digestion/bacterial_digester.h"

#include "units/framework/cost_routines.h"
#include "shell/unit_conversions.h"
#include "shell/program_state.h"
#include "units/framework/schedule_in_force.h"
#include "units/framework/flow_element.h"
#include "works/works_results_files.h"

#include <numeric>

namespace velda::frontend {

namespace {

using R = BMAD2Record;
using S = BacterialGroupState;
using Op = BacterialOperationRow;
using Cal = BacterialCalibration;
namespace msg = bacterial_message;
namespace v = bacterial_value;

constexpr std::int16_t Key = 802;
const bool kSi = false;

void CopyCalibration(const R& from, R& to)
{
    to.calib = from.calib;
    to.CalibSwgDefault = from.CalibSwgDefault;
}

}  // namespace

std::string BMAD2::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return DigesterResultFileName(works, run, unit);
}

BMAD2::BMAD2(UnitServices services, CombinedMAD* front)
    : DigesterModule<R, S>(std::move(services), Declare(*this), front)
{
}

BMAD2::~BMAD2() = default;

MessageNumber BMAD2::Check() const
{
    return CheckVolumesAndStreams({{&R::GasVolume, msg::ZeroGasVolume}, {&R::SludgeVolume, msg::ZeroSludgeVolume}},
                                  msg::MissingStream);
}

bool BMAD2::OffersOwn(UnitRole role) const
{
    return role == UnitRole::GetParameter || role == UnitRole::SetParameter || DigesterModule::OffersOwn(role);
}

MessageNumber BMAD2::RegisterProcesses(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        PullFromMaster(u, CopyCalibration);
        if (u.Model != 2)
            return msg::UnknownModel;
        const S& s = u.state[static_cast<std::size_t>(pass.stateSet == EndSlot ? EndSlot : StartSlot)];
        std::vector<double> parameters(u.calib.Fermenters.begin(), u.calib.Fermenters.end());
        parameters.push_back(u.calib.DegradFraction);
        parameters.push_back(u.SludgeVolume);
        parameters.push_back(u.GasVolume);
        const std::array<LinkId, 1> inlet = {u.LinkIDs[digester_link::Inlet]};
        const std::array<LinkId, 1> outlet = {u.LinkIDs[digester_link::Outlet]};
        if (MessageNumber status = RegisterUnit(pass, u.ID, DigesterType, inlet, outlet, BacterialDigesterCode,
                                                parameters, BacterialStates(s), BacterialOutputs(s)))
            return status;
    }
    return 0;
}

MessageNumber BMAD2::UnpackResults(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.Model != 2)
            return msg::UnknownModel;
        const std::span<const double> states = pass.ResultsOf(u.ID, DigesterType).states.Take(v::LastState);
        const std::span<const double> outputs =
            pass.ResultsOf(u.ID, DigesterType).outputs.Take(v::Count - v::LastState);
        ReadBacterialState(u.state[EndSlot], states, outputs);
    }
    return 0;
}

ParameterValue BMAD2::GetParameter(UnitId id, std::int16_t, std::int16_t number)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return std::string();
    return ShortestText(BacterialGroupParameter(u->state[EndSlot], number));
}

void BMAD2::SetParameter(UnitId id, std::int16_t, std::int16_t number, float value)
{
    R* u = Units().Find(id);
    if (u == nullptr)
        return;
    const Conversions convert(Services().usUnits != nullptr ? *Services().usUnits : kSi);
    if (number == 1)
        u->SludgeVolume = convert.GallonsToCubicMetres(value);
    else if (number == 2)
        u->GasVolume = convert.CubicFeetToCubicMetres(value);
}

MessageNumber BMAD2::WriteResultsLine(int slot)
{
    return WriteStateLines(slot, [](const S& s, ResultsLine& line) {
        for (int n : BacterialResultValues())
            line.Single(s.At(n));
    });
}

MessageNumber BMAD2::ShowResults(UnitId id) { return ShowStateResults(id, BacterialResultTitles()); }

// Values 1 to 19 of the start block; the gas must add up to 100. Only stored
// values are rescaled: Cancel changes nothing.
int BMAD2::EditInitialState(R& unit)
{
    DialogItems items = Items(Key, 20);
    if (items.size() < static_cast<std::size_t>(v::LastState))
        return 0;
    items.resize(v::LastState);
    S& start = unit.state[StartSlot];
    DialogValues values;
    for (int n = 1; n <= v::LastState; ++n)
        values.emplace_back(static_cast<double>(start.At(n)));
    for (;;) {
        if (Services().showDialog("MAD2 digester initial data", items, values, 10, 1, 820, ReadOnlyRun()) != 1)
            return 0;
        auto at = [&values](int n) { return values[static_cast<std::size_t>(n - 1)].number(); };
        if (GasAddsUp(at(v::CH4), at(v::H2), at(v::CO2), at(v::N2)))
            break;
        ShowMessage(msg::GasNotHundred);
    }
    for (int n = 1; n <= v::LastState; ++n)
        start.At(n) = static_cast<float>(values[static_cast<std::size_t>(n - 1)].number());
    RescaleGas(start);
    return FlagTrue;
}

int BMAD2::EditOperationGrid(R& unit)
{
    ScheduleGrid<Op> grid;
    grid.capacity = R::OperationRows;
    grid.help = 810;
    grid.items = Items(Key, 10);
    grid.usUnits = UsUnits();
    grid.values = {&Op::Sodium, &Op::Calcium, &Op::Chloride};
    grid.blanks = {120.0f, 120.0f, 290.0f};
    return EditSchedule(unit.operation, grid, Services(), [this](MessageNumber n) { return ShowMessage(n); });
}

BMAD2::Declaration BMAD2::Declare(BMAD2& self)
{
    Declaration d;
    const ModuleMessages messages =
        ModuleMessages::Block(msg::ReadUnits, msg::Initialise, msg::WarmStartMissing, msg::ShiftFailed);
    DeclareStateDigester(d, self, "BMAD2", "MAD2", 2, messages, msg::UnknownModel);
    std::vector<TableColumn<S>> stateColumns;
    for (std::size_t i = 0; i < BacterialStateColumns().size(); ++i)
        stateColumns.push_back(ColumnsOf<S>::Element(BacterialStateColumns()[i], &S::v, i));
    std::vector<TableColumn<Cal>> calibColumns;
    const std::array<const char*, 5> fermenters = {"GlucoseFermentersFraction", "AcetateFermentersFraction",
                                                   "ButyrateFermentersFraction", "PropionateFermentersFraction",
                                                   "HydrogenFermentersFraction"};
    for (std::size_t i = 0; i < fermenters.size(); ++i)
        calibColumns.push_back(ColumnsOf<Cal>::Element(fermenters[i], &Cal::Fermenters, i));
    calibColumns.push_back(ColumnsOf<Cal>::Field("DegradFraction", &Cal::DegradFraction));
    d.tables.runTables = {
        ScheduleTable<R>("MAD2Operation", "MAD2ID", &R::operation,
                         {ColumnsOf<Op>::Field("Sodium", &Op::Sodium), ColumnsOf<Op>::Field("Calcium", &Op::Calcium),
                          ColumnsOf<Op>::Field("Chloride", &Op::Chloride)}),
        SlotTable<R>("MAD2Initial", "MAD2ID", &R::state, stateColumns),
        UnitSetTable<R>("MAD2CalibSwg", "MAD2ID", RunFamily::CalibSwg, &R::calib, &R::CalibSwgDefault, calibColumns),
    };

    d.fields = {Stored<R>("Model", &R::Model), Stored<R>("SludgeVolume", &R::SludgeVolume),
                Stored<R>("GasVolume", &R::GasVolume)};
    // The passes 1 and 3 are the module's own; the model names the code and the operation slice.
    ModelDeclaration<R, S> model;
    model.model = 2;
    model.label = "Bacterial groups";
    model.modelCode = BacterialDigesterCode;
    // The ions of the row in force; a digester whose run holds no rows packs the reset row.
    auto row = [](R& u, EnginePass& pass) -> const Op& {
        static const Op reset{};
        return InForce(u.operation, pass, reset);
    };
    model.operation = {[row](R& u, EnginePass& p) { return double(row(u, p).Sodium); },
                       [row](R& u, EnginePass& p) { return double(row(u, p).Calcium); },
                       [row](R& u, EnginePass& p) { return double(row(u, p).Chloride); }};
    d.models = {model};
    d.descriptions = {{Key, 0}, {Key, 10}, {Key, 20}, {Key, 30}, {Key, 50}};

    d.setDefaults = [&self](R& u) {
        u.operation.ResetTo(Op{});
        u.state = {DefaultBacterialState(), DefaultBacterialState()};
        u.CalibSwgDefault = FlagTrue;
        u.calib = Cal{};
        u.Report = self.ProcessResultsOption();
        return true;
    };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };

    using D = DialogDeclaration<R>;
    D calib(UnitRole::EditCalibSwg, "Sewage calibration data", Key, 30, 9, 830);
    for (std::size_t i = 0; i < 5; ++i)
        calib.entries.push_back({[i](R& u, const DialogItems&) { return DialogValue(u.calib.Fermenters[i]); },
                                 [i](R& u, const DialogValue& value, const DialogItems&) {
                                     u.calib.Fermenters[i] = static_cast<float>(value.number());
                                 }});
    calib.entries.push_back({[](R& u, const DialogItems&) { return DialogValue(u.calib.DegradFraction); },
                             [](R& u, const DialogValue& value, const DialogItems&) {
                                 u.calib.DegradFraction = static_cast<float>(value.number());
                             }});
    // Fermenter fractions adding up to more than 1: OK shows the dialog again, Cancel stores nothing.
    calib.refusal = [](const R&, const DialogValues& values) -> MessageNumber {
        double sum = 0;
        for (std::size_t i = 0; i < 5 && i < values.size(); ++i)
            sum += values[i].number();
        return sum > 1 ? msg::FractionsTooLarge : MessageNumber{0};
    };
    calib.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calib.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    calib.afterwards = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    d.dialogs = DigesterDialogs<R>(calib, "MAD2 reporting", Key, 850);
    return d;
}

}  // namespace velda::frontend
