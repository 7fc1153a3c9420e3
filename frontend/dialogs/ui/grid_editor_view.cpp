/*
 * A modal window in which a person edits a GridEditor's cells through a QTableView; the GridEditor
 * holds the texts and the rules. The table reads through the model, and typed edits come back
 * through the delegate's editors to setData or chooseEntry. Keys and popup items meet in
 * handleEditKey, which brings in the shared undo stack; that stack sees the window through Access.
 * After a change the whole table is shown anew from the grid. Once a button is pressed, the grid's
 * hidden state decides whether the window closes.
 */
#include "dialogs/ui/grid_editor_view.h"

#include "dialogs/ui/generated_dialog_view.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace velda::frontend::ui {

namespace {

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Line ends as the grid's block texts have them.
std::string ClipboardLines(QString text)
{
    // Every line end first becomes a single \n and only then \r\n. CRLF has to go first: were a
    // lone \r replaced before it, "a\r\nb" would turn into "a\n\nb" and gain an empty line. So
    // "a\nb\rc" comes out as "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

// The table, with its editing state readable.
class GridTable : public QTableView {
public:
    using QTableView::QTableView;
    bool editing() const { return state() == QAbstractItemView::EditingState; }
};

// The cast is unchecked, so the table handed in must have been created as a GridTable, as the
// view's constructor does.
bool Editing(const QTableView* table) { return static_cast<const GridTable*>(table)->editing(); }

}  // namespace

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.rowCount(); }

int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.columnCount(); }

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    const GridCell& cell = grid_.cell(row, column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return Text(cell.text);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue((cell.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        switch (cell.ink) {
        case GridInk::GreyText: return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        case GridInk::Grey128: return QColor(128, 128, 128);
        case GridInk::Black: return QApplication::palette().brush(QPalette::Active, QPalette::Text);
        }
        return {};
    case Qt::BackgroundRole:
        // The prompts stand on the form's own background.
        if (cell.kind == GridCellKind::Prompt)
            return QApplication::palette().brush(QPalette::Window);
        return {};
    default: return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Section 0 is the first data column, so its title is the grid's cell (0, 1).
    if (orientation == Qt::Horizontal)
        return Text(grid_.cell(0, section + 1).text);
    return Text(grid_.cell(section + 1, 0).text);
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_.isEditable(index.row() + 1, index.column() + 1))
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const bool taken = grid_.editCell(index.row() + 1, index.column() + 1, value.toString().toStdString());
    // The refresh runs even when the grid turns the text down, so the cell shows what the grid
    // holds rather than what was typed.
    refreshAll();
    return taken;
}

void GridTableModel::refreshAll()
{
    // An empty grid has no first or last index to name, so nothing is sent. The signal covers
    // contents only; it does not tell the view of a changed number of rows or columns.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const GridCell& cell = grid_.cell(index.row() + 1, index.column() + 1);
    if (cell.kind == GridCellKind::Combo) {
        auto* list = new QComboBox(parent);
        for (const std::string& entry : cell.list)
            list->addItem(Text(entry));
        return list;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        // The event filter receives only the widget, so the cell's grid coordinates travel with it
        // as properties, already counted from 1.
        box->setProperty("gridRow", index.row() + 1);
        box->setProperty("gridColumn", index.column() + 1);
        if (cell.alignRight)
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->installEventFilter(const_cast<GridCellDelegate*>(this));
    }
    return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(grid_.cell(index.row() + 1, index.column() + 1).listIndex);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // Choosing the entry already set is not passed on. A real choice goes straight to the grid
        // instead of through setData, so the refresh that setData would have done is called here.
        if (list->currentIndex() != grid_.cell(index.row() + 1, index.column() + 1).listIndex) {
            grid_.chooseEntry(index.row() + 1, index.column() + 1, list->currentIndex());
            if (auto* table = qobject_cast<GridTableModel*>(model))
                table->refreshAll();
        }
        return;
    }
    // An unchanged text is no edit.
    if (auto* box = qobject_cast<QLineEdit*>(editor))
        if (box->text() == index.data(Qt::EditRole).toString())
            return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool GridCellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter takes the cell's text and goes on to the next cell, as in a sheet;
            // the grid is left by its buttons only.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
                // The order matters: commitData leads to setModelData while the editor is still
                // open on its cell, closeEditor ends the editing, and only then may enterPressed
                // move the current cell. NoHint keeps the view from choosing a next cell itself.
                emit commitData(box);
                emit closeEditor(box, QAbstractItemDelegate::NoHint);
                if (enterPressed)
                    enterPressed();
                return true;
            }
            const QString typed = key->text();
            if (!typed.isEmpty() && typed.at(0).isPrint()) {
                // The grid judges the new character against the text that stays once the selection
                // is replaced: with "2." selected in "12.5", typing 7 asks about "15" and '7'. The
                // caret's position is not passed on.
                QString remaining = box->text();
                if (box->hasSelectedText())
                    remaining.remove(box->selectionStart(), static_cast<int>(box->selectedText().size()));
                const QByteArray bytes = typed.toUtf8();
                const int row = box->property("gridRow").toInt();
                const int column = box->property("gridColumn").toInt();
                const GridCellKind kind = grid_.cell(row, column).kind;
                // Only Integer and Real cells are filtered. acceptsKey takes a single byte, so a
                // character with a longer UTF-8 form, such as é, is refused without asking;
                // returning true swallows the key.
                const bool numeric = kind == GridCellKind::Integer || kind == GridCellKind::Real;
                if (numeric &&
                    (bytes.size() != 1 || !grid_.acceptsKey(row, column, remaining.toStdString(), bytes.at(0))))
                    return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

CUTPASTE& SharedCutPaste()
{
    // Built on the first call and kept until program exit, so it can outlive the windows that
    // attach to it.
    static CUTPASTE cutPaste;
    return cutPaste;
}

// The grid window as the undo stack sees it, in grid coordinates.
class GridEditorView::Access : public EditableGrid {
public:
    explicit Access(GridEditorView& view) : view_(view) {}

    bool isEditingCell() const override { return Editing(view_.table_); }
    bool isActiveControl() const override
    {
        QWidget* focus = QApplication::focusWidget();
        return focus == view_.table_ || (focus != nullptr && view_.table_->isAncestorOf(focus));
    }
    // The table always selects its current cell; a block is more than that.
    bool hasSelection() const override { return view_.table_->selectionModel()->selectedIndexes().size() > 1; }
    CellBlock selection() const override
    {
        // A block over the full width or height is written as -1: in a grid of 5 rows and 3
        // columns, rows 2 to 3 across all columns become columns -1 to -1, rows 2 to 3. A grid
        // with a single column or row keeps its 1, as the count test excludes it.
        const GridBlock b = view_.selectedBlock();
        CellBlock block{b.firstColumn, b.lastColumn, b.firstRow, b.lastRow};
        const GridEditor& grid = view_.grid_;
        if (b.firstColumn == 1 && b.lastColumn == grid.columnCount() && grid.columnCount() > 1)
            block.firstColumn = block.lastColumn = -1;
        if (b.firstRow == 1 && b.lastRow == grid.rowCount() && grid.rowCount() > 1)
            block.firstRow = block.lastRow = -1;
        return block;
    }
    // Without a current cell Qt reports -1, which becomes 0 here.
    int activeColumn() const override { return view_.table_->currentIndex().column() + 1; }
    int activeRow() const override { return view_.table_->currentIndex().row() + 1; }
    int lastColumn() const override { return view_.grid_.columnCount(); }
    int lastRow() const override { return view_.grid_.rowCount(); }
    std::string cellText(int column, int row) const override
    {
        if (row < 0 || column < 0 || row > lastRow() || column > lastColumn())
            return {};
        return view_.grid_.cell(row, column).text;
    }
    void setCellText(int column, int row, const std::string& text) override
    {
        // The blank that keeps an empty last cell in a block's text is this
        // grid's own business; it is taken out again after the grid's action.
        if (text == " " && cellText(column, row).empty())
            marked_ = {column, row};
        // This write comes after the test above, which needs the cell's old text. The grid takes
        // row before column, the reverse of this interface.
        view_.grid_.setCellTextDirectly(row, column, text);
        view_.model_->refreshAll();
    }
    void clearMark()
    {
        // The cell is emptied only if it still holds the lone blank, so a text written since then
        // survives. Column 0 in marked_ stands for no mark.
        if (marked_.first > 0 && cellText(marked_.first, marked_.second) == " ")
            view_.grid_.setCellTextDirectly(marked_.second, marked_.first, std::string());
        marked_ = {0, 0};
    }
    std::string clipboardText() const override { return ClipboardLines(QApplication::clipboard()->text()); }
    void endEditing() override
    {
        if (QWidget* editor = view_.table_->indexWidget(view_.table_->currentIndex()))
            editor->clearFocus();
    }

private:
    GridEditorView& view_;
    std::pair<int, int> marked_{0, 0};
};

GridEditorView::GridEditorView(GridEditor& grid, QWidget* parent)
    : QDialog(parent), grid_(grid), access_(std::make_unique<Access>(*this))
{
    setObjectName("frmGeneralGridForm");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle(Text(grid_.caption()));

    table_ = new GridTable(this);
    table_->setObjectName("ssGrid");
    model_ = new GridTableModel(grid_, this);
    table_->setModel(model_);
    auto* delegate = new GridCellDelegate(grid_, table_);
    delegate->enterPressed = [this] { moveToNextCell(); };
    table_->setItemDelegate(delegate);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view sees the table's keys before the table does; otherwise a key press could open a
    // cell editor through AnyKeyPressed first.
    table_->installEventFilter(this);
    connect(table_, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& position) { showPopupMenu(position); });

    // Sizes as the grid model worked them out.
    const std::vector<int>& widths = grid_.columnWidths();
    // widths[0] and heights[0] belong to the header column and row, so both lists need at least
    // that entry; widths[c] then sizes Qt's column c - 1.
    table_->verticalHeader()->setFixedWidth(TwipsToPixels(widths[0]));
    for (int c = 1; c < static_cast<int>(widths.size()); ++c)
        table_->setColumnWidth(c - 1, TwipsToPixels(widths[static_cast<std::size_t>(c)]));
    const std::vector<int>& heights = grid_.rowHeights();
    table_->horizontalHeader()->setFixedHeight(std::max(TwipsToPixels(heights[0]), 18));
    table_->verticalHeader()->setDefaultSectionSize(std::max(TwipsToPixels(heights.size() > 1 ? heights[1] : 255), 20));
    const GridMetrics defaults;
    table_->setGeometry(TwipsToPixels(defaults.gridLeft), TwipsToPixels(defaults.gridTop),
                        TwipsToPixels(grid_.gridWidth()), TwipsToPixels(grid_.gridHeight()));

    auto* frame = new QWidget(this);
    frame->setObjectName("f3dButtons");
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    const ButtonCaptions& captions = grid_.buttonCaptions();
    const std::tuple<DialogButton, const char*, std::string> buttons[] = {
        {DialogButton::Ok, "cmdOK", captions.ok},
        {DialogButton::Cancel, "cmdCancel", captions.cancel},
        {DialogButton::Reset, "cmdReset", captions.reset},
        {DialogButton::Help, "cmdHelp", captions.help}};
    for (const auto& [which, name, caption] : buttons) {
        auto* b = new QPushButton(Text(caption), frame);
        b->setObjectName(name);
        b->setAutoDefault(false);
        row->addWidget(b);
        buttons_[which] = b;
        connect(b, &QPushButton::clicked, this, [this, which = which] { press(which); });
    }
    buttons_[DialogButton::Ok]->setDefault(true);
    buttons_[DialogButton::Reset]->setEnabled(false);  // never enabled

    const QRect design(TwipsToPixels(grid_.buttonFrame().left), TwipsToPixels(grid_.buttonFrame().top),
                       TwipsToPixels(grid_.buttonFrame().width), TwipsToPixels(grid_.buttonFrame().height));
    // The buttons may need more room than the design gives, so the larger size wins and the window
    // widens to keep a margin on both sides. A 300-pixel frame in a 500-pixel window starts at x =
    // 100.
    const int frameWidth = std::max(design.width(), frame->sizeHint().width());
    const int frameHeight = std::max(design.height(), frame->sizeHint().height());
    const int width = std::max(TwipsToPixels(grid_.formWidth() - defaults.borderWidth),
                               frameWidth + 2 * TwipsToPixels(defaults.gridLeft));
    frame->setGeometry((width - frameWidth) / 2, design.top(), frameWidth, frameHeight);
    setFixedSize(width, std::max(design.top() + frameHeight + TwipsToPixels(120),
                                 TwipsToPixels(grid_.formHeight() - defaults.borderAndCaptionHeight)));

    table_->setCurrentIndex(model_->index(grid_.activeRow() - 1, grid_.activeColumn() - 1));
    // Attaching comes last, because the stack reaches the table and the model through Access, and
    // both must exist by then.
    SharedCutPaste().AttachToGrid(access_.get());
}

// Another grid window may have attached itself since; then the stack is left to that one. This
// body runs before access_ is destroyed, so the detaching still sees a live object.
GridEditorView::~GridEditorView()
{
    // The undo stack must not outlive the grid it records.
    if (SharedCutPaste().attachedGrid() == access_.get())
        SharedCutPaste().AttachToGrid(nullptr);
}

QPushButton* GridEditorView::button(DialogButton which) const
{
    auto found = buttons_.find(which);
    return found == buttons_.end() ? nullptr : found->second;
}

GridBlock GridEditorView::selectedBlock() const
{
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    // With nothing selected the current cell stands in; if there is none either, all four numbers
    // are 0.
    if (selected.isEmpty()) {
        const QModelIndex current = table_->currentIndex();
        return GridBlock{current.row() + 1, current.column() + 1, current.row() + 1, current.column() + 1};
    }
    // Starts inside out, so that the first index sets all four edges. The result is the bounding
    // rectangle: cells (1, 1) and (3, 2) picked separately give rows 1 to 3 and columns 1 to 2,
    // the unselected cells between them included.
    GridBlock b{grid_.rowCount(), grid_.columnCount(), 1, 1};
    for (const QModelIndex& index : selected) {
        b.firstRow = std::min(b.firstRow, index.row() + 1);
        b.firstColumn = std::min(b.firstColumn, index.column() + 1);
        b.lastRow = std::max(b.lastRow, index.row() + 1);
        b.lastColumn = std::max(b.lastColumn, index.column() + 1);
    }
    return b;
}

void GridEditorView::copySelection() { QApplication::clipboard()->setText(Text(grid_.blockText(selectedBlock()))); }

void GridEditorView::cutSelection()
{
    copySelection();
    grid_.clear(selectedBlock());
    model_->refreshAll();
}

void GridEditorView::pasteClipboard()
{
    const GridBlock b = selectedBlock();
    grid_.paste(b.firstRow, b.firstColumn, ClipboardLines(QApplication::clipboard()->text()));
    model_->refreshAll();
}

void GridEditorView::undo()
{
    SharedCutPaste().HandleEditKey(CUTPASTE::KeyZ, CUTPASTE::ShiftCtrl);
    model_->refreshAll();
}

bool GridEditorView::handleEditKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (Editing(table_))
        return false;
    if (ctrl && key == Qt::Key_C) {
        copySelection();
        return true;
    }
    const bool edit = (ctrl && (key == Qt::Key_X || key == Qt::Key_V || key == Qt::Key_Z)) || key == Qt::Key_Delete;
    if (!edit)
        return false;
    // The undo stack records the block before the grid changes it.
    const int code = key == Qt::Key_Delete ? CUTPASTE::KeyDelete
                     : key == Qt::Key_X    ? CUTPASTE::KeyX
                     : key == Qt::Key_V    ? CUTPASTE::KeyV
                                           : CUTPASTE::KeyZ;
    // In a grid closed to edits the key is still reported as handled, so it goes no further; undo
    // is let through.
    if (!grid_.editsAllowed() && code != CUTPASTE::KeyZ)
        return true;
    if (code == CUTPASTE::KeyZ) {
        undo();
        return true;
    }
    // Delete has no branch below, so whatever it does to the cells happens within this call, while
    // X and V also have the grid change its cells afterwards.
    SharedCutPaste().HandleEditKey(code, ctrl ? CUTPASTE::ShiftCtrl : 0);
    if (code == CUTPASTE::KeyX)
        cutSelection();
    else if (code == CUTPASTE::KeyV)
        pasteClipboard();
    access_->clearMark();
    model_->refreshAll();
    return true;
}

void GridEditorView::showPopupMenu(const QPoint& position)
{
    QMenu menu(this);
    menu.setObjectName("mnuFloatingEdit");
    for (const PopupMenuItem& item : PopupMenuItems(false)) {
        QAction* action = menu.addAction(Text(item.caption));
        action->setObjectName(Text(item.name));
        const std::string keys = item.keys;
        connect(action, &QAction::triggered, this, [this, keys] {
            // isActiveControl answers true only while the focus is in the table, so it is put
            // there before the stack is called.
            table_->setFocus();
            if (keys == "^X")
                handleEditKey(Qt::Key_X, Qt::ControlModifier);
            else if (keys == "^C")
                handleEditKey(Qt::Key_C, Qt::ControlModifier);
            else if (keys == "^V")
                handleEditKey(Qt::Key_V, Qt::ControlModifier);
            else if (keys == "{DEL}")
                handleEditKey(Qt::Key_Delete, Qt::NoModifier);
            else
                handleEditKey(Qt::Key_Z, Qt::ControlModifier);
        });
    }
    // exec blocks until the menu closes, so a local menu is enough. The position is in the
    // viewport's coordinates, which leave out the headers.
    menu.exec(table_->viewport()->mapToGlobal(position));
}

void GridEditorView::moveToNextCell()
{
    // Down the column, as in a sheet; from the last row on to the top of the next column.
    const QModelIndex at = table_->currentIndex();
    if (!at.isValid())
        return;
    // In a grid of 3 rows and 2 columns, row 3 of column 1 leads to row 1 of column 2, and from
    // row 3 of column 2 there is no move.
    if (at.row() + 1 < model_->rowCount())
        table_->setCurrentIndex(model_->index(at.row() + 1, at.column()));
    else if (at.column() + 1 < model_->columnCount())
        table_->setCurrentIndex(model_->index(0, at.column() + 1));
}

bool GridEditorView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleEditKey(key->key(), key->modifiers()))
            return true;
        // Enter on a cell moves to the next one rather than reaching the dialog's default button.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            moveToNextCell();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GridEditorView::press(DialogButton which)
{
    // An edit still open in a cell is part of what OK takes.
    if (which == DialogButton::Ok && Editing(table_)) {
        // The focus is in the editor while a cell is being edited; taking it away has the delegate
        // commit the text before the grid's press reads the cells.
        if (QWidget* editor = QApplication::focusWidget())
            editor->clearFocus();
    }
    grid_.press(which);
    model_->refreshAll();
    // accept() is used for whichever button made the grid hide, so the dialog's result code does
    // not tell OK from Cancel.
    if (grid_.hidden()) {
        QDialog::accept();
        return;
    }
    if (which == DialogButton::Ok && grid_.invalidRow() != 0) {
        table_->setCurrentIndex(model_->index(grid_.activeRow() - 1, grid_.activeColumn() - 1));
        table_->setFocus();
    }
}

void GridEditorView::reject()
{
    // Escape arrives here without passing through press, so the grid is told of the Cancel; a grid
    // already hidden is not asked again.
    if (!grid_.hidden())
        grid_.press(DialogButton::Cancel);
    QDialog::reject();
}

void GridEditorView::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent calls reject() on a visible dialog. The hidden test there keeps Cancel
    // from being pressed a second time once the grid has hidden itself.
    if (!grid_.hidden())
        grid_.press(DialogButton::Cancel);
    QDialog::closeEvent(event);
}

}  // namespace velda::frontend::ui
