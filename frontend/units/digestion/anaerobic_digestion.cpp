// The temperature-corrected (803) and COD-loading (804) digesters as
// declarations (long-form tables, the operation slice) and the rules that are
// their own: the slices of each model, the dialogs that differ by model, the
// parameters by number and name, the results line and window.

#include "units/digestion/anaerobic_digestion.h"

#include "shell/unit_conversions.h"
#include "shell/program_state.h"
#include "units/digestion/long_tables.h"
#include "units/framework/common_dialogs.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/schedule_in_force.h"
#include "units/framework/unit_results_view.h"
#include "units/framework/flow_element.h"
#include "works/unit_result_file.h"

namespace velda::frontend {

namespace {

using R = AnaerobicDigestionRecord;
using S = DigesterStateSet;
using Op = DigesterOperationRow;
namespace msg = digestion_message;
namespace v = bacterial_value;

// Value IDs count from 1 and are passed to At() as they are.
constexpr std::int16_t Temperature = 32;
constexpr std::int16_t RetentionTime = 41;
// The number of bacterial values behind the last state. The engine hands them back as outputs,
// apart from the states.
constexpr int Outputs = v::Count - v::LastState;
// The unit setting SetParameter falls back on when the services carry none.
const bool kSi = false;
// The COD-loading digester's states in engine order, by Value ID.
const std::vector<int> kCodStates = {32, 34, 36, 33, 38, 39, 35, 37, 17, 16, 15, 40};
// The values of a COD-loading results line. The order must match the titles ResultTitles gives for
// model 4, since the two are paired only by position.
const std::vector<int> kCodLine = {32, 34, 36, 33, 38, 39, 40};

// Handed to PullFromMaster as the set a linked digester takes over. The default flag travels with
// the values, so the copy never claims defaults for edited numbers.
void CopyCalibration(const R& from, R& to)
{
    to.calib = from.calib;
    to.CalibSwgDefault = from.CalibSwgDefault;
}

// Returns a copy of the leading values for the shared bacterial functions. A change made to it
// reaches the digester only when the caller copies it back.
BacterialGroupState Head(const S& s)
{
    BacterialGroupState b;
    std::copy(s.v.begin(), s.v.begin() + v::Count, b.v.begin());
    return b;
}

// The shared bacterial defaults with the temperature set to 35.
S DefaultState()
{
    S s;
    const BacterialGroupState b = DefaultBacterialState();
    std::copy(b.v.begin(), b.v.end(), s.v.begin());
    s.At(Temperature) = 35;
    return s;
}

}  // namespace

// The first six values belong to model 3, the last twelve to model 4. The five fermenter fractions
// add up to 0.005, well under the limit of 1 that EditCalibration enforces.
std::array<float, DigesterCalibrationValues> DefaultDigesterCalibration()
{
    return {0.001f,  0.001f,  0.001f, 0.001f, 0.001f, 0.5f,   0.006f, 0.1f,   0.05f,
            0.0018f, 0.0018f, 0.25f,  0.05f,  1.105f, 1.105f, 1.105f, 1.105f, 5.0f};
}

// Both models share the type code in the name, so changing a digester's model does not change its
// file.
std::string AnaerobicDigestion::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(DigesterType, works, run, unit);
}

// Declare runs before the base class is constructed. It may store the reference to this object in
// its callbacks but must not use the object yet.
AnaerobicDigestion::AnaerobicDigestion(UnitServices services, CombinedMAD* front)
    : DigesterModule<R, S>(std::move(services), Declare(*this), front)
{
}

AnaerobicDigestion::~AnaerobicDigestion() = default;

// Gives the Value IDs of a results line in writing order. WriteResultsLine follows this list and
// ShowResults the one of ResultTitles, so a value added here needs its title at the same place
// there.
std::vector<int> AnaerobicDigestion::ResultValues(std::int16_t model)
{
    if (model == 4)
        return kCodLine;
    std::vector<int> values = BacterialResultValues();
    values.push_back(Temperature);
    return values;
}

// One title per entry of ResultValues; the temperature leads in model 4 and ends the line
// otherwise.
std::vector<std::string> AnaerobicDigestion::ResultTitles(std::int16_t model)
{
    if (model == 4)
        return {"Temperature (°C)",
                "Soluble biodegradable COD (mg/l)",
                "Particulate biodegradable COD (mg/l)",
                "Volatile fatty acids (mg/l)",
                "Hydrolysing biomass (mg/l)",
                "Methanogenic biomass (mg/l)",
                "Volatile solids (mg/l)"};
    std::vector<std::string> titles = BacterialResultTitles();
    titles.push_back("Temperature (°C)");
    return titles;
}

// The sludge volume carries no condition and is checked for both models, the gas volume only where
// the condition holds.
MessageNumber AnaerobicDigestion::Check() const
{
    // Only the third model has a gas space.
    return CheckVolumesAndStreams({{&R::GasVolume, msg::ZeroGasVolume, [](const R& u) { return u.Model == 3; }},
                                   {&R::SludgeVolume, msg::ZeroSludgeVolume}},
                                  msg::MissingStream);
}

// Adds the three roles this class answers with its own methods to those of the base; a further
// override of that kind has to be listed here.
bool AnaerobicDigestion::OffersOwn(UnitRole role) const
{
    return role == UnitRole::GetParameter || role == UnitRole::SetParameter || role == UnitRole::GetNamedValue ||
           DigesterModule::OffersOwn(role);
}

// Registers the live units one by one. The first unknown model or failed registration ends the
// pass with its message, and the units after it are not registered.
MessageNumber AnaerobicDigestion::RegisterProcesses(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        // Must come before the parameters are built, or a linked digester would run on an outdated
        // copy of its master's calibration.
        PullFromMaster(u, CopyCalibration);
        if (u.Model != 3 && u.Model != 4)
            return msg::UnknownModel;
        // Only the end set is asked for explicitly; any other state set falls back to the start
        // slot.
        const S& s = u.state[static_cast<std::size_t>(pass.stateSet == EndSlot ? EndSlot : StartSlot)];
        std::vector<double> states;
        // Both models send 14 parameters. Places a model does not fill stay 0: 8 to 13 in model 3,
        // 13 in model 4.
        std::vector<double> parameters(14, 0.0);
        if (u.Model == 3) {
            // Temperature and retention time follow the bacterial states. UnpackResults reads them
            // at the same two places, so the order has to change in both.
            states = BacterialStates(Head(s));
            states.push_back(s.At(Temperature));
            states.push_back(s.At(RetentionTime));
            for (std::size_t i = 0; i < 6; ++i)
                parameters[i] = u.calib[i];
            parameters[6] = u.SludgeVolume;
            parameters[7] = u.GasVolume;
        } else {
            for (int n : kCodStates)
                states.push_back(s.At(n));
            parameters[0] = u.SludgeVolume;
            // Shifts the twelve values of model 4 behind the volume: calib[6] goes to
            // parameters[1] and calib[17] to parameters[12].
            for (std::size_t i = 6; i < DigesterCalibrationValues; ++i)
                parameters[i - 5] = u.calib[i];
        }
        // Sent for both models, because UnpackResults reads the same number of outputs back for
        // each.
        const std::vector<double> outputs = BacterialOutputs(Head(s));
        const std::array<LinkId, 1> inlet = {u.LinkIDs[digester_link::Inlet]};
        const std::array<LinkId, 1> outlet = {u.LinkIDs[digester_link::Outlet]};
        // The model number is added to the type code, so each model registers under its own
        // process code. Any status but 0 is an error.
        if (MessageNumber status = RegisterUnit(pass, u.ID, DigesterType, inlet, outlet, DigesterType + u.Model,
                                                parameters, states, outputs))
            return status;
    }
    return 0;
}

// Writes the engine's figures into the end slot only; the start slot keeps the state the run began
// with. Model 3 takes back the whole bacterial group, model 4 its twelve states and part of the
// outputs.
MessageNumber AnaerobicDigestion::UnpackResults(EnginePass& pass)
{
    for (R& u : Units()) {
        if (u.IsDeleted())
            continue;
        if (u.Model != 3 && u.Model != 4)
            return msg::UnknownModel;
        S& s = u.state[EndSlot];
        // Starts from the values the end slot already holds, as the group is copied back over
        // them.
        BacterialGroupState head = Head(s);
        if (u.Model == 3) {
            // The count matches what RegisterProcesses sent for model 3: the bacterial states plus
            // temperature and retention time.
            const std::span<const double> states = pass.ResultsOf(u.ID, DigesterType).states.Take(v::LastState + 2);
            const std::span<const double> outputs = pass.ResultsOf(u.ID, DigesterType).outputs.Take(Outputs);
            ReadBacterialState(head, states.first(v::LastState), outputs);
            std::copy(head.v.begin(), head.v.end(), s.v.begin());
            s.At(Temperature) = static_cast<float>(states[v::LastState]);
            s.At(RetentionTime) = static_cast<float>(states[v::LastState + 1]);
        } else {
            const std::span<const double> states =
                pass.ResultsOf(u.ID, DigesterType).states.Take(static_cast<std::int32_t>(kCodStates.size()));
            const std::span<const double> outputs = pass.ResultsOf(u.ID, DigesterType).outputs.Take(Outputs);
            // Model 4 has no bacterial states, so an empty span is passed and only the outputs are
            // read.
            ReadBacterialState(head, {}, outputs);
            // Only the values from TimeLast on are taken over. Value n sits at index n - 1, hence
            // the - 1 on both sides.
            std::copy(head.v.begin() + v::TimeLast - 1, head.v.end(), s.v.begin() + v::TimeLast - 1);
            // Reads the states in the order kCodStates sent them. It runs after the copy above, so
            // these states win should both write the same value.
            for (std::size_t i = 0; i < kCodStates.size(); ++i)
                s.At(kCodStates[i]) = static_cast<float>(states[i]);
        }
    }
    return 0;
}

// Reads the end slot. Numbers 7 to 11 are resolved here, the rest by the shared bacterial lookup;
// an unknown unit gives empty text.
ParameterValue AnaerobicDigestion::GetParameter(UnitId id, std::int16_t, std::int16_t number)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return std::string();
    const S& s = u->state[EndSlot];
    float value = 0;
    switch (number) {
    case 7: value = s.At(Temperature); break;
    case 8: value = s.At(v::CH4); break;
    // The gas flow has no value of its own here and is the sum of values 21 and 23.
    case 9: value = s.At(21) + s.At(23); break;
    case 10: value = s.At(v::PH); break;
    case 11: value = s.At(RetentionTime); break;
    default: value = BacterialGroupParameter(s, number); break;
    }
    // Text, like the empty answer above: GetNamedValue takes a string out of the result, and
    // std::get throws if it holds another type.
    return ShortestText(value);
}

// Maps a name, in any letter case, to a number of GetParameter: "ph" gives 10 and so the pH of the
// end slot.
std::string AnaerobicDigestion::GetNamedValue(UnitId id, std::int16_t, std::string_view name)
{
    std::int16_t number = 0;
    if (SameTextIgnoringCase(name, "TEMPERATURE") || SameTextIgnoringCase(name, "T"))
        number = 7;
    else if (SameTextIgnoringCase(name, "CH4"))
        number = 8;
    else if (SameTextIgnoringCase(name, "GAS-FLOW"))
        number = 9;
    else if (SameTextIgnoringCase(name, "PH"))
        number = 10;
    else if (SameTextIgnoringCase(name, "HRT"))
        number = 11;
    // The unit is looked up here as well, because GetParameter would answer empty text for a
    // missing one where this method answers "0".
    if (number == 0 || Units().Find(id) == nullptr)
        return "0";
    return std::get<std::string>(GetParameter(id, 1, number));
}

// Number 1 sets the sludge volume and 2 the gas volume, each through its own conversion to cubic
// metres. Other numbers and unknown units change nothing.
void AnaerobicDigestion::SetParameter(UnitId id, std::int16_t, std::int16_t number, float value)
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

// Each unit's values are chosen by its own model, so lines of different digesters can differ in
// length.
MessageNumber AnaerobicDigestion::WriteResultsLine(int slot)
{
    return WriteUnitLines(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); },
        [&](R& u, ResultsLine& line) {
            // Any slot other than the start slot is written from the end slot.
            const S& s = u.state[static_cast<std::size_t>(slot == StartSlot ? StartSlot : EndSlot)];
            for (int n : ResultValues(u.Model))
                line.Single(s.At(n));
        });
}

// An unknown unit returns 0 without opening a window.
MessageNumber AnaerobicDigestion::ShowResults(UnitId id)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return 0;
    UnitResultsView view = UnitResultsViewOf(Services(), DigesterType, u->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, id); });
    view.stages = 1;
    view.columnNames = ResultTitles(u->Model);
    // One format per title, so the count follows the model: seven columns for model 4.
    view.formats.assign(view.columnNames.size(), "0.0");
    return Services().showResults(view);
}

// Model 3: Value IDs 1 to 19 and the temperature, the gas adding up to 100;
// model 4: its twelve states. Only stored values are rescaled: Cancel changes nothing.
int AnaerobicDigestion::EditInitialState(R& unit)
{
    std::vector<int> ids;
    if (unit.Model == 3) {
        for (int n = 1; n <= v::LastState; ++n)
            ids.push_back(n);
        ids.push_back(Temperature);
    } else {
        ids = kCodStates;
    }
    DialogItems items = Items(unit.Model == 3 ? 803 : 804, 20);
    // Descriptions and values are paired by position. With too few of them the dialog is not
    // opened and nothing changes.
    if (items.size() < ids.size())
        return 0;
    items.resize(ids.size());
    S& start = unit.state[StartSlot];
    DialogValues values;
    for (int n : ids)
        values.emplace_back(static_cast<double>(start.At(n)));
    // Repeats until the entries are accepted or the dialog is cancelled. The values live outside
    // the loop, so a refused entry comes back for correction.
    for (;;) {
        if (Services().showDialog("MAD digester initial data", items, values, 10, 1, 820, ReadOnlyRun()) != 1)
            return 0;
        // Indexing by Value ID works only for model 3, whose list starts with 1, 2, 3 and so on.
        // In model 4 the order differs, and the test of the model first keeps this from being
        // called.
        auto at = [&values](int n) { return values[static_cast<std::size_t>(n - 1)].number(); };
        if (unit.Model != 3 || GasAddsUp(at(v::CH4), at(v::H2), at(v::CO2), at(v::N2)))
            break;
        ShowMessage(msg::GasNotHundred);
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
        start.At(ids[i]) = static_cast<float>(values[i].number());
    BacterialGroupState head = Head(start);
    // Works on the stored floats, after all entries are in place, and copies only the four gas
    // values back.
    RescaleGas(head);
    for (int n : {v::CH4, v::H2, v::CO2, v::N2})
        start.At(n) = head.At(n);
    return FlagTrue;
}

// Model 3 edits calibration values 1 to 6 (fermenter fractions adding up to
// at most 1), model 4 values 7 to 18; a linked digester edits its master's.
int AnaerobicDigestion::EditCalibration(R& unit)
{
    // From here on the model and the values are those of the edited unit, which can be the master.
    R& edited = CalibratedUnit(unit);
    const bool bacterial = edited.Model == 3;
    // Model 3 uses calib[0] to calib[5] and model 4 calib[6] to calib[17]; the offset applies to
    // reading and to storing alike.
    const std::size_t first = bacterial ? 0 : 6;
    const std::size_t count = bacterial ? 6 : 12;
    DialogItems items = Items(bacterial ? 803 : 804, 30);
    if (items.size() < count)
        return 0;
    items.resize(count);
    DialogValues values;
    for (std::size_t i = 0; i < count; ++i)
        values.emplace_back(static_cast<double>(edited.calib[first + i]));
    for (;;) {
        if (Services().showDialog("Sewage calibration data", items, values, 9, 1, 830, ReadOnlyRun()) != 1) {
            // Refreshes a linked digester from its master even on Cancel; the edited values have
            // not been touched at this point.
            PullFromMaster(unit, CopyCalibration);
            return 0;
        }
        // Adds the first five entries only, as the sixth is not a fraction. Four entries of 0.3
        // give 1.2 and are refused. In model 4 the sum has no meaning and is not tested.
        double fermenters = 0;
        for (std::size_t i = 0; i < 5; ++i)
            fermenters += values[i].number();
        if (!bacterial || fermenters <= 1)
            break;
        ShowMessage(msg::FractionsTooLarge);
    }
    for (std::size_t i = 0; i < count; ++i)
        edited.calib[first + i] = static_cast<float>(values[i].number());
    // Set before the pull below, which copies the flag with the values; the other way round a
    // linked digester would keep the old flag.
    edited.CalibSwgDefault = FlagFalse;
    PullFromMaster(unit, CopyCalibration);
    return FlagTrue;
}

// Only model 3 offers the grid; for model 4 it returns 0, although its operating values are packed
// from the schedule too.
int AnaerobicDigestion::EditOperationGrid(R& unit)
{
    if (unit.Model != 3)
        return 0;
    ScheduleGrid<Op> grid;
    grid.capacity = R::OperationRows;
    grid.help = 810;
    grid.items = Items(803, 10);
    grid.usUnits = UsUnits();
    // The blanks below pair with these members by position: 120 for sodium and calcium, 290 for
    // chloride, 0 for withdrawal.
    grid.values = {&Op::Sodium, &Op::Calcium, &Op::Chloride, &Op::Withdrawal};
    grid.blanks = {120.0f, 120.0f, 290.0f, 0.0f};
    return EditSchedule(unit.operation, grid, Services(), [this](MessageNumber n) { return ShowMessage(n); });
}

// Builds the tables, fields, models and callbacks the base class works from. It only stores the
// callbacks, since the module does not exist yet when this runs.
AnaerobicDigestion::Declaration AnaerobicDigestion::Declare(AnaerobicDigestion& self)
{
    Declaration d;
    using C = ColumnsOf<R>;
    d.tables.moduleName = "AnaerobicDigestion";
    d.tables.typeCode = DigesterType;
    d.tables.messages = ModuleMessages::Block(msg::ReadUnits, msg::Initialise, msg::WarmStartMissing, msg::ShiftFailed);
    d.tables.master.name = "MAD";
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", digester_link::Inlet),
                               C::Link("OutletLinkID", digester_link::Outlet)};
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::State;
    d.tables.processReportByUnit = true;
    ValueRowsTable<R>::Access states;
    states.value = [](R& u, int, int slot, int j) -> float* {
        // A null pointer marks a number outside the set, so the range is tested before At() is
        // reached.
        return j >= 1 && j <= DigesterValues ? &u.state[static_cast<std::size_t>(slot)].At(j) : nullptr;
    };
    states.valuesPerStage = [](const R&) { return DigesterValues; };
    states.stages = [](const R&) { return 1; };
    states.staged = false;
    states.numberColumn = ValueIdColumn;
    d.tables.runTables = {
        std::make_shared<LongScheduleTable<R, Op, 4>>(
            "MADOperation", "ProcessID", &R::operation,
            LongScheduleTable<R, Op, 4>::Values{&Op::Sodium, &Op::Calcium, &Op::Chloride, &Op::Withdrawal},
            R::OperationRows),
        std::make_shared<ValueRowsTable<R>>("MADInitial", "ProcessID", states),
        std::make_shared<LongSetTable<R, DigesterCalibrationValues>>("MADCalibSwg", "ProcessID", RunFamily::CalibSwg,
                                                                     &R::calib, &R::CalibSwgDefault),
    };

    d.fields = {Stored<R>("Model", &R::Model), Stored<R>("SludgeVolume", &R::SludgeVolume),
                Stored<R>("GasVolume", &R::GasVolume)};
    d.inlets = {digester_link::Inlet};
    d.outlets = {digester_link::Outlet};
    d.maxLayers = 1;
    d.layer = [](R& u, int, int slot) -> S& { return u.state.at(static_cast<std::size_t>(slot)); };
    d.layers = [](const R&) { return 1; };
    // The passes 1 and 3 are the module's own; both models pack the four operating values of the row in force.
    auto row = [](R& u, EnginePass& pass) -> const Op& {
        // Static because a reference is returned: a local row would be gone by the time the caller
        // reads it.
        static const Op reset{};
        return InForce(u.operation, pass, reset);
    };
    for (std::int16_t m : {std::int16_t{3}, std::int16_t{4}}) {
        ModelDeclaration<R, S> model;
        model.model = m;
        model.label = m == 3 ? "Bacterial groups, temperature corrected" : "COD loading";
        model.modelCode = DigesterType + m;
        // The engine receives these by position: sodium, calcium, chloride, withdrawal. Each
        // lambda holds its own copy of the row lookup, so it stays usable after this function
        // returns.
        model.operation = {[row](R& u, EnginePass& p) { return double(row(u, p).Sodium); },
                           [row](R& u, EnginePass& p) { return double(row(u, p).Calcium); },
                           [row](R& u, EnginePass& p) { return double(row(u, p).Chloride); },
                           [row](R& u, EnginePass& p) { return double(row(u, p).Withdrawal); }};
        d.models.push_back(model);
    }
    d.unknownModel = msg::UnknownModel;
    d.descriptions = {{803, 0}, {803, 10}, {803, 20}, {804, 20}, {803, 30}, {804, 30}, {802, 50}};
    d.notFoundName = "Anaerobic digester not found";
    d.resultFileName = ResultFileName;

    // Values 33 to 41 keep what they had (0 in a new record).
    d.setDefaults = [&self](R& u) {
        u.operation.ResetTo(Op{});
        for (S& s : u.state) {
            const S fresh = DefaultState();
            // Temperature serves as a count here: the copy ends after value 32, so the temperature
            // is the last one reset.
            std::copy(fresh.v.begin(), fresh.v.begin() + Temperature, s.v.begin());
        }
        // Values and flag are reset together, so the unit counts as using the default calibration
        // again.
        u.CalibSwgDefault = FlagTrue;
        u.calib = DefaultDigesterCalibration();
        u.Report = self.ProcessResultsOption();
        return true;
    };
    // The callbacks refer to this very module object, so they must not be used after it is gone.
    d.checkConnections = [&self] { return self.Check(); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editCalibSwg = [&self](R& u) { return self.EditCalibration(u); };

    // The two dialogs that need no rules of their own; the connections dialog uses description
    // 802, part 50, from the list above.
    auto reporting = ReportingDialogOf<R>("MAD reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(802, 50, 9, 850, R::Links);
    d.dialogs = {reporting, connections};
    return d;
}

}  // namespace velda::frontend
