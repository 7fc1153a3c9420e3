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

    const char* const noWorks = "No works is open: open a works or make a new one (File menu).";
    const char* const noRun = "No run is open: open a run or start a new one (File menu).";
    const char* const why = !f.worksOpen ? noWorks : noRun;
    const auto explain = [](bool enabled, std::string& text, const char* reason) {
        if (!enabled)
            text = reason;
    };
    explain(s.editRun, s.editRunWhy, why);
    explain(s.mathsOptions, s.mathsOptionsWhy,
            "The maths options belong to a run: open a run or start a new one (File menu), or check Options, "
            "Enable maths.");
    explain(s.componentItems, s.componentItemsWhy, why);
    explain(s.studies, s.studiesWhy,
            !run ? why : "A study starts from a run that has not finished: start a new run (File menu).");
    explain(s.runResults, s.runResultsWhy, !run ? why : "Results are shown once the run has finished.");
    explain(s.worksItems, s.worksItemsWhy, noWorks);
    return s;
}

}  // namespace velda::frontend
