#pragma once
// The list of open document windows at the foot of a Window menu: made again
// each time the menu opens, in the order the windows were opened, the active
// one ticked; choosing one brings it to the front.

#include <functional>

class QMdiArea;
class QMenu;

namespace velda::frontend::ui {

// area answers the document area whose windows are listed (none: no list).
void ListOpenWindows(QMenu* menu, std::function<QMdiArea*()> area);

}  // namespace velda::frontend::ui
