// The rules that are the final settling tank's own: defaults, the aeration
// tank it belongs to, the settling calibration and its master unit, the pump
// and scraper statuses, the sludge blanket, the pre-run checks, the grids with
// their checks, and its sections of the process report.

#include "units/secondary/final_settlers.h"

#include "units/framework/field_findings.h"
#include "dialogs/dialog_choices.h"
#include "shell/program_state.h"
#include "shell/user_interface.h"
#include "units/framework/named_values.h"
#include "units/secondary/settling_curves.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace {
// Message numbers for the two editing grids below. The first two go to ShowMessage from
// EditOperationGrid, and the third is handed to EditInitialGrid together with the check it belongs
// to.
constexpr MessageNumber InvalidSequence = 32200;
constexpr MessageNumber PumpingConflict = 32633;
constexpr MessageNumber SolidsBelowBiomass = 32624;
}  // namespace

// Puts a record into its starting state and touches nothing but that record. Report relies on
// this: it runs Defaults on a temporary unit to get the values it prints beside the ones in use.
bool SECONDRY::Defaults(SECONDRYRecord& unit) const
{
    // The schedule is cut back to a single row at a return ratio of 1. A tank on ratio control
    // therefore starts with return sludge, while one on flow control starts at the row's own
    // RASFlow.
    SecondaryTankOperationRow first;
    first.RASRatio = 1.0f;
    unit.operation.ResetTo(first);
    for (int layer = 1; layer <= SECONDRYRecord::MaxLayers; ++layer)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            SettlerLayerState& l = unit.layers.At(layer, slot);
            for (float* value : {&l.SolBOD, &l.SolNH3, &l.SolNO3, &l.SolPO4, &l.SolO2, &l.XBOD, &l.XPO4, &l.MLSS,
                                 &l.NonSettlSolids, &l.VHets, &l.NVHets, &l.VAuto, &l.NVAuto})
                *value = 0;
            // A layer that never had a temperature (a new unit, or a works just read)
            // starts at the run's; one set before keeps it.
            if (l.Temperature == 0)
                l.Temperature = Services().ambientTemperature();
        }
    // Both calibration sets now count as being at their defaults. EditSettling clears the first
    // flag when the dialog is accepted, and the read hook in Tables clears both for a unit read
    // from the works.
    unit.CalibSwgDefault = FlagTrue;
    unit.CalibUnitDefault = FlagTrue;
    unit.Report = ProcessResultsOption();
    unit.calibration = SettlingCalibration{};
    // These two are stored as the columns Gain and IntegralTime of SecondaryTankCalibUnit, apart
    // from the settling calibration that is reset just above.
    unit.WastageCntrlPG = 0.01f;
    unit.WastageCntrlIT = 24;
    return true;
}

// A works without activated-sludge tanks offers the ditches, and without them nothing;
// the choice stays in the record even when the dialog is cancelled.
void SECONDRY::ProposeAerationTank(SECONDRYRecord& unit) const
{
    if (unit.ASorOX == SECONDRYRecord::DeepShaft)
        return;  // a shaft the person chose stays chosen
    // Only a works with no unit of type 500 has its choice changed. With some 600 units ASorOX
    // goes from 0 to 1 and stays there; with neither type it ends at 0, whatever it was before. If
    // there are 500 units, the record is left as it is.
    if (Services().unitCount(500) == 0) {
        if (unit.ASorOX == 0)
            unit.ASorOX = 1;
        if (Services().unitCount(600) == 0)
            unit.ASorOX = 0;
    }
}

// A change of model has to go through here rather than through the field alone, because the basis
// flags in the program state follow from the model.
void SECONDRY::TakeModel(SECONDRYRecord& unit, const std::string& label) const
{
    unit.Model = SecondaryModelOfLabel(label);
    TakeBasis(unit, Services().state);
}

// Carries a tank's model over to flags that the whole program shares. The read hook in Tables
// calls it too, so a works just read sets the same flags as a choice made in the dialog. When
// several tanks are read, the last one whose model has a basis decides codModelsInUse.
void SECONDRY::TakeBasis(const SECONDRYRecord& unit, ProgramState* state)
{
    if (state == nullptr)
        return;
    // An empty answer differs from false: model 13 clears the flag and model 17 sets it, but model
    // 10 leaves it as some other unit set it.
    if (const std::optional<bool> cod = SecondaryModelCodBasis(unit.Model))
        state->codModelsInUse = *cod;
    // This flag is only raised here. Moving a tank from model 30 to another does not lower it,
    // since this method looks at one unit and cannot tell whether another still needs it.
    if (unit.Model == 30 || unit.Model == 31)
        state->compoundsInUse = true;
}

// Gives false or true for models that fix the basis, and no value for the rest. A new model left
// out of the list falls to the default and so changes nothing in the program state.
std::optional<bool> SecondaryModelCodBasis(std::int16_t model)
{
    switch (model) {
    case 2:
    case 3:
    case 6:
    case 13:
    case 14:
    case 15:
    case 16: return false;
    case 17:
    case 18:
    case 19:
    case 20:
    case 30:
    case 31: return true;
    default: return std::nullopt;  // the generic, version 3 and COST 682 settlers leave the basis alone
    }
}

namespace {

// The one statement of what a linked unit shares with its master. Both directions below use it, so
// pulling and pushing cannot come to cover different fields.
void CopyCalibration(const SECONDRYRecord& from, SECONDRYRecord& to) { to.calibration = from.calibration; }

}  // namespace

void SECONDRY::CopyCalibrationFromMaster(SECONDRYRecord& unit) { PullFromMaster(unit, CopyCalibration); }

void SECONDRY::CopyCalibrationToMaster(const SECONDRYRecord& unit) { PushToMaster(unit, CopyCalibration); }

// Puts SSVI at the head of the declared names, for reading only. It is added just for a unit that
// exists, and the search beforehand keeps it from being listed twice.
std::vector<std::string> SECONDRY::NamedValueNames(UnitId id, std::int16_t stage, bool input)
{
    std::vector<std::string> names = DeclaredUnitModule::NamedValueNames(id, stage, input);
    if (!input && Units().Find(id) != nullptr && std::find(names.begin(), names.end(), "SSVI") == names.end())
        names.insert(names.begin(), "SSVI");
    return names;
}

// Under curves 1 and 5 the velocity is the leading value and the SSVI is worked back from it;
// under the others the stored SSVI is the answer. This mirrors SetSSVI, which recalculates the
// velocities for curves 2, 3, 4 and 6 alone.
double SECONDRY::CurrentSSVI(const SECONDRYRecord& unit) const
{
    const SettlingCalibration& c = unit.calibration;
    return c.SSVIChoice == 1 || c.SSVIChoice == 5 ? SSVIOfVelocity(c.VesilindVelocity) : c.SSVI;
}

double SECONDRY::BlanketHeight(const SECONDRYRecord& unit) const
{
    std::vector<double> solids;
    const std::int16_t m = unit.Model;
    // The models whose solids are held as one MLSS figure, the same ones for which
    // SecondaryModelCodBasis answers false. For the others the solids of a layer are VolSol plus
    // NonVolSol, so a model put in the wrong group would have its blanket worked out from the
    // wrong fields.
    const bool mlss = m == 2 || m == 3 || m == 6 || (m >= 13 && m <= 16);
    // The layers are taken in order from 1 at the end slot, and the count is capped at MaxLayers
    // so that a larger stage number cannot index past the stored layers.
    for (int layer = 1; layer <= unit.NumberOfStages && layer <= SECONDRYRecord::MaxLayers; ++layer) {
        const SettlerLayerState& l = unit.layers.At(layer, EndSlot);
        solids.push_back(mlss ? l.MLSS : static_cast<double>(l.VolSol) + l.NonVolSol);
    }
    return BlanketHeightOf(solids, unit.Depth);
}

// A pump that is not at fault runs while its link carries a flow. The status is read,
// never written: a read that stored "STOPPED" (a link with no flow yet at 0 h, or while
// the names a unit offers are listed) would stop the pump for the rest of the run.
std::string SECONDRY::PumpStatus(const std::string& status, LinkId link) const
{
    // FAULT is the one stored status that counts here. A pump stored as STOPPED whose link carries
    // 5 reads RUNNING, and one stored as RUNNING whose link carries 0 reads STOPPED.
    if (SameTextIgnoringCase(status, "FAULT"))
        return status;
    return Services().linkFlow(link) > 0 ? "RUNNING" : "STOPPED";
}

// Turns a typed command into one of five stored words: RUNNING, STOPPED, OFF, FAULT or FAULT-2.
// Case is ignored on the way in, and the stored form is fixed, so "fault" is kept as "FAULT".
void SECONDRY::SetScraper(SECONDRYRecord& unit, const std::string& text) const
{
    std::string& status = unit.ScraperStatus;
    if (SameTextIgnoringCase(text, "RESET")) {
        if (!SameTextIgnoringCase(status, "FAULT-2"))
            status = "RUNNING";  // a second fault stays until repaired
    } else if (SameTextIgnoringCase(text, "STOP") || SameTextIgnoringCase(text, "STOPPED")) {
        status = "STOPPED";  // as the scraper reads it back, not taken for running
    } else if (SameTextIgnoringCase(text, "OFF")) {
        status = "OFF";  // which the packing reads as a scraper at rest
    } else if (SameTextIgnoringCase(text, "FAULT") || SameTextIgnoringCase(text, "FAULT-2")) {
        status = SameTextIgnoringCase(text, "FAULT") ? "FAULT" : "FAULT-2";
    } else {
        // Text that matches none of the words above starts the scraper, even from FAULT-2, which
        // RESET leaves standing.
        status = "RUNNING";
    }
}

// A pump status set before the run has no effect; a fault stays until reset.
void SECONDRY::SetPump(std::string& status, const std::string& text) const
{
    if (Services().elapsedHours() <= 0)
        return;
    // RESET is tested first because it is the one command that gets past a fault. With the status
    // at FAULT, "RUNNING" is ignored and "RESET" gives RUNNING; with no fault, the text is stored
    // as it came.
    if (SameTextIgnoringCase(text, "RESET"))
        status = "RUNNING";
    else if (!SameTextIgnoringCase(status, "FAULT"))
        status = text;
}

// The return flow of the row in force: walking from row 1, the row before the
// first whose time is 0 or later than the run's.
void SECONDRY::SetRASFlowInForce(SECONDRYRecord& unit, const std::string& text) const
{
    const double elapsed = Services().elapsedHours();
    auto& rows = unit.operation.rows;
    std::size_t i = 1;
    // With rows at 0, 6 and 12 hours and 8 hours elapsed, the walk passes the row at 6 and stops
    // at the one at 12, so the row at 6 is in force. A time of 0 after the first row ends the
    // schedule.
    while (i < rows.size() && rows[i].Hours != 0 && rows[i].Hours <= elapsed)
        ++i;
    // Only this row takes the new flow, so a later row still brings its own when its time comes.
    // The text is in the display units and is converted before it is stored.
    rows[i - 1].RASFlow = static_cast<float>(FromDisplay(UsUnit::Flow, LeadingSingle(text), UsUnits()));
}

// A new SSVI moves the velocities and exponents of the curves that follow from it.
void SECONDRY::SetSSVI(SECONDRYRecord& unit, const std::string& text) const
{
    SettlingCalibration& c = unit.calibration;
    c.SSVI = LeadingSingle(text);
    // For curves 1 and 5 the new SSVI is stored but the velocities stay, as there the SSVI is
    // derived from them.
    if (c.SSVIChoice == 2 || c.SSVIChoice == 3 || c.SSVIChoice == 4 || c.SSVIChoice == 6) {
        // The current values serve both as the starting set and as the entered set, so whatever
        // the curve does not work out can only come from what the unit already holds.
        SettlingParameters p{c.VesilindVelocity, c.MaximumVelocity, c.HinderedParam, c.DiscreteParam};
        SettlingFromSVI(c.SSVIChoice, c.SSVI, p, p);
        c.VesilindVelocity = p.velocity;
        c.MaximumVelocity = p.maximumVelocity;
        c.HinderedParam = p.hindered;
        c.DiscreteParam = p.discrete;
    }
}

// The coupling's actions, and "FLOW" which is the wastage flow unless it names an action.
bool SECONDRY::SetNamed(SECONDRYRecord& unit, std::int16_t stage, std::string_view name, std::string& text, bool read)
{
    if (SameTextIgnoringCase(name, "DO-NOTHING") || SameTextIgnoringCase(name, "CLEAN-SCUM-TRAP") ||
        SameTextIgnoringCase(name, "CLEAN-WEIR")) {
        if (read)
            text = "DONE";
        if (SameTextIgnoringCase(name, "CLEAN-WEIR") && Services().ui != nullptr) {
            MessageBoxRequest box;
            box.text = "Called CLEAN-WEIR";
            Services().ui->messageBox(box);
        }
        return true;
    }
    if (!SameTextIgnoringCase(name, "FLOW"))
        return false;
    // FLOW may carry an action word in place of a number. Such a word is accepted without reaching
    // the wastage flow, which would otherwise be asked to take text such as "REPAIR" as its value.
    for (const char* skipped : {"CLEAN-WEIR", "CLEAN-SCUM-TRAP", "DO-NOTHING", "REPAIR"})
        if (SameTextIgnoringCase(text, skipped))
            return true;
    // Reading and writing share this path: the parameter is addressed by its number, 3, and the
    // read flag tells which way the text goes.
    SetParameterText(unit.ID, stage, 3, text, read);
    return true;
}

namespace {

// A unit's first finding: the aeration tank its model needs, then the depth, the feed depth (within the
// depth: a tank of negative depth is told by its depth, not by the feed's), area and streams.
const FieldRules<SECONDRYRecord>& SecondaryFieldRules()
{
    using R = SECONDRYRecord;
    // The order of the rules matters, since the first finding is the one reported. A depth of -1 m
    // with a feed depth of 2 m breaks both depth rules, and is told as a depth because that rule
    // stands first. The table is built once, on first use, and shared by Check and
    // CheckFindingPlace.
    static const FieldRules<R> rules{
        "Secondary settling tank",
        [](const R& u) { return !u.IsDeleted(); },
        {{32623, "Aeration tank",
          [](const R& u) {
              // Models 10, 11, 30 and 31 may stand without an aeration tank. Model 12 may not,
              // although it is grouped with these four when the layers are read.
              const std::int16_t m = u.Model;
              return u.AerationTankID == 0 && !(m == 10 || m == 11 || m == 30 || m == 31);
          },
          [](const R& u) {
              return ": model " + SecondaryModelName(u.Model) +
                     " needs one, an activated-sludge tank, oxidation ditch or deep shaft of the works. After any "
                     "other unit "
                     "choose model Generic, Version 3, AOX or Industrial (metal adsorption), which need none.";
          }},
         {32627, "Depth", [](const R& u) { return u.Depth <= 0; }, {&R::Depth, UsUnit::Length, "m"}},
         {32626, "Feed depth", [](const R& u) { return u.FeedDepth <= 0 || u.FeedDepth > u.Depth; },
          [](const R& u) {
              return u.FeedDepth <= 0 ? " is " + ShortestText(u.FeedDepth) + " m."
                                      : " (" + ShortestText(u.FeedDepth) + " m) is deeper than the tank (" +
                                            ShortestText(u.Depth) + " m).";
          }},
         {32628, "Surface area", [](const R& u) { return u.Area <= 0; }, {&R::Area, UsUnit::Area, "m2"}},
         {32629,
          "",
          [](const R& u) { return std::find(u.LinkIDs.begin(), u.LinkIDs.end(), NoLink) != u.LinkIDs.end(); },
          {}}}};
    return rules;
}

}  // namespace

// Check gives the number and CheckFindingPlace the wording for it. Both draw on the same rules, so
// a rule added there serves the two of them.
MessageNumber SECONDRY::Check() const { return SecondaryFieldRules().Verdict(Units()); }

std::string SECONDRY::CheckFindingPlace(MessageNumber number) const
{
    return SecondaryFieldRules().PlaceOf(Units(), number, UsUnits());
}

// Looks at the first schedule row alone, so a flow that starts in a later row still gives a
// warning. One tank can give two warnings, for wastage and for return sludge. Deleted units and
// units without rows are passed over.
std::vector<std::string> SECONDRY::WarnNoSludgeFlows() const
{
    std::vector<std::string> warnings;
    for (const SECONDRYRecord& unit : Units()) {
        if (unit.IsDeleted() || unit.operation.rows.empty())
            continue;
        const SecondaryTankOperationRow& first = unit.operation.rows.front();
        const std::string opening = "Secondary settling tank '" + unit.Name + "' ";
        if (first.WastageFlow == 0)
            warnings.push_back(opening + "does not appear to have any wastage flow.");
        // Only the quantity that controls the return counts: the flow when RecycleRateOrRatio is
        // 0, the ratio when it is 1. A tank on ratio control with a ratio of 1 and a flow of 0
        // gives no warning.
        if ((unit.RecycleRateOrRatio == 0 && first.RASFlow == 0) ||
            (unit.RecycleRateOrRatio == 1 && first.RASRatio == 0))
            warnings.push_back(opening + "does not appear to have any return sludge flow.");
    }
    return warnings;
}

namespace {

// Whether a unit's schedule returns no sludge from its first row on: the mixed
// liquor of its aeration tank then leaves with the effluent, and a works run so
// fails its first step with a solver message that names nothing.
bool ReturnsNoSludge(const SECONDRYRecord& unit)
{
    if (unit.IsDeleted() || unit.operation.rows.empty())
        return false;
    const SecondaryTankOperationRow& first = unit.operation.rows.front();
    return (unit.RecycleRateOrRatio == 0 && first.RASFlow == 0) ||
           (unit.RecycleRateOrRatio == 1 && first.RASRatio == 0);
}

}  // namespace

// Returns 0 to go on and 1 to give up the run. Each tank without return sludge gets its own
// question, and the first answer other than Yes ends the asking.
int SECONDRY::AskAboutNoReturnFlow()
{
    const UnitServices& services = Services();
    const ProgramState* state = services.state;
    UserInterface* ui = services.ui;
    // Without someone to answer, the run goes on unasked: this holds for a start that is not
    // interactive, for a quiet one and when there is no user interface.
    if (state == nullptr || state->startMode != StartMode::Interactive || ui == nullptr || services.quiet())
        return 0;
    for (const SECONDRYRecord& unit : Units()) {
        if (!ReturnsNoSludge(unit))
            continue;
        MessageBoxRequest box;
        box.caption = "Validation warning";
        box.text =
            "Secondary settling tank '" + unit.Name + "', field '" +
            (unit.RecycleRateOrRatio == 1 ? std::string("Return sludge ratio' is 0")
                                          : "Return sludge flow' is " + DisplayQuantity(UsUnit::Flow, 0, UsUnits())) +
            " in the run's operation data: no sludge is returned to the aeration tank.\n\n"
            "Do you wish to run without return sludge?";
        box.icon = box_style::Question;
        box.buttons = box_style::YesNo;
        if (ui->messageBox(box) != answer::Yes)
            return 1;
    }
    return 0;
}

// Turns the cells of the grid into schedule rows. The grid is changed as well: the first time
// becomes 0 and blanks in timed rows are filled, which lets the caller show it again with the
// values that would be used.
OperationGridOutcome AcceptOperationGrid(std::vector<OperationGridRow>& grid)
{
    OperationGridOutcome outcome;
    if (grid.empty())
        return outcome;
    grid.front()[0] = 0.0f;
    // Values for blank cells, in column order: a return ratio of 1, and 24 for both the pump's run
    // time and its interval, so a row left blank there raises no pumping conflict.
    static constexpr float Defaults[] = {0, 0, 1, 0, 24, 24, 0};
    float lastTime = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        OperationGridRow& cells = grid[r];
        // A later row with no time, or a time of 0 or less, is skipped rather than taken as the
        // end, so a gap in the grid does not cut off the rows below it.
        if (!cells[0] || (r > 0 && *cells[0] <= 0))
            continue;
        for (std::size_t c = 1; c < cells.size(); ++c)
            if (!cells[c])
                cells[c] = Defaults[c];
        if (r > 0) {
            // Times must rise strictly, and an equal time is refused too. For 0, 5, 3, 8 the row
            // at 3 is dropped and its time set to 0; lastTime stays at 5, so the row at 8 is still
            // accepted.
            if (*cells[0] <= lastTime) {
                cells[0] = 0.0f;
                outcome.invalidSequence = true;
                continue;
            }
            lastTime = *cells[0];
        }
        // A pump cannot run for longer than the interval it runs in: 30 in 24 is a conflict, 24 in
        // 24 is not. The row is still added, and the caller decides what follows.
        if (*cells[4] > *cells[5])
            outcome.pumpingConflict = true;
        SecondaryTankOperationRow row;
        // Numbered by rows accepted, not by grid position, so the indexes run 0, 1, 2 without gaps
        // even when rows were skipped.
        row.TimeIndex = static_cast<std::int16_t>(outcome.rows.size());
        row.Hours = *cells[0];
        row.RASFlow = *cells[1];
        row.RASRatio = *cells[2];
        row.WastageFlow = *cells[3];
        row.WastagePumpRunTime = *cells[4];
        row.WastageInterval = *cells[5];
        row.MLSSSetpoint = *cells[6];
        outcome.rows.push_back(row);
    }
    return outcome;
}

namespace {
constexpr int ScheduleRows = 193;
// Units by column. This list, ScheduleValues, the blank-cell defaults and the cell numbers in
// AcceptOperationGrid all use one column order, so a column added or moved in one must be changed
// in the others.
constexpr UsUnit ScheduleUnits[] = {UsUnit::None, UsUnit::Flow, UsUnit::None, UsUnit::Flow,
                                    UsUnit::None, UsUnit::None, UsUnit::None};

std::array<float, 7> ScheduleValues(const SecondaryTankOperationRow& r)
{
    return {r.Hours, r.RASFlow, r.RASRatio, r.WastageFlow, r.WastagePumpRunTime, r.WastageInterval, r.MLSSSetpoint};
}

}  // namespace

int SECONDRY::EditOperationGrid(SECONDRYRecord& unit)
{
    DialogItems items = Items(700, 10);
    if (items.size() < 7)
        return 0;
    items.resize(7);
    const std::int16_t w = unit.WastageMethod;
    // Only the column that controls the return can be edited, flow or ratio. With wastage method 0
    // the wastage columns are closed, method 1 opens three of them, and other methods open the
    // setpoint as well.
    items[1].ItemEnabled = unit.RecycleRateOrRatio == 0;
    items[2].ItemEnabled = unit.RecycleRateOrRatio != 0;
    items[3].ItemEnabled = items[4].ItemEnabled = items[5].ItemEnabled = w != 0;
    items[6].ItemEnabled = w != 0 && w != 1;
    std::vector<std::string> titles = ScheduleRowTitles(ScheduleRows);
    DialogTable table(ScheduleRows, DialogValues(7));
    for (std::size_t r = 0; r < unit.operation.rows.size() && r < table.size(); ++r) {
        const auto values = ScheduleValues(unit.operation.rows[r]);
        for (std::size_t c = 0; c < 7; ++c)
            table[r][c] = DialogValue(ToDisplay(ScheduleUnits[c], values[c], UsUnits()));
    }
    // The grid comes back only after a pumping conflict that was answered with Ok. The other ways
    // out return 0 with the schedule untouched, or store the rows and return FlagTrue.
    for (;;) {
        if (Services().showGrid("Operation data", items, titles, table, 710, ReadOnlyRun()) != 1)
            return 0;
        std::vector<OperationGridRow> grid;
        for (const DialogValues& row : table) {
            OperationGridRow cells;
            // A blank cell is left without a value instead of becoming 0, because
            // AcceptOperationGrid fills in the column's default only where there is none.
            for (std::size_t c = 0; c < 7; ++c)
                if (!row[c].isEmpty() && !row[c].text().empty())
                    cells[c] = static_cast<float>(FromDisplay(ScheduleUnits[c], row[c].number(), UsUnits()));
            grid.push_back(cells);
        }
        OperationGridOutcome outcome = AcceptOperationGrid(grid);
        if (!outcome.invalidSequence && outcome.pumpingConflict) {
            if (ShowMessage(PumpingConflict) != answer::Ok)
                return 0;
            // The grid again, with the filled-in values.
            for (std::size_t r = 0; r < grid.size(); ++r)
                for (std::size_t c = 0; c < 7; ++c)
                    if (grid[r][c])
                        table[r][c] = DialogValue(ToDisplay(ScheduleUnits[c], *grid[r][c], UsUnits()));
            continue;
        }
        // A wrong sequence is reported but does not stop the storing: the rows that passed become
        // the schedule, without those dropped.
        if (outcome.invalidSequence)
            ShowMessage(InvalidSequence);
        unit.operation.rows = std::move(outcome.rows);
        return FlagTrue;
    }
}

int SECONDRY::EditInitialState(SECONDRYRecord& unit)
{
    // The biomass columns may not hold more than the solids column they are part of.
    const std::int16_t m = unit.Model;
    std::function<bool(const DialogValues&)> check;
    // Models 17 to 20 get no check, so the function stays empty for them.
    if (m < 17 || m > 20) {
        const bool generic = m == 10 || m == 11 || m == 12 || m == 30 || m == 31;
        // These are column numbers counted from 1, hence the -1 where cells are read. For the
        // generic group, cells 18 to 23 are summed and held against cell 6; a sum equal to the
        // solids passes.
        const std::size_t first = generic ? 19 : 10, last = generic ? 24 : 13, against = generic ? 7 : 8;
        check = [first, last, against](const DialogValues& row) {
            double sum = 0;
            for (std::size_t c = first; c <= last; ++c)
                sum += row[c - 1].number();
            return sum <= row[against - 1].number();
        };
    }
    return EditInitialGrid(unit, "Initial data", 720, check, SolidsBelowBiomass);
}

// The settling calibration, of the master when the unit is linked; the unit takes
// the master's set afterwards, stored or not.
int SECONDRY::EditSettling(SECONDRYRecord& unit)
{
    DialogItems items = Items(700, 30);
    if (items.size() < 8)
        return 0;
    SECONDRYRecord* master = MasterOf(unit);
    // References the master's own record, so what is typed here changes the master. The model that
    // decides which fields are open is the master's as well.
    SECONDRYRecord& edited = master != nullptr ? *master : unit;
    SettlingCalibration& c = edited.calibration;
    const std::int16_t model = edited.Model;
    const bool us = UsUnits();

    DialogValues values = CalibrationValues(edited, c);
    // The first item offers curves 1 to 4 in SI units, 5 and 6 in US units.
    values[0] = DialogValue(AllowableText(items, 1, SettlingCurvePosition(c.SSVIChoice, us)));
    const bool ammonia = model == 13 || model == 14 || model == 16;
    if (ammonia && items.size() >= 12) {
        // CalibrationValues puts the text "Not used" in some of these cells, for instance kh1
        // under model 13. The real numbers replace it because accepting the dialog reads all four
        // cells back, including those that are disabled.
        values[8] = DialogValue(AllowableText(items, 9, c.NH3));
        values[9] = DialogValue(c.kh1);
        values[10] = DialogValue(c.kh2);
        values[11] = DialogValue(c.P);
        items[9 - 1].ItemEnabled = true;
        items[10 - 1].ItemEnabled = items[11 - 1].ItemEnabled = model == 14;
        items[12 - 1].ItemEnabled = model == 16;
    } else {
        // Cutting the list to eight is also what keeps the ammonia values from being read back
        // below, where the size is tested.
        values.resize(8);
    }
    items.resize(values.size());

    bool stored = false;
    if (Services().showDialog("Sewage calibration data", items, values, 10, 1, 730, ReadOnlyRun()) == 1) {
        // The position is counted from 0 among the curves offered in the present unit system and
        // turned back into a curve number. If the text matches none of them, the stored choice
        // stays.
        if (const int curve = PositionAmong(items, 1, values[0].text(), SettlingCurveCount(us)); curve >= 0)
            c.SSVIChoice = SettlingCurveAt(curve + 1, us);
        c.SSVI = static_cast<float>(values[1].number());
        const SettlingParameters entered{static_cast<float>(values[2].number()), static_cast<float>(values[3].number()),
                                         static_cast<float>(values[4].number()),
                                         static_cast<float>(values[5].number())};
        SettlingParameters settling{c.VesilindVelocity, c.MaximumVelocity, c.HinderedParam, c.DiscreteParam};
        // The choice and the SSVI must be stored before this call, since both are passed to it. It
        // starts from the calibration held so far and is given the entered figures, with the flag
        // for US units, beside it.
        SettlingFromSVI(c.SSVIChoice, c.SSVI, settling, entered, us);
        c.VesilindVelocity = settling.velocity;
        c.MaximumVelocity = settling.maximumVelocity;
        c.HinderedParam = settling.hindered;
        c.DiscreteParam = settling.discrete;
        c.FlocOnset = static_cast<float>(values[6].number());
        c.NSettlFraction = static_cast<float>(values[7].number());
        if (values.size() >= 12) {
            if (const int option = PositionAmong(items, 9, values[8].text(), 3); option >= 0)
                c.NH3 = static_cast<std::int16_t>(option + 1);
            c.kh1 = static_cast<float>(values[9].number());
            c.kh2 = static_cast<float>(values[10].number());
            // Held between 0 and 100, so an entry of 120 is stored as 100 and one of -5 as 0.
            c.P = std::max(0.0f, std::min(100.0f, static_cast<float>(values[11].number())));
        }
        edited.CalibSwgDefault = FlagFalse;
        stored = true;
    }
    // The copy is made after a cancel too, so a linked unit does not keep a set that differs from
    // its master's.
    if (master != nullptr) {
        unit.calibration = master->calibration;
        if (stored)
            unit.CalibSwgDefault = FlagFalse;
    }
    return stored ? FlagTrue : 0;
}

// The twelve calibration values as the dialog and the report show them.
DialogValues SECONDRY::CalibrationValues(const SECONDRYRecord& unit, const SettlingCalibration& c)
{
    const DialogItems& items = Items(700, 30);
    const bool us = UsUnits();
    const int curve = us ? (c.SSVIChoice == 6 ? 2 : 1) : (c.SSVIChoice >= 1 && c.SSVIChoice <= 5 ? c.SSVIChoice : 1);
    DialogValues values = {DialogValue(AllowableText(items, 1, curve)),
                           DialogValue(c.SSVI),
                           DialogValue(ToDisplay(UsUnit::Velocity, c.VesilindVelocity, us)),
                           DialogValue(ToDisplay(UsUnit::Velocity, c.MaximumVelocity, us)),
                           DialogValue(c.HinderedParam),
                           DialogValue(c.DiscreteParam),
                           DialogValue(c.FlocOnset),
                           DialogValue(c.NSettlFraction)};
    const std::int16_t m = unit.Model;
    values.emplace_back(m == 13 || m == 14 || m == 16 ? DialogValue(AllowableText(items, 9, c.NH3)) : "Not used");
    values.emplace_back(m == 14 ? DialogValue(c.kh1) : "Not used");
    values.emplace_back(m == 14 ? DialogValue(c.kh2) : "Not used");
    values.emplace_back(m == 16 ? DialogValue(c.P) : "Not used");
    return values;
}

// The code picks the sections: 10 gives four of them together, and the other known codes give one
// each. The sections are written as local functions so that only those asked for are built.
std::vector<ReportSection> SECONDRY::Report(SECONDRYRecord& unit, std::int16_t code)
{
    const bool us = UsUnits();
    auto staticData = [&] {
        ReportSection s = DeclaredSection(UnitRole::EditStaticData, unit);
        // Two cells of the declared section hold bare numbers, the model and the tank's ID, and
        // are replaced here by names. The unit type needed to look up the tank's name comes from
        // ASorOX.
        s.values[1] = DialogValue(SecondaryModelName(unit.Model));
        s.values[8] = DialogValue(unit.AerationTankID == 0
                                      ? std::string("No aeration tank associated with settler.")
                                      : Services().unitName(unit.ASorOX == 1                           ? 600
                                                            : unit.ASorOX == SECONDRYRecord::DeepShaft ? kDeepShaftType
                                                                                                       : 500,
                                                            unit.AerationTankID));
        return s;
    };
    auto schedule = [&] {
        ReportSection s;
        s.kind = ReportSection::Kind::Table;
        s.items = Items(700, 10);
        s.columnTitles = ScheduleRowTitles(unit.operation.rows.size());
        // The table is laid out by column, seven lists with one entry per schedule row. The
        // editing grid is the other way round, with rows first.
        s.table.assign(7, DialogValues());
        for (const SecondaryTankOperationRow& row : unit.operation.rows) {
            const auto values = ScheduleValues(row);
            for (std::size_t c = 0; c < 7; ++c)
                s.table[c].emplace_back(ToDisplay(ScheduleUnits[c], values[c], us));
        }
        return s;
    };
    auto calibration = [&] {
        ReportSection s;
        s.items = Items(700, 30);
        s.values = CalibrationValues(unit, unit.calibration);
        return s;
    };
    // The calibration against that of a unit of the same model after its defaults.
    auto nonDefault = [&] {
        ReportSection s = calibration();
        s.kind = ReportSection::Kind::NonDefault;
        SECONDRYRecord defaults;
        // The model has to be set on the temporary unit, because it decides which cells read "Not
        // used"; otherwise the two columns would not match cell by cell.
        defaults.Model = unit.Model;
        Defaults(defaults);
        s.defaults = CalibrationValues(defaults, defaults.calibration);
        s.columnTitles = {"Value used", "Default"};
        return s;
    };
    switch (code) {
    case 10: return {staticData(), schedule(), calibration(), nonDefault()};
    case 20: return {staticData()};
    case 30: return {schedule()};
    case 50: return {calibration()};
    case 70: return {InitialStateSection(unit)};
    case 80: return {nonDefault()};
    default: return {};  // 60 and any other code print nothing
    }
}

}  // namespace velda::frontend
