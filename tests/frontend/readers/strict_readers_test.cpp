// The readers of the files a person or another program writes for a run: influent
// profiles, coupling data files, PFS project files, calibration data files, batch files
// and settings. A file cut short (at every line end and inside every line of a good
// file), a negative flow or concentration, an ID out of range and a value its key does
// not take are refused naming the file and the line; only a cut that leaves a file whole
// by its own format is read, and then as the lines it holds.

#include "calibration/measured_data_files.h"
#include "coupling/rqm_files.h"
#include "influent/profile_format.h"
#include "run/batch_runs.h"
#include "shell/file_door.h"
#include "shell/settings.h"
#include "shell/velda_error.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

void Write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The number of the line a cut text ends in (its last line, whole or not).
int LastLine(const std::string& text)
{
    int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return text.empty() || text.back() == '\n' ? lines : lines + 1;
}

// Whether the text names that line ("line 3", and not "line 31").
bool NamesLine(const std::string& text, int line)
{
    const std::string named = "line " + std::to_string(line);
    for (std::size_t at = text.find(named); at != std::string::npos; at = text.find(named, at + 1)) {
        const std::size_t after = at + named.size();
        if (after == text.size() || !std::isdigit(static_cast<unsigned char>(text[after])))
            return true;
    }
    return false;
}

// A reader's verdict on one file: its refusal, or nothing when it read the file.
using Reader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

std::optional<std::string> ReadProfile(const std::filesystem::path& file, std::int16_t units)
{
    std::ifstream in(file, std::ios::binary);
    ProfileReader reader(in, units, file.string());
    InfluentRecord record = BlankRecord(units);
    while (true) {
        switch (reader.Next(record)) {
        case ProfileReader::Outcome::Record: continue;
        case ProfileReader::Outcome::Error: return reader.error();
        case ProfileReader::Outcome::End:
            // No data row at all is refused by the run (it would be no flow at all).
            if (reader.records() == 0)
                return file.string() + " holds no data rows";
            return std::nullopt;
        }
    }
}

template <class Read>
std::optional<std::string> Refusal(Read read)
{
    try {
        read();
    } catch (const CouplingFileError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

std::optional<std::string> ReadCouplingData(const std::filesystem::path& file)
{
    CouplingLists lists;
    return Refusal([&] { ReadRqmDataFile(file, lists); });
}

std::optional<std::string> ReadPfs(const std::filesystem::path& file)
{
    return Refusal([&] { ReadPfsHeader(file); });
}

std::optional<std::string> ReadCal(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    if (!calibration::ReadCalFileText(text.str(), file.string(), &why))
        return why;
    return std::nullopt;
}

// A batch whose works are none of them there: only what the file holds is at stake.
BatchServices NoWorks(std::vector<std::string>& log)
{
    BatchServices s;
    s.openWorks = [](WorksId) { return false; };
    s.log = [&log](const std::string& line) { log.push_back(line); };
    return s;
}

std::optional<std::string> ReadBatch(const std::filesystem::path& file)
{
    std::vector<std::string> log;
    const BatchOutcome outcome = RunBatchFile(file, NoWorks(log));
    if (outcome.message == "Could not run the batch of works and simulations")
        return outcome.reason;
    return std::nullopt;
}

// Whether a cut text is a file of its own by the format: a shorter profile, calibration
// data file or batch; coupling sections all closed; nothing less than the whole PFS block.
bool CutAtLineEnd(const std::string& whole, std::size_t at)
{
    return at == 0 || whole[at - 1] == '\n' || whole[at] == '\n';
}

bool SectionsClosed(const std::string& cut)
{
    std::istringstream lines(cut);
    int depth = 0;
    int sections = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        if (line[first] == '[') {
            sections += depth == 0;
            ++depth;
        } else if (line.substr(first) == "EndSect") {
            --depth;
        }
    }
    return sections > 0 && depth == 0;
}

struct CutCase {
    const char* name;
    const char* file;
    std::string text;
    Reader read;
    std::function<bool(const std::string& cut, std::size_t at)> whole;
};

TEST(StrictReaders, AFileCutAtAnyLineOrInsideAnyLineIsRefusedNamingTheFileAndTheLine)
{
    TempFolder folder;
    const std::string rain = "3\n0, 5, 9, 1\n1, 6, 9, 0\n2, 7, 8, 2\n";
    const std::string coupling = "[IMS_PROGRAM_EXECUTION]\n"
                                 "   [EXECUTION_BLOCK]\n"
                                 "      PROCESS = 'VELDA', 'run.pfs'\n"
                                 "   EndSect\n"
                                 "EndSect\n"
                                 "[IMS_EXTRACTION]\n"
                                 "   [VELDA_PROCESS_OUTPUT]\n"
                                 "      PROCESS = 'VELDA', 'run.pfs'\n"
                                 "      TYPE = 1\n"
                                 "      OUTPUT_FILE = 'effluent.txt'\n"
                                 "      [EXTRACTION_LABEL]\n"
                                 "         LABEL = 'COD'\n"
                                 "         [CONCENTRATION_VELDA]\n"
                                 "            CONCENTRATION = 'COD', 'Effluent', 1\n"
                                 "         EndSect\n"
                                 "      EndSect\n"
                                 "   EndSect\n"
                                 "EndSect\n"
                                 "[IMS_INPUT]\n"
                                 "   [VELDA_PROCESS_INPUT]\n"
                                 "      PROCESS = 'VELDA', 'run.pfs'\n"
                                 "      [INPUT_LABEL]\n"
                                 "         LABEL = 'KLA'\n"
                                 "         [CONCENTRATION_VELDA]\n"
                                 "            CONCENTRATION = 'KLA', 'Biological reactor', 5\n"
                                 "         EndSect\n"
                                 "      EndSect\n"
                                 "   EndSect\n"
                                 "EndSect\n";
    const std::string pfs = "[VELDA_SIMULATION_BLOCK]\n"
                            "  DATABASE_NAME = 'SAMPLE.MDB'\n"
                            "  WORK_ID = 1\n"
                            "  RUN_ID = 2\n"
                            "  OLD_RUN = 1\n"
                            "  START_CODE = 0\n"
                            "  CLOSE_ACTION = -1\n"
                            "  RUN_ACTION = -1\n"
                            "  START_DATE = # 2026-01-01 00:00 #\n"
                            "  END_DATE = # 2026-01-01 06:00 #\n"
                            "  INPUT_INTERVAL = 0.25\n"
                            "  OUTPUT_INTERVAL = 0.25\n"
                            "EndSect\n";
    // One digit a field: a cut inside a line always leaves it short of a field.
    const std::string cal = "0,1,1,0,9,0,1,1,3\n1,2,1,0,9,0,1,1,3\n2,3,1,0,9,0,1,1,3\n3,4,1,0,9,0,1,1,3\n";
    const std::string batch = "1,1,-1\n1,2,1\n2,3,-1\n";

    const CutCase cases[] = {
        {"rainfall profile", "rain.rai", rain, [](const auto& f) { return ReadProfile(f, 3); },
         [&](const std::string&, std::size_t at) { return at > 2 && CutAtLineEnd(rain, at); }},
        {"coupling data file", "coupling.ini", coupling, ReadCouplingData,
         [&](const std::string& cut, std::size_t at) { return CutAtLineEnd(coupling, at) && SectionsClosed(cut); }},
        {"PFS project file", "run.pfs", pfs, ReadPfs,
         [&](const std::string&, std::size_t at) { return at + 1 >= pfs.size(); }},
        {"calibration data file", "data.cal", cal, ReadCal,
         [&](const std::string&, std::size_t at) { return CutAtLineEnd(cal, at); }},
        {"batch file", "velda.bch", batch, ReadBatch,
         [&](const std::string&, std::size_t at) { return CutAtLineEnd(batch, at); }},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder / c.file;
        Write(file, c.text);
        ASSERT_EQ(c.read(file), std::nullopt) << "the good file itself";
        for (std::size_t at = 0; at < c.text.size(); ++at) {
            const std::string cut = c.text.substr(0, at);
            Write(file, cut);
            const std::optional<std::string> refusal = c.read(file);
            if (c.whole(cut, at)) {
                EXPECT_EQ(refusal, std::nullopt) << "a whole file cut after byte " << at << ":\n" << cut;
                continue;
            }
            ASSERT_TRUE(refusal.has_value()) << "cut after byte " << at << ":\n" << cut;
            EXPECT_NE(refusal->find(file.string()), std::string::npos) << *refusal;
            // The line the cut is in; an empty file, or a profile of no data rows, has none to name.
            if (at > 0 && refusal->find("holds no data rows") == std::string::npos)
                EXPECT_TRUE(NamesLine(*refusal, LastLine(cut))) << "cut after byte " << at << ": " << *refusal;
        }
    }
}

TEST(StrictReaders, NegativeValuesOutOfRangeIDsAndWordsNoKeyTakesAreRefusedNamingTheLine)
{
    TempFolder folder;
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        Reader read;
        std::string refusal;  // after the file's name
    };
    const Case cases[] = {
        {"a negative flow", "rain.rai", "3\n0, 100, 12, 1\n1, -500, 12, 1\n",
         [](const auto& f) { return ReadProfile(f, 3); }, ", line 3: value 2 is negative (-500)"},
        {"a negative rainfall", "rain.rai", "3\n0, 100, 12, -1\n", [](const auto& f) { return ReadProfile(f, 3); },
         ", line 2: value 4 is negative (-1)"},
        {"a negative soluble BOD", "load.bod", "1\n0, 100, 12, -5000, 20, 1, 1, 1, 1\n",
         [](const auto& f) { return ReadProfile(f, 1); }, ", line 2: value 4 is negative (-5000)"},
        {"a damaged calibration line", "data.cal", "0,1,1,0,9,0,1,1,3\n1,2,x,0,9,0,1,1,3\n2,3,1,0,9,0,1,1,3\n", ReadCal,
         ", line 2: not a record of nine comma-separated values"},
        {"a calibration line of eight values", "data.cal", "0,1,1,0,9,0,1,1\n", ReadCal, ", line 1: not a record"},
        {"a PFS block that goes on past OUTPUT_INTERVAL", "run.pfs",
         "[VELDA_SIMULATION_BLOCK]\n  DATABASE_NAME = 'SAMPLE.MDB'\n  WORK_ID = 1\n  RUN_ID = 2\n  OLD_RUN = 1\n"
         "  START_CODE = 0\n  CLOSE_ACTION = -1\n  RUN_ACTION = -1\n  START_DATE = # 2026-01-01 00:00 #\n"
         "  END_DATE = # 2026-01-01 06:00 #\n  INPUT_INTERVAL = 0.25\n  OUTPUT_INTERVAL = 0.25\n  EXTRA = 1\n",
         ReadPfs, ", line 13: The header block's closing line EndSect was expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder / c.file;
        Write(file, c.text);
        const std::optional<std::string> refusal = c.read(file);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_NE(refusal->find(file.string() + c.refusal), std::string::npos) << *refusal;
    }

    // Every concentration column of the widest kind, each negative in turn; temperature and
    // pH are no concentrations and may be what they are.
    const std::int16_t industrial = 20;
    const int values = ValuesPerLine(industrial);
    for (int column = 2; column <= values; ++column) {
        std::string line = "0";
        for (int v = 2; v <= values; ++v)
            line += v == column ? ", -2" : ", 1";
        Write(folder / "plant.ind", "20\n" + line + "\n");
        const std::optional<std::string> refusal = ReadProfile(folder / "plant.ind", industrial);
        const bool measure = column == 3 || column == 4;  // temperature, pH
        if (measure) {
            EXPECT_EQ(refusal, std::nullopt) << "value " << column;
        } else {
            ASSERT_TRUE(refusal.has_value()) << "value " << column;
            EXPECT_NE(refusal->find(", line 2: value " + std::to_string(column) + " is negative (-2)"),
                      std::string::npos)
                << *refusal;
        }
    }
}

TEST(StrictReaders, ABatchLineWithAnIDOutOfRangeIsNamedAndPassedOverAsAMissingWorksIs)
{
    TempFolder folder;
    const std::filesystem::path file = folder / BatchFileName;
    // IDs run from 1: a run ID of 0 or -3 is no run, and was told only as one that could not be
    // opened; a warm-start source is -1 or a run's ID.
    Write(file, "1,1,-1\n1,40000,-1\n-40000,2,-1\n1,3,-1\n1,0,-1\n1,-3,-1\n0,2,-1\n1,2,0\n1,2,-3\n");
    const std::optional<std::vector<BatchJob>> jobs = ReadBatchFile(file);
    ASSERT_TRUE(jobs.has_value());
    ASSERT_EQ(jobs->size(), 9u);
    std::vector<std::string> log;
    std::vector<WorksId> opened;
    BatchServices s = NoWorks(log);
    s.openWorks = [&opened](WorksId w) {
        opened.push_back(w);
        return false;
    };
    const BatchOutcome outcome = RunBatch(*jobs, s);
    EXPECT_EQ(opened, (std::vector<WorksId>{1, 1}));  // jobs 1 and 4; the two refused never reach the works
    EXPECT_EQ(outcome.jobsFailed, 9);
    ASSERT_EQ(log.size(), 9u);
    const std::string range = " is out of range (IDs run from 1 to 32767)";
    const std::string source = " is out of range (IDs run from 1 to 32767, and -1 runs the run as it is stored)";
    const std::pair<std::size_t, std::string> refused[] = {
        {1, "line 2 of the batch file: the run ID 40000" + range},
        {2, "line 3 of the batch file: the works ID -40000" + range},
        {4, "line 5 of the batch file: the run ID 0" + range},
        {5, "line 6 of the batch file: the run ID -3" + range},
        {6, "line 7 of the batch file: the works ID 0" + range},
        {7, "line 8 of the batch file: the warm-start source 0" + source},
        {8, "line 9 of the batch file: the warm-start source -3" + source},
    };
    for (const auto& [k, said] : refused)
        EXPECT_EQ(log[k], "Job " + std::to_string(k + 1) + " of 9: " + said + "; the job was passed over");
    // Nothing of a refused line is written back by the batch dialog's writer.
    const std::filesystem::path again = folder / "again.bch";
    ASSERT_TRUE(WriteBatchFile(again, *jobs));
    EXPECT_EQ(ReadBatchFile(again), (std::vector<BatchJob>{{1, 1, -1}, {1, 3, -1}}));
}

TEST(StrictReaders, ASettingsFlagThatIsNeitherTrueNorFalseIsRefusedNamingTheKeyAndTheLine)
{
    TempFolder folder;
    for (const char* key : {"AMERICAN_UNITS", "WIZARD", "CLASSIC"}) {
        SCOPED_TRACE(key);
        const std::filesystem::path file = folder / "velda.ini";
        Write(file, std::string("[Velda filing system]\nLANGUAGE=ENGLISH\n") + key + "=banana\n");
        VeldaINI ini(file, folder.path());
        try {
            ini.ReadIniSettings();
            FAIL() << "banana taken";
        } catch (const VeldaError& e) {
            EXPECT_EQ(e.number(), error_numbers::TypeMismatch);
            EXPECT_EQ(std::string(e.what()).find("Type mismatch: " + std::string(key) + "=banana in " + file.string() +
                                                 ", line 3, is neither True nor False"),
                      0u)
                << e.what();
        }
        // The words a flag takes, in any case, and a flag not given.
        for (const char* value : {"TRUE", "false", "True", ""}) {
            Write(file, std::string("[Velda filing system]\n") + key + "=" + value + "\n");
            VeldaINI taken(file, folder.path());
            EXPECT_NO_THROW(taken.ReadIniSettings()) << value;
        }
    }
}

// A profile line past the readers' bound, or a file of no line ends at all, is refused
// naming the file and the line, never taken whole into memory.
TEST(StrictReaders, AProfileLineLongerThanTheBoundIsRefusedNamingItsLine)
{
    TempFolder folder;
    WriteFile(folder / "long.inf", "3\n0, 5, 9, 1\n" + std::string(std::size_t{2} << 20, '1') + "\n2, 7, 8, 2\n");
    const std::filesystem::path huge = folder / "huge.inf";
    std::ofstream(huge, std::ios::binary).close();
    std::filesystem::resize_file(huge, std::uintmax_t{2} << 30);
    const std::pair<std::filesystem::path, int> cases[] = {{folder / "long.inf", 3}, {huge, 1}};
    for (const auto& [file, line] : cases) {
        SCOPED_TRACE(file.string());
        RegularFileStream in(file, "an influent profile");
        ProfileReader reader(in, 3, file.string());
        InfluentRecord record = BlankRecord(3);
        while (reader.Next(record) == ProfileReader::Outcome::Record) {
        }
        EXPECT_EQ(reader.error(), file.string() + ", line " + std::to_string(line) +
                                      ": the line is longer than the 1 MiB a line may hold");
    }
}

}  // namespace
}  // namespace velda::frontend::testing
