#include "works/works_results_files.h"

#include "shell/file_door.h"
#include "works/table_values.h"

#include <SQLiteCpp/Statement.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>

namespace velda::frontend {

namespace {

std::string Hex(unsigned value, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", width, value);
    return text;
}

// The code that earlier builds gave the units' files of a run above 255: two characters
// of the alphabet "0-9A-Z!_-#$=~", the high digit run / 43 and the low digit run - 43 x
// high, each counted from 1. Only a code with a character that is no hexadecimal digit:
// those files are that run's alone (a code of two hexadecimal digits is a run's up to 255).
std::optional<std::string> EarlierRunCode(std::int16_t runId)
{
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!_-#$=~";
    const int high = runId / 43;
    const int low = runId - 43 * high;
    if (runId <= 255 || high > 43 || low < 1)
        return std::nullopt;
    const std::string code{kAlphabet[high - 1], kAlphabet[low - 1]};
    if (std::isxdigit(static_cast<unsigned char>(code[0])) && std::isxdigit(static_cast<unsigned char>(code[1])))
        return std::nullopt;
    return code;
}

}  // namespace

std::optional<std::string> ThreeDigitCode(std::int16_t id)
{
    if (id < 0 || id > 0xFFF)
        return std::nullopt;
    return Hex(static_cast<unsigned>(id), 3);
}

std::string StreamFileName(std::int16_t worksId, std::int16_t runId, std::int16_t linkId)
{
    const std::optional<std::string> works = ThreeDigitCode(worksId);
    const std::optional<std::string> run = RunCode(runId);
    const std::optional<std::string> link = ThreeDigitCode(linkId);
    if (!works || !run || !link)
        return {};
    return *works + *run + *link + ".fl5";
}

std::optional<std::string> RunCode(std::int16_t runId)
{
    if (runId < 0)
        return std::nullopt;
    // Stored results of runs up to 255 carry two digits and keep them. Every
    // later run takes four, so its names are one character class (no shell
    // characters), are two characters longer than any earlier run's and so
    // never meet them, and exist for every run ID up to 32767.
    return Hex(static_cast<unsigned>(runId), runId <= 255 ? 2 : 4);
}

std::string ResultFileCode(std::int16_t typeCode)
{
    static const std::map<std::int16_t, const char*> codes{
        {20, "CSO"},
        {30, "INL"},
        {40, "OFL"},
        {50, "SUR"},
        {100, "STM"},
        {150, "BST"},
        {200, "PSD"},
        {250, "LAM"},
        {260, "DAF"},
        {300, "BFL"},
        {500, "ASA"},
        {600, "OXD"},
        {700, "SSD"},
        {750, "FST"},
        {800, "MAD"},
        {850, "ADM"},
        {880, "GHO"},
        {890, "CHP"},
        {900, "TAD"},
        {910, "BOI"},
        {1000, "PID"},
        {1050, "PLC"},
        {1100, "BLN"},
        {1300, "WWL"},
        {1500, "DIS"},
        {1600, "DEW"},
        {1700, "SBR"},
        {1800, "PIP"},
        {1900, "PRO"},
        {2000, "CAS"},
        {2050, "IDE"},
        {2100, "HX2"},
        {2300, "PRE"},
        {2400, "FBC"},
        {2700, "DST"},
        {2800, "BAF"},
        {2900, "BAF"},
        {3000, "BFB"},
        {3050, "OXY"},
        {3100, "RBC"},
        {3200, "SBC"},
        {3300, "DID"},
        {3400, "IND"},
        {3500, "INC"},
        {4000, "USE"},
        {4100, "VSD"},
        {4200, "CL2"},
        {4300, "SAND"},
        {4400, "VIT"},
        {4500, "AS2"},
        {4600, "VI2"},
        {4700, "UV"},
        {4800, "GRT"},
        {4900, "SCN"},
        {5000, "CHE"},
        {5100, "KIL"},
        {5200, "pH"},
        {5300, "pH2"},
        {5600, "SMO"},
        {5800, "GMO"},
        {5900, ""},
        {6000, "ELECTRICAL DEMAND"},
        {6100, "HEAT DEMAND"},
        {6200, "PUMP"},
        {6250, "PUMP2"},
        {6300, "BLOWERS"},
        {6400, "SA"},
        {6500, "FUZZY LOGIC"},
    };
    const auto found = codes.find(typeCode);
    return found == codes.end() ? std::string() : std::string(found->second);
}

std::vector<std::string> WorksResultsFileNames(std::int16_t worksId, const std::vector<std::int16_t>& runIds,
                                               const std::vector<WorksUnit>& units,
                                               const std::vector<std::int16_t>& linkIds)
{
    std::set<std::string> names;
    const std::optional<std::string> works = ThreeDigitCode(worksId);
    if (!works)
        return {};  // no results file is written for such a works
    for (std::int16_t runId : runIds) {
        if (const std::optional<std::string> run = RunCode(runId)) {
            for (const WorksUnit& unit : units) {
                const std::optional<std::string> code = ThreeDigitCode(unit.unitId);
                if (!code)
                    continue;
                const std::string stem = *works + *run + *code + ".";
                names.insert(stem + ResultFileCode(unit.typeCode));
                names.insert(stem + "MLSS");
                // What an earlier build wrote for the run goes with it.
                if (const std::optional<std::string> earlier = EarlierRunCode(runId)) {
                    const std::string old = *works + *earlier + *code + ".";
                    names.insert(old + ResultFileCode(unit.typeCode));
                    names.insert(old + "MLSS");
                }
            }
            for (std::int16_t linkId : linkIds) {
                const std::optional<std::string> code = ThreeDigitCode(linkId);
                if (!code)
                    continue;
                names.insert(*works + *run + *code + ".flw");
                names.insert(*works + *run + *code + ".fl5");
            }
        }
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> StoredWorksResultsFileNames(SQLite::Database& db, std::int16_t worksId)
{
    std::vector<std::int16_t> runIds;
    std::vector<WorksUnit> units;
    std::vector<std::int16_t> linkIds;
    SQLite::Statement runs(db, "SELECT ID FROM Run WHERE WorksID = ?");
    runs.bind(1, worksId);
    // Narrowed IDs would name (and delete) another works' or run's files: refused.
    CellPlace runRow{"Run", 0, "no results files are named"};
    while (runs.executeStep()) {
        ++runRow.row;
        runIds.push_back(Int16Of(runs.getColumn(0), runRow));
    }
    SQLite::Statement processes(db, "SELECT ProcessTypeID, \"Index\" FROM Process WHERE WorksID = ?");
    processes.bind(1, worksId);
    CellPlace processRow{"Process", 0, "no results files are named"};
    while (processes.executeStep()) {
        ++processRow.row;
        units.push_back({Int16Of(processes.getColumn(0), processRow), Int16Of(processes.getColumn(1), processRow)});
    }
    SQLite::Statement links(db, "SELECT ID FROM Link WHERE WorksID = ?");
    links.bind(1, worksId);
    CellPlace linkRow{"Link", 0, "no results files are named"};
    while (links.executeStep()) {
        ++linkRow.row;
        linkIds.push_back(Int16Of(links.getColumn(0), linkRow));
    }
    return WorksResultsFileNames(worksId, runIds, units, linkIds);
}

int DeleteResultsFiles(const std::filesystem::path& folder, const std::vector<std::string>& names)
{
    int deleted = 0;
    for (const std::string& name : names) {
        const std::filesystem::path file = folder / name;
        // Only plain files; a folder or link of that name is not a results file.
        if (std::string why; KindAtName(file) == NameKind::Regular && RemoveOwnFile(file, "a results file", why))
            ++deleted;
    }
    return deleted;
}

}  // namespace velda::frontend
