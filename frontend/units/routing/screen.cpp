// The screen as a table of values on the common frame: its bar spacing, its
// screenings curve, the screenings as its engine output, and the channel
// depths, statuses and depth factors that outside coupling reads and sets.

#include "units/routing/inlet_works_spec.h"

#include "shell/program_state.h"
#include "works/works_results_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace velda::frontend {

namespace {

using R = ScreeningRecord;

bool Same(std::string_view a, std::string_view b) { return SameTextIgnoringCase(a, b); }

// A number written in full, whatever the locale; none for any other text.
std::optional<float> FactorNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || p != end || !std::isfinite(value))
        return std::nullopt;
    return static_cast<float>(value);
}

void StartCoupling(R& u)
{
    u.Status.clear();
    u.InletKFactor = ScreenInletKFactor;
    u.OutletKFactor = ScreenOutletKFactor;
}

FlowElementSpec<R> ScreenSpec(Screening* self)
{
    FlowElementSpec<R> s = InletWorksSpec<R>(self,
                                             {.module = "Screening",
                                              .type = ScreenType,
                                              .kind = unit_kind::Screen,
                                              .masterTable = "ScreenTank",
                                              .modelCode = 4901,
                                              .parameterSlots = 4,
                                              .unknownModel = 32044,
                                              .description = 30,
                                              .unitName = "Screen ",
                                              .newTitle = "New screen",
                                              .editTitle = "Edit screen",
                                              .reportingTitle = "Screen reporting",
                                              .staticHelp = 4900,
                                              .sizeField = "Spacing",
                                              .sizeUnit = UsUnit::Length,
                                              .sizeCaption = "Bar spacing",
                                              .sizeUnitText = "m"},
                                             &R::Spacing, [](UnitDeclaration<R, NoLayer>& d) {
                                                 d.proposed = StartCoupling;
                                                 d.tables.master.afterRead = [](R& u, const RowReader&) {
                                                     u.CalibSwgDefault = FlagFalse;
                                                     StartCoupling(u);
                                                 };
                                             });
    s.runTables = {RecordSetTable<R>("ScreenTankCalibSwg", "ScreenID", RunFamily::CalibSwg, &R::CalibSwgDefault,
                                     {ColumnsOf<R>::Field("ScreenRate", &R::ScreenRate)})};
    // The spacing first, the curve fourth; the two between are not used.
    s.parameters = {{1, [](R& u, EnginePass&) { return static_cast<double>(u.Spacing); }},
                    {4, [](R& u, EnginePass&) { return static_cast<double>(u.ScreenRate); }}};
    s.setDefaults = [self](R& u) {
        u.CalibSwgDefault = FlagTrue;
        u.ScreenRate = 0;
        u.Report = self->ReportOption();
        return true;
    };
    s.beforeRegister = [self](R& u) { self->CopyFromMaster(u); };
    // The curve by the text of its allowed value; the first one is curve 0, any other 1.
    DialogDeclaration<R> curve(UnitRole::EditCalibSwg, "Sewage calibration data", ScreenType, 30, 9, 4930);
    curve.entries = {
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 1, u.ScreenRate == 0 ? 1 : 2)); },
         [](R& u, const DialogValue& v, const DialogItems& items) {
             u.ScreenRate = Same(v.text(), AllowableText(items, 1, 1)) ? 0.0f : 1.0f;
         }}};
    curve.edits = [self](R& u) -> R& { return self->CalibratedUnit(u); };
    curve.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    curve.afterwards = [self](R& u) { self->CopyFromMaster(u); };
    s.dialogs.insert(s.dialogs.begin(), curve);
    return s;
}

}  // namespace

Screening::Screening(UnitServices services) : InletWorksModule<R>(std::move(services), ScreenSpec(this)) {}

Screening::~Screening() = default;

void Screening::CopyFromMaster(R& unit)
{
    PullFromMaster(unit, [](const R& from, R& to) { to.ScreenRate = from.ScreenRate; });
}

void Screening::CopyToMaster(const R& unit)
{
    PushToMaster(unit, [](const R& from, R& to) { to.ScreenRate = from.ScreenRate; });
}

MessageNumber Screening::UnpackResults(EnginePass& pass)
{
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        const std::span<const double> output = pass.ResultsOf(unit.ID, TypeCode()).outputs.Take(1);
        if (!output.empty())
            unit.Screenings = static_cast<float>(output[0]);
    }
    return 0;
}

MessageNumber Screening::WriteResultsLine(int) { return WriteOutputLines(&R::Screenings); }

MessageNumber Screening::ShowResults(UnitId id) { return ShowOutput(id, ScreenType, "Screenings: cu.m/million cu.m"); }

double Screening::OutletFlow(const R& unit) const
{
    const std::vector<double> values = Services().linkValues(unit.LinkIDs[1]);
    return values.empty() ? -1.0 : values.front();
}

std::string Screening::GetNamedValue(UnitId id, std::int16_t, std::string_view name)
{
    // The channel depths follow from every screen of the works, in array order:
    // the online screens' outlet head (the largest), replaced by a bypass's -0.05,
    // and the largest inlet head of any screen.
    double a = 0;
    double b = 0;
    for (const R& screen : Units()) {
        if (screen.IsDeleted())
            continue;
        const double flow = OutletFlow(screen);
        if (screen.Status.empty() || Same(screen.Status, "ONLINE"))
            a = std::max(a, static_cast<double>(static_cast<float>(flow * screen.OutletKFactor)));
        else if (Same(screen.Status, "BYPASS"))
            a = -0.05;
        b = std::max(b, static_cast<double>(static_cast<float>(flow * screen.InletKFactor)));
    }
    R* unit = Units().Find(id);
    if (unit == nullptr)
        return {};
    if (Same(name, "INLET-DEPTH"))
        return ShortestText(a + b + 0.3);
    if (Same(name, "OUTLET-DEPTH"))
        return ShortestText(b + 0.3);
    // An open screen or one never set is online: it reads so, and reading it writes nothing.
    if (Same(name, "STATUS"))
        return unit->Status.empty() || Same(unit->Status, "OPEN") ? std::string("ONLINE") : unit->Status;
    if (Same(name, "BYPASS-STATUS"))
        return Same(unit->Status, "BYPASS") ? "OPEN" : "CLOSED";
    return {};
}

void Screening::SetNamedValue(UnitId id, std::int16_t, std::string_view name, float, std::string& text, bool read)
{
    R* unit = Units().Find(id);
    if (unit == nullptr || read)
        return;
    if (Same(name, "K-FACTOR-INLET")) {
        if (Same(text, "FOUL")) {
            unit->InletKFactor = 4.0f / 700.0f;
        } else if (Same(text, "THIRD-CLEAN")) {
            // Each third of a clean takes the factor back towards a clean screen's, never below it.
            unit->InletKFactor = std::max(unit->InletKFactor / 1.587f, ScreenInletKFactor);
        } else if (const std::optional<float> value = FactorNumber(text)) {
            unit->InletKFactor = *value;
        }
    } else if (Same(name, "K-FACTOR-OUTLET")) {
        // A text that is not a number changes nothing.
        if (const std::optional<float> value = FactorNumber(text))
            unit->OutletKFactor = *value;
    } else if (Same(name, "STATUS")) {
        unit->Status = Same(text, "OPEN") ? std::string("ONLINE") : text;
        text = unit->Status;
    }
}

std::unique_ptr<Screening> MakeScreening(UnitServices services)
{
    return std::make_unique<Screening>(std::move(services));
}

}  // namespace velda::frontend
