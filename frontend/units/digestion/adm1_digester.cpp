// The ADM1 digesters as declarations (their tables in long form, dialogs,
// models) and the rules that are their own: the three engine passes with the
// cleaning clock and the retention-time estimate, and the results line.

#include "units/digestion/adm1_digester.h"

#include "shell/unit_conversions.h"
#include "shell/program_state.h"
#include "units/digestion/adm1_tables.h"
#include "units/framework/common_dialogs.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/unit_results_view.h"
#include "works/unit_result_file.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace {

using R = ADM1Record;
using B = Adm1Block;
namespace msg = adm1_message;
namespace e = adm1_element;
// Selects the item texts of the dialogs. Tables, engine calls and result files go by msg::Type
// instead, and the two must not be exchanged.
constexpr std::int16_t Key = 850;
// Used when the services supply no units setting, and then means metric units. It is a named
// object with static lifetime, so a reference to it stays valid.
const bool kSi = false;

// The flag travels with the parameters, so that a copy also knows whether they are still the
// defaults. The operating values are left out on purpose: they include the hours since the last
// cleaning, which each unit keeps up to date during a run.
void CopyModelParameters(const R& from, R& to)
{
    to.parameters = from.parameters;
    to.CalibSwgDefault = from.CalibSwgDefault;
}

// Any number other than 1 or 2 gets the count of model 3, so callers must have passed KnownModel
// first, as both engine passes do.
int OutputsOf(std::int16_t model)
{
    return model == 1 ? VELDA_ADM1_OUTPUTS_ODE : model == 2 ? VELDA_ADM1_OUTPUTS_PH : VELDA_ADM1_OUTPUTS_PH_H2;
}

bool KnownModel(std::int16_t model) { return model >= 1 && model <= 3; }

// A two-way choice: stored n (1 or 2) shows allowable value n; a chosen text
// equal to the first allowable value stores 1, any other 2.
DialogEntry<R> TwoWay(std::size_t n)
{
    return {[n](R& u, const DialogItems& items) {
                // Anything but exactly 2, such as 0, shows as the first choice, so the dialog
                // always has one of the two texts to look up.
                const int stored = u.operating[n - 1] == 2 ? 2 : 1;
                return DialogValue(AllowableText(items, n, stored));
            },
            [n](R& u, const DialogValue& value, const DialogItems& items) {
                u.operating[n - 1] = value.text() == AllowableText(items, n, 1) ? 1.0 : 2.0;
            }};
}

}  // namespace

std::string ADM1::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(msg::Type, works, run, unit);
}

// Declare runs before the base class is constructed, so it may only bind self for later use and
// not call its members.
ADM1::ADM1(UnitServices services) : DeclaredUnitModule<R, B>(std::move(services), Declare(*this)) {}

ADM1::~ADM1() = default;

bool ADM1::OffersOwn(UnitRole role) const
{
    // The refusals come before the base is asked, so its answer cannot bring these roles back.
    // GetNamedValue is offered outright because this class answers it itself.
    if (role == UnitRole::EditOperation || role == UnitRole::GetParameter || role == UnitRole::SetParameter ||
        role == UnitRole::SetParameterText || role == UnitRole::SetNamedValue || role == UnitRole::CostParameters)
        return false;
    return role == UnitRole::GetNamedValue || DeclaredUnitModule::OffersOwn(role);
}

// Every link has to be set, the heating and gas ones included. The loop runs on after a fault, so
// the last unit at fault decides, and within one unit a missing volume hides an open link.
MessageNumber ADM1::Check() const
{
    MessageNumber result = 0;
    for (const R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.SludgeVolume <= 0)
            result = msg::ZeroVolume;
        else if (std::find(u.LinkIDs.begin(), u.LinkIDs.end(), NoLink) != u.LinkIDs.end())
            result = msg::Unconnected;
    }
    return result;
}

// The last matching unit wins, which is also the one whose number Check returned. Findings other
// than the missing volume give an empty text. The volume is printed as stored, in m3, whatever the
// units setting.
std::string ADM1::CheckFindingPlace(MessageNumber number) const
{
    std::string place;
    if (number == msg::ZeroVolume)
        for (const R& u : Units())
            if (!u.IsDeleted() && u.SludgeVolume <= 0)
                place =
                    "ADM1 digester '" + u.Name + "', field 'Tank volume' is " + ShortestText(u.SludgeVolume) + " m3.";
    return place;
}

// Hands each unit that is not deleted to the engine with its links, parameters, states and
// outputs. The first unknown model or refused registration ends the pass, with the units before it
// already registered.
MessageNumber ADM1::RegisterProcesses(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        // Has to come before the parameters are packed below, so that the engine gets the current
        // ones.
        PullFromMaster(u, CopyModelParameters);
        if (!KnownModel(u.Model))
            return msg::UnknownModel;
        // A run starts from an assumed retention time of 12 days, which UnpackResults then moves
        // along with the flow.
        if (pass.elapsedHours == 0)
            u.HrtEstimate = 12;
        // Any state set other than the end one is taken as the start.
        const B& s = u.state[static_cast<std::size_t>(pass.stateSet == EndSlot ? EndSlot : StartSlot)];
        std::vector<double> states(s.v.begin(), s.v.begin() + adm1_size::States);
        // The results as the block holds them; output 10 is the engine's cleaning
        // clock, the time at which the last cleaning started, from the hours since
        // it that the unit keeps. The solved values start from the block's.
        std::vector<double> outputs(static_cast<std::size_t>(OutputsOf(u.Model)), 0.0);
        // Stops one short of Results, because the last of them is the cleaning clock, which is
        // worked out separately below.
        for (int i = 1; i < adm1_size::Results; ++i)
            outputs[static_cast<std::size_t>(i - 1)] = s.At(e::HydrogenIons + i - 1);
        // Turns an age into a point in time: at simulated hour 100 with 30 hours since the last
        // cleaning, the clock reads 70.
        outputs[9] = pass.simulatedHours - u.operating[adm1_operating::HoursSinceCleaning - 1];
        // What follows the first ten outputs depends on the model: nothing for model 1, the six
        // ions at indexes 10 to 15 for model 2, and for model 3 the dissolved hydrogen at 10 with
        // the ions at 11 to 16. UnpackResults reads them in this same order, so the two must be
        // changed together.
        std::size_t next = 10;
        if (u.Model == 3)
            outputs[next++] = s.At(e::DissolvedHydrogen);
        if (u.Model >= 2)
            for (int i = 0; i < 6; ++i)
                outputs[next++] = s.At(e::FirstIon + i);
        std::vector<double> parameters;
        // The volume goes first and shifts the model parameters by one place in the engine's list.
        parameters.push_back(u.SludgeVolume);
        parameters.insert(parameters.end(), u.parameters.begin(), u.parameters.begin() + adm1_size::ModelParameters);
        // Inlets and outlets are listed in the same order as in d.inlets and d.outlets of the
        // declaration.
        const std::array<LinkId, 2> inlets = {u.LinkIDs[adm1_link::Inlet], u.LinkIDs[adm1_link::HeatingInlet]};
        const std::array<LinkId, 3> outlets = {u.LinkIDs[adm1_link::Outlet], u.LinkIDs[adm1_link::HeatingOutlet],
                                               u.LinkIDs[adm1_link::GasOutlet]};
        if (MessageNumber status =
                RegisterUnit(pass, u.ID, msg::Type, inlets, outlets, msg::Type + u.Model, parameters, states, outputs))
            return status;
    }
    return 0;
}

// Visits the units in the order of RegisterProcesses and skips the deleted ones likewise. The
// packed values include the hours since cleaning as last set by UnpackResults.
MessageNumber ADM1::PackOperation(EnginePass& pass)
{
    for (R& u : Units())
        if (!u.IsDeleted())
            PackUnitOperation(pass, u.operating);
    return 0;
}

// Takes the engine's results into the end slot, then brings the two running figures of the unit up
// to date: the hours since cleaning and the retention time. The start slot is only read.
MessageNumber ADM1::UnpackResults(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (!KnownModel(u.Model))
            return msg::UnknownModel;
        B& end = u.state[EndSlot];
        const std::span<const double> states = pass.ResultsOf(u.ID, msg::Type).states.Take(adm1_size::States);
        std::copy(states.begin(), states.end(), end.v.begin());
        const std::span<const double> outputs = pass.ResultsOf(u.ID, msg::Type).outputs.Take(OutputsOf(u.Model));
        // Unlike the packing loop, this one covers all Results, so the engine's cleaning clock is
        // stored too and can be used below.
        for (int i = 0; i < adm1_size::Results; ++i)
            end.At(e::HydrogenIons + i) = outputs[static_cast<std::size_t>(i)];
        // The state reached is that of the end of the call just made: an interval, cut to the
        // run's end or not, or the run's start evaluated by a call of no length, which moves
        // neither the cleaning clock nor the retention time.
        const double dt = std::max(0.0, pass.stateHours - pass.simulatedHours);
        // Turns the clock back into an age for the next call. With the state at hour 124, a clock
        // still at 70 gives 54 hours, while a cleaning begun at hour 120 gives 4.
        u.operating[adm1_operating::HoursSinceCleaning - 1] = pass.stateHours - end.At(e::CleaningStart);
        // Same layout as in RegisterProcesses: hydrogen for model 3 first, then the ions for
        // models 2 and 3.
        std::size_t next = 10;
        if (u.Model == 3)
            end.At(e::DissolvedHydrogen) = outputs[next++];
        if (u.Model >= 2)
            for (int i = 0; i < 6; ++i)
                end.At(e::FirstIon + i) = outputs[next++];
        // An end volume of 0 is replaced by that of the start slot. If that is 0 as well, the
        // retention time stays as it is, since the formula below divides by V.
        double V = end.At(e::Volume);
        if (V == 0)
            V = u.state[StartSlot].At(e::Volume);
        if (V > 0) {
            // 0 stands for an estimate not yet made, which can be met when the run did not pass
            // through elapsed hour 0.
            if (u.HrtEstimate == 0)
                u.HrtEstimate = 12;
            // An unset inlet counts as no flow, and the flow service is not asked about it.
            const double Q =
                u.LinkIDs[adm1_link::Inlet] != NoLink ? Services().linkFlow(u.LinkIDs[adm1_link::Inlet]) : 0;
            if (Q > 0) {
                // H is the retention time in days that the present flow would lead to, and the
                // estimate approaches it exponentially. With V = 2400, Q = 10 per hour and dt =
                // 24, H is 10 days, and an estimate of 12 becomes 10 + 2 * exp(-0.1), about 11.81.
                // With dt = 0 the factor is 1 and nothing moves.
                const double H = V / (24 * Q);
                u.HrtEstimate = H + (u.HrtEstimate - H) * std::exp(-Q * dt / V);
            } else {
                // Without inflow the contents simply age: 24 hours add one day.
                u.HrtEstimate += dt / 24;
            }
        }
    }
    return 0;
}

// Deleted units and those of an unknown model are passed over. Any slot other than the start one
// writes the end state.
MessageNumber ADM1::WriteResultsLine(int slot)
{
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); },
        [&](const R& u) { return u.IsDeleted() || !KnownModel(u.Model); },
        [&](R& u, std::ostream& out) {
            ResultsLine line;
            line.Double(Services().elapsedHours());
            const B& s = u.state[static_cast<std::size_t>(slot == StartSlot ? StartSlot : EndSlot)];
            // States and results stand one after the other in the block, counted from 1, so one
            // loop writes both. The number of columns is the same for all three models.
            for (int n = 1; n <= adm1_size::States + adm1_size::Results; ++n)
                line.Double(s.At(n));
            out << line.Text();
        });
}

MessageNumber ADM1::ShowResults(UnitId id)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return 0;
    UnitResultsView view =
        UnitResultsViewOf(Services(), msg::Type, u->Name, [&](WorksId w, RunId r) { return ResultFileName(w, r, id); });
    view.stages = 1;
    view.columnNames = ResultTitles();
    // One format per column, so the column names must be set before this line.
    view.formats.assign(view.columnNames.size(), "0.0");
    return Services().showResults(view);
}

// Answers from the end state, with names compared regardless of case. An unknown unit gives "0",
// and an unknown name leaves the value at 0. The block holds doubles, but the text is made from a
// float and so carries single precision only.
std::string ADM1::GetNamedValue(UnitId id, std::int16_t, std::string_view name)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return "0";
    const B& end = u->state[EndSlot];
    float value = 0;
    if (SameTextIgnoringCase(name, "TEMPERATURE") || SameTextIgnoringCase(name, "T")) {
        value = static_cast<float>(end.At(e::Temperature));
    } else if (SameTextIgnoringCase(name, "GAS-FLOW")) {
        const LinkId gas = u->LinkIDs[adm1_link::GasOutlet];
        value = gas != NoLink ? static_cast<float>(Services().linkFlow(gas)) : 0.0f;
    } else if (SameTextIgnoringCase(name, "HRT")) {
        // The running estimate is preferred. Without one, the value is volume over flow in days:
        // 2400 at 10 per hour gives 2400 / 10 / 24 = 10. If the flow or the volume is missing, the
        // answer is the same 12 days a run starts from.
        if (u->HrtEstimate != 0) {
            value = static_cast<float>(u->HrtEstimate);
        } else {
            double V = end.At(e::Volume);
            if (V == 0)
                V = u->state[StartSlot].At(e::Volume);
            const LinkId inlet = u->LinkIDs[adm1_link::Inlet];
            const double Q = inlet != NoLink ? Services().linkFlow(inlet) : 0.0;
            value = Q > 0 && V != 0 ? static_cast<float>(V / Q / 24) : 12.0f;
        }
    } else if (SameTextIgnoringCase(name, "CH4")) {
        // The methane of the gas phase, kg COD/m3.
        value = static_cast<float>(end.At(e::GasMethane));
    } else if (SameTextIgnoringCase(name, "PH")) {
        // The negative decimal logarithm of the hydrogen ions: 1e-7 gives 7. A block without a
        // positive value gives 0, as the logarithm would not be finite there.
        const double h = end.At(e::HydrogenIons);
        value = h > 0 ? static_cast<float>(-std::log10(h)) : 0.0f;
    }
    return ShortestText(value);
}

int ADM1::EditInitialState(R& unit)
{
    if (!KnownModel(unit.Model))
        return 0;
    DialogItems items = Items(Key, 20);
    // Each state needs its label, so with too few item texts the dialog is not opened. Surplus
    // items are cut off to match the number of values.
    if (items.size() < static_cast<std::size_t>(adm1_size::States))
        return 0;
    items.resize(adm1_size::States);
    B& start = unit.state[StartSlot];
    DialogValues values;
    for (int n = 1; n <= adm1_size::States; ++n)
        values.emplace_back(start.At(n));
    if (Services().showDialog("ADM digester initial data", items, values, 10, 1, 870, ReadOnlyRun()) != 1)
        return 0;
    // Reached only when the dialog was answered with 1; until then the edits live in values alone
    // and the start state is untouched.
    for (int n = 1; n <= adm1_size::States; ++n)
        start.At(n) = values[static_cast<std::size_t>(n - 1)].number();
    return FlagTrue;
}

ADM1::Declaration ADM1::Declare(ADM1& self)
{
    Declaration d;
    using C = ColumnsOf<R>;
    d.tables.moduleName = "ADM1";
    d.tables.typeCode = msg::Type;
    d.tables.messageKind = "variable volume digester";
    d.tables.messages.readUnits = msg::ReadUnits;
    d.tables.messages.readRunData = msg::ReadRunData;
    d.tables.messages.createUnit = msg::Create;
    d.tables.messages.initialiseRunData = msg::Initialise;
    d.tables.messages.warmStartMissing = msg::WarmStartMissing;
    d.tables.messages.initialNotFound = msg::ShiftFailed;
    d.tables.master.name = "ADM";
    d.tables.master.columns = {C::Field("Name", &R::Name),
                               C::Link("InletLinkID", adm1_link::Inlet),
                               C::Link("OutletLinkID", adm1_link::Outlet),
                               C::Link("InletHXID", adm1_link::HeatingInlet),
                               C::Link("OutletHXID", adm1_link::HeatingOutlet),
                               C::Link("OutletGasID", adm1_link::GasOutlet)};
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::State;

    using T = LongValueTable<R>;
    T::Access initial;
    // n counts from 1. The bound is needed because the results follow the states in the same
    // block: a number past the last state would otherwise reach into them instead of being turned
    // away with a null pointer.
    initial.value = [](R& u, int slot, int n) -> double* {
        return n >= 1 && n <= adm1_size::States ? &u.state[static_cast<std::size_t>(slot)].At(n) : nullptr;
    };
    initial.count = adm1_size::States;
    // Only the initial table has values per slot; the other two accessors ignore the slot.
    initial.slots = true;
    T::Access model;
    model.value = [](R& u, int, int n) -> double* {
        return n >= 1 && n <= adm1_size::ModelParameters ? &u.parameters[static_cast<std::size_t>(n - 1)] : nullptr;
    };
    model.count = adm1_size::ModelParameters;
    // Ties the defaults flag to this table, beside the parameters it describes.
    model.flag = &R::CalibSwgDefault;
    T::Access operating;
    operating.value = [](R& u, int, int n) -> double* {
        return n >= 1 && n <= adm1_size::Operating ? &u.operating[static_cast<std::size_t>(n - 1)] : nullptr;
    };
    operating.count = adm1_size::Operating;
    using Op = Adm1AmbientRow;
    d.tables.runTables = {
        ScheduleTable<R>(
            "ADMOperation", "ProcessID", &R::operation,
            {ColumnsOf<Op>::Field("AirTemp", &Op::AirTemp), ColumnsOf<Op>::Field("GroundTemp", &Op::GroundTemp)},
            RunFamily::Operation, {}, R::OperationRows),
        std::make_shared<T>("ADMInitial", RunFamily::State, initial),
        std::make_shared<T>("ADMCalibSwg", RunFamily::CalibSwg, model),
        std::make_shared<T>("ADMCalibUnit", RunFamily::CalibUnit, operating),
    };

    // Neither field carries a parameter number, in keeping with OffersOwn, which refuses the
    // parameter roles.
    d.fields = {Stored<R>("Model", &R::Model), Stored<R>("SludgeVolume", &R::SludgeVolume)};
    d.inlets = {adm1_link::Inlet, adm1_link::HeatingInlet};
    d.outlets = {adm1_link::Outlet, adm1_link::HeatingOutlet, adm1_link::GasOutlet};
    d.maxLayers = 1;
    d.layer = [](R& u, int, int slot) -> B& { return u.state.at(static_cast<std::size_t>(slot)); };
    d.layers = [](const R&) { return 1; };
    // The passes are the module's own; the models name the forms.
    for (std::int16_t m = 1; m <= 3; ++m) {
        // The three forms differ only in number and code. The code is the same sum that
        // RegisterProcesses gives the engine, so the two must stay equal.
        ModelDeclaration<R, B> form;
        form.model = m;
        form.label = "ADM1";
        form.modelCode = msg::Type + m;
        d.models.push_back(form);
    }
    d.unknownModel = msg::UnknownModel;
    d.descriptions = {{Key, 0}, {Key, 10}, {Key, 20}, {Key, 30}, {Key, 40}, {Key, 50}};
    d.newName = "ADM digester ";
    d.copyName = "ADM ";
    d.newTitle = "New ADM digester";
    d.notFoundName = "ADM digester not found";
    d.resultFileName = ResultFileName;

    // A digester's streams carry the digestion components on the COD basis.
    auto codBasis = [&self] {
        // The flag is only ever set here, not cleared. Without a program state there is nothing to
        // set.
        if (self.Services().state != nullptr)
            self.Services().state->codModelsInUse = true;
    };
    d.codBasis = [](const R&) -> std::optional<bool> { return true; };
    // Proposes the fullest model and a volume of 0, which Check refuses until one has been
    // entered.
    d.proposed = [codBasis](R& u) {
        u.Model = 3;
        u.SludgeVolume = 0;
        codBasis();
    };
    // A copy starts without links so that it does not claim the streams of its source; Check
    // reports it as unconnected until they are set.
    d.copied = [codBasis](R& u) {
        u.LinkIDs.fill(NoLink);
        codBasis();
    };
    // Gives every state slot the defaults, not just the start. The flag is set together with the
    // default parameters and is cleared again once the sewage calibration has been stored.
    d.setDefaults = [&self](R& u) {
        u.operation.ResetTo(Op{});
        for (B& block : u.state)
            SetAdm1StateDefaults(block);
        u.CalibSwgDefault = FlagTrue;
        u.Report = self.ProcessResultsOption();
        u.parameters = DefaultAdm1ModelParameters();
        u.operating = DefaultAdm1Operating();
        return true;
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.reportSections = [&self](R& u, std::int16_t kind) { return self.Report(u, kind); };

    using D = DialogDeclaration<R>;
    // Built anew at each use so that it follows the units setting. The dialog entries keep their
    // own copy of this lambda, as they outlive Declare.
    auto volume = [&self]() {
        return Conversions(self.Services().usUnits != nullptr ? *self.Services().usUnits : kSi);
    };
    auto staticData = [volume](std::string title) {
        D dialog(UnitRole::EditStaticData, std::move(title), Key, 0, 9, 800);
        dialog.entries = {
            Entry<R>(&R::Name),
            {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); },
             [](R& u, const DialogValue& v, const DialogItems& items) {
                 // The position counts from 0 and the model from 1. A text that is not among the
                 // three leaves the model unchanged.
                 if (const int p = PositionAmong(items, 2, v.text(), 3); p >= 0)
                     u.Model = static_cast<std::int16_t>(p + 1);
             }},
            {[volume](R& u, const DialogItems&) { return DialogValue(volume().CubicMetresToGallons(u.SludgeVolume)); },
             [volume](R& u, const DialogValue& v, const DialogItems&) {
                 u.SludgeVolume = volume().GallonsToCubicMetres(static_cast<float>(v.number()));
             }}};
        return dialog;
    };
    D calibSwg(UnitRole::EditCalibSwg, "Sewage calibration data", Key, 30, 15, 880);
    for (std::size_t i = 0; i < static_cast<std::size_t>(adm1_size::ModelParameters); ++i)
        calibSwg.entries.push_back(
            {[i](R& u, const DialogItems&) { return DialogValue(u.parameters[i]); },
             [i](R& u, const DialogValue& v, const DialogItems&) { u.parameters[i] = v.number(); }});
    // The edit goes to the record CalibratedUnit picks, which need not be the unit the dialog was
    // opened for. The pull afterwards brings the values, and the cleared flag with them, to that
    // unit.
    calibSwg.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calibSwg.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    calibSwg.afterwards = [&self](R& u) { self.PullFromMaster(u, CopyModelParameters); };
    D calibUnit(UnitRole::EditCalibUnit, "Sewage calibration data", Key, 40, 15, 880);
    // n counts from 1, as in the operating table. The numbers that IsAdm1OperatingChoice names are
    // shown as one of two texts and stored as 1 or 2; the others are plain numbers.
    for (std::size_t n = 1; n <= static_cast<std::size_t>(adm1_size::Operating); ++n)
        calibUnit.entries.push_back(
            IsAdm1OperatingChoice(static_cast<int>(n))
                ? TwoWay(n)
                : DialogEntry<R>{
                      [n](R& u, const DialogItems&) { return DialogValue(u.operating[n - 1]); },
                      [n](R& u, const DialogValue& v, const DialogItems&) { u.operating[n - 1] = v.number(); }});
    calibUnit.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calibUnit.afterwards = [&self](R& u) {
        // Copies the operating values alone, so this dialog leaves the model parameters and their
        // flag as they were.
        self.PullFromMaster(u, [](const R& from, R& to) { to.operating = from.operating; });
    };
    auto reporting = ReportingDialogOf<R>("ADM reporting", 30550);
    D connections(UnitRole::ShowConnections, "Connections", Key, 50, 9, 900);
    connections.showOnly = true;
    // Disables the items, and the entries below have no setter either, so this dialog cannot
    // change a link.
    connections.adjust = [](DialogItems& items, R&) {
        for (DialogItem& item : items)
            item.ItemEnabled = false;
    };
    // The order is that of the dialog's items, both inlets before the outlets, and differs from
    // the column order of the master table.
    for (std::size_t link :
         {adm1_link::Inlet, adm1_link::HeatingInlet, adm1_link::Outlet, adm1_link::HeatingOutlet, adm1_link::GasOutlet})
        connections.entries.push_back({[link](R& u, const DialogItems&) { return DialogValue(u.LinkIDs[link]); }, {}});
    d.dialogs = {staticData("Edit ADM digester"), calibSwg, calibUnit, reporting, connections};
    return d;
}

}  // namespace velda::frontend
