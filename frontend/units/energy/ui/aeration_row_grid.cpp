#include "units/energy/ui/aeration_row_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>

namespace velda::frontend {

namespace {

using Kind = AerationGridColumn::Kind;

// A list cell offers an empty entry first, so that a cell can hold no choice.
void FillList(QComboBox& box, const QStringList& entries)
{
    box.clear();
    box.addItem(QString());
    box.addItems(entries);
}

QStringList ToList(const std::vector<std::string>& entries)
{
    QStringList list;
    for (const std::string& entry : entries)
        list << QString::fromStdString(entry);
    return list;
}

}  // namespace

AerationRowGrid::AerationRowGrid(int rows, std::vector<AerationGridColumn> columns, AerationChoices units,
                                 QWidget* parent)
    : QTableWidget(rows, static_cast<int>(columns.size()), parent),
      columns_(std::move(columns)),
      units_(std::move(units))
{
    QStringList headings;
    for (const AerationGridColumn& column : columns_)
        headings << column.heading;
    setHorizontalHeaderLabels(headings);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c) {
            const Kind kind = columns_[static_cast<std::size_t>(c)].kind;
            if (kind == Kind::Number) {
                setItem(r, c, new QTableWidgetItem());
                continue;
            }
            if (kind == Kind::Switch) {
                auto* item = new QTableWidgetItem();
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                setItem(r, c, item);
                continue;
            }
            auto* box = new QComboBox(this);
            box->installEventFilter(this);
            if (kind == Kind::Units)
                FillList(*box, ToList(units_.names));
            else if (kind == Kind::List)
                FillList(*box, columns_[static_cast<std::size_t>(c)].list);
            else
                FillList(*box, {});
            setCellWidget(r, c, box);
            if (kind == Kind::Units)
                // Activated: the person's choice only, not the filling of the cell.
                QObject::connect(box, &QComboBox::activated, this, [this, box] {
                    for (int row = 0; row < rowCount(); ++row)
                        for (int column = 0; column < columnCount(); ++column)
                            if (cellWidget(row, column) == box) {
                                setCurrentCell(row, column);
                                UpdateStages(row);
                                return;
                            }
                });
        }
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

std::vector<std::string> AerationRowGrid::RowTexts(int row) const
{
    std::vector<std::string> texts(columns_.size());
    for (int c = 0; c < columnCount(); ++c) {
        std::string& text = texts[static_cast<std::size_t>(c)];
        const Kind kind = columns_[static_cast<std::size_t>(c)].kind;
        if (kind == Kind::Number) {
            if (const QTableWidgetItem* cell = item(row, c))
                text = cell->text().trimmed().toStdString();
        } else if (kind == Kind::Switch) {
            if (const QTableWidgetItem* cell = item(row, c))
                if (cell->checkState() == Qt::Checked)
                    text.push_back('1');
        } else if (const auto* box = qobject_cast<const QComboBox*>(cellWidget(row, c))) {
            text = box->currentText().toStdString();
        }
    }
    return texts;
}

void AerationRowGrid::SetCell(int row, int column, const std::string& text)
{
    const Kind kind = columns_[static_cast<std::size_t>(column)].kind;
    if (kind == Kind::Number) {
        if (QTableWidgetItem* cell = item(row, column))
            cell->setText(QString::fromStdString(text));
        return;
    }
    if (kind == Kind::Switch) {
        if (QTableWidgetItem* cell = item(row, column))
            cell->setCheckState(text == "1" ? Qt::Checked : Qt::Unchecked);
        return;
    }
    auto* box = qobject_cast<QComboBox*>(cellWidget(row, column));
    if (box == nullptr)
        return;
    const QString wanted = QString::fromStdString(text);
    int at = box->findText(wanted);
    // A stored value the list does not offer is shown, not lost.
    if (at < 0) {
        box->addItem(wanted);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

void AerationRowGrid::SetRowTexts(int row, const std::vector<std::string>& texts)
{
    for (int c = 0; c < columnCount() && c < static_cast<int>(texts.size()); ++c) {
        SetCell(row, c, texts[static_cast<std::size_t>(c)]);
        if (columns_[static_cast<std::size_t>(c)].kind == Kind::Units)
            UpdateStages(row);
    }
}

void AerationRowGrid::UpdateStages(int row)
{
    std::string unit;
    for (int c = 0; c < columnCount(); ++c)
        if (columns_[static_cast<std::size_t>(c)].kind == Kind::Units)
            if (const auto* box = qobject_cast<const QComboBox*>(cellWidget(row, c)))
                unit = box->currentText().toStdString();
    const QStringList stages = ToList(StageEntries(units_, unit));
    for (int c = 0; c < columnCount(); ++c) {
        if (columns_[static_cast<std::size_t>(c)].kind != Kind::Stages)
            continue;
        auto* box = qobject_cast<QComboBox*>(cellWidget(row, c));
        if (box == nullptr)
            continue;
        const QString kept = box->currentText();
        FillList(*box, stages);
        box->setCurrentIndex(std::max(0, box->findText(kept)));
    }
}

void AerationRowGrid::DeleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    for (int r = row; r + 1 < rowCount(); ++r)
        SetRowTexts(r, RowTexts(r + 1));
    SetRowTexts(rowCount() - 1, std::vector<std::string>(columns_.size()));
}

void AerationRowGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        DeleteRow(currentRow());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool AerationRowGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A list cell with the focus passes the Delete key on to the grid.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        for (int r = 0; r < rowCount(); ++r)
            for (int c = 0; c < columnCount(); ++c)
                if (cellWidget(r, c) == watched) {
                    DeleteRow(r);
                    return true;
                }
    }
    return QTableWidget::eventFilter(watched, event);
}

}  // namespace velda::frontend
