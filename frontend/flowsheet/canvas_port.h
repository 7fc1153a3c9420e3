#pragma once
// What the flowsheet editor asks of the window that shows the drawing. The
// drawing itself is the works' records (processes, links, nodes, segments,
// the legend fields) with the editor's own looks; the canvas redraws an item
// from them when told that it changed. Tests record the calls.

#include "flowsheet/canvas_geometry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velda::frontend {

struct FontChoice {
    std::string name = "Arial";
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontChoice&) const = default;
};

struct LegendTexts {
    std::string name;
    std::string author;
    std::string date;
    std::string notes;
};

// The drag icon shown while something is dragged over the canvas.
enum class DragLook { Template, NoDrop, DropAllowed };

// The popup menus of the canvas.
enum class CanvasPopup { Process, Influent, Rainfall, Gas, Effluent, InputData, Stream, LabelFont, LegendFont };

class CanvasPort {
public:
    virtual ~CanvasPort() = default;

    // The window.
    virtual void setCaption(const std::string& /*caption*/) {}
    virtual void showWindow() {}
    virtual void unloadWindow() {}
    virtual void hideWindow() {}
    // Inner size of the viewer and its outer width, in pixels.
    virtual double viewerWidth() const { return 800; }
    virtual double viewerHeight() const { return 600; }
    virtual double viewerOuterWidth() const { return 820; }
    // The drawing's point at the middle of what the viewer shows.
    virtual CanvasPoint viewCentre() const { return {400, 300}; }
    virtual void scrollToOrigin() {}

    // The drawing: redraw an item from its record.
    virtual void processChanged(int /*position*/) {}
    virtual void processRemoved(int /*position*/) {}
    virtual void segmentChanged(int /*position*/) {}
    virtual void nodeIconsChanged() {}
    virtual void labelChanged(int /*position*/) {}
    virtual void legendChanged() {}
    // The Sankey view is gone from the drawing: its key with it.
    virtual void sankeyCleared() {}
    virtual void canvasChanged() {}
    virtual void selectionFrameChanged() {}
    // A process or link was selected or deselected: the menus follow it.
    virtual void selectionChanged() {}
    // Everything anew (a works read, a zoom).
    virtual void redrawAll() {}

    // The natural size (pixels at zoom 1) of a symbol picture.
    virtual double pictureWidth(int /*resource*/) const { return 48; }
    virtual double pictureHeight(int /*resource*/) const { return 40; }
    // The natural size of a picture file (a user model's icon); 0 when it cannot be read.
    virtual double pictureFileWidth(const std::filesystem::path& /*file*/) const { return 0; }
    virtual double pictureFileHeight(const std::filesystem::path& /*file*/) const { return 0; }

    virtual void setCrosshair(bool /*crosshair*/) {}
    virtual void setDragLook(DragLook /*look*/) {}
    virtual void openPopup(CanvasPopup /*popup*/) {}
    // An item of the window's File menu by its index (9 Open run, 13 Delete run).
    virtual void enableFileItem(int /*index*/, bool /*enabled*/, const std::string& /*why*/ = {}) {}

    // Common dialogs; nothing when cancelled.
    virtual std::optional<std::int32_t> chooseColour(std::int32_t /*start*/) { return std::nullopt; }
    virtual std::optional<FontChoice> chooseFont(const std::string& /*title*/, const FontChoice& /*start*/)
    {
        return std::nullopt;
    }
    // The "Flowsheet Annotation" dialog; it has no Cancel.
    virtual void editLegend(LegendTexts& /*texts*/) {}
};

}  // namespace velda::frontend
