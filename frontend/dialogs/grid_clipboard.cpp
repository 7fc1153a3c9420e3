/*
 * Builds the edit popup menu of a grid, works out where on the screen it opens, and turns blocks
 * of cells into tab-separated text and back. Undo rests on that round trip: before a cut, paste or
 * delete, the affected block is saved as text on a stack, and Ctrl+Z writes the newest one back.
 * Copying a selection takes a path of its own, because it adds the headings and the fixed rows and
 * columns around the chosen cells.
 */
#include "dialogs/grid_clipboard.h"

#include <algorithm>

namespace velda::frontend {

std::vector<PopupMenuItem> PopupMenuItems(bool hideDelete)
{
    std::vector<PopupMenuItem> items = {
        {"mnuFloatingEditCut", "C&ut (Ctrl+X)", "^X"},     {"mnuFloatingEditCopy", "&Copy (Ctrl+C)", "^C"},
        {"mnuFloatingEditPaste", "&Paste (Ctrl+V)", "^V"}, {"mnuFloatingEditDelete", "&Delete (Del)", "{DEL}"},
        {"mnuFloatingEditUndo", "&Undo (Ctrl+Z)", "^Z"},
    };
    // Index 3 is the Delete entry, so this depends on the order of the list above.
    if (hideDelete)
        items.erase(items.begin() + 3);
    return items;
}

// Everything is summed in twips and divided once at the end. The side border is half of what the
// form is wider than its inside; the height difference less one such border is what lies above the
// inside. With widths 6120 and 6000 and heights 4500 and 4000, the offsets are 60 and 440.
ScreenPoint PopupScreenPosition(const PopupFrame& f, int x, int y)
{
    const int perPixel = f.twipsPerPixel > 0 ? f.twipsPerPixel : 15;
    const int sideBorder = (f.formWidth - f.formScaleWidth) / 2;
    ScreenPoint p;
    p.x = (f.formLeft + sideBorder + f.gridLeft + x) / perPixel;
    p.y = (f.formTop + (f.formHeight - f.formScaleHeight) - sideBorder + f.gridTop + y) / perPixel;
    return p;
}

namespace {

// Gives at least one part, even for empty text, and keeps empty parts between separators. When
// splitting lines, carriage returns are dropped, so "\r\n" and "\n" both end a line.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else if (!(separator == '\n' && c == '\r')) {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

}  // namespace

std::string GridBlockText(const EditableGrid& grid, const CellBlock& block)
{
    std::string text;
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        if (r > block.firstRow)
            text += "\r\n";
        for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
            if (c > block.firstColumn)
                text += '\t';
            text += grid.cellText(c, r);
        }
    }
    return text;
}

// The block decides which cells are written, not the text: cells the text does not reach are
// emptied, and surplus lines or cells are ignored.
void SetGridBlockText(EditableGrid& grid, const CellBlock& block, const std::string& text)
{
    const std::vector<std::string> lines = Split(text, '\n');
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        const auto i = static_cast<std::size_t>(r - block.firstRow);
        const std::vector<std::string> cells = i < lines.size() ? Split(lines[i], '\t') : std::vector<std::string>{};
        for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
            const auto j = static_cast<std::size_t>(c - block.firstColumn);
            grid.setCellText(c, r, j < cells.size() ? cells[j] : std::string());
        }
    }
}

void CUTPASTE::AttachToGrid(EditableGrid* grid)
{
    grid_ = grid;
    // Saved blocks are positions in the previous grid and would overwrite unrelated cells in the
    // new one.
    records_.clear();
}

// Must run before the grid carries out the key, since the undo text is read from the cells here.
// Only Delete changes the block's contents itself; for cut and paste it just records.
void CUTPASTE::HandleEditKey(int keyCode, int shift)
{
    if (grid_ == nullptr || grid_->isEditingCell())
        return;
    const bool ctrl = (shift & ShiftCtrl) != 0;
    const bool paste = ctrl && keyCode == KeyV;
    if (paste || (ctrl && keyCode == KeyX) || keyCode == KeyDelete) {
        Record record;
        CellBlock& b = record.block;
        if (grid_->hasSelection()) {
            b = grid_->selection();
            // -1 stands for whole rows or columns; real bounds are needed for the loops and for
            // undo.
            if (b.firstColumn == -1) {
                b.firstColumn = 1;
                b.lastColumn = grid_->lastColumn();
            }
            if (b.firstRow == -1) {
                b.firstRow = 1;
                b.lastRow = grid_->lastRow();
            }
        } else {
            b.firstColumn = b.lastColumn = grid_->activeColumn();
            b.firstRow = b.lastRow = grid_->activeRow();
            // With no selection, the clipboard's shape gives the block that will be overwritten.
            // "a\tb\r\nc\td\r\n" pasted at column 3, row 5 has one tab in its first line and two
            // carriage returns, so columns 3 to 4 and rows 5 to 6 are saved.
            if (paste) {
                const std::string clip = grid_->clipboardText();
                const std::size_t lineEnd = clip.find('\r');
                const std::string firstLine = clip.substr(0, lineEnd);
                const int columns = static_cast<int>(std::count(firstLine.begin(), firstLine.end(), '\t')) + 1;
                const int rows = std::max(1, static_cast<int>(std::count(clip.begin(), clip.end(), '\r')));
                b.lastColumn = b.firstColumn + columns - 1;
                b.lastRow = b.firstRow + rows - 1;
            }
        }
        // The block's text loses an empty last cell; a blank keeps its place.
        if (grid_->cellText(b.lastColumn, b.lastRow).empty()) {
            grid_->setCellText(b.lastColumn, b.lastRow, " ");
            record.lastCellWasEmpty = true;
        }
        record.text = GridBlockText(*grid_, b);
        records_.push_back(record);
        if (keyCode == KeyDelete) {
            for (int r = b.firstRow; r <= b.lastRow; ++r)
                for (int c = b.firstColumn; c <= b.lastColumn; ++c)
                    grid_->setCellText(c, r, std::string());
        }
        return;
    }
    if (ctrl && keyCode == KeyZ && grid_->isActiveControl() && !records_.empty()) {
        const Record record = records_.back();
        SetGridBlockText(*grid_, record.block, record.text);
        // Has to follow the restore, which has just written the placeholder blank into this cell.
        if (record.lastCellWasEmpty)
            grid_->setCellText(record.block.lastColumn, record.block.lastRow, std::string());
        grid_->endEditing();
        records_.pop_back();
    }
}

std::string CopyGridSelectionText(const GridTextSource& grid)
{
    CellBlock b = grid.selection();
    if (b.firstColumn == -1 && b.lastColumn == -1 && b.firstRow == -1 && b.lastRow == -1) {
        // The whole sheet, as the grid copies it itself.
        std::string text;
        for (int r = 1; r <= grid.lastRow(); ++r) {
            if (r > 1)
                text += "\r\n";
            for (int c = 1; c <= grid.lastColumn(); ++c) {
                if (c > 1)
                    text += '\t';
                text += grid.cellText(c, r);
            }
        }
        return text;
    }
    const int fc = grid.fixedColumns();
    const int fr = grid.fixedRows();
    // A selection reaching into the fixed part is moved out of it, as that part is added
    // separately below. With two fixed columns, 1 to 5 becomes 3 to 5, and 1 to 2 becomes 3 to 3.
    // A last bound of -1 is skipped here so that it can still become the grid's end.
    if (b.firstColumn <= fc)
        b.firstColumn = fc + 1;
    if (b.lastColumn != -1 && b.lastColumn <= fc)
        b.lastColumn = fc + 1;
    if (b.firstRow <= fr)
        b.firstRow = fr + 1;
    if (b.lastRow != -1 && b.lastRow <= fr)
        b.lastRow = fr + 1;
    if (b.lastColumn == -1)
        b.lastColumn = grid.lastColumn();
    if (b.lastRow == -1)
        b.lastRow = grid.lastRow();

    std::string text;
    // Heading rows begin with a tab in place of column 0, which keeps them in line with the data
    // rows, where column 0 is written out.
    for (int r = 0; r <= fr; ++r) {
        for (int c = 1; c <= fc; ++c)
            text += "\t" + grid.cellText(c, r);
        for (int c = b.firstColumn; c <= b.lastColumn; ++c)
            text += "\t" + grid.cellText(c, r);
        text += "\r\n";
    }
    for (int r = b.firstRow; r <= b.lastRow; ++r) {
        if (r > b.firstRow)
            text += "\r\n";
        for (int c = 0; c <= fc; ++c)
            text += grid.cellText(c, r) + "\t";
        for (int c = b.firstColumn; c <= b.lastColumn; ++c) {
            if (c > b.firstColumn)
                text += '\t';
            text += grid.cellText(c, r);
        }
    }
    return text;
}

}  // namespace velda::frontend
