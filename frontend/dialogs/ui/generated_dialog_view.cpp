#include "dialogs/ui/generated_dialog_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <map>

namespace velda::frontend::ui {

namespace ct = DialogControlType;

namespace {

constexpr int TwipsPerPixel = 15;
// What a title bar takes beside its caption: the window's icon, its close button and margins.
constexpr int kTitleBarRoom = 120;

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QRect Pixels(const TwipRect& r)
{
    return QRect(TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width), TwipsToPixels(r.height));
}

bool IsBoxType(const std::string& type)
{
    return type == ct::EditboxStandard || type == ct::EditboxDate || type == ct::EditboxInteger ||
           type == ct::EditboxReal;
}

bool IsListType(const std::string& type)
{
    return type == ct::Combobox || type == ct::ComboboxProcess || type == ct::ComboboxLink || type == ct::ComboboxAsod;
}

}  // namespace

int TwipsToPixels(int twips) { return twips / TwipsPerPixel; }

GeneratedDialogView::GeneratedDialogView(GeneratedDialog& model, QWidget* parent) : QDialog(parent), model_(model)
{
    setObjectName("frmGeneralInputForm2");
    // A fixed dialog border and no control box: OK and Cancel end it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    build();
    refresh();
    QTimer::singleShot(0, this, [this] { applyFocus(); });
}

void GeneratedDialogView::build()
{
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (int i = 1; i <= model_.positions(); ++i) {
        const DialogControl& c = model_.control(i);
        if (!c.placed)
            continue;
        Controls w;
        if (IsBoxType(c.type) || IsListType(c.type)) {
            w.prompt = new QLabel(Text(c.caption), this);
            w.prompt->setObjectName(QStringLiteral("lblPrompt%1").arg(i));
            // The prompt reads level with its box, which sits a little below the row's top.
            QRect prompt = Pixels(c.promptRect);
            prompt.setTop(TwipsToPixels(c.inputRect.top));
            prompt.setHeight(TwipsToPixels(c.inputRect.height));
            w.prompt->setGeometry(prompt);
            w.prompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            QWidget* input = nullptr;
            if (IsBoxType(c.type)) {
                w.box = new QLineEdit(this);
                const bool numeric = c.type == ct::EditboxInteger || c.type == ct::EditboxReal;
                w.box->setObjectName(QStringLiteral("%1%2")
                                         .arg(c.type == ct::EditboxInteger ? "MhIntInput"
                                              : c.type == ct::EditboxReal  ? "MhRealInput"
                                                                           : "txtInput")
                                         .arg(i));
                if (numeric)
                    w.box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                connect(w.box, &QLineEdit::textEdited, this,
                        [this, i](const QString& text) { model_.editText(i, text.toStdString()); });
                input = w.box;
            } else {
                w.list = new QComboBox(this);
                w.list->setObjectName(QStringLiteral("cboInput%1").arg(i));
                for (const std::string& entry : c.list)
                    w.list->addItem(Text(entry));
                connect(w.list, qOverload<int>(&QComboBox::activated), this, [this, i](int index) {
                    model_.chooseEntry(i, index);
                    refresh();
                });
                input = w.list;
            }
            input->setGeometry(Pixels(c.inputRect));
            input->installEventFilter(this);
            positions_[input] = i;
            tabOrder.emplace_back(c.tabIndex, input);
        } else if (c.type == ct::Checkbox) {
            w.check = new QCheckBox(Text(c.caption), this);
            w.check->setObjectName(QStringLiteral("ck3Input%1").arg(i));
            w.check->setGeometry(Pixels(c.inputRect));
            connect(w.check, &QCheckBox::clicked, this, [this, i](bool checked) {
                model_.setChecked(i, checked);
                refresh();
            });
            w.check->installEventFilter(this);
            positions_[w.check] = i;
            tabOrder.emplace_back(c.tabIndex, w.check);
        } else if (c.type == ct::OptionButton) {
            w.frame = new QGroupBox(Text(c.caption), this);
            w.frame->setObjectName(QStringLiteral("f3dOption%1").arg(i));
            w.frame->setGeometry(Pixels(c.inputRect));
            for (std::size_t j = 0; j < c.options.size(); ++j) {
                auto* option = new QRadioButton(Text(c.options[j].caption), w.frame);
                option->setObjectName(QStringLiteral("Op3Input%1_%2").arg(i).arg(j + 1));
                option->setAutoExclusive(false);  // the model keeps one selected
                option->setGeometry(Pixels(c.options[j].rect));
                const int number = static_cast<int>(j) + 1;
                connect(option, &QRadioButton::clicked, this, [this, i, number] {
                    model_.clickOption(i, number);
                    refresh();
                });
                positions_[option] = i;
                w.options.push_back(option);
                tabOrder.emplace_back(c.options[j].tabIndex, option);
            }
        }
        controls_[i] = w;
    }
    const int widened = widenColumnsToTheirText();

    auto* frame = new QWidget(this);
    frame->setObjectName("f3dButtons");
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<DialogButton, const char*> names[] = {{DialogButton::Ok, "cmdOK"},
                                                          {DialogButton::Cancel, "cmdCancel"},
                                                          {DialogButton::Reset, "cmdReset"},
                                                          {DialogButton::More, "cmdMore"},
                                                          {DialogButton::Help, "cmdHelp"}};
    for (const auto& [which, name] : names) {
        auto* b = new QPushButton(frame);
        b->setObjectName(name);
        b->setAutoDefault(false);
        row->addWidget(b);
        buttons_[which] = b;
        connect(b, &QPushButton::clicked, this, [this, which = which] { press(which); });
    }
    buttons_[DialogButton::Ok]->setDefault(true);
    for (const auto& [which, b] : buttons_)
        b->setText(Text(which == DialogButton::Ok       ? model_.buttonCaptions().ok
                        : which == DialogButton::Cancel ? model_.buttonCaptions().cancel
                        : which == DialogButton::Reset  ? model_.buttonCaptions().reset
                        : which == DialogButton::More   ? model_.buttonCaptions().more
                                                        : model_.buttonCaptions().help));

    // The button row where the form's design puts it, widened when its
    // captions need more room than the design gives.
    const QRect design = Pixels(model_.buttonFrame());
    const int width = std::max(design.width(), frame->sizeHint().width());
    const int height = std::max(design.height(), frame->sizeHint().height());
    // The caption stands whole in the title bar ("Edit Chemical phosphorus removal tank : Page 1 of 1"):
    // the form is at least as wide as its text there, with room for the bar's icon and button.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(Text(model_.caption())) + kTitleBarRoom;
    const int clientWidth = std::max({TwipsToPixels(model_.clientWidth()) + widened,
                                      width + 2 * TwipsToPixels(dialog_layout::MarginLeft), titleWidth});
    const int clientHeight = design.top() + height + TwipsToPixels(dialog_layout::MarginTop);
    frame->setGeometry((clientWidth - width) / 2, design.top(), width, height);
    setFixedSize(clientWidth, std::max(clientHeight, TwipsToPixels(model_.clientHeight())));

    std::stable_sort(tabOrder.begin(), tabOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QWidget* previous = nullptr;
    for (const auto& [index, widget] : tabOrder) {
        if (previous != nullptr)
            setTabOrder(previous, widget);
        previous = widget;
    }
    for (DialogButton which :
         {DialogButton::Ok, DialogButton::Cancel, DialogButton::Reset, DialogButton::More, DialogButton::Help}) {
        if (previous != nullptr)
            setTabOrder(previous, buttons_[which]);
        previous = buttons_[which];
    }
}

// The design gives each column one width; a prompt, check box or option that the
// font draws wider than its place widens its column (the boxes move right with
// the column's right edge, later columns after it), so that no text is cut off.
// Answers the pixels the form grows by.
// A value longer than its box (a tolerance of 2.777778E-07 in a box of eight
// characters) would show cut at its left: the box grows to the left, as far as
// its prompt's text leaves room, and shows the value from its start.
void GeneratedDialogView::fitBoxToText(Controls& w)
{
    QLineEdit* box = w.box;
    const int needed = box->fontMetrics().horizontalAdvance(box->text()) + 12;  // the frame and margins
    if (needed > box->width()) {
        const int right = box->x() + box->width();
        const int leftmost = w.prompt != nullptr ? w.prompt->x() + w.prompt->sizeHint().width() + 6 : 0;
        const int left = std::max(leftmost, right - needed);
        if (left < box->x()) {
            box->setGeometry(left, box->y(), right - left, box->height());
            if (w.prompt != nullptr && w.prompt->x() + w.prompt->width() > left)
                w.prompt->setGeometry(w.prompt->x(), w.prompt->y(), std::max(0, left - 6 - w.prompt->x()),
                                      w.prompt->height());
        }
    }
    box->setCursorPosition(0);
}

int GeneratedDialogView::widenColumnsToTheirText()
{
    std::map<int, int> need;  // by column
    const auto wants = [&need](int column, const QWidget* w, int room) {
        if (w != nullptr)
            need[column] = std::max(need[column], w->sizeHint().width() - room);
    };
    for (const auto& [i, w] : controls_) {
        const int column = model_.control(i).column;
        need.try_emplace(column, 0);
        constexpr int kGapBeforeTheBox = 6;  // a widened prompt does not touch its box
        // The prompt's room ends where its box begins: a box wider than its column
        // starts left of the prompt and would cover it.
        const QWidget* input = w.box != nullptr ? static_cast<const QWidget*>(w.box) : w.list;
        if (w.prompt != nullptr) {
            const int room =
                input != nullptr ? std::min(w.prompt->width(), input->x() - w.prompt->x()) : w.prompt->width();
            if (w.prompt->sizeHint().width() > room)
                wants(column, w.prompt, room - kGapBeforeTheBox);
        }
        if (w.check != nullptr)
            wants(column, w.check, w.check->width());
        for (const QRadioButton* option : w.options)
            wants(column, option, option->width());
    }
    std::map<int, int> shift;  // by column: what the columns before it grew
    int grown = 0;
    for (const auto& [column, extra] : need) {
        shift[column] = grown;
        grown += std::max(0, extra);
    }
    if (grown == 0)
        return 0;
    const auto moveBy = [](QWidget* w, int dx, int dw) {
        if (w != nullptr)
            w->setGeometry(w->x() + dx, w->y(), w->width() + dw, w->height());
    };
    for (auto& [i, w] : controls_) {
        const int column = model_.control(i).column;
        const int dx = shift[column], extra = std::max(0, need[column]);
        moveBy(w.prompt, dx, extra);
        moveBy(w.box, dx + extra, 0);
        moveBy(w.list, dx + extra, 0);
        // A prompt that reached under its box ends a gap before it.
        if (QWidget* input = w.box != nullptr ? static_cast<QWidget*>(w.box) : w.list;
            input != nullptr && w.prompt != nullptr && w.prompt->x() + w.prompt->width() > input->x())
            w.prompt->setGeometry(w.prompt->x(), w.prompt->y(), std::max(0, input->x() - w.prompt->x() - 6),
                                  w.prompt->height());
        moveBy(w.check, dx, extra);
        moveBy(w.frame, dx, extra);
        for (QRadioButton* option : w.options)
            moveBy(option, 0, extra);
    }
    return grown;
}

void GeneratedDialogView::refresh()
{
    refreshing_ = true;
    setWindowTitle(Text(model_.caption()));
    for (auto& [i, w] : controls_) {
        const DialogControl& c = model_.control(i);
        if (w.prompt != nullptr) {
            w.prompt->setVisible(c.visible);
            w.prompt->setEnabled(c.promptEnabled);
        }
        if (w.box != nullptr) {
            w.box->setVisible(c.visible);
            w.box->setEnabled(c.enabled);
            if (w.box->text() != Text(c.text)) {
                w.box->setText(Text(c.text));
                fitBoxToText(w);
            }
        }
        if (w.list != nullptr) {
            w.list->setVisible(c.visible);
            w.list->setEnabled(c.enabled);
            const QSignalBlocker block(w.list);
            w.list->setCurrentIndex(c.listIndex);
        }
        if (w.check != nullptr) {
            w.check->setVisible(c.visible);
            w.check->setEnabled(c.enabled);
            w.check->setChecked(c.checked != 0);
        }
        if (w.frame != nullptr) {
            w.frame->setVisible(c.visible);
            w.frame->setEnabled(c.enabled);
            for (std::size_t j = 0; j < w.options.size(); ++j) {
                w.options[j]->setEnabled(c.options[j].enabled);
                w.options[j]->setChecked(c.options[j].selected);
                // A greyed choice says why, where the pointer rests on it; an offered one
                // what choosing it does, where the caller said.
                const QString why = c.options[j].enabled ? Text(c.options[j].note) : Text(c.options[j].why);
                w.options[j]->setToolTip(why);
                w.options[j]->setStatusTip(why);
            }
        }
    }
    // More turns the pages round: on the last it goes back to the first, and says so.
    QPushButton* more = buttons_[DialogButton::More];
    more->setEnabled(model_.moreEnabled());
    const int next = model_.currentPage() >= model_.pageCount() ? 1 : model_.currentPage() + 1;
    const QString where = !model_.moreEnabled() ? QString()
                          : next == 1           ? QStringLiteral("Back to page 1")
                                                : QStringLiteral("On to page %1").arg(next);
    more->setToolTip(where);
    more->setStatusTip(where);
    refreshing_ = false;
}

void GeneratedDialogView::press(DialogButton which)
{
    model_.press(which);
    refresh();
    if (model_.hidden()) {
        QDialog::accept();
        return;
    }
    // OK refused (an entry left blank) puts the focus where the entry is wanted.
    if (which == DialogButton::More || which == DialogButton::Ok)
        applyFocus();
}

void GeneratedDialogView::applyFocus()
{
    const DialogFocus& f = model_.focus();
    QWidget* target = nullptr;
    switch (f.kind) {
    case DialogFocus::Kind::Item: target = inputOf(f.position); break;
    case DialogFocus::Kind::Option: target = optionOf(f.position, f.option); break;
    case DialogFocus::Kind::Button: target = button(f.button); break;
    case DialogFocus::Kind::None: break;
    }
    if (target != nullptr && target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

int GeneratedDialogView::positionOf(QObject* widget) const
{
    auto found = positions_.find(widget);
    return found == positions_.end() ? 0 : found->second;
}

bool GeneratedDialogView::eventFilter(QObject* watched, QEvent* event)
{
    const int position = positionOf(watched);
    if (position == 0 || refreshing_)
        return QDialog::eventFilter(watched, event);
    const Controls& w = controls_[position];

    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return || k == Qt::Key_Enter ||
            k == Qt::Key_Escape)
            break;
        model_.keyDown(position);
        const std::string& type = model_.control(position).type;
        const QString typed = key->text();
        // A numeric box takes only the characters its filter allows.
        if (w.box != nullptr && (type == ct::EditboxInteger || type == ct::EditboxReal) && !typed.isEmpty() &&
            typed.at(0).isPrint()) {
            const int start = w.box->hasSelectedText() ? w.box->selectionStart() : w.box->cursorPosition();
            const int length = w.box->hasSelectedText() ? static_cast<int>(w.box->selectedText().size()) : 0;
            const QByteArray bytes = typed.toUtf8();
            if (bytes.size() != 1 || !model_.keyPress(position, bytes.at(0), start, length))
                return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // Opening a list counts as a change, as a key in it does.
        if (w.list != nullptr)
            model_.keyDown(position);
        break;
    case QEvent::FocusIn:
        if (w.box != nullptr) {
            model_.focusItem(position);
            QTimer::singleShot(0, w.box, [box = w.box] { box->selectAll(); });
        }
        break;
    case QEvent::FocusOut: {
        if (w.box == nullptr || checking_)
            break;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A box is left when the person moves on, not when a box or menu opens
        // over the dialog, nor on the way to Cancel.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (QApplication::focusWidget() == buttons_[DialogButton::Cancel])
            break;
        checking_ = true;
        model_.leave(position);
        checking_ = false;
        refresh();
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void GeneratedDialogView::reject()
{
    if (!model_.hidden())
        model_.press(DialogButton::Cancel);
    QDialog::reject();
}

void GeneratedDialogView::closeEvent(QCloseEvent* event)
{
    if (!model_.hidden())
        model_.press(DialogButton::Cancel);
    QDialog::closeEvent(event);
}

QLabel* GeneratedDialogView::promptOf(int position) const
{
    auto found = controls_.find(position);
    return found == controls_.end() ? nullptr : found->second.prompt;
}

QWidget* GeneratedDialogView::inputOf(int position) const
{
    auto found = controls_.find(position);
    if (found == controls_.end())
        return nullptr;
    const Controls& w = found->second;
    if (w.box != nullptr)
        return w.box;
    if (w.list != nullptr)
        return w.list;
    if (w.check != nullptr)
        return w.check;
    return w.frame;
}

QRadioButton* GeneratedDialogView::optionOf(int position, int option) const
{
    auto found = controls_.find(position);
    if (found == controls_.end() || option < 1 || option > static_cast<int>(found->second.options.size()))
        return nullptr;
    return found->second.options[static_cast<std::size_t>(option - 1)];
}

QPushButton* GeneratedDialogView::button(DialogButton which) const
{
    auto found = buttons_.find(which);
    return found == buttons_.end() ? nullptr : found->second;
}

}  // namespace velda::frontend::ui
