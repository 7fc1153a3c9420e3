/*
 * Rewrites engine messages so that a line refusing a row of the process table speaks of the unit
 * behind that row. The text is cut at its line feeds, the row number is read out of the line and
 * looked up in the process map, and the engine's words after the table's name choose the advice. A
 * line that yields no row number, or whose row is not in the map, is passed on word for word.
 */
#include "run/engine_refusal.h"

#include <charconv>

namespace velda::frontend {

namespace {

constexpr std::string_view kRow = "unit ";
constexpr std::string_view kOfTable = " of the ProcessTable";

// What the engine found of the row, said as what the person can change.
std::string WhatToChange(std::string_view rest)
{
    // The tests run in order and the first phrase found decides, so they must match the engine's
    // wording exactly; a reworded message falls through to the general sentence at the end.
    if (rest.find("does not fit its slices") != std::string_view::npos)
        return "the engine cannot run it on its data as they stand. Look in its dialogs for a stage, layer or zone "
               "of no volume or area, a stage number (wastage, control, a recycle's ends) outside its stages, or "
               "more stages than its model takes, and correct it there.";
    if (rest.find("names a stream") != std::string_view::npos)
        return "a port of it is joined to no stream the engine was given: check its Connections and join the "
               "port, or remove the unit.";
    if (rest.find("which is no model of the engine") != std::string_view::npos)
        return "its model is none the engine runs: choose another model in its first dialog.";
    if (rest.find("starts a slice") != std::string_view::npos)
        return "the program laid its data out for the engine wrongly, which no entry of the works causes: save "
               "the works and report the fault.";
    // The text passed in still begins with its space, which is what separates it from "it".
    return "the engine refused its data (it" + std::string(rest) + "). Check them in its dialogs.";
}

std::string TellLine(std::string_view line, const std::vector<ProcessMapEntry>& map, const RefusedUnitName& nameOf)
{
    const std::size_t at = line.find(kRow);
    const std::size_t table = line.find(kOfTable);
    // In "unit 3 of the ProcessTable" the row starts at 5 and the table's words at 6, giving one
    // digit. The last test also keeps the unsigned length below from wrapping when the table's
    // words come first.
    if (at == std::string_view::npos || table == std::string_view::npos || table <= at + kRow.size())
        return std::string(line);
    std::int32_t row = 0;
    const std::string_view digits = line.substr(at + kRow.size(), table - at - kRow.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    // from_chars stops at the first character that is no digit, so "3a" would pass as 3 without
    // the check on the end.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::string(line);
    for (const ProcessMapEntry& entry : map) {
        if (entry.process != row)
            continue;
        std::string name = nameOf ? nameOf(entry.typeCode, entry.unitId) : std::string();
        if (name.empty())
            name = "number " + std::to_string(entry.unitId) + " of type " + std::to_string(entry.typeCode);
        else
            name = "\"" + name + "\"";
        std::string_view rest = line.substr(table + kOfTable.size());
        // The engine's model code in brackets is the kind already named.
        if (rest.rfind(" (model code", 0) == 0)
            if (const std::size_t close = rest.find(')'); close != std::string_view::npos)
                rest.remove_prefix(close + 1);
        // What stood before the row is kept: "Refused: unit 3 of ..." becomes "Refused: the unit
        // "PST 1": ...".
        return std::string(line.substr(0, at)) + "the unit " + name + ": " + WhatToChange(rest);
    }
    return std::string(line);
}

}  // namespace

std::string TellRefusedUnits(std::string_view said, const std::vector<ProcessMapEntry>& map,
                             const RefusedUnitName& nameOf)
{
    std::string told;
    for (std::size_t from = 0; from < said.size();) {
        std::size_t end = said.find('\n', from);
        if (end == std::string_view::npos)
            end = said.size();
        std::string_view line = said.substr(from, end - from);
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr)
            line.remove_suffix(1);
        told += TellLine(line, map, nameOf);
        // A line gets back the ending it came with, and a last line without a line feed gains
        // none.
        if (end < said.size())
            told += cr ? "\r\n" : "\n";
        from = end + 1;
    }
    return told;
}

}  // namespace velda::frontend
