// The grids' popup menu, where it opens, the undo stack of pastes, cuts and
// deletes, and the copy of a block with its headers.

#include "dialogs/grid_clipboard.h"

#include <gtest/gtest.h>

#include <map>

using namespace velda::frontend;

namespace {

// A grid of texts by (column, row); row and column 0 are the headers.
class FakeGrid : public EditableGrid, public GridTextSource {
public:
    FakeGrid(int columns, int rows) : columns_(columns), rows_(rows)
    {
        for (int c = 0; c <= columns; ++c)
            for (int r = 0; r <= rows; ++r)
                cells[{c, r}] = r == 0   ? "H" + std::to_string(c)
                                : c == 0 ? "T" + std::to_string(r)
                                         : std::to_string(c) + "," + std::to_string(r);
    }
    bool isEditingCell() const override { return editing; }
    bool isActiveControl() const override { return true; }
    bool hasSelection() const override { return selected.firstColumn != -1 || selected.firstRow != -1; }
    CellBlock selection() const override { return selected; }
    int activeColumn() const override { return column; }
    int activeRow() const override { return row; }
    int lastColumn() const override { return columns_; }
    int lastRow() const override { return rows_; }
    std::string cellText(int c, int r) const override { return cells.at({c, r}); }
    void setCellText(int c, int r, const std::string& text) override { cells[{c, r}] = text; }
    std::string clipboardText() const override { return clipboard; }
    void endEditing() override { ++editsEnded; }
    int fixedColumns() const override { return 0; }
    int fixedRows() const override { return 0; }

    std::map<std::pair<int, int>, std::string> cells;
    CellBlock selected;
    int column = 1;
    int row = 1;
    bool editing = false;
    std::string clipboard;
    int editsEnded = 0;

private:
    int columns_;
    int rows_;
};

TEST(CutPastePopup, OpensBesideTheClickAndOffersFiveOrFourItems)
{
    // Form at (1000, 2000) twips, 120 wider and 480 higher than inside, grid at
    // (0, 0), 15 twips a pixel: a click at (0, 0) opens the menu at (70, 161).
    PopupFrame frame{1000, 2000, 6120, 6000, 5480, 5000, 0, 0, 15};
    EXPECT_EQ(PopupScreenPosition(frame, 0, 0), (ScreenPoint{70, 161}));
    EXPECT_EQ(PopupScreenPosition(frame, 150, 300), (ScreenPoint{80, 181}));

    const auto items = PopupMenuItems(false);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].caption, "C&ut (Ctrl+X)");
    EXPECT_EQ(items[3].caption, "&Delete (Del)");
    EXPECT_EQ(items[3].keys, "{DEL}");
    EXPECT_EQ(items[4].keys, "^Z");
    const auto short_ = PopupMenuItems(true);
    ASSERT_EQ(short_.size(), 4u);
    EXPECT_EQ(short_[3].caption, "&Undo (Ctrl+Z)");
}

TEST(CutPasteUndo, DeleteAndUndoRestoreTheBlock)
{
    FakeGrid grid(4, 4);
    CUTPASTE cutPaste;
    cutPaste.AttachToGrid(&grid);
    grid.selected = CellBlock{2, 3, 1, 2};
    grid.cells[{3, 2}] = "";  // an empty last cell
    cutPaste.HandleEditKey(CUTPASTE::KeyDelete, 0);
    EXPECT_EQ(cutPaste.depth(), 1);
    EXPECT_EQ(grid.cellText(2, 1), "");
    EXPECT_EQ(grid.cellText(3, 2), "");

    cutPaste.HandleEditKey(CUTPASTE::KeyZ, CUTPASTE::ShiftCtrl);
    EXPECT_EQ(cutPaste.depth(), 0);
    EXPECT_EQ(grid.cellText(2, 1), "2,1");
    EXPECT_EQ(grid.cellText(3, 1), "3,1");
    EXPECT_EQ(grid.cellText(2, 2), "2,2");
    EXPECT_EQ(grid.cellText(3, 2), "");  // empty again, not the blank that marked it
    EXPECT_EQ(grid.editsEnded, 1);

    // Nothing to undo, and no key counts while a cell is being edited.
    cutPaste.HandleEditKey(CUTPASTE::KeyZ, CUTPASTE::ShiftCtrl);
    grid.editing = true;
    cutPaste.HandleEditKey(CUTPASTE::KeyDelete, 0);
    EXPECT_EQ(cutPaste.depth(), 0);
    EXPECT_EQ(grid.cellText(2, 1), "2,1");
}

TEST(CutPasteUndo, APasteRecordsTheBlockTheClipboardWillCover)
{
    FakeGrid grid(4, 4);
    CUTPASTE cutPaste;
    cutPaste.AttachToGrid(&grid);
    grid.column = 2;
    grid.row = 2;
    grid.clipboard = "a\tb\tc\r\nd\te\tf\r\n";  // three columns, two rows
    cutPaste.HandleEditKey(CUTPASTE::KeyV, CUTPASTE::ShiftCtrl);
    ASSERT_EQ(cutPaste.depth(), 1);
    // The grid pastes.
    for (int c = 2; c <= 4; ++c)
        for (int r = 2; r <= 3; ++r)
            grid.setCellText(c, r, "p");
    cutPaste.HandleEditKey(CUTPASTE::KeyZ, CUTPASTE::ShiftCtrl);
    EXPECT_EQ(grid.cellText(4, 3), "4,3");
    EXPECT_EQ(grid.cellText(2, 2), "2,2");

    // Whole rows become columns 1 to the last.
    grid.selected = CellBlock{-1, -1, 3, 3};
    cutPaste.HandleEditKey(CUTPASTE::KeyDelete, 0);
    EXPECT_EQ(grid.cellText(1, 3), "");
    EXPECT_EQ(grid.cellText(4, 3), "");
    EXPECT_EQ(grid.cellText(1, 2), "1,2");
    // Attaching another grid empties the stack.
    FakeGrid other(1, 1);
    cutPaste.AttachToGrid(&other);
    EXPECT_EQ(cutPaste.depth(), 0);
}

TEST(CopyGridSelection, CopiesTheBlockWithItsHeadersAndRowTitles)
{
    FakeGrid grid(4, 6);
    grid.selected = CellBlock{2, 3, 5, 6};
    EXPECT_EQ(CopyGridSelectionText(grid), "\tH2\tH3\r\n"
                                           "T5\t2,5\t3,5\r\n"
                                           "T6\t2,6\t3,6");
    // Nothing selected: the whole sheet, as the grid copies it.
    FakeGrid small(2, 2);
    EXPECT_EQ(CopyGridSelectionText(small), "1,1\t2,1\r\n1,2\t2,2");
}

}  // namespace
