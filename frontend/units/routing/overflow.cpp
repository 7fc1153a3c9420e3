// The overflow: the frame's values, its flow-limit setters, its status and the
// warning about overflows that spill all their flow.

#include "units/routing/routing_modules.h"

#include "units/framework/named_values.h"
#include "units/framework/flow_spill_warning.h"

#include <cfloat>
#include <cstdlib>

namespace velda::frontend {

namespace {

using Rec = OVERFLOWRecord;
using Row = OverflowRow;

constexpr double CubicMetresPerHourPerMgd = 157.725458;

FlowElementSpec<Rec> OverflowSpec(OVERFLOW* self)
{
    FlowElementSpec<Rec> s;
    s.module = "OVERFLOW";
    s.typeCode = 10600;
    s.alsoAnswers = {10650};
    s.messages = {32380, 32377, 32374, 32373, 0, 32372};
    s.masterTable = "Overflow";
    s.dialogOwner = 10600;
    s.linkColumns = {"InletLinkID", "OutletLinkID", "OverflowLinkID"};
    s.inlets = {0};
    s.outlets = {1, 2};
    s.descriptions = {{10600, 0}, {10600, 10}, {10601, 10}, {10600, 50}};
    s.models = {{1, 10601}, {2, 10601}};
    s.unknownModel = 32092;
    s.missingLink = 32371;
    s.newName = "Overflow ";
    s.copyName = "Overflow ";
    s.newTitle = "New overflow";
    s.editTitle = "Edit overflow";
    s.staticHelp = 10600;
    s.connectionsHelp = 10650;
    s.runTables = {ScheduleTable<Rec>("OverflowOperation", "OverflowID", &Rec::operation,
                                      {ColumnsOf<Row>::Field("FlowLimit", &Row::FlowLimit)})};
    s.operation = {[](Rec& u, EnginePass& pass) {
        if (SameTextIgnoringCase(u.Status, "STOPPED") || SameTextIgnoringCase(u.Status, "FAULT"))
            return -999.0;
        static const Row none{};
        return static_cast<double>(InForce(u.operation, pass, none).FlowLimit);
    }};
    s.setDefaults = [](Rec& u) {
        u.operation.ResetTo(Row{});
        return true;
    };
    s.editOperation = [self](Rec& u) {
        ScheduleGrid<Row> grid;
        grid.capacity = 367;
        grid.help = 10610;
        grid.values = {&Row::FlowLimit};
        grid.blanks = {0.0f};
        grid.us = {UsUnit::Flow};
        return self->EditScheduleGrid(u.operation, grid, u.Model == 2 ? 10601 : 10600);
    };
    return s;
}

}  // namespace

OVERFLOW::OVERFLOW(UnitServices services) : FlowElementModule<Rec>(std::move(services), OverflowSpec(this)) {}

OVERFLOW::~OVERFLOW() = default;

int OVERFLOW::WarnAllFlowSpilling()
{
    return AskAboutAllFlowSpilling(Services(), Units(), &Row::FlowLimit, "Overflow", "overflow", true);
}

void OVERFLOW::SetParameter(UnitId id, std::int16_t, std::int16_t, float value)
{
    Rec* unit = Units().Find(id);
    if (unit == nullptr || unit->operation.rows.empty())
        return;
    const bool us = UsUnits();
    unit->operation.rows[0].FlowLimit = static_cast<float>(us ? value * CubicMetresPerHourPerMgd : value);
}

void OVERFLOW::SetParameterText(UnitId id, std::int16_t, std::int16_t number, std::string& text, bool read)
{
    Rec* unit = Units().Find(id);
    if (unit == nullptr || unit->operation.rows.empty())
        return;
    char* end = nullptr;
    const double numeric = std::strtod(text.c_str(), &end);
    if (end != text.c_str() && numeric < 0)
        return;
    if (read) {
        if (number == 1)
            text = ShortestText(unit->operation.rows[0].FlowLimit);  // the limit as stored, without a reversed sign
        else if (number == 2) {
            if (unit->Status.empty())
                unit->Status = "RUNNING";
            text = unit->Status;
        }
        return;
    }
    if (number == 1) {
        const float v = LeadingSingle(text);
        unit->operation.RowInForce(Services().elapsedHours()).FlowLimit =
            static_cast<float>(UsUnits() ? v * CubicMetresPerHourPerMgd : v);
    } else if (number == 2) {
        const bool fault = SameTextIgnoringCase(unit->Status, "FAULT");
        if (SameTextIgnoringCase(text, "ON") && !fault)
            unit->Status = "RUNNING";
        else if (SameTextIgnoringCase(text, "OFF") && !fault)
            unit->Status = "STOPPED";
        else if (SameTextIgnoringCase(text, "FAULT"))
            unit->Status = "FAULT";
        else if (SameTextIgnoringCase(text, "RESET") && fault)
            unit->Status = "RUNNING";
    }
}

std::string OVERFLOW::GetNamedValue(UnitId id, std::int16_t, std::string_view name)
{
    const Rec* unit = Units().Find(id);
    if (unit == nullptr || !SameTextIgnoringCase(name, "STATUS"))
        return std::string();
    return unit->Status.empty() ? std::string("RUNNING") : unit->Status;
}

bool OVERFLOW::TakesNamedValue(std::string_view name) const
{
    return SameTextIgnoringCase(name, "STATUS") || SameTextIgnoringCase(name, "OVERFLOW");
}

std::vector<std::string> OVERFLOW::NamedValueNames(UnitId, std::int16_t, bool input)
{
    if (input)
        return {"OVERFLOW", "STATUS"};
    return {"STATUS"};
}

std::optional<CoupledInput> OVERFLOW::CoupledInputOf(UnitId, std::int16_t, std::string_view name)
{
    if (SameTextIgnoringCase(name, "STATUS"))
        return CoupledInput{{}, false, 0, 0, "", {"ON", "OFF", "FAULT", "RESET"}};
    if (SameTextIgnoringCase(name, "OVERFLOW"))
        return CoupledInput{{}, true, 0, FLT_MAX, "m3/h", {}};
    return std::nullopt;
}

void OVERFLOW::SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float, std::string& text, bool read)
{
    const std::int16_t number = SameTextIgnoringCase(name, "STATUS")     ? 2
                                : SameTextIgnoringCase(name, "OVERFLOW") ? 1
                                                                         : 0;
    SetParameterText(id, stage, number, text, read);
}

}  // namespace velda::frontend
