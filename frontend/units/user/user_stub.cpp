/*
 * Turns the flowsheet's requests about one user-defined unit into generated dialogs and grids, and
 * carries the accepted answers back into that unit. An edit finds the unit by ID, copies its
 * values into a dialog list or table, shows it through the services and stores the figures when
 * the answer is 1. The prompts come from the unit's own definition, which is built from the
 * catalogue, so the catalogue folder has to be set before a unit is made. Calibration edits may go
 * to a master unit and be copied back. A change of model rebuilds the definition and records the
 * freed links.
 */
#include "units/user/user_stub.h"

#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "shell/user_interface.h"
#include "units/user/user_model_lines.h"

#include <algorithm>
#include <optional>

namespace velda::frontend {

using user_model::UserModelDefinition;
using user_model::UserUnit;

namespace {

// Handed to the dialogs and grids as their help number. HelpNew serves two dialogs, the one that
// makes a unit and the one that changes its name or model.
constexpr std::int16_t HelpNew = 4000;
constexpr std::int16_t HelpOperation = 4010;
constexpr std::int16_t HelpInitial = 4020;
constexpr std::int16_t HelpCalibration = 4030;
constexpr std::int16_t HelpUnit = 4040;
constexpr std::int16_t HelpConnections = 4050;
constexpr std::int16_t HelpDistribution = 4060;
constexpr std::int16_t HelpRecycles = 4070;
constexpr std::int16_t HelpReporting = 30550;

// m3/h to million US gallons a day.
constexpr double MgdPerCubicMetreHour = 1.0 / 0.003785411 * 24.0 / 1.0e6;

// Clamps a negative count or index to 0 before the unsigned conversion, which would otherwise turn
// -1 into a huge index. The clamp does not check the upper end; callers do that themselves.
std::size_t At(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

}  // namespace

UserStub::UserStub(UnitServices services) : services_(std::move(services)) {}

// Works by exclusion: the listed roles are refused and the default accepts the rest, so a role
// added to the enum counts as offered until it is listed here.
bool UserStub::Offers(UnitRole role) const
{
    switch (role) {
    case UnitRole::ReadRunData:
    case UnitRole::WriteRunData:
    case UnitRole::ShowRecycleResults:
    case UnitRole::PrintReport:
    case UnitRole::ValidateDialog:
    case UnitRole::GetParameter:
    case UnitRole::SetParameter:
    case UnitRole::SetParameterText:
    case UnitRole::CostParameters:
    case UnitRole::GetNamedValue:
    case UnitRole::SetNamedValue: return false;
    default: return true;
    }
}

// The flag records that a caller chose the folder. NewUnit and ReadUnits test it and then leave
// the folder alone instead of deriving one from the results path.
void UserStub::SetCatalogueFolder(std::filesystem::path folder)
{
    units_.SetCatalogueFolder(std::move(folder));
    folderSet_ = true;
}

UserUnit* UserStub::Unit(UnitId id) { return units_.Find(id); }

const UserUnit* UserStub::Unit(UnitId id) const { return units_.Find(id); }

std::string UserStub::UnitName(UnitId unit) const
{
    const UserUnit* u = Unit(unit);
    return u != nullptr ? u->name : std::string("Unknown unit");
}

bool UserStub::HasUnit(UnitId unit) const { return Unit(unit) != nullptr; }

bool UserStub::RenameUnit(UnitId unit, const std::string& name)
{
    UserUnit* u = Unit(unit);
    if (u == nullptr)
        return false;
    u->name = name;
    return true;
}

// With no runFinished service wired the data stays editable. The dialogs that change a unit's
// values take this as their last argument.
bool UserStub::ReadOnly() const { return services_.runFinished.Wired() && services_.runFinished(); }

// Stays silent in quiet mode or without a user interface. The quiet service is called with no
// wiring test, so it has to be supplied.
void UserStub::ShowText(const std::string& text) const
{
    if (services_.quiet())
        return;
    if (UserInterface* ui = services_.ui) {
        MessageBoxRequest box;
        box.text = text;
        ui->messageBox(box);
    }
}

// Number 0 means nothing to report, so callers can pass a fault or outcome straight in without
// testing it first.
void UserStub::ShowNumber(MessageNumber number) const
{
    if (number != 0 && services_.showMessage.Wired() && !services_.quiet())
        services_.showMessage(number);
}

// The rejected lines are shown one by one before the numbered fault, which is skipped when it is
// 0.
void UserStub::ShowCatalogueReading(const user_model::CatalogueReading& reading) const
{
    for (const std::string& line : reading.illegalLines)
        ShowText(line);
    ShowNumber(reading.fault);
}

// Goes from unit to model code to catalogue position, where positions above 0 count as found. The
// result points into the catalogue, so use it at once and do not keep it across a reload. Null
// means an unknown unit or a model the catalogue does not list.
const user_model::CatalogueEntry* UserStub::EntryOf(UnitId unit) const
{
    const UserUnit* u = Unit(unit);
    if (u == nullptr)
        return nullptr;
    const int position = units_.Catalogue().PositionOf(u->model);
    return position > 0 ? &units_.Catalogue().At(position) : nullptr;
}

// The collection does the making; this method supplies the question and shows what came of it. The
// unit and name arguments are written only on success, so after a false return the caller's values
// are unchanged.
bool UserStub::NewUnit(WorksId, UnitId& unit, std::string& name, UnitId source)
{
    // The results path service is asked for the catalogue's file name and the folder part is kept.
    // This happens on each call until a folder is set explicitly.
    if (!folderSet_ && services_.resultsFilePath.Wired())
        units_.SetCatalogueFolder(services_.resultsFilePath(std::string(user_model::CatalogueFileName)).parent_path());
    // A source above 0 turns off the edit-new setting for this call, whatever the program state
    // says.
    const bool editNew = services_.state != nullptr && services_.state->editNewProcess && source <= 0;
    // Passed to the collection, which decides whether to ask. The two values go in and come back
    // in the same order, name first and model second. An answer of 0 yields no choice.
    auto ask = [this](const DialogItems& items, const std::string& defaultName,
                      const std::string& firstModel) -> std::optional<user_model::NewUnitChoice> {
        DialogValues values{DialogValue(defaultName), DialogValue(firstModel)};
        if (services_.showDialog("New user model", items, values, 2, 1, HelpNew, false) == 0)
            return std::nullopt;
        return user_model::NewUnitChoice{values.at(0).text(), values.at(1).text()};
    };
    user_model::NewUnitOutcome outcome;
    try {
        outcome = units_.NewUnit(source, editNew, ask, UsUnits());
    } catch (const user_model::UserModelFileError& e) {
        ShowText(e.what());
        return false;
    }
    // Shown before the made flag is tested, so a refusal reaches the user with its reason, and a
    // unit that was made can still carry a message.
    ShowNumber(outcome.message);
    if (!outcome.text.empty())
        ShowText(outcome.text);
    if (!outcome.made)
        return false;
    unit = outcome.id;
    name = outcome.name;
    // The stage count is raised to at least 1 for the current process, so a unit that still has 0
    // stages is announced with 1.
    if (const UserUnit* u = Unit(unit); u != nullptr && services_.setCurrentProcess.Wired())
        services_.setCurrentProcess(u->model, std::max<std::int16_t>(u->numberOfStages, 1));
    return true;
}

void UserStub::MarkDeleted(UnitId unit, std::int16_t flag) { units_.MarkDeleted(unit, flag); }

std::string UserStub::ModelName(std::int16_t model) const { return units_.Catalogue().ModelName(model); }

// Edits the name and the model together. Picking the model the unit already has leaves its
// definition and values alone; picking another rebuilds them. The name argument gets the unit's
// current name on accept and cancel alike, but is untouched when the unit is unknown.
int UserStub::EditStaticData(UnitId unit, std::string& name)
{
    freedLinks_.clear();  // only the change made now frees links
    UserUnit* u = Unit(unit);
    if (u == nullptr)
        return 0;
    // The catalogue is read again before the dialog is built, so the model list and the positions
    // looked up below come from the same reading.
    ShowCatalogueReading(units_.LoadCatalogue());
    name = u->name;
    DialogItems items = units_.Catalogue().NewModelItems();
    DialogValues values{DialogValue(u->name), DialogValue(units_.Catalogue().ModelName(u->model))};
    const int answer = services_.showDialog("Edit user model", items, values, 10, 1, HelpNew, ReadOnly());
    if (answer == 1) {
        u->name = values.at(0).text();
        const int position = units_.Catalogue().PositionOfName(values.at(1).text());
        // A name that matches no catalogue entry gives no position above 0, and the model then
        // stays as it is.
        if (position > 0 && units_.Catalogue().At(position).code != u->model) {
            try {
                u->model = units_.Catalogue().At(position).code;
                // The order matters: the new model's definition is put in place first, then the
                // arrays are dimensioned, and the connection slots come last. The links that the
                // slots give up are collected for FreedLinks.
                u->InitialiseDialogs(units_.Catalogue(), position, UsUnits());
                u->DimensionMe();
                for (std::int32_t link : u->ApplyConnectionSlots(units_.Catalogue().At(position)))
                    freedLinks_.push_back(static_cast<LinkId>(link));
            } catch (const user_model::UserModelFileError& e) {
                ShowText(e.what());
            }
        }
    }
    name = u->name;
    if (services_.setCurrentProcess.Wired())
        services_.setCurrentProcess(u->model, std::max<std::int16_t>(u->numberOfStages, 1));
    return answer == 1 ? 1 : 0;
}

// Builds one shown value per item, with 0 where the value list is shorter. Only positions present
// in both lists are written back: with 5 values and 3 items, values 4 and 5 keep what they held.
// Any answer other than 1 leaves the list untouched, and the answer is passed on.
int UserStub::EditValues(const std::string& title, const DialogItems& items, std::vector<float>& values,
                         std::int16_t help)
{
    DialogValues shown;
    for (std::size_t i = 0; i < items.size(); ++i)
        shown.emplace_back(i < values.size() ? values[i] : 0.0f);
    const int answer = services_.showDialog(title, items, shown, 9, 1, help, ReadOnly());
    if (answer == 1)
        for (std::size_t i = 0; i < values.size() && i < shown.size(); ++i)
            values[i] = static_cast<float>(shown[i].number());
    return answer;
}

// Falls back to the unit itself when no master service is wired, when the master is 0 or the
// unit's own ID, or when the master cannot be found.
UserUnit* UserStub::Calibrated(UserUnit& unit)
{
    if (!services_.masterOf.Wired())
        return &unit;
    const UnitId master = services_.masterOf(UserModelType, unit.id);
    UserUnit* edited = master > 0 && master != unit.id ? Unit(master) : nullptr;
    // A master of another model holds sets of other sizes: the unit then edits its own.
    return edited != nullptr && edited->model == unit.model ? edited : &unit;
}

// The member pointers choose which value set, count and item list are edited, so the three
// calibration dialogs share one path. A unit whose own count is 0 has nothing to edit and returns
// 0 without a dialog.
int UserStub::EditSet(UnitId unit, std::vector<float> UserUnit::*set, int UserModelDefinition::*count,
                      DialogItems UserModelDefinition::*list, const std::string& title)
{
    UserUnit* u = Unit(unit);
    if (u == nullptr || u->definition.*count == 0)
        return 0;
    UserUnit* edited = Calibrated(*u);
    const DialogItems& all = edited->definition.*list;
    // Takes the smaller of the declared count and the items present, so a count of 8 with 6 items
    // shows 6.
    DialogItems items(all.begin(), all.begin() + std::min<std::ptrdiff_t>(edited->definition.*count,
                                                                          static_cast<std::ptrdiff_t>(all.size())));
    if (EditValues(title, items, edited->*set, HelpCalibration) != 1)
        return 0;
    if (edited != u)
        u->*set = edited->*set;  // a linked unit shares its master's set
    return 1;
}

int UserStub::EditCalibSwg(UnitId unit)
{
    return EditSet(unit, &UserUnit::kineticsCalibration, &UserModelDefinition::kineticsCount,
                   &UserModelDefinition::kineticsItems, "Sewage calibration data");
}

int UserStub::EditStoic(UnitId unit)
{
    return EditSet(unit, &UserUnit::stoichiometry, &UserModelDefinition::stoichiometryCount,
                   &UserModelDefinition::stoichiometryItems, "Stoichiometry");
}

int UserStub::EditSwitches(UnitId unit)
{
    return EditSet(unit, &UserUnit::switchingParameters, &UserModelDefinition::switchingCount,
                   &UserModelDefinition::switchingItems, "Switching coefficients");
}

// The first two specification values mirror the stage and recycle counts, so they are loaded from
// the counts before the dialog and turned back into counts after it. The current process is
// announced even after a cancel.
int UserStub::EditCalibUnit(UnitId unit)
{
    UserUnit* u = Unit(unit);
    if (u == nullptr || !u->hasDefinition)
        return 0;
    UserUnit* edited = Calibrated(*u);
    DialogItems items = edited->definition.unitSpecItems;
    // The second item is the recycle count; it can be edited only where the unit has recycles
    // enabled.
    if (items.size() > 1)
        items[1].ItemEnabled = edited->recyclesEnabled;
    std::vector<float> values = edited->unitSpecification;
    // At least two places are needed, because the next two lines write to them even when the
    // definition lists fewer items.
    values.resize(std::max<std::size_t>(items.size(), 2), 0.0f);
    values[0] = edited->numberOfStages;
    values[1] = edited->numberOfRecycles;
    const int answer = EditValues("Process calibration data", items, values, HelpUnit);
    if (answer == 1) {
        // The conversion cuts off fractions after the lower limit is applied: 3.7 gives 3 stages
        // and 0 gives 1. The recycle count is forced to 0 when recycles are disabled, whatever the
        // list holds.
        const auto stages = static_cast<std::int16_t>(std::max(1.0f, values[0]));
        const auto recycles = static_cast<std::int16_t>(edited->recyclesEnabled ? std::max(0.0f, values[1]) : 0.0f);
        auto apply = [&](UserUnit& changed) {
            changed.unitSpecification = values;
            changed.ResizeStages(stages);
            changed.ResizeRecycles(recycles);
        };
        apply(*edited);
        // a linked unit takes the master's specification and sizes its own stage values and recycles to it
        if (edited != u)
            apply(*u);
    }
    if (services_.setCurrentProcess.Wired())
        services_.setCurrentProcess(u->model, u->numberOfStages);
    return answer == 1 ? 1 : 0;
}

// One grid row per stage and one column per state variable. Index 0 of each state is the starting
// value; index 1, the end of the run, is neither shown nor changed here.
int UserStub::EditInitial(UnitId unit)
{
    UserUnit* u = Unit(unit);
    if (u == nullptr || u->definition.stateCount == 0)
        return 0;
    const int states = u->definition.stateCount;
    // The definition must hold at least stateCount items, since the range is taken without a limit
    // on the list's size.
    DialogItems items(u->definition.stateItems.begin(), u->definition.stateItems.begin() + states);
    std::vector<std::string> titles;
    DialogTable table;
    for (std::size_t s = 0; s < u->stateValues.size(); ++s) {
        titles.push_back("Stage " + std::to_string(s + 1));
        DialogValues row;
        for (int j = 0; j < states; ++j)
            row.emplace_back(u->stateValues[s][At(j)][0]);
        table.push_back(std::move(row));
    }
    const int answer = services_.showGrid("Initial data", items, titles, table, HelpInitial, ReadOnly());
    if (answer == 1)
        for (std::size_t s = 0; s < u->stateValues.size() && s < table.size(); ++s)
            for (int j = 0; j < states && At(j) < table[s].size(); ++j)
                u->stateValues[s][At(j)][0] = static_cast<float>(table[s][At(j)].number());
    return answer == 1 ? 1 : 0;
}

// Shows one row per stage and repeats the grid until the sums pass the check or the user leaves
// it. The table lives outside the loop, so a rejected grid comes back with the figures just typed.
int UserStub::EditDistribution(UnitId unit)
{
    UserUnit* u = Unit(unit);
    if (u == nullptr || u->definition.distributionCount == 0)
        return 0;
    const int count = u->definition.distributionCount;
    DialogItems items(u->definition.distributionItems.begin(), u->definition.distributionItems.begin() + count);
    DialogTable table;
    for (const auto& stage : u->distributionValues) {
        DialogValues row;
        for (int j = 0; j < count; ++j)
            row.emplace_back(stage[At(j)]);
        table.push_back(std::move(row));
    }
    for (;;) {
        std::vector<std::string> titles(table.size());
        const int answer =
            services_.showGrid("Flow distribution data", items, titles, table, HelpDistribution, ReadOnly());
        if (answer != 1)
            return 0;
        for (std::size_t s = 0; s < u->distributionValues.size() && s < table.size(); ++s)
            for (int j = 0; j < count && At(j) < table[s].size(); ++j)
                u->distributionValues[s][At(j)] = static_cast<float>(table[s][At(j)].number());
        // Turns the values from stage by item into item by stage for the check: 2 stages with 3
        // items become 3 lists of 2 values.
        std::vector<std::vector<float>> byItem(At(count));
        for (const auto& stage : u->distributionValues)
            for (int j = 0; j < count; ++j)
                byItem[At(j)].push_back(stage[At(j)]);
        const MessageNumber fault = user_model::CheckDistributionSums(u->definition, byItem);
        if (fault == 0)
            return 1;
        ShowNumber(fault);
    }
}

int UserStub::EditRecycles(UnitId unit)
{
    UserUnit* u = Unit(unit);
    if (u == nullptr)
        return 0;
    // Both the count and the array are tested, so a message appears in place of an empty grid.
    if (u->numberOfRecycles <= 0 || u->recycles.empty()) {
        ShowNumber(user_message::NoRecycles);
        return 0;
    }
    DialogItems items = u->definition.recycleItems;
    // The three columns are from-stage, to-stage and flow. Resizing guarantees that all three
    // exist before the limits are set, and the stage limits follow the unit's present stage count.
    items.resize(3);
    items[0].UpperLimit = items[1].UpperLimit = u->numberOfStages;
    items[0].Validate = items[1].Validate = 1;
    // Flows are multiplied by the factor for display and divided by it on the way back. With US
    // units, 1000 m3/h shows as about 6.34; otherwise the factor is 1.
    const double factor = UsUnits() ? MgdPerCubicMetreHour : 1.0;
    std::vector<std::string> titles;
    DialogTable table;
    for (std::size_t r = 0; r < u->recycles.size(); ++r) {
        titles.push_back("Recycle " + std::to_string(r + 1));
        const auto& rec = u->recycles[r];
        table.push_back({DialogValue(rec.fromStage), DialogValue(rec.toStage), DialogValue(rec.stageFlow * factor)});
    }
    const int answer = services_.showGrid("Internal recycles", items, titles, table, HelpRecycles, ReadOnly());
    if (answer != 1)
        return 0;
    for (std::size_t r = 0; r < u->recycles.size() && r < table.size(); ++r) {
        auto& rec = u->recycles[r];
        rec.fromStage = static_cast<std::int16_t>(table[r].at(0).number());
        rec.toStage = static_cast<std::int16_t>(table[r].at(1).number());
        rec.stageFlow = static_cast<float>(table[r].at(2).number() / factor);
    }
    return 1;
}

// Shows the schedule as a grid of times and values and repeats it while the times are out of
// sequence. The unit's schedule is replaced after an accepted grid passes that test.
int UserStub::EditOperation(UnitId unit)
{
    UserUnit* u = Unit(unit);
    if (u == nullptr || u->definition.operationCount == 0)
        return 0;
    DialogItems items;
    DialogItem time;
    time.Prompt = "Time (h)";
    time.ControlType = "EDITBOX_REAL";
    time.DecimalPlaces = 3;
    items.push_back(time);
    for (int i = 0; i < u->definition.operationCount; ++i) {
        // A staged item takes one column per stage, any other a single one. With 3 stages, one
        // staged and one plain item, the grid has 1 + 3 + 1 = 5 columns, time included.
        const int width = u->definition.operationStaged[At(i)] ? u->numberOfStages : 1;
        for (int s = 0; s < width; ++s)
            items.push_back(u->definition.operationItems[At(i)]);
    }
    std::vector<std::string> titles{"Initial"};
    for (int r = 1; r < user_model::ScheduleRows; ++r)
        titles.push_back("Change " + std::to_string(r));
    DialogTable table(user_model::ScheduleRows);
    // Rows beyond the stored count stay without cells, which leaves them free for new changes.
    for (int r = 0; r < u->scheduleRowCount && r < user_model::ScheduleRows; ++r) {
        const auto& row = u->schedule[At(r)];
        table[At(r)].emplace_back(row.hours);
        for (float v : row.values)
            table[At(r)].emplace_back(v);
    }
    for (;;) {
        if (services_.showGrid("Operation data", items, titles, table, HelpOperation, ReadOnly()) != 1)
            return 0;
        std::vector<user_model::UserGridRow> grid;
        for (const DialogValues& row : table) {
            user_model::UserGridRow cells;
            // A blank cell is passed on as no value, so the check can tell it from a typed 0.
            for (const DialogValue& cell : row)
                cells.push_back(cell.isEmpty() || cell.text().empty() ? std::nullopt
                                                                      : std::optional<float>(cell.number()));
            grid.push_back(std::move(cells));
        }
        const user_model::UserGridOutcome outcome = user_model::AcceptOperationGrid(*u, grid);
        ShowNumber(outcome.sumFault);
        if (outcome.invalidSequence) {
            ShowNumber(32200);
            // Only the time column is replaced by the times the check hands back; the other cells
            // keep what was typed for the next round.
            for (std::size_t r = 0; r < table.size() && r < outcome.shownAgain.size(); ++r)
                if (!table[r].empty() && outcome.shownAgain[r].size() > 0 && outcome.shownAgain[r][0])
                    table[r][0] = DialogValue(*outcome.shownAgain[r][0]);
            continue;
        }
        // The accepted rows overwrite the schedule from the front. Older rows behind them are not
        // erased but fall outside the new row count.
        for (std::size_t r = 0; r < outcome.rows.size(); ++r)
            u->schedule[r] = outcome.rows[r];
        u->scheduleRowCount = static_cast<int>(outcome.rows.size());
        return 1;
    }
}

int UserStub::EditReporting(UnitId unit)
{
    UserUnit* u = Unit(unit);
    if (u == nullptr)
        return 0;
    DialogItems items;
    if (!services_.readDialogItems.Wired() || !services_.readDialogItems(16000, 0, items) || items.empty())
        return 0;
    DialogValues values{DialogValue(u->report ? 1 : 0)};
    // Only the first item is tied to the unit. The padding gives each remaining item a value of
    // its own.
    values.resize(items.size());
    const int answer =
        services_.showDialog("Activated sludge reporting", items, values, 10, 1, HelpReporting, ReadOnly());
    if (answer == 1)
        u->report = values.at(0).number() != 0;
    return answer == 1 ? 1 : 0;
}

void UserStub::ShowConnections(UnitId unit)
{
    const UserUnit* u = Unit(unit);
    if (u == nullptr)
        return;
    DialogItems items;
    DialogValues values;
    // Adds an item and its value together, so the two lists stay in step. Links of 0 or below are
    // left out, and the zero-based point is shown from 1, so index 0 reads "Inlet # 1".
    auto add = [&](const char* prompt, std::size_t point, std::int32_t link) {
        if (link <= 0)
            return;
        DialogItem item;
        item.Prompt = std::string(prompt) + std::to_string(point + 1);
        item.ControlType = "COMBOBOX_LINK";
        item.Chars = 20;
        item.ItemEnabled = false;
        items.push_back(item);
        values.emplace_back(static_cast<int>(link));
    };
    for (std::size_t j = 0; j < 3; ++j)
        add("Inlet # ", j, u->inletLink[j]);
    for (std::size_t j = 0; j < 3; ++j)
        add("Outlet # ", j, u->outletLink[j]);
    if (items.empty()) {
        ShowText("There are no connections defined for this unit.");
        return;
    }
    services_.showDialog("Connections", items, values, 9, 1, HelpConnections, true);
}

// This and the five queries below share one pattern: the entry and the range 1 to 3 are tested
// before the index is formed, and point 1 reads array place 0.
std::int16_t UserStub::InletPointX(int point, UnitId unit) const
{
    const auto* e = EntryOf(unit);
    return e != nullptr && point >= 1 && point <= 3 ? e->inlets[At(point - 1)].x : std::int16_t{0};
}

std::int16_t UserStub::InletPointY(int point, UnitId unit) const
{
    const auto* e = EntryOf(unit);
    return e != nullptr && point >= 1 && point <= 3 ? e->inlets[At(point - 1)].y : std::int16_t{0};
}

std::int16_t UserStub::OutletPointX(int point, UnitId unit) const
{
    const auto* e = EntryOf(unit);
    return e != nullptr && point >= 1 && point <= 3 ? e->outlets[At(point - 1)].x : std::int16_t{0};
}

std::int16_t UserStub::OutletPointY(int point, UnitId unit) const
{
    const auto* e = EntryOf(unit);
    return e != nullptr && point >= 1 && point <= 3 ? e->outlets[At(point - 1)].y : std::int16_t{0};
}

std::string UserStub::InletName(int point, UnitId unit) const
{
    const auto* e = EntryOf(unit);
    return e != nullptr && point >= 1 && point <= 3 ? e->inlets[At(point - 1)].name : std::string();
}

std::string UserStub::OutletName(int point, UnitId unit) const
{
    const auto* e = EntryOf(unit);
    return e != nullptr && point >= 1 && point <= 3 ? e->outlets[At(point - 1)].name : std::string();
}

std::filesystem::path UserStub::ImageFile(UnitId unit) const
{
    const auto* e = EntryOf(unit);
    // An image name of "0" in the catalogue counts as no image, the same as an empty one.
    if (e == nullptr || e->imageFile.empty() || e->imageFile == "0")
        return {};
    return units_.Catalogue().ResolvePath(e->imageFile);
}

user_model::UserMenu UserStub::MenuSetup(UnitId unit) const
{
    const UserUnit* u = Unit(unit);
    // An unknown unit, or a collection that has made no units, gets an empty menu.
    return u != nullptr && units_.MadeCount() != 0 ? u->MenuSetup() : user_model::UserMenu{};
}

void UserStub::ScaleConnectionPoints(float factor) { units_.ScaleConnectionPoints(factor); }

}  // namespace velda::frontend
