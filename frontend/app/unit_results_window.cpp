#include "app/unit_results_window.h"

#include "shell/velda_error.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fstream>
#include <string>
#include <vector>

namespace velda::frontend::ui {

MessageNumber ShowUnitResultsWindow(const UnitResultsView& view, QWidget* parent)
{
    std::ifstream in(view.file, std::ios::binary);
    if (!in)
        return error_numbers::FileNotFound;
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        for (std::size_t start = 0;;) {
            const std::size_t comma = line.find(", ", start);
            fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 2;
        }
        rows.push_back(std::move(fields));
    }

    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmUnitResults"));
    dialog.setWindowTitle(QString::fromStdString("Results - " + view.unitName));
    auto* table =
        new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(view.columnNames.size()) + 2, &dialog);
    QStringList headers = {QStringLiteral("Hours"), QStringLiteral("Stage")};
    for (const std::string& name : view.columnNames)
        headers << QString::fromStdString(name);
    table->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount() && c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c)
            table->setItem(r, c,
                           new QTableWidgetItem(
                               QString::fromStdString(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    dialog.resize(720, 360);
    dialog.exec();
    return 0;
}

}  // namespace velda::frontend::ui
