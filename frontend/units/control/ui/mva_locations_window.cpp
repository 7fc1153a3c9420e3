#include "units/control/ui/mva_locations_window.h"

#include "units/control/stream_monitor.h"
#include "units/framework/unit_registry.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velda::frontend {

struct MeasuredDataLocationsWindow::Widgets {
    QPointer<QDialog> dialog;
    QTableWidget* grid = nullptr;
    bool filling = false;
};

namespace {

QColor ColourOf(MeasuredFileState state)
{
    switch (state) {
    case MeasuredFileState::Exists: return QColor(0, 255, 0);
    case MeasuredFileState::Missing: return QColor(255, 0, 0);
    default: return QColor(255, 255, 0);
    }
}

}  // namespace

std::unique_ptr<MeasuredDataLocationsWindow> MeasuredDataLocationsWindow::Open(UnitModuleRegistry& registry,
                                                                               QWidget* parent)
{
    auto* monitors = dynamic_cast<StreamMonitor*>(registry.FindByTypeCode(StreamMonitorType));
    if (monitors == nullptr)
        return nullptr;
    return std::make_unique<MeasuredDataLocationsWindow>(*monitors, parent);
}

MeasuredDataLocationsWindow::MeasuredDataLocationsWindow(StreamMonitor& monitors, QWidget* parent)
    : model_(monitors), widgets_(std::make_unique<Widgets>())
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName("MeasuredDataLocations");
    dialog->setWindowTitle(QObject::tr("Measurement Value File Locations"));
    dialog->setModal(false);
    auto* layout = new QVBoxLayout(dialog);
    auto* grid = new QTableWidget(0, 2, dialog);
    grid->setObjectName("sprdMVAFiles");
    grid->setHorizontalHeaderLabels({QObject::tr("Monitor"), QObject::tr("Measured data file")});
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid);
    widgets_->dialog = dialog;
    widgets_->grid = grid;
    auto colour = [this] {
        for (int row = 0; row < model_.RowCount(); ++row)
            if (QTableWidgetItem* cell = widgets_->grid->item(row, 1))
                cell->setBackground(ColourOf(model_.State(row)));
    };
    QObject::connect(grid, &QTableWidget::itemChanged, dialog, [this, colour](QTableWidgetItem* item) {
        if (widgets_->filling || item->column() != 1)
            return;
        widgets_->filling = true;
        model_.Edit(item->row(), item->text().trimmed().toStdString());
        colour();
        widgets_->filling = false;
    });
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, dialog, [this, colour](int row, int column) {
        if (column != 1)
            return;
        const QString start = QString::fromStdString(model_.File(row));
        const QString chosen =
            QFileDialog::getOpenFileName(widgets_->dialog, QObject::tr("MVA files"), QFileInfo(start).absolutePath(),
                                         QObject::tr("*.mva (*.mva);;*.dat (*.dat);;*.* (*)"));
        if (chosen.isEmpty())
            return;
        widgets_->filling = true;
        model_.Browse(row, chosen.toStdString());
        widgets_->grid->item(row, 1)->setText(chosen);
        colour();
        widgets_->filling = false;
    });
}

MeasuredDataLocationsWindow::~MeasuredDataLocationsWindow()
{
    if (widgets_->dialog)
        delete widgets_->dialog.data();
}

void MeasuredDataLocationsWindow::Show()
{
    if (!widgets_->dialog)
        return;
    widgets_->dialog->hide();
    model_.Refill();
    widgets_->filling = true;
    QTableWidget* grid = widgets_->grid;
    grid->setRowCount(model_.RowCount());
    for (int row = 0; row < model_.RowCount(); ++row) {
        auto* name = new QTableWidgetItem(QString::fromStdString(model_.Name(row)));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        grid->setItem(row, 0, name);
        auto* file = new QTableWidgetItem(QString::fromStdString(model_.File(row)));
        file->setBackground(ColourOf(model_.State(row)));
        grid->setItem(row, 1, file);
    }
    widgets_->filling = false;
    widgets_->dialog->resize(640, 320);
    widgets_->dialog->show();
}

}  // namespace velda::frontend
