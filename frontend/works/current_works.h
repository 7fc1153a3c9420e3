#pragma once
// The one open works: its row of table Works, its change flags and its run counters.

#include <cstdint>
#include <string>

namespace velda::frontend {

struct CurrentWorks {
    std::int16_t ID = 0;  // 0: no works open
    std::string Name = "None";
    std::string Memo;
    float Zoom = 0;  // always > 0 while a works is open

    // The flowsheet legend.
    std::string LegendName;
    std::string Author;
    std::string Date;
    std::string Notes;
    std::string FontName = "Arial";
    std::int16_t FontSize = 8;
    bool FontBold = false;
    bool FontItalic = false;
    bool ShowLegend = false;

    // Model data changed since the last save (units added, deleted or edited).
    bool DataChanged = false;
    // The arrangement of the flowsheet changed since the last save.
    bool FlowsheetChanged = false;
    // Made by NewWorks and without a Works row yet.
    bool IsNew = false;

    std::int16_t RunCount = 0;
    std::int16_t FinishedRunCount = 0;

    // The text of the legend label: name, author and date, notes.
    std::string LegendText() const { return LegendName + "\r\n" + Author + "        " + Date + "\r\n" + Notes; }
};

// The flowsheet window's selection, as positions in the lists (0 = none).
struct FlowsheetSelection {
    int process = 0;
    int link = 0;
    int node = 0;
    int segment = 0;
};

}  // namespace velda::frontend
