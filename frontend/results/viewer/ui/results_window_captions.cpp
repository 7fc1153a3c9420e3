/*
 * Puts the menus of a results window into Swedish or Chinese by handing a caption target to the
 * shared ApplyLanguageCaptions. The target turns a control name and an index into an action of
 * ResultsMenuItems, sets its text and reports whether it found one. The overload for a window only
 * passes its menus on to the other overload. For other languages the texts stay untouched.
 */
#include "results/viewer/ui/results_window_captions.h"

#include "dialogs/language_captions.h"
#include "results/viewer/ui/results_window.h"

#include <QAction>

namespace velda::frontend::ui {

namespace {

// The graph window's items by their control names.
class ResultsWindowTarget : public CaptionTarget {
public:
    explicit ResultsWindowTarget(const ResultsMenuItems& menus) : menus_(menus) {}
    bool setCaption(std::string_view control, int index, const std::string& caption) override
    {
        QAction* item = nullptr;
        if (control == "mnuFileMenu")
            item = menus_.titles.value(QStringLiteral("File"));
        else if (control == "mnuEditMenu")
            item = menus_.titles.value(QStringLiteral("Edit"));
        else if (control == "mnuWindowMenu")
            item = menus_.titles.value(QStringLiteral("Window"));
        else if (control == "mnuHelpMenu")
            item = menus_.titles.value(QStringLiteral("Help"));
        else if (control == "mnuFile")
            item = menus_.file.value(index);
        else if (control == "mnuWindow")
            item = menus_.window.value(index);
        else if (control == "mnuWindowTile")
            item = menus_.tile.value(index);
        else if (control == "mnuWindowView")
            item = menus_.view.value(index);
        else if (control == "mnuHelp")
            item = menus_.help.value(index);
        else if (control == "mnuEdit")
            item = menus_.edit.value(index);
        else if (control == "mnuGraphDrawMode")
            item = menus_.copyFormat.value(index);
        // An unlisted name and an index that the map lacks both end here, because QMap::value
        // gives null for an absent key: mnuEdit with index 2, for one.
        if (item == nullptr)
            return false;
        item->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
        return true;
    }

private:
    const ResultsMenuItems& menus_;
};

}  // namespace

void ApplyResultsWindowCaptions(ResultsWindow& window, const std::string& language)
{
    ApplyResultsWindowCaptions(window.menus(), language);
}

void ApplyResultsWindowCaptions(const ResultsMenuItems& menus, const std::string& language)
{
    if (language != "SWEDISH" && language != "CHINESE")
        return;
    ResultsWindowTarget target(menus);
    CaptionWindows windows;
    // The lambda refers to the local target, which in turn refers to menus, so both must live
    // until ApplyLanguageCaptions returns.
    windows.graphWindow = [&target] { return &target; };
    ApplyLanguageCaptions(language, windows);
}

}  // namespace velda::frontend::ui
