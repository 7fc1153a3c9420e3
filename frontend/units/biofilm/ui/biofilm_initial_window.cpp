#include "units/biofilm/ui/biofilm_initial_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace velda::frontend {

namespace {

// The cells' editors: a key is taken only when the form's key filter takes it.
class SheetDelegate final : public QStyledItemDelegate {
public:
    SheetDelegate(const BiofilmInitialForm& form, int sheet, QObject* parent)
        : QStyledItemDelegate(parent), form_(form), sheet_(sheet)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            box->setProperty("sheetRow", index.row());
            box->setProperty("sheetColumn", index.column());
            box->installEventFilter(const_cast<SheetDelegate*>(this));
        }
        return editor;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                const QString typed = static_cast<QKeyEvent*>(event)->text();
                if (!typed.isEmpty() && typed.at(0).isPrint()) {
                    QString remaining = box->text();
                    if (box->hasSelectedText())
                        remaining.remove(box->selectionStart(), static_cast<int>(box->selectedText().size()));
                    const QByteArray bytes = typed.toUtf8();
                    if (bytes.size() != 1 ||
                        !form_.AcceptKey(sheet_, box->property("sheetRow").toInt(),
                                         box->property("sheetColumn").toInt(), remaining.toStdString(), bytes.at(0)))
                        return true;
                }
            }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    const BiofilmInitialForm& form_;
    int sheet_;
};

QTableWidget* MakeSheet(BiofilmInitialForm& form, int sheet, QWidget* parent)
{
    const BiofilmInitialForm::Sheet& s = form.At(sheet);
    int columns = static_cast<int>(s.columnTitles.size());
    for (const auto& row : s.cells)
        columns = std::max(columns, static_cast<int>(row.size()));
    auto* table = new QTableWidget(static_cast<int>(s.cells.size()), columns, parent);
    table->setObjectName(QStringLiteral("BiofilmInitialSheet%1").arg(sheet));
    QStringList headings, rows;
    for (const std::string& title : s.columnTitles)
        headings << QString::fromStdString(title);
    for (const std::string& title : s.rowTitles)
        rows << QString::fromStdString(title);
    table->setHorizontalHeaderLabels(headings);
    table->setVerticalHeaderLabels(rows);
    // The caption column reads as captions: the row headings take the header's colour.
    table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            const auto& cells = s.cells[static_cast<std::size_t>(r)];
            const bool present = static_cast<std::size_t>(c) < cells.size();
            auto* item = new QTableWidgetItem(present ? QString::fromStdString(cells[static_cast<std::size_t>(c)].text)
                                                      : QString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!form.Editable(sheet, r, c))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(r, c, item);
        }
    table->setItemDelegate(new SheetDelegate(form, sheet, table));
    if (form.readOnly)
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A typed text goes to the form; one it refuses puts the cell back.
    QObject::connect(table, &QTableWidget::itemChanged, table, [&form, sheet, table](QTableWidgetItem* item) {
        const int r = item->row(), c = item->column();
        if (!form.Enter(sheet, r, c, item->text().trimmed().toStdString())) {
            const QSignalBlocker block(table);
            const auto& cells = form.At(sheet).cells;
            if (static_cast<std::size_t>(r) < cells.size() &&
                static_cast<std::size_t>(c) < cells[static_cast<std::size_t>(r)].size())
                item->setText(
                    QString::fromStdString(cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].text));
        }
    });
    return table;
}

}  // namespace

bool ShowBiofilmInitialWindow(BiofilmInitialForm& form, QWidget* parent, std::function<void(int topic)> help)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("BiofilmInitialForm"));
    dialog.setWindowTitle(QString::fromStdString(form.caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* tabs = new QTabWidget(&dialog);
    tabs->setObjectName(QStringLiteral("BiofilmInitialTabs"));
    for (int sheet = 0; sheet < form.Sheets(); ++sheet)
        tabs->addTab(MakeSheet(form, sheet, tabs), QString::fromStdString(form.At(sheet).tab));
    tabs->setCurrentIndex(form.SelectedTab());
    QObject::connect(tabs, &QTabWidget::currentChanged, &dialog, [&form](int tab) { form.SelectTab(tab); });
    layout->addWidget(tabs);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &dialog);
    layout->addWidget(buttons);
    // Moving the focus off an open cell editor hands its text to the form before OK closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, buttons] {
        buttons->setFocus();
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [&form, help = std::move(help)] {
        if (help)
            help(form.helpTopic);
    });
    dialog.resize(760, 420);
    form.Close(dialog.exec() == QDialog::Accepted);
    return true;
}

}  // namespace velda::frontend
