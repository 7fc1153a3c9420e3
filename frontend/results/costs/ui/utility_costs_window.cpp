#include "results/costs/ui/utility_costs_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velda::frontend::ui {

UtilityCostsWindow::UtilityCostsWindow(QWidget* parent)
    : QDialog(parent),
      sprdCosts_(new QTableWidget(TariffRows, 3, this)),
      cmdOK_(new QPushButton("OK", this)),
      cmdCancel_(new QPushButton("Cancel", this))
{
    setWindowTitle("Electricity Charges");
    setModal(true);
    setObjectName("frmUtilityCosts");
    sprdCosts_->setObjectName("sprdCosts");
    cmdOK_->setObjectName("cmdOK");
    cmdCancel_->setObjectName("cmdCancel");
    sprdCosts_->setHorizontalHeaderLabels({"Description", "Winter", "Summer"});
    sprdCosts_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    sprdCosts_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    sprdCosts_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    QStringList rows;
    for (int r = 1; r <= TariffRows; ++r)
        rows << QString::number(r);
    sprdCosts_->setVerticalHeaderLabels(rows);
    cmdOK_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sprdCosts_);
    layout->addLayout(buttons);
    resize(560, 680);

    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        Cancel = false;
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        Cancel = true;
        reject();
    });
}

void UtilityCostsWindow::fill(const TariffGrid& grid)
{
    shown_ = grid;
    for (int r = 0; r < TariffRows; ++r) {
        const TariffRow& row = grid[static_cast<std::size_t>(r)];
        auto* label = new QTableWidgetItem(QString::fromStdString(row.label));
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        sprdCosts_->setItem(r, 0, label);
        sprdCosts_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.winter)));
        auto* summer = new QTableWidgetItem(QString::fromStdString(row.summer));
        if (!row.twoValues)
            summer->setFlags(Qt::NoItemFlags);
        sprdCosts_->setItem(r, 2, summer);
    }
}

TariffGrid UtilityCostsWindow::grid() const
{
    TariffGrid grid = shown_;
    for (int r = 0; r < TariffRows; ++r) {
        TariffRow& row = grid[static_cast<std::size_t>(r)];
        if (const QTableWidgetItem* item = sprdCosts_->item(r, 1))
            row.winter = item->text().toStdString();
        if (const QTableWidgetItem* item = sprdCosts_->item(r, 2); item != nullptr && row.twoValues)
            row.summer = item->text().toStdString();
    }
    return grid;
}

UtilityCosts::ShowWindow ShowUtilityCostsWindow(QWidget* parent)
{
    return [parent](TariffGrid& grid) {
        UtilityCostsWindow window(parent);
        window.fill(grid);
        if (window.exec() != QDialog::Accepted || window.Cancel)
            return false;
        grid = window.grid();
        return true;
    };
}

}  // namespace velda::frontend::ui
