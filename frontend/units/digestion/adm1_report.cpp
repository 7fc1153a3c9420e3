// The ADM1 digester's part of the process report and the titles of its
// results: the sections by menu item, each over the items of its dialog.

#include "units/digestion/adm1_digester.h"

#include "shell/program_state.h"

namespace velda::frontend {

namespace {
using R = ADM1Record;
// The process type, which also keys the dialog descriptions: part 10 describes the operation
// schedule and part 20 the states.
constexpr std::int16_t Key = 850;
}  // namespace

// The titles are 43 state prompts followed by ten fixed ones. Where the dialog describes fewer
// than 43 states the gap is filled with "Value n", so the ten results keep positions 44 to 53
// whatever the description holds.
std::vector<std::string> ADM1::ResultTitles()
{
    std::vector<std::string> titles;
    const DialogItems& items = Items(Key, 20);
    for (int n = 1; n <= adm1_size::States; ++n)
        titles.push_back(static_cast<std::size_t>(n) <= items.size() ? items[static_cast<std::size_t>(n - 1)].Prompt
                                                                     : "Value " + std::to_string(n));
    // Element 53 holds the hour at which the last cleaning of the heat exchanger started.
    for (const char* title :
         {"H+, M", "CO2 (aq), M", "NH4+, M", "P(H2), bar", "P(CH4), bar", "P(CO2), bar", "P(total), bar",
          "Gas flow, m3/h @ STP", "Gas headspace, m3", "Start of the last cleaning cycle, h"})
        titles.emplace_back(title);
    return titles;
}

// The table is kept by column, not by row: table[0] collects the hours, table[1] the air and
// table[2] the ground temperatures, with one entry per schedule row in each.
ReportSection ADM1::OperationSection(const R& unit)
{
    ReportSection section;
    section.kind = ReportSection::Kind::Table;
    section.items = Items(Key, 10);
    section.columnTitles = ScheduleRowTitles(unit.operation.rows.size());
    section.table.assign(3, DialogValues());
    for (const Adm1AmbientRow& row : unit.operation.rows) {
        section.table[0].emplace_back(static_cast<double>(row.Hours));
        section.table[1].emplace_back(static_cast<double>(row.AirTemp));
        section.table[2].emplace_back(static_cast<double>(row.GroundTemp));
    }
    // One item per column. A longer description is cut to three, a shorter one stays as it is.
    if (section.items.size() > 3)
        section.items.resize(3);
    return section;
}

// Takes elements 1 to 43 of the start slot, so the results from element 44 on stay out of the
// section.
ReportSection ADM1::InitialSection(const R& unit)
{
    ReportSection section;
    section.items = Items(Key, 20);
    for (int n = 1; n <= adm1_size::States; ++n)
        section.values.emplace_back(unit.state[StartSlot].At(n));
    // Items and values pair by position, so descriptions beyond the 43 values are dropped.
    if (section.items.size() > section.values.size())
        section.items.resize(section.values.size());
    return section;
}

// The values used against those of a new unit, made on a scratch record.
ReportSection ADM1::NonDefault(R& unit, UnitRole role)
{
    // SetDefaults overwrites the record it is given, hence the copy: the unit itself must keep its
    // values.
    R defaults = unit;
    SetDefaults(defaults);
    ReportSection section = DeclaredSection(role, unit);
    // Both sides are built for the same role, so entry i of the defaults belongs to entry i of the
    // values.
    section.defaults = DeclaredSection(role, defaults).values;
    section.kind = ReportSection::Kind::NonDefault;
    section.columnTitles = {"Value used", "Default"};
    return section;
}

// Only names the results file and its columns; no line of it is read here.
ReportSection ADM1::ResultsSeries(const R& unit)
{
    ReportSection section;
    section.kind = ReportSection::Kind::TimeSeries;
    const ProgramState* state = Services().state;
    // The file name needs the current works and run. Without them the section goes back with its
    // kind set but no file and no titles.
    if (state == nullptr)
        return section;
    section.file = Services().resultsFilePath(ResultFileName(state->currentWorksId, state->currentRunId, unit.ID));
    section.stages = 0;  // a line holds no stage
    section.columnTitles = ResultTitles();
    section.formats.assign(section.columnTitles.size(), "0.0");
    return section;
}

// Item 10 joins the data sections and both comparisons but leaves out the initial state and the
// results, which have items 70 and 90. An unknown item gives an empty list.
std::vector<ReportSection> ADM1::Report(R& unit, std::int16_t kind)
{
    // Kept as lambdas so that a section is built only for the items that ask for it.
    auto staticData = [&] { return DeclaredSection(UnitRole::EditStaticData, unit); };
    auto model = [&] { return DeclaredSection(UnitRole::EditCalibSwg, unit); };
    auto operating = [&] { return DeclaredSection(UnitRole::EditCalibUnit, unit); };
    switch (kind) {
    case 10:
        return {staticData(),
                OperationSection(unit),
                model(),
                operating(),
                NonDefault(unit, UnitRole::EditCalibSwg),
                NonDefault(unit, UnitRole::EditCalibUnit)};
    case 20: return {staticData()};
    case 30: return {OperationSection(unit)};
    case 50: return {model()};
    case 60: return {operating()};
    case 70: return {InitialSection(unit)};
    case 80: return {NonDefault(unit, UnitRole::EditCalibSwg), NonDefault(unit, UnitRole::EditCalibUnit)};
    case 90: return {ResultsSeries(unit)};
    default: return {};
    }
}

}  // namespace velda::frontend
