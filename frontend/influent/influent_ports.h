#pragma once
// What the influent subsystem takes from the rest of the front end, wired once by
// the program: the person (status text, progress, file dialogs, numbered
// messages with a detail line), the diagnostics log, the works database, the
// search for an input file, the works-wide compounds flag, and, during a run,
// the run clock and the stream look-up of the open run. An unwired service
// fails loudly: it raises std::logic_error, never answers "cancel" or 0.

#include "dialogs/dialog_item.h"
#include "shell/message_catalogue.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace velda::frontend {

class UserInterface;
class Diagnostics;

namespace detail {
[[noreturn]] inline void Unwired(const char* service)
{
    throw std::logic_error(std::string("influent service not wired: ") + service);
}
}  // namespace detail

// The open run as the influent inputs see it. The run control implements it
// over its CurrentRun.
class InfluentRunClock {
public:
    virtual ~InfluentRunClock() = default;
    // Hours per engine call.
    virtual double InputTimestep() const = 0;
    // Intervals in the run.
    virtual std::int32_t NumberOfTimesteps() const = 0;
    // Intervals done so far; the coming interval runs from HoursAtInterval(IntervalsDone()).
    virtual std::int32_t IntervalsDone() const = 0;
    // The hours reached after that many intervals: intervals x step, unless a
    // coupled program changed the step on the way.
    virtual double HoursAtInterval(std::int32_t intervals) const { return intervals * InputTimestep(); }
    // The run's length in hours: its intervals times the step, unless a coupled program
    // changed the step, when the intervals no longer measure it.
    virtual double LengthHours() const { return InputTimestep() * NumberOfTimesteps(); }
    // Hours simulated so far (0 at the start of a run).
    virtual double ElapsedHours() const = 0;
    virtual bool Finished() const = 0;
};

// The stream list and link-to-stream map of the open run, as the inputs use them.
class InfluentStreams {
public:
    virtual ~InfluentStreams() = default;
    // The engine stream number of the link; nothing when the link has none.
    virtual std::optional<std::int32_t> FindStreamOfLink(std::int16_t linkId) const = 0;
    // The name of the stream of the link; nothing when no stream has that ID.
    virtual std::optional<std::string> StreamNameOfLink(std::int16_t linkId) const = 0;
    // The ID of the stream at a position of the stream list (1 to the count); nothing out of range.
    virtual std::optional<std::int16_t> StreamIdAt(std::int32_t position) const = 0;
};

// The organic phosphorus that the run's activated-sludge model gives the COD fractions
// and biomass of a feed (g P/g COD), which a profile that gives none of it has implied.
struct OrganicPhosphorusContents {
    double solubleDegradable = 0;      // S_F, the soluble BOD
    double solubleInert = 0;           // S_I
    double particulateInert = 0;       // X_I
    double particulateDegradable = 0;  // X_S
    double biomass = 0;                // X_H + X_AUT + X_PAO
    double solidsOfBiomass = 1;        // g of biomass solids per g COD, as the stream carries them
    // Whether the model holds the particulate organic phosphorus by these contents (else
    // it carries the feed's own, and none is implied).
    bool particulateByContents = true;
};

struct InfluentPorts {
    UserInterface* ui = nullptr;  // status text, progress bar, Open dialog

    // Shows a catalogue message and, below it, the detail (file and line of a bad
    // profile); answers the pressed button's code.
    std::function<int(MessageNumber, const std::string& detail)> showMessage =
        [](MessageNumber, const std::string&) -> int { detail::Unwired("showMessage"); };
    std::function<void(const std::string&)> writeDiagnostics = [](const std::string&) {
        detail::Unwired("writeDiagnostics");
    };
    std::function<SQLite::Database&()> worksDatabase = []() -> SQLite::Database& { detail::Unwired("worksDatabase"); };
    // The file to read for a profile name: the name itself, else the same name in
    // the current folder, else in the user folder; empty when none is found.
    std::function<std::filesystem::path(const std::filesystem::path&)> locateInputFile =
        [](const std::filesystem::path&) -> std::filesystem::path { detail::Unwired("locateInputFile"); };
    // The same look-up for a name that may hold wildcards (the inputs list's file
    // cells); empty: wildcards are looked up in the name's own folder only.
    std::function<std::filesystem::path(const std::filesystem::path&)> locateInputFiles;
    // Marks the works as using industrial compounds.
    std::function<void()> setCompoundsInUse = [] { detail::Unwired("setCompoundsInUse"); };
    // The name of the flowsheet process at a position (OpenMI values name their process).
    std::function<std::optional<std::string>(std::int32_t)> processNameAt =
        [](std::int32_t) -> std::optional<std::string> { detail::Unwired("processNameAt"); };

    // The dialog engine (DIALOG): the items of (owner, dialog number), false when
    // they cannot be read; and the generated dialog, answering 1 changed, 2
    // unchanged, 0 cancelled (only on 1 do the values hold the edits).
    std::function<bool(std::int16_t, std::int16_t, DialogItems&)> readDialogItems =
        [](std::int16_t, std::int16_t, DialogItems&) -> bool { detail::Unwired("readDialogItems"); };
    std::function<std::int16_t(const std::string& title, const DialogItems& items, DialogValues& values,
                               std::int16_t rowsPerColumn, std::int16_t columnsPerPage, std::int16_t helpContext,
                               bool changed, bool readOnly)>
        showDialog = [](const std::string&, const DialogItems&, DialogValues&, std::int16_t, std::int16_t, std::int16_t,
                        bool, bool) -> std::int16_t { detail::Unwired("showDialog"); };
    // The Options menu's "Edit new &process": a new input is named in its dialog.
    std::function<bool()> editNewProcess = []() -> bool { detail::Unwired("editNewProcess"); };

    // What the run's model implies for a feed's organic phosphorus; unset or nothing: none.
    std::function<std::optional<OrganicPhosphorusContents>()> organicPhosphorus;

    const InfluentRunClock* run = nullptr;
    const InfluentStreams* streams = nullptr;

    const InfluentRunClock& Run() const
    {
        if (run == nullptr)
            detail::Unwired("run clock");
        return *run;
    }
    const InfluentStreams& Streams() const
    {
        if (streams == nullptr)
            detail::Unwired("stream look-up");
        return *streams;
    }
    UserInterface& Ui() const
    {
        if (ui == nullptr)
            detail::Unwired("user interface");
        return *ui;
    }
};

// The messages of the shell: the catalogue's box with the detail as its last
// paragraph; while quiet (batch and coupled runs) the same text goes to the
// diagnostics log and the answer is 0.
std::function<int(MessageNumber, const std::string&)> CatalogueMessages(UserInterface& ui, Diagnostics& diagnostics,
                                                                        std::function<bool()> quiet);

}  // namespace velda::frontend
