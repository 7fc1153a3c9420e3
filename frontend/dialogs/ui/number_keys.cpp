#include "dialogs/ui/number_keys.h"

#include "dialogs/dialog_item.h"
#include "shell/key_filters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace velda::frontend::calibration {

namespace {

using KeyRule = bool (*)(std::string_view remaining, char key);

class NumberKeys final : public QObject {
public:
    NumberKeys(QObject* parent, KeyRule accept, bool selectOnEntry)
        : QObject(parent), accept_(accept), selectOnEntry_(selectOnEntry)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box == nullptr)
            return false;
        if (selectOnEntry_ && event->type() == QEvent::FocusIn) {
            // After the focus has settled, or the click that gave it places the cursor again.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.isEmpty() || !typed.at(0).isPrint())
            return false;  // editing keys pass
        QString remaining = box->text();
        if (box->hasSelectedText())
            remaining.remove(box->selectionStart(), static_cast<int>(box->selectedText().size()));
        const QByteArray bytes = typed.toUtf8();
        return bytes.size() != 1 || !accept_(remaining.toStdString(), bytes.at(0));
    }

private:
    KeyRule accept_;
    bool selectOnEntry_;
};

// A cell's box selects nothing on entry: a cell opened by a key already holds that key,
// which a selection made once the box had the focus would have the next key replace (typed
// "168.25" was taken as "68.25"); a cell opened by a double click or F2 is selected whole
// by the view.
class NumberCells final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            box->installEventFilter(new NumberKeys(box, AcceptSignedNumberKey, false));
        return editor;
    }
};

}  // namespace

void FilterNumberKeys(QLineEdit& box) { box.installEventFilter(new NumberKeys(&box, AcceptSignedNumberKey, true)); }

void FilterUnsignedNumberKeys(QLineEdit& box)
{
    box.installEventFilter(new NumberKeys(&box, AcceptUnsignedNumberKey, false));
}

void FilterNumberColumns(QTableWidget& grid, std::initializer_list<int> columns)
{
    auto* cells = new NumberCells(&grid);
    for (int column : columns)
        grid.setItemDelegateForColumn(column, cells);
}

float LeadingValue(const QString& text) { return static_cast<float>(LeadingNumber(text.trimmed().toStdString())); }

}  // namespace velda::frontend::calibration
