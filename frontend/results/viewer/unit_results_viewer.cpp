/*
 * Reads one unit's saved records from a comma-separated file and fills a results document with a
 * time-series grid, statistics and chart points. ShowResults opens the file, asks for the
 * determinands and the view, then runs the three steps of Filling in order: Layout sizes and heads
 * the grids, Read streams the records into cells, points and running statistics, and
 * WriteStatistics turns those into rows. The steps share the column order of the ticked
 * determinands, so a change to the columns in one must be made in the others. ResultsFieldReader
 * hands out fields without regard to lines and throws ReadFailure, which ShowResults catches once
 * the window slot has been asked for.
 */
#include "results/viewer/unit_results_viewer.h"

#include "dialogs/dialog_dates.h"
#include "results/streams/stream_statistics.h"
#include "units/framework/chart_writing.h"
#include "results/viewer/layered_results_views.h"
#include "results/viewer/viewer_steps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <map>

namespace velda::frontend {

using namespace message_numbers;
using namespace viewer_steps;

bool RecordsCarryStage(ProcessTypeCode typeCode, int stages)
{
    static constexpr ProcessTypeCode Unstaged[] = {20,   30,   40,   50,   100,  150,  800,  850,  860,  870,
                                                   880,  890,  900,  910,  1000, 1050, 1100, 1300, 1600, 1900,
                                                   2300, 2400, 3050, 4200, 4700, 4800, 4900, 5700, 5800, 5900,
                                                   6000, 6100, 6200, 6250, 6300, 6400, 6500};
    if (std::find(std::begin(Unstaged), std::end(Unstaged), typeCode) != std::end(Unstaged))
        return false;
    // Type 4300 with one stage has no stage field, with two it has one; a type not listed above
    // counts as staged.
    return !(typeCode == 4300 && stages <= 1);
}

std::string ElapsedDateText(double runStart, double hours, const std::string& dateFormat)
{
    // Whole minutes; a stamp a hair below a whole minute (0.35 h) still counts it.
    const double minutes = std::floor(hours * 60.0 + 1e-7);
    // The serial counts days, so 1.5 h is 90 minutes and adds 90 / 1440 = 0.0625.
    return FormatDateSerial(runStart + minutes / 1440.0, dateFormat);
}

std::int16_t ViewModeOf(const DialogItem& item, const DialogValue& chosen)
{
    std::int16_t mode = 0;
    // Allowable values are counted from 1, which leaves 0 free to mean no match; the second bound
    // keeps the index inside the item's array.
    for (int i = 1; i <= item.NumberOfAllowableValues && i <= DialogItem::MaxAllowableValues; ++i)
        if (item.AllowableValues[static_cast<std::size_t>(i)].sameAs(chosen))
            mode = static_cast<std::int16_t>(i);
    return mode;
}

bool ResultsFieldReader::fill()
{
    // A loop rather than a single read, because a blank line leaves nothing pending and the next
    // line has to be tried.
    while (next_ >= pending_.size()) {
        std::string line;
        if (!std::getline(in_, line))
            return false;
        pending_.clear();
        next_ = 0;
        std::size_t start = 0;
        // Empty fields between commas are kept so that later columns stay in place: "4,,7" gives
        // three fields, the middle one empty.
        for (;;) {
            const std::size_t comma = line.find(',', start);
            std::string field = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            const auto first = field.find_first_not_of(" \t\r");
            const auto last = field.find_last_not_of(" \t\r");
            field = first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
            pending_.push_back(std::move(field));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // A blank line holds no field.
        if (pending_.size() == 1 && pending_.front().empty())
            pending_.clear();
    }
    return true;
}

// May read ahead to the next line that holds a field; that field stays pending, so asking does not
// consume it.
bool ResultsFieldReader::atEnd() { return !fill(); }

std::string ResultsFieldReader::text()
{
    if (!fill())
        throw ReadFailure{ReadPastEnd};
    return pending_[next_++];
}

double ResultsFieldReader::number()
{
    const std::string field = text();
    double value = 0;
    const char* begin = field.data();
    const char* end = begin + field.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (begin != end && *begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole field has to be a number: "12x", an empty field and a lone "+" all end as a type
    // mismatch.
    if (ec != std::errc() || ptr != end || begin == end)
        throw ReadFailure{TypeMismatch};
    return value;
}

namespace {

// Everything Report.ShowResults writes once the window is open.
struct Filling {
    const UnitResultsView& view;
    const ResultsViewerPorts& ports;
    ResultsDocument& doc;
    Filling(const UnitResultsView& v, const ResultsViewerPorts& p, ResultsDocument& d) : view(v), ports(p), doc(d) {}
    // Columns are given out in this order in both grids, and Read meets the determinands in the
    // same ascending order.
    std::vector<int> ticked;  // 0-based determinand indexes, in list order
    std::vector<std::string> seriesNames;
    int S = 1;
    int R = 0;
    bool recycle = false;
    bool staged = false;
    // Tells Read whether a stage or recycle number follows the time in each record.
    bool readStage = true;

    // The format "$" marks a text column: its cells are written, but it is neither plotted nor
    // given statistics.
    bool IsText(int j) const { return view.formats.size() > static_cast<std::size_t>(j) && view.formats[j] == "$"; }
    std::string FormatOf(int j) const
    {
        return view.formats.size() > static_cast<std::size_t>(j) ? view.formats[static_cast<std::size_t>(j)] : "0.0";
    }

    void Layout();
    void Read(ResultsFieldReader& fields);
    void WriteStatistics();

    // stats[j][k - 1]
    std::vector<std::vector<Statistic>> stats;
    // Counts the records with stage or recycle 1, which is one per reported time; it is the
    // divisor of the means and the time index of the 3D charts.
    int T = 0;
};

void Filling::Layout()
{
    const int m = static_cast<int>(ticked.size());
    const std::string dateHeading = "Date and time (" + ports.dateFormat + ")";
    ResultsGrid& ts = doc.results;
    ResultsGrid& st = doc.stats;
    ts.frozenRows = st.frozenRows = 0;
    ts.rowHeights[0] = st.rowHeights[0] = 800;
    // The empty entry in front makes the label index equal the series number, which starts at 1.
    std::vector<std::string> labels{""};
    labels.insert(labels.end(), seriesNames.begin(), seriesNames.end());
    if (staged)
        BGRAPH::Add3DTabs(doc, static_cast<std::int16_t>(S), labels);
    else
        BGRAPH::SetSeriesLabels(doc.chart, labels);

    const int repeats = recycle ? R : 1;
    // The columns before the first determinand are date and elapsed time, and for a staged unit
    // the stage as well.
    const int first = staged ? 3 : 2;
    ts.resize(3 + 1, first + m * repeats);
    // A staged unit gets three blocks of S rows under the heading: with 4 stages that is 13 rows,
    // with means in rows 1 to 4, minima in 5 to 8 and maxima in 9 to 12.
    st.resize((staged ? 3 * S : 3) + 1, (staged ? 2 : 1) + m * repeats);
    ts.frozenColumns = staged ? 1 : 0;
    st.frozenColumns = staged ? 1 : 0;
    Cell(doc, ts, dateHeading, 0, 0);
    Width(ts, 0, 2000);
    Cell(doc, ts, "Elapsed time (h)", 0, 1);
    Width(ts, 1, 1000);
    Width(st, 0, StatisticsLabelWidth);
    const int width = staged ? 1500 : 1000;
    if (staged) {
        Cell(doc, ts, "Stage", 0, 2);
        Width(ts, 2, 800);
        Cell(doc, st, "Stage", 0, 1);
        Width(st, 1, 800);
        Cell(doc, st, "Mean   ", 1, 0);
        Cell(doc, st, "Minimum", S + 1, 0);
        Cell(doc, st, "Maximum", 2 * S + 1, 0);
        for (int k = 1; k <= S; ++k)
            for (int block = 0; block < 3; ++block)
                Cell(doc, st, std::to_string(k), block * S + k, 1);
    } else {
        Cell(doc, st, "Mean", 1, 0);
        Cell(doc, st, "Minimum", 2, 0);
        Cell(doc, st, "Maximum", 3, 0);
    }
    // Both column counters run on across the repeats, so with two ticked determinands recycle 1
    // takes time-series columns 2 and 3 and recycle 2 takes 4 and 5.
    int c = first;
    int s = staged ? 2 : 1;
    for (int k = 1; k <= repeats; ++k)
        for (int j : ticked) {
            Cell(doc, ts, view.columnNames[static_cast<std::size_t>(j)], 0, c);
            Width(ts, c++, width);
            Cell(doc, st, view.columnNames[static_cast<std::size_t>(j)], 0, s);
            Width(st, s++, width);
        }

    // One row per output interval of the run, set once before reading.
    if (ports.outputTimestep > 0) {
        // The added 1 is the report at the start: 240 steps of 1 h reported every 2 h give 121
        // rows, and the resize adds the heading row. The rounding absorbs inexact division, and
        // the grid is only ever enlarged here.
        const double expected =
            std::nearbyint(ports.numberOfTimesteps * ports.inputTimestep / ports.outputTimestep + 1.0);
        if (expected > ts.rowCount() - 1 && expected <= 2097151)
            ts.resize(static_cast<std::int32_t>(expected) + 1, ts.columnCount());
    }
}

void Filling::Read(ResultsFieldReader& fields)
{
    const int n = static_cast<int>(view.columnNames.size());
    std::vector<bool> isTicked(static_cast<std::size_t>(n), false);
    for (int j : ticked)
        isTicked[static_cast<std::size_t>(j)] = true;
    const int indexes = recycle ? R : S;
    // One Statistic per determinand and stage or recycle, with at least one index so that an
    // unstaged unit finds its entry at 0.
    stats.assign(static_cast<std::size_t>(n), std::vector<Statistic>(static_cast<std::size_t>(std::max(indexes, 1))));
    std::int32_t r = 1;
    bool havePrevious = false;
    double previous = 0;
    int c = 2;
    while (!fields.atEnd()) {
        const double t = static_cast<float>(fields.number());
        // A time 0 after later times starts another run's records: they are not this run's.
        if (havePrevious && previous > 0 && t == 0)
            break;
        // Several stages or recycles may each report time 0 at the start; the break needs an
        // earlier time above 0, so these repeats do not end the reading.
        previous = t;
        havePrevious = true;
        // Without a stage field each record counts as stage 1 and so as a reported time of its
        // own.
        const int k = readStage ? static_cast<int>(std::trunc(fields.number())) : 1;
        // The recycles of one time share a grid row, so the first one alone writes the date and
        // time.
        if (!(recycle && k > 1)) {
            Cell(doc, doc.results, ElapsedDateText(ports.runStart, t, ports.dateFormat), r, 0);
            Cell(doc, doc.results, FormatNumber(t, "0.00"), r, 1);
        }
        if (k == 1)
            ++T;
        Status(ports, "Creating report for " + view.unitName + "  [Time " + FormatNumber(t, "0.00") + " h, Stage " +
                          std::to_string(k) + "]");
        if (staged) {
            Cell(doc, doc.results, std::to_string(k), r, 2);
            c = 3;
        } else if (!recycle || k == 1) {
            // Reset only at recycle 1; the records of later recycles carry on to the right of the
            // one before.
            c = 2;
        }
        // With this base c - b is 1 for the first ticked determinand of the record, the number of
        // its series or, for a staged unit, of its 3D chart.
        const int b = c - 1;
        for (int j = 0; j < n; ++j) {
            // Each field is read before the tick is looked at, since skipping an unticked one
            // unread would shift all the fields after it. Unticked columns do not advance c.
            const bool text = IsText(j);
            std::string shown;
            double v = 0;
            if (text)
                shown = fields.text();
            else
                v = fields.number();
            if (!isTicked[static_cast<std::size_t>(j)])
                continue;
            if (text) {
                Cell(doc, doc.results, shown, r, c);
            } else {
                Cell(doc, doc.results, FormatNumber(v, FormatOf(j)), r, c);
                std::int16_t plotted = 0;
                if (recycle) {
                    // In a recycle file only the determinand at index 2 is plotted, one series per
                    // recycle; ShowResults names the series by the same index.
                    if (j == 2)
                        plotted = BGRAPH::SetPoint(doc.chart, r, static_cast<std::int16_t>(k), static_cast<float>(t),
                                                   static_cast<float>(v));
                } else if (!staged) {
                    plotted = BGRAPH::SetPoint(doc.chart, r, static_cast<std::int16_t>(c - b), static_cast<float>(t),
                                               static_cast<float>(v));
                } else if (static_cast<std::size_t>(c - b) <= doc.charts3d.size()) {
                    plotted =
                        BGRAPH::Set3DValue(doc.charts3d[static_cast<std::size_t>(c - b - 1)], T,
                                           static_cast<std::int16_t>(k), static_cast<float>(t), static_cast<float>(v));
                }
                // A non-zero answer means that the point was not taken; it is counted for the
                // closing status text.
                if (plotted != 0)
                    ++doc.pointsLeftOut;
                // A number outside the expected range still gets its cells but enters no
                // statistics.
                if (k >= 1 && k <= indexes)
                    stats[static_cast<std::size_t>(j)][static_cast<std::size_t>(k - 1)].Add(v);
            }
            ++c;
        }
        // A recycle row is complete after recycle R; otherwise each record has a row of its own.
        if (!recycle || k == R)
            ++r;
    }
}

void Filling::WriteStatistics()
{
    // The caller's c++ is evaluated even when a text column returns at once, so the columns after
    // it stay under their headings.
    const auto put = [&](int j, const Statistic& s, int meanRow, int minRow, int maxRow, int column) {
        if (IsText(j))
            return;
        const std::string format = FormatOf(j);
        // The mean divides by the number of reported times: a sum of 30 over 3 times gives 10.
        // With no time counted the plain sum is written, avoiding a division by zero.
        Cell(doc, doc.stats, FormatNumber(T > 0 ? s.sum / T : s.sum, format), meanRow, column);
        Cell(doc, doc.stats, FormatNumber(s.minimum, format), minRow, column);
        Cell(doc, doc.stats, FormatNumber(s.maximum, format), maxRow, column);
    };
    if (recycle) {
        int c = 1;
        for (int k = 1; k <= R; ++k)
            for (int j : ticked)
                put(j, stats[static_cast<std::size_t>(j)][static_cast<std::size_t>(k - 1)], 1, 2, 3, c++);
    } else if (!staged) {
        int c = 1;
        for (int j : ticked)
            put(j, stats[static_cast<std::size_t>(j)][0], 1, 2, 3, c++);
    } else {
        for (int k = 1; k <= S; ++k) {
            int c = 2;
            // The rows match the blocks set up in Layout: stage 2 of 3 writes to rows 2, 5 and 8.
            for (int j : ticked)
                put(j, stats[static_cast<std::size_t>(j)][static_cast<std::size_t>(k - 1)], k, S + k, 2 * S + k, c++);
        }
    }
}

}  // namespace

MessageNumber ShowResults(const UnitResultsView& view, const ResultsViewerPorts& ports)
{
    // Every layout but the staged one is handed on before the file is opened here.
    if (view.layout != UnitResultsView::Layout::Staged)
        return ShowLayeredResults(view, ports);
    OpenedFile file = OpenResults(view.file, ports);
    if (file.result == ResultsOpenError)
        return file.result;
    if (file.result != 0) {
        Status(ports, "Ready");
        return file.result;
    }
    const int n = static_cast<int>(view.columnNames.size());
    DialogItems items;
    for (int j = 0; j < n; ++j) {
        DialogItem item;
        item.Order = static_cast<std::int16_t>(j + 1);
        item.ControlType = "CHECKBOX";
        item.Prompt = view.columnNames[static_cast<std::size_t>(j)];
        item.ItemEnabled = true;
        items.push_back(std::move(item));
    }
    // The ticks of the last opening of this unit's results come back ticked.
    static std::map<std::string, std::vector<std::int16_t>> lastTicks;
    // Unit name and file together form the key, so the same unit in another file keeps ticks of
    // its own.
    const std::string tickKey = view.unitName + '\n' + view.file.string();
    DialogValues values(static_cast<std::size_t>(n), DialogValue(0));
    // Remembered ticks count only while the number of determinands is unchanged; otherwise all
    // boxes start clear.
    if (const auto it = lastTicks.find(tickKey); it != lastTicks.end() && it->second.size() == values.size())
        for (std::size_t j = 0; j < values.size(); ++j)
            values[j] = DialogValue(static_cast<double>(it->second[j]));
    if (ports.showDialog(view.unitName, items, values) == 0)
        return 0;
    // Stored before the view is chosen, so the ticks are remembered even if the view dialog is
    // cancelled; cancelling the tick dialog leaves the earlier ones alone.
    std::vector<std::int16_t>& kept = lastTicks[tickKey];
    kept.assign(values.size(), 0);
    for (std::size_t j = 0; j < values.size(); ++j)
        kept[j] = values[j].number() != 0 ? std::int16_t{1} : std::int16_t{0};

    ResultsDocument doc;
    // Filling holds references to the view, the ports and the document, all of which live until
    // this call ends.
    Filling filling{view, ports, doc};
    for (int j = 0; j < n; ++j)
        if (static_cast<std::size_t>(j) < values.size() && values[static_cast<std::size_t>(j)].number() != 0)
            filling.ticked.push_back(j);
    filling.recycle = view.recycle;
    filling.R = view.recycle ? std::max(view.recycles, 0) : 0;
    filling.S = std::max(view.stages, 1);
    // A recycle file is never staged, whatever its stage count; the number in its records is then
    // the recycle.
    filling.staged = !view.recycle && filling.S > 1;
    filling.readStage = view.recycle || (!view.noStageColumn && RecordsCarryStage(view.typeCode, view.stages));
    const bool flowTicked = std::find(filling.ticked.begin(), filling.ticked.end(), 2) != filling.ticked.end();
    if (!view.recycle) {
        for (int j : filling.ticked)
            filling.seriesNames.push_back(view.columnNames[static_cast<std::size_t>(j)]);
    } else if (flowTicked) {
        for (int i = 1; i <= filling.R; ++i)
            filling.seriesNames.push_back("Recycle " + std::to_string(i) + " flow");
    } else {
        // With no flow ticked a recycle file has nothing to plot, so its series get empty names.
        filling.seriesNames.assign(filling.ticked.size(), std::string());
    }

    const std::optional<std::int16_t> mode = ChooseView(view.unitName, ports);
    if (!mode) {
        Status(ports, "Ready");
        return 0;
    }
    Status(ports, "Creating report for " + view.unitName + "...");
    doc.caption = WindowCaption(view.unitName, ports);
    // Asked for only after both dialogs, so a cancelled choice leaves no empty window behind.
    const std::int16_t slot = ports.newWindow ? ports.newWindow(doc.caption) : std::int16_t{0};
    doc.view = *mode;
    try {
        filling.Layout();
        filling.Read(*file.fields);
        filling.WriteStatistics();
    } catch (const ReadFailure& failure) {
        // Cells and points written before the failure stay in the document, and Fail presents
        // them.
        return Fail(failure, slot, doc, ports);
    }
    doc.show3D = filling.staged;
    Finish(slot, doc, ports);
    return 0;
}

}  // namespace velda::frontend
