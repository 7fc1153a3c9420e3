#include "results/viewer/ui/results_window_captions.h"

#include "dialogs/language_captions.h"
#include "results/viewer/ui/results_window.h"

#include <QAction>

namespace velda::frontend::ui {

namespace {

// The graph window's items by their control names.
class ResultsWindowTarget : public CaptionTarget {
public:
    explicit ResultsWindowTarget(ResultsWindow& window) : window_(window) {}
    bool setCaption(std::string_view control, int index, const std::string& caption) override
    {
        QAction* item = nullptr;
        if (control == "mnuFileMenu")
            item = window_.menuTitle(QStringLiteral("File"));
        else if (control == "mnuEditMenu")
            item = window_.menuTitle(QStringLiteral("Edit"));
        else if (control == "mnuWindowMenu")
            item = window_.menuTitle(QStringLiteral("Window"));
        else if (control == "mnuHelpMenu")
            item = window_.menuTitle(QStringLiteral("Help"));
        else if (control == "mnuFile")
            item = window_.fileItem(index);
        else if (control == "mnuWindow")
            item = window_.windowItem(index);
        else if (control == "mnuWindowTile")
            item = window_.tileItem(index);
        else if (control == "mnuWindowView")
            item = window_.viewItem(index);
        else if (control == "mnuHelp")
            item = window_.helpItem(index);
        else if (control == "mnuEdit")
            item = window_.editItem(index);
        else if (control == "mnuGraphDrawMode")
            item = window_.copyFormatItem(index);
        if (item == nullptr)
            return false;
        item->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
        return true;
    }

private:
    ResultsWindow& window_;
};

}  // namespace

void ApplyResultsWindowCaptions(ResultsWindow& window, const std::string& language)
{
    if (language != "SWEDISH" && language != "CHINESE")
        return;
    ResultsWindowTarget target(window);
    CaptionWindows windows;
    windows.graphWindow = [&target] { return &target; };
    ApplyLanguageCaptions(language, windows);
}

}  // namespace velda::frontend::ui
