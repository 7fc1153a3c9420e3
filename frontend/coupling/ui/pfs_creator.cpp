/*
 * Asks how a coupled run is to be made from a base run and writes the answers into a project file.
 * CreatePfsFile drives the sequence: it reports duplicate names, reads the other runs of the works
 * from the database, shows the dialog, asks for the file name and hands the facts and choices to
 * WritePfsFile. The dialog keeps its full list in runs_ and refills the combo box from it when the
 * kind of run creation changes. Cancelling the dialog or the file choice ends the sequence before
 * WritePfsFile is called.
 */
#include "coupling/ui/pfs_creator.h"

#include "shell/shell_context.h"
#include "shell/user_interface.h"
#include "shell/utilities.h"
#include "shell/works_database.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <SQLiteCpp/Statement.h>

namespace velda::frontend::ui {

PfsCreatorDialog::PfsCreatorDialog(std::vector<PfsRun> runs, QWidget* parent) : QDialog(parent), runs_(std::move(runs))
{
    setWindowTitle(QStringLiteral("PFS Data"));
    auto* layout = new QVBoxLayout(this);
    // Each pair of radio buttons gets its own group box as parent. Qt makes radio buttons
    // exclusive among siblings, so a choice in one pair leaves the other two pairs alone.
    auto pair = [this, layout](const char* title, const char* first, const char* second,
                               std::array<QRadioButton*, 2>& buttons) {
        auto* frame = new QGroupBox(QString::fromUtf8(title), this);
        auto* inner = new QVBoxLayout(frame);
        buttons[0] = new QRadioButton(QString::fromUtf8(first), frame);
        buttons[1] = new QRadioButton(QString::fromUtf8(second), frame);
        inner->addWidget(buttons[0]);
        inner->addWidget(buttons[1]);
        layout->addWidget(frame);
    };
    pair("Run creation", "&Start of base run", "&End of base run", create_);
    auto* form = new QFormLayout;
    baseRuns_ = new QComboBox(this);
    form->addRow(QStringLiteral("&Base run"), baseRuns_);
    layout->addLayout(form);
    pair("Start action", "&User to press RUN button", "&Run immediately", start_);
    pair("Stop action", "User &to close VELDA", "C&lose automatically on completion", stop_);
    create_[0]->setChecked(true);
    start_[1]->setChecked(true);
    stop_[1]->setChecked(true);
    // The run ID travels as item data, because the row number no longer matches runs_ once
    // FillBaseRuns has filtered the list.
    for (const PfsRun& run : runs_)
        baseRuns_->addItem(QString::fromStdString(run.name), run.id);
    if (baseRuns_->count() > 0)
        baseRuns_->setCurrentIndex(0);
    // clicked comes from the person and not from setChecked, so the first run stays selected when
    // the dialog opens. A click, even on the button already checked, refills the list and clears
    // the selection.
    connect(create_[0], &QRadioButton::clicked, this, [this] { FillBaseRuns(false); });
    connect(create_[1], &QRadioButton::clicked, this, [this] { FillBaseRuns(true); });

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok_->setDefault(true);
    cancel_ = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    help_ = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    // showHelp is tested at the click, so it can be set after construction, as CreatePfsFile does.
    connect(help_, &QPushButton::clicked, this, [this] {
        if (showHelp)
            showHelp(HelpTopic);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// runs_ stays untouched, so going back to the start of a base run brings the unfinished runs back.
void PfsCreatorDialog::FillBaseRuns(bool finishedOnly)
{
    baseRuns_->clear();
    for (const PfsRun& run : runs_)
        if (!finishedOnly || run.finished)
            baseRuns_->addItem(QString::fromStdString(run.name), run.id);
    baseRuns_->setCurrentIndex(-1);  // the person chooses again
}

PfsChoices PfsCreatorDialog::Choices() const
{
    PfsChoices c;
    // without a base run chosen the header still gets its line: 0 names no run
    c.baseRun = static_cast<RunId>(baseRuns_->currentIndex() >= 0 ? baseRuns_->currentData().toInt() : 0);
    c.startOfBaseRun = create_[0]->isChecked();
    c.runImmediately = !start_[0]->isChecked();
    c.closeAutomatically = !stop_[0]->isChecked();
    return c;
}

void CreatePfsFile(ShellContext& shell, const Flowsheet& flowsheet, const PfsRunFacts& run, QWidget* parent)
{
    auto tell = [&shell](const std::string& text) {
        MessageBoxRequest box;
        box.text = text;
        shell.ui.messageBox(box);
    };
    for (const std::string& message : DuplicateNameMessages(flowsheet))
        tell(message);
    std::vector<PfsRun> runs;
    if (shell.worksDatabase) {
        try {
            SQLite::Statement q(shell.worksDatabase->db(),
                                "SELECT ID, Name, Finished FROM Run WHERE WorksID = ? AND ID <> ?");
            q.bind(1, run.works);
            q.bind(2, run.run);
            while (q.executeStep())
                runs.push_back({q.getColumn(0).getInt(), q.getColumn(1).getString(), q.getColumn(2).getInt() != 0});
        } catch (const std::exception&) {
            // A query that fails midway must not leave a partial list. The dialog then opens
            // without base runs, and Choices gives 0.
            runs.clear();
        }
    }
    PfsCreatorDialog dialog(std::move(runs), parent);
    dialog.showHelp = [&shell](int topic) { shell.utils.ShowHelp(topic); };
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PfsChoices choices = dialog.Choices();
    FileDialogRequest request;
    request.save = true;
    request.title = "Integrated Communication Data File";
    request.filters = {{"Project files", "*.pfs"}};
    request.fileName = "RQM.PFS";
    request.promptOverwrite = true;
    const std::filesystem::path file = shell.ui.fileDialog(request);
    if (file.empty())
        return;
    // The caller's facts are const, so the database path goes into a copy.
    PfsRunFacts facts = run;
    if (shell.worksDatabase)
        facts.database = std::filesystem::absolute(shell.worksDatabase->db().getFilename());
    std::string why;
    if (!WritePfsFile(file, facts, choices, flowsheet, why))
        tell(why);
}

}  // namespace velda::frontend::ui
