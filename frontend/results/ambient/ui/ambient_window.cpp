#include "results/ambient/ui/ambient_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velda::frontend::ui {

AmbientWindow::AmbientWindow(QWidget* parent)
    : QDialog(parent),
      sprdData_(new QTableWidget(this)),
      cmdOK_(new QPushButton("OK", this)),
      cmdCancel_(new QPushButton("Cancel", this))
{
    setWindowTitle("Ambient conditions");
    setModal(true);
    sprdData_->setObjectName("sprdData");
    cmdOK_->setObjectName("cmdOK");
    cmdCancel_->setObjectName("cmdCancel");
    sprdData_->setColumnCount(AmbientColumns);
    QStringList headings;
    for (const std::string& heading : AmbientHeadings())
        headings << QString::fromStdString(heading);
    sprdData_->setHorizontalHeaderLabels(headings);
    sprdData_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cmdOK_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sprdData_);
    layout->addLayout(buttons);
    resize(820, 420);

    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void AmbientWindow::fill(const AmbientGrid& grid)
{
    sprdData_->clearContents();
    sprdData_->setRowCount(static_cast<int>(grid.size()) + SpareRows);
    for (std::size_t i = 0; i < grid.size(); ++i)
        for (int c = 0; c < AmbientColumns; ++c)
            sprdData_->setItem(static_cast<int>(i), c,
                               new QTableWidgetItem(QString::fromStdString(grid[i][static_cast<std::size_t>(c)])));
}

AmbientGrid AmbientWindow::grid() const
{
    AmbientGrid grid(static_cast<std::size_t>(sprdData_->rowCount()));
    for (int r = 0; r < sprdData_->rowCount(); ++r)
        for (int c = 0; c < AmbientColumns; ++c)
            if (const QTableWidgetItem* item = sprdData_->item(r, c))
                grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = item->text().toStdString();
    return grid;
}

AmbientConditions::ShowWindow ShowAmbientWindow(QWidget* parent)
{
    return [parent](AmbientGrid& grid) {
        AmbientWindow window(parent);
        window.fill(grid);
        if (window.exec() != QDialog::Accepted)
            return false;
        grid = window.grid();
        return true;
    };
}

}  // namespace velda::frontend::ui
