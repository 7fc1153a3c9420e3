/*
 * Builds the parameter grid for two uses. With a StudyWorks the grid looks after its own lists,
 * and a calibration can also link mirror units to the current row: linkCommand opens
 * SlavedParametersWindow, and AddLinks gathers its choices in links_. With a SetterTargetForm the
 * form owns the lists and choices; the combo boxes report changes to it and showSetterRow paints
 * the row again from its state.
 */
#include "calibration/ui/parameters_window.h"

#include "units/control/setter_target_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velda::frontend::calibration {

namespace {

constexpr int kParameterRows = 30;
constexpr int kMirrorRows = 10;
constexpr int kSetterRows = 10;

// Two links are the same when master row, unit and stage all agree, so one unit may be linked to a
// row at several stages.
bool SameLink(const LinkRow& a, const LinkRow& b)
{
    return a.masterRow == b.masterRow && a.unit == b.unit && a.stageIndex == b.stageIndex;
}

}  // namespace

ParametersWindow::ParametersWindow(const StudyWorks& works, UnitListFor dialog, QWidget* parent)
    : QDialog(parent), works_(works)
{
    const bool optimisation = dialog == UnitListFor::Optimisation;
    setObjectName(optimisation ? QStringLiteral("frmOptimParam") : QStringLiteral("frmParameters"));
    setWindowTitle(optimisation ? QStringLiteral("Optimisation Parameters") : QStringLiteral("Calibration Parameters"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new ParameterGrid(works, dialog, kParameterRows, this);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    // Links are made for calibrations alone, so the optimisation window has no such button.
    if (!optimisation) {
        auto* link = new QPushButton(QStringLiteral("&Link ..."), this);
        link->setObjectName(QStringLiteral("cmdLink"));
        connect(link, &QPushButton::clicked, this, [this] { linkCommand(); });
        buttons->addWidget(link);
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    OfferHelp(*box, works_, optimisation ? 5915 : 5910);
    buttons->addWidget(box);
    layout->addLayout(buttons);
    resize(760, 420);
}

// The lambdas below keep a reference to the form, so it must live longer than this window.
ParametersWindow::ParametersWindow(SetterTargetForm& form, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmParameters"));
    setWindowTitle(QStringLiteral("Calibration Parameters"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new ParameterGrid(works_, UnitListFor::ParameterSetter, kSetterRows, this);
    grid_->setColumnCount(3);
    // The form holds the lists; the grid shows them and tells the form what is chosen.
    grid_->unitChosenElsewhere = [this, &form](int row) {
        // Entry 0 of the list is the empty one, so the form's index is one less: entry 1 is
        // process 0, and the empty entry gives -1 for no process.
        form.ChooseProcess(row, qobject_cast<QComboBox*>(grid_->cellWidget(row, 0))->currentIndex() - 1);
        // A new process can bring other stages and parameters, so the row is shown again from the
        // form.
        showSetterRow(form, row);
    };
    std::vector<std::string> processes{std::string()};
    processes.insert(processes.end(), form.Processes().begin(), form.Processes().end());
    for (int row = 0; row < kSetterRows; ++row) {
        ListCell(*grid_, row, 0, processes);
        // Connected before the first showSetterRow, which blocks the boxes' signals while it fills
        // them, so showing a row does not report choices back to the form.
        connect(qobject_cast<QComboBox*>(grid_->cellWidget(row, 1)), &QComboBox::currentIndexChanged, this,
                [&form, row](int i) { form.ChooseStage(row, i); });
        connect(qobject_cast<QComboBox*>(grid_->cellWidget(row, 2)), &QComboBox::currentIndexChanged, this,
                [&form, row](int i) { form.ChooseParameter(row, i); });
        showSetterRow(form, row);
    }
    layout->addWidget(grid_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    resize(640, 380);
}

void ParametersWindow::showSetterRow(SetterTargetForm& form, int row)
{
    const SetterTargetRow& r = form.Row(row);
    const bool editable = !form.ReadOnly();
    const auto show = [this, row](int column, const std::vector<std::string>* items, int selected, bool enabled) {
        auto* list = qobject_cast<QComboBox*>(grid_->cellWidget(row, column));
        // Without the blocker, filling the list and setting its index would call ChooseStage or
        // ChooseParameter with passing values. The pointer is used again after ListCell, so this
        // relies on ListCell keeping the same combo box in the cell.
        const QSignalBlocker quiet(list);
        if (items != nullptr)
            ListCell(*grid_, row, column, *items);
        // Set after the items are in, since the index refers to the new list.
        list->setCurrentIndex(selected);
        list->setEnabled(enabled);
    };
    // Null items leave the process list as the constructor filled it. The + 1 steps over the empty
    // entry, so a process of -1 selects entry 0.
    show(0, nullptr, r.process + 1, editable);
    show(1, &r.stages.entries, r.stages.selected, editable && r.stages.enabled);
    // The parameter list stays disabled until the row has a process.
    show(2, &r.parameters.entries, r.parameters.selected, editable && r.process >= 0);
}

void ParametersWindow::AddLinks(int masterRow, const std::vector<LinkRow>& chosen)
{
    // Taken by value because masterRow is overwritten before the duplicate test. The same unit and
    // stage can therefore be linked to two different rows, but just once to either.
    for (LinkRow link : chosen) {
        link.masterRow = masterRow;
        if (std::none_of(links_.begin(), links_.end(), [&link](const LinkRow& l) { return SameLink(l, link); }))
            links_.push_back(link);
    }
}

void ParametersWindow::linkCommand()
{
    const int row = std::max(0, grid_->currentRow());
    // An empty unit cell or a name the works does not hold gives null, and the command then ends
    // without a message.
    const FlowsheetProcess* master = works_.Names().Process(CellText(*grid_, row, 0));
    if (master == nullptr)
        return;
    SlavedParametersWindow mirrors(works_, *master, this);
    // Asked before exec, so a dialog with nothing to choose from is never opened.
    if (mirrors.noSlaves()) {
        // When the works supplies an ask callback, it takes the place of the message box.
        if (works_.ask)
            works_.ask(study_message::NoMirrorUnits);
        else
            QMessageBox::warning(this, QStringLiteral("Slave Calibration"),
                                 QStringLiteral("There are no mirror process to be slaved"));
        return;
    }
    // Grid rows count from 0 and masterRow from 1, so row 0 is passed on as 1.
    if (mirrors.exec() == QDialog::Accepted)
        AddLinks(row + 1, mirrors.Chosen(row + 1));
}

SlavedParametersWindow::SlavedParametersWindow(const StudyWorks& works, const FlowsheetProcess& master, QWidget* parent)
    : QDialog(parent), works_(works)
{
    setObjectName(QStringLiteral("frmSlavedParameters"));
    setWindowTitle(QStringLiteral("Linked Calibration Parameters"));
    // The empty first entry lets a row stay unused. It is also why a size of 1 below means that no
    // mirror was found.
    std::vector<std::string> names{std::string()};
    // A mirror must share the master's type and model, must not be deleted, and must not be the
    // master itself, which is told apart by id.
    if (works_.processes != nullptr)
        for (const FlowsheetProcess& p : *works_.processes)
            if (!p.deleted && p.typeCode == master.typeCode && p.model == master.model && p.id != master.id)
                names.push_back(p.name);
    noSlaves_ = names.size() == 1;
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(kMirrorRows, 2, this);
    grid_->setObjectName(QStringLiteral("grdSlaved"));
    grid_->setHorizontalHeaderLabels({"Unit", "Stage"});
    for (int row = 0; row < kMirrorRows; ++row) {
        QComboBox* unit = ListCell(*grid_, row, 0, names);
        ListCell(*grid_, row, 1, {});
        // The stage list follows the unit chosen. A unit with 3 stages offers "1" to "3", and one
        // that stores 0 still offers "1"; with no unit the list is emptied.
        connect(unit, &QComboBox::currentIndexChanged, this, [this, row] {
            std::vector<std::string> stages;
            if (const FlowsheetProcess* p = works_.Names().Process(CellText(*grid_, row, 0)))
                for (int s = 1; s <= std::max<int>(1, p->numberOfStages); ++s)
                    stages.push_back(std::to_string(s));
            ListCell(*grid_, row, 1, stages);
        });
    }
    layout->addWidget(grid_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
}

// Rows without a unit are skipped and do not end the list. Duplicates within this dialog are
// dropped here; AddLinks does the same against links made earlier.
std::vector<LinkRow> SlavedParametersWindow::Chosen(int masterRow) const
{
    std::vector<LinkRow> chosen;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        LinkRow link{masterRow, CellText(*grid_, row, 0), CellIndex(*grid_, row, 1)};
        if (link.unit.empty())
            continue;
        if (std::none_of(chosen.begin(), chosen.end(), [&link](const LinkRow& l) { return SameLink(l, link); }))
            chosen.push_back(link);
    }
    return chosen;
}

}  // namespace velda::frontend::calibration
