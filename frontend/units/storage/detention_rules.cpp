// The detention tanks' rules of their own: the pre-run check, the results
// lines and window, the initial-state grid and the master copies.

#include "units/storage/detention_tanks.h"

#include "shell/program_state.h"
#include "units/framework/field_findings.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/results_lines.h"
#include "units/framework/unit_results_view.h"

namespace velda::frontend {

namespace {

using R = STORMRecord;
using S = StormState;

// Turns a pointer to a state member into an accessor that takes the slot at call time, so one list
// of members serves the start and the end state alike. The accessor returns a reference into the
// unit, so it writes as well as reads.
StormValue Named(float S::*member)
{
    return [member](R& unit, int slot) -> float& { return unit.states.at(static_cast<std::size_t>(slot)).*member; };
}

// Column titles for ShowResults, matched to DetentionValues by position alone: a value added,
// dropped or moved there needs the same change here, or figures appear under the wrong title.
constexpr const char* Headings[] = {"Soluble BOD (mg/l)",
                                    "Ammonia (mg/l)",
                                    "Nitrate (mg/l)",
                                    "Phosphate (mg/l)",
                                    "DO (mg/l)",
                                    "Settl particulate BOD (mg/l)",
                                    "Non-settl. particulate BOD (mg/l)",
                                    "Settl. volatile solids (mg/l)",
                                    "Non-settl. volatile solids (mg/l)",
                                    "Settl. non-volatile solids (mg/l)",
                                    "Non-settl. non-volatile solids (mg/l)",
                                    "Sludge particulate BOD (kg)",
                                    "Sludge volatile solids (kg)",
                                    "Sludge non-volatile solids (kg)",
                                    "Volume in tank (m³)",
                                    "Temperature (°C)",
                                    "Hydraulic age (h)"};

}  // namespace

// ResultsValues writes this list and EditInitialState edits it. The position of VolumeInTank,
// index 14, is relied on there for the upper limit. Organic nitrogen, VFA and the XON classes are
// stored in the initial table but left out here.
std::vector<StormValue> DetentionValues()
{
    return {Named(&S::SolBOD),      Named(&S::SolNH3),       Named(&S::SolNO3),          Named(&S::SolPO4),
            Named(&S::SolO2),       Named(&S::SettlPartBOD), Named(&S::NonsettlPartBOD), Named(&S::SettlVS),
            Named(&S::NonsettlVS),  Named(&S::SettlNVS),     Named(&S::NonsettlNVS),     Named(&S::SldgPartBOD),
            Named(&S::SldgVS),      Named(&S::SldgNVS),      Named(&S::VolumeInTank),    Named(&S::Temperature),
            Named(&S::HydraulicAge)};
}

// A unit reports its first problem only, in the order area, volume, links, but the loop goes on
// and a later unit overwrites the result. In-line, a first unit with area 0 and a second with an
// unset link give 10010, not 10008.
MessageNumber DetentionTank::CheckConnections()
{
    MessageNumber result = 0;
    // The control link is the fourth in LinkIDs; the in-line tank has no use for it, so a zero
    // there must not count as missing.
    const std::size_t links = offline_ ? 4 : 3;
    for (const R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        if (unit.Area <= 0)
            result = offline_ ? 9988 : 10008;
        else if (unit.Volume <= 0)
            result = offline_ ? 9989 : 10009;
        else
            for (std::size_t i = 0; i < links; ++i)
                if (unit.LinkIDs[i] == 0)
                    result = offline_ ? 9990 : 10010;
    }
    return result;
}

std::string DetentionTank::CheckFindingPlace(MessageNumber number) const
{
    // Ties a number from CheckConnections back to the field that caused it, so the numbers here
    // must stay equal to those set there. The missing-link numbers 9990 and 10010 have no rule in
    // this table.
    const FieldRules<R> rules{offline_ ? "Off-line storage tank" : "In-line storage tank",
                              [](const R& u) { return !u.IsDeleted(); },
                              {{offline_ ? MessageNumber{9988} : MessageNumber{10008},
                                "Area",
                                [](const R& u) { return !(u.Area > 0); },
                                {&R::Area, UsUnit::Area, "m2"}},
                               {offline_ ? MessageNumber{9989} : MessageNumber{10009},
                                "Volume",
                                [](const R& u) { return !(u.Volume > 0); },
                                {&R::Volume, UsUnit::Volume, "m3"}}}};
    return rules.PlaceOf(Units(), number, UsUnits());
}

std::string DetentionTank::ResultsValues(R& unit, int slot, double hours) const
{
    ResultsLine line;
    line.Double(hours);
    // The states are read without conversion, whatever the display units are.
    for (const StormValue& value : DetentionValues())
        line.Single(value(unit, slot));
    return line.Text();
}

MessageNumber DetentionTank::WriteResultsLine(int slot)
{
    // Any slot other than StartSlot is written from the end state.
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const R&) { return false; },
        [&](R& unit, std::ostream& out) { out << ResultsValues(unit, block, Services().elapsedHours()); });
}

MessageNumber DetentionTank::ShowResults(UnitId id)
{
    // An id that is not found ends quietly with 0 and no window.
    R* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    // The file-name callback captures locals by reference, so the view must be used before this
    // function returns.
    UnitResultsView view = UnitResultsViewOf(Services(), offline_ ? OfflineTankType : InlineTankType, unit->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, unit->ID); });
    view.stages = 1;
    view.columnNames.assign(std::begin(Headings), std::end(Headings));
    view.formats.assign(view.columnNames.size(), "0.0");
    return Services().showResults(view);
}

// Returns FlagTrue when the grid was stored and 0 when nothing changed. The edits live in a
// separate table until the grid is accepted, so the unit's start state stays untouched on any
// other way out.
int DetentionTank::EditInitialState(R& unit)
{
    const std::vector<StormValue> values = DetentionValues();
    DialogItems items = Items(offline_ ? OfflineTankType : InlineTankType, 20);
    // With fewer descriptions than values the columns could not be paired, and the access to
    // items[14] below might run past the end.
    if (items.size() < values.size())
        return 0;
    items.resize(values.size());
    // The volume in the tank may not exceed the tank's.
    items[14].UpperLimit = unit.Volume;
    // A single row with one cell per value, in the order of DetentionValues.
    DialogTable table(1);
    for (const StormValue& value : values)
        table[0].emplace_back(static_cast<double>(value(unit, StartSlot)));
    std::vector<std::string> titles = {" "};
    if (Services().showGrid(offline_ ? "Offline tank initial data" : "Inline tank initial data", items, titles, table,
                            offline_ ? 5320 : 5120, Services().runFinished()) != 1)
        return 0;
    // Both sizes bound the loop, so a shorter row coming back leaves the remaining states as they
    // were.
    for (std::size_t i = 0; i < values.size() && i < table[0].size(); ++i)
        values[i](unit, StartSlot) = static_cast<float>(table[0][i].number());
    return FlagTrue;
}

// Overwrites both calibration blocks of a linked unit; the CalibSwgDefault and CalibUnitDefault
// flags are not copied. It runs before each registration through beforeRegister, so values set
// only on the linked unit would be lost unless CopyToMaster had passed them on first.
void DetentionTank::CopyFromMaster(R& unit)
{
    PullFromMaster(unit, [](const R& m, R& to) {
        to.sewage = m.sewage;
        to.process = m.process;
    });
}

// The opposite direction, run after a parameter is set by text, so that the master holds the new
// value when CopyFromMaster next reads it.
void DetentionTank::CopyToMaster(const R& unit)
{
    PushToMaster(unit, [](const R& from, R& m) {
        m.sewage = from.sewage;
        m.process = from.process;
    });
}

}  // namespace velda::frontend
