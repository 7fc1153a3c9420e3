#pragma once
// The stream windows while a run goes on: the in-simulation graph of a stream
// (a report window laid out from its report flags and filled step by step),
// the delivery of each results step to every window that follows its stream,
// and the wiring of both to the open run.

#include "results/streams/ui/stream_report_window.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace velda::frontend {

class SIMULATE;
class ShellContext;

// The date and time of a point: the run's start plus the hours rounded to
// whole minutes (halves to even), in the shell's date format.
QString StreamPointDateText(double startTime, double hours, const std::string& dateFormat);

// Opens the in-simulation graph of the stream of that link in the open run:
// caption "stream:run:works", one series per reported quantity, the
// time-series and statistics tables headed and empty, following the run.
// With newLayout the window takes the place the area gives it; otherwise the
// stream's saved place and state. The stream's GraphWindow takes the
// window's slot, and its place and state follow the frame whenever it is laid
// out, moved or sized. Null when the stream reports nothing (or no run is
// open). Closing the window turns the stream's in-simulation reporting off.
// The window holds at most 2000 table rows and 6000 chart points over all
// series; later steps beyond them are left out.
StreamReportWindow* OpenStreamGraph(QMdiArea& area, ShellContext& shell, SIMULATE& simulate,
                                    const std::string& worksName, std::int16_t linkId, bool newLayout);

// The program's registry of results windows: an in-simulation graph takes
// its slot there (and leaves it when it closes), so that Window / Close All
// results closes it and slots are counted once. Without one (a window test)
// the graphs number their own slots. The taker is given the stream's position
// in the stream list, which the slot records so that closing the run closes it.
void SetStreamGraphSlots(std::function<std::int16_t(QMdiSubWindow* frame, std::int16_t stream)> takeSlot);

// The slot of an open in-simulation graph among the graph windows (the
// stream's GraphWindow while it is open); 0 for any other window.
std::int16_t StreamGraphSlot(const StreamReportWindow* window);

// Opens the graph of every live stream whose in-simulation reporting is on,
// for a run that has not finished.
void OpenStreamGraphs(QMdiArea& area, ShellContext& shell, SIMULATE& simulate, const std::string& worksName);

// Hands the steps to every window that follows their streams (window thread).
void DeliverStreamSteps(const std::vector<StreamStepSnapshot>& steps);

// The open windows that follow a stream, in the order they were opened.
std::vector<StreamReportWindow*> FollowingStreamWindows();

// Makes the open run feed its stream windows: the running statistics are kept
// after every results step on the run's thread, and the steps of followed
// streams are handed to the window thread. Answers the statistics' keeper.
std::shared_ptr<StreamRunStatistics> FollowRunInStreamWindows(SIMULATE& simulate, ShellContext& shell);

}  // namespace velda::frontend
