#include "units/digestion/ui/food_waste_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velda::frontend {

namespace {

QStringList Labels(const std::vector<std::string>& texts)
{
    QStringList labels;
    for (const std::string& text : texts)
        labels << QString::fromStdString(text);
    return labels;
}

QTableWidget* GridOf(const TextGrid& grid, bool readOnly, QWidget* parent)
{
    auto* table = new QTableWidget(static_cast<int>(grid.rows.size()), static_cast<int>(grid.columns.size()), parent);
    table->setHorizontalHeaderLabels(Labels(grid.columns));
    table->setVerticalHeaderLabels(Labels(grid.rows));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (std::size_t r = 0; r < grid.rows.size(); ++r)
        for (std::size_t c = 0; c < grid.columns.size(); ++c) {
            const std::string text = r < grid.cells.size() && c < grid.cells[r].size() ? grid.cells[r][c] : "";
            table->setItem(static_cast<int>(r), static_cast<int>(c),
                           new QTableWidgetItem(QString::fromStdString(text)));
        }
    table->setEnabled(!readOnly);
    return table;
}

void ReadBack(const QTableWidget* table, TextGrid& grid)
{
    grid.cells.assign(grid.rows.size(), std::vector<std::string>(grid.columns.size()));
    for (std::size_t r = 0; r < grid.rows.size(); ++r)
        for (std::size_t c = 0; c < grid.columns.size(); ++c)
            if (const QTableWidgetItem* item = table->item(static_cast<int>(r), static_cast<int>(c)))
                grid.cells[r][c] = item->text().toStdString();
}

}  // namespace

bool ShowFoodWasteWindow(FoodWasteForm& form, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("frmFoodWaste");
    dialog.setWindowTitle(QString::fromStdString(form.caption));
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(&dialog);
    auto* tabs = new QTabWidget(&dialog);
    std::array<QTableWidget*, 2> tables{};
    for (std::size_t i = 0; i < form.grids.size(); ++i) {
        tables[i] = GridOf(form.grids[i], form.readOnly, tabs);
        tables[i]->setObjectName(i == 0 ? "sprdFromFood" : "sprdToADM");
        tabs->addTab(tables[i], QString::fromStdString(form.grids[i].tab));
    }
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(900, 420);
    form.cancelled = dialog.exec() != QDialog::Accepted;
    if (!form.cancelled)
        for (std::size_t i = 0; i < form.grids.size(); ++i)
            ReadBack(tables[i], form.grids[i]);
    return true;
}

}  // namespace velda::frontend
