/*
 * Runs a modal dialog holding a table of combo boxes, one row per setter target, where the person
 * picks a process, then a stage and a parameter. The form owns the choices: the boxes are filled
 * from its rows, and each pick is passed to it at once. A new process refills its whole row from
 * the form, because the stage and parameter lists belong to the row's process. Picks have
 * therefore reached the form before the dialog closes, and the result tells only whether it was
 * accepted.
 */
#include "app/setter_target_window.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace velda::frontend {

namespace {

void Fill(QComboBox* box, const std::vector<std::string>& entries, int selected, bool enabled)
{
    // Clearing and refilling move the current index, so signals stay blocked until the box is
    // complete.
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& entry : entries)
        box->addItem(QString::fromStdString(entry));
    box->setCurrentIndex(selected);
    box->setEnabled(enabled);
}

}  // namespace

bool ShowSetterTargetWindow(SetterTargetForm& form, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("SetterTargetForm");
    dialog.setWindowTitle(QObject::tr("Parameters"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(SetterTargetCount, 3, &dialog);
    table->setHorizontalHeaderLabels({QObject::tr("Process"), QObject::tr("Stage"), QObject::tr("Parameter")});
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // The first entry of the process list empties the row.
    std::vector<std::string> processes{""};
    processes.insert(processes.end(), form.Processes().begin(), form.Processes().end());
    std::array<std::array<QComboBox*, 3>, SetterTargetCount> boxes{};
    const bool editable = !form.ReadOnly();
    std::function<void(int)> refresh = [&](int row) {
        const SetterTargetRow& r = form.Row(row);
        // The list is one longer than the form's, so a row without a process (-1) shows entry 0
        // and process 2 shows entry 3.
        Fill(boxes[static_cast<std::size_t>(row)][0], processes, r.process + 1, editable);
        Fill(boxes[static_cast<std::size_t>(row)][1], r.stages.entries, r.stages.selected,
             editable && r.stages.enabled);
        Fill(boxes[static_cast<std::size_t>(row)][2], r.parameters.entries, r.parameters.selected,
             editable && r.process >= 0);
    };
    for (int row = 0; row < SetterTargetCount; ++row) {
        auto& cells = boxes[static_cast<std::size_t>(row)];
        for (int column = 0; column < 3; ++column) {
            cells[static_cast<std::size_t>(column)] = new QComboBox(table);
            table->setCellWidget(row, column, cells[static_cast<std::size_t>(column)]);
        }
        // The row is captured by value because the loop changes it; the other captures are
        // references to locals, which live until exec() has returned. Entry 0 reaches the form as
        // process -1.
        QObject::connect(cells[0], &QComboBox::activated, [&, row](int i) {
            form.ChooseProcess(row, i - 1);
            refresh(row);
        });
        QObject::connect(cells[1], &QComboBox::activated, [&, row](int i) { form.ChooseStage(row, i); });
        QObject::connect(cells[2], &QComboBox::activated, [&, row](int i) { form.ChooseParameter(row, i); });
        refresh(row);
    }
    dialog.resize(640, 380);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace velda::frontend
