#pragma once
// The names of a stream's values in the language of the front end, and the
// lists of check boxes and value rows that the stream dialogs, graphs and
// reports show, with their unit labels in SI or US units. They are built again
// whenever a run is created, opened or restarted, so that they follow the
// language, the unit system, the COD basis and the compounds of that moment.

#include "dialogs/dialog_item.h"
#include "run/flowstream.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

// What the names and lists follow.
struct StreamItemSettings {
    std::string language;  // "SWEDISH", "CHINESE", anything else English
    bool codBasis = false;
    bool usUnits = false;
    bool compoundsInUse = false;
    // The works' names of the 20 industrial compounds (1 to 20).
    std::function<std::string(int)> compoundName;
    // The dialog database's items of (owner, dialog number); false when not read.
    std::function<bool(std::int16_t, std::int16_t, DialogItems&)> readDialogItems;
};

// Name k of each table is element k - 1.
struct StreamItems {
    std::vector<std::string> DeterminandNames;  // 44
    std::vector<std::string> TotalsNames;       // 8
    std::vector<std::string> ADMNames;          // 26, English only

    DialogItems SimpleSelectionItems;
    DialogItems SimpleRainfallItems;
    DialogItems SimpleGasItems;
    DialogItems AdvancedSelectionItems;
    DialogItems AdvancedRainfallItems;
    DialogItems AdvancedGasItems;
    DialogItems ADMSelectionItems;
    DialogItems ResultsSelectionItems;
    DialogItems ResultsRainfallItems;
    DialogItems ResultsGasItems;
    DialogItems InitialItems;
    DialogItems InitialRainfallItems;
    DialogItems InitialGasItems;
    std::vector<std::string> GasValueNames;  // the 10 captions of InitialGasItems
    DialogItems ReportViewItems;
    DialogItems ReportViewRainfallItems;
    DialogItems ReportViewGasItems;
};

// Builds the names and lists. In English every table and list is built and the
// answer is whether the report-view items were read; in Swedish and Chinese
// the language's own builds make the names, the simple, advanced, results and
// initial lists (SI labels, no compound or ADM entries) and the report view,
// the other lists keep what they held, and the answer is -1.
int InitialiseStreamItems(StreamItems& items, const StreamItemSettings& settings);

// The three English lists that the stream dialogs may also rebuild on their own.
void BuildAdvancedItems(StreamItems& items, const StreamItemSettings& settings);
void BuildReportItems(StreamItems& items, const StreamItemSettings& settings);
void BuildADMItems(StreamItems& items, const StreamItemSettings& settings);

// The English names: determinand k (1 to 44) in its BOD or COD form, total t
// (1 to 8), ADM component j (1 to 26) and the unit of its initial-data row.
std::string EnglishDeterminandName(int k, bool codBasis);
std::string EnglishTotalsName(int t, bool codBasis);
std::string EnglishADMName(int j);
std::string ADMInitialUnit(int j);

}  // namespace velda::frontend
