/*
 * Holds the steps that the results viewers share: opening the file, choosing the view, writing
 * cells, and ending in success or failure. OpenResults hands back stream, reader and result
 * together, and a result other than 0 tells the caller to stop. Cell counts what did not fit while
 * the document is filled, and Finish reports that count in the status text. Callbacks for status,
 * messages and presenting may be empty and are then skipped, but showDialog has to be set.
 */
#include "results/viewer/viewer_steps.h"

#include "shell/file_door.h"
#include "units/framework/chart_writing.h"
#include "units/framework/run_services.h"

namespace velda::frontend::viewer_steps {

using namespace message_numbers;

void Statistic::Add(double v)
{
    // The first value sets the minimum and maximum, so a column of only negative values does not
    // end with a maximum of 0.
    if (!seen) {
        sum = minimum = maximum = v;
        seen = true;
        return;
    }
    sum += v;
    if (v < minimum)
        minimum = v;
    if (v > maximum)
        maximum = v;
}

void Status(const ResultsViewerPorts& ports, const std::string& text)
{
    if (ports.statusText)
        ports.statusText(text);
}

std::string ResultsNotProducedLine(const std::filesystem::path& file)
{
    return "This run's results have not been produced: there is no results file " + file.filename().string() + " in " +
           file.parent_path().string() + ".";
}

OpenedFile OpenResults(const std::filesystem::path& file, const ResultsViewerPorts& ports)
{
    OpenedFile opened;
    const std::filesystem::path readable = ResultsFiles::Readable(file);
    opened.in = std::make_unique<RegularFileStream>(readable, "a results file");
    if (!*opened.in) {
        // With an error code exists() reports trouble without throwing; the code itself is not
        // looked at.
        std::error_code error;
        // A finished run whose files are not there (a run made elsewhere, a
        // database copied without them) has results that were never produced here.
        if (ports.showMessageWhere && !std::filesystem::exists(readable, error))
            ports.showMessageWhere(ResultsOpenError, ResultsNotProducedLine(file));
        else if (ports.showMessage)
            ports.showMessage(ResultsOpenError);
        opened.result = ResultsOpenError;
        return opened;
    }
    // The reader refers to the stream, which lives on the heap, so the reference stays valid when
    // the OpenedFile is moved.
    opened.fields = std::make_unique<ResultsFieldReader>(*opened.in);
    // A file of nothing but blank lines counts as empty too.
    if (opened.fields->atEnd())
        opened.result = ResultsReadError;
    return opened;
}

namespace {

// The views a results window offers, should the dialog database not describe them.
DialogItem DefaultViewItem()
{
    DialogItem item;
    item.Order = 1;
    item.ControlType = "COMBOBOX";
    item.Prompt = "View";
    item.Chars = 24;
    const char* views[] = {"Graph", "Timeseries data", "Statistics", "Graph and statistics",
                           "Timeseries and statistics"};
    item.NumberOfAllowableValues = 5;
    // Filled from index 1, so that the index of a view is its view mode; "Statistics" is 3.
    for (int i = 1; i <= 5; ++i) {
        item.AllowableValues[static_cast<std::size_t>(i)] = DialogValue(std::string(views[i - 1]));
        item.ValueEnabled[static_cast<std::size_t>(i)] = true;
    }
    return item;
}

}  // namespace

std::optional<std::int16_t> ChooseView(const std::string& unitName, const ResultsViewerPorts& ports)
{
    const DialogItems items = ports.viewItems.empty() ? DialogItems{DefaultViewItem()} : ports.viewItems;
    // The second view is preselected, "Timeseries data" in the default list; an item with fewer
    // than two starts with a default value.
    DialogValues values{items.front().NumberOfAllowableValues >= 2 ? items.front().AllowableValues[2] : DialogValue()};
    if (ports.showDialog(unitName + " results", items, values) == 0)
        return std::nullopt;
    return ViewModeOf(items.front(), values.empty() ? DialogValue() : values.front());
}

std::string WindowCaption(const std::string& unitName, const ResultsViewerPorts& ports)
{
    return unitName + ":" + ports.runName + ":" + ports.worksName;
}

void Cell(ResultsDocument& document, ResultsGrid& grid, const std::string& text, std::int32_t row, int column)
{
    // The column is checked before it is narrowed to 16 bits: 40000 would otherwise wrap to
    // another number. A refused cell is counted and the filling goes on.
    if (column > 32767 || UTILS::SetGridCell(grid, text, row, static_cast<std::int16_t>(column)) != 0)
        ++document.cellsLeftOut;
}

void Width(ResultsGrid& grid, int column, int width) { grid.columnWidths[column] = width; }

MessageNumber Fail(const ReadFailure& failure, std::int16_t slot, ResultsDocument& document,
                   const ResultsViewerPorts& ports)
{
    // Two messages follow each other: first the cause carried by the failure, then the general one
    // that reading failed.
    if (ports.showMessage) {
        ports.showMessage(failure.number);
        ports.showMessage(ResultsReadError);
    }
    if (ports.present)
        ports.present(slot, document);
    Status(ports, "Ready");
    return ResultsReadError;
}

void Finish(std::int16_t slot, ResultsDocument& document, const ResultsViewerPorts& ports)
{
    if (ports.present)
        ports.present(slot, document);
    // Asked for only now, when the filling is over and the counts are final.
    const std::string leftOut = document.LeftOutText();
    Status(ports, leftOut.empty() ? std::string("Ready") : "Ready - " + leftOut);
}

}  // namespace velda::frontend::viewer_steps
