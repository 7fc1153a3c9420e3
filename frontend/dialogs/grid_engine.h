#pragma once
// BGRID: the grid editor that the unit modules call for their operation
// schedules, stage data, distributions, recycles, calibration tables and curves.

#include "dialogs/generated_dialog.h"
#include "dialogs/grid_editor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

class ShellContext;

class BGRID {
public:
    explicit BGRID(ShellContext& shell) : shell_(shell) {}
    BGRID(const BGRID&) = delete;
    BGRID& operator=(const BGRID&) = delete;

    // Shows the table and answers 1 after OK with edits allowed (the data hold
    // the table as edited), 2 after OK in read-only mode, 0 after Cancel (the
    // data as they were). The entry titles are translated in place when the
    // language asks for it. columnWidth below 1: automatic widths.
    std::int16_t ShowGridEditor(const std::string& title, const DialogItems& items,
                                std::vector<std::string>& entryTitles, DialogTable& data, std::int16_t columnWidth,
                                std::int16_t helpContext, bool changed, bool readOnly, bool columns);

    // The next grid editor's header row is this many lines high; every call
    // resets it to 1.
    void SetHeaderHeightFactor(std::int16_t factor) { headerHeightFactor_ = factor; }

    // The button captions as the language switching set them.
    ButtonCaptions buttonCaptions;
    // The screen and font as the desktop measures them.
    GridMetrics metrics;

private:
    ShellContext& shell_;
    std::int16_t headerHeightFactor_ = 1;
};

}  // namespace velda::frontend
