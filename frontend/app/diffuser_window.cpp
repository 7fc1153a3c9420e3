#include "app/diffuser_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velda::frontend {

bool ShowDiffuserWindow(DiffuserForm& form, QWidget* parent)
{
    static const char* const Headings[DiffuserGridColumns] = {"Name",
                                                              "Stage",
                                                              "Correlation",
                                                              "Submergence (m)",
                                                              "Coverage (%)",
                                                              "Spacing (m)",
                                                              "Use alpha correlation",
                                                              "Longitudinal approximation",
                                                              "Alpha factor",
                                                              "a0",
                                                              "a1",
                                                              "a2",
                                                              "a3"};
    QDialog dialog(parent);
    dialog.setObjectName("frmFBDA");
    dialog.setWindowTitle("Fine bubble diffused aeration");
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(&dialog);
    auto* fields = new QFormLayout();
    auto* efficiency = new QLineEdit(QString::fromStdString(form.efficiency), &dialog);
    efficiency->setObjectName("txtEfficiency");
    efficiency->setAlignment(Qt::AlignRight);
    fields->addRow("Efficiency, %", efficiency);
    layout->addLayout(fields);
    auto* grid = new QTableWidget(static_cast<int>(DiffuserRows), static_cast<int>(DiffuserGridColumns), &dialog);
    grid->setObjectName("sprdFBDA");
    QStringList headings;
    for (const char* heading : Headings)
        headings << heading;
    grid->setHorizontalHeaderLabels(headings);
    for (std::size_t r = 0; r < DiffuserRows; ++r)
        for (std::size_t c = 0; c < DiffuserGridColumns; ++c)
            grid->setItem(static_cast<int>(r), static_cast<int>(c),
                          new QTableWidgetItem(QString::fromStdString(form.cells[r][c])));
    // A finished run's rows are shown, not changed.
    efficiency->setEnabled(!form.readOnly);
    grid->setEnabled(!form.readOnly);
    layout->addWidget(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(1100, 600);
    form.cancelled = dialog.exec() != QDialog::Accepted;
    if (!form.cancelled) {
        form.efficiency = efficiency->text().trimmed().toStdString();
        for (std::size_t r = 0; r < DiffuserRows; ++r)
            for (std::size_t c = 0; c < DiffuserGridColumns; ++c)
                if (const QTableWidgetItem* item = grid->item(static_cast<int>(r), static_cast<int>(c)))
                    form.cells[r][c] = item->text().trimmed().toStdString();
    }
    return true;
}

}  // namespace velda::frontend
