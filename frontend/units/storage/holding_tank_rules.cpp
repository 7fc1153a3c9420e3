// The overflow and balancing tanks' rules of their own: the engine slices,
// the pumped flow and the pumps, the results lines and window, the initial
// grid, the pre-run warning and the parameters set by number and name.

#include "units/storage/holding_tanks.h"

#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/framework/named_values.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "units/framework/unit_results_view.h"

#include <charconv>
#include <cmath>

namespace velda::frontend {

namespace {

using R = HoldingTankRecord;
using S = HoldingState;

// The accessor returns a reference, so one list of values serves both reading, as in the results
// line, and writing, as when the initial grid is accepted. It captures the member pointer by value
// and can therefore outlive this call.
HoldingValue Member(float S::*member)
{
    return [member](R& u, int slot) -> float& { return u.states.at(static_cast<std::size_t>(slot)).*member; };
}
// The index is not checked here, so callers must pass i below N. The numbers in HoldingEngineOrder
// qualify: they are 0 to 22, each once.
template <std::size_t N>
HoldingValue Element(std::array<float, N> S::*member, std::size_t i)
{
    return [member, i](R& u, int slot) -> float& { return (u.states.at(static_cast<std::size_t>(slot)).*member)[i]; };
}

// The model as the overflow tank counts it: any model other than 1 is model 2.
std::int16_t Layout(const R& u, bool balance) { return !balance && u.Model != 1 ? std::int16_t{2} : u.Model; }

// Appends 23 determinands, then 21 components from model 2 and 20 compounds from model 3. The
// determinands go in the engine's order, so the fourth one appended is D[8], PartBOD, which
// matches the fourth entry of HoldingDeterminandHeadings. Changing the order here shifts both the
// engine slice and the results columns.
void AppendMixture(std::vector<HoldingValue>& values, std::int16_t model)
{
    for (std::size_t i : HoldingEngineOrder)
        values.push_back(Element(&S::D, i));
    if (model >= 2)
        for (std::size_t i = 0; i < HoldingComponents; ++i)
            values.push_back(Element(&S::Comp, i));
    if (model >= 3)
        for (std::size_t i = 0; i < HoldingCompounds; ++i)
            values.push_back(Element(&S::Ind, i));
}

// An empty schedule means no pumping; the test also keeps RowInForce from being asked for a row
// when there is none.
float ScheduledRate(const R& u, double hours)
{
    return u.operation.rows.empty() ? 0.0f : u.operation.RowInForce(hours).PumpRate;
}

// The whole text must be a number: "12.5" passes, while "12.5 m", " 12" and the empty text fail.
bool IsNumber(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end && !text.empty();
}

}  // namespace

// Volume, temperature and age lead, then the mixture: 3 + 23 = 26 values for model 1, 47 for model
// 2 and 67 for model 3, the same totals as HoldingStateCount. Any other model gives an empty list.
std::vector<HoldingValue> HoldingStateSlice(std::int16_t model)
{
    if (model < 1 || model > 3)
        return {};
    std::vector<HoldingValue> values = {Member(&S::TankVolume), Member(&S::Temperature), Member(&S::HydraulicAge)};
    AppendMixture(values, model);
    return values;
}

// Pairs each value with the unit it is shown in. The order must stay in step with ResultsHeadings:
// volume, temperature, mixture, largest volume, age. That makes 27 values for model 1, 48 for
// model 2 and 68 for model 3.
std::vector<std::pair<HoldingValue, UsUnit>> HoldingResultsValues(std::int16_t model)
{
    if (model < 1 || model > 3)
        return {};
    std::vector<HoldingValue> mixture;
    AppendMixture(mixture, model);
    std::vector<std::pair<HoldingValue, UsUnit>> values = {{Member(&S::TankVolume), UsUnit::Volume},
                                                           {Member(&S::Temperature), UsUnit::Temperature}};
    for (HoldingValue& v : mixture)
        values.emplace_back(std::move(v), UsUnit::None);
    values.emplace_back(Member(&S::MaxVolumeToDate), UsUnit::Volume);
    values.emplace_back(Member(&S::HydraulicAge), UsUnit::None);
    return values;
}

// A balancing tank starts in mode 0 with zero volumes, an overflow tank in mode 2 with a maximum
// of 1000 m3 and a minimum of 100 m3. Volume, temperature, determinands and age are reset in all
// state slots, not just the starting one.
void ResetHoldingRunData(R& unit, bool balance, float ambient, std::int16_t report)
{
    unit.operation.ResetTo(HoldingOperationRow{});
    for (S& s : unit.states) {
        s.TankVolume = 0;
        s.Temperature = ambient;
        s.D.fill(0.0f);
        s.HydraulicAge = 0;
    }
    unit.DefaultCalibration = FlagTrue;
    unit.Report = report;
    unit.calibration = balance ? HoldingCalibration{0, 0, 0} : HoldingCalibration{2, 1000, 100};
}

// Pumps with an empty status share out the scheduled rate in order, and each is on only if what is
// left covers its full capacity. With a rate of 100 and capacities 60, 50 and 40, the first is ON
// and leaves 40, the second is OFF, and the third is ON because 40 covers 40. The walk has to
// start at the first pump even when a later one is asked for. A set status is returned as written,
// and a pump number above 2 gives an empty text.
std::string BalancePumpStatus(const R& unit, std::size_t pump, double hours)
{
    double left = ScheduledRate(unit, hours);
    for (std::size_t p = 0; p < 3; ++p) {
        std::string status = unit.PumpStatus[p];
        if (status.empty()) {
            status = left >= unit.PumpCapacity[p] ? "ON" : "OFF";
            if (status == "ON")
                left -= unit.PumpCapacity[p];
        }
        if (p == pump)
            return status;
    }
    return {};
}

// The overflow tank pumps the scheduled rate as it stands. For the balancing tank the result is
// scaled by PercentFlow, whether it came from the schedule or from the pumps: 50 + 50 at 80
// percent gives 80.
double HoldingPumpedFlow(const R& unit, bool balance, double hours)
{
    double flow = ScheduledRate(unit, hours);
    if (!balance)
        return flow;
    // The first pump's status alone decides the source. While it is empty the schedule rules; once
    // it is set, the flow is the sum of the capacities of the pumps that are ON.
    if (!unit.PumpStatus[0].empty()) {
        flow = 0;
        for (std::size_t p = 0; p < 3; ++p)
            if (SameTextIgnoringCase(unit.PumpStatus[p], "ON"))
                flow += unit.PumpCapacity[p];
    }
    return flow * unit.PercentFlow / 100.0;
}

double HoldingTank::Hours() const { return Services().elapsedHours(); }

// Raises a flag shared by the whole program and never lowers it here, so changing one tank back
// from model 3 leaves it set.
void HoldingTank::MarkCompounds(const R& unit) const
{
    if (balance_ && unit.Model == 3 && Services().state != nullptr)
        Services().state->compoundsInUse = true;
}

// The base class unpacks first, and its failure is passed on before any output is read. A unit
// without outputs keeps the largest volume it had. The stored value goes back to the engine
// through the model's declared output.
MessageNumber HoldingTank::UnpackResults(EnginePass& pass)
{
    const MessageNumber result = FlowElementModule<R>::UnpackResults(pass);
    if (result != 0)
        return result;
    // The one output of each unit is the largest volume it has held.
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        const std::span<const double> o = pass.ResultsOf(unit.ID, TypeCode()).outputs.All();
        if (!o.empty())
            unit.states[EndSlot].MaxVolumeToDate = static_cast<float>(o[0]);
    }
    return 0;
}

// The hours come first and have no title in ResultsHeadings; the values that follow match those
// titles one for one.
std::string HoldingTank::ResultsValues(R& unit, int slot, double hours) const
{
    ResultsLine line;
    line.Double(hours);
    for (const auto& [value, us] : HoldingResultsValues(Layout(unit, balance_)))
        line.Single(static_cast<float>(ToDisplayUnits(us, value(unit, slot), UsUnits())));
    return line.Text();
}

MessageNumber HoldingTank::WriteResultsLine(int slot)
{
    // Any slot other than the starting one is written from the end state.
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const R&) { return false; },
        [&](R& unit, std::ostream& out) { out << ResultsValues(unit, block, Services().elapsedHours()); });
}

// Component and compound titles come from the prompts of the initial data dialog, whose items
// count from 1: 27 to 47 are the 21 components and 48 to 67 the 20 compounds. An absent item gives
// an empty title instead of being dropped, so later columns stay over their values.
std::vector<std::string> HoldingTank::ResultsHeadings(const R& unit)
{
    const bool us = UsUnits();
    std::vector<std::string> h = {us ? "Volume (gal)" : "Volume (m³)", us ? "Temperature (°F)" : "Temperature (°C)"};
    h.insert(h.end(), std::begin(HoldingDeterminandHeadings), std::end(HoldingDeterminandHeadings));
    const std::int16_t model = Layout(unit, balance_);
    const DialogItems& items = Items(static_cast<std::int16_t>(Kind()), 20);
    auto prompt = [&items](std::size_t item) { return item <= items.size() ? items[item - 1].Prompt : std::string(); };
    if (model >= 2)
        for (std::size_t i = 27; i <= 47; ++i)
            h.push_back(prompt(i));
    if (model >= 3)
        for (std::size_t i = 48; i <= 67; ++i)
            h.push_back(prompt(i));
    h.push_back(us ? "Max. volume to date (gal)" : "Max. volume to date (m³)");
    h.push_back("Hydraulic age (h)");
    return h;
}

MessageNumber HoldingTank::ShowResults(UnitId id)
{
    R* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    UnitResultsView view = UnitResultsViewOf(Services(), Kind(), unit->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, unit->ID); });
    view.stages = 1;
    view.columnNames = ResultsHeadings(*unit);
    view.formats.assign(view.columnNames.size(), "0.0");
    return Services().showResults(view);
}

// Returns FlagTrue when the grid was accepted and 0 otherwise. The mode 0 volume is set before the
// table is filled so that the grid shows it.
int HoldingTank::EditInitialState(R& unit)
{
    // A tank that only mixes holds its maximum volume.
    if (balance_ && unit.calibration.Mode == 0)
        unit.states[StartSlot].TankVolume = unit.calibration.MaxVolume;
    const std::int16_t model = Layout(unit, balance_);
    std::vector<std::pair<HoldingValue, UsUnit>> values = {{Member(&S::TankVolume), UsUnit::Volume},
                                                           {Member(&S::Temperature), UsUnit::Temperature},
                                                           {Member(&S::HydraulicAge), UsUnit::None}};
    // Here the determinands follow their stored order, not the engine's, because the prompts are
    // matched to the values by position.
    for (std::size_t i = 0; i < HoldingDeterminands; ++i)
        values.emplace_back(Element(&S::D, i), UsUnit::None);
    if (model >= 2)
        for (std::size_t i = 0; i < HoldingComponents; ++i)
            values.emplace_back(Element(&S::Comp, i), UsUnit::None);
    if (model >= 3)
        for (std::size_t i = 0; i < HoldingCompounds; ++i)
            values.emplace_back(Element(&S::Ind, i), UsUnit::None);
    DialogItems items = Items(static_cast<std::int16_t>(Kind()), 20);
    // With fewer prompts than values some rows would have no label, so nothing is shown. Surplus
    // prompts are cut off: model 1 uses only the first 26.
    if (items.size() < values.size())
        return 0;
    items.resize(values.size());
    const bool us = UsUnits();
    DialogTable table(1);
    for (const auto& [value, unitOf] : values)
        table[0].emplace_back(ToDisplayUnits(unitOf, value(unit, StartSlot), us));
    std::vector<std::string> titles = {" "};
    if (Services().showGrid(balance_ ? "Balance tank initial data" : "CSO tank initial data", items, titles, table,
                            balance_ ? 1120 : 5020, Services().runFinished()) != 1)
        return 0;
    for (std::size_t i = 0; i < values.size() && i < table[0].size(); ++i)
        values[i].first(unit, StartSlot) = static_cast<float>(FromDisplay(values[i].second, table[0][i].number(), us));
    return FlagTrue;
}

// Concerns balancing tanks that pump, so mode 0 is passed over. Only the first schedule row is
// looked at.
std::vector<std::string> HoldingTank::GoWarnings() const
{
    std::vector<std::string> lines;
    if (!balance_)
        return lines;
    for (const R& unit : Units()) {
        if (unit.IsDeleted() || unit.calibration.Mode == 0)
            continue;
        if (!unit.operation.rows.empty() && unit.operation.rows.front().PumpRate != 0)
            continue;
        lines.push_back("Balancing tank '" + unit.Name + "' does not appear to have any pumped flow." +
                        "One user encountered this problem by accidentally " +
                        "entering the intended flow in the 'Change at (hours)' row");
    }
    return lines;
}

// Only a balancing tank that cannot be found is handled here: it shows an error and answers with
// an empty text.
ParameterValue HoldingTank::GetParameter(UnitId id, std::int16_t stage, std::int16_t number)
{
    if (!balance_ || Units().Find(id) != nullptr)
        return FlowElementModule<R>::GetParameter(id, stage, number);
    const ProgramState* state = Services().state;
    const bool unattended = Services().quiet() || (state != nullptr && state->startMode != StartMode::Interactive);
    // The context only views its text: the text lives as long as the message is shown.
    const std::string where = "Parameter " + std::to_string(number);
    MessageContext context;
    context.where = where;
    if (Services().errors != nullptr)
        Services().errors->ShowErrorMessage(32541, false, unattended, context);
    return std::string();
}

void HoldingTank::SetParameter(UnitId id, std::int16_t stage, std::int16_t number, float value)
{
    if (R* unit = Units().Find(id))
        unit->DefaultCalibration = FlagFalse;
    FlowElementModule<R>::SetParameter(id, stage, number, value);
}

// For the balancing tank, 4 to 6 are the pumps and 7 is the flow percentage; other numbers go to
// the base class. When a pump is written, the stage carries its capacity: number 5 with stage 40
// and "ON" switches on the second pump at 40. Widening to int before abs keeps the lowest 16-bit
// value in range.
void HoldingTank::SetParameterText(UnitId id, std::int16_t stage, std::int16_t number, std::string& text, bool read)
{
    R* unit = Units().Find(id);
    if (!balance_ || unit == nullptr || number < 4 || number > 7) {
        FlowElementModule<R>::SetParameterText(id, stage, number, text, read);
        return;
    }
    if (number <= 6) {
        const std::size_t pump = static_cast<std::size_t>(number - 4);
        if (read) {
            text = unit->PumpStatus[pump];
            return;
        }
        unit->PumpStatus[pump] = text;
        unit->PumpCapacity[pump] = static_cast<float>(std::abs(static_cast<int>(stage)));
        return;
    }
    if (read) {
        text = ShortestText(unit->PercentFlow);
        return;
    }
    // The flow percentage counts once the run is under way; the pumps share the first rate.
    if (Hours() > 0 && IsNumber(text))
        unit->PercentFlow = LeadingSingle(text);
    // This runs on each write of number 7, even when the percentage itself was not taken. Setting
    // the first status moves HoldingPumpedFlow from the schedule to the pumps: a first rate of 120
    // gives two pumps of 60, and 50 percent then pumps 60.
    const float rate = unit->operation.rows.empty() ? 0.0f : unit->operation.rows.front().PumpRate;
    unit->PumpCapacity[0] = unit->PumpCapacity[1] = rate / 2;
    unit->PumpStatus = {"ON", "ON", "OFF"};
}

// For these names the stage is a pump capacity, not a stage, hence the range up to the largest
// 16-bit value.
std::optional<NamedValueStages> HoldingTank::NamedValueStagesOf(UnitId, std::string_view name, bool input)
{
    if (!balance_ || !input)
        return std::nullopt;
    for (const char* pump : {"PUMP1-STATUS", "PUMP2-STATUS", "PUMP3-STATUS", "DIGESTER-FEED-PUMP"})
        if (SameTextIgnoringCase(name, pump))
            return NamedValueStages{1, 32767, "pump capacity", "pump capacities"};
    return std::nullopt;
}

bool HoldingTank::SetPumpNamed(R& unit, std::int16_t stage, std::string_view name, std::string& text, bool read)
{
    auto is = [name](const char* listed) { return SameTextIgnoringCase(name, listed); };
    const char* pumps[] = {"PUMP1-STATUS", "PUMP2-STATUS", "PUMP3-STATUS"};
    if (read) {
        if (is("PUMP_RATE"))
            SetParameterText(unit.ID, stage, 1, text, true);
        else if (is("PERCENT-FLOW"))
            text = ShortestText(unit.PercentFlow);
        else if (is("DIGESTER-FEED-PUMP"))
            text = unit.PumpStatus[0];
        for (std::size_t p = 0; p < 3; ++p)
            if (is(pumps[p]))
                text = unit.PumpStatus[p];
        return true;
    }
    // Emptiness is noted first because text is handed on by reference. An empty text leaves the
    // pump to the schedule, and the caller gets back the status that results, worked out after the
    // new capacity is stored.
    auto status = [this, &unit, &text](std::size_t p, std::int16_t capacity) {
        const bool empty = text.empty();
        SetParameterText(unit.ID, capacity, static_cast<std::int16_t>(4 + p), text, false);
        if (empty)
            text = BalancePumpStatus(unit, p, Hours());
    };
    if (is("PUMP_RATE"))
        SetParameterText(unit.ID, stage, 1, text, false);
    else if (is("PERCENT-FLOW"))
        SetParameterText(unit.ID, stage, 7, text, false);
    else if (is("DIGESTER-FEED-PUMP")) {
        // The first pump takes the whole capacity and the other two get zero, so they add nothing
        // to the flow whatever their status.
        status(0, stage);
        status(1, 0);
        status(2, 0);
    }
    for (std::size_t p = 0; p < 3; ++p)
        if (is(pumps[p]))
            status(p, stage);
    return true;
}

}  // namespace velda::frontend
