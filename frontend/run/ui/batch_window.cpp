/*
 * Builds the Qt dialogs for editing a batch of runs and opens them on the works database.
 * EditBatchFile loads a BatchEditor, moves it into the window, sets the window's callbacks and
 * shows it modally. The window keeps no job list of its own: its handlers change or ask the
 * editor, and showJobs then rebuilds the list, so that a row number is also a job number. A warm
 * start goes through a second dialog, whose answer is passed to the editor. The file is written
 * only when OK is pressed.
 */
#include "run/ui/batch_window.h"

#include "shell/shell_context.h"
#include "shell/ui/window_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velda::frontend::ui {

namespace {

// Walks the list from the top, so the rows come out in ascending order whatever order the user
// clicked them in.
std::vector<int> SelectedRows(const QListWidget* list)
{
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

WarmStartRunsDialog::WarmStartRunsDialog(const std::vector<std::string>& lines, bool chinese, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWarmStartRuns"));
    setWindowTitle(QStringLiteral("Select Warm Start"));
    runs_ = new QListWidget(this);
    runs_->setObjectName(QStringLiteral("lstRuns"));
    runs_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const std::string& line : lines)
        runs_->addItem(QString::fromStdString(line));
    ok_ = Button(chinese ? QString::fromUtf8("确定") : QStringLiteral("&OK"), "cmdOK", this);
    cancel_ = Button(chinese ? QString::fromUtf8("取消") : QStringLiteral("&Cancel"), "cmdCancel", this);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(runs_);
    layout->addLayout(buttons);
    resize(440, 240);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // A double click both selects the run and confirms it, so it counts as OK.
    connect(runs_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

WarmStartAnswer WarmStartRunsDialog::choose()
{
    ShowDialogCentred(this, true, nullptr);
    WarmStartAnswer answer;
    // The dialog has been closed by now, and its result tells OK or double click from Cancel.
    answer.ok = result() == QDialog::Accepted;
    const std::vector<int> rows = SelectedRows(runs_);
    // The line is an index into the lines given to the constructor, not a job number, and -1 if no
    // row is selected. It is filled in after Cancel too, so ok has to be looked at first.
    answer.line = rows.empty() ? -1 : rows.front();
    hide();
    return answer;
}

BatchRunWindow::BatchRunWindow(BatchEditor editor, std::filesystem::path file, QWidget* parent)
    : QDialog(parent), editor_(std::move(editor)), file_(std::move(file))
{
    setObjectName(QStringLiteral("frmBatchRun"));
    setWindowTitle(QStringLiteral("Works and Run Selection"));

    works_ = new QListWidget(this);
    works_->setObjectName(QStringLiteral("lstWorks"));
    works_->setSelectionMode(QAbstractItemView::SingleSelection);
    runs_ = new QListWidget(this);
    runs_->setObjectName(QStringLiteral("lstRuns"));
    runs_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    jobs_ = new QListWidget(this);
    jobs_->setObjectName(QStringLiteral("lstSelectedWorksAndRuns"));
    jobs_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    select_ = Button(QStringLiteral(">>"), "cmdSelect", this);
    remove_ = Button(QStringLiteral("<<"), "cmdRemove", this);
    warmStart_ = Button(QStringLiteral("&Warmstart"), "cmdWarmstart", this);
    ok_ = Button(QStringLiteral("&OK"), "cmdOK", this);
    cancel_ = Button(QStringLiteral("&Cancel"), "cmdCancel", this);
    help_ = Button(QStringLiteral("&Help"), "cmdHelp", this);
    // Stays off until addJobs learns from the editor whether it may be used.
    warmStart_->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Works"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Runs"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Batch jobs, in run order"), this), 0, 3);
    grid->addWidget(works_, 1, 0);
    grid->addWidget(runs_, 1, 1);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(select_);
    arrows->addWidget(remove_);
    arrows->addStretch();
    grid->addLayout(arrows, 1, 2);
    grid->addWidget(jobs_, 1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(warmStart_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(720, 360);

    for (const BatchWorksEntry& entry : editor_.Works())
        works_->addItem(QString::fromStdString(entry.name));
    showJobs(-1);
    if (works_->count() > 0) {
        works_->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        // Called by hand because the signal of the works list is connected only further down, so
        // setting the current row has not filled the runs.
        showRuns(0);
    }

    // A default that works without an owner, with English captions; EditBatchFile replaces it.
    chooseWarmStart = [this](const std::vector<std::string>& lines) {
        WarmStartRunsDialog choice(lines, false, this);
        return choice.choose();
    };
    connect(works_, &QListWidget::currentRowChanged, this, &BatchRunWindow::showRuns);
    connect(select_, &QPushButton::clicked, this, &BatchRunWindow::addJobs);
    connect(remove_, &QPushButton::clicked, this, &BatchRunWindow::removeJobs);
    connect(warmStart_, &QPushButton::clicked, this, &BatchRunWindow::warmStartJob);
    connect(ok_, &QPushButton::clicked, this, &BatchRunWindow::store);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The callback is looked up at the click, not now, because the owner sets it after
    // construction.
    connect(help_, &QPushButton::clicked, this, [this] {
        if (showHelp)
            showHelp(HelpTopic);
    });
}

void BatchRunWindow::showRuns(int works)
{
    runs_->clear();
    // Qt reports row -1 when the list has no current row. The runs then stay empty.
    if (works < 0 || works >= static_cast<int>(editor_.Works().size()))
        return;
    for (const BatchRunEntry& run : editor_.Works()[static_cast<std::size_t>(works)].runs)
        runs_->addItem(QString::fromStdString(run.name));
    // The first run is selected at once, so that ">>" has something to add without another click.
    runs_->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

// Rebuilds the whole list from the editor and then selects the given row; -1 or a row past the end
// selects none.
void BatchRunWindow::showJobs(int current)
{
    jobs_->clear();
    for (std::size_t k = 0; k < editor_.Jobs().size(); ++k) {
        auto* item = new QListWidgetItem(QString::fromStdString(editor_.JobLine(k)), jobs_);
        // A source of -1 marks a job without a warm start; other jobs show the run they start from
        // as a tool tip.
        if (const RunId source = editor_.Jobs()[k].source; source != -1)
            item->setToolTip(QString::fromStdString(WarmStartRunName(source)));
    }
    if (current >= 0 && current < jobs_->count())
        jobs_->setCurrentRow(current, QItemSelectionModel::ClearAndSelect);
}

void BatchRunWindow::addJobs()
{
    const std::vector<int> chosen = SelectedRows(runs_);
    if (works_->currentRow() < 0 || chosen.empty())
        return;
    const bool earlier = editor_.Select(works_->currentRow(), chosen);
    // The job just added is under the cursor, so that "&Warmstart" acts on it.
    showJobs(static_cast<int>(editor_.Jobs().size()) - 1);
    // The button follows the result of the latest addition. Removing jobs does not change it,
    // which is why warmStartJob checks the current row and the candidates itself.
    warmStart_->setEnabled(earlier);
}

void BatchRunWindow::removeJobs()
{
    editor_.Remove(SelectedRows(jobs_));
    // The rows have shifted, so the list is rebuilt with nothing selected.
    showJobs(-1);
}

void BatchRunWindow::warmStartJob()
{
    const int job = jobs_->currentRow();
    if (job < 0)
        return;
    const std::vector<int> candidates = editor_.WarmStartCandidates(job);
    if (candidates.empty()) {
        if (message)
            message(WarmStartTitle, NoPreviousRuns);
        return;
    }
    std::vector<std::string> lines;
    for (int k : candidates)
        lines.push_back(editor_.JobLine(static_cast<std::size_t>(k)));
    // The answer is handed over even after Cancel, with ok false, and the list is then redrawn
    // with the same job selected.
    editor_.ApplyWarmStart(job, chooseWarmStart(lines));
    showJobs(job);
}

void BatchRunWindow::store()
{
    if (!editor_.Save(file_)) {
        if (message)
            message(BatchTitle, "The batch file " + file_.string() + " could not be written.");
        // The window stays open with its jobs, so the user can try again or cancel.
        return;
    }
    accept();
}

void EditBatchFile(ShellContext& shell, QWidget* parent, const std::function<void(BatchRunWindow&)>& beforeShow)
{
    // Shared by the early exits below and by the window, so that all boxes go through the shell.
    const auto box = [&shell](const std::string& title, const std::string& text) {
        MessageBoxRequest request;
        request.caption = title;
        request.text = text;
        shell.ui.messageBox(request);
    };
    if (!shell.worksDatabase) {
        box(BatchTitle, NoBatchRuns);
        return;
    }
    const std::filesystem::path file = BatchFilePath(shell.settings(), shell.locations.defaultUserFolder);
    BatchEditor editor;
    std::string problem;
    BatchEditor::Loaded loaded = BatchEditor::Loaded::NoRuns;
    shell.ui.setBusy(true);
    try {
        loaded = editor.Load(shell.worksDatabase->db(), file, problem);
    } catch (const std::exception& error) {
        // The busy state is ended on both paths and before any box appears, so that the user does
        // not face a question under a busy shell.
        shell.ui.setBusy(false);
        box(BatchTitle, std::string("The works and runs could not be read: ") + error.what());
        return;
    }
    shell.ui.setBusy(false);
    if (loaded == BatchEditor::Loaded::NoRuns) {
        box(BatchTitle, NoBatchRuns);
        return;
    }
    // A problem with the batch file is only reported; the window still opens with what the editor
    // holds.
    if (!problem.empty())
        box(BatchTitle, problem);
    BatchRunWindow window(std::move(editor), file, parent);
    window.message = box;
    window.showHelp = [&shell](int topic) { shell.utils.ShowHelp(topic); };
    const bool chinese = shell.settings().language == "CHINESE";
    // Capturing the local window by reference holds because the window is shown modally, and the
    // callback is used only while this function is running.
    window.chooseWarmStart = [&window, chinese](const std::vector<std::string>& lines) {
        WarmStartRunsDialog choice(lines, chinese, &window);
        return choice.choose();
    };
    if (beforeShow)
        beforeShow(window);
    ShowDialogCentred(&window, true, parent);
}

}  // namespace velda::frontend::ui
