// The coupling's files: the line reader, the data file's four sections, the
// PFS header block, and the output data file's cells.

#include "coupling_fixture.h"
#include "frontend/shell/fifo_guard.h"
#include "step_definition_fixture.h"

#include "run/run_table.h"

#include <algorithm>
#include <cstring>

namespace velda::frontend {
namespace {

using testing::CouplingFolder;
using testing::TempFolder;
using testing::WriteFile;

TEST(CouplingLineReader, CutsCommentsSkipsBlankLinesAndUpperCasesOutsideQuotes)
{
    EXPECT_EQ(PrepareDataLine("  Name = 'Tank One' // the first tank  "), "NAME = 'Tank One'");
    EXPECT_EQ(PrepareDataLine("// only a comment"), "");
    EXPECT_EQ(PrepareDataLine("key = 'a//b'"), "KEY = 'a");  // the comment mark counts inside quotes too
    EXPECT_EQ(PrepareDataLine("[ims_input]\r"), "[IMS_INPUT]");

    TempFolder folder;
    WriteFile(folder / "f.txt", "first\r\n\r\n// comment\r\n  \r\nsecond 'Mixed'\r\n\r\n");
    PfsLineReader reader(folder / "f.txt");
    EXPECT_EQ(reader.ReadDataLine(), "FIRST");
    EXPECT_EQ(reader.LineNumber(), 1);
    EXPECT_EQ(reader.ReadDataLine(), "SECOND 'Mixed'");
    EXPECT_EQ(reader.LineNumber(), 5);
    EXPECT_EQ(reader.ReadDataLine(), "");  // blank lines up to the end
    EXPECT_TRUE(reader.AtEnd());
    try {
        reader.ReadDataLine();
        FAIL() << "read past the end";
    } catch (const CouplingFileError& e) {
        EXPECT_EQ(e.line(), 6);
        EXPECT_EQ(e.file(), folder / "f.txt");
    }
}

TEST(CouplingDataFile, ReadsProgramsOutputsAndInputs)
{
    CouplingFolder files;
    CouplingLists lists;
    ReadRqmDataFile(files / "coupling.ini", lists);
    const std::string folder = files.folder.path().string();

    ASSERT_EQ(lists.programs.size(), 2u);
    EXPECT_TRUE(lists.executionBlock);
    EXPECT_EQ(lists.programs[0].programId, "MOUSE");
    EXPECT_EQ(lists.programs[0].runFile, "'" + folder + "/sewer.m11'");
    EXPECT_EQ(lists.programs[1].programId, "VELDA");
    EXPECT_EQ(lists.programs[1].level, "1");

    ASSERT_EQ(lists.outputs.size(), 4u);
    // Another program's items carry only their labels.
    EXPECT_EQ(lists.outputs[0].sLabel, "Q_IN");
    EXPECT_EQ(lists.outputs[0].sProcess, "MOUSE");
    EXPECT_EQ(lists.outputs[0].sOutputFile, folder + "/sewer_out.txt");
    EXPECT_EQ(lists.outputs[0].sUnit, "");
    // A discharge and a concentration of the front end's, names keeping their case.
    const RecordData& q = lists.outputs[2];
    EXPECT_EQ(q.sLabel, "Q_EFF");
    EXPECT_EQ(q.sParameter, "DISCHARGE");
    EXPECT_EQ(q.sUnit, "Effluent");
    EXPECT_EQ(q.sStage, "1");
    EXPECT_EQ(q.sMeasUnits, "[M3/S]");
    EXPECT_EQ(q.sOutputFile, folder + "/plant_out.txt");
    const RecordData& nh = lists.outputs[3];
    EXPECT_EQ(nh.sParameter, "Ammonia");
    EXPECT_EQ(nh.sUnit, "effluent");
    EXPECT_EQ(nh.sMeasUnits, "[MG/L]");

    ASSERT_EQ(lists.inputs.size(), 2u);
    EXPECT_EQ(lists.inputs[0].sLabel, "Q_IN");
    EXPECT_EQ(lists.inputs[0].sParameter, "DISCHARGE");
    EXPECT_EQ(lists.inputs[0].sUnit, "Influent");
    EXPECT_EQ(lists.inputs[1].sParameter, "AMMONIA");
    EXPECT_EQ(lists.inputs[1].sRunFile, "'" + folder + "/plant.pfs'");
    EXPECT_EQ(lists.inputs[1].fFactor, 1.0f);

    // The driver links every input to the program that extracts its label.
    RqmCoupling coupling;
    coupling.ReadDataFiles({files / "coupling.ini"});
    EXPECT_EQ(coupling.Lists().inputs[0].iModule, 1);
    EXPECT_EQ(coupling.Lists().inputs[0].sOutputFile, folder + "/sewer_out.txt");
    EXPECT_EQ(coupling.Lists().programs[1].outputFile, folder + "/plant_out.txt");
    EXPECT_EQ(coupling.Lists().outputs[3].iStage, 1);
}

TEST(CouplingDataFile, WithoutExecutionBlockTheProgramsComeFromTheItems)
{
    std::string data = testing::kDataFile;
    data.erase(data.find("[IMS_PROGRAM_EXECUTION]"),
               data.find("[ims_extraction]") - data.find("[IMS_PROGRAM_EXECUTION]"));
    CouplingFolder files(data);
    RqmCoupling coupling;
    coupling.ReadDataFiles({files / "coupling.ini"});
    const auto& programs = coupling.Lists().programs;
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0].programId, "MOUSE");  // outputs first, in list order
    EXPECT_EQ(programs[1].programId, "VELDA");
}

// The line a reader that meets the end of the text stands on: its last line.
int LastLineOf(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + (text.back() == '\n' ? 0 : 1);
}

// A file cut anywhere inside a section, inside a line or after one, is refused at its
// last line: read as far as it goes it would run with only the items before the cut.
TEST(CouplingDataFile, AFileCutInsideASectionIsRefusedAtItsLastLine)
{
    const std::string whole = testing::kDataFile;
    for (const char* section : {"[IMS_PROGRAM_EXECUTION]", "[ims_extraction]", "[IMS_INPUT]"}) {
        const std::size_t from = whole.find('\n', whole.find(section)) + 1;
        const std::size_t to = whole.find("\nEndSect", from);
        ASSERT_NE(to, std::string::npos);
        for (std::size_t cut = from; cut <= to; ++cut) {
            const std::string text = whole.substr(0, cut);
            SCOPED_TRACE(std::string(section) + " cut after \"" + text.substr(text.size() > 20 ? text.size() - 20 : 0) +
                         "\"");
            CouplingFolder files(text);
            CouplingLists lists;
            try {
                ReadRqmDataFile(files / "coupling.ini", lists);
                ADD_FAILURE() << "read as whole with " << lists.outputs.size() << " outputs";
            } catch (const CouplingFileError& e) {
                EXPECT_EQ(e.file(), files / "coupling.ini");
                EXPECT_EQ(e.line(), LastLineOf(text));
            }
        }
    }
    // The reported case: the last output block's header cut, half its outputs before it.
    const std::string atExtract = whole.substr(0, whole.find("[EXTRACTION_LABEL]", whole.find("NH_IN")) + 8);
    CouplingFolder files(atExtract);
    CouplingLists lists;
    try {
        ReadRqmDataFile(files / "coupling.ini", lists);
        FAIL() << "read as whole";
    } catch (const CouplingFileError& e) {
        EXPECT_NE(std::string(e.what()).find("ends inside the section [IMS_EXTRACTION]"), std::string::npos)
            << e.what();
    }
}

// A header the layout does not know was passed over with its block, and the block's EndSect
// lines closed the blocks around it: a misspelt section gave no output at all, a misspelt
// second label block kept one output of six. Each is refused at its line.
TEST(CouplingDataFile, AHeaderTheLayoutDoesNotKnowIsRefusedAtItsLine)
{
    struct Case {
        const char* what;
        const char* from;  // the first line of kDataFile that holds it
        const char* to;
        const char* problem;
    };
    const Case cases[] = {
        {"a section", "[ims_extraction]", "[ims_extracton]",
         "The header \"[IMS_EXTRACTON]\" is none that a coupling "
         "data file holds"},
        {"an execution block", "[EXECUTION_BLOCK]", "[EXECUTIONS_BLOCK]",
         "none that the section "
         "[IMS_PROGRAM_EXECUTION] holds"},
        {"a program's output block", "[MOUSE_PROCESS_OUTPUT]", "[MOUSE_PROCESS_OUTPUTS]",
         "none that the section "
         "[IMS_EXTRACTION] holds"},
        {"the second label block of VELDA", "[EXTRACTION_LABEL]\n         LABEL = 'NH_EFF'",
         "[EXTRACTON_LABEL]\n         LABEL = 'NH_EFF'", "none that a block [VELDA_PROCESS_OUTPUT] holds"},
        {"the item of an output of VELDA", "[CONCENTRATION_VELDA]", "[CONCENTRATON_VELDA]",
         "none that a label block "
         "of VELDA holds"},
        {"an input section's block", "[VELDA_PROCESS_INPUT]", "[VELDA_PROCES_INPUT]",
         "none that the section "
         "[IMS_INPUT] holds"},
        {"an input's label block", "[INPUT_LABEL]\n         LABEL = 'NH_IN'",
         "[INPUTS_LABEL]\n         LABEL = 'NH_IN'", "none that the block [VELDA_PROCESS_INPUT] holds"},
        {"the item of an input", "[DISCHARGE_VELDA]\n            STREAM", "[DISCHARGE]\n            STREAM",
         "none that a block [INPUT_LABEL] holds"},
        // A second item line would be read out of step.
        {"a label block of two items", "            UNIT = 'Effluent'\n",
         "            UNIT = 'Effluent'\n            UNIT = 'Effluent'\n", "EndSect was expected here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = testing::kDataFile;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        // The line of the changed text; for the second item line, the line after the first.
        int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
        if (std::string(c.what) == "a label block of two items")
            ++line;
        CouplingFolder files(text);
        CouplingLists lists;
        try {
            ReadRqmDataFile(files / "coupling.ini", lists);
            ADD_FAILURE() << "read, with " << lists.outputs.size() << " outputs and " << lists.inputs.size()
                          << " inputs";
        } catch (const CouplingFileError& e) {
            EXPECT_EQ(e.file(), files / "coupling.ini");
            EXPECT_EQ(e.line(), line) << e.what();
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
        }
    }
    // Another program's blocks in the input section are that program's, whatever they hold.
    std::string text = testing::kDataFile;
    text.replace(text.find("[IMS_INPUT]\n") + 12, 0,
                 "   [MOUSE_PROCESS_INPUT]\n      [ANY_BLOCK]\n         X = 1\n      EndSect\n   EndSect\n");
    CouplingFolder files(text);
    CouplingLists lists;
    ReadRqmDataFile(files / "coupling.ini", lists);
    EXPECT_EQ(lists.inputs.size(), 2u);
}

TEST(CouplingDefinitionFile, AHeaderTheLayoutDoesNotKnowIsRefusedAtItsLine)
{
    std::string text = testing::kStepDefinition;
    const std::size_t at = text.find("[EXTRACTION_LABEL]\n      LABEL = 'NH_EFF'");
    text.replace(at, 18, "[EXTRACTON_LABEL]");
    TempFolder folder;
    WriteFile(folder / "definition.txt", text);
    CouplingLists lists;
    std::filesystem::path pfs;
    try {
        ReadDefinitionFile(folder / "definition.txt", "Plant", lists, pfs);
        ADD_FAILURE() << "read, with " << lists.outputs.size() << " outputs";
    } catch (const CouplingFileError& e) {
        EXPECT_EQ(e.line(),
                  static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1);
        EXPECT_NE(e.problem().find("\"[EXTRACTON_LABEL]\" is none that the section [PLANT] holds"), std::string::npos)
            << e.what();
    }
}

TEST(CouplingDefinitionFile, AFileCutInsideItsSectionIsRefusedAtItsLastLine)
{
    const std::string whole = testing::kStepDefinition;
    const std::size_t from = whole.find('\n', whole.find("[Plant]")) + 1;
    const std::size_t to = whole.rfind("EndSect");
    TempFolder folder;
    for (std::size_t cut = from; cut <= to; ++cut) {
        const std::string text = whole.substr(0, cut);
        SCOPED_TRACE("cut after \"" + text.substr(text.size() - 20) + "\"");
        WriteFile(folder / "definition.txt", text);
        CouplingLists lists;
        std::filesystem::path pfs;
        try {
            ReadDefinitionFile(folder / "definition.txt", "Plant", lists, pfs);
            ADD_FAILURE() << "read as whole with " << lists.inputs.size() << " inputs and " << lists.outputs.size()
                          << " outputs";
        } catch (const CouplingFileError& e) {
            EXPECT_EQ(e.file(), folder / "definition.txt");
            EXPECT_EQ(e.line(), LastLineOf(text));
        }
    }
    // The whole file still reads, every label of it.
    WriteFile(folder / "definition.txt", whole);
    CouplingLists lists;
    std::filesystem::path pfs;
    EXPECT_TRUE(ReadDefinitionFile(folder / "definition.txt", "Plant", lists, pfs));
    EXPECT_EQ(lists.inputs.size(), 1u);
    EXPECT_EQ(lists.outputs.size(), 3u);
}

// A FIFO would hold the reader in its open until something wrote into it; a folder reads
// as nothing. Every reader says at once what stands at the name, and reads nothing.
TEST(CouplingFiles, EveryReaderRefusesWhatIsNoRegularFileAtOnceNamingIt)
{
    using Reader = void (*)(const std::filesystem::path&);
    struct Case {
        const char* kind;
        Reader read;
    };
    const Case readers[] = {
        {"a coupling data file",
         [](const std::filesystem::path& f) {
             CouplingLists lists;
             ReadRqmDataFile(f, lists);
         }},
        {"a PFS project file", [](const std::filesystem::path& f) { ReadPfsHeader(f); }},
        {"a definition file",
         [](const std::filesystem::path& f) {
             CouplingLists lists;
             std::filesystem::path pfs;
             ReadDefinitionFile(f, "Plant", lists, pfs);
         }},
    };
    TempFolder folder;
    testing::FifoGuard fifo(folder / "pipe");
    std::filesystem::create_directory(folder / "folder");
    // One line of 2 MB without a line end: refused at the limit of a line, not read whole.
    WriteFile(folder / "one line", std::string(2 << 20, 'x'));
    for (const Case& reader : readers) {
        const std::pair<std::string, std::string> names[] = {
            {"pipe", "The file is a FIFO (a named pipe), not " + std::string(reader.kind) + "."},
            {"folder", "The file is a folder, not " + std::string(reader.kind) + "."},
            {"missing", "The file does not exist."},
            {"one line", "The line is longer than 1048576 bytes"},
        };
        for (const auto& [name, problem] : names) {
            SCOPED_TRACE(std::string(reader.kind) + " " + name);
            try {
                reader.read(folder / name);
                ADD_FAILURE() << "read";
            } catch (const CouplingFileError& e) {
                EXPECT_EQ(e.file(), folder / name);
                EXPECT_EQ(e.problem().substr(0, problem.size()), problem) << e.what();
                EXPECT_EQ(e.line(), name == "one line" ? 1 : 0);
            }
        }
    }
}

TEST(CouplingPfsFile, ReadsTheHeaderBlockByPosition)
{
    // Keys are taken by position: another key before a value still gives it.
    std::string pfs = testing::kPfsFile;
    pfs.replace(pfs.find("DATABASE_NAME"), 13, "PATH_OF_DB");
    CouplingFolder files(testing::kDataFile, pfs);
    const PfsHeader h = ReadPfsHeader(files / "plant.pfs");
    EXPECT_EQ(h.database, files.folder.path() / "works.mdb");
    EXPECT_EQ(h.works, 1);
    EXPECT_EQ(h.run, 2);
    EXPECT_EQ(h.baseRun, 1);
    EXPECT_EQ(h.startCode, 0);
    EXPECT_TRUE(h.closeAutomatically);
    EXPECT_TRUE(h.runImmediately);
    EXPECT_EQ(RunDateText(h.start), "2026-01-01 00:00:00");
    EXPECT_EQ(RunDateText(h.end), "2026-01-01 06:00:00");
    EXPECT_EQ(h.inputInterval, 0.5);
    EXPECT_EQ(h.outputInterval, 1.0);
    EXPECT_EQ(h.runLine, 4);
    EXPECT_EQ(h.outputLine, 12);
}

TEST(CouplingOutputFile, CellsOfTwentyAndSixteenCharacters)
{
    RecordData a, b, c;
    a.sLabel = "Q_EFF";
    a.sParameter = "DISCHARGE";
    a.sMeasUnits = "[M3/S]";
    b.sLabel = "NH_EFF";
    c.sLabel = "TSS";
    const std::string header = OutputHeaderLine({a.sLabel, b.sLabel, c.sLabel});
    EXPECT_EQ(header.size(), 20u + 3 * 16);
    EXPECT_EQ(header, std::string(20, ' ') + std::string(10, ' ') + "Q_EFF " + std::string(9, ' ') + "NH_EFF " +
                          std::string(12, ' ') + "TSS ");
    const std::string line = OutputDataLine(*RunDateFromText("2026-01-01 01:30:00"), {0.125f, -2.5f, 1e7f});
    EXPECT_EQ(line.size(), 20u + 3 * 16);
    EXPECT_EQ(line.substr(0, 20), "2026-01-01 01:30:00 ");
    EXPECT_EQ(line.substr(20, 16), std::string(11, ' ') + "0.125");
    EXPECT_EQ(line.substr(36, 16), std::string(12, ' ') + "-2.5");
    // A label that is not in the line has no column (the last one is not taken for it).
    EXPECT_EQ(LabelPosition(header, "nh_eff"), 2);
    EXPECT_EQ(LabelPosition(header, "tss"), 3);
    EXPECT_EQ(LabelPosition(header, "COD"), 0);
}

TEST(CouplingOutputFile, SinglesReadBackExactly)
{
    for (float v : {0.1f, 1.0f / 3.0f, 12345.678f, -0.0001f, 0.0f, 3.4e38f}) {
        const std::string text = SingleText(v);
        EXPECT_EQ(text.front() == ' ', v >= 0) << text;
        EXPECT_EQ(std::stof(text), v) << text;
    }
}

}  // namespace
}  // namespace velda::frontend
