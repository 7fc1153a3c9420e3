/*
 * Puts new captions on the main window's menu items and menu titles, found by control name and
 * index. setCaption turns the name into an action of the window, going through MenuOf where a
 * whole menu is meant, and then sets that action's text.
 */
#include "dialogs/ui/main_window_captions.h"

#include "shell/ui/main_window.h"

#include <QAction>
#include <QMenu>

namespace velda::frontend::ui {

namespace {

// The menu that holds an item: its title is the menu's own action.
QAction* MenuOf(QAction* item)
{
    if (item == nullptr)
        return nullptr;
    // An action can sit in several widgets, so the first QMenu among them is taken; if none holds
    // it, its parent is tried. The menu's own action carries its title.
    for (QObject* owner : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return menu->menuAction();
    if (auto* menu = qobject_cast<QMenu*>(item->parent()))
        return menu->menuAction();
    return nullptr;
}

}  // namespace

bool MainWindowCaptions::setCaption(std::string_view control, int index, const std::string& caption)
{
    MainWindow& w = window_;
    QAction* item = nullptr;
    // The first three names pass any index on, even -1; the single items and menu titles further
    // down need exactly -1. mnuEdit with an index other than 1 finds nothing.
    if (control == "mnuFile")
        item = w.fileItem(index);
    else if (control == "mnuFileDatabase")
        item = w.databaseItem(index);
    else if (control == "mnuHelp")
        item = w.helpItem(index);
    else if (control == "mnuEdit" && index == 1)
        item = w.editAuditItem();
    else if (index == -1) {
        if (control == "mnuFileMenu")
            item = MenuOf(w.fileItem(1));
        else if (control == "mnuEditMenu")
            item = MenuOf(w.editAuditItem());
        else if (control == "mnuOptionsMenu")
            item = MenuOf(w.optionAudit());
        else if (control == "mnuAudit")
            item = w.optionAudit();
        else if (control == "mnuUSunits")
            item = w.optionUsUnits();
        else if (control == "mnuWizard")
            item = w.optionWizard();
        else if (control == "mnuClassic")
            item = w.optionClassic();
        else if (control == "mnuToolS")
            item = MenuOf(w.toolWizard());
        else if (control == "mnuToolBatch")
            item = MenuOf(w.toolBatchEdit());
        else if (control == "mnuToolBatchEdit")
            item = w.toolBatchEdit();
        else if (control == "mnuToolBatchRun")
            item = w.toolBatchRun();
        else if (control == "mnuWizardLaunch")
            item = w.toolWizard();
        else if (control == "mnuHelpMenu")
            item = MenuOf(w.helpItem(1));
    }
    // An unknown name, or one whose action is null, changes nothing and reports false.
    if (item == nullptr)
        return false;
    item->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    return true;
}

}  // namespace velda::frontend::ui
