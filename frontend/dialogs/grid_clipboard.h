#pragma once
// CUTPASTE: the popup menu of the data grids (cut, copy, paste, delete, undo),
// where it opens on the screen, and the undo stack of pastes, cuts and deletes;
// and UTILS.CopyGridSelection, which copies a grid's block with its headers.

#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

// One item of the popup menu and the keystroke it sends to the grid.
struct PopupMenuItem {
    std::string name;
    std::string caption;
    std::string keys;
};

// The items in order; with hideDelete the Delete item is left out.
std::vector<PopupMenuItem> PopupMenuItems(bool hideDelete);

// The form that holds a grid, in twips: its position, its outer and inner
// sizes, the grid's place inside it, and the screen's twips per pixel.
struct PopupFrame {
    int formLeft = 0;
    int formTop = 0;
    int formWidth = 0;
    int formScaleWidth = 0;
    int formHeight = 0;
    int formScaleHeight = 0;
    int gridLeft = 0;
    int gridTop = 0;
    int twipsPerPixel = 15;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The screen pixel where the menu opens for a click at (x, y) twips in the grid:
// the form's side border is half its width less its inner width, and its caption
// and top border the full height difference less one side border.
ScreenPoint PopupScreenPosition(const PopupFrame& frame, int x, int y);

// A block of a grid; -1 as the first column means whole rows, as the first row
// whole columns.
struct CellBlock {
    int firstColumn = -1;
    int lastColumn = -1;
    int firstRow = -1;
    int lastRow = -1;
};

// What the undo stack needs of a grid.
class EditableGrid {
public:
    virtual ~EditableGrid() = default;
    virtual bool isEditingCell() const = 0;
    virtual bool isActiveControl() const = 0;
    virtual bool hasSelection() const = 0;
    virtual CellBlock selection() const = 0;
    virtual int activeColumn() const = 0;
    virtual int activeRow() const = 0;
    virtual int lastColumn() const = 0;
    virtual int lastRow() const = 0;
    virtual std::string cellText(int column, int row) const = 0;
    virtual void setCellText(int column, int row, const std::string& text) = 0;
    virtual std::string clipboardText() const = 0;
    virtual void endEditing() = 0;
};

// The texts of a block, cells separated by tabs and rows by CR LF.
std::string GridBlockText(const EditableGrid& grid, const CellBlock& block);
// Writes such a text back into a block.
void SetGridBlockText(EditableGrid& grid, const CellBlock& block, const std::string& text);

class CUTPASTE {
public:
    static constexpr int KeyDelete = 46;
    static constexpr int KeyV = 86;
    static constexpr int KeyX = 88;
    static constexpr int KeyZ = 90;
    static constexpr int ShiftCtrl = 2;

    // The grid attached last is the one whose edits the stack records; attaching
    // empties the stack.
    void AttachToGrid(EditableGrid* grid);
    EditableGrid* attachedGrid() const noexcept { return grid_; }

    // Called before the grid acts on the key: Ctrl+V, Ctrl+X and Delete record
    // the block they will change (Delete also clears it); Ctrl+Z puts the last
    // recorded block back.
    void HandleEditKey(int keyCode, int shift);

    int depth() const noexcept { return static_cast<int>(records_.size()); }

private:
    struct Record {
        CellBlock block;
        std::string text;
        bool lastCellWasEmpty = false;
    };

    EditableGrid* grid_ = nullptr;
    std::vector<Record> records_;
};

// What UTILS.CopyGridSelection needs of a grid: texts by column and row (0 the
// header row and column), its fixed leading columns and rows, its selection.
class GridTextSource {
public:
    virtual ~GridTextSource() = default;
    virtual std::string cellText(int column, int row) const = 0;
    virtual int lastColumn() const = 0;
    virtual int lastRow() const = 0;
    virtual int fixedColumns() const = 0;
    virtual int fixedRows() const = 0;
    virtual CellBlock selection() const = 0;  // all -1 when nothing is selected
};

// The text that UTILS.CopyGridSelection puts on the clipboard: the selected
// block as a small table whose first lines hold the column headers and whose
// first columns hold the row titles, lines separated by CR LF. With nothing
// selected, the whole sheet as the grid itself copies it (data cells only).
std::string CopyGridSelectionText(const GridTextSource& grid);

}  // namespace velda::frontend
