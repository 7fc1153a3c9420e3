#pragma once
// DIALOG.ReadDialogItems: reads the description of one dialog from the dialog
// database into a list of DialogItem records.

#include "dialogs/dialog_item.h"

#include <cstdint>
#include <string>

namespace velda::frontend {

class DialogDatabase;

// Fills the list with the items of the dialog (owner, dialog number) in Order,
// from Order 1 up to the first Order that is missing, and answers true. Answers
// false when the database's cursors are not open, a statement fails, a value
// cannot be converted, or the description holds more allowable values or rule
// targets than a record can take; the items read before the failure stay in the
// list. A dialog without rows leaves the list as it was. Where the description
// itself is the reason (more items than the 16-bit counter counts), the reason
// in plain words goes to `refusal` when one is given.
bool ReadDialogItems(DialogDatabase& database, std::int16_t owner, std::int16_t dialogNumber, DialogItems& items,
                     std::string* refusal = nullptr);

}  // namespace velda::frontend
