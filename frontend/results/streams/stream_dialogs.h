#pragma once
// The dialogs of one stream without their windows: its initial data as a
// column of values, the choice of the values it reports, and the view and
// flow scale of its report windows. Each adapts to the stream's kind and to
// the unit system in force, shows its rows through the dialog engine and
// touches the stream only when the person confirmed a change.

#include "run/flowstream.h"
#include "run/stream_items.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

class ShellContext;

// The initial values (set 0) of the stream as one grid column, read-only in a
// finished run. -1 when changed values were confirmed and stored (the caller
// marks the run changed), 0 when nothing was stored.
int EditStreamInitial(ShellContext& shell, Flowstream& stream, const StreamItems& items, bool runFinished);

// The rows of the initial-data grid for the stream's kind, and their title.
const DialogItems& InitialItemsFor(const StreamItems& items, std::int16_t kind);
std::string InitialTitleFor(std::int16_t kind);

// What the determinand selection shows: "&Simple", "&Advanced" or "A&DM1".
enum class DeterminandMode { Simple, Advanced, ADM1 };
DeterminandMode DeterminandModeOf(bool simple, bool advanced);

// The report flags that the boxes of a selection are bound to, in box order.
std::vector<std::int16_t*> DeterminandBindings(StreamReportSettings& flags, std::int16_t kind, DeterminandMode mode,
                                               bool compoundsInUse);
const DialogItems& DeterminandItemsFor(const StreamItems& items, std::int16_t kind, DeterminandMode mode);

// The check-box dialog "Select determinands to report"; only OK with changes
// stores the boxes into the flags they are bound to. Ammonia, nitrate and
// phosphate, which are both totals and components, are then made to agree.
void SelectStreamDeterminands(ShellContext& shell, Flowstream& stream, StreamItems& items, DeterminandMode mode);

// The boxes the Results command starts with, by the stream's kind: for a
// liquid or rainfall stream as many as the liquid results list has (101 with
// the industrial compounds in use, else 81), on at flow, total SS, total BOD,
// total ammonia and total nitrate (1, 4, 5, 7, 8); for a gas stream 10, on at
// gas flow and the nitrogen and oxygen fractions (1, 3, 4).
std::vector<std::int16_t> PresetReportSelection(std::int16_t kind, bool compoundsInUse);
const DialogItems& ResultsItemsFor(const StreamItems& items, std::int16_t kind);

// The Results command's "Select determinands to report": the results list of
// the stream's kind with the preset boxes. The selection flags after OK (10
// for a gas stream, else one per box; -1 on), in the positions the report
// window of the kind reads; nothing after Cancel or for a kind that has no
// report. Without the list's rows nothing can be asked and the presets stand.
std::optional<std::vector<std::int16_t>> SelectReportQuantities(ShellContext& shell, StreamItems& items,
                                                                std::int16_t kind);

// A view (1 graph, 2 time series, 3 statistics, 4 graph and statistics, 5 time
// series and statistics) and a flow scale text ("/1000" ... "x1000").
struct ReportViewChoice {
    std::int16_t view = 4;
    std::string scale = "x1";
    bool operator==(const ReportViewChoice&) const = default;
};

const DialogItems& ReportViewItemsFor(const StreamItems& items, std::int16_t kind);

// The dialog "Select report view" starting at the given view and scale (a view
// outside the choices starts at the fourth, a scale that is not one of them is
// shown as it stands). The choice after OK, with or without changes; nothing
// after Cancel. Without the dialog's rows nothing can be asked and the start
// values stand.
std::optional<ReportViewChoice> SelectReportView(ShellContext& shell, const StreamItems& items, std::int16_t kind,
                                                 ReportViewChoice start);

// The report view of the stream's graph: OK with changes stores the view and
// the scale text into the stream's reporting settings.
void EditStreamReportView(ShellContext& shell, Flowstream& stream, const StreamItems& items);

// The stream's saved view and scale as the dialog's start.
ReportViewChoice SavedReportView(const StreamReportSettings& report);

// The live stream of the link; null when no live stream has it.
Flowstream* LiveStreamOfLink(Flowstreams& streams, std::int16_t linkId);

}  // namespace velda::frontend
