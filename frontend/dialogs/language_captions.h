#pragma once
// The captions of the main, flowsheet and graph windows' menus and of the
// buttons of the generated dialog and the grid editor in English, Swedish and
// Chinese, and their switching. The windows designed in English take the other
// language's caption item by item; an item without one keeps its English.

#include "dialogs/generated_dialog.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace velda::frontend {

enum class CaptionWindow { Main, Flowsheet, Graph, GeneratedDialog, GridEditor };

// One item: the control (with its index in its control array, -1 for none),
// its designed English caption, and the Swedish and Chinese captions (nullptr:
// the language keeps the English).
struct CaptionRow {
    const char* control;
    int index;
    const char* english;
    const char* swedish;
    const char* chinese;
};

std::span<const CaptionRow> CaptionTable(CaptionWindow window);

// A window whose items take captions by control name and index; false when it
// has no such item.
class CaptionTarget {
public:
    virtual ~CaptionTarget() = default;
    virtual bool setCaption(std::string_view control, int index, const std::string& caption) = 0;
};

// The windows that the switching reaches. A window function loads its window
// (hidden) when it is not loaded yet; it answers nullptr when the program has
// no such window.
struct CaptionWindows {
    std::function<CaptionTarget*()> mainWindow;
    std::function<CaptionTarget*()> flowsheetWindow;
    std::function<CaptionTarget*()> graphWindow;
    ButtonCaptions* generatedDialog = nullptr;
    ButtonCaptions* gridEditor = nullptr;
};

// The error raised when the Swedish captions meet an item that a window lacks.
inline constexpr int CaptionItemMissing = 340;

// Language.ApplySwedishCaptions: an item that cannot be set ends the switch
// with VeldaError (CaptionItemMissing); the captions set so far stay.
void ApplySwedishCaptions(CaptionWindows& windows);
// Language.ApplyChineseCaptions: an item that cannot be set is skipped.
void ApplyChineseCaptions(CaptionWindows& windows);
// Back to the designed English captions (items that cannot be set are skipped).
void ApplyEnglishCaptions(CaptionWindows& windows);

// The switch that start-up runs: "SWEDISH" and "CHINESE" (as given) switch,
// "ENGLISH" switches back, anything else leaves the captions alone.
void ApplyLanguageCaptions(const std::string& language, CaptionWindows& windows);

}  // namespace velda::frontend
