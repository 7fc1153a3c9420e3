/*
 * Holds a table of values as typed, lockable cells and applies edits, pastes, list rules and the
 * limit check to them, without any widget. The constructor copies the caller's table into one row
 * of cells per item, with the prompt in slot 0 and the entries after it. The cell lookups turn
 * grid rows and columns into item and slot, so the other methods work the same in both
 * orientations. Typed, chosen and pasted text goes through enterText, while undo writes go through
 * setCellTextDirectly. Nothing reaches the caller's table until collect is called, normally after
 * an OK that passed CheckLimits.
 */
#include "dialogs/grid_editor.h"

#include "dialogs/dialog_display.h"
#include "shell/error_messages.h"
#include "shell/key_filters.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velda::frontend {

namespace ct = DialogControlType;

namespace {

const char* const ValidationHeading = "DATA VALIDATION ERROR";

struct TitleRow {
    const char* english;
    const char* swedish;
    const char* chinese;
};

// TranslatedGridTitle compares the English text for exact equality, so a title must match a row
// here letter by letter to be translated.
const TitleRow GridTitles[] = {
    {"Operation data", "Driftdata", "运行"},
    {"Flow distribution data", "Data, flödesfördelning", "分级数据"},
    {"MLSS recycle data", "Slamåterföring, data", "污泥循环"},
};

// Splits at CR LF, a lone CR or a lone LF. The result has at least one line: an empty text gives
// one empty line, and only one trailing empty line is dropped, so "a\r\n\r\n" gives "a" and "".
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            // The LF of a CR LF pair is skipped, or each pair would count as two line ends and put
            // an empty row between the pasted rows.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += text[i];
        }
    }
    lines.push_back(line);
    // A text that ends with a line end has no further row.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

// A line with n tabs gives n + 1 cells, so empty cells keep their place: "a\t\tb" gives "a", ""
// and "b", and an empty line gives one empty cell.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    for (char c : line) {
        if (c == '\t') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.push_back(cell);
    return cells;
}

}  // namespace

std::string TranslatedGridTitle(const std::string& title, const std::string& language)
{
    if (language != "SWEDISH" && language != "CHINESE")
        return title;
    for (const TitleRow& row : GridTitles)
        if (title == row.english)
            return language == "SWEDISH" ? row.swedish : row.chinese;
    return title;
}

// Rewrites the titles in place, but only a list whose first title is exactly "Initial"; any other
// list stays as the caller wrote it. The later titles are replaced whatever they said, numbered by
// their place in the list: the second becomes "Förändring 2" in Swedish.
void TranslateEntryTitles(std::vector<std::string>& entryTitles, const std::string& language)
{
    if ((language != "SWEDISH" && language != "CHINESE") || entryTitles.empty() || entryTitles[0] != "Initial")
        return;
    const bool swedish = language == "SWEDISH";
    entryTitles[0] = swedish ? "Initiellt" : "初始条件";
    for (std::size_t i = 1; i < entryTitles.size(); ++i)
        entryTitles[i] = std::string(swedish ? "Förändring" : "级") + " " + std::to_string(i + 1);
}

// Builds the grid in passes whose order matters: default locking, then cell contents and the
// items' own locking, then the list cells with their rules, then the headers, and last the sizes,
// which measure the finished texts.
GridEditor::GridEditor(const std::string& title, const DialogItems& items, const std::vector<std::string>& entryTitles,
                       const DialogTable& data, int columnWidth, std::int32_t helpContext, bool changed, bool readOnly,
                       bool columns, int headerHeightFactor, DialogEnvironment environment, GridMetrics metrics)
    : caption_(title),
      environment_(std::move(environment)),
      metrics_(std::move(metrics)),
      helpContext_(helpContext),
      columns_(columns),
      editsAllowed_(!readOnly)
{
    // The parameter has been moved from by now, so the captions and the language are read from the
    // member.
    buttons_ = environment_.buttons;
    if (environment_.language == "CHINESE") {
        buttons_.ok = "确定";
        buttons_.cancel = "取消";
        buttons_.reset = "重设置";
        buttons_.help = "帮助";
    }

    // The table's bounds give the numbers of items and entries.
    items_ = static_cast<int>(data.size());
    entries_ = items_ > 0 ? static_cast<int>(data[0].size()) : 0;
    // The shortest row sets the number of entries. Rows of 5, 4 and 5 values give 4 entries, and
    // the later loops can index every row without a length check.
    for (const DialogValues& row : data)
        entries_ = std::min(entries_, static_cast<int>(row.size()));

    rows_.resize(static_cast<std::size_t>(items_));
    for (int i = 1; i <= items_; ++i) {
        ItemRow& row = rows_[static_cast<std::size_t>(i - 1)];
        if (i <= static_cast<int>(items.size()))
            row.item = items[static_cast<std::size_t>(i - 1)];
        else
            row.item.ControlType.clear();  // no description: cells of no type
        // One cell more than the entries, because slot 0 holds the prompt and entry j sits in slot
        // j.
        row.cells.resize(static_cast<std::size_t>(entries_) + 1);
        // The whole data area, prompts included: grey and locked when read-only.
        for (GridCell& c : row.cells) {
            c.locked = readOnly;
            c.ink = readOnly ? GridInk::GreyText : GridInk::Black;
        }
    }

    // Prompts, cell types, limits and values, then the item's row as a whole.
    for (int i = 1; i <= items_; ++i) {
        ItemRow& row = rows_[static_cast<std::size_t>(i - 1)];
        GridCell& prompt = row.cells[0];
        prompt.kind = GridCellKind::Prompt;
        prompt.text = row.item.Prompt + ":";
        prompt.locked = true;
        for (int j = 1; j <= entries_; ++j)
            setUpCell(i, j, data[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
        // An enabled item is unlocked when edits are allowed, and a disabled one is locked and
        // greyed in either mode. An enabled item in a read-only grid matches neither branch and
        // keeps the lock and grey text of the first pass.
        for (GridCell& c : row.cells) {
            if (row.item.ItemEnabled && editsAllowed_) {
                c.locked = false;
            } else if (!row.item.ItemEnabled) {
                c.locked = true;
                c.ink = GridInk::Grey128;
            }
        }
        // The loop above also unlocks slot 0 of an enabled item, so the prompt has to be locked
        // again afterwards.
        row.cells[0].locked = true;
    }

    // The list cells show their value's entry and apply its rules.
    for (int i = 1; i <= items_; ++i) {
        const DialogItem& item = rows_[static_cast<std::size_t>(i - 1)].item;
        if (item.ControlType != ct::Combobox)
            continue;
        for (int j = 1; j <= entries_; ++j) {
            const DialogValue& value = data[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
            int k = 0;
            // Allowable values are numbered from 1 and the search stops at the first match, so k
            // stays 0 when the value is not among them.
            for (int v = 1; v <= item.NumberOfAllowableValues && v <= DialogItem::MaxAllowableValues && k == 0; ++v)
                if (item.AllowableValues[static_cast<std::size_t>(v)].sameAs(value))
                    k = v;
            GridCell& c = slotCell(i, j);
            // Value number k is list entry k - 1. An unknown value shows the first entry, or
            // nothing if the list is empty, and applies no rules.
            c.listIndex = k > 0 ? k - 1 : (c.list.empty() ? -1 : 0);
            c.text = c.listIndex >= 0 ? c.list[static_cast<std::size_t>(c.listIndex)] : std::string();
            if (k > 0)
                ApplyEnableRules(i, j, k);
        }
    }

    // Headers: item numbers along one side, " " and the entry titles along the other.
    GridCell header;
    header.kind = GridCellKind::Header;
    header.locked = true;
    std::vector<GridCell> itemHeaders(static_cast<std::size_t>(items_) + 1, header);
    for (int i = 1; i <= items_; ++i)
        itemHeaders[static_cast<std::size_t>(i)].text = " " + std::to_string(i);
    // Two more than the entries: index 0 is the corner and index 1 stands over the prompts, so
    // entry j has index j + 1. With 3 items as rows and 5 entries, columnHeaders_ gets 7 cells and
    // rowHeaders_ gets 4.
    std::vector<GridCell> entryHeaders(static_cast<std::size_t>(entries_) + 2, header);
    entryHeaders[1].text = " ";
    for (int j = 1; j <= entries_; ++j)
        entryHeaders[static_cast<std::size_t>(j) + 1].text =
            j <= static_cast<int>(entryTitles.size()) ? entryTitles[static_cast<std::size_t>(j - 1)] : std::string();
    if (columns_) {
        columnHeaders_ = itemHeaders;
        rowHeaders_ = entryHeaders;
    } else {
        columnHeaders_ = entryHeaders;
        rowHeaders_ = itemHeaders;
    }
    columnHeaders_.resize(static_cast<std::size_t>(columnCount()) + 1, header);
    rowHeaders_.resize(static_cast<std::size_t>(rowCount()) + 1, header);

    // A factor below 1 would leave the header row without height, so it is raised to 1.
    size(columnWidth, headerHeightFactor < 1 ? 1 : headerHeightFactor);
    activeRow_ = 1;
    // With the items as rows, column 1 holds the prompts, so row 1, column 2 is the first entry of
    // the first item.
    activeColumn_ = 2;
    changed_ = changed;
    cancelled_ = false;
}

// Fills one entry's cell by its item's control type and leaves the lock and ink alone. A type that
// is none of the four handled here, including the empty one given to items without a description,
// makes an empty Plain cell, which isEditable refuses.
void GridEditor::setUpCell(int item, int slot, const DialogValue& value)
{
    const DialogItem& d = rows_[static_cast<std::size_t>(item - 1)].item;
    GridCell& c = slotCell(item, slot);
    const bool validated = d.Validate != 0;
    const std::string& type = d.ControlType;
    if (type == ct::EditboxStandard) {
        c.kind = GridCellKind::Edit;
        c.text = value.text();
    } else if (type == ct::EditboxInteger || type == ct::EditboxReal) {
        const bool real = type == ct::EditboxReal;
        c.kind = real ? GridCellKind::Real : GridCellKind::Integer;
        c.alignRight = true;
        c.decimals = real ? d.DecimalPlaces : 0;  // negative: shown as stored
        // The wide limits of an item without validation are never reported, since enterText and
        // CheckLimits both ask ItemIsValidated as well.
        c.minimum = validated ? d.LowerLimit : -9999999;
        c.maximum = validated ? d.UpperLimit : 9999999;
        // A number held as text counts as a number. For anything else an integer cell stays empty,
        // while a real cell shows the item's lower limit, even if the item is not validated.
        const bool number = value.isNumber() || IsNumericText(value.text());
        if (number)
            c.text = FixedDecimalsText(value.number(), c.decimals);
        else if (real)
            c.text = FixedDecimalsText(d.LowerLimit, c.decimals);  // a real cell that shows nothing
        else
            c.text.clear();
    } else if (type == ct::Combobox) {
        c.kind = GridCellKind::Combo;
        // Value 1 becomes list entry 0. The constructor searches the values within the same two
        // bounds, so a match found there always has a list entry.
        for (int v = 1; v <= d.NumberOfAllowableValues && v <= DialogItem::MaxAllowableValues; ++v)
            c.list.push_back(d.AllowableValues[static_cast<std::size_t>(v)].text());
    } else {
        c.kind = GridCellKind::Plain;
        c.text.clear();
    }
}

// Row 0 is tested first, so the corner comes from the column headers. The lookups use at(), so a
// position outside the grid throws std::out_of_range instead of reading past a vector.
const GridCell& GridEditor::cell(int row, int column) const
{
    if (row == 0)
        return columnHeaders_.at(static_cast<std::size_t>(column));
    if (column == 0)
        return rowHeaders_.at(static_cast<std::size_t>(row));
    const int item = itemOf(row, column);
    const int slot = slotOf(row, column);
    return rows_.at(static_cast<std::size_t>(item - 1)).cells.at(static_cast<std::size_t>(slot));
}

GridCell& GridEditor::cellAt(int row, int column)
{
    // Reuses the const lookup so that the mapping exists once. Casting const away is allowed
    // because this method runs only on a non-const editor, which owns the cell.
    return const_cast<GridCell&>(std::as_const(*this).cell(row, column));
}

// Slot 0 is refused too, which keeps the prompts out of editing and of the limit check. The range
// is tested before cell() is called, so callers may pass any row and column.
bool GridEditor::isDataCell(int row, int column) const
{
    return row >= 1 && column >= 1 && row <= rowCount() && column <= columnCount() && slotOf(row, column) >= 1;
}

bool GridEditor::isEditable(int row, int column) const
{
    if (!editsAllowed_ || !isDataCell(row, column))
        return false;
    const GridCell& c = cell(row, column);
    return !c.locked && c.kind != GridCellKind::Plain;
}

bool GridEditor::ItemIsValidated(int item) const
{
    return item >= 1 && item <= items_ && rows_[static_cast<std::size_t>(item - 1)].item.Validate != 0;
}

// Applies the rules of a list cell's value number, counted from 1, to other items at the same
// entry only. If value 2 names item 5 as a target, choosing it for entry 3 changes item 5's cell
// for entry 3 and no other entry. Only locks and inks change: the targets keep their texts, and a
// target that is itself a list cell does not run its own rules.
void GridEditor::ApplyEnableRules(int item, int entry, int valueNumber)
{
    const DialogItem& d = rows_[static_cast<std::size_t>(item - 1)].item;
    if (valueNumber < 0 || valueNumber > DialogItem::MaxAllowableValues)
        return;
    const auto k = static_cast<std::size_t>(valueNumber);
    // Target numbers outside 1 to items_ are passed over, so a 0 means no target. Within one step
    // the enabling comes before the disabling, so an item named in both at that step ends up
    // locked.
    for (int s = 1; s <= DialogItem::MaxRuleTargets; ++s) {
        const int e = d.EnableItems[k][static_cast<std::size_t>(s)];
        // Nothing is unlocked in read-only mode: the data stay as they are.
        if (e > 0 && e <= items_ && editsAllowed_) {
            GridCell& target = slotCell(e, entry);
            target.locked = false;
            target.ink = GridInk::Black;
            // With the items as rows the prompt turns black as well, but it stays locked.
            // Disabling leaves the prompt's ink as it is.
            if (!columns_) {
                slotCell(e, 0).ink = GridInk::Black;
            }
        }
        const int x = d.DisableItems[k][static_cast<std::size_t>(s)];
        if (x > 0 && x <= items_) {
            GridCell& target = slotCell(x, entry);
            target.locked = true;
            target.ink = GridInk::GreyText;
        }
    }
}

// Works out column widths and row heights first, then the grid, then the form around it. It
// measures cell texts, so prompts, values and headers must be in place before the call.
void GridEditor::size(int columnWidth, int headerHeightFactor)
{
    const GridMetrics& m = metrics_;
    auto widest = [this, &m](int column, int fromRow) {
        int w = 0;
        for (int r = fromRow; r <= rowCount(); ++r)
            w = std::max(w, m.textWidth(cell(r, column).text));
        return w;
    };
    columnWidths_.assign(static_cast<std::size_t>(columnCount()) + 1, 0);
    rowHeights_.assign(static_cast<std::size_t>(rowCount()) + 1, m.rowHeight);
    rowHeights_[0] = m.lineHeight * headerHeightFactor;

    // Column 0 is measured only when it holds the entry titles; item numbers get the fixed width.
    // Column 1 is fitted to its contents in both orientations, whatever columnWidth says.
    columnWidths_[0] = columns_ ? static_cast<int>((widest(0, 1) + 60) * 1.25) : m.rowHeaderWidth;
    if (columnCount() >= 1)
        columnWidths_[1] = static_cast<int>((widest(1, 1) + 60) * 1.25);
    // A cell shows its text inside its margins: a column as wide as its widest
    // text alone cuts that text off, so every column gets the margin the
    // prompts' column has. A given width holds the values; a prompt above them
    // that is wider (a staged grid's "Fraction of feed to stage:") widens it.
    const auto padded = [](int textWidth) { return static_cast<int>((textWidth + 60) * 1.25); };
    // Starts at row 1, so column headers do not count. With the items as rows, the columns from 2
    // on hold no prompts and this gives 0, which leaves the given width unchanged.
    auto widestPrompt = [this, &m, padded](int column) {
        int w = 0;
        for (int r = 1; r <= rowCount(); ++r)
            if (const GridCell& c = cell(r, column); c.kind == GridCellKind::Prompt || c.kind == GridCellKind::Header)
                w = std::max(w, padded(m.textWidth(c.text)));
        return w;
    };
    // A width below 1 asks for automatic sizing with a floor of 1440 twips. A widest text of 1050
    // twips gives (1050 + 60) * 1.25, cut to 1387, and so the column gets 1440.
    for (int c = 2; c <= columnCount(); ++c)
        columnWidths_[static_cast<std::size_t>(c)] =
            columnWidth < 1 ? std::max(padded(widest(c, 0)), 1440) : std::max(columnWidth, widestPrompt(c));

    // The grid grows column by column and row by row until all fit or it
    // reaches four fifths of the screen less the margins; then it scrolls.
    const int px = m.twipsPerPixel;
    // With the default metrics this is 15360 - 240 - 90 = 15030 twips. The scroll bar allowance is
    // added after the cap, so the grid itself can be 15285 wide.
    const int maxWidth = static_cast<int>(0.8 * m.screenWidth) - 2 * m.gridLeft - m.borderWidth;
    int width = 0;
    for (int c = 0; c <= columnCount(); ++c) {
        width += columnWidths_[static_cast<std::size_t>(c)] + 3 * px;
        if (width >= maxWidth) {
            width = maxWidth;
            break;
        }
    }
    gridWidth_ = width + m.scrollBarAllowance;

    const int maxHeight =
        static_cast<int>(0.8 * m.screenHeight) - 2 * m.gridTop - m.borderAndCaptionHeight - m.buttonFrameHeight;
    // The header row is capped as well, so a large header factor cannot push the grid past the
    // limit; the loop then adds no rows.
    int height = std::min(rowHeights_[0] + 2 * px, maxHeight);
    for (int r = 1; r <= rowCount() && height < maxHeight; ++r) {
        height += rowHeights_[static_cast<std::size_t>(r)] + px;
        if (height >= maxHeight)
            height = maxHeight;
    }
    gridHeight_ = height + m.scrollBarAllowance;

    formWidth_ = gridWidth_ + 2 * m.gridLeft + m.borderWidth;
    // The final 120 is the gap between the grid and the button frame, the same 120 that places the
    // frame below. The two have to change together, or the frame moves out of its margin.
    formHeight_ = gridHeight_ + 2 * m.gridTop + m.borderAndCaptionHeight + m.buttonFrameHeight + 120;
    const int inner = formWidth_ - m.borderWidth;
    buttonFrame_ = TwipRect{(inner - m.buttonFrameWidth) / 2, m.gridTop + gridHeight_ + 120, m.buttonFrameWidth,
                            m.buttonFrameHeight};
}

// A position outside the data rows and columns is ignored and the active cell stays where it was.
// Prompt cells are accepted, though they cannot be edited.
void GridEditor::setActiveCell(int row, int column)
{
    if (row >= 1 && row <= rowCount() && column >= 1 && column <= columnCount()) {
        activeRow_ = row;
        activeColumn_ = column;
    }
}

bool GridEditor::acceptsKey(int row, int column, std::string_view remaining, char key) const
{
    if (!isEditable(row, column))
        return false;
    switch (cell(row, column).kind) {
    case GridCellKind::Integer: return AcceptIntegerKey(remaining, key);
    case GridCellKind::Real: return AcceptSignedNumberKey(remaining, key);
    default: return true;
    }
}

// The common path of editCell, chooseEntry and paste. False means that the cell is unchanged; true
// means that the text was taken, even if it equals the old one or lies outside the limits. With
// report false, an out-of-range number is recorded without a warning.
bool GridEditor::enterText(int row, int column, const std::string& text, bool report)
{
    if (!isEditable(row, column))
        return false;
    GridCell& c = cellAt(row, column);
    const int item = itemOf(row, column);
    switch (c.kind) {
    case GridCellKind::Edit: c.text = text; break;
    case GridCellKind::Integer:
    case GridCellKind::Real: {
        // An empty text clears a numeric cell without any limit test, and CheckLimits passes empty
        // cells too.
        if (text.empty()) {
            c.text.clear();
            break;
        }
        if (!IsNumericText(text))
            return false;
        const double value = LeadingNumber(text);
        // An integer cell takes "3.0", whose value is whole, but refuses "3.5" and keeps its old
        // text.
        if (c.kind == GridCellKind::Integer && value != std::floor(value))
            return false;
        // The number is stored before the limits are tested, so an out-of-range entry stays
        // visible to be corrected. The position recorded below is provisional, because CheckLimits
        // resets it and scans the whole grid at OK.
        c.text = FixedDecimalsText(value, c.decimals);
        // An entry outside the cell's limits: the edit error of a validated item.
        if ((value < c.minimum || value > c.maximum) && ItemIsValidated(item)) {
            invalidRow_ = row;
            invalidColumn_ = column;
            if (report)
                warn(rows_[static_cast<std::size_t>(item - 1)].item.Prompt + "\r\n" + "Please enter a value between " +
                     WholeNumberText(c.minimum) + " and " + WholeNumberText(c.maximum) + ".");
        }
        break;
    }
    case GridCellKind::Combo: {
        // Only a text equal to one of the entries is taken. The rules number values from 1, hence
        // listIndex + 1 in the call below.
        const auto found = std::find(c.list.begin(), c.list.end(), text);
        if (found == c.list.end())
            return false;
        c.listIndex = static_cast<int>(found - c.list.begin());
        c.text = text;
        ApplyEnableRules(item, slotOf(row, column), c.listIndex + 1);
        break;
    }
    default: return false;
    }
    changed_ = true;
    return true;
}

bool GridEditor::editCell(int row, int column, const std::string& text) { return enterText(row, column, text, true); }

// Turns the index into its text and hands it to enterText, so that choosing and typing an entry
// apply the same enabling rules.
bool GridEditor::chooseEntry(int row, int column, int listIndex)
{
    if (!isEditable(row, column) || cell(row, column).kind != GridCellKind::Combo)
        return false;
    const GridCell& c = cell(row, column);
    if (listIndex < 0 || listIndex >= static_cast<int>(c.list.size()))
        return false;
    return enterText(row, column, c.list[static_cast<std::size_t>(listIndex)], true);
}

// Rebuilds the invalid position from the cells' present texts, and 0 in invalidRow_ means that
// none failed. The scan does not stop at a failure, so the last one by rows is kept: with failures
// at (2, 3) and (4, 2) it records (4, 2). Locked cells are checked like the others.
void GridEditor::CheckLimits()
{
    invalidRow_ = 0;
    invalidColumn_ = 0;
    for (int r = 1; r <= rowCount(); ++r)
        for (int c = 1; c <= columnCount(); ++c) {
            if (!isDataCell(r, c))
                continue;
            const GridCell& g = cell(r, c);
            if ((g.kind != GridCellKind::Integer && g.kind != GridCellKind::Real) || g.text.empty())
                continue;
            // In single precision on both sides, so that a value at a limit is within it.
            const float value = static_cast<float>(LeadingNumber(g.text));
            if ((value < static_cast<float>(g.minimum) || value > static_cast<float>(g.maximum)) &&
                ItemIsValidated(itemOf(r, c))) {
                invalidRow_ = r;
                invalidColumn_ = c;
            }
        }
}

// Does nothing while the editor is hidden, which is its state until show() is called and again
// after OK or Cancel has closed it.
void GridEditor::press(DialogButton button)
{
    if (hidden_)
        return;
    switch (button) {
    case DialogButton::Ok:
        // OK on a read-only grid closes it without a limit check and reports no change, whatever
        // the caller passed as changed.
        if (!editsAllowed_) {
            changed_ = false;
            hidden_ = true;
            return;
        }
        // OK counts as a change even if no cell was edited. The flag is set before the check, so
        // it stays true when the OK is refused.
        changed_ = true;
        CheckLimits();
        // A refused OK leaves the editor open and moves the active cell to the recorded position,
        // so the person lands on the value to correct.
        if (invalidRow_ != 0) {
            warn("Sorry, can't accept changes to data. Please enter valid data or cancel.");
            setActiveCell(invalidRow_, invalidColumn_);
            return;
        }
        hidden_ = true;
        return;
    case DialogButton::Cancel:
        // The edited cells are not put back. The caller's table is still as it was, because only
        // collect writes to it.
        cancelled_ = true;
        changed_ = false;
        hidden_ = true;
        return;
    case DialogButton::Help:
        if (environment_.showHelp)
            environment_.showHelp(helpContext_);
        return;
    case DialogButton::Reset:  // never enabled
    case DialogButton::More: return;
    }
}

// Cells outside the grid give empty texts but keep their separators, so the text has the block's
// full shape. Row or column 0 in the block brings in the headers.
std::string GridEditor::blockText(const GridBlock& block) const
{
    std::string text;
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        if (r > block.firstRow)
            text += "\r\n";
        for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
            if (c > block.firstColumn)
                text += '\t';
            if (r >= 0 && r <= rowCount() && c >= 0 && c <= columnCount())
                text += cell(r, c).text;
        }
    }
    return text;
}

// Each cell is tried on its own: one that refuses its text is skipped and the others keep their
// places. Rows are entered from the top, so a pasted list value can unlock or lock cells that come
// later in the same paste.
bool GridEditor::paste(int row, int column, const std::string& text)
{
    bool any = false;
    const std::vector<std::string> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> cells = SplitTabs(lines[i]);
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const int r = row + static_cast<int>(i);
            const int c = column + static_cast<int>(j);
            if (r > rowCount() || c > columnCount())
                continue;
            // Pasted numbers outside the limits are kept and refused at OK.
            any = enterText(r, c, cells[j], false) || any;
        }
    }
    return any;
}

bool GridEditor::clear(const GridBlock& block)
{
    bool any = false;
    // The bounds are cut to the data area, so a block that includes the headers or runs past the
    // grid can be passed as it is. List cells are left alone, which keeps their text in step with
    // listIndex.
    for (int r = std::max(block.firstRow, 1); r <= std::min(block.lastRow, rowCount()); ++r)
        for (int c = std::max(block.firstColumn, 1); c <= std::min(block.lastColumn, columnCount()); ++c)
            if (isEditable(r, c) && cell(r, c).kind != GridCellKind::Combo && !cell(r, c).text.empty()) {
                cellAt(r, c).text.clear();
                any = true;
            }
    if (any)
        changed_ = true;
    return any;
}

// Stores the text as given, without number formatting, limit test or enabling rules. An equal text
// returns early, so it does not mark the grid as changed.
void GridEditor::setCellTextDirectly(int row, int column, const std::string& text)
{
    if (!isEditable(row, column))
        return;
    GridCell& c = cellAt(row, column);
    if (c.text == text)
        return;
    c.text = text;
    changed_ = true;
    if (c.kind == GridCellKind::Combo) {
        const auto found = std::find(c.list.begin(), c.list.end(), text);
        // The index follows the text, and a text that is not in the list, such as an empty one,
        // gives -1.
        c.listIndex = found == c.list.end() ? -1 : static_cast<int>(found - c.list.begin());
    }
}

// The counterpart of blockText for the same block. Rows or cells that the text lacks are written
// as empty, which also restores a last empty row that SplitLines drops: "a\r\n" for a block of two
// rows puts back "a" and "". Cells that are locked by now are skipped.
void GridEditor::restoreBlock(const GridBlock& block, const std::string& text)
{
    const std::vector<std::string> lines = SplitLines(text);
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        const auto i = static_cast<std::size_t>(r - block.firstRow);
        const std::vector<std::string> cells = i < lines.size() ? SplitTabs(lines[i]) : std::vector<std::string>{};
        for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
            const auto j = static_cast<std::size_t>(c - block.firstColumn);
            setCellTextDirectly(r, c, j < cells.size() ? cells[j] : std::string());
        }
    }
}

// The table must have at least items_ rows of entries_ values, as the one given to the constructor
// has, because the indexing is unchecked. Values go back as the texts shown, so a number is
// returned as text with the cell's decimals, and an empty cell becomes an empty string.
void GridEditor::collect(DialogTable& data) const
{
    for (int i = 1; i <= items_; ++i) {
        const ItemRow& row = rows_[static_cast<std::size_t>(i - 1)];
        const std::string& type = row.item.ControlType;
        const bool supported = type == ct::EditboxStandard || type == ct::EditboxInteger || type == ct::EditboxReal ||
                               type == ct::Combobox;
        for (int j = 1; j <= entries_; ++j) {
            const GridCell& c = row.cells[static_cast<std::size_t>(j)];
            DialogValue& value = data[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
            if (c.text.empty())
                value = DialogValue(std::string());
            else if (supported)
                value = DialogValue(c.text);
        }
    }
}

// Without an error sink the message is dropped, but the caller's outcome is the same: press still
// refuses the OK and enterText still keeps the number.
void GridEditor::warn(const std::string& text)
{
    if (environment_.errors != nullptr)
        environment_.errors->ShowWarning(ValidationHeading, text);
}

}  // namespace velda::frontend
