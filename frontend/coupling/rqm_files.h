#pragma once
// The files of a co-simulation: the data files named after FILE= (which
// programs take part, which values each writes and which the front end
// receives), the header block of the PFS project file (the database, works
// and run the front end prepares), and the output data file that each program
// writes every interval and the others read.

#include "shell/file_door.h"
#include "coupling/coupling_text.h"
#include "units/framework/unit_ids.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velda::frontend {

// What a name of an exchange record resolved to.
enum class ValueKind : std::int16_t { Nothing = 0, Unit = 1, Stream = 2 };

// One exchanged value.
struct RecordData {
    std::string sProcess;     // program id of the program that produces the value ("VELDA": ours)
    std::string sRunFile;     // that program's run file, in single quotes; "MEMORY" for memory items
    std::string sOutputFile;  // the producing program's output data file (resolved path)
    std::string sParameter;   // a named value (see MeasurementUnitOf)
    std::string sUnit;        // the process unit or stream the value belongs to
    std::string sStage;
    std::string sLabel;
    ValueKind iType = ValueKind::Nothing;
    std::int16_t iUnit = 0;  // position in the process or the stream list, from 1
    std::int16_t iStage = 0;
    float fFactor = 1;
    std::string sMeasUnits;
    std::string sDateNow;      // date and time of the line last read from the item's input file
    std::int16_t iModule = 0;  // position in the program table of the program that feeds this input
    std::int16_t iFileID = 0;  // the open input file (0: not opened)
    std::int16_t iColumn = 0;  // position of the label in that file's label line
    std::string fValue;
    std::string fOldValue;
    double fTimeNow = 0;  // hours from the run start to the line last read
    double fOldTime = 0;  // hours from the run start to the line read before it
    double fSIMult = 1;
    double fSIOffset = 0;
    // The coupling file and line that name the item, for the messages about it.
    std::filesystem::path sourceFile;
    int sourceLine = 0;
    int outputFileLine = 0;  // the line of the producing program's OUTPUT_FILE (same file)
};

struct RqmProgramEntry {
    std::string programId;
    std::string runFile;     // in single quotes
    std::string outputFile;  // resolved path
    std::string level;
    // Where the coupling files name the output file (for the messages about it).
    std::filesystem::path outputFileSource;
    int outputFileLine = 0;
};

// The line of a block [<program>_PROCESS_OUTPUT] that names the program whose
// values the block extracts.
struct OutputBlockProgram {
    std::string programId;
    std::string runFile;  // in single quotes
    std::filesystem::path file;
    int line = 0;
};

// What the data files of one coupled run say.
struct CouplingLists {
    std::vector<RecordData> outputs;
    std::vector<RqmProgramEntry> programs;
    std::vector<RecordData> inputs;
    std::vector<OutputBlockProgram> outputBlocks;
    // Whether the data file read last had an execution block.
    bool executionBlock = false;
};

inline constexpr const char* OwnProgramId = "VELDA";

// "[M3]", "[M3/S]", "[PH]", "[DEG.C]", "[MOL/M3]" (alkalinity) or "[MG/L]".
std::string MeasurementUnitOf(std::string_view parameter);

// A run file in the form the lists keep: resolved from the naming file's
// folder, enclosed in single quotes. Program ids that are no files ("MEMORY")
// are kept as written.
std::string RunFileText(const std::filesystem::path& namingFile, std::string_view unquoted);
bool SameRunFile(std::string_view a, std::string_view b);

// Reads one data file into the lists (appending). Raises CouplingFileError.
void ReadRqmDataFile(const std::filesystem::path& file, CouplingLists& lists);

inline constexpr const char* MemoryRunFile = "MEMORY";

// Reads the first section of that name of a step-wise coupling's definition
// file: its PFS project file and its label blocks, appended to the lists as
// values exchanged through memory. False when the file has no such section.
// Raises CouplingFileError (also when the file cannot be opened).
bool ReadDefinitionFile(const std::filesystem::path& file, std::string_view section, CouplingLists& lists,
                        std::filesystem::path& pfsFile);

// The header block of a PFS project file, each value with the line it stands on.
struct PfsHeader {
    std::filesystem::path file;
    std::filesystem::path database;
    WorksId works = 0;
    RunId run = 0;
    RunId baseRun = 0;
    std::int16_t startCode = 0;
    bool closeAutomatically = false;
    bool runImmediately = false;
    DateTimeSerial start = 0;
    DateTimeSerial end = 0;
    double inputInterval = 0;  // hours, as written: the run's steps and clock are exact in double precision
    double outputInterval = 0;
    // Line numbers of the values above, in the order of the block (database first).
    int databaseLine = 0, worksLine = 0, runLine = 0, baseRunLine = 0, startCodeLine = 0;
    int closeLine = 0, runActionLine = 0, startLine = 0, endLine = 0, inputLine = 0, outputLine = 0;
};

// Raises CouplingFileError; also for an end before the start and intervals
// that are not above 0, which no run can be prepared with.
PfsHeader ReadPfsHeader(const std::filesystem::path& file);

// The output data file: five header lines, then one line per interval.
// It is written under a temporary name beside its final one ("<name>.part"),
// made new for the run (never a link or a file that was there), and takes its
// final name only when the run has ended well (Finish), that name holds
// nothing but an earlier output of the same run, and the run's save has
// committed, so a run that fails, is killed or is not saved leaves whatever
// the name held before.
class OutputDataWriter {
public:
    ~OutputDataWriter();
    // Starts the temporary file. False when it cannot be written. The record
    // (OutputRecordOf the works database) notes each file written, so that
    // only the program's own outputs are ever replaced.
    bool Open(const std::filesystem::path& file, const std::string& worksName, const std::string& runName,
              const std::vector<const RecordData*>& items, const std::filesystem::path& record);
    // False when the line could not be written (a full disk): the file is then dropped.
    bool WriteLine(DateTimeSerial time, const std::vector<float>& values);
    bool IsOpen() const { return out_ != nullptr; }
    // Why the last Open or WriteLine failed, a sentence that names the file it is
    // about ("" when none did), and the errno behind it (0 when none is known).
    const std::string& why() const noexcept { return why_; }
    int error() const noexcept { return error_; }
    // Gives the complete file, under its temporary name, its final name when
    // the run's save commits: named is to be called once it has it.
    using NameWhenSaved = std::function<bool(const std::filesystem::path& final, const std::filesystem::path& temporary,
                                             std::function<void()> named)>;
    // Closes the file and hands it to nameWhenSaved; false (the file dropped)
    // when it cannot be closed, its final name holds a file this run did not
    // write, or the hand-over fails.
    bool Finish(const NameWhenSaved& nameWhenSaved);
    // Closes and deletes the temporary file.
    void Close();
    static std::filesystem::path TemporaryName(const std::filesystem::path& file);
    // The first two lines of the output data file of a works and run.
    static std::string HeaderOf(const std::string& worksName, const std::string& runName);

private:
    bool Write(const std::string& text);
    std::unique_ptr<OwnNewFile> out_;
    std::filesystem::path final_;
    std::filesystem::path record_;
    std::string header_;
    std::string why_;
    int error_ = 0;
};

std::string OutputHeaderLine(const std::vector<std::string>& cells);
std::string OutputDataLine(DateTimeSerial time, const std::vector<float>& values);

// The position (from 1) of the label among the blank-separated tokens of the
// line, ignoring case; 0 when the line does not hold it.
std::int16_t LabelPosition(std::string_view line, std::string_view label);

}  // namespace velda::frontend
