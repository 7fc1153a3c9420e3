// The storm tank's rules of its own: the pre-run check, the results lines and
// window, the initial-state grid, the works' determinand basis, the master
// copies and the failure of a named value.

#include "units/storage/storm.h"

#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "shell/user_interface.h"
#include "units/framework/field_findings.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "units/framework/unit_results_view.h"

namespace velda::frontend {

namespace {

using R = STORMRecord;

// The headings of models 1 and 2, SI and US.
struct Heading {
    // Shown for SI, and for US too when `us` is null, so a null there means the unit does not
    // change with the system.
    const char* si;
    const char* us;
};
// Position carries the meaning: the blind tank's replacements use entries 10, 11 and 19, and the
// initial-state dialog takes item 23 as the volume in the tank. Inserting or reordering an entry
// means changing those indexes as well.
constexpr Heading NamedHeadings[] = {{"Soluble BOD (mg/l)", nullptr},
                                     {"Soluble COD (mg/l)", nullptr},
                                     {"Ammonia (mg/l)", nullptr},
                                     {"Nitrate (mg/l)", nullptr},
                                     {"Soluble Organic N (mg/l)", nullptr},
                                     {"Phosphate (mg/l)", nullptr},
                                     {"DO (mg/l)", nullptr},
                                     {"BOD of VFA (mg/l)", nullptr},
                                     {"Settl particulate BOD (mg/l)", nullptr},
                                     {"Non-settl. particulate BOD (mg/l)", nullptr},
                                     {"Settl particulate inert COD (mg/l)", nullptr},
                                     {"Non-settl. particulate inert COD (mg/l)", nullptr},
                                     {"Settl. volatile solids (mg/l)", nullptr},
                                     {"Non-settl. volatile solids (mg/l)", nullptr},
                                     {"Settl. non-volatile solids (mg/l)", nullptr},
                                     {"Non-settl. non-volatile solids (mg/l)", nullptr},
                                     {"Settl. partic. organic N (mg/l)", nullptr},
                                     {"Non-settl. partic. organic N (mg/l)", nullptr},
                                     {"Sludge particulate BOD (kg)", "Sludge particulate BOD (lb)"},
                                     {"Sludge particulate inert COD (kg)", "Sludge particulate inert COD (lb)"},
                                     {"Sludge volatile solids (kg)", "Sludge volatile solids (lb)"},
                                     {"Sludge non-volatile solids (kg)", "Sludge non-volatile solids (lb)"},
                                     {"Sludge partic. organic N (kg)", "Sludge partic. organic N (lb)"},
                                     {"Volume in tank (m³)", "Volume in tank (gal)"},
                                     {"Temperature (°C)", "Temperature (°F)"},
                                     {"Hydraulic age (h)", nullptr}};

// The initial-state grid (and the results headings) of a model: (owner, 20).
std::int16_t InitialGridOwner(std::int16_t model, bool blind)
{
    // The blind flag matters only up to model 2; models 3 and 4 use the same grid for both kinds
    // of tank. Anything above 3 falls to 104, so callers must rule out unknown models first.
    return model <= 2 ? (blind ? 150 : 100) : model == 3 ? 103 : 104;
}

}  // namespace

namespace {

// A unit's first finding: its area, its volume, the streams of its ports (the
// flowsheet names those), then the control link that only its dialog sets.
FieldRules<R> StormFieldRules(bool blind)
{
    // The list order decides which finding is reported first. The tests are written as !(x > 0),
    // so zero, negative and NaN values all count as missing.
    return {blind ? "Blind storm tank" : "Storm tank",
            [](const R& u) { return !u.IsDeleted(); },
            {{32748, "Area", [](const R& u) { return !(u.Area > 0); }, {&R::Area, UsUnit::Area, "m2"}},
             {32749, "Volume", [](const R& u) { return !(u.Volume > 0); }, {&R::Volume, UsUnit::Volume, "m3"}},
             {32750,
              "",
              [](const R& u) {
                  // One unconnected port of the three is enough. The control link is left out here
                  // because it has its own rule below, with the same number but its own wording.
                  return u.LinkIDs[storm_link::Inlet] == NoLink || u.LinkIDs[storm_link::Return] == NoLink ||
                         u.LinkIDs[storm_link::Overflow] == NoLink;
              },
              {}},
             {32750, "Control link", [](const R& u) { return u.LinkIDs[storm_link::Control] == NoLink; },
              [](const R&) { return std::string(" is not set: the tank's pumps follow the flow of that link."); }}}};
}

}  // namespace

// The number comes from the same rule list that CheckFindingPlace searches, so a rule changed
// there changes both the verdict and the place named for it.
MessageNumber STORM::CheckConnections() { return StormFieldRules(blind_).Verdict(Units()); }

std::string STORM::CheckFindingPlace(MessageNumber number) const
{
    return StormFieldRules(blind_).PlaceOf(Units(), number, UsUnits());
}

std::string STORM::ResultsValues(R& unit, int slot, double hours) const
{
    // The order must match ResultsHeadings, since the values carry no names: the hours first, then
    // the model's values as StormResultsValues lists them.
    ResultsLine line;
    // Hours stay a double, while each state is converted in double and then narrowed to float.
    line.Double(hours);
    for (const auto& [value, us] : StormResultsValues(unit.Model))
        line.Single(static_cast<float>(ToDisplay(us, value(unit, slot), UsUnits())));
    return line.Text();
}

MessageNumber STORM::WriteResultsLine(int slot)
{
    // Any slot other than StartSlot is written from EndSlot.
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const R&) { return false; },
        [&](R& unit, std::ostream& out) { out << ResultsValues(unit, block, Services().elapsedHours()); });
}

std::vector<std::string> STORM::ResultsHeadings(const R& unit)
{
    std::vector<std::string> headings;
    if (unit.Model == 1 || unit.Model == 2) {
        // Models 1 and 2 share all 26 headings.
        for (const Heading& h : NamedHeadings)
            headings.emplace_back(UsUnits() && h.us != nullptr ? h.us : h.si);
        // The blind tank words three headings differently. Only the sludge one holds a mass, so
        // only it needs a US form.
        if (blind_) {
            headings[10] = "Settl part inert COD (mg/l)";
            headings[11] = "Non-settl part inert COD (mg/l)";
            headings[19] = UsUnits() ? "Sludge part inert COD (lb)" : "Sludge part inert COD (kg)";
        }
        return headings;
    }
    // With no known model the list stays empty.
    if (unit.Model != 3 && unit.Model != 4)
        return headings;
    const DialogItems& items = Items(InitialGridOwner(unit.Model, blind_), 20);
    const std::size_t count = static_cast<std::size_t>(StormStateCount(unit.Model));
    // The state count sets the length, 103 for model 3 and 123 for model 4. If the grid has fewer
    // items, the remaining headings are blank instead of missing, so later columns keep their
    // places.
    for (std::size_t i = 0; i < count; ++i)
        headings.push_back(i < items.size() ? items[i].Prompt : std::string());
    return headings;
}

MessageNumber STORM::ShowResults(UnitId id)
{
    R* unit = Units().Find(id);
    // An unknown id or a unit without a model opens no window and reports no error.
    if (unit == nullptr || ModelOf(unit->Model) == nullptr)
        return 0;
    UnitResultsView view = UnitResultsViewOf(Services(), blind_ ? BlindTankType : StormTankType, unit->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, unit->ID); });
    view.stages = 1;
    view.columnNames = ResultsHeadings(*unit);
    // One format per heading, so this has to follow the assignment of columnNames.
    view.formats.assign(view.columnNames.size(), "0.0");
    return Services().showResults(view);
}

std::string STORM::GetNamedValue(UnitId id, std::int16_t stage, std::string_view name)
{
    // Only an ordinary storm tank with an unknown id gets past this point; blind tanks always use
    // the base class.
    if (Units().Find(id) != nullptr || blind_)
        return FlowElementModule<R>::GetNamedValue(id, stage, name);
    // Through the catalogue, whose silent mode keeps an unattended run (batch, studies,
    // coupling) from stopping at a box: the text then goes to the diagnostics log.
    const ProgramState* state = Services().state;
    // A missing program state does not by itself count as unattended; only the quiet setting or a
    // non-interactive start does.
    const bool unattended = Services().quiet() || (state != nullptr && state->startMode != StartMode::Interactive);
    const std::string where = "Value: " + std::string(name);
    MessageContext context;
    context.where = where;
    if (Services().errors != nullptr)
        Services().errors->ShowErrorMessage(32756, false, unattended, context);
    // The caller gets an empty string whether or not there was an error service to report to.
    return std::string();
}

int STORM::EditInitialState(R& unit)
{
    if (ModelOf(unit.Model) == nullptr)
        return 0;
    const std::vector<StormColumn> columns = StormInitialItems(unit.Model);
    DialogItems items = Items(InitialGridOwner(unit.Model, blind_), 20);
    // Too few grid items would leave states without a row, so the dialog is not opened; surplus
    // items are trimmed below.
    if (items.size() < columns.size())
        return 0;
    items.resize(columns.size());
    // Read once, so the limit, the values shown and the conversion back all use the same unit
    // system.
    const bool us = UsUnits();
    // The volume in the tank may not exceed the tank's volume, in the unit it is shown in.
    if (unit.Model <= 2)
        items[23].UpperLimit = ToDisplay(UsUnit::Volume, unit.Volume, us);
    // The single inner list holds one value per state, in the order of `columns`, which the
    // write-back relies on.
    DialogTable table(1);
    for (const auto& [value, unitOf] : columns)
        table[0].emplace_back(ToDisplay(unitOf, value(unit, StartSlot), us));
    std::vector<std::string> titles = {" "};
    // Edits live in the table until here, so any answer but 1 leaves the record untouched.
    if (Services().showGrid(blind_ ? "Blind storm tank initial data" : "Storm tank initial data", items, titles, table,
                            blind_ ? 170 : 120, Services().runFinished()) != 1)
        return 0;
    // Each value returns to SI before it is stored in the start slot, and the double bound
    // protects against a table that comes back shorter.
    for (std::size_t i = 0; i < columns.size() && i < table[0].size(); ++i)
        columns[i].first(unit, StartSlot) =
            static_cast<float>(FromDisplay(columns[i].second, table[0][i].number(), us));
    // Reports acceptance, even if no value was changed.
    return FlagTrue;
}

void STORM::TakeBasis(const R& unit) const
{
    ProgramState* state = Services().state;
    if (state == nullptr || ModelOf(unit.Model) == nullptr)
        return;
    // The flag is overwritten, not combined: model 1 clears it, and models 2 to 4 set it, so the
    // last unit passed in decides.
    state->codModelsInUse = unit.Model != 1;
}

void STORM::CopyFromMaster(R& unit)
{
    // The callback takes the master first and assigns both calibration blocks whole. It does not
    // touch dimensions, operation rows or states.
    PullFromMaster(unit, [](const R& m, R& to) {
        to.sewage = m.sewage;
        to.process = m.process;
    });
}

void STORM::CopyToMaster(const R& unit)
{
    // Here the unit comes first and the master second, the reverse of CopyFromMaster. A
    // calibration block added to one callback belongs in the other too, or the two directions will
    // differ.
    PushToMaster(unit, [](const R& from, R& m) {
        m.sewage = from.sewage;
        m.process = from.process;
    });
}

}  // namespace velda::frontend
