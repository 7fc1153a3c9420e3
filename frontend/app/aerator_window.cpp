/*
 * Shows one AeratorForm in a modal dialog, a correlation list above a grid of AeratorRows rows by
 * three text columns, and writes the edits back into the same form only when the dialog is
 * accepted.
 */
#include "app/aerator_window.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velda::frontend {

bool ShowAeratorWindow(AeratorForm& form, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("frmSurfaceAerator");
    dialog.setWindowTitle("Surface Aerator");
    // With only the title hint the bar has no close button, but Escape still rejects the dialog.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The widgets made with new belong to the stack dialog and are freed with it on return.
    auto* layout = new QVBoxLayout(&dialog);
    auto* fields = new QFormLayout();
    auto* correlation = new QComboBox(&dialog);
    correlation->setObjectName("cboCorrelation");
    for (const std::string& entry : AeratorCorrelations)
        correlation->addItem(QString::fromStdString(entry));
    // This must follow the filling loop: the box is not editable, so a text missing from its list
    // leaves the first entry selected.
    correlation->setCurrentText(QString::fromStdString(form.correlation));
    fields->addRow("Correlation", correlation);
    layout->addLayout(fields);
    auto* grid = new QTableWidget(static_cast<int>(AeratorRows), 3, &dialog);
    grid->setObjectName("sprdAerators");
    grid->setHorizontalHeaderLabels({"Unit", "Stage", "Alpha-factor"});
    for (std::size_t r = 0; r < AeratorRows; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            grid->setItem(static_cast<int>(r), static_cast<int>(c),
                          new QTableWidgetItem(QString::fromStdString(form.cells[r][c])));
    // A finished run's rows are shown, not changed.
    correlation->setEnabled(!form.readOnly);
    grid->setEnabled(!form.readOnly);
    layout->addWidget(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(520, 600);
    // exec() blocks until the dialog closes; the hidden widgets still hold their values for
    // reading below.
    form.cancelled = dialog.exec() != QDialog::Accepted;
    if (!form.cancelled) {
        form.correlation = correlation->currentText().toStdString();
        for (std::size_t r = 0; r < AeratorRows; ++r)
            for (std::size_t c = 0; c < 3; ++c)
                if (const QTableWidgetItem* item = grid->item(static_cast<int>(r), static_cast<int>(c)))
                    form.cells[r][c] = item->text().trimmed().toStdString();
    }
    // True comes back after Cancel too, so the caller learns the outcome from form.cancelled.
    return true;
}

}  // namespace velda::frontend
