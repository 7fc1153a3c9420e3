#pragma once
// The exchange files of sewer network models: a set of fixed-width text files,
// one of flows (the hydrograph, ".hyq") and one per water-quality quantity,
// each with a column per pipe. A set read for one pipe becomes an influent
// profile of the works; the results of one stream of a run are written as a
// set for one pipe. Two sets exist: HydroWorks QM (1) and MURVELO (2).
//
// Neither conversion leaves anything half written: the files are made in
// memory and written only once everything has been read, and a failure to
// write removes what was written.

#include "shell/line_fields.h"
#include "shell/message_catalogue.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

inline constexpr int HydroWorksSet = 1;
inline constexpr int MurveloSet = 2;

// File failures, as the message catalogue numbers them.
inline constexpr MessageNumber DiskFull = 57;
inline constexpr MessageNumber BadFileName = 52;

// A file name without its extension: characters are dropped from the end
// while the last four of the name hold a ".".
std::filesystem::path WithoutExtension(const std::filesystem::path& file);

// The nine files of a set for import, by their extensions ("" for the sediment
// and particulate files that HydroWorks QM lacks), and the five of an export.
std::array<std::string, 9> SewerImportExtensions(int fileSet);
std::array<std::string, 5> SewerExportExtensions(int fileSet);

// The n-th 8-character field of a line as a number, the first n fields taken
// off the text; eight "*" give 100000 (a value too large for its field); n of
// -1 gives 0 and leaves the text alone. Empty when the field is missing or
// not a number.
std::optional<float> FixedWidthField(std::string& text, int n);

// A value for an 8-character field: at most three decimals, no leading or
// trailing zeros (0.5 is ".5", 0 is "0"), right-aligned; eight "*" when even
// its whole part does not fit.
std::string SewerField(double value);

struct SewerExportSettings {
    std::string title = "VELDA Export file";
    double bodFraction = 0.5;         // of the particulate BOD added to the BOD file
    double sedimentSize = 0.5;        // mm
    double sedimentDensity = 1200;    // kg/m³
    double settlingVelocity = 0.015;  // mm/s
    std::string startDate;            // in the shell's 16-character date format
};

// What the results file holds: with US units its flows are in the display
// units of the stream's kind, and are taken back to SI before writing.
struct SewerExportSource {
    std::filesystem::path resultsFile;
    bool compoundsInUse = false;
    bool usUnits = false;
    std::int16_t streamKind = 0;
    int streamIndex = 1;  // the pipe's name in the files
};

// A flow of the results file in m³/h: those written with US units taken back to SI.
double SewerFlowSi(const SewerExportSource& source, float flow);

// Writes the five files of the set beside the chosen hydrograph name: flow in
// m³/s, BOD with a share of the particulate BOD, ammonia, sediment and the
// rest of the particulate BOD, one value per line. 0, or the failure's number
// (32317 when the results cannot be opened or a target made, 32316 when they
// cannot be read or hold fewer than two lines, 52 for a bad name, 57 for a
// full disk); nothing is left written after a failure.
MessageNumber ExportSewerModelFiles(const SewerExportSource& source, const std::filesystem::path& hydrograph,
                                    int fileSet, const SewerExportSettings& settings);

// The choices of the import dialog ("Sewerage Files Data").
struct SewerImportChoices {
    std::string pipe;
    int sedimentFiles = 0;  // how many sediment files to use, 0 to 3
    double solubleBod = 1.0;
    std::array<double, 3> volatileShare{0.75, 0.75, 0.75};
};

struct SewerImportServices {
    // The dialog, given the pipes of the hydrograph and the number of sediment
    // files found; empty for Cancel.
    std::function<std::optional<SewerImportChoices>(const std::vector<std::string>& pipes, int sedimentFiles)> choose;
    std::function<void(const std::string& text, const std::string& title)> warn;
};

struct SewerImportOutcome {
    MessageNumber failure = 0;  // a file failure: 52, 57, 32316, 32317
    std::string abandoned;      // the warning that ended the conversion
    bool cancelled = false;
    bool written = false;  // the profile was written
    int records = 0;
};

// Converts the set of the hydrograph file into an influent profile (time,
// flow, temperature 15, pH 7, the 44 determinands, of which soluble and
// particulate BOD, volatile and non-volatile solids and ammonia are set),
// resampled to 15 minutes when the time step is not a multiple of it.
SewerImportOutcome ImportSewerModelFile(const std::filesystem::path& hydrograph, int fileSet,
                                        const std::filesystem::path& target, const SewerImportServices& services);

// The warning texts of the conversions.
namespace sewer_text {
inline constexpr const char* ZeroTimeStep = "Time step found to be zero or negative. File conversion abandoned.";
inline constexpr const char* NotQuarterHours = "Time step is not a multiple of 15 minutes. File conversion continuing.";
inline constexpr const char* NoRecords =
    "No hydrograph records located in file. Please check file format. File conversion abandoned.";
inline constexpr const char* Overflow =
    "A field overflow has been found in the data files. The value has been replaced by 100,000";
inline constexpr const char* ValidationTitle = "Validation warning";
inline constexpr const char* ImportTitle = "Wallingford Import";
inline constexpr const char* MissingPipeTitle = "Missing Pipe";
}  // namespace sewer_text

class INFLUENT;

// The imported profile made the profile of the influent of that unit ID, of
// the standard influent layout: false, and nothing changed, when there is no
// such influent or another live input has that file already.
bool MakeInfluentProfile(INFLUENT& influents, std::int16_t unitId, const std::filesystem::path& profile);

// "The flow is zero over the quarter hour to 1.25 h ...": a resampled period
// without flow, whose concentrations cannot be weighted by it.
std::string ZeroFlowPeriodText(double hours);

}  // namespace velda::frontend
