#include "shell/ui/main_window.h"

#include "shell/diagnostics.h"
#include "shell/ui/diagnostics_window.h"
#include "shell/ui/splash_window.h"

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

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    struct Item {
        int index;
        const char* caption;
        bool visible;
    };
    const Item items[] = {
        {1, "&New works...", true},     {2, "&Open works...", true},   {3, "&Save works", false},
        {4, "Save works &As...", false}, {5, "&Close works", false},   {6, "&Delete works...", true},
        {7, "-", false},                {8, "Ne&w run...", false},     {9, "Open &run...", false},
        {10, "Sa&ve run", false},       {11, "Save r&un As...", false}, {12, "C&lose run", false},
        {13, "D&elete run...", false},  {14, "-", true},               {15, "&Print", false},
        {16, "Printer se&tup...", true}, {17, "-", true},              {18, "Data&base", true},
        {19, "-", true},                {20, "E&xit", true},
    };
    for (const Item& item : items) {
        QAction* action = nullptr;
        if (item.index == 18) {
            QMenu* database = file->addMenu(QString::fromUtf8(item.caption));
            action = database->menuAction();
            const char* captions[] = {"Co&mpact Database", "C&hange Database", "Crea&te Database", "&Repair Database"};
            for (int i = 1; i <= 4; ++i) {
                QAction* entry = database->addAction(QString::fromUtf8(captions[i - 1]));
                entry->setVisible(i != 4);
                connect(entry, &QAction::triggered, this, [this, i] { emit databaseCommand(i); });
                databaseItems_.insert(i, entry);
            }
        } else if (std::string_view(item.caption) == "-") {
            action = file->addSeparator();
        } else {
            action = file->addAction(QString::fromUtf8(item.caption));
            const int index = item.index;
            connect(action, &QAction::triggered, this, [this, index] {
                if (index == 20)
                    requestExit();
                else
                    emit fileCommand(index);
            });
        }
        action->setVisible(item.visible);
        fileItems_.insert(item.index, action);
    }

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    editAudit_ = edit->addAction(QStringLiteral("&Audit"));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    optionAudit_ = options->addAction(QStringLiteral("&Audit"));
    optionUsUnits_ = options->addAction(QStringLiteral("&US units"));
    optionWizard_ = options->addAction(QStringLiteral("&Wizard"));
    optionClassic_ = options->addAction(QStringLiteral("&Classic symbols"));
    for (QAction* a : {optionAudit_, optionUsUnits_, optionWizard_, optionClassic_})
        a->setCheckable(true);
    optionAudit_->setChecked(true);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    QMenu* batch = tools->addMenu(QStringLiteral("&Batch run"));
    toolBatchEdit_ = batch->addAction(QStringLiteral("&Edit ..."));
    toolBatchRun_ = batch->addAction(QStringLiteral("&Run"));
    tools->addSeparator();
    toolWizard_ = tools->addAction(QStringLiteral("&Wizard"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    const char* helpCaptions[] = {"&Contents", "&Search...", "&How to use Help", "-", "&About Velda..."};
    for (int i = 1; i <= 5; ++i) {
        QAction* action = i == 4 ? help->addSeparator() : help->addAction(QString::fromUtf8(helpCaptions[i - 1]));
        if (i != 4)
            connect(action, &QAction::triggered, this, [this, i] { emit helpCommand(i); });
        helpItems_.insert(i, action);
    }
}

void MainWindow::buildRunToolbar()
{
    runToolbar_ = addToolBar(QStringLiteral("Run"));
    runToolbar_->setObjectName("Mh3dMulLabelRunToolbar");
    runToolbar_->setMovable(false);
    const char* captions[] = {"Go", "Pause", "Stop"};
    const int indices[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]), runToolbar_);
        button->setObjectName(QStringLiteral("gp3Run%1").arg(indices[i]));
        button->setEnabled(indices[i] == 0);
        runToolbar_->addWidget(button);
    }
    for (const char* panel : {"Start", "End", "Time"}) {
        auto* label = new QLabel(QString::fromUtf8(panel), runToolbar_);
        label->setObjectName(QStringLiteral("StatusBar2%1").arg(QString::fromUtf8(panel)));
        label->setFrameShape(QFrame::StyledPanel);
        label->setMinimumWidth(120);
        runToolbar_->addWidget(label);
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

void MainWindow::disableFileMenuWithoutDatabase()
{
    for (auto it = fileItems_.begin(); it != fileItems_.end(); ++it) {
        const int index = it.key();
        QAction* action = it.value();
        if (!action->isVisible() || action->isSeparator() || index == 16 || index == 18 || index == 20)
            continue;
        action->setEnabled(false);
    }
    databaseItems_.value(1)->setEnabled(false);
}

void MainWindow::disableCreation()
{
    for (int index : {1, 3, 4, 6, 8, 10, 11, 13})
        fileItems_.value(index)->setEnabled(false);
}

void MainWindow::enableCreation()
{
    for (int index : {1, 2, 3, 4, 6, 8, 9, 10, 11, 13})
        fileItems_.value(index)->setEnabled(true);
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
