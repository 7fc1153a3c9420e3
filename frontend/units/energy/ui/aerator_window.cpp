#include "units/energy/ui/aerator_window.h"

#include "units/energy/ui/aeration_row_grid.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velda::frontend {

bool ShowAeratorWindow(AeratorForm& form, QWidget* parent)
{
    using Kind = AerationGridColumn::Kind;
    QDialog dialog(parent);
    dialog.setObjectName("frmSurfaceAerator");
    dialog.setWindowTitle("Surface Aerator");
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(&dialog);
    auto* fields = new QFormLayout();
    auto* correlation = new QComboBox(&dialog);
    correlation->setObjectName("cboCorrelation");
    for (const std::string& entry : AeratorCorrelations)
        correlation->addItem(QString::fromStdString(entry));
    correlation->setCurrentText(QString::fromStdString(form.correlation));
    auto* correlationLabel = new QLabel("Correlation", &dialog);
    correlationLabel->setObjectName("Label1");
    fields->addRow(correlationLabel, correlation);
    // The efficiency passes through the form unchanged: its box is hidden.
    auto* efficiencyLabel = new QLabel("Efficiency, %", &dialog);
    efficiencyLabel->setObjectName("Label2");
    auto* efficiency = new QLineEdit(QString::fromStdString(form.efficiency), &dialog);
    efficiency->setObjectName("txtEfficiency");
    efficiency->setAlignment(Qt::AlignRight);
    efficiencyLabel->hide();
    efficiency->hide();
    layout->addLayout(fields);
    auto* grid = new AerationRowGrid(
        static_cast<int>(AeratorRows),
        {{"Unit", Kind::Units, {}}, {"Stage", Kind::Stages, {}}, {"Alpha-factor", Kind::Number, {}}}, form.units,
        &dialog);
    grid->setObjectName("sprdAerators");
    for (std::size_t r = 0; r < AeratorRows; ++r)
        grid->SetRowTexts(static_cast<int>(r), {form.cells[r].begin(), form.cells[r].end()});
    // A finished run's rows are shown, not changed.
    correlation->setEnabled(!form.readOnly);
    grid->setEnabled(!form.readOnly);
    layout->addWidget(grid);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setObjectName("cmdOK");
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(520, 600);
    form.cancelled = dialog.exec() != QDialog::Accepted;
    if (!form.cancelled) {
        form.correlation = correlation->currentText().toStdString();
        form.efficiency = efficiency->text().trimmed().toStdString();
        for (std::size_t r = 0; r < AeratorRows; ++r) {
            const std::vector<std::string> texts = grid->RowTexts(static_cast<int>(r));
            std::copy_n(texts.begin(), std::min<std::size_t>(texts.size(), 3), form.cells[r].begin());
        }
    }
    return true;
}

}  // namespace velda::frontend
