#pragma once
// The results views of biofilm reactors, whose records carry a layer (and a
// sector) besides the stage: Report.ShowStageLayerResults (trickling filters),
// ShowLayerResults (fluidised beds), ShowSectorResults (contactors) and
// ShowBAFResults (aerated filters). They show every determinand, a grid row
// per record with its index numbers in frozen columns, statistics per index
// combination, and no chart.

#include "results/viewer/unit_results_viewer.h"

#include <vector>

namespace velda::frontend {

// One index combination of a layered view: its stage, sector and layer, 0
// where the view has none, and -1 for the layer of an aerated filter's stage
// without layers ("N/A").
struct IndexCombination {
    int stage = 0;
    int sector = 0;
    int layer = 0;
};

// The combinations in statistics order (stage slowest, layer fastest).
std::vector<IndexCombination> CombinationsOf(const UnitResultsView& view);
// The 1-based statistics key of a record's indexes; 0 when they fall outside the view.
int CombinationKey(const UnitResultsView& view, int stage, int sector, int layer);

// The view that the layout names; the results as ShowResults gives them.
MessageNumber ShowLayeredResults(const UnitResultsView& view, const ResultsViewerPorts& ports);

}  // namespace velda::frontend
