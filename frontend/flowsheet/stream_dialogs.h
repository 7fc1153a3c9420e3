#pragma once
// The two dialogs of the selected stream without their windows: "Edit link",
// which renames the stream and says where it runs, and "Links", which shows
// its two ends as process and port choices and changes nothing.

#include "works/flowsheet_lists.h"
#include "works/process_types.h"

#include <string>
#include <vector>

namespace velda::frontend {

// "From <process> <outlet>", and for a stream with a downstream end a second
// line "to <process> <inlet>"; process names in lower case, port names as
// the catalogue stores them.
std::string LinkConnectionText(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int link);

// What the "Links" dialog shows: every process name (deleted ones included)
// in both lists, the stream's ends selected, and the port names of the chosen
// processes with the stream's own port selected (-1: none).
struct LinksDialogView {
    std::string caption;  // "Link " and the stream's ID
    std::string name;
    std::vector<std::string> processes;
    int fromProcess = -1;  // entry of `processes`
    int toProcess = -1;
    std::vector<std::string> outlets;
    int outlet = -1;
    std::vector<std::string> inlets;
    int inlet = -1;
};
LinksDialogView LinksDialogFor(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int link);
// The port lists when another process is chosen in one of the two lists.
void ChooseFromProcess(LinksDialogView& view, const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue,
                       int link, int entry);
void ChooseToProcess(LinksDialogView& view, const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int link,
                     int entry);

}  // namespace velda::frontend
