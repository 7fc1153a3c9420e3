/*
 * Turns the open run's facts, the chosen options and the flowsheet into the text of a PFS project
 * file and writes it. PfsFileText builds the whole text in memory, the header block first and then
 * one block per inlet, outlet, process, stream and node, leaving out deleted entries. WritePfsFile
 * checks the folder and hands that text on to be written whole. DuplicateNameMessages stands
 * apart: it only reports repeated names and does not stop the writing.
 */
#include "coupling/pfs_writer.h"

#include "dialogs/dialog_dates.h"
#include "shell/file_door.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <system_error>

namespace velda::frontend {
namespace {

// A name in single quotes, each quote of the name doubled.
std::string Quoted(std::string_view name)
{
    // Doubling keeps a quote in the name from ending it early: Tank 'A' becomes 'Tank ''A'''.
    std::string out = "'";
    for (char c : name) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

std::string Number(double value)
{
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // with a decimal point whatever the locale: 0.1 gives "0.1" and 24.0 gives "24".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const FlowsheetProcess* ProcessOf(const Flowsheet& fs, std::int16_t id)
{
    // Id 0 means that the stream has no process at that end, and index 0 from the search means not
    // found; both give null. The pointer leads into the flowsheet's own list, so it lasts only as
    // long as that list is unchanged.
    const int p = id == 0 ? 0 : fs.FindProcessIndex(id);
    return p == 0 ? nullptr : &fs.processes[p];
}

constexpr const char* kUsedBefore = " has been previously used. If this name is used when ";
constexpr const char* kProcessMismatch =
    "importing or exporting data from VELDA the process that is used may not match ";
constexpr const char* kStreamMismatch =
    "importing or exporting data from VELDA the process or stream that is used may not match ";
constexpr const char* kRest = "the one that you were expecting. If that is the case please change at least one "
                              "name. Then save the works using File/Save Works As. Then save the run using "
                              "File/Save Run As. Finally, recreate this PFS file and any other ICS files that "
                              "may have been affected by the name change.";

}  // namespace

std::vector<std::string> DuplicateNameMessages(const Flowsheet& fs)
{
    std::vector<std::string> messages;
    // One set serves both loops, so a stream "TANK 1" is reported when a process is called "Tank
    // 1". Only the first holder of a name goes unreported: three equal names give two messages.
    std::set<std::string> names;
    for (const FlowsheetProcess& p : fs.processes)
        if (!p.deleted && !names.insert(Lower(p.name)).second)
            messages.push_back(p.name + kUsedBefore + kProcessMismatch + kRest);
    for (const FlowstreamLink& l : fs.links)
        if (!l.deleted && !names.insert(Lower(l.name)).second)
            messages.push_back(l.name + kUsedBefore + kStreamMismatch + kRest);
    return messages;
}

std::string PfsFileText(const PfsRunFacts& run, const PfsChoices& choices, const Flowsheet& fs)
{
    std::string t;
    auto line = [&t](const std::string& text) { t += text + "\n"; };
    line("[VELDA_SIMULATION_BLOCK]");
    line("  DATABASE_NAME = " + Quoted(run.database.string()));
    line("  WORK_ID = " + std::to_string(run.works));
    line("  RUN_ID = " + std::to_string(run.run));
    line("  OLD_RUN = " + std::to_string(choices.baseRun));
    // Not a yes/no flag like the two actions below, where -1 stands for yes: here 0 is the start
    // of the base run and -1 its end.
    line(std::string("  START_CODE = ") + (choices.startOfBaseRun ? "0" : "-1"));
    line(std::string("  CLOSE_ACTION = ") + (choices.closeAutomatically ? "-1" : "0"));
    line(std::string("  RUN_ACTION = ") + (choices.runImmediately ? "-1" : "0"));
    line("  START_DATE = # " + FormatDateSerial(run.start, "yyyy-mm-dd hh:nn") + " #");
    line("  END_DATE = # " + FormatDateSerial(run.end, "yyyy-mm-dd hh:nn") + " #");
    line("  INPUT_INTERVAL = " + Number(run.inputInterval));
    line("  OUTPUT_INTERVAL = " + Number(run.outputInterval));
    line("EndSect");

    for (const FlowstreamLink& l : fs.links) {
        // A stream is an inlet by the type of the process it comes from. One with no source
        // process gives null here and gets no inlet block.
        const FlowsheetProcess* from = l.deleted ? nullptr : ProcessOf(fs, l.fromProcessId);
        if (from != nullptr &&
            (from->typeCode == 0 || from->typeCode == 5 || from->typeCode == 10 || from->typeCode == 15)) {
            line("[INLETS]");
            line("  INLET = " + Quoted(l.name));
            line("EndSect");
        }
    }
    for (const FlowstreamLink& l : fs.links) {
        if (l.deleted)
            continue;
        const FlowsheetProcess* to = ProcessOf(fs, l.toProcessId);
        // A stream is an outlet when it ends at no process (id 0) or at one of two process types.
        // One whose target id is not found gets no block, and a stream may appear both as inlet
        // and as outlet.
        if (l.toProcessId == 0) {
            line("[OUTLETS]");
            line("  OUTLETS = " + Quoted(l.name));
            line("EndSect");
        } else if (to != nullptr && (to->typeCode == 10800 || to->typeCode == 10900)) {
            line("[OUTLETS]");
            line("  OUTLET = " + Quoted(l.name));
            line("EndSect");
        }
    }
    for (const FlowsheetProcess& p : fs.processes) {
        if (p.deleted)
            continue;
        line("[PROCESS]");
        line("  Name = " + Quoted(p.name));
        // Index carries the process's id, and ID its index. From and To in the stream blocks are
        // process ids, so they match Index and not ID.
        line("  Index = " + std::to_string(p.id));
        line("  Stages = " + std::to_string(p.numberOfStages));
        line("  Model = " + std::to_string(p.typeCode));
        line("  SubModel = " + std::to_string(p.model));
        line("  ID = " + std::to_string(p.index));
        line("  X = " + Number(p.x));
        line("  Y = " + Number(p.y));
        line("EndSect");
    }
    for (const FlowstreamLink& l : fs.links) {
        if (l.deleted)
            continue;
        line("[STREAM]");
        line("  Name = " + Quoted(l.name));
        line("  From = " + std::to_string(l.fromProcessId));
        line("  To = " + std::to_string(l.toProcessId));
        line("  Outlet = " + std::to_string(l.fromProcessOutlet));
        line("  Inlet = " + std::to_string(l.toProcessInlet));
        line("ID = " + std::to_string(l.id));
        line("EndSect");
    }
    for (const LinkNode& n : fs.nodes) {
        if (n.deleted)
            continue;
        line("[NODE]");
        line("  X = " + Number(n.x));
        line("  Y = " + Number(n.y));
        line("  Stream = " + std::to_string(n.linkId));
        line("  In = " + std::to_string(n.inSegmentId));
        line("  Out = " + std::to_string(n.outSegmentId));
        line("EndSect");
    }
    return t;
}

bool WritePfsFile(const std::filesystem::path& file, const PfsRunFacts& run, const PfsChoices& choices,
                  const Flowsheet& flowsheet, std::string& why)
{
    std::error_code ec;
    // A bare file name has an empty parent path, which would fail the folder test; "." stands for
    // it.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec)) {
        why = "The folder " + folder.string() + " does not exist";
        return false;
    }
    // Written whole under a fresh name beside it, then renamed over it: never through a link.
    if (std::string failed; !WriteWholeFile(file, "a PFS project file", PfsFileText(run, choices, flowsheet), failed)) {
        // Takes the last character off the reason, so that a sentence ending in a full stop
        // matches the folder message above, which has none.
        why = file.string() + " " + failed.substr(0, failed.size() - 1);
        return false;
    }
    return true;
}

}  // namespace velda::frontend
