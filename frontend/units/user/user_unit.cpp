/*
 * Builds a user-defined unit from its model's definition and keeps its arrays in step with the
 * stage and recycle counts. ChooseModel finds the model in the catalogue, InitialiseDialogs copies
 * the definition's counts and defaults into the unit, and DimensionMe then sizes the per-stage
 * arrays, the recycles and the schedule from them. Later edits go through the Resize methods,
 * which keep the values already entered where they can. AcceptOperationGrid turns an entered grid
 * into schedule rows without changing the unit; it hands them back in its outcome.
 */
#include "units/user/user_unit.h"

#include <algorithm>

namespace velda::frontend::user_model {
namespace {

// A negative count becomes 0 here; cast directly, -1 would wrap to a huge unsigned size.
std::size_t Size(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

}  // namespace

void UserUnit::CreateWithoutDialog(std::int16_t unitId)
{
    id = unitId;
    name = "User " + std::to_string(unitId);
    model = -1;
}

bool UserUnit::ChooseModel(const UserModelCatalogue& catalogue, std::string_view modelName, bool usUnits)
{
    const int position = catalogue.PositionOfName(modelName);
    // Position 0 means the name was not found, and returning here leaves the unit untouched.
    if (position == 0)
        return false;
    model = catalogue.At(position).code;
    InitialiseDialogs(catalogue, position, usUnits);
    // Has to follow InitialiseDialogs, since every size it uses comes from the definition just
    // read.
    DimensionMe();
    return true;
}

void UserUnit::InitialiseDialogs(const UserModelCatalogue& catalogue, int position, bool usUnits)
{
    definition = ReadDefinition(catalogue.DefinitionPath(position), usUnits);
    hasDefinition = true;
    numberOfStages = definition.numberOfStages;
    numberOfRecycles = definition.numberOfRecycles;
    recyclesEnabled = definition.recyclesAllowed;
    unitSpecification = definition.unitSpecValues;
    kineticsCalibration = definition.kineticValues;
    stoichiometry = definition.stoichiometryValues;
    switchingParameters = definition.switchingValues;
}

// A staged item takes one column per stage, any other item one. With 3 stages, one staged and one
// plain item give 3 + 1 = 4 columns.
int UserUnit::OperationColumns() const
{
    int columns = 0;
    for (int i = 0; i < definition.operationCount; ++i)
        columns += definition.operationStaged[Size(i)] ? std::max<int>(numberOfStages, 1) : 1;
    return columns;
}

void UserUnit::DimensionMe()
{
    // Raised to 1 before anything is sized, so the arrays below have at least one stage and the
    // column count agrees with the fill loop.
    if (numberOfStages <= 0)
        numberOfStages = 1;
    const auto stages = Size(numberOfStages);
    derivedValues.assign(stages, std::vector<float>(Size(std::max(definition.derivedCount, 1)), 0.0f));

    // At least one state slot is kept per stage even when the model declares none; the default
    // loop then does nothing.
    const auto states = Size(std::max(definition.stateCount, 1));
    stateValues.assign(stages, std::vector<std::array<float, 2>>(states, {0.0f, 0.0f}));
    for (auto& stage : stateValues)
        for (int j = 0; j < definition.stateCount; ++j)
            stage[Size(j)][0] = definition.stateDefaults[Size(j)];

    recycles.clear();
    // The default recycles each run one stage back: with 2 recycles they are 2 to 1 and 3 to 2,
    // with no flow.
    for (int i = 1; i <= numberOfRecycles; ++i)
        recycles.push_back({static_cast<std::int16_t>(i + 1), static_cast<std::int16_t>(i), 0.0f});

    // The defaults stand in row 0 without a row count: the pack step uses row 0
    // until a schedule is entered, and the operation grid shows no row.
    operationColumnCount = OperationColumns();
    schedule.assign(ScheduleRows, UserScheduleRow{});
    for (int r = 0; r < ScheduleRows; ++r)
        schedule[Size(r)].values.assign(Size(operationColumnCount), 0.0f);
    scheduleRowCount = 0;
    int column = 0;
    for (int i = 0; i < definition.operationCount; ++i) {
        const int width = definition.operationStaged[Size(i)] ? numberOfStages : 1;
        // Repeats a staged item's default across its stage columns, in the same item order that
        // AcceptOperationGrid uses to split a row.
        for (int s = 0; s < width; ++s)
            schedule[0].values[Size(column++)] = definition.operationDefaults[Size(i)];
    }

    distributionValues.clear();
    if (definition.distributionCount > 0)
        distributionValues.assign(
            stages, std::vector<float>(definition.distributionDefaults.begin(),
                                       definition.distributionDefaults.begin() + definition.distributionCount));
}

// Overwrites every slot, dropping links already held; ApplyConnectionSlots is the one that keeps
// them.
void UserUnit::SetConnectionSlots(const CatalogueEntry& entry)
{
    for (std::size_t j = 0; j < 3; ++j) {
        inletLink[j] = entry.inlets[j].Available() ? 0 : -1;
        outletLink[j] = entry.outlets[j].Available() ? 0 : -1;
    }
}

std::vector<std::int32_t> UserUnit::ApplyConnectionSlots(const CatalogueEntry& entry)
{
    std::vector<std::int32_t> freed;
    auto apply = [&freed](std::int32_t& slot, const ConnectionPoint& point) {
        if (point.Available()) {
            if (slot < 0)
                slot = 0;
        } else {
            // Only a positive slot holds a link. A slot of 7 on a point no longer offered puts 7
            // in the list and becomes -1, while a slot of 0 just becomes -1.
            if (slot > 0)
                freed.push_back(slot);
            slot = -1;
        }
    };
    for (std::size_t j = 0; j < 3; ++j) {
        apply(inletLink[j], entry.inlets[j]);
        apply(outletLink[j], entry.outlets[j]);
    }
    return freed;
}

void UserUnit::SetLinks(const std::array<std::int32_t, 6>& links)
{
    for (std::size_t j = 0; j < 3; ++j) {
        // -1 means leave the slot alone, but 0 is stored and so clears a link.
        if (links[j] != -1)
            inletLink[j] = links[j];
        if (links[j + 3] != -1)
            outletLink[j] = links[j + 3];
    }
}

void UserUnit::ResizeStages(std::int16_t stages)
{
    if (stages < 1)
        stages = 1;
    if (stages != numberOfStages) {
        const auto n = Size(stages);
        const auto states = Size(std::max(definition.stateCount, 1));
        stateValues.resize(n, std::vector<std::array<float, 2>>(states, {0.0f, 0.0f}));
        // Runs over old and new stages alike: a start value that is not above 0 takes the default,
        // positive ones stay. Column 1 is not touched.
        for (auto& stage : stateValues)
            for (int j = 0; j < definition.stateCount; ++j)
                if (!(stage[Size(j)][0] > 0.0f))
                    stage[Size(j)][0] = definition.stateDefaults[Size(j)];
        if (definition.distributionCount > 0) {
            distributionValues.resize(n, std::vector<float>(Size(definition.distributionCount), 0.0f));
            for (auto& stage : distributionValues)
                for (int j = 0; j < definition.distributionCount; ++j)
                    if (stage[Size(j)] == 0.0f)
                        stage[Size(j)] = definition.distributionDefaults[Size(j)];
        }
        numberOfStages = stages;
    }
    // Outside the test above, so an entry of 0 on a one-stage unit is still written back as 1.
    if (!unitSpecification.empty())
        unitSpecification[0] = numberOfStages;
    // A recycle end that lies outside the stages moves to stage 1 and loses its flow. After
    // shrinking from 4 stages to 3, a recycle from stage 4 starts at stage 1 with flow 0.
    for (auto& r : recycles) {
        if (r.fromStage <= 0 || r.fromStage > numberOfStages)
            r.fromStage = 1, r.stageFlow = 0;
        if (r.toStage <= 0 || r.toStage > numberOfStages)
            r.toStage = 1, r.stageFlow = 0;
    }
}

void UserUnit::ResizeRecycles(std::int16_t count)
{
    if (count < 0)
        count = 0;
    // A count of 0 leaves the entries in the list, so numberOfRecycles, not the list's size, tells
    // how many apply.
    if (count != numberOfRecycles && count > 0)
        recycles.resize(Size(count), UserRecycle{1, 1, 0.0f});
    numberOfRecycles = count;
    if (unitSpecification.size() > 1)
        unitSpecification[1] = numberOfRecycles;
    for (auto& r : recycles) {
        if (r.fromStage <= 0 || r.fromStage > numberOfStages)
            r.fromStage = 1, r.stageFlow = 0;
        if (r.toStage <= 0 || r.toStage > numberOfStages)
            r.toStage = 1, r.stageFlow = 0;
    }
}

// The last row whose time has been reached wins, and row 0 applies before that. With rows at 0, 6
// and 12 hours, 8 hours gives row 1. An empty schedule makes at() throw.
const UserScheduleRow& UserUnit::RowInForce(double hours) const
{
    std::size_t row = 0;
    for (int r = 1; r < scheduleRowCount && r < static_cast<int>(schedule.size()); ++r)
        if (schedule[Size(r)].hours <= hours)
            row = Size(r);
    return schedule.at(row);
}

UserMenu UserUnit::MenuSetup() const
{
    UserMenu menu;
    // Without a model only the entries that UserMenu switches on by default remain.
    if (!hasDefinition || model <= 0)
        return menu;
    menu.stageData = definition.distributionCount > 0;
    menu.recycles = recyclesEnabled;
    menu.operation = definition.operationCount > 0;
    menu.initialConditions = definition.stateCount > 0;
    menu.sewageCalibration = definition.kineticsCount > 0;
    menu.processCalibration = definition.unitSpecCount > 0;
    menu.switches = definition.switchingCount > 0;
    menu.stoichiometry = definition.stoichiometryCount > 0;
    return menu;
}

MessageNumber UserUnit::Validate() const
{
    // A unit placed without choosing a model (-1) has nothing the engine could run.
    if (model <= 0 || !hasDefinition)
        return NoModelFault;
    return 0;
}

UserGridOutcome AcceptOperationGrid(const UserUnit& unit, const std::vector<UserGridRow>& grid)
{
    UserGridOutcome outcome;
    const int columns = unit.operationColumnCount;
    std::vector<UserGridRow> corrected = grid;
    float lastTime = 0;
    for (std::size_t r = 0; r < grid.size() && outcome.rows.size() < static_cast<std::size_t>(ScheduleRows); ++r) {
        UserGridRow& row = corrected[r];
        if (r == 0) {
            // the first row always starts at 0 hours, once anything is entered in it
            const bool any = std::any_of(row.begin(), row.end(), [](const auto& cell) { return cell.has_value(); });
            if (!any)
                continue;
            row[0] = 0.0f;
        } else {
            // Later rows without a positive time are skipped as blank, whatever else they hold.
            if (row.empty() || !row[0] || !(*row[0] > 0.0f))
                continue;
            // Times must rise strictly. For 0, 5, 3, 6 the 3 is set to 0 and flagged; lastTime
            // stays 5, so the 6 still passes.
            if (!(*row[0] > lastTime)) {
                row[0] = 0.0f;
                outcome.invalidSequence = true;
                continue;
            }
        }
        UserScheduleRow accepted;
        accepted.hours = *row[0];
        accepted.values.assign(Size(columns), 0.0f);
        for (int c = 0; c < columns; ++c) {
            // Cell 0 is the time, so column c sits in cell c + 1. Empty or absent cells count as
            // 0.
            const std::size_t cell = Size(c) + 1;
            if (cell < row.size() && row[cell])
                accepted.values[Size(c)] = *row[cell];
        }
        // the sum test of the staged items of this row
        std::vector<std::vector<float>> byItem;
        int column = 0;
        for (int i = 0; i < unit.definition.operationCount; ++i) {
            const int width = unit.definition.operationStaged[Size(i)] ? unit.numberOfStages : 1;
            byItem.emplace_back(accepted.values.begin() + column, accepted.values.begin() + column + width);
            column += width;
        }
        // Keeps the first fault found; later rows are still accepted.
        if (!outcome.sumFault)
            outcome.sumFault = CheckStagedSums(unit.definition, byItem);
        lastTime = accepted.hours;
        accepted.timeIndex = static_cast<float>(outcome.rows.size());
        outcome.rows.push_back(std::move(accepted));
    }
    // One bad time discards all the rows, and the corrected grid goes back instead.
    if (outcome.invalidSequence) {
        outcome.rows.clear();
        outcome.shownAgain = std::move(corrected);
    }
    return outcome;
}

}  // namespace velda::frontend::user_model
