#include "units/energy/ui/diffuser_window.h"

#include "units/energy/ui/aeration_row_grid.h"
#include "dialogs/ui/number_keys.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velda::frontend {

namespace {

std::vector<AerationGridColumn> DiffuserColumns()
{
    using Kind = AerationGridColumn::Kind;
    QStringList correlations;
    for (const std::string& entry : Correlations)
        correlations << QString::fromStdString(entry);
    return {{"Name", Kind::Units, {}},
            {"Stage", Kind::Stages, {}},
            {"Correlation", Kind::List, correlations},
            {"Submergence (m)", Kind::Number, {}},
            {"Coverage (%)", Kind::Number, {}},
            {"Spacing (m)", Kind::Number, {}},
            {"Use alpha correlation", Kind::Switch, {}},
            {"Longitudinal approximation", Kind::Switch, {}},
            {"Alpha factor", Kind::Number, {}},
            {"a0", Kind::Number, {}},
            {"a1", Kind::Number, {}},
            {"a2", Kind::Number, {}},
            {"a3", Kind::Number, {}}};
}

}  // namespace

bool ShowDiffuserWindow(DiffuserForm& form, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("frmFBDA");
    dialog.setWindowTitle("Fine bubble diffused aeration");
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(&dialog);
    auto* fields = new QFormLayout();
    auto* efficiency = new QLineEdit(QString::fromStdString(form.efficiency), &dialog);
    efficiency->setObjectName("txtEfficiency");
    efficiency->setAlignment(Qt::AlignRight);
    calibration::FilterUnsignedNumberKeys(*efficiency);
    auto* efficiencyLabel = new QLabel("Efficiency, %", &dialog);
    efficiencyLabel->setObjectName("Label2");
    fields->addRow(efficiencyLabel, efficiency);
    // The diffuser type is kept hidden, as the form has always had it: on "Diffuser
    // discs" from the start, all columns shown.
    auto* typeLabel = new QLabel("Diffuser type", &dialog);
    typeLabel->setObjectName("Label1");
    auto* diffuserType = new QComboBox(&dialog);
    diffuserType->setObjectName("cboDiffuserType");
    diffuserType->addItems({"Membrane mat", "Diffuser discs"});
    diffuserType->setCurrentText("Diffuser discs");
    typeLabel->hide();
    diffuserType->hide();
    layout->addLayout(fields);
    auto* grid = new AerationRowGrid(static_cast<int>(DiffuserRows), DiffuserColumns(), form.units, &dialog);
    grid->setObjectName("sprdFBDA");
    for (std::size_t r = 0; r < DiffuserRows; ++r)
        grid->SetRowTexts(static_cast<int>(r), {form.cells[r].begin(), form.cells[r].end()});
    // A person's change of the diffuser type: discs hide the correlation and its
    // coefficients and show the spacing; a membrane mat the other way round.
    QObject::connect(diffuserType, &QComboBox::textActivated, grid, [grid](const QString& type) {
        const bool discs = type == "Diffuser discs";
        for (int c : {2, 9, 10, 11, 12})
            grid->setColumnHidden(c, discs);
        grid->setColumnHidden(5, !discs);
    });
    // A finished run's rows are shown, not changed.
    efficiency->setEnabled(!form.readOnly);
    grid->setEnabled(!form.readOnly);
    layout->addWidget(grid);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setObjectName("cmdOK");
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(1100, 600);
    form.cancelled = dialog.exec() != QDialog::Accepted;
    if (!form.cancelled) {
        form.efficiency = efficiency->text().trimmed().toStdString();
        for (std::size_t r = 0; r < DiffuserRows; ++r) {
            const std::vector<std::string> texts = grid->RowTexts(static_cast<int>(r));
            std::copy_n(texts.begin(), std::min(texts.size(), DiffuserGridColumns), form.cells[r].begin());
        }
    }
    return true;
}

}  // namespace velda::frontend
