// The fuzzy-logic editor's model: its grids' lists, the steps of their events,
// and the loading and storing of a controller's record.

#include "units/control/fuzzy_editor.h"

#include "units/framework/parameter_catalogue.h"
#include "units/framework/declared_unit_module.h"
#include "works/flowsheet_lists.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace {

// Column numbers from 0.
namespace in_col {
constexpr int Type = 0, Name = 1, Stage = 2, Determinand = 3, Minimum = 4, Maximum = 5, FirstBound = 6;
}
namespace out_col {
constexpr int Name = 0, Stage = 1, Parameter = 2, Minimum = 3, Maximum = 4, FirstChange = 5;
}
namespace rule_col {
constexpr int Output = 0, Change = 1;
}

const std::vector<std::string> kTypes = {"Stream", "Process"};
const std::vector<std::string> kChanges = {"LD", "SD", "N", "SI", "LI"};
const std::vector<std::string> kInputSets = {"VS", "S", "A", "L", "VL", "I"};
constexpr std::int16_t IgnoredSet = 6;

// Types that a fuzzy controller neither measures nor drives.
bool Excluded(std::int16_t code)
{
    static const std::vector<std::int16_t> codes = {
        0,    5,     10,    15,    60,    400,   850,   880,   890,   910,   1200,  1800,  2300,  2400,
        2750, 3050,  3500,  4300,  4800,  4900,  5800,  5900,  6000,  6100,  6200,  6250,  6300,  6400,
        6500, 10000, 10100, 10200, 10300, 10400, 10425, 10500, 10600, 10700, 10800, 10900, 11000, 11100};
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

FuzzyCell ListCell(std::vector<std::string> list, bool chooseFirst)
{
    FuzzyCell cell;
    cell.list = std::move(list);
    if (chooseFirst && !cell.list.empty())
        cell.text = cell.list.front();
    return cell;
}

void ChooseIn(FuzzyCell& cell, int position)
{
    cell.text = position >= 0 && static_cast<std::size_t>(position) < cell.list.size()
                    ? cell.list[static_cast<std::size_t>(position)]
                    : std::string();
}

std::string NumberText(float value) { return ShortestText(value); }

// An empty or unreadable number cell of a stored row is 0.
float NumberOf(const FuzzyCell& cell) { return LeadingSingle(cell.text); }

std::vector<std::string> StageList(const FlowsheetProcess* process)
{
    const int stages = process != nullptr && process->numberOfStages >= 2 ? process->numberOfStages : 1;
    std::vector<std::string> list;
    for (int s = 1; s <= stages; ++s)
        list.push_back(std::to_string(s));
    return list;
}

FuzzyGridRow EmptyRow(int columns) { return FuzzyGridRow(static_cast<std::size_t>(columns)); }

}  // namespace

int FuzzyCell::Choice() const
{
    if (text.empty())
        return -1;
    const auto found = std::find(list.begin(), list.end(), text);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

const std::vector<std::string>& FuzzyStreamDeterminands()
{
    static const std::vector<std::string> names = {"Flow (m³/h)",     "Total BOD (mg/l)",   "Total solids (mg/l)",
                                                   "Ammonia (mg/l)",  "Nitrate (mg/l)",     "Phosphate (mg/l)",
                                                   "BOD load (kg/h)", "Solids load (kg/h)", "Ammonia load (kg/h)"};
    return names;
}

FuzzyEditor::FuzzyEditor(const Flowsheet& flowsheet, bool readOnly) : flowsheet_(flowsheet), readOnly_(readOnly)
{
    for (const FlowsheetProcess& p : flowsheet.processes)
        if (!p.deleted && !Excluded(p.typeCode))
            units_.push_back(p.name);
    for (const FlowstreamLink& l : flowsheet.links)
        if (!l.deleted && l.streamType == stream_kind::Liquid)
            streams_.push_back(l.name);
    inputs_.assign(FuzzyMaxInputs, EmptyRow(FuzzyInputColumns));
    outputs_.assign(FuzzyMaxOutputs, EmptyRow(FuzzyOutputColumns));
    rules_.assign(FuzzyMaxRules, EmptyRow(FuzzyRuleFixedColumns));
    // Initialise: every outputs row offers the eligible units.
    for (FuzzyGridRow& row : outputs_)
        row[out_col::Name].list = units_;
    for (FuzzyGridRow& row : inputs_)
        row[in_col::Type].list = kTypes;
}

std::vector<FuzzyGridRow>& FuzzyEditor::Grid(FuzzyGrid grid)
{
    return grid == FuzzyGrid::Inputs ? inputs_ : grid == FuzzyGrid::Outputs ? outputs_ : rules_;
}

const std::vector<FuzzyGridRow>& FuzzyEditor::Rows(FuzzyGrid grid) const
{
    return grid == FuzzyGrid::Inputs ? inputs_ : grid == FuzzyGrid::Outputs ? outputs_ : rules_;
}

const FlowsheetProcess* FuzzyEditor::ProcessNamed(const std::string& name) const
{
    for (const FlowsheetProcess& p : flowsheet_.processes)
        if (!p.deleted && p.name == name)
            return &p;
    return nullptr;
}

void FuzzyEditor::InputTypeChanged(int row)
{
    FuzzyGridRow& r = inputs_[static_cast<std::size_t>(row)];
    if (r[in_col::Type].Choice() == 1) {
        r[in_col::Name] = ListCell(units_, true);
        NameChanged(FuzzyGrid::Inputs, row);
    } else if (r[in_col::Type].Choice() == 0) {
        r[in_col::Name] = ListCell(streams_, true);
        r[in_col::Stage] = ListCell({"1"}, true);
        r[in_col::Determinand] = ListCell(FuzzyStreamDeterminands(), true);
    }
}

// A stream row's name changes nothing else.
void FuzzyEditor::NameChanged(FuzzyGrid grid, int row)
{
    FuzzyGridRow& r = Grid(grid)[static_cast<std::size_t>(row)];
    if (grid == FuzzyGrid::Inputs) {
        if (r[in_col::Type].Choice() != 1)
            return;
        const FlowsheetProcess* p = ProcessNamed(r[in_col::Name].text);
        r[in_col::Stage] = ListCell(StageList(p), true);
        std::vector<std::string> outputs;
        if (p != nullptr)
            for (const auto& o : calibration::UnitOutputList(p->typeCode, p->model))
                outputs.push_back(o.name);
        r[in_col::Determinand] = ListCell(outputs, true);
    } else if (grid == FuzzyGrid::Outputs) {
        const FlowsheetProcess* p = ProcessNamed(r[out_col::Name].text);
        r[out_col::Stage] = ListCell(StageList(p), true);
        r[out_col::Parameter] = ListCell(
            p != nullptr ? calibration::ControlVariableList(p->typeCode, p->model) : std::vector<std::string>{}, true);
    }
}

void FuzzyEditor::Choose(FuzzyGrid grid, int row, int column, int position)
{
    std::vector<FuzzyGridRow>& rows = Grid(grid);
    if (readOnly_ || row < 0 || static_cast<std::size_t>(row) >= rows.size() || column < 0 ||
        static_cast<std::size_t>(column) >= rows[static_cast<std::size_t>(row)].size())
        return;
    ChooseIn(rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], position);
    if (grid == FuzzyGrid::Inputs && column == in_col::Type)
        InputTypeChanged(row);
    else if ((grid == FuzzyGrid::Inputs && column == in_col::Name) ||
             (grid == FuzzyGrid::Outputs && column == out_col::Name))
        NameChanged(grid, row);
}

void FuzzyEditor::SetText(FuzzyGrid grid, int row, int column, const std::string& text)
{
    std::vector<FuzzyGridRow>& rows = Grid(grid);
    if (readOnly_ || row < 0 || static_cast<std::size_t>(row) >= rows.size() || column < 0 ||
        static_cast<std::size_t>(column) >= rows[static_cast<std::size_t>(row)].size())
        return;
    FuzzyCell& cell = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (!cell.list.empty()) {
        const auto found = std::find(cell.list.begin(), cell.list.end(), text);
        Choose(grid, row, column, found == cell.list.end() ? -1 : static_cast<int>(found - cell.list.begin()));
        return;
    }
    cell.text = text;
}

void FuzzyEditor::Click(FuzzyGrid grid, int row)
{
    std::vector<FuzzyGridRow>& rows = Grid(grid);
    if (readOnly_ || row < 1 || static_cast<std::size_t>(row) >= rows.size())
        return;
    FuzzyGridRow& clicked = rows[static_cast<std::size_t>(row)];
    if (clicked.front().text.empty())
        clicked = rows[static_cast<std::size_t>(row - 1)];
}

void FuzzyEditor::ClearRows(FuzzyGrid grid, int first, int last)
{
    std::vector<FuzzyGridRow>& rows = Grid(grid);
    if (readOnly_)
        return;
    for (int r = std::max(first, 0); r <= last && static_cast<std::size_t>(r) < rows.size(); ++r)
        for (FuzzyCell& cell : rows[static_cast<std::size_t>(r)])
            cell.text.clear();
}

void FuzzyEditor::UpdateRules()
{
    // The input columns follow the rows that Store keeps (those with a type),
    // so that a rule's sets stay with the inputs they were given for.
    ruleInputRows_.clear();
    for (std::size_t r = 0; r < inputs_.size(); ++r)
        if (inputs_[r][in_col::Type].Choice() >= 0)
            ruleInputRows_.push_back(static_cast<int>(r));
    std::vector<std::string> outputs;
    for (std::size_t r = 0; r < outputs_.size(); ++r)
        if (!outputs_[r][out_col::Name].text.empty())
            outputs.push_back("Output #" + std::to_string(r + 1));
    const std::size_t columns = FuzzyRuleFixedColumns + ruleInputRows_.size();
    for (FuzzyGridRow& row : rules_) {
        FuzzyCell output = ListCell(outputs, false);
        if (std::find(outputs.begin(), outputs.end(), row[rule_col::Output].text) != outputs.end())
            output.text = row[rule_col::Output].text;
        row.assign(columns, ListCell(kInputSets, false));
        row[rule_col::Output] = output;
        row[rule_col::Change] = ListCell(kChanges, false);
    }
}

std::vector<std::string> FuzzyEditor::RuleInputTitles() const
{
    std::vector<std::string> titles;
    for (int r : ruleInputRows_)
        titles.push_back("Input #" + std::to_string(r + 1));
    return titles;
}

void FuzzyEditor::Load(const FuzzyLogicRecord& unit)
{
    const bool readOnly = readOnly_;
    readOnly_ = false;  // the steps fill the grids whatever the run
    samplingInterval = ShortestText(unit.SamplingInterval);
    domainMethod = std::clamp<int>(unit.DomainMethod - 1, 0, 1);
    outputRule = std::clamp<int>(unit.OutputRule - 1, 0, 1);
    int row = 0;
    for (const FuzzyInput& in : unit.Inputs) {
        if (in.Type <= fuzzy_kind::None)
            continue;
        Choose(FuzzyGrid::Inputs, row, in_col::Type, in.Type - 1);
        FuzzyGridRow& r = inputs_[static_cast<std::size_t>(row)];
        r[in_col::Name].text = in.Name;
        NameChanged(FuzzyGrid::Inputs, row);
        ChooseIn(r[in_col::Stage], in.Stage - 1);
        ChooseIn(r[in_col::Determinand], in.DetCode - 1);
        r[in_col::Minimum].text = NumberText(in.MinVal);
        r[in_col::Maximum].text = NumberText(in.MaxVal);
        const float bounds[8] = {in.UpperDomainBound[0], in.LowerDomainBound[1], in.UpperDomainBound[1],
                                 in.LowerDomainBound[2], in.UpperDomainBound[2], in.LowerDomainBound[3],
                                 in.UpperDomainBound[3], in.LowerDomainBound[4]};
        for (int b = 0; b < 8; ++b)
            r[static_cast<std::size_t>(in_col::FirstBound + b)].text = NumberText(bounds[b]);
        ++row;
    }
    row = 0;
    for (const FuzzyOutput& out : unit.Outputs) {
        if (out.Type <= fuzzy_kind::None)
            continue;
        FuzzyGridRow& r = outputs_[static_cast<std::size_t>(row)];
        r[out_col::Name].text = out.Name;
        NameChanged(FuzzyGrid::Outputs, row);
        ChooseIn(r[out_col::Stage], out.Stage - 1);
        ChooseIn(r[out_col::Parameter], out.DetCode - 1);
        r[out_col::Minimum].text = NumberText(out.MinVal);
        r[out_col::Maximum].text = NumberText(out.MaxVal);
        const float changes[4] = {out.Change[0], out.Change[1], out.Change[3], out.Change[4]};
        for (int c = 0; c < 4; ++c)
            r[static_cast<std::size_t>(out_col::FirstChange + c)].text = NumberText(changes[c]);
        ++row;
    }
    UpdateRules();
    row = 0;
    for (const FuzzyRule& rule : unit.Rules) {
        if (rule.OutputIndex <= 0)
            continue;
        FuzzyGridRow& r = rules_[static_cast<std::size_t>(row)];
        ChooseIn(r[rule_col::Output], rule.OutputIndex - 1);
        ChooseIn(r[rule_col::Change], rule.OutValue - 1);
        for (std::size_t k = 0; k < ruleInputRows_.size() && k < rule.InputValue.size(); ++k)
            if (rule.InputValue[k] > 0)
                ChooseIn(r[FuzzyRuleFixedColumns + k], rule.InputValue[k] - 1);
        ++row;
    }
    readOnly_ = readOnly;
}

void FuzzyEditor::Store(FuzzyLogicRecord& unit) const
{
    // A sampling interval that is no positive number keeps the one the unit had:
    // the engine refuses a controller that never samples.
    const float interval = LeadingSingle(samplingInterval);
    if (std::isfinite(interval) && interval > 0)
        unit.SamplingInterval = interval;
    unit.DomainMethod = static_cast<std::int16_t>(domainMethod + 1);
    unit.OutputRule = static_cast<std::int16_t>(outputRule + 1);

    std::size_t slot = 0;
    for (const FuzzyGridRow& r : inputs_) {
        const int type = r[in_col::Type].Choice();
        if (type < 0 || slot >= unit.Inputs.size())
            continue;
        FuzzyInput& in = unit.Inputs[slot++];
        in.Type = static_cast<std::int16_t>(type + 1);
        in.Name = r[in_col::Name].text;
        in.Stage = static_cast<std::int16_t>(std::max(r[in_col::Stage].Choice(), 0) + 1);
        in.DetCode = static_cast<std::int16_t>(r[in_col::Determinand].Choice() + 1);
        in.DetName = r[in_col::Determinand].text;
        in.MinVal = NumberOf(r[in_col::Minimum]);
        in.MaxVal = NumberOf(r[in_col::Maximum]);
        float* bounds[8] = {&in.UpperDomainBound[0], &in.LowerDomainBound[1], &in.UpperDomainBound[1],
                            &in.LowerDomainBound[2], &in.UpperDomainBound[2], &in.LowerDomainBound[3],
                            &in.UpperDomainBound[3], &in.LowerDomainBound[4]};
        for (int b = 0; b < 8; ++b)
            *bounds[b] = NumberOf(r[static_cast<std::size_t>(in_col::FirstBound + b)]);
        in.UnitID = FuzzyTargetId(flowsheet_, in.Type, in.Name);
    }
    for (; slot < unit.Inputs.size(); ++slot) {
        FuzzyInput& in = unit.Inputs[slot];
        in.Type = fuzzy_kind::None;
        in.Name.clear();
        in.DetName.clear();
        in.DetCode = in.Stage = in.UnitID = 0;
    }

    slot = 0;
    for (const FuzzyGridRow& r : outputs_) {
        if (r[out_col::Name].text.empty() || slot >= unit.Outputs.size())
            continue;
        FuzzyOutput& out = unit.Outputs[slot++];
        out.Type = fuzzy_kind::Process;
        out.Name = r[out_col::Name].text;
        out.Stage = static_cast<std::int16_t>(std::max(r[out_col::Stage].Choice(), 0) + 1);
        out.DetCode = static_cast<std::int16_t>(r[out_col::Parameter].Choice() + 1);
        out.DetName = r[out_col::Parameter].text;
        out.MinVal = NumberOf(r[out_col::Minimum]);
        out.MaxVal = NumberOf(r[out_col::Maximum]);
        out.Change = {NumberOf(r[out_col::FirstChange]), NumberOf(r[out_col::FirstChange + 1]), 0,
                      NumberOf(r[out_col::FirstChange + 2]), NumberOf(r[out_col::FirstChange + 3])};
        out.UnitID = FuzzyTargetId(flowsheet_, fuzzy_kind::Process, out.Name);
    }
    unit.NumberOfOutputs = static_cast<std::int16_t>(slot);
    for (; slot < unit.Outputs.size(); ++slot)
        unit.Outputs[slot].Type = fuzzy_kind::None;

    slot = 0;
    for (const FuzzyGridRow& r : rules_) {
        const int change = r[rule_col::Change].Choice();
        if (change < 0 || slot >= unit.Rules.size())
            continue;
        FuzzyRule& rule = unit.Rules[slot++];
        rule.OutputIndex = static_cast<std::int16_t>(r[rule_col::Output].Choice() + 1);
        rule.OutValue = static_cast<std::int16_t>(change + 1);
        for (std::size_t k = 0; k < ruleInputRows_.size() && k < rule.InputValue.size(); ++k) {
            const int set = r[FuzzyRuleFixedColumns + k].Choice();
            rule.InputValue[k] = set < 0 ? IgnoredSet : static_cast<std::int16_t>(set + 1);
        }
    }
    unit.NumberOfRules = static_cast<std::int16_t>(slot);
    for (; slot < unit.Rules.size(); ++slot)
        unit.Rules[slot] = FuzzyRule{};
}

}  // namespace velda::frontend
