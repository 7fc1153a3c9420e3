#pragma once
// What the works layer asks of the flowsheet window and the process palette:
// captions, showing and unloading them, the enabling of a few menu items, and
// the numbered elements of the drawing (process symbols, name labels, segment
// lines). The flowsheet editor implements it; until it does, and for hidden
// runs and tests, every request does nothing.

#include "works/process_types.h"

#include <cstdint>
#include <string>

namespace velda::frontend {

struct LabelStyle {
    std::string font;
    std::int16_t size = 8;
    bool bold = false;
    bool italic = false;
};

class FlowsheetView {
public:
    virtual ~FlowsheetView() = default;

    virtual void setCaption(const std::string& /*caption*/) {}
    // Shows the flowsheet window and the process palette and gives the flowsheet the focus.
    virtual void showWindows() {}
    // Unloads both windows; the drawing is discarded with them.
    virtual void unloadWindows() {}
    // A run hidden for an outside caller: the main window and the palette are made invisible.
    virtual void hideForHiddenRun() {}

    virtual bool legendVisible() const { return false; }
    virtual void setLegendVisible(bool /*visible*/) {}
    virtual void setLegendText(const std::string& /*text*/) {}

    // File menu items "Open run" and "Delete run" of the flowsheet and main windows.
    virtual void enableOpenRun(bool /*enabled*/) {}
    virtual void enableDeleteRun(bool /*enabled*/) {}
    // Edit menu item "&MVA files" of the flowsheet window.
    virtual void enableMvaFiles(bool /*enabled*/) {}
    // The snapping grid: steps of 1 with classic symbols, else 10.
    virtual void setGranularity(bool /*classicSymbols*/) {}

    // Creates symbol `number` showing the picture resource at (x, y), visible
    // and behind the other elements; answers the symbol's height.
    virtual int createSymbol(int /*number*/, int /*resource*/, PictureFormat /*format*/, float /*x*/, float /*y*/)
    {
        return 0;
    }
    virtual int symbolHeight(int /*number*/) const { return 0; }
    // Stretches the symbol's picture to its natural size times the zoom.
    virtual void stretchSymbol(int /*number*/, double /*zoom*/) {}
    // Creates (or replaces) name label `number`: no border, visible.
    virtual void createLabel(int /*number*/, const std::string& /*text*/, const LabelStyle& /*style*/, float /*x*/,
                             float /*y*/)
    {
    }
    // Removes a name label; one that does not exist is ignored.
    virtual void removeLabel(int /*number*/) {}

    // Creates segment line `number` in the colour (an RGB value), visible and in front.
    virtual void createLine(int /*number*/, float /*x1*/, float /*y1*/, float /*x2*/, float /*y2*/,
                            std::int32_t /*colour*/)
    {
    }
    virtual void setLineWidth(int /*number*/, int /*width*/) {}
    virtual void setLineDashStyle(int /*number*/, int /*style*/) {}
    // The number of drawn segment lines, the hidden template line not counted.
    virtual int lineCount() const { return 0; }

    // Multiplies the width and height of the drawing area by the factor.
    virtual void scaleDrawingArea(double /*factor*/) {}
};

}  // namespace velda::frontend
