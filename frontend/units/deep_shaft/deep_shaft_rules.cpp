// The rules that are the deep shaft's own: its defaults, the stages the engine
// counts, its output slice, the calibration shared with a master unit, the
// pre-run check, the operation grid and the F/M ratio of its results lines.

#include "units/deep_shaft/deep_shaft.h"

#include "velda32v5.h"
#include "shell/program_state.h"
#include "units/activated_sludge/as_catalogue.h"
#include "units/framework/field_findings.h"
#include "units/framework/timed_grid_rows.h"

#include <algorithm>

namespace velda::frontend {

namespace {
// Holds the calculations, checks and edits that need the shaft's own layout. The edits convert
// between stored and displayed units and change the record only after the grid or dialog returns
// 1. The checks return a message number, 0 for no finding, and describe the place separately.
// EngineStageCount decides how many stages the initial data grid shows and the F/M ratio averages,
// so both follow the engine's layout. WriteResultsLine must refresh the F/M ratio before the
// shared module writes the line.
constexpr MessageNumber InvalidSequence = 32200;
constexpr MessageNumber ZeroVolume = 12150;
constexpr MessageNumber StreamNotSet = 12151;
constexpr MessageNumber NoSolidsRatio = 12160;
constexpr MessageNumber NoAir = 12100;
constexpr MessageNumber SolidsAboveMlss = 12149;
constexpr std::int16_t OwnModel = 3;
// The fewest rows the operation grid shows; a longer stored schedule makes the grid longer.
constexpr std::size_t OperationRows = 11;
// Below this degasser depth the engine lays the shaft out without its degasser stages.
constexpr float DegasserSections = 1e-6f;
// The output slice: two leading values, eight blocks per stage and the four node profiles.
constexpr int OutputLead = 208;

KineticSet DefaultSet(std::int16_t model)
{
    switch (model) {
    case 3: return KineticSet::ASAL3;
    case 10: return KineticSet::IAWQ1;
    case 24: return KineticSet::IAWQ2D;
    case 30: return KineticSet::IAWQ3;
    // Models 20 to 23 share this set, and an unknown model falls back to it too.
    default: return KineticSet::IAWQ2;
    }
}
}  // namespace

int StoredStageCount(const DEEPSHAFTRecord& u)
{
    // Counts the degasser stages whatever the degasser's depth. The tables use this sum as
    // NumberOfStages, so it can exceed what EngineStageCount gives.
    return u.StagesAboveDowncomer + u.StagesBelowDowncomer + u.RiserStages + u.DegasserStages1 + u.DegasserStages2;
}

int EngineStageCount(const DEEPSHAFTRecord& u)
{
    const int shaft = u.StagesAboveDowncomer + u.StagesBelowDowncomer + u.RiserStages;
    // With 4 + 10 + 14 shaft stages and 2 + 2 degasser stages the result is 32, but 28 when the
    // degasser depth is 0.
    return u.DegasserDepth >= DegasserSections ? shaft + u.DegasserStages1 + u.DegasserStages2 : shaft;
}

bool DEEPSHAFT::Defaults(DEEPSHAFTRecord& unit) const
{
    unit.operation.ResetTo(DeepShaftOperationRow{});
    // Every possible stage is filled in both state sets, not just those in use, so raising a stage
    // count later finds start values already there.
    for (int stage = 1; stage <= DEEPSHAFTRecord::MaxStages; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            DeepShaftStage& s = unit.stages.At(stage, slot);
            s = DeepShaftStage{};
            // Takes component numbers counted from 1, so c(7) is Comp[6].
            auto c = [&s](int n) -> float& { return s.Comp[static_cast<std::size_t>(n - 1)]; };
            switch (unit.Model) {
            // Component 7 is the MLSS. Its 3000 lies well above the 1 + 100 of biomass set beside
            // it, as the check in EditInitialState requires.
            case 3: c(7) = 3000, c(8) = 1, c(10) = 100; break;
            case 10: c(5) = 50, c(6) = 1; break;
            case 30: c(9) = 50, c(10) = 50, c(11) = 1, c(13) = 3000; break;
            default:
                // An unknown model keeps the blank stage from above.
                if (unit.Model >= 20 && unit.Model <= 24)
                    c(10) = 50, c(11) = 5, c(14) = 1, c(15) = 3000;
            }
        }
    unit.temperature[StartSlot].Temperature = Services().ambientTemperature();
    unit.GassedPower = 0;
    // Marks the kinetic set as the default one; EditKinetics and reading from the tables both
    // clear the mark.
    unit.CalibSwgDefault = FlagTrue;
    unit.Report = ProcessResultsOption();
    // Cleared first, so that a place the model's set does not write holds 0 and not a value left
    // from another model.
    unit.KineticParameters.fill(0);
    WriteKineticSet(DefaultSet(unit.Model), 1, unit.KineticParameters);
    unit.CalibUnitDefault = FlagTrue;
    unit.process = DeepShaftProcessCalibration{};
    return true;
}

namespace {
void CopyCalibration(const DEEPSHAFTRecord& from, DEEPSHAFTRecord& to)
{
    // Kinetics and process data travel together. The model, the default flags and the schedule
    // stay the target's own.
    to.KineticParameters = from.KineticParameters;
    to.process = from.process;
}
}  // namespace

// Pull and push use the same copy function, so both directions carry the same fields.
void DEEPSHAFT::PullMasterCalibration(DEEPSHAFTRecord& unit) { PullFromMaster(unit, CopyCalibration); }
void DEEPSHAFT::PushMasterCalibration(const DEEPSHAFTRecord& unit) { PushToMaster(unit, CopyCalibration); }

namespace {

// A unit's first finding: each size the shaft's hydraulics divide by, then its streams.
const FieldRules<DEEPSHAFTRecord>& DeepShaftFieldRules()
{
    using R = DEEPSHAFTRecord;
    const auto size = [](const char* field, float R::*member, const char* unit) {
        // Written as a negated comparison so that a NaN fails along with zero and negative sizes.
        return FieldRule<R>{ZeroVolume, field, [member](const R& u) { return !(u.*member > 0); },
                            [member, unit](const R& u) { return " is " + ShortestText(u.*member) + " " + unit + "."; }};
    };
    // Built on the first call and then shared by Check and CheckFindingPlace.
    static const FieldRules<R> rules{"Deep shaft",
                                     [](const R& u) { return !u.IsDeleted(); },
                                     {size("Shaft depth", &R::ShaftDepth, "m"),
                                      size("Downcomer air injection depth", &R::DowncomerDepth, "m"),
                                      size("Riser air injection depth", &R::RiserDepth, "m"),
                                      size("Downcomer cross-section", &R::CSADowncomer, "m2"),
                                      size("Riser cross-section", &R::CSARiser, "m2"),
                                      size("Base cross-section", &R::CSABase, "m2"),
                                      size("Downcomer diameter", &R::DowncomerDiameter, "m"),
                                      size("Riser diameter", &R::RiserDiameter, "m"),
                                      size("Base diameter", &R::BaseDiameter, "m"),
                                      {StreamNotSet,
                                       "",
                                       [](const R& u) {
                                           // One unset stream is enough for the finding. The rule
                                           // has no field name or value text, as no single size is
                                           // at fault.
                                           return std::any_of(u.LinkIDs.begin(), u.LinkIDs.end(),
                                                              [](LinkId l) { return l == NoLink; });
                                       },
                                       {}}}};
    return rules;
}

}  // namespace

// The code of the last unit that fails, 0 when every live unit passes.
MessageNumber DEEPSHAFT::Check() const { return DeepShaftFieldRules().Verdict(Units()); }

std::string DEEPSHAFT::CheckFindingPlace(MessageNumber number) const
{
    // Searches the same rules that produced the number, so the text describes the finding that
    // Check returned.
    return DeepShaftFieldRules().PlaceOf(Units(), number, UsUnits());
}

// The own model's kinetics and effluent divide by the run's BOD of the volatile
// solids, which only the run's own dialog sets: asked at Go, never before a run exists.
MessageNumber DEEPSHAFT::SolidsRatioFinding(float bodOfVolatileSolids, std::string& place) const
{
    for (const DEEPSHAFTRecord& u : Units())
        if (!u.IsDeleted() && u.Model == OwnModel && !(bodOfVolatileSolids > 0)) {
            place = "Deep shaft '" + u.Name + "' (model " + ModelName(u.Model) +
                    "): the run's BOD of volatile solids is " + ShortestText(bodOfVolatileSolids) + ".";
            return NoSolidsRatio;
        }
    return 0;
}

// The air is what circulates the shaft's liquid and brings its oxygen: a schedule row
// with neither downcomer nor riser air would run the shaft as a still column without
// oxygen (its circulation the mere inflow), which no user means. Asked at Go, as the
// schedule is the run's own.
MessageNumber DEEPSHAFT::AirFinding(std::string& place) const
{
    for (const DEEPSHAFTRecord& u : Units()) {
        // Deleted records stay in the list and must not block a run.
        if (u.IsDeleted())
            continue;
        // One title per stored row, so the index r below stays in range.
        const std::vector<std::string> titles = ScheduleRowTitles(u.operation.rows.size());
        for (std::size_t r = 0; r < u.operation.rows.size(); ++r) {
            const DeepShaftOperationRow& row = u.operation.rows[r];
            // Either air alone is enough: a row with downcomer air 0 and riser air 50 passes.
            if (row.DowncomerAir > 0 || row.RiserAir > 0)
                continue;
            // The first failing row ends the search, and place is written only in that case.
            place = "Deep shaft '" + u.Name + "', operation data, row " + titles[r] +
                    ": Downcomer air and Riser air are both 0.";
            return NoAir;
        }
    }
    return 0;
}

DeepShaftGridOutcome AcceptDeepShaftGrid(const std::vector<DeepShaftGridRow>& grid)
{
    // Cell 0, the row's time, is not read here but left to AcceptTimedGridRows, which gets the
    // whole grid.
    return AcceptTimedGridRows<DeepShaftGridOutcome>(grid, [](const DeepShaftGridRow& cells) {
        DeepShaftOperationRow row;
        row.WastageFlow = cells[1].value_or(0.0f);
        // A blank run time or interval becomes 24 while the other blanks become 0. A row with only
        // a time and downcomer air 100 thus gets wastage flow 0, run time 24 and interval 24. A
        // typed 0 is a value and stays 0.
        row.WastagePumpsRunTime = cells[2].value_or(24.0f);
        row.WastageInterval = cells[3].value_or(24.0f);
        row.DowncomerAir = cells[4].value_or(0.0f);
        row.RiserAir = cells[5].value_or(0.0f);
        row.MetalDose = cells[6].value_or(0.0f);
        row.MetalFlow = cells[7].value_or(0.0f);
        return row;
    });
}

int DEEPSHAFT::EditOperationGrid(DEEPSHAFTRecord& unit)
{
    // The time and seven values. The items, the values array, the units array and the cell numbers
    // in AcceptDeepShaftGrid all rely on this one column order, so a new column has to be added to
    // each.
    constexpr std::size_t columns = 8;
    DialogItems items = Items(2700, 10);
    if (items.size() < columns)
        return 0;
    items.resize(columns);
    // A schedule of 3 rows shows 11 and one of 14 shows 14, so no stored row is hidden and lost on
    // acceptance.
    const std::size_t rows = std::max(OperationRows, unit.operation.rows.size());
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    // Cells start empty, and rows beyond the stored schedule stay blank for new entries.
    DialogTable table(rows, DialogValues(columns));
    const bool us = UsUnits();
    for (std::size_t r = 0; r < unit.operation.rows.size(); ++r) {
        const DeepShaftOperationRow& row = unit.operation.rows[r];
        const double values[] = {row.Hours,
                                 ToDisplay(UsUnit::Flow, row.WastageFlow, us),
                                 row.WastagePumpsRunTime,
                                 row.WastageInterval,
                                 ToDisplay(UsUnit::GasFlow, row.DowncomerAir, us),
                                 ToDisplay(UsUnit::GasFlow, row.RiserAir, us),
                                 row.MetalDose,
                                 ToDisplay(UsUnit::SmallFlow, row.MetalFlow, us)};
        for (std::size_t c = 0; c < columns; ++c)
            table[r][c] = DialogValue(values[c]);
    }
    // The grid works on a copy, so leaving it any other way keeps the stored schedule.
    if (Services().showGrid("Operation data", items, titles, table, 2710, ReadOnlyRun()) != 1)
        return 0;
    constexpr UsUnit units[] = {UsUnit::None,    UsUnit::Flow,    UsUnit::None, UsUnit::None,
                                UsUnit::GasFlow, UsUnit::GasFlow, UsUnit::None, UsUnit::SmallFlow};
    std::vector<DeepShaftGridRow> grid;
    for (const DialogValues& row : table) {
        DeepShaftGridRow cells;
        // An empty cell is left without a value instead of being read as 0, because
        // AcceptDeepShaftGrid has to tell blank from 0 to apply its 24.
        for (std::size_t c = 0; c < columns && c < row.size(); ++c)
            if (!row[c].isEmpty() && !row[c].text().empty()) {
                const double v = row[c].number();
                cells[c] = static_cast<float>(FromDisplay(units[c], v, us));
            }
        // Blank rows are passed on as well; AcceptDeepShaftGrid receives the grid as it was shown.
        grid.push_back(cells);
    }
    // The message about the sequence does not end the edit: the rows of the outcome replace the
    // schedule in either case.
    DeepShaftGridOutcome outcome = AcceptDeepShaftGrid(grid);
    if (outcome.invalidSequence)
        ShowMessage(InvalidSequence);
    unit.operation.rows = std::move(outcome.rows);
    return FlagTrue;
}

// One row per stage of the start set, the model's components and then the
// shaft's start temperature, shown on every row and taken back from the first.
int DEEPSHAFT::EditInitialState(DEEPSHAFTRecord& unit)
{
    const DeepShaftModel* model = FindDeepShaftModel(unit.Model);
    if (model == nullptr)
        return 0;
    const std::int16_t owner = unit.Model == 3 ? 2703 : unit.Model == 10 ? 2710 : unit.Model == 30 ? 2730 : 2720;
    DialogItems items = Items(owner, 20);
    const std::size_t k = static_cast<std::size_t>(model->components);
    // The ASM2 list's temperature (its item 23) follows the 17 components of models 23 and 24.
    const std::size_t temperatureItem = unit.Model == 23 || unit.Model == 24 ? 23 : k + 1;
    // Checked before the access below, which needs both the temperature's item and the place after
    // the last component.
    if (items.size() < std::max(temperatureItem, k + 1))
        return 0;
    // Puts the temperature prompt right behind the components. For model 23 item 23 moves to place
    // 18 and the list is cut there; for the models outside 23 and 24 the item is already in place.
    items[k] = items[temperatureItem - 1];
    items.resize(k + 1);
    // Only stages the engine lays out get a row, so the degasser stages are missing when the
    // degasser has no depth. The clamp keeps the index within the stored stages.
    const int stages = std::clamp(EngineStageCount(unit), 0, DEEPSHAFTRecord::MaxStages);
    const bool us = UsUnits();
    std::vector<std::string> titles;
    DialogTable table;
    for (int stage = 1; stage <= stages; ++stage) {
        titles.push_back("Stage" + std::to_string(stage));
        const DeepShaftStage& s = unit.stages.At(stage, StartSlot);
        DialogValues row;
        for (std::size_t c = 0; c < k; ++c)
            row.emplace_back(static_cast<double>(s.Comp[c]));
        row.emplace_back(ToDisplay(UsUnit::Temperature, unit.temperature[StartSlot].Temperature, us));
        table.push_back(std::move(row));
    }
    // The own model's MLSS holds the four biomass fractions and, once the run gives the
    // BOD of its volatile solids, the volatile solids of its particulate BOD: the stage
    // writes the MLSS less those as its non-volatile solids.
    const float bodVS = Services().solidsRatios().first;
    auto solidsFit = [&](const DialogValues& row) {
        // The other models have no such balance and accept any row.
        if (unit.Model != 3 || row.size() < 11)
            return true;
        // Before a run gives the ratio it is not above 0, and the particulate BOD is then left out
        // rather than divided by it. With particulate BOD 700, ratio 0.7 and biomass 1 + 0 + 100 +
        // 0 the solids are 1000 + 101 = 1101.
        double solids = bodVS > 0 ? row[1].number() / bodVS : 0.0;
        for (std::size_t c = 7; c <= 10; ++c)
            solids += row[c].number();
        // An MLSS equal to the solids passes: in the example above 1101 is accepted and 1000 is
        // refused.
        return !(row[6].number() < solids);
    };
    // The table outlives each pass, so after a refusal the grid opens again with the typed values.
    // Nothing reaches the record until every row fits.
    for (;;) {
        if (Services().showGrid("Initial data", items, titles, table,
                                unit.Model == 23 || unit.Model == 24 || unit.Model == 30 ? 520 : 2720,
                                ReadOnlyRun()) != 1)
            return 0;
        if (std::all_of(table.begin(), table.end(), solidsFit))
            break;
        // Ok leads back to the grid; any other answer drops the edit.
        if (ShowMessage(SolidsAboveMlss) != answer::Ok)
            return 0;
    }
    // Bounded by the table as well, in case the grid hands back fewer rows. Only the start set is
    // written.
    for (int stage = 1; stage <= stages && static_cast<std::size_t>(stage) <= table.size(); ++stage) {
        const DialogValues& row = table[static_cast<std::size_t>(stage - 1)];
        DeepShaftStage& s = unit.stages.At(stage, StartSlot);
        for (std::size_t c = 0; c < k && c < row.size(); ++c)
            s.Comp[c] = static_cast<float>(row[c].number());
    }
    if (!table.empty() && table[0].size() > k)
        unit.temperature[StartSlot].Temperature =
            static_cast<float>(FromDisplay(UsUnit::Temperature, table[0][k].number(), us));
    return FlagTrue;
}

// F/M = 24 Q L / (V X), -1 without solids; copied into the stages of the set
// with the set's temperature and the gassed power for the results line.
void DEEPSHAFT::SetFM(DEEPSHAFTRecord& u, int slot)
{
    // The same stage count as in the initial data grid, so unused stages do not dilute the
    // average.
    const int n = std::clamp(EngineStageCount(u), 0, DEEPSHAFTRecord::MaxStages);
    const auto [bodVS, bodBiomass] = Services().solidsRatios();
    // Sums the solids of the stages first and becomes their mean below.
    double x = 0;
    for (int stage = 1; stage <= n; ++stage) {
        const auto& c = u.stages.At(stage, slot).Comp;
        switch (u.Model) {
        // Component 10, the viable heterotrophs, and not the MLSS, stands for the solids of model
        // 3.
        case 3: x += c[9]; break;
        // Components 3 to 6 are turned into solids by the run's two ratios; component 13 is added
        // as it is.
        case 10: x += (c[2] + c[3]) / bodVS + (c[4] + c[5]) / bodBiomass + c[12]; break;
        case 30: x += c[12]; break;
        default: x += c[14];
        }
    }
    // Without stages x stays 0, which leads to the -1 below.
    if (n > 0)
        x /= n;
    // Volume is depth times both cross-sections: 100 m with 1 and 2 m2 gives 300 m3. The base and
    // the degasser are not counted.
    const double v = double(u.ShaftDepth) * (double(u.CSADowncomer) + double(u.CSARiser));
    const double q = Services().linkFlow(u.LinkIDs[deep_shaft_link::Inlet]);
    const std::vector<double> in = Services().linkValues(u.LinkIDs[deep_shaft_link::Inlet]);
    auto e = [&in](int k) {
        // Takes positions counted from 1. One that is outside the link's values counts as 0, so a
        // short or empty list lowers the load instead of reading past its end.
        return k >= 1 && static_cast<std::size_t>(k) <= in.size() ? in[static_cast<std::size_t>(k - 1)] : 0.0;
    };
    double load = e(VELDA_SR_SOL_BOD) + e(VELDA_SR_PART_BOD);
    // The models other than 3 count the inert COD of the inlet as load too.
    if (u.Model != 3)
        load += e(VELDA_SR_SOL_INERT_COD) + e(VELDA_SR_PART_INERT_COD);
    // Flow 50, load 300, volume 300 and solids 1000 give 24 * 50 * 300 / (300 * 1000) = 1.2. The
    // test on x and v also prevents a division by zero.
    const double fm = x > 0 && v > 0 ? 24 * q * load / (v * x) : -1;
    // The ratio describes the whole shaft, so each stage of the set carries the same number.
    for (int stage = 1; stage <= n; ++stage) {
        DeepShaftStage& s = u.stages.At(stage, slot);
        s.FM = static_cast<float>(fm);
        s.Temperature = u.temperature[static_cast<std::size_t>(slot)].Temperature;
        s.GassedPower = u.GassedPower;
    }
}

MessageNumber DEEPSHAFT::WriteResultsLine(int slot)
{
    // Any slot other than the start one uses the end set.
    const int set = slot == StartSlot ? StartSlot : EndSlot;
    for (DEEPSHAFTRecord& u : Units())
        if (u.ResultsFileNumber > 0)
            SetFM(u, set);
    // Has to come last, since the ratio, temperature and power of the line were only now copied
    // into the stages.
    return DeclaredUnitModule::WriteResultsLine(slot);
}

}  // namespace velda::frontend

namespace velda::frontend {

DeepShaftKineticPlace DeepShaftKinetics(std::int16_t model, int block)
{
    using KineticPlace = DeepShaftKineticPlace;
    // Model 24 is kept apart: it shares the first block with these models but has its own owner
    // and longer second and third blocks.
    const bool asm2 = model >= 20 && model <= 23;
    switch (block) {
    case 0:
        // Each result is the items' owner and number, then the first parameter and the count. The
        // blocks of a model follow one another without gaps: 1 to 30, 31 to 51 and 52 to 78 for
        // models 20 to 23; 1 to 30, 31 to 52 and 53 to 80 for model 24. A changed count shifts
        // every later first parameter and must agree with KineticColumns.
        if (model == 3)
            return {2703, 30, 1, 30};
        if (model == 10)
            return {2710, 30, 1, 26};
        if (model == 30)
            return {2730, 30, 1, 46};
        if (asm2 || model == 24)
            return {2720, 30, 1, 30};
        // Callers take a count of 0 as a block the model does not have.
        return {};
    case 1:
        return asm2 ? KineticPlace{2720, 80, 31, 21} : model == 24 ? KineticPlace{2724, 80, 31, 22} : KineticPlace{};
    default:
        return asm2 ? KineticPlace{2720, 90, 52, 27} : model == 24 ? KineticPlace{2724, 90, 53, 28} : KineticPlace{};
    }
}

int DEEPSHAFT::EditKinetics(UnitId id, KineticBlock block)
{
    DEEPSHAFTRecord* unit = Units().Find(id);
    if (unit == nullptr)
        return 0;
    // A follower shows and stores its master's set, then takes it over.
    DEEPSHAFTRecord& edited = CalibratedUnit(*unit);
    // Uses the model of the edited record, which is the master's for a follower.
    const DeepShaftKineticPlace place = DeepShaftKinetics(edited.Model, static_cast<int>(block));
    if (place.count == 0)
        return 0;
    DialogItems items = Items(place.owner, place.number);
    if (static_cast<int>(items.size()) < place.count)
        return 0;
    // Surplus items are cut so that item i belongs to value i.
    items.resize(static_cast<std::size_t>(place.count));
    const bool us = UsUnits();
    // The own model's fifth parameter is a temperature.
    auto unitOf = [&edited](int k) { return edited.Model == 3 && k == 5 ? UsUnit::Temperature : UsUnit::None; };
    DialogValues values;
    for (int k = place.first; k < place.first + place.count; ++k)
        values.emplace_back(ToDisplay(unitOf(k), edited.KineticParameters.at(static_cast<std::size_t>(k - 1)), us));
    const char* title = block == KineticBlock::SewageCalibration ? "Sewage calibration data"
                        : block == KineticBlock::Switches        ? "Switching coefficients"
                                                                 : "Sewage stoichiometry data";
    if (Services().showDialog(title, items, values, 9, 1, 2730, ReadOnlyRun()) != 1)
        return 0;
    // For a block that starts at 31, parameter 31 comes from values[0] and goes to array place 30.
    for (int k = place.first; k < place.first + place.count; ++k)
        edited.KineticParameters.at(static_cast<std::size_t>(k - 1)) =
            static_cast<float>(FromDisplay(unitOf(k), values[static_cast<std::size_t>(k - place.first)].number(), us));
    // From here on the set counts as the user's own, even if no number was changed.
    edited.CalibSwgDefault = FlagFalse;
    // A unit that is its own source already holds the new values.
    if (&edited != unit)
        PullMasterCalibration(*unit);
    return FlagTrue;
}

int DEEPSHAFT::EditSwitches(UnitId id) { return EditKinetics(id, KineticBlock::Switches); }
int DEEPSHAFT::EditStoic(UnitId id) { return EditKinetics(id, KineticBlock::Stoichiometry); }

bool DEEPSHAFT::OffersOwn(UnitRole role) const
{
    // Both roles are offered whatever the model; where the model has no such block, EditKinetics
    // returns 0 without a dialog.
    return role == UnitRole::EditSwitches || role == UnitRole::EditStoic || DeclaredUnitModule::OffersOwn(role);
}

}  // namespace velda::frontend
