#pragma once
// Report.ShowResults: the saved results of one unit of the open run read back
// into a results window: the person ticks the determinands and picks the view;
// the time-series grid gets the date and elapsed-time columns (and the stage
// of a staged unit), the statistics grid the mean, minimum and maximum per
// stage (per recycle for a recycle file), the chart one series per ticked
// determinand, one per recycle, or a 3D chart per determinand of a staged unit.
// The layered and sectored views of biofilm reactors follow the same pattern
// without a chart (layered_results_views.h).

#include "dialogs/dialog_item.h"
#include "units/framework/results_document.h"
#include "units/framework/unit_services.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace velda::frontend {

// What the viewers need of the program around them.
struct ResultsViewerPorts {
    // The generated dialog: 1 OK with changes, 2 OK without, 0 cancelled.
    std::function<std::int16_t(const std::string& title, const DialogItems& items, DialogValues& values)> showDialog;
    // ResultsViewItems: the one item whose allowable values are the views in view-mode order.
    DialogItems viewItems;
    std::function<void(MessageNumber number)> showMessage;
    // A message with a line below it that says where or why; empty: showMessage alone.
    std::function<void(MessageNumber number, const std::string& where)> showMessageWhere;
    std::function<void(const std::string& text)> statusText;
    // Opens a new results window with its caption and answers its slot.
    std::function<std::int16_t(const std::string& caption)> newWindow;
    // Shows the document in the slot's window, laid out for its view; called
    // also after a failure, with what the window holds by then.
    std::function<void(std::int16_t slot, const ResultsDocument& document)> present;

    std::string runName;
    std::string worksName;
    double runStart = 0;  // day serial
    std::int32_t numberOfTimesteps = 0;
    double inputTimestep = 0;   // hours
    double outputTimestep = 0;  // hours
    std::string dateFormat = "dd/mm/yyyy hh:nn";
};

// Whether the records of a unit carry a stage field: none for the unstaged
// kinds and for a sand filter (4300) of one stage.
bool RecordsCarryStage(ProcessTypeCode typeCode, int stages);

// The date and time of an elapsed time: the run's start plus the whole minutes of t.
std::string ElapsedDateText(double runStart, double hours, const std::string& dateFormat);

// The view mode of a chosen view: its position among the item's allowable
// values (the last where several match), 0 where none does.
std::int16_t ViewModeOf(const DialogItem& item, const DialogValue& chosen);

// The fields of a results file one after another: comma-separated, blanks
// around a field skipped, line ends only ending a field.
class ResultsFieldReader {
public:
    explicit ResultsFieldReader(std::istream& in) : in_(in) {}
    bool atEnd();
    // The next field; error 62 past the end.
    std::string text();
    // The next field as a number; 62 past the end, 13 for a text.
    double number();

private:
    std::istream& in_;
    std::vector<std::string> pending_;
    std::size_t next_ = 0;
    bool fill();
};

// 0 when the window was shown or the person cancelled; 32317 when the file
// cannot be opened, 32316 when it is empty or reading failed.
MessageNumber ShowResults(const UnitResultsView& view, const ResultsViewerPorts& ports);

}  // namespace velda::frontend
