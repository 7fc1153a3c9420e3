#pragma once
// The main window: the frame in which the flowsheet, graphs, reports, the
// diagnostics window and the splash open; the run toolbar, the status bar and
// the program menus. Start-up and exit reach it through ShellWindows.

#include "shell/menus/file_menu_state.h"
#include "shell/shell_windows.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolBar;

namespace velda::frontend {
class DiagnosticsLog;
}

namespace velda::frontend::ui {

class DiagnosticsWindow;
class SplashWindow;

class MainWindow : public QMainWindow, public ShellWindows {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // ShellWindows
    void showMainWindow() override;
    void setMainCaption(const std::string& caption) override;
    void setOptionChecks(const OptionChecks& checks) override;
    void showSplash(const std::string& versionText) override;
    void setSplashTopmost(bool topmost) override;
    void disableFileMenuWithoutDatabase() override;
    void disableCreation() override;
    void enableCreation() override;

    // The orderly exit: answers true when the program is to end.
    void setExitHandler(std::function<bool()> handler) { exitHandler_ = std::move(handler); }
    // Runs the orderly exit; when it says so, the window hides and programEnds is signalled.
    void requestExit();

    void setStatusPanelText(const QString& text);
    QString statusPanelText() const;
    void setProgressValue(int percent);
    // The run toolbar's panels: the run's name, and the values after "Start", "End" and "Time".
    void setRunPanels(const QString& name, const QString& start, const QString& end, const QString& time);
    QString runPanelText(int panel) const;  // 0 name, 1 start, 2 end, 3 time
    int progressValue() const;

    // The diagnostics window shows this log.
    void attachDiagnostics(DiagnosticsLog& log);
    void showDiagnostics();
    void hideDiagnostics();
    DiagnosticsWindow* diagnosticsWindow() const { return diagnostics_; }

    SplashWindow* splash() const;
    // Help / About: the splash's picture and version in a window of its own, centred
    // over this one and in front of every window of the program (a help window
    // too), until it is clicked. Null while it is not open.
    void showAbout(const std::string& versionText);
    SplashWindow* aboutWindow() const;
    QMdiArea* mdiArea() const { return mdi_; }

    // Items by the index of their menu: File 1 to 20, its Database submenu 1 to 4, Help 1 to 5.
    QAction* fileItem(int index) const { return fileItems_.value(index); }
    QAction* databaseItem(int index) const { return databaseItems_.value(index); }
    QAction* helpItem(int index) const { return helpItems_.value(index); }
    QAction* editAuditItem() const { return editAudit_; }
    QAction* optionAudit() const { return optionAudit_; }
    QAction* optionUsUnits() const { return optionUsUnits_; }
    QAction* optionWizard() const { return optionWizard_; }
    QAction* optionClassic() const { return optionClassic_; }
    QAction* toolBatchEdit() const { return toolBatchEdit_; }
    QAction* toolBatchRun() const { return toolBatchRun_; }
    QAction* toolWizard() const { return toolWizard_; }
    QToolBar* runToolbar() const { return runToolbar_; }
    // The run toolbar's buttons by their index: 0 Go, 2 Pause, 3 Stop.
    QPushButton* runButton(int index) const { return runButtons_.value(index); }

    // The state of the File menu and its Database submenu; the menu shows it.
    FileMenuState& fileMenuState() { return fileMenuState_; }

signals:
    // The orderly exit has closed everything: the program ends its event loop.
    void programEnds();
    void fileCommand(int index);
    void databaseCommand(int index);
    void helpCommand(int index);
    // Works and runs may (true) or may not (false) be created and deleted; the
    // flowsheet window follows, and is hidden, when either is set.
    void creationChanged(bool enabled);
    void runCommand(int button);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildRunToolbar();
    void closeSplash();
    void showFileMenuState();

    QMdiArea* mdi_;
    QLabel* statusPanel_;
    QToolBar* runToolbar_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* runPanels_[4] = {};
    QMap<int, QAction*> fileItems_;
    QMap<int, QAction*> databaseItems_;
    QMap<int, QAction*> helpItems_;
    QMap<int, QPushButton*> runButtons_;
    FileMenuState fileMenuState_;
    QAction* editAudit_ = nullptr;
    QAction* optionAudit_ = nullptr;
    QAction* optionUsUnits_ = nullptr;
    QAction* optionWizard_ = nullptr;
    QAction* optionClassic_ = nullptr;
    QAction* toolBatchEdit_ = nullptr;
    QAction* toolBatchRun_ = nullptr;
    QAction* toolWizard_ = nullptr;

    // The splash deletes itself when it closes.
    QPointer<SplashWindow> splash_;
    QPointer<QMdiSubWindow> splashFrame_;
    QPointer<SplashWindow> about_;
    DiagnosticsWindow* diagnostics_ = nullptr;
    QMdiSubWindow* diagnosticsFrame_ = nullptr;
    DiagnosticsLog* diagnosticsLog_ = nullptr;

    std::function<bool()> exitHandler_;
    bool exitConfirmed_ = false;
};

}  // namespace velda::frontend::ui
