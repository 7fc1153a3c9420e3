/*
 * Grid cells go through a shared set of steps here: blank tests, number parsing, name lookup in
 * the works, then a record appended to StudyRecords. The four readers each clear their own list
 * first and stop at the first fault, so after a refusal the list holds just the rows read before
 * it and must not be run. ReadParameterRows has to come before ReadLinkRows, which walks the
 * parameter records and writes link ranges into them. List positions from 0 become numbers from 1
 * in the records. ReadDataRows and ReadConstraintRows share ReadSource to turn a name into a
 * stream or unit.
 */
#include "calibration/study_rows.h"

#include "dialogs/dialog_item.h"

#include <algorithm>
#include <cctype>

namespace velda::frontend::calibration {

namespace {

// Names match whatever the case of their letters, so "Tank 1" finds "TANK 1". The sizes are
// compared first because std::equal is given no end for b and would read past a shorter one. The
// casts to unsigned char are needed because std::tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// An empty string is blank too, since the search then finds nothing and gives npos.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The number of a cell: empty is 0; other text that is not a number refuses the row.
std::optional<RowFault> Number(const std::string& cell, const std::string& where, const char* field, double& value)
{
    // The blank test comes first so that an empty cell becomes 0 instead of being judged as text.
    // On a fault the value is left as it was.
    if (Blank(cell)) {
        value = 0;
        return std::nullopt;
    }
    if (!IsNumericText(cell))
        return RowFault{where + ": the " + field + " \"" + cell + "\" is not a number."};
    value = LeadingNumber(cell);
    return std::nullopt;
}

// A weight below 0 turns the minimiser's search into one for the worst fit.
std::optional<RowFault> NotNegative(double weight, const std::string& cell, const std::string& where,
                                    const char* rewarded)
{
    // A weight of exactly 0 passes, and so does an empty cell, which Number has already turned
    // into 0. The test needs the parsed weight, so callers run Number first; the cell text is
    // passed along to be quoted as it was typed.
    if (weight >= 0)
        return std::nullopt;
    return RowFault{where + ": the weight " + cell + " is below 0; a negative weight would reward " + rewarded + "."};
}

// Rows count from 0 in the vectors but from 1 in messages: row 0 of "data" reads "Row 1 of the
// data".
std::string Where(const char* grid, std::size_t row) { return "Row " + std::to_string(row + 1) + " of the " + grid; }

// The search is case-sensitive and the order decides: a text holding both "Cap" and "Ope" gives
// -1, and one with neither falls through to -3. The negative codes keep cost terms apart from the
// parameters, which are numbered from 1.
std::int16_t CostKind(const std::string& text)
{
    if (text.find("Cap") != std::string::npos)
        return -1;
    if (text.find("Ope") != std::string::npos)
        return -2;
    return -3;
}

// A data or constraint row's output: its stream, or its unit's model, type and index.
std::optional<RowFault> ReadSource(const OutputRow& row, const std::string& where, const WorksNames& names,
                                   std::int16_t& kind, std::int16_t& source, std::int16_t& type, std::int16_t& unit)
{
    // Every kind other than 0 is stored as 1, so the record holds no third value.
    kind = static_cast<std::int16_t>(row.kind == 0 ? 0 : 1);
    if (kind == 0) {
        const FlowstreamLink* link = names.Stream(row.name);
        if (link == nullptr)
            return RowFault{where + ": there is no stream named \"" + row.name + "\"."};
        // For a stream the source is the link's id, with type and unit set to 0. For a process the
        // same field carries the model instead, so source can be read only together with kind.
        source = link->id, type = 0, unit = 0;
    } else {
        const FlowsheetProcess* process = names.Process(row.name);
        if (process == nullptr)
            return RowFault{where + ": there is no unit named \"" + row.name + "\"."};
        source = process->model, type = process->typeCode, unit = process->index;
    }
    return std::nullopt;
}

}  // namespace

// Deleted entries are passed over, and of several processes with one name the first in the list
// wins. A null list finds nothing. The result points into the list itself, so it must not be kept
// beyond a change to that list.
const FlowsheetProcess* WorksNames::Process(const std::string& name) const
{
    if (processes != nullptr)
        for (const FlowsheetProcess& p : *processes)
            if (!p.deleted && SameName(p.name, name))
                return &p;
    return nullptr;
}

// A stream is found by its own name or by the text StreamChoiceText makes for it. That text needs
// the process list, so with processes null the stream's own name alone can match. The first link
// that fits either way is returned.
const FlowstreamLink* WorksNames::Stream(const std::string& name) const
{
    if (links != nullptr)
        for (const FlowstreamLink& l : *links)
            if (!l.deleted &&
                (SameName(l.name, name) || (processes != nullptr && SameName(StreamChoiceText(*processes, l), name))))
                return &l;
    return nullptr;
}

std::optional<RowFault> ReadParameterRows(const std::vector<ParameterRow>& rows, StudyKind kind,
                                          const WorksNames& names, StudyRecords& records)
{
    records.parameters.clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ParameterRow& row = rows[r];
        const std::string where = Where("parameters", r);
        // An empty row is passed over, not the end of the list: the rows below it count.
        if (Blank(row.unit) && Blank(row.lower) && Blank(row.upper) && Blank(row.weight))
            continue;
        // A cost term is priced, not varied: it needs no bounds. A parameter does.
        const bool costTerm = kind == StudyKind::Optimisation && row.parameterText.find("cost") != std::string::npos;
        // Rows that are wholly blank have already been skipped, so a row with just a unit or a
        // lower bound is refused here instead of being dropped unnoticed. An upper bound typed as
        // 0 is filled and passes.
        if (!costTerm && Blank(row.upper))
            return RowFault{where + ": its upper bound is empty; a parameter is varied between its bounds."};
        const FlowsheetProcess* process = names.Process(row.unit);
        if (process == nullptr)
            return RowFault{where + ": there is no unit named \"" + row.unit + "\"."};
        // Zero initialisation matters: in a calibration costWeight is not set below and stays 0.
        OptimParameter p{};
        p.processId = process->id;
        p.unitIndex = process->index;
        p.model = process->model;
        p.processType = process->typeCode;
        p.stage = static_cast<std::int16_t>(row.stageIndex + 1);
        p.parameter = static_cast<std::int16_t>(row.parameterIndex + 1);
        // The code from the text replaces the list position set just above, so for a cost term
        // parameterIndex has no effect.
        if (costTerm)
            p.parameter = CostKind(row.parameterText);
        if (auto fault = Number(row.lower, where, "lower bound", p.lower))
            return fault;
        if (auto fault = Number(row.upper, where, "upper bound", p.upper))
            return fault;
        // In a calibration the weight cell is not parsed, so text in it cannot refuse the row.
        if (kind == StudyKind::Optimisation)
            if (auto fault = Number(row.weight, where, "cost weight", p.costWeight))
                return fault;
        records.parameters.push_back(p);
    }
    // The partition is stable, so both groups keep their grid order: parameters 3, -1, 2 become 3,
    // 2, -1. A record's place can therefore differ from its row in the grid.
    if (kind == StudyKind::Optimisation)
        // The optimiser varies the decision parameters, which come first.
        std::stable_partition(records.parameters.begin(), records.parameters.end(),
                              [](const OptimParameter& p) { return p.parameter > 0; });
    return std::nullopt;
}

std::optional<RowFault> ReadLinkRows(const std::vector<LinkRow>& rows, const WorksNames& names, StudyRecords& records)
{
    records.links.clear();
    // The ranges are reset along with the list, so that a fault further down leaves no parameter
    // pointing at links that were cleared.
    for (OptimParameter& p : records.parameters)
        p.links.linked.first = 0, p.links.linked.count = 0;
    for (std::size_t r = 0; r < records.parameters.size(); ++r) {
        OptimParameter& p = records.parameters[r];
        // Link positions count from 1, so this is the place the next link added would take.
        const std::int16_t first = static_cast<std::int16_t>(records.links.size() + 1);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const LinkRow& row = rows[k];
            if (row.masterRow != static_cast<int>(r + 1))
                continue;
            const FlowsheetProcess* process = names.Process(row.unit);
            if (process == nullptr)
                return RowFault{Where("links", k) + ": there is no unit named \"" + row.unit + "\"."};
            const LinkedParameterEntry entry{static_cast<std::int16_t>(row.masterRow), process->index,
                                             static_cast<std::int16_t>(row.stageIndex + 1)};
            records.links.push_back(entry);
        }
        // The range is written even when no link was added. With two links on the first parameter,
        // none on the second and one on the third, the ranges (first, count) are (1, 2), (3, 0)
        // and (3, 1); first means nothing where count is 0.
        p.links.linked.first = first;
        p.links.linked.count = static_cast<std::int16_t>(records.links.size() + 1 - first);
    }
    return std::nullopt;
}

std::optional<RowFault> ReadDataRows(const std::vector<OutputRow>& rows, const WorksNames& names, StudyRecords& records)
{
    records.points.clear();
    // The first blank time ends the list, unlike the parameter rows, where blank ones are skipped.
    // Times "0", "5", "", "10" give two points, and the row with "10" is not read.
    for (std::size_t r = 0; r < rows.size() && !Blank(rows[r].time); ++r) {
        const OutputRow& row = rows[r];
        const std::string where = Where("data", r);
        CriterionPoint p{};
        if (auto fault = Number(row.time, where, "time", p.time))
            return fault;
        if (auto fault = Number(row.observed, where, "value", p.observed))
            return fault;
        if (auto fault = Number(row.weight, where, "weight", p.weight))
            return fault;
        if (auto fault = NotNegative(p.weight, row.weight, where, "a misfit"))
            return fault;
        if (auto fault = Number(row.lower, where, "lower bound", p.lower))
            return fault;
        if (auto fault = Number(row.upper, where, "upper bound", p.upper))
            return fault;
        // ReadSource fills these four fields through references; a name that is not found refuses
        // the row before the point is added.
        if (auto fault = ReadSource(row, where, names, p.sourceKind, p.source, p.processType, p.unitIndex))
            return fault;
        p.stage = static_cast<std::int16_t>(row.stageIndex + 1);
        p.output = static_cast<std::int16_t>(row.outputIndex + 1);
        records.points.push_back(p);
    }
    return std::nullopt;
}

std::optional<RowFault> ReadConstraintRows(const std::vector<OutputRow>& rows, const WorksNames& names,
                                           StudyRecords& records)
{
    records.constraints.clear();
    // A blank lower bound ends the list, even if the row has an upper bound. A constraint with
    // just an upper limit therefore needs a number typed in its lower cell, such as 0.
    for (std::size_t r = 0; r < rows.size() && !Blank(rows[r].lower); ++r) {
        const OutputRow& row = rows[r];
        const std::string where = Where("constraints", r);
        OptConstraint c{};
        if (auto fault = Number(row.weight, where, "weight", c.weight))
            return fault;
        if (auto fault = NotNegative(c.weight, row.weight, where, "breaking the limit"))
            return fault;
        // The loop condition has ruled out a blank here, so the rule that empty counts as 0 can
        // apply to the weight and the upper bound but not to this cell.
        if (auto fault = Number(row.lower, where, "lower bound", c.lower))
            return fault;
        if (auto fault = Number(row.upper, where, "upper bound", c.upper))
            return fault;
        if (auto fault = ReadSource(row, where, names, c.sourceKind, c.source, c.processType, c.unitIndex))
            return fault;
        c.stage = static_cast<std::int16_t>(row.stageIndex + 1);
        c.output = static_cast<std::int16_t>(row.outputIndex + 1);
        records.constraints.push_back(c);
    }
    return std::nullopt;
}

}  // namespace velda::frontend::calibration
