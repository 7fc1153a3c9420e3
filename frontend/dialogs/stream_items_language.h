#pragma once
// The stream determinand names, the summary names and the stream item lists in
// Swedish and Chinese: what the stream results build in English, built in the
// other two languages with SI labels only, and the stream report-view dialog
// read from the dialog database.

#include "dialogs/dialog_item.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

// The caller's arrays that a build resizes and fills; names[k - 1] is name k.
struct StreamItemLists {
    std::vector<std::string> determinandNames;  // 44
    std::vector<std::string> summaryNames;      // 8
    DialogItems summarySelection;               // 9 check boxes: flow and the summaries
    DialogItems determinandSelection;           // 47: flow, temperature, pH, the determinands
    DialogItems combinedSelection;              // 55: flow, temperature, pH, summaries, determinands
    DialogItems initialValues;                  // 47 value rows
    DialogItems reportView;                     // the stream dialog (15030, 0)
};

using DialogReader = std::function<bool(std::int16_t owner, std::int16_t dialogNumber, DialogItems& items)>;

// codModelsInUse chooses the COD-basis form of the names that have two.
void BuildSwedishStreamItems(StreamItemLists& lists, bool codModelsInUse, const DialogReader& readDialog);
void BuildChineseStreamItems(StreamItemLists& lists, bool codModelsInUse, const DialogReader& readDialog);

}  // namespace velda::frontend
