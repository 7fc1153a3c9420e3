// The user-model units in the engine arrays. The layouts are the contract of
// the user-model plug-in: the parameter block begins with the model code and
// the lengths of its groups, the operation block with the lengths of its own.

#include "units/user/user_stub.h"

#include "shell/program_state.h"
#include "units/framework/results_lines.h"
#include "works/unit_result_file.h"

#include <algorithm>

namespace velda::frontend {

using user_model::UserUnit;

namespace {

// Turns an int into an index or a size. A negative number becomes 0 instead of wrapping to a huge
// unsigned value.
std::size_t At(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

int States(const UserUnit& u) { return u.definition.stateCount; }

int Derived(const UserUnit& u) { return u.definition.derivedCount; }

// Model, U, K, S, stages, recycles, unit specification 3..U, kinetics, stoichiometry, switching values.
std::vector<double> ParameterBlock(const UserUnit& u)
{
    // The six leading numbers give the lengths by which the rest is divided, so each group must
    // have exactly its declared length; missing values are filled with 0. Stages and recycles are
    // items 1 and 2 of the unit specification and stand in the lead, which is why that group
    // starts at 3. With U=4, K=2, S=1 and no switching values the block has 6 + 2 + 2 + 1 = 11
    // numbers. The switching values come last, and their count is not among the six.
    const auto& d = u.definition;
    std::vector<double> block{static_cast<double>(u.model),          static_cast<double>(d.unitSpecCount),
                              static_cast<double>(d.kineticsCount),  static_cast<double>(d.stoichiometryCount),
                              static_cast<double>(u.numberOfStages), static_cast<double>(u.numberOfRecycles)};
    for (int i = 3; i <= d.unitSpecCount; ++i)
        block.push_back(At(i) <= u.unitSpecification.size() ? u.unitSpecification[At(i - 1)] : 0.0);
    auto add = [&block](const std::vector<float>& values, int count) {
        for (int i = 0; i < count; ++i)
            block.push_back(At(i) < values.size() ? values[At(i)] : 0.0);
    };
    add(u.kineticsCalibration, d.kineticsCount);
    add(u.stoichiometry, d.stoichiometryCount);
    add(u.switchingParameters, d.switchingCount);
    return block;
}

// State-major, stage-minor: state 1 of every stage, then state 2, ...
std::vector<double> StateSlice(const UserUnit& u, int column)
{
    // The unit stores its values by stage and then state, so the loops are turned round here. With
    // 2 states and 3 stages the order is state 1 in stages 1, 2, 3, then state 2 in stages 1, 2,
    // 3. UnpackResults reads the results back in the same order. The column selects one of the
    // value sets kept for each state.
    std::vector<double> slice;
    for (int j = 0; j < States(u); ++j)
        for (const auto& stage : u.stateValues)
            slice.push_back(At(j) < stage.size() ? stage[At(j)][At(column)] : 0.0);
    return slice;
}

// C, D x n, the operation values in force, the distribution item by item, the recycles.
std::vector<double> OperationBlock(const UserUnit& u, double elapsedHours)
{
    const int stages = u.numberOfStages;
    const int distribution = u.definition.distributionCount;
    std::vector<double> block{static_cast<double>(u.operationColumnCount), static_cast<double>(distribution * stages)};
    // Walks back from the last schedule row to the latest one that has already begun, which needs
    // the rows in ascending order of hours. With rows at 0, 6 and 12 hours and 8 hours elapsed,
    // row 12 is passed over and row 6 is used. Row 0 applies even when its own hour has not come.
    int row = std::max(u.scheduleRowCount - 1, 0);
    while (row > 0 && u.schedule[At(row)].hours > elapsedHours)
        --row;
    // The checked access raises std::out_of_range for a unit whose schedule has no rows at all.
    const auto& values = u.schedule.at(At(row)).values;
    for (int c = 0; c < u.operationColumnCount; ++c)
        block.push_back(At(c) < values.size() ? values[At(c)] : 0.0);
    // The unit keeps its distribution by stage and then item, whereas the block wants all stages
    // of one item together. Absent values go in as 0, so that the group keeps the D x n length
    // announced at the front.
    for (int j = 0; j < distribution; ++j)
        for (int s = 0; s < stages; ++s)
            block.push_back(At(s) < u.distributionValues.size() && At(j) < u.distributionValues[At(s)].size()
                                ? u.distributionValues[At(s)][At(j)]
                                : 0.0);
    // Each recycle adds three numbers: from stage, to stage and flow. Their number is not in this
    // block; it travels as the sixth number of the parameter block.
    for (int r = 0; r < u.numberOfRecycles && At(r) < u.recycles.size(); ++r) {
        block.push_back(u.recycles[At(r)].fromStage);
        block.push_back(u.recycles[At(r)].toStage);
        block.push_back(u.recycles[At(r)].stageFlow);
    }
    return block;
}

}  // namespace

// Hands each unit to the engine with its links, parameters, the state set the pass asks for, and
// zeroed room for one output per derived value and stage. The first status other than 0 ends the
// loop, so the units after it are not registered.
MessageNumber UserStub::RegisterProcesses(EnginePass& pass)
{
    for (const auto& unit : units_.Units()) {
        const UserUnit& u = *unit;
        std::array<LinkId, 3> inlets{}, outlets{};
        for (std::size_t j = 0; j < 3; ++j) {
            // The engine's link type receives no negative numbers: a negative link of the unit is
            // passed on as 0.
            inlets[j] = static_cast<LinkId>(std::max(u.inletLink[j], 0));
            outlets[j] = static_cast<LinkId>(std::max(u.outletLink[j], 0));
        }
        const std::vector<double> parameters = ParameterBlock(u);
        const std::vector<double> states = StateSlice(u, pass.stateSet);
        const std::vector<double> outputs(At(Derived(u) * u.numberOfStages), 0.0);
        if (const MessageNumber status =
                RegisterUnit(pass, u.id, UserModelType, inlets, outlets, UserModelType, parameters, states, outputs))
            return status;
    }
    return 0;
}

// Adds the operation blocks in the same unit order in which RegisterProcesses registers the units.
// The elapsed time of the pass decides which schedule row each unit contributes.
MessageNumber UserStub::PackOperation(EnginePass& pass)
{
    for (const auto& unit : units_.Units())
        PackUnitOperation(pass, OperationBlock(*unit, pass.elapsedHours));
    return 0;
}

// Copies the engine's results back into the units. Only column 1 of the states is written; column
// 0 keeps its values.
MessageNumber UserStub::UnpackResults(EnginePass& pass)
{
    for (const auto& unit : units_.Units()) {
        UserUnit& u = *unit;
        const int stages = u.numberOfStages;
        const auto states = pass.ResultsOf(u.id, UserModelType).states.Take(States(u) * stages);
        for (int j = 0; j < States(u); ++j)
            for (int s = 0; s < stages; ++s) {
                // The place of state j in stage s, both from 0, in the layout of StateSlice: with
                // 3 stages, state 1 of stage 2 is at 1 * 3 + 2 = 5. Where the results or the
                // unit's own arrays are shorter than the definition asks, the value is passed over
                // and the old one stays.
                const std::size_t k = At(j * stages + s);
                if (k < states.size() && At(s) < u.stateValues.size() && At(j) < u.stateValues[At(s)].size())
                    u.stateValues[At(s)][At(j)][1] = static_cast<float>(states[k]);
            }
        const auto outputs = pass.ResultsOf(u.id, UserModelType).outputs.Take(Derived(u) * stages);
        for (int j = 0; j < Derived(u); ++j)
            for (int s = 0; s < stages; ++s) {
                const std::size_t k = At(j * stages + s);
                if (k < outputs.size() && At(s) < u.derivedValues.size() && At(j) < u.derivedValues[At(s)].size())
                    u.derivedValues[At(s)][At(j)] = static_cast<float>(outputs[k]);
            }
    }
    return 0;
}

// Returns the first finding and remembers its unit for CheckFindingPlace; the units behind it are
// not examined in that call. A single 0 among the three inlets and three outlets counts as a
// missing connection. A negative link passes here, and RegisterProcesses later turns it into 0.
MessageNumber UserStub::CheckConnections()
{
    lastFinding_ = 0;
    for (const auto& unit : units_.Units()) {
        UserUnit& u = *unit;
        u.error = 0;
        for (std::size_t j = 0; j < 3 && u.error == 0; ++j)
            if (u.inletLink[j] == 0 || u.outletLink[j] == 0)
                u.error = user_message::ConnectionMissing;
        // a unit placed without choosing a model has nothing the plug-in could run
        if (u.error == 0 && (u.model <= 0 || !u.hasDefinition))
            u.error = user_message::NoModel;
        if (u.error != 0) {
            lastFinding_ = u.id;
            return u.error;
        }
    }
    return 0;
}

// Names the unit found by the latest CheckConnections, whatever message number is passed in; the
// text is empty when that check found nothing.
std::string UserStub::CheckFindingPlace(MessageNumber) const
{
    return lastFinding_ > 0 ? UnitName(lastFinding_) : std::string();
}

// OpenResultsFiles and ShowResults both take the name from here, so the view looks for the same
// file that the run wrote.
std::string UserStub::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(UserModelType, works, run, unit);
}

void UserStub::OpenResultsFiles()
{
    const ProgramState* state = services_.state;
    for (const auto& unit : units_.Units()) {
        // Channel 0 means no file. It is reset before the tests, so a unit whose report was
        // switched off does not go on with the channel of an earlier run, and WriteResultsLine
        // passes it over.
        unit->channel = 0;
        if (!unit->report || state == nullptr)
            continue;
        const std::string name = ResultFileName(state->currentWorksId, state->currentRunId, unit->id);
        if (!name.empty())
            unit->channel = services_.openResultsFile(name);
    }
}

MessageNumber UserStub::WriteResultsLine(int stateSet)
{
    const double hours = services_.elapsedHours();
    for (const auto& unit : units_.Units()) {
        const UserUnit& u = *unit;
        if (!u.report || u.channel <= 0)
            continue;
        std::ostream* out = services_.resultsFile(u.channel);
        if (out == nullptr)
            continue;
        // Any state set from 1 up writes column 1, the one UnpackResults fills; 0 or less writes
        // column 0.
        const int column = stateSet >= 1 ? 1 : 0;
        for (int s = 0; s < u.numberOfStages && At(s) < u.stateValues.size(); ++s) {
            ResultsLine line;
            // One line per stage: hours, stage number from 1, the states, then the derived values.
            // ShowResults lists its column names in the same order of states and derived values,
            // so a change here must be made there too.
            line.Double(hours).Integer(s + 1);
            for (int j = 0; j < States(u); ++j)
                line.Single(u.stateValues[At(s)][At(j)][At(column)]);
            for (int j = 0; j < Derived(u) && At(s) < u.derivedValues.size(); ++j)
                line.Single(u.derivedValues[At(s)][At(j)]);
            line.WriteTo(*out);
        }
    }
    return 0;
}

// An unknown unit or an absent program state shows nothing and returns 0. The column names are the
// prompts of the definition's state and derived items, without names for the leading hours and
// stage number.
MessageNumber UserStub::ShowResults(UnitId unit)
{
    const UserUnit* u = Unit(unit);
    const ProgramState* state = services_.state;
    if (u == nullptr || state == nullptr)
        return 0;
    UnitResultsView view;
    view.typeCode = UserModelType;
    view.unitName = u->name;
    for (int j = 0; j < States(*u); ++j)
        view.columnNames.push_back(u->definition.stateItems[At(j)].Prompt);
    for (int j = 0; j < Derived(*u); ++j)
        view.columnNames.push_back(u->definition.derivedItems[At(j)].Prompt);
    view.formats.assign(view.columnNames.size(), "0.0");
    view.stages = u->numberOfStages;
    view.file = services_.resultsFilePath(ResultFileName(state->currentWorksId, state->currentRunId, unit));
    return services_.showResults(view);
}

}  // namespace velda::frontend
