#pragma once
// The shared menu commands on the desktop: the main window's File and Database
// menus, the results windows and their registry, window printing, database
// maintenance and the audit trail, put together around one printer.

#include "shell/menus/database_maintenance.h"
#include "shell/menus/menu_dispatch.h"
#include "shell/menus/results_registry.h"
#include "shell/menus/ui/window_printing.h"
#include "shell/ui/print_jobs.h"
#include "works/audit/audit_trail.h"
#include "works/audit/ui/audit_window.h"

#include <QPointer>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMdiSubWindow;
class QPrinter;

namespace velda::frontend {
class ShellContext;
}

namespace velda::frontend::ui {

class MainWindow;
class ResultsWindow;

class MenuCommands : public GraphWindowHost, public MenuWindows {
public:
    MenuCommands(MainWindow& window, ShellContext& shell, QPrinter& printer);
    ~MenuCommands() override;
    MenuCommands(const MenuCommands&) = delete;
    MenuCommands& operator=(const MenuCommands&) = delete;

    MENUS& menus() { return menus_; }
    ResultsRegistry& registry() { return registry_; }
    DatabaseMaintenance& maintenance() { return maintenance_; }
    AuditTrail& audit() { return audit_; }
    QtAuditDialog& auditDialog() { return auditDialog_; }
    QPrinter& printer() { return printer_; }
    // Where every print of the program goes: the printer, a preview or a PDF file.
    PrintJobs& printJobs() { return printJobs_; }
    // Prints the report or results window in front of the area; false when none is (the
    // flowsheet's turn).
    bool PrintWindowInFront();

    ResultsWindow* resultsWindow(std::int16_t slot) const;
    // A document window of results made by its owner joins the registry: it
    // takes the next slot, Window / Close All results closes it, and its
    // closing frees the slot. Answers the slot.
    std::int16_t AdoptGraphWindow(QMdiSubWindow* frame, std::int16_t stream = 0);
    QMdiSubWindow* resultsFrame(std::int16_t slot) const;
    // A results window's File menu says what the main window's does: the same
    // items greyed, for the same reasons (a works database that may only be
    // read, no run open), its Database submenu the main window's items.
    void MirrorFileMenus();
    // A window's Database submenu: the main window's Database items, triggered
    // from it and shown as they stand there.
    void MirrorDatabaseMenu(QAction* databaseItem);
    // The window of that File item follows the main File menu from now on.
    void FollowMainFileMenu(QAction* fileItem);
    // Brings the main File menu up to date before a results window's opens.
    std::function<void()> refreshFileMenus;

    // Set by the flowsheet window: what File / Print prints when no results
    // window asks. Without it an empty page is printed.
    std::function<FlowsheetPrintSource()> flowsheetSource;
    // Set by the results subsystem to lay a window out itself; by default the
    // window shows the chart and grids of its view.
    std::function<void(std::int16_t slot, ResultsWindow& window)> arrangeWindow;

    // GraphWindowHost
    void CreateGraphWindow(std::int16_t slot) override;
    void PrepareGraphWindow(std::int16_t slot, const std::string& caption, const std::string& chartTitle,
                            const std::string& xTitle, const std::string& yTitle) override;
    void BringToFront(std::int16_t slot) override;
    void UnloadGraphWindow(std::int16_t slot) override;
    void ArrangeWindow(std::int16_t slot) override;

    // MenuWindows
    void Cascade() override;
    void ArrangeIcons() override;
    void Tile(bool horizontal) override;
    void Print(int slot, std::span<const PrintItem> items) override;
    void PrinterSetup() override;
    void ShowDiagnostics() override;
    void ShowAbout() override;
    void ExitProgram() override;

private:
    MainWindow& window_;
    ShellContext& shell_;
    QPrinter& printer_;
    PrintJobs printJobs_;
    ResultsRegistry registry_;
    MENUS menus_;
    DatabaseMaintenance maintenance_;
    QtAuditDialog auditDialog_;
    AuditTrail audit_;
    std::map<std::int16_t, QPointer<QMdiSubWindow>> frames_;
    std::vector<QMetaObject::Connection> mainWindowConnections_;
};

}  // namespace velda::frontend::ui
