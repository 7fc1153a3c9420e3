#include "flowsheet/menu_bar_rules.h"

namespace velda::frontend {

MenuBarState MenuBarStateOf(const MenuBarFacts& f)
{
    MenuBarState s;
    const bool run = f.worksOpen && f.runOpen;
    s.editRun = run;
    // With a run open its settings are offered (read-only once it has finished);
    // without one only while "Enable maths" is checked.
    s.mathsOptions = run || f.mathsEnabled;
    s.componentItems = run;
    // The studies start from an unfinished run; the results views need a finished one.
    s.studies = run && !f.runFinished;
    s.runResults = run && f.runFinished;
    s.worksItems = f.worksOpen;
    return s;
}

}  // namespace velda::frontend
