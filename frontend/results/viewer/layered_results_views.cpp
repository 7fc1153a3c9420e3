#include "results/viewer/layered_results_views.h"

#include "results/streams/stream_statistics.h"
#include "units/framework/chart_writing.h"
#include "results/viewer/viewer_steps.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

using namespace viewer_steps;
using Layout = UnitResultsView::Layout;

namespace {

// A layer view of a unit of several stages keys by stage and layer, as the
// stage-and-layer view does, so that the stages' records keep apart.
Layout EffectiveLayout(const UnitResultsView& view)
{
    if (view.layout == Layout::Layer && view.stages > 1)
        return Layout::StageLayer;
    return view.layout;
}

bool PlainStage(const UnitResultsView& view, int stage)
{
    return stage <= view.plainAtStart || stage > view.stages - view.plainAtEnd;
}

}  // namespace

std::vector<IndexCombination> CombinationsOf(const UnitResultsView& view)
{
    std::vector<IndexCombination> list;
    const int S = std::max(view.stages, 1), L = std::max(view.layers, 1), C = std::max(view.sectors, 1);
    switch (EffectiveLayout(view)) {
    case Layout::Layer:
        for (int l = 1; l <= L; ++l)
            list.push_back({0, 0, l});
        break;
    case Layout::Sector:
        for (int s = 1; s <= S; ++s)
            for (int c = 1; c <= C; ++c)
                for (int l = 1; l <= L; ++l)
                    list.push_back({s, c, l});
        break;
    case Layout::AeratedFilter:
        for (int s = 1; s <= S; ++s) {
            if (PlainStage(view, s))
                list.push_back({s, 0, -1});
            else
                for (int l = 1; l <= L; ++l)
                    list.push_back({s, 0, l});
        }
        break;
    default:
        for (int s = 1; s <= S; ++s)
            for (int l = 1; l <= L; ++l)
                list.push_back({s, 0, l});
        break;
    }
    return list;
}

int CombinationKey(const UnitResultsView& view, int stage, int sector, int layer)
{
    const int S = std::max(view.stages, 1), L = std::max(view.layers, 1), C = std::max(view.sectors, 1);
    const Layout layout = EffectiveLayout(view);
    if (layout == Layout::Layer)
        return layer >= 1 && layer <= L ? layer : 0;
    if (stage < 1 || stage > S)
        return 0;
    switch (layout) {
    case Layout::Sector:
        if (sector < 1 || sector > C || layer < 1 || layer > L)
            return 0;
        return layer + L * (sector + C * (stage - 1) - 1);
    case Layout::AeratedFilter: {
        const int F = view.plainAtStart, B = view.plainAtEnd;
        if (stage <= F)
            return stage;
        if (stage > S - B)
            return F + L * (S - B - F) + stage - (S - B);
        if (layer < 1 || layer > L)
            return 0;
        return F + L * (stage - F - 1) + layer;
    }
    default:
        if (layer < 1 || layer > L)
            return 0;
        return layer + L * (stage - 1);
    }
}

MessageNumber ShowLayeredResults(const UnitResultsView& view, const ResultsViewerPorts& ports)
{
    OpenedFile file = OpenResults(view.file, ports);
    if (file.result != 0)
        return file.result;
    const std::optional<std::int16_t> mode = ChooseView(view.unitName, ports);
    if (!mode)
        return 0;
    Status(ports, "Creating report for " + view.unitName + "...");
    ResultsDocument doc;
    doc.caption = WindowCaption(view.unitName, ports);
    // These views draw no chart: a chart view chosen shows the time series in its place,
    // not an empty chart.
    doc.view = *mode == 1 ? std::int16_t{2} : *mode == 4 ? std::int16_t{5} : *mode;
    doc.disabledViews = {1, 4};
    const std::int16_t slot = ports.newWindow ? ports.newWindow(doc.caption) : std::int16_t{0};

    const Layout layout = EffectiveLayout(view);
    const bool sectors = layout == Layout::Sector;
    const bool layerOnly = layout == Layout::Layer;
    const bool aerated = layout == Layout::AeratedFilter;
    // Index columns of the time series after date and elapsed time.
    std::vector<std::string> indexNames;
    if (layerOnly)
        indexNames = {"Layer"};
    else if (sectors)
        indexNames = {"Stage", "Sector", "Layer"};
    else
        indexNames = {"Stage", "Layer"};
    const int indexCount = static_cast<int>(indexNames.size());
    const int firstValue = 2 + indexCount;      // time series
    const int firstStatValue = 1 + indexCount;  // statistics
    const std::vector<IndexCombination> combinations = CombinationsOf(view);
    const int K = static_cast<int>(combinations.size());
    const int n = static_cast<int>(view.columnNames.size());

    ResultsGrid& ts = doc.results;
    ResultsGrid& st = doc.stats;
    ts.resize(3 + 1, firstValue + n);
    st.resize(3 * K + 1, firstStatValue + n);
    ts.frozenRows = st.frozenRows = 0;
    ts.frozenColumns = firstValue - 1;
    st.frozenColumns = layerOnly ? 2 : indexCount;
    ts.rowHeights[0] = st.rowHeights[0] = 800;
    Cell(doc, ts, "Date and time (" + ports.dateFormat + ")", 0, 0);
    Width(ts, 0, 1500);
    Cell(doc, ts, "Elapsed time (h)", 0, 1);
    Width(ts, 1, 1000);
    Width(st, 0, StatisticsLabelWidth);
    for (int i = 0; i < indexCount; ++i) {
        Cell(doc, ts, indexNames[static_cast<std::size_t>(i)], 0, 2 + i);
        Width(ts, 2 + i, 600);
        Cell(doc, st, indexNames[static_cast<std::size_t>(i)], 0, 1 + i);
        Width(st, 1 + i, 600);
    }
    for (int j = 0; j < n; ++j) {
        Cell(doc, ts, view.columnNames[static_cast<std::size_t>(j)], 0, firstValue + j);
        Width(ts, firstValue + j, 1000);
        Cell(doc, st, view.columnNames[static_cast<std::size_t>(j)], 0, firstStatValue + j);
        Width(st, firstStatValue + j, 1000);
    }
    const auto indexCells = [&](ResultsGrid& grid, std::int32_t row, int column, const IndexCombination& at) {
        std::vector<std::string> cells;
        if (layerOnly)
            cells = {std::to_string(at.layer)};
        else if (sectors)
            cells = {std::to_string(at.stage), std::to_string(at.sector), std::to_string(at.layer)};
        else
            cells = {std::to_string(at.stage), at.layer < 0 ? std::string("N/A") : std::to_string(at.layer)};
        for (std::size_t i = 0; i < cells.size(); ++i)
            Cell(doc, grid, cells[i], row, column + static_cast<int>(i));
    };
    Cell(doc, st, "Mean", 1, 0);
    Cell(doc, st, "Minimum", K + 1, 0);
    Cell(doc, st, "Maximum", 2 * K + 1, 0);
    for (int i = 1; i <= K; ++i)
        for (int block = 0; block < 3; ++block)
            indexCells(st, block * K + i, 1, combinations[static_cast<std::size_t>(i - 1)]);

    std::vector<std::vector<Statistic>> stats(static_cast<std::size_t>(n),
                                              std::vector<Statistic>(static_cast<std::size_t>(std::max(K, 1))));
    int T = 0;
    try {
        ResultsFieldReader& fields = *file.fields;
        for (std::int32_t r = 1; !fields.atEnd(); ++r) {
            const double t = static_cast<float>(fields.number());
            Cell(doc, ts, ElapsedDateText(ports.runStart, t, ports.dateFormat), r, 0);
            Cell(doc, ts, FormatNumber(t, "0.00"), r, 1);
            const int stage = static_cast<int>(std::trunc(fields.number()));
            const int sector = sectors ? static_cast<int>(std::trunc(fields.number())) : 0;
            const int layer = static_cast<int>(std::trunc(fields.number()));
            if (stage == 1 && layer == 1 && (!sectors || sector == 1))
                ++T;
            std::string where;
            const std::string time = FormatNumber(t, "0.00") + " h";
            if (layerOnly)
                where = ", Layer " + std::to_string(layer);
            else if (sectors)
                where = ", Stage " + std::to_string(stage) + ", Sector = " + std::to_string(sector) +
                        ", Layer = " + std::to_string(layer);
            else if (aerated)
                where = ", Stage " + std::to_string(stage);
            else
                where = ", Stage " + std::to_string(stage) + ", Layer " + std::to_string(layer);
            Status(ports, "Creating report for " + view.unitName + "  [Time " + time + where + "]");
            const bool plain = aerated && PlainStage(view, stage);
            indexCells(ts, r, 2, IndexCombination{stage, sector, plain ? -1 : layer});
            const int key = CombinationKey(view, stage, sector, layer);
            for (int j = 0; j < n; ++j) {
                const double v = fields.number();
                const std::string format = static_cast<std::size_t>(j) < view.formats.size()
                                               ? view.formats[static_cast<std::size_t>(j)]
                                               : std::string("0.0");
                Cell(doc, ts, FormatNumber(v, format), r, firstValue + j);
                if (key >= 1 && key <= K)
                    stats[static_cast<std::size_t>(j)][static_cast<std::size_t>(key - 1)].Add(v);
            }
        }
    } catch (const ReadFailure& failure) {
        return Fail(failure, slot, doc, ports);
    }
    for (int i = 1; i <= K; ++i)
        for (int j = 0; j < n; ++j) {
            const Statistic& s = stats[static_cast<std::size_t>(j)][static_cast<std::size_t>(i - 1)];
            const std::string format = static_cast<std::size_t>(j) < view.formats.size()
                                           ? view.formats[static_cast<std::size_t>(j)]
                                           : std::string("0.0");
            Cell(doc, st, FormatNumber(T > 0 ? s.sum / T : s.sum, format), i, firstStatValue + j);
            Cell(doc, st, FormatNumber(s.minimum, format), K + i, firstStatValue + j);
            Cell(doc, st, FormatNumber(s.maximum, format), 2 * K + i, firstStatValue + j);
        }
    Finish(slot, doc, ports);
    return 0;
}

}  // namespace velda::frontend
