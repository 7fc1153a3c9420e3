#include "coupling/rqm_files.h"

#include "coupling/output_file_check.h"
#include "dialogs/dialog_item.h"
#include "run/run_checks.h"
#include "run/run_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace velda::frontend {

namespace {

bool Contains(std::string_view line, std::string_view what) { return line.find(what) != std::string_view::npos; }

// A file cut inside a block would otherwise be read as if the block were whole, with
// only the items before the cut: the missing closing lines say the file is not all there.
void RefuseOpenBlocks(const PfsLineReader& reader, int depth, std::string_view section)
{
    if (depth <= 0)
        return;
    reader.Fail("The file ends inside the section " + std::string(section) + ": " + std::to_string(depth) +
                " closing EndSect line" + (depth == 1 ? " is" : "s are") + " missing, so the file is not whole.");
}

// A top-level line that starts a section header and ends before its "]", or that is the start
// of one of the four sections' headers: the file was cut inside it. Other lines between the
// sections are left to the other programs that share the file.
bool CutSectionHeader(std::string_view line)
{
    if (!line.empty() && line.front() == '[' && line.find(']') == std::string_view::npos)
        return true;
    for (std::string_view header : {"[IMS_PROGRAM_EXECUTION]", "[IMS_EXTRACTION]", "[IMS_INPUT]", "[IMS_PRE_PROCESS]"})
        if (!line.empty() && line.size() < header.size() && header.substr(0, line.size()) == line)
            return true;
    return false;
}

bool IsHeader(std::string_view line) { return !line.empty() && line.front() == '['; }

// A header of a block: the header of the file's last line cut short is left to the
// check of the blocks that the end leaves open, which says the file is not whole.
bool IsHeaderOfABlock(PfsLineReader& reader, std::string_view line)
{
    return IsHeader(line) && (line.find(']') != std::string_view::npos || !reader.AtEnd());
}

// A block header the layout does not know would be passed over with the lines of its block,
// and the block's closing lines would close the blocks around it: a misspelt label block
// dropped its item and every one after it. Such a header is refused where it stands.
[[noreturn]] void RefuseHeader(const PfsLineReader& reader, std::string_view line, std::string_view where,
                               std::string_view known)
{
    reader.Fail("The header \"" + std::string(line) + "\" is none that " + std::string(where) + " holds (" +
                std::string(known) + "): a misspelt header would drop its block and what follows it.");
}

// The line that closes a sub-block: a block of more lines than its layout has would be read
// out of step, its items taken from the wrong lines.
void ExpectEndSect(PfsLineReader& reader, std::string_view block)
{
    if (reader.ReadDataLine() != "ENDSECT")
        reader.Fail("EndSect was expected here, closing the block " + std::string(block) + ".");
}

// The header of the sub-block of one of this program's label blocks: a discharge or a concentration.
void ExpectOwnItemHeader(const PfsLineReader& reader, std::string_view line, std::string_view where)
{
    if (line != "[DISCHARGE_VELDA]" && line != "[CONCENTRATION_VELDA]")
        RefuseHeader(reader, line, where, "[DISCHARGE_VELDA] or [CONCENTRATION_VELDA]");
}

// "'id', 'run file'" of a program line: the id, and the run file in list form.
void ProgramAndRunFile(const PfsLineReader& reader, std::string_view value, std::string& program, std::string& runFile)
{
    std::vector<std::string> parts = SplitListValue(value);
    if (parts.size() < 2)
        reader.Fail("A program id and a run file, each in single quotes and separated by \", \", were expected.");
    program = UpperText(Unquote(reader, parts[0]));
    runFile = RunFileText(reader.File(), Unquote(reader, parts[1]));
}

// The item line of a label block: a concentration (parameter, name, stage) or a discharge (the name alone).
void ReadItem(const PfsLineReader& reader, std::string_view itemLine, bool concentration, RecordData& item)
{
    item.sourceFile = reader.File();
    item.sourceLine = reader.LineNumber();
    const std::string value = KeyValue(reader, itemLine);
    if (concentration) {
        std::vector<std::string> parts = SplitListValue(value);
        if (parts.size() < 3)
            reader.Fail(
                "A parameter and a name in single quotes and a stage number, separated by \", \", were expected.");
        item.sParameter = Unquote(reader, parts[0]);
        item.sUnit = Unquote(reader, parts[1]);
        item.sStage = parts[2];
        // Read once, by the rule that checks it, where the line is known.
        item.iStage = WholeNumber(reader, item.sStage);
    } else {
        item.sUnit = Unquote(reader, value);
        item.sParameter = "DISCHARGE";
        item.sStage = "1";
        item.iStage = 1;
    }
}

void ReadProgramExecution(PfsLineReader& reader, CouplingLists& lists)
{
    int depth = 1;
    int levels = 0;
    while (depth > 0 && !reader.AtEnd()) {
        const std::string line = reader.ReadDataLine();
        if (Contains(line, "[EXECUTION_BLOCK]")) {
            ++depth;
            ++levels;
            lists.executionBlock = true;
        } else if (IsHeaderOfABlock(reader, line)) {
            RefuseHeader(reader, line, "the section [IMS_PROGRAM_EXECUTION]", "[EXECUTION_BLOCK]");
        } else if (Contains(line, "PROCESS")) {
            RqmProgramEntry entry;
            ProgramAndRunFile(reader, KeyValue(reader, line), entry.programId, entry.runFile);
            entry.level = std::to_string(levels);
            lists.programs.push_back(std::move(entry));
        } else if (Contains(line, "ENDSECT")) {
            --depth;
        }
    }
    RefuseOpenBlocks(reader, depth, "[IMS_PROGRAM_EXECUTION]");
}

void ReadExtraction(PfsLineReader& reader, CouplingLists& lists)
{
    int depth = 1;
    std::string program, runFile, outputFile;
    int outputFileLine = 0;
    while (depth > 0 && !reader.AtEnd()) {
        const std::string line = reader.ReadDataLine();
        if (Contains(line, "_PROCESS_OUTPUT]")) {
            ++depth;
            ProgramAndRunFile(reader, KeyValue(reader, reader.ReadDataLine()), program, runFile);
            lists.outputBlocks.push_back({program, runFile, reader.File(), reader.LineNumber()});
            reader.ReadDataLine();
            const std::string fileLine = reader.ReadDataLine();
            outputFile = ResolveNamedFile(reader.File(), Unquote(reader, KeyValue(reader, fileLine))).string();
            outputFileLine = reader.LineNumber();
        } else if (line == "[EXTRACTION_LABEL]" && depth == 2) {
            RecordData item;
            item.sLabel = Unquote(reader, KeyValue(reader, reader.ReadDataLine()));
            const std::string subHeader = reader.ReadDataLine();
            if (program == OwnProgramId)
                ExpectOwnItemHeader(reader, subHeader, "a label block of VELDA");
            else if (!IsHeader(subHeader))
                reader.Fail("The header of the label block's item ([DISCHARGE_...] or [CONCENTRATION_...]) was "
                            "expected here.");
            const std::string itemLine = reader.ReadDataLine();
            if (program == OwnProgramId)
                ReadItem(reader, itemLine, Contains(itemLine, "CONCENTRATION"), item);
            ExpectEndSect(reader, subHeader);
            ++depth;  // for the label block's own EndSect
            item.sProcess = program;
            item.sRunFile = runFile;
            item.sOutputFile = outputFile;
            item.outputFileLine = outputFileLine;
            if (item.sourceFile.empty())
                item.sourceFile = reader.File();
            item.sMeasUnits = MeasurementUnitOf(item.sParameter);
            lists.outputs.push_back(std::move(item));
        } else if (IsHeaderOfABlock(reader, line)) {
            if (depth == 1)
                RefuseHeader(reader, line, "the section [IMS_EXTRACTION]",
                             "a block [<program>_PROCESS_OUTPUT] for each program");
            RefuseHeader(reader, line, "a block [" + program + "_PROCESS_OUTPUT]", "[EXTRACTION_LABEL]");
        } else if (line == "ENDSECT") {
            --depth;
        }
    }
    RefuseOpenBlocks(reader, depth, "[IMS_EXTRACTION]");
}

void ReadInput(PfsLineReader& reader, CouplingLists& lists)
{
    int depth = 1;
    while (depth > 0 && !reader.AtEnd()) {
        const std::string line = reader.ReadDataLine();
        if (Contains(line, "[VELDA_PROCESS_INPUT]")) {
            std::string program, runFile;
            ProgramAndRunFile(reader, KeyValue(reader, reader.ReadDataLine()), program, runFile);
            while (true) {
                const std::string header = reader.ReadDataLine();
                if (header == "ENDSECT")
                    break;
                if (header != "[INPUT_LABEL]")
                    RefuseHeader(reader, header, "the block [VELDA_PROCESS_INPUT]", "[INPUT_LABEL]");
                RecordData item;
                item.sLabel = Unquote(reader, KeyValue(reader, reader.ReadDataLine()));
                const std::string subHeader = reader.ReadDataLine();
                ExpectOwnItemHeader(reader, subHeader, "a block [INPUT_LABEL]");
                ReadItem(reader, reader.ReadDataLine(), Contains(subHeader, "CONCENTRATION_VELDA"), item);
                ExpectEndSect(reader, subHeader);
                ExpectEndSect(reader, "[INPUT_LABEL]");
                item.sProcess = OwnProgramId;
                item.sRunFile = runFile;
                item.fFactor = 1;
                lists.inputs.push_back(std::move(item));
            }
        } else if (IsHeaderOfABlock(reader, line)) {
            // Other programs' input blocks, and what they hold, are theirs.
            if (depth == 1 && !Contains(line, "_PROCESS_INPUT]"))
                RefuseHeader(reader, line, "the section [IMS_INPUT]",
                             "a block [<program>_PROCESS_INPUT] for each program");
            ++depth;
        } else if (line == "ENDSECT") {
            --depth;
        }
    }
    RefuseOpenBlocks(reader, depth, "[IMS_INPUT]");
}

void ReadPreProcess(PfsLineReader& reader, CouplingLists& lists)
{
    int depth = 1;
    std::string current;
    while (depth > 0 && !reader.AtEnd()) {
        const std::string line = reader.ReadDataLine();
        if (Contains(line, "PP_PROGRAM_ID")) {
            continue;
        } else if (Contains(line, "[INPUT_PP_LABELS]")) {
            for (int i = 0; i < 3; ++i)
                reader.ReadDataLine();
        } else if (Contains(line, "[OUTPUT_PP_LABELS]")) {
            const std::string file = Unquote(reader, KeyValue(reader, reader.ReadDataLine()));
            RqmProgramEntry entry;
            entry.programId = current;
            entry.runFile = RunFileText(reader.File(), file);
            lists.programs.push_back(entry);
            const std::string labels = KeyValue(reader, reader.ReadDataLine());
            std::size_t pos = 0;
            while (pos < labels.size()) {
                std::size_t blank = labels.find(' ', pos);
                std::string token = labels.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
                pos = blank == std::string::npos ? labels.size() : blank + 1;
                if (token.empty())
                    continue;
                RecordData item;
                item.sProcess = current;
                item.sRunFile = entry.runFile;
                item.sOutputFile = ResolveNamedFile(reader.File(), file).string();
                item.sLabel = Unquote(reader, token);
                lists.outputs.push_back(std::move(item));
            }
        } else if (IsHeaderOfABlock(reader, line)) {
            RefuseHeader(reader, line, "the section [IMS_PRE_PROCESS]", "[INPUT_PP_LABELS] and [OUTPUT_PP_LABELS]");
        } else if (Contains(line, "PP_PROGRAM")) {
            const std::string value = KeyValue(reader, line);
            current = value.substr(0, value.find(' '));
        } else if (Contains(line, "ENDSECT")) {
            --depth;
        }
    }
    RefuseOpenBlocks(reader, depth, "[IMS_PRE_PROCESS]");
}

}  // namespace

std::string MeasurementUnitOf(std::string_view parameter)
{
    const std::string p = UpperText(parameter);
    if (p == "VOLUME")
        return "[M3]";
    if (p == "DISCHARGE")
        return "[M3/S]";
    if (p == "PH")
        return "[PH]";
    if (p == "TEMPERATURE")
        return "[DEG.C]";
    // Alkalinity is carried in moles, not in milligrams, per cubic metre.
    if (p == "ALKALINITY" || p == "ALK" || p == "CACO3")
        return "[MOL/M3]";
    return "[MG/L]";
}

std::string RunFileText(const std::filesystem::path& namingFile, std::string_view unquoted)
{
    if (unquoted.empty())
        return "''";
    return "'" + ResolveNamedFile(namingFile, unquoted).string() + "'";
}

bool SameRunFile(std::string_view a, std::string_view b)
{
    if (SameTextNoCase(a, b))
        return true;
    auto path = [](std::string_view text) {
        std::string inner = Trim(text);
        if (inner.size() >= 2 && inner.front() == '\'' && inner.back() == '\'')
            inner = inner.substr(1, inner.size() - 2);
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(inner), ec);
        return ec ? inner : absolute.lexically_normal().string();
    };
    return SameTextNoCase(path(a), path(b));
}

void ReadRqmDataFile(const std::filesystem::path& file, CouplingLists& lists)
{
    PfsLineReader reader(file, "a coupling data file");
    lists.executionBlock = false;
    int sections = 0;
    while (sections < 4 && !reader.AtEnd()) {
        const std::string line = reader.ReadDataLine();
        if (line == "[IMS_PROGRAM_EXECUTION]")
            ReadProgramExecution(reader, lists);
        else if (line == "[IMS_EXTRACTION]")
            ReadExtraction(reader, lists);
        else if (line == "[IMS_INPUT]")
            ReadInput(reader, lists);
        else if (line == "[IMS_PRE_PROCESS]")
            ReadPreProcess(reader, lists);
        else if (CutSectionHeader(line))
            reader.Fail("The line \"" + line +
                        "\" opens no section: a section header of a coupling data file "
                        "is cut there, so the file is not whole.");
        else if (IsHeaderOfABlock(reader, line))
            RefuseHeader(reader, line, "a coupling data file",
                         "[IMS_PROGRAM_EXECUTION], [IMS_EXTRACTION], [IMS_INPUT] and [IMS_PRE_PROCESS]");
        else
            continue;
        ++sections;
    }
    if (sections == 0)
        reader.Fail("The file holds none of the sections [IMS_PROGRAM_EXECUTION], [IMS_EXTRACTION], [IMS_INPUT] "
                    "and [IMS_PRE_PROCESS]: it is no coupling data file.");
}

bool ReadDefinitionFile(const std::filesystem::path& file, std::string_view section, CouplingLists& lists,
                        std::filesystem::path& pfsFile)
{
    PfsLineReader reader(file, "a definition file");
    const std::string header = "[" + UpperText(section) + "]";
    while (!reader.AtEnd()) {
        if (reader.ReadDataLine() != header)
            continue;
        const std::string pfsLine = reader.ReadDataLine();
        const std::size_t comma = pfsLine.find(", ");
        if (comma == std::string::npos)
            reader.Fail("The line after the section header names the PFS project file after \", \".");
        pfsFile = ResolveNamedFile(file, Unquote(reader, pfsLine.substr(comma + 2)));
        int depth = 1;
        while (depth > 0 && !reader.AtEnd()) {
            const std::string line = reader.ReadDataLine();
            const bool output = line == "[EXTRACTION_LABEL]";
            if (IsHeaderOfABlock(reader, line) && !output && line != "[INPUT_LABEL]")
                RefuseHeader(reader, line, "the section " + header, "[EXTRACTION_LABEL] and [INPUT_LABEL]");
            if (output || line == "[INPUT_LABEL]") {
                RecordData item;
                item.sLabel = Unquote(reader, KeyValue(reader, reader.ReadDataLine()));
                const std::string subHeader = reader.ReadDataLine();
                ReadItem(reader, reader.ReadDataLine(), subHeader.find("[DISCHARGE_") == std::string::npos, item);
                reader.ReadDataLine();
                ++depth;
                item.sProcess = OwnProgramId;
                item.sRunFile = MemoryRunFile;
                if (output) {
                    item.sMeasUnits = MeasurementUnitOf(item.sParameter);
                    lists.outputs.push_back(std::move(item));
                } else {
                    item.fFactor = 1;
                    lists.inputs.push_back(std::move(item));
                }
            } else if (line == "ENDSECT") {
                --depth;
            }
        }
        RefuseOpenBlocks(reader, depth, header);
        return true;
    }
    return false;
}

PfsHeader ReadPfsHeader(const std::filesystem::path& file)
{
    PfsLineReader reader(file, "a PFS project file");
    PfsHeader h;
    h.file = file;
    reader.ReadDataLine();  // [VELDA_SIMULATION_BLOCK]
    auto value = [&reader](int& line) {
        std::string v = KeyValue(reader, reader.ReadDataLine());
        line = reader.LineNumber();
        return v;
    };
    h.database = ResolveNamedFile(file, Unquote(reader, value(h.databaseLine)));
    h.works = WholeNumber(reader, value(h.worksLine));
    h.run = WholeNumber(reader, value(h.runLine));
    h.baseRun = WholeNumber(reader, value(h.baseRunLine));
    h.startCode = WholeNumber(reader, value(h.startCodeLine));
    h.closeAutomatically = BooleanValue(reader, value(h.closeLine));
    h.runImmediately = BooleanValue(reader, value(h.runActionLine));
    h.start = HashDate(reader, value(h.startLine));
    h.end = HashDate(reader, value(h.endLine));
    // A run of no length would still run its first interval and be saved finished, its end
    // moved to that interval's: it is refused, as one that ends before it starts.
    if (h.end < h.start)
        reader.Fail("The run would end before it starts: END_DATE " + RunDateText(h.end) + " is before START_DATE " +
                    RunDateText(h.start) + ".");
    if (h.end == h.start)
        reader.Fail("The run would end where it starts: END_DATE and START_DATE are both " + RunDateText(h.start) +
                    ", so it has no length.");
    // Each interval is named as itself: the run's input step is the shorter of the two, and
    // an output interval too short for the engine was told as an input step.
    h.inputInterval = RealNumber(reader, value(h.inputLine));
    if (!(h.inputInterval > 0))
        reader.Fail("The input interval must be above 0 hours.");
    if (h.inputInterval < MinInputTimestep)
        reader.Fail("The input interval INPUT_INTERVAL of " + NumberText(h.inputInterval) +
                    " h is below the engine's smallest step of one millisecond (" + NumberText(MinInputTimestep) +
                    " h).");
    h.outputInterval = RealNumber(reader, value(h.outputLine));
    if (!(h.outputInterval > 0))
        reader.Fail("The output interval must be above 0 hours.");
    if (!(h.outputInterval >= MinOutputTimestep && h.outputInterval <= MaxOutputTimestep))
        reader.Fail("The output interval OUTPUT_INTERVAL of " + NumberText(h.outputInterval) +
                    " h is outside the run's output time steps, " + NumberText(MinOutputTimestep) + " to " +
                    NumberText(MaxOutputTimestep) + " h.");
    // The run steps by the shorter interval, which the run's input step bounds.
    const bool inputGoverns = h.inputInterval <= h.outputInterval;
    if (const double step = std::min(h.inputInterval, h.outputInterval); step > MaxInputTimestep)
        throw CouplingFileError(file, inputGoverns ? h.inputLine : h.outputLine,
                                std::string(inputGoverns ? "The input interval INPUT_INTERVAL"
                                                         : "The output interval "
                                                           "OUTPUT_INTERVAL") +
                                    " of " + NumberText(step) + " h, the run's input step, is above its longest of " +
                                    NumberText(MaxInputTimestep) + " h.");
    // The block's closing line is what says that the last value is whole: a file cut inside
    // OUTPUT_INTERVAL (0.2 of 0.25) reads as a sound number.
    if (reader.AtEnd())
        throw CouplingFileError(file, h.outputLine,
                                "The file ends here, without the header block's closing line EndSect: it is cut, "
                                "and the value of this line may be cut with it.");
    if (reader.ReadDataLine() != "ENDSECT")
        reader.Fail("The header block's closing line EndSect was expected after OUTPUT_INTERVAL.");
    if (h.works <= 0)
        throw CouplingFileError(file, h.worksLine, "A works ID above 0 was expected.");
    if (h.run <= 0)
        throw CouplingFileError(file, h.runLine, "A run ID above 0 was expected.");
    return h;
}

std::string OutputHeaderLine(const std::vector<std::string>& cells)
{
    std::string line(20, ' ');
    for (const std::string& cell : cells) {
        if (cell.size() < 15)
            line.append(15 - cell.size(), ' ');
        line += cell;
        line += ' ';
    }
    return line;
}

std::string OutputDataLine(DateTimeSerial time, const std::vector<float>& values)
{
    std::string line = RunDateText(time);
    line += ' ';
    for (float value : values) {
        std::string text = SingleText(value);
        line += ' ';
        if (text.size() < 15)
            line.append(15 - text.size(), ' ');
        line += text;
    }
    return line;
}

OutputDataWriter::~OutputDataWriter() { Close(); }

std::filesystem::path OutputDataWriter::TemporaryName(const std::filesystem::path& file)
{
    std::filesystem::path temporary = file;
    temporary += ".part";
    return temporary;
}

std::string OutputDataWriter::HeaderOf(const std::string& worksName, const std::string& runName)
{
    return "VELDA\r\n" + worksName + ": " + runName + "\r\n";
}

bool OutputDataWriter::Write(const std::string& text)
{
    if (out_ == nullptr)
        return false;
    out_->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out_->WriteOut()) {
        why_ = TemporaryName(final_).string() + " " + out_->why();
        error_ = out_->error();
        Close();
        return false;
    }
    return true;
}

bool OutputDataWriter::Open(const std::filesystem::path& file, const std::string& worksName, const std::string& runName,
                            const std::vector<const RecordData*>& items, const std::filesystem::path& record)
{
    Close();
    why_.clear();
    error_ = 0;
    header_ = HeaderOf(worksName, runName);
    record_ = record;
    const std::filesystem::path temporary = TemporaryName(file);
    // A file of its own: a name that holds a link, a special file or another
    // program's file is left alone; a leftover of this run is made new.
    auto out = std::make_unique<OwnNewFile>(temporary, "an output data file", [this](const std::filesystem::path& f) {
        return ReplaceableOutput(f, header_, record_);
    });
    if (!out->IsOpen()) {
        why_ = temporary.string() + " " + out->why();
        error_ = out->error();
        return false;
    }
    // Recorded before a line is written: a leftover of a killed run is known as this program's.
    if (!RecordOutput(record_, temporary, true, &why_, &error_)) {
        out->Close();
        RemoveOwnFile(temporary);
        return false;
    }
    out_ = std::move(out);
    final_ = file;
    std::vector<std::string> labels, parameters, units;
    for (const RecordData* item : items) {
        labels.push_back(item->sLabel);
        parameters.push_back(item->sParameter);
        units.push_back(item->sMeasUnits);
    }
    return Write(header_ + OutputHeaderLine(labels) + "\r\n" + OutputHeaderLine(parameters) + "\r\n" +
                 OutputHeaderLine(units) + "\r\n");
}

bool OutputDataWriter::WriteLine(DateTimeSerial time, const std::vector<float>& values)
{
    return Write(OutputDataLine(time, values) + "\r\n");
}

bool OutputDataWriter::Finish(const NameWhenSaved& nameWhenSaved)
{
    if (out_ == nullptr)
        return false;
    const bool written = out_->Close();
    out_.reset();
    // The final name is taken only from nothing or from an earlier output of this run.
    if (!written || !ReplaceableOutput(final_, header_, record_)) {
        Close();
        return false;
    }
    // Without its line the file stays written; only a later run will not replace it.
    const auto named = [record = record_, final = final_] { RecordOutput(record, final, false); };
    if (!nameWhenSaved(final_, TemporaryName(final_), named)) {
        Close();
        return false;
    }
    final_.clear();  // the save's now: no longer this writer's to delete
    return true;
}

void OutputDataWriter::Close()
{
    if (out_ != nullptr)
        out_->Close();
    out_.reset();
    if (!final_.empty()) {
        RemoveOwnFile(TemporaryName(final_));
        final_.clear();
    }
}

std::int16_t LabelPosition(std::string_view line, std::string_view label)
{
    std::vector<std::string> tokens;
    std::string rest = Trim(line);
    while (!rest.empty()) {
        std::size_t blank = rest.find(' ');
        tokens.push_back(rest.substr(0, blank));
        rest = blank == std::string::npos ? std::string() : Trim(std::string_view(rest).substr(blank + 1));
    }
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (SameTextNoCase(tokens[i], label))
            return static_cast<std::int16_t>(i + 1);
    return 0;
}

}  // namespace velda::frontend
