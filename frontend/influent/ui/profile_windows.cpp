/*
 * Draws the influent dialogs and turns clicks and keys into calls on the editing objects behind
 * them, which hold the data. TextTableModel stores no cell text: its Source functions read and
 * write the editing object directly, so a window must call refreshAll after changing that object
 * past the model. GridPopup edits through the model, so a pasted cell takes the same path as a
 * typed one. The windows keep references to their editing objects, and DesktopProfileWindows runs
 * them modally, so a reference is needed only until exec returns.
 */
#include "influent/ui/profile_windows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QColor>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "dialogs/grid_clipboard.h"

namespace velda::frontend::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kColumnWidth = 96;
// What a heading's lines leave beside them in a column: the header's own margins.
constexpr int kHeadingMargin = 12;

// The pieces a heading may be broken between: after a blank or a hyphen.
QStringList HeadingPieces(const QString& line)
{
    // The blank or hyphen stays at the end of its piece, so joining the pieces gives the line back
    // unchanged: "Total N-load" becomes "Total ", "N-" and "load".
    QStringList pieces;
    QString piece;
    for (const QChar c : line) {
        piece += c;
        if (c == QLatin1Char(' ') || c == QLatin1Char('-')) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces << piece;
    return pieces;
}

// The model must already have its source here, because the headings are read and measured while
// the table is built. The table belongs to the parent; the model is only referred to.
QTableView* MakeTable(QWidget* parent, TextTableModel* model)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QStringLiteral("ssGrid"));
    table->setModel(model);
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultSectionSize(kColumnWidth);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setMinimumHeight(64);
    // Long determinand names are broken over lines rather than cut at both ends; a
    // column is widened only where one word of its heading is wider than it.
    const QFontMetrics metrics(header->font());
    // The metrics are captured by value because the model calls this function long after MakeTable
    // has returned. It has to be set before the loop below, which measures the headings as
    // headerData returns them, already wrapped.
    model->wrapHeadings = [metrics](const QString& text) {
        return WrappedHeading(text, metrics, kColumnWidth - kHeadingMargin);
    };
    // Only a line that could not be broken further can still be too wide. A widest line of 90
    // pixels needs 90 + 12 = 102, more than 96, so the column grows to 102; one of 84 needs
    // exactly 96 and the column keeps its default width.
    for (int c = 0; c < model->columnCount(); ++c) {
        int widest = 0;
        for (const QString& line :
             model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest + kHeadingMargin > kColumnWidth)
            header->resizeSection(c, widest + kHeadingMargin);
    }
    return table;
}

QPushButton* AddButton(QHBoxLayout* row, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // then take the Enter key from the button chosen with setDefault.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// Wide enough for the columns that fit in 80 % of the screen, tall enough for the rows.
void SizeToTable(QDialog& window, QTableView& table, int columns, int rows)
{
    // Five columns and three rows ask for 560 by 230 pixels and get 560 by 240, the least height;
    // twelve columns ask for 1232 and are held at 1000, and the table scrolls.
    const int width = std::min(80 + 96 * columns, 1000);
    const int height = std::min(140 + 30 * rows, 700);
    window.resize(std::max(width, 420), std::max(height, 240));
    (void)table;
}

}  // namespace

// Fills lines greedily, piece by piece, and keeps the line breaks already in the text. A piece
// wider than the width is never cut: it gets a line of its own, which MakeTable then widens the
// column for.
QString WrappedHeading(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& piece : HeadingPieces(paragraph)) {
            // Measured without the blank at its end, so a line that fits exactly is not broken for
            // a space nobody sees. The test for an empty line keeps an overlong first piece from
            // producing a blank line before it.
            if (!line.isEmpty() && metrics.horizontalAdvance((line + piece).trimmed()) > width) {
                lines << line.trimmed();
                line.clear();
            }
            line += piece;
        }
        lines << line.trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

// A valid parent means a cell is being asked for children; a flat table must answer 0 there, or
// views would take it for a tree.
int TextTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_.rows(); }
int TextTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_.columns(); }

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Both roles give the same text, so an editor opens on what the cell shows, and GridPopup
    // copies and remembers that same text.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Q(source_.text(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>((source_.numbers ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole) {
        const auto it = backgrounds_.find({index.row(), index.column()});
        if (it != backgrounds_.end())
            return it->second;
    }
    return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return wrapHeadings ? wrapHeadings(Q(source_.header(section))) : Q(source_.header(section));
    // Without a rowLabel function the rows are numbered from 1, so row 0 is headed 1.
    if (source_.rowLabel)
        return Q(source_.rowLabel(section));
    return section + 1;
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

// Takes two kinds of change: a background is kept in the model alone, while a text goes on to the
// source. The background branch comes first and never reaches setText, which lets InputsListWindow
// colour its cells from within its own setText function.
bool TextTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && role == Qt::BackgroundRole) {
        backgrounds_[{index.row(), index.column()}] = value.value<QColor>();
        emit dataChanged(index, index, {Qt::BackgroundRole});
        return true;
    }
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const std::string text = value.toString().toStdString();
    // An unchanged text stops here, so opening a cell and leaving it as it was does not reach the
    // editing object as a change.
    if (text == source_.text(index.row(), index.column()))
        return false;
    source_.setText(index.row(), index.column(), text);
    emit dataChanged(index, index);
    return true;
}

// A full reset makes the views read the row count and the texts again, as needed after Reset or
// AddRow changed the data directly. It also drops the view's selection and current cell; the
// backgrounds kept in the model stay.
void TextTableModel::refreshAll()
{
    beginResetModel();
    endResetModel();
}

GridPopup::GridPopup(QTableView* table) : QObject(table), table_(table)
{
    // With this policy the table emits customContextMenuRequested instead of handling the menu
    // itself; without it the connection below would never fire.
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = Menu(table_);
        // The requested position is relative to the viewport, not to the table with its headers,
        // so the viewport has to map it. exec blocks until the menu closes, which is why the menu
        // can be deleted straight after it.
        menu->exec(table_->viewport()->mapToGlobal(at));
        delete menu;
    });
}

QMenu* GridPopup::Menu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("mnuFloatingEdit"));
    for (const PopupMenuItem& item : PopupMenuItems(true)) {
        QAction* action = menu->addAction(Q(item.caption));
        action->setObjectName(Q(item.name));
        // Copied into the lambda, since the item lives only as long as its turn of the loop. Any
        // keys other than the three compared below mean Undo.
        const std::string keys = item.keys;
        connect(action, &QAction::triggered, this, [this, keys] {
            if (keys == "^X")
                Cut();
            else if (keys == "^C")
                Copy();
            else if (keys == "^V")
                Paste();
            else
                Undo();
        });
    }
    return menu;
}

// Gives the smallest rectangle around the selected cells, or the current cell when none is
// selected. Cells selected at (1, 2) and (3, 1) give rows 1 to 3 and columns 1 to 2, so cells
// between them that were not selected are copied and cut as well.
GridPopup::Block GridPopup::Selected() const
{
    Block b;
    const QModelIndexList cells =
        table_->selectionModel() != nullptr ? table_->selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty()) {
        const QModelIndex at = table_->currentIndex();
        if (at.isValid())
            b = {at.row(), at.column(), at.row(), at.column()};
        return b;
    }
    b = {cells[0].row(), cells[0].column(), cells[0].row(), cells[0].column()};
    for (const QModelIndex& i : cells) {
        b.top = std::min(b.top, i.row());
        b.left = std::min(b.left, i.column());
        b.bottom = std::max(b.bottom, i.row());
        b.right = std::max(b.right, i.column());
    }
    return b;
}

// The one way in which the popup changes a cell. The old text is noted before the new one is set,
// because the model keeps no earlier value; a position outside the grid has no valid index and is
// neither written nor noted.
void GridPopup::Write(int row, int column, const QString& text, std::vector<std::tuple<int, int, QString>>& before)
{
    QAbstractItemModel* model = table_->model();
    const QModelIndex at = model->index(row, column);
    if (!at.isValid())
        return;
    before.emplace_back(row, column, model->data(at, Qt::EditRole).toString());
    model->setData(at, text, Qt::EditRole);
}

void GridPopup::Copy() const
{
    const Block b = Selected();
    QStringList lines;
    for (int r = b.top; r <= b.bottom; ++r) {
        QStringList cells;
        for (int c = b.left; c <= b.right; ++c)
            cells << table_->model()->data(table_->model()->index(r, c), Qt::EditRole).toString();
        // Tabs between cells and line ends between rows, with no line end after the last row;
        // Paste splits the text on the same marks.
        lines << cells.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void GridPopup::Cut()
{
    // The copy has to come first, as the loop below empties the cells it reads.
    Copy();
    const Block b = Selected();
    std::vector<std::tuple<int, int, QString>> before;
    for (int r = b.top; r <= b.bottom; ++r)
        for (int c = b.left; c <= b.right; ++c)
            Write(r, c, QString(), before);
    // The whole block is one entry, so a single Undo restores it. The clipboard is not part of the
    // entry and keeps the cut text.
    if (!before.empty())
        undo_.push_back(std::move(before));
}

void GridPopup::Paste()
{
    const Block b = Selected();
    // A block whose bottom lies above its top means there is no cell to start from.
    if (b.bottom < b.top)
        return;
    QString text = QApplication::clipboard()->text();
    // Dropping the carriage returns and one final line end makes "1\t2\r\n3\t4\r\n" two rows of
    // two cells. Without the chop, the split would give a third, empty line, and the first cell
    // below the pasted rows would be emptied.
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    std::vector<std::tuple<int, int, QString>> before;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // From the block's top left cell; what falls outside the grid is left out.
    for (int l = 0; l < lines.size(); ++l) {
        const QStringList cells = lines[l].split(QLatin1Char('\t'));
        // The clipboard's shape decides how far the paste reaches, not the size of the selection:
        // two rows of two cells pasted at row 5, column 1 fill rows 5 and 6, columns 1 and 2.
        for (int k = 0; k < cells.size(); ++k)
            Write(b.top + l, b.left + k, cells[k].trimmed(), before);
    }
    if (!before.empty())
        undo_.push_back(std::move(before));
}

void GridPopup::Undo()
{
    if (undo_.empty())
        return;
    std::vector<std::tuple<int, int, QString>> last = std::move(undo_.back());
    undo_.pop_back();
    // Write needs a list for the old texts, but this one is thrown away: an undo is not itself
    // recorded, so there is no redo and repeated calls go further back.
    std::vector<std::tuple<int, int, QString>> ignored;
    // Backwards, so that if one cell was written twice within a step, its earliest text is the one
    // that remains.
    for (auto it = last.rbegin(); it != last.rend(); ++it)
        Write(std::get<0>(*it), std::get<1>(*it), std::get<2>(*it), ignored);
}

ProfileGridWindow::ProfileGridWindow(ProfileGridEditing& grid, QWidget* parent) : QDialog(parent), grid_(grid)
{
    setObjectName(QStringLiteral("frmInfluentGridForm"));
    setWindowTitle(Q(grid_.Caption()));
    TextTableModel::Source source;
    // These functions ask the grid anew at each call, so a row added by AddRow or a grid refilled
    // by Reset shows as soon as the model is refreshed.
    source.rows = [this] { return static_cast<int>(grid_.Cells().size()); };
    source.columns = [this] { return static_cast<int>(grid_.Layout().headers.size()); };
    source.text = [this](int r, int c) {
        return grid_.Cells()[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    source.setText = [this](int r, int c, const std::string& t) {
        // SetCell counts grid columns from 1, with the time as column 1, while the model and
        // Cells() count from 0: an edit in model column 0 is passed on as column 1.
        grid_.SetCell(static_cast<std::size_t>(r), static_cast<std::size_t>(c + 1), t);
    };
    source.header = [this](int c) { return grid_.Layout().headers[static_cast<std::size_t>(c)]; };
    model_ = new TextTableModel(std::move(source), this);
    table_ = MakeTable(this, model_);
    // Lets eventFilter see the Down key before the table acts on it.
    table_->installEventFilter(this);
    popup_ = new GridPopup(table_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    auto* buttons = new QHBoxLayout;
    QPushButton* close = AddButton(buttons, "cmdClose", "&Close");
    QPushButton* save = AddButton(buttons, "cmdSave", "&Save");
    QPushButton* reset = AddButton(buttons, "cmdReset", "&Reset");
    QPushButton* help = AddButton(buttons, "cmdHelp", "&Help");
    help->setEnabled(grid_.HelpOffered());
    connect(help, &QPushButton::clicked, this, [this] { grid_.Help(); });
    close->setDefault(true);
    layout->addLayout(buttons);
    // Moves the current cell to the first bad one, if there is one, so the person lands where a
    // refused save or close needs attention. FirstBadCell counts columns from 1, hence the 1 taken
    // off for the model.
    auto showBad = [this] {
        if (const auto bad = grid_.FirstBadCell())
            table_->setCurrentIndex(model_->index(static_cast<int>(bad->first), static_cast<int>(bad->second - 1)));
    };
    // showBad may follow even a successful close: the dialog is then only hidden, and its table
    // and model still exist.
    connect(close, &QPushButton::clicked, this, [this, showBad] {
        closeIfAllowed();
        showBad();
    });
    connect(save, &QPushButton::clicked, this, [this, showBad] {
        grid_.Save();
        // Save asks for a name to write under, and the caption carries the file name, so the title
        // is read again.
        setWindowTitle(Q(grid_.Caption()));
        showBad();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        grid_.Reset();
        // Reset changes the cells without going through the model, so the view has to be told.
        model_->refreshAll();
    });
    SizeToTable(*this, *table_, static_cast<int>(grid_.Layout().headers.size()),
                static_cast<int>(grid_.Cells().size()));
}

void ProfileGridWindow::closeIfAllowed()
{
    // The base class is named on purpose: this class's own reject() calls closeIfAllowed, and a
    // plain reject() here would recurse without end.
    if (grid_.Close())
        QDialog::reject();
}

// Escape and the title bar's close button reach a QDialog through reject(), so this override puts
// them to the same question as the Close button.
void ProfileGridWindow::reject() { closeIfAllowed(); }

bool ProfileGridWindow::eventFilter(QObject* watched, QEvent* event)
{
    // With 24 rows this holds when the current row is 23. In an empty grid both sides are -1 (no
    // current cell, and 0 - 1), so Down adds the first row there too.
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
        table_->currentIndex().row() == model_->rowCount() - 1) {
        grid_.AddRow();
        model_->refreshAll();
    }
    return QDialog::eventFilter(watched, event);
}

PatternWindow::PatternWindow(PatternEditing& pattern, QWidget* parent, bool chinese)
    : QDialog(parent), pattern_(pattern)
{
    setObjectName(QStringLiteral("frmInfluentPatternForm"));
    setWindowTitle(Q(pattern_.Caption()));
    TextTableModel::Source source;
    source.rows = [this] { return static_cast<int>(pattern_.Cells().size()); };
    source.columns = [this] { return pattern_.Layout().columns; };
    source.text = [this](int r, int c) {
        return pattern_.Cells()[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    source.setText = [this](int r, int c, const std::string& t) {
        // Here the column is handed on as it stands, counted from 0, unlike in the profile grid,
        // where SetCell counts from 1.
        pattern_.SetCell(static_cast<std::size_t>(r), static_cast<std::size_t>(c), t);
    };
    source.header = [this](int c) { return pattern_.Layout().headers[static_cast<std::size_t>(c)]; };
    source.rowLabel = [this](int r) { return pattern_.Layout().rowLabels[static_cast<std::size_t>(r)]; };
    model_ = new TextTableModel(std::move(source), this);
    table_ = MakeTable(this, model_);
    popup_ = new GridPopup(table_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    auto* buttons = new QHBoxLayout;
    QPushButton* close = AddButton(buttons, "cmdClose", chinese ? "关闭" : "&Close");
    QPushButton* save = AddButton(buttons, "cmdSave", chinese ? "保存" : "&Save");
    QPushButton* saveAs = AddButton(buttons, "cmdSaveAs", chinese ? "另存为" : "Save &As");
    QPushButton* reset = AddButton(buttons, "cmdReset", chinese ? "重设置" : "&Reset");
    QPushButton* help = AddButton(buttons, "cmdHelp", chinese ? "帮助" : "&Help");
    help->setEnabled(pattern_.HelpOffered());
    connect(help, &QPushButton::clicked, this, [this] { pattern_.Help(); });
    close->setDefault(true);
    save->setEnabled(pattern_.SaveEnabled());
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, [this] { closeIfAllowed(); });
    connect(save, &QPushButton::clicked, this, [this] { pattern_.Save(); });
    connect(saveAs, &QPushButton::clicked, this, [this, save] {
        pattern_.SaveAs();
        // SaveAs can change both the file name in the caption and whether plain Save is offered,
        // so both are read again after it.
        save->setEnabled(pattern_.SaveEnabled());
        setWindowTitle(Q(pattern_.Caption()));
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        pattern_.Reset();
        model_->refreshAll();
    });
    SizeToTable(*this, *table_, pattern_.Layout().columns, pattern_.Layout().rows);
}

void PatternWindow::closeIfAllowed()
{
    if (pattern_.Close())
        QDialog::reject();
}

void PatternWindow::reject() { closeIfAllowed(); }

PatternSelectionWindow::PatternSelectionWindow(PatternSelection& selection, QWidget* parent)
    : QDialog(parent), selection_(selection)
{
    setObjectName(QStringLiteral("frmSelectPattern"));
    setWindowTitle(QStringLiteral("New profile"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* formulae = new QGroupBox(QStringLiteral("Formulae"));
    auto* options = new QVBoxLayout(formulae);
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"&Constant", "&Diurnal", "&Sinusoidal"};
    // The button ids run from 1 so that they equal the pattern types: a click on the second option
    // passes 2 to ChooseType, and the option whose id equals SelectedType() starts out checked.
    for (int i = 1; i <= 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[i - 1]));
        option->setObjectName(QStringLiteral("op3Pattern%1").arg(i));
        option->setChecked(i == selection_.SelectedType());
        group->addButton(option, i);
        options->addWidget(option);
    }
    top->addWidget(formulae);
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("lstPattern"));
    top->addWidget(list, 1);
    layout->addLayout(top);
    auto* row1 = new QHBoxLayout;
    QPushButton* edit = AddButton(row1, "cmdEdit", "&Edit formulae");
    QPushButton* profile = AddButton(row1, "cmdProfile", "Create data &file");
    auto* row2 = new QHBoxLayout;
    QPushButton* remove = AddButton(row2, "cmdDelete", "&Delete formulae");
    QPushButton* close = AddButton(row2, "cmdClose", "&Close");
    layout->addLayout(row1);
    layout->addLayout(row2);

    // Brings the list and the buttons in line with the selection object. The handlers below change
    // that object first and then call this, so no widget state is worked out anywhere else. The
    // widgets are captured as pointers and belong to the window.
    refresh_ = [this, list, edit, profile, remove, close] {
        // Clearing the list and setting its row both emit currentRowChanged. Unblocked, the clear
        // would call Select with -1, losing the selection about to be shown, and would start
        // another refresh inside this one.
        const QSignalBlocker block(list);
        list->clear();
        for (const PatternSelection::Entry& e : selection_.Entries())
            list->addItem(Q(e.name));
        list->setCurrentRow(selection_.Selected());
        edit->setEnabled(selection_.EditEnabled());
        profile->setEnabled(selection_.ProfileEnabled());
        remove->setEnabled(selection_.DeleteEnabled());
        // Exactly one of the two is made the default, so Enter creates the data file when the
        // selection says so and closes the window otherwise.
        profile->setDefault(selection_.ProfileIsDefault());
        close->setDefault(!selection_.ProfileIsDefault());
    };
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        selection_.ChooseType(static_cast<std::int16_t>(id));
        refresh_();
    });
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        selection_.Select(row);
        refresh_();
    });
    connect(edit, &QPushButton::clicked, this, [this] {
        selection_.EditFormulae();
        refresh_();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        selection_.DeleteFormulae();
        refresh_();
    });
    connect(profile, &QPushButton::clicked, this, [this] { selection_.CreateDataFile(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    refresh_();
    resize(380, 240);
}

void PatternSelectionWindow::refresh() { refresh_(); }

InputsListWindow::InputsListWindow(INFLUENT& inputs, QWidget* parent, std::function<void()> edited)
    : QDialog(parent), list_(inputs), edited_(std::move(edited))
{
    setObjectName(QStringLiteral("frmInfluentEditor"));
    setWindowTitle(QStringLiteral("Influent Editor"));
    TextTableModel::Source source;
    source.rows = [this] { return static_cast<int>(list_.Rows()); };
    source.columns = [] { return 2; };
    source.text = [this](int r, int c) {
        return c == 0 ? list_.Name(static_cast<std::size_t>(r)) : list_.File(static_cast<std::size_t>(r));
    };
    source.setText = [this](int r, int c, const std::string& t) {
        if (c == 0)
            list_.SetName(static_cast<std::size_t>(r), t);
        else
            list_.SetFile(static_cast<std::size_t>(r), t);
        // Either kind of edit colours the rows again, so the file cell's colour follows a newly
        // typed name at once. The owner is told afterwards, if it gave a function for that.
        colour();
        if (edited_)
            edited_();
    };
    source.header = [](int c) { return std::string(c == 0 ? "Name" : "Profile file"); };
    source.numbers = false;
    model_ = new TextTableModel(std::move(source), this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("sprdEdit"));
    table_->setModel(model_);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(0, 160);
    // Double click is left out of the triggers because in the file column it opens the file picker
    // below; with it, a cell editor would open as well.
    table_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                            QAbstractItemView::SelectedClicked);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == 1 && list_.PickFile(static_cast<std::size_t>(index.row()))) {
            model_->refreshAll();
            colour();
            if (edited_)
                edited_();
        }
    });
    // Needs both the model and the table, so it can only run once they are set up.
    colour();
    resize(560, 220);
}

// Asks the list for the state of each row's file and paints column 1: yellow for an empty name,
// green for a file found, red for the rest. The colours stay in the model until this runs again.
void InputsListWindow::colour()
{
    for (int r = 0; r < model_->rowCount(); ++r) {
        const FileCellColour c = list_.Colour(static_cast<std::size_t>(r));
        const QColor background = c == FileCellColour::Empty   ? QColor(255, 255, 0)
                                  : c == FileCellColour::Found ? QColor(0, 255, 0)
                                                               : QColor(255, 0, 0);
        model_->setData(model_->index(r, 1), background, Qt::BackgroundRole);
    }
    table_->viewport()->update();
}

void ShowInputsList(QWidget* parent, INFLUENT& inputs, std::function<void()> edited)
{
    // Modal, so the list never outlives a works that closes under it.
    InputsListWindow window(inputs, parent, std::move(edited));
    window.exec();
}

// Shows the two texts for editing and hands them back as typed, without checking that they are
// numbers. On Cancel or Escape both come back empty, even if they held values before, so empty
// texts are how the caller learns of it.
void ShowProfileTimeDialog(QWidget* parent, std::string& stepText, std::string& endText)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmProfileTime"));
    dialog.setWindowTitle(QStringLiteral("Create profile"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* frame = new QGroupBox(QStringLiteral("Time"));
    auto* form = new QFormLayout(frame);
    auto* step = new QLineEdit(Q(stepText));
    step->setObjectName(QStringLiteral("txtTimeStep"));
    auto* end = new QLineEdit(Q(endText));
    end->setObjectName(QStringLiteral("txtEndTime"));
    form->addRow(QStringLiteral("Timestep (hours):"), step);
    form->addRow(QStringLiteral("End time (hours):"), end);
    layout->addWidget(frame);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() == QDialog::Accepted) {
        stepText = step->text().toStdString();
        endText = end->text().toStdString();
    } else {
        stepText.clear();
        endText.clear();
    }
}

ProfileWindows DesktopProfileWindows(QWidget* parent, std::function<bool()> chinese)
{
    ProfileWindows w;
    // The parent is captured as a plain pointer, so it has to outlive the returned functions. The
    // window lives on the stack and ends with the call, after exec has returned.
    w.showGrid = [parent](ProfileGridEditing& grid) {
        ProfileGridWindow window(grid, parent);
        window.exec();
    };
    w.showPattern = [parent, chinese](PatternEditing& pattern) {
        // Asked at each opening, so a change of language shows in the next window; when no
        // function was given, the captions are English.
        PatternWindow window(pattern, parent, chinese && chinese());
        window.exec();
    };
    w.showSelection = [parent](PatternSelection& selection) {
        PatternSelectionWindow window(selection, parent);
        window.exec();
    };
    w.timeDialog = [parent](std::string& step, std::string& end) { ShowProfileTimeDialog(parent, step, end); };
    return w;
}

}  // namespace velda::frontend::ui
