#pragma once
// What the services of the unit modules answer from in the program: the run
// clock (whole intervals of the input step, so that a stamp is exact), the
// current stream of every link, the master units of linked processes, and the
// open results files of a run in the user folder. Run control, the streams and
// the flowsheet drive them; until they do, the clock stands at 0, no link
// carries a flow and no unit is linked, which is what a works that has not
// run yet is. The process report collects the modules' sections as text.

#include "shell/file_door.h"
#include "units/framework/unit_ids.h"
#include "units/framework/unit_services.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velda::frontend {

struct RunClock {
    std::int32_t intervalsDone = 0;
    double inputStep = 0;  // h
    bool finished = false;
    float ambientTemperature = 0;  // degrees C, the open run's
    // The open run's BOD of volatile solids and of biomass, which turn particulate COD into solids.
    float bodOfVolatileSolids = 0;
    float bodOfBiomass = 0;
    double startTime = 0;  // the open run's start, a day serial (days since 30 December 1899)
    // Where the present input step took over, when a coupled program changed it:
    // the hours reached and the intervals done then.
    double stepBaseHours = 0;
    std::int32_t stepBaseIntervals = 0;
    // A results time inside the interval under way, while its row is written; NaN otherwise.
    double stopHours = std::numeric_limits<double>::quiet_NaN();

    double ElapsedHours() const noexcept
    {
        if (!std::isnan(stopHours))
            return stopHours;
        return stepBaseHours + static_cast<double>(intervalsDone - stepBaseIntervals) * inputStep;
    }
};

class MasterLinks {
public:
    void Link(ProcessTypeCode type, UnitId unit, UnitId master) { masters_[{type, unit}] = master; }
    void Clear() noexcept { masters_.clear(); }
    // The master's unit ID, 0 when the unit is not linked.
    UnitId MasterOf(ProcessTypeCode type, UnitId unit) const
    {
        const auto found = masters_.find({type, unit});
        return found == masters_.end() ? UnitId{0} : found->second;
    }

private:
    std::map<std::pair<ProcessTypeCode, UnitId>, UnitId> masters_;
};

// One results file of a run. Its writers flush it after their lines, as any stream;
// those flushes wait for the end of the results step, when WriteOut writes every line
// the step added at once, so that a step costs a file one write, however many units
// and lines go into it. Closing the file writes out what is left.
class ResultsFile : public OwnNewFile {
public:
    // Made afresh (never through a link, nor into a FIFO or a device at the name).
    explicit ResultsFile(const std::filesystem::path& path);
    void close() { Close(); }
};

// The results files of one run, numbered from 1 in the order they were opened.
// Each is written under a temporary name beside its own ("<name>.part") and
// takes its name only when the run's save has committed (CommitPending): until
// then a saved run keeps its files, and a run that is killed, fails or is
// closed unsaved leaves them as they were. Readers of the open run's results
// find the temporary files through Readable.
class ResultsFiles {
public:
    explicit ResultsFiles(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
    ~ResultsFiles();
    ResultsFiles(const ResultsFiles&) = delete;
    ResultsFiles& operator=(const ResultsFiles&) = delete;

    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    std::filesystem::path PathOf(const std::string& name) const { return folder_ / name; }
    // Creates or empties the file; its number, 0 when it cannot be opened (the first
    // such file is then FailedFile, with OpenFailure saying why, until CloseAll).
    std::int16_t Open(const std::string& name);
    // The stream of an open file; none for a number that is not open.
    std::ostream* Stream(std::int16_t number);
    // Writes out what the step's lines left in every open file: once a results step.
    // False when a file could not be written (FailedFile names it).
    bool WriteOut();
    // Closes the files; those written under temporary names stay pending.
    void CloseAll() noexcept;
    std::size_t OpenCount() const noexcept { return files_.size(); }
    // A write to a results file of the run has failed (a full disk): the run's
    // results are incomplete and must not be saved. The file's name, or "".
    std::string FailedFile() const;
    // Why the file FailedFile names could not be made ("Is a directory"), or "" when it
    // was made and a write to it failed.
    const std::string& OpenFailure() const noexcept { return openFailure_; }
    // A file the run wrote elsewhere (a coupled run's output data file),
    // complete under its temporary name, joins the files that take their names
    // when the save commits, and is deleted as they are when the run closes
    // unsaved; named is called once it has its name.
    void AddPending(const std::filesystem::path& final, const std::filesystem::path& temporary,
                    std::function<void()> named = {});
    // Gives every pending file its final name: after the save has committed.
    // False (with the first file that failed) when a rename fails.
    bool CommitPending(std::string& failed);
    // Deletes the pending files: the saved ones stay as they were.
    void DiscardPending() noexcept;
    std::size_t PendingCount() const noexcept { return pending_.size(); }
    // The files waiting for their names: final name -> temporary name.
    const std::map<std::filesystem::path, std::filesystem::path>& Pending() const noexcept { return pending_; }

    // The file a reader of the open run reads for a results file: its pending
    // temporary file while there is one, else the file itself.
    static std::filesystem::path Readable(const std::filesystem::path& file);
    static std::filesystem::path TemporaryName(const std::filesystem::path& file);

private:
    std::filesystem::path folder_;
    std::map<std::int16_t, std::unique_ptr<ResultsFile>> files_;
    std::map<std::int16_t, std::filesystem::path> names_;
    std::map<std::filesystem::path, std::filesystem::path> pending_;  // final name -> temporary name
    std::map<std::filesystem::path, std::function<void()>> named_;    // final name -> told once named
    std::string failed_;
    std::string unopened_, openFailure_;  // the first file of the set-up that could not be made, and why
    std::int16_t next_ = 1;
};

// The model and number of stages of the flowsheet process that a module last
// created or edited; the flowsheet editor takes them for its process.
struct CurrentProcess {
    std::int16_t model = 0;
    std::int16_t stages = 0;
};

// Whether a value used is listed against its default: texts that differ;
// numbers that differ when the value used is 0, or by 0.5 per cent of the value
// used or more (so that the rounding of a stored single is not a change).
bool ValuesDiffer(const DialogValue& used, const DialogValue& standard);

// The process report the modules' sections are written into, as text lines,
// one cell after another separated by tabs. A time series dates its lines from
// the run's start in the date format given.
class ProcessReport {
public:
    void Add(const ReportSection& section, double runStart = 0, std::string_view dateFormat = "dd/mm/yyyy hh:nn");
    void Clear() noexcept { lines_.clear(); }
    const std::vector<std::string>& Lines() const noexcept { return lines_; }

private:
    std::vector<std::string> lines_;
};

struct ResultsDocument;
class UtilityCosts;

// Everything the services of the program answer from, owned beside the modules.
struct RunServices {
    RunClock clock;
    // The current value set of a link's stream as the engine's stream record
    // (element 1 the flow, m3/h or kg/h by the kind of stream, at index 0), and
    // that flow alone; the run control answers them from its streams while a
    // run is open. Unset, or for a link without a live stream, no link carries
    // a flow: an empty record and a flow of 0.
    std::function<std::vector<double>(LinkId)> linkValues;
    std::function<double(LinkId)> linkFlow;
    MasterLinks masters;
    ResultsFiles results;
    CurrentProcess currentProcess;
    ProcessReport report;
    // The open works' flowsheet and the controllers' connection form, which the
    // window layer attaches once they are built.
    const Flowsheet* flowsheet = nullptr;
    std::function<bool(ControllerConnectionForm&)> connectionForm;
    std::function<bool(SetterTargetForm&)> setterTargetForm;
    std::function<bool(FuzzyEditor&)> fuzzyEditor;
    std::function<bool(BiofilmInitialForm&)> biofilmInitialForm;
    // The windows of forms of a single family's modules, which that family's
    // window part attaches (AttachFamilyWindows).
    FormWindows forms;
    std::function<std::shared_ptr<LiveComparison>(const MonitorComparison&, std::function<void()>)> liveComparison;
    // The results window, which the window layer attaches once it is built.
    std::function<MessageNumber(const UnitResultsView&)> resultsWindow;
    // A stream monitor's comparison charts, which the window layer attaches.
    std::function<MessageNumber(const MonitorComparison&)> comparisonWindow;
    // A results window for a document its owner fills itself (a stream
    // monitor's comparison tabs): opened with detach told when it closes
    // (answers its slot, 0 for none), and drawn again after new points.
    std::function<std::int16_t(const ResultsDocument&, std::function<void()> detach)> documentWindow;
    std::function<bool(std::int16_t slot, const ResultsDocument&)> redrawDocumentWindow;
    // A further export of the engine library by name (null when it has none),
    // which the run's lifecycle attaches with the library it loads.
    std::function<void*(const char* name)> engineExport;
    // ParameterArray(first + offset) = value in the arrays of the run that holds them.
    std::function<bool(std::int32_t first, std::int32_t offset, double value)> storeEngineParameter;
    // The run's gas-link properties and utility tariffs, which the run's lifecycle attaches.
    std::function<double(LinkId link, int property)> gasStreamProperty;
    const UtilityCosts* tariffs = nullptr;
    // The works' industrial compounds, whose properties a unit's industrial kinetic
    // set writes when its model is chosen; the run's lifecycle attaches them.
    Industry* industry = nullptr;
};

}  // namespace velda::frontend
