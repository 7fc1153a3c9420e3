#include "shell/ui/main_window.h"

#include "shell/diagnostics.h"
#include "shell/menus/menu_tables.h"
#include "shell/ui/diagnostics_window.h"
#include "shell/ui/splash_window.h"
#include "shell/ui/window_helpers.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace velda::frontend::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMDIMain");
    setWindowTitle(QStringLiteral("Zem Velda"));
    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);
    // A 3D chart's window makes the frames native; they stay stacked as the area shows them.
    KeepNativeFramesStacked(*mdi_);

    statusPanel_ = new QLabel(this);
    statusPanel_->setObjectName("Mh3dMulLabelStatus");
    statusBar()->addWidget(statusPanel_, 1);

    buildMenus();
    buildRunToolbar();

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(area.left() + area.width() / 6, area.top() + area.height() / 6,
                    static_cast<int>(0.66 * area.width()), static_cast<int>(0.66 * area.height()));
    }
}

MainWindow::~MainWindow()
{
    if (diagnosticsLog_ != nullptr)
        diagnosticsLog_->changed = nullptr;
}

namespace {

QString Caption(std::string_view caption)
{
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

QAction* AddCommand(QMenu* menu, const MenuCommand& command)
{
    QAction* action = command.separator() ? menu->addSeparator() : menu->addAction(Caption(command.caption));
    action->setVisible(command.visible);
    action->setEnabled(command.enabled);
    action->setCheckable(command.checkable);
    action->setChecked(command.checked);
    if (!command.name.empty())
        action->setObjectName(Caption(command.name));
    return action;
}

}  // namespace

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    for (const MenuCommand& command : MainFileMenu()) {
        QAction* action = nullptr;
        const int index = command.index;
        if (index == file_item::Database) {
            QMenu* database = file->addMenu(Caption(command.caption));
            action = database->menuAction();
            action->setObjectName(Caption(command.name));
            for (const MenuCommand& entry : DatabaseMenu()) {
                QAction* item = AddCommand(database, entry);
                const int i = entry.index;
                connect(item, &QAction::triggered, this, [this, i] { emit databaseCommand(i); });
                databaseItems_.insert(i, item);
            }
            action->setVisible(command.visible);
        } else {
            action = AddCommand(file, command);
            if (!command.separator())
                connect(action, &QAction::triggered, this, [this, index] {
                    if (index == file_item::Exit)
                        requestExit();
                    else
                        emit fileCommand(index);
                });
        }
        fileItems_.insert(index, action);
    }
    fileMenuState_.changed = [this] { showFileMenuState(); };

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    editAudit_ = AddCommand(edit, MainEditMenu()[0]);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    const auto optionCommands = MainOptionsMenu();
    optionAudit_ = AddCommand(options, optionCommands[0]);
    optionUsUnits_ = AddCommand(options, optionCommands[1]);
    optionWizard_ = AddCommand(options, optionCommands[2]);
    optionClassic_ = AddCommand(options, optionCommands[3]);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    QMenu* batch = tools->addMenu(QStringLiteral("&Batch run"));
    batch->menuAction()->setObjectName(QStringLiteral("mnuToolBatch"));
    toolBatchEdit_ = AddCommand(batch, BatchRunMenu()[0]);
    toolBatchRun_ = AddCommand(batch, BatchRunMenu()[1]);
    tools->addSeparator();
    toolWizard_ = tools->addAction(QStringLiteral("&Wizard"));
    toolWizard_->setObjectName(QStringLiteral("mnuWizardLaunch"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    for (const MenuCommand& command : HelpMenu()) {
        QAction* action = AddCommand(help, command);
        const int i = command.index;
        if (!command.separator())
            connect(action, &QAction::triggered, this, [this, i] { emit helpCommand(i); });
        helpItems_.insert(i, action);
    }
}

void MainWindow::showFileMenuState()
{
    for (auto it = fileItems_.begin(); it != fileItems_.end(); ++it) {
        it.value()->setEnabled(fileMenuState_.enabled(it.key()));
        it.value()->setVisible(fileMenuState_.visible(it.key()));
        // A greyed item says why, in its tip and in the status bar while the pointer is on it.
        const QString why =
            it.value()->isEnabled() ? QString() : QString::fromStdString(fileMenuState_.reason(it.key()));
        it.value()->setToolTip(why);
        it.value()->setStatusTip(why);
    }
    for (auto it = databaseItems_.begin(); it != databaseItems_.end(); ++it) {
        it.value()->setEnabled(fileMenuState_.databaseEnabled(it.key()));
        it.value()->setVisible(fileMenuState_.databaseVisible(it.key()));
    }
}

void MainWindow::buildRunToolbar()
{
    runToolbar_ = addToolBar(QStringLiteral("Run"));
    runToolbar_->setObjectName("Mh3dMulLabelRunToolbar");
    runToolbar_->setMovable(false);
    for (const MenuCommand& command : RunToolbarButtons()) {
        auto* button = new QPushButton(Caption(command.caption), runToolbar_);
        button->setObjectName(QStringLiteral("gp3Run%1").arg(command.index));
        button->setEnabled(command.enabled);
        const int index = command.index;
        connect(button, &QPushButton::clicked, this, [this, index] { emit runCommand(index); });
        runToolbar_->addWidget(button);
        runButtons_.insert(index, button);
    }
    runPanels_[0] = new QLabel(runToolbar_);
    runPanels_[0]->setObjectName(QStringLiteral("StatusBar2Name"));
    runToolbar_->addWidget(runPanels_[0]);
    int value = 1;
    for (std::string_view panel : RunStatusPanels()) {
        auto* label = new QLabel(Caption(panel), runToolbar_);
        label->setObjectName(QStringLiteral("StatusBar2%1").arg(Caption(panel)));
        runToolbar_->addWidget(label);
        auto* shown = new QLabel(runToolbar_);
        shown->setObjectName(QStringLiteral("StatusBar2%1Value").arg(Caption(panel)));
        shown->setFrameShape(QFrame::StyledPanel);
        shown->setMinimumWidth(120);
        runToolbar_->addWidget(shown);
        runPanels_[value++] = shown;
    }
    progress_ = new QProgressBar(runToolbar_);
    progress_->setObjectName("ProgressBar1");
    progress_->setRange(0, 100);
    progress_->setValue(0);
    runToolbar_->addWidget(progress_);
    // Shown by the run control while a run is open.
    runToolbar_->setVisible(false);
}

void MainWindow::showMainWindow()
{
    if (!isVisible())
        showMaximized();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::setMainCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void MainWindow::setOptionChecks(const OptionChecks& checks)
{
    optionUsUnits_->setChecked(checks.usUnits);
    optionAudit_->setChecked(checks.audit);
    optionWizard_->setChecked(checks.wizard);
    optionClassic_->setChecked(checks.classicSymbols);
}

void MainWindow::showSplash(const std::string& versionText)
{
    if (!splash_) {
        splash_ = new SplashWindow;
        splashFrame_ = mdi_->addSubWindow(splash_, Qt::FramelessWindowHint);
        splashFrame_->setAttribute(Qt::WA_DeleteOnClose);
        connect(splash_, &SplashWindow::closeRequested, this, &MainWindow::closeSplash);
    }
    splash_->setAbout(false);
    splash_->setVersionText(QString::fromStdString(versionText));
    splashFrame_->adjustSize();
    const QSize area = mdi_->viewport()->size();
    splashFrame_->move((area.width() - splashFrame_->width()) / 2, (area.height() - splashFrame_->height()) / 2);
    splashFrame_->show();
    splashFrame_->raise();
    splash_->repaint();
    splash_->startTimer();
}

SplashWindow* MainWindow::splash() const { return splash_.data(); }

SplashWindow* MainWindow::aboutWindow() const { return about_.data(); }

void MainWindow::showAbout(const std::string& versionText)
{
    // Not a window of the area: one inside it stays behind every window of the program's
    // own, the help window among them, whatever is raised.
    if (!about_) {
        about_ = new SplashWindow(this);
        about_->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        about_->setAttribute(Qt::WA_DeleteOnClose);
        about_->setAbout(true);
        connect(about_, &SplashWindow::closeRequested, about_, &QWidget::close);
    }
    about_->setVersionText(QString::fromStdString(versionText));
    CentreOver(about_, mdi_->viewport());
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::closeSplash()
{
    if (splashFrame_)
        splashFrame_->close();
}

void MainWindow::setSplashTopmost(bool topmost)
{
    // The splash lies inside this window; dialogs open above it in any case.
    if (topmost && splashFrame_)
        splashFrame_->raise();
}

void MainWindow::disableFileMenuWithoutDatabase() { fileMenuState_.DisableWithoutDatabase(); }

void MainWindow::disableCreation()
{
    fileMenuState_.DisableCreation();
    emit creationChanged(false);
}

void MainWindow::enableCreation()
{
    fileMenuState_.EnableCreation();
    emit creationChanged(true);
}

void MainWindow::requestExit()
{
    if (exitConfirmed_ || !exitHandler_ || exitHandler_()) {
        exitConfirmed_ = true;
        hide();
        emit programEnds();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (exitConfirmed_) {
        event->accept();
        return;
    }
    event->ignore();
    requestExit();
}

void MainWindow::setStatusPanelText(const QString& text) { statusPanel_->setText(text); }

QString MainWindow::statusPanelText() const { return statusPanel_->text(); }

void MainWindow::setProgressValue(int percent) { progress_->setValue(percent); }

void MainWindow::setRunPanels(const QString& name, const QString& start, const QString& end, const QString& time)
{
    const QString texts[4] = {name, start, end, time};
    for (int k = 0; k < 4; ++k)
        runPanels_[k]->setText(texts[k]);
}

QString MainWindow::runPanelText(int panel) const
{
    return panel >= 0 && panel < 4 ? runPanels_[panel]->text() : QString();
}

int MainWindow::progressValue() const { return progress_->value(); }

void MainWindow::attachDiagnostics(DiagnosticsLog& log)
{
    diagnosticsLog_ = &log;
    log.changed = [this] {
        if (diagnostics_ != nullptr)
            diagnostics_->refresh();
    };
}

void MainWindow::showDiagnostics()
{
    if (diagnosticsLog_ == nullptr)
        return;
    if (diagnostics_ == nullptr) {
        diagnostics_ = new DiagnosticsWindow(*diagnosticsLog_);
        diagnosticsFrame_ = mdi_->addSubWindow(diagnostics_);
        diagnosticsFrame_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    diagnostics_->refresh();
    diagnosticsFrame_->show();
    diagnosticsFrame_->raise();
}

void MainWindow::hideDiagnostics()
{
    if (diagnosticsFrame_ != nullptr)
        diagnosticsFrame_->hide();
}

}  // namespace velda::frontend::ui
