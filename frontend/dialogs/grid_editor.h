#pragma once
// The grid editor as a model without widgets: a table of values, one row (or
// column) per DialogItem and one column (or row) per entry, with the cell types,
// limits, locking and colours that the items give, the enabling rules of list
// cells, the limit check at OK, clipboard blocks, and the table handed back.
// Sizes are worked out in twips from the metrics of the screen and the font.

#include "dialogs/dialog_item.h"
#include "dialogs/generated_dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

// (item, entry) values; data[i][j] is item i + 1, entry j + 1.
using DialogTable = std::vector<DialogValues>;

// What the sizing needs to know of the screen and of the grid's font, in twips.
struct GridMetrics {
    int screenWidth = 19200;
    int screenHeight = 14400;
    int twipsPerPixel = 15;
    int lineHeight = 255;  // one line of text
    int rowHeight = 255;
    int rowHeaderWidth = 480;  // column 0 when it holds item numbers
    int borderWidth = 90;      // form width less its inner width
    int borderAndCaptionHeight = 405;
    int gridLeft = 120;
    int gridTop = 120;
    int buttonFrameHeight = dialog_layout::ButtonFrameHeight;
    int buttonFrameWidth = 4 * dialog_layout::ButtonWidth + 5 * dialog_layout::ButtonGap;
    int scrollBarAllowance = 255;
    std::function<int(const std::string&)> textWidth = [](const std::string& text) {
        return static_cast<int>(text.size()) * 105;
    };
};

enum class GridCellKind { Header, Prompt, Edit, Integer, Real, Combo, Plain };
enum class GridInk { Black, GreyText, Grey128 };

struct GridCell {
    GridCellKind kind = GridCellKind::Plain;
    std::string text;
    bool locked = false;
    GridInk ink = GridInk::Black;
    bool alignRight = false;
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    std::vector<std::string> list;  // a combo cell's entries
    int listIndex = -1;
};

// A block of cells in grid coordinates (row and column 0 are the headers).
struct GridBlock {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;
};

class GridEditor {
public:
    // entryTitles and data as the caller holds them; the titles are expected
    // already translated (BGRID does that). columns: the items run along the
    // columns and the entries down the rows.
    GridEditor(const std::string& title, const DialogItems& items, const std::vector<std::string>& entryTitles,
               const DialogTable& data, int columnWidth, std::int32_t helpContext, bool changed, bool readOnly,
               bool columns, int headerHeightFactor, DialogEnvironment environment, GridMetrics metrics = {});

    const std::string& caption() const noexcept { return caption_; }
    const ButtonCaptions& buttonCaptions() const noexcept { return buttons_; }
    std::int32_t helpContext() const noexcept { return helpContext_; }
    bool columnsOrientation() const noexcept { return columns_; }
    bool editsAllowed() const noexcept { return editsAllowed_; }
    int items() const noexcept { return items_; }
    int entries() const noexcept { return entries_; }
    // Data rows and columns; row 0 and column 0 are the headers besides these.
    int rowCount() const noexcept { return columns_ ? entries_ + 1 : items_; }
    int columnCount() const noexcept { return columns_ ? items_ : entries_ + 1; }
    const GridCell& cell(int row, int column) const;
    // The item (1-based) and the slot (0 the prompt, j entry j) of a cell.
    int itemOf(int row, int column) const noexcept { return columns_ ? column : row; }
    int slotOf(int row, int column) const noexcept { return columns_ ? row - 1 : column - 1; }
    bool isDataCell(int row, int column) const;
    bool isEditable(int row, int column) const;

    // Sizes in twips.
    const std::vector<int>& columnWidths() const noexcept { return columnWidths_; }  // 0 to columnCount
    const std::vector<int>& rowHeights() const noexcept { return rowHeights_; }      // 0 to rowCount
    int gridWidth() const noexcept { return gridWidth_; }
    int gridHeight() const noexcept { return gridHeight_; }
    int formWidth() const noexcept { return formWidth_; }
    int formHeight() const noexcept { return formHeight_; }
    TwipRect buttonFrame() const noexcept { return buttonFrame_; }

    int activeRow() const noexcept { return activeRow_; }
    int activeColumn() const noexcept { return activeColumn_; }
    int invalidRow() const noexcept { return invalidRow_; }
    int invalidColumn() const noexcept { return invalidColumn_; }
    bool changed() const noexcept { return changed_; }
    bool cancelled() const noexcept { return cancelled_; }
    bool hidden() const noexcept { return hidden_; }

    // What the person does.
    void show()
    {
        hidden_ = false;
        ++timesShown_;
    }
    int timesShown() const noexcept { return timesShown_; }
    void setActiveCell(int row, int column);
    // A key typed into a numeric cell whose text would be the remaining text and
    // the key; false when the cell's filter drops it. Other cells take every key.
    bool acceptsKey(int row, int column, std::string_view remaining, char key) const;
    // An entry typed into a cell. False when the cell takes no such text (a
    // locked cell, a numeric cell given something that is not a number); a
    // number outside a validated cell's limits is kept, recorded and reported.
    bool editCell(int row, int column, const std::string& text);
    // A list cell's entry chosen (0-based).
    bool chooseEntry(int row, int column, int listIndex);
    void press(DialogButton button);

    // Clipboard: the texts of a block, cells separated by tabs and rows by CR LF;
    // a text pasted from a cell on; the editable cells of a block cleared. Each
    // answers whether any cell changed.
    std::string blockText(const GridBlock& block) const;
    bool paste(int row, int column, const std::string& text);
    bool clear(const GridBlock& block);
    // Writes a block back as it was (undo), and one cell as the grid's clear and
    // undo write it: the cell's filter and limits aside, but only where the
    // person may edit.
    void restoreBlock(const GridBlock& block, const std::string& text);
    void setCellTextDirectly(int row, int column, const std::string& text);

    // After OK with edits allowed: every data cell into the table.
    void collect(DialogTable& data) const;

private:
    struct ItemRow {
        DialogItem item;
        std::vector<GridCell> cells;  // slot 0 the prompt, 1..m the entries
    };

    GridCell& cellAt(int row, int column);
    GridCell& slotCell(int item, int slot)
    {
        return rows_[static_cast<std::size_t>(item - 1)].cells[static_cast<std::size_t>(slot)];
    }
    void setUpCell(int item, int slot, const DialogValue& value);
    void ApplyEnableRules(int item, int entry, int valueNumber);
    void CheckLimits();
    bool enterText(int row, int column, const std::string& text, bool report);
    bool ItemIsValidated(int item) const;
    void size(int columnWidth, int headerHeightFactor);
    void warn(const std::string& text);

    std::string caption_;
    ButtonCaptions buttons_;
    DialogEnvironment environment_;
    GridMetrics metrics_;
    std::int32_t helpContext_ = 0;
    bool columns_ = false;
    bool editsAllowed_ = true;
    int items_ = 0;
    int entries_ = 0;
    std::vector<ItemRow> rows_;
    std::vector<GridCell> columnHeaders_;  // row 0, columns 0 to columnCount
    std::vector<GridCell> rowHeaders_;     // column 0, rows 1 to rowCount (index 0 unused)
    std::vector<int> columnWidths_;
    std::vector<int> rowHeights_;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    int formWidth_ = 0;
    int formHeight_ = 0;
    TwipRect buttonFrame_;
    int activeRow_ = 1;
    int activeColumn_ = 2;
    int invalidRow_ = 0;
    int invalidColumn_ = 0;
    bool changed_ = false;
    bool cancelled_ = false;
    bool hidden_ = true;
    int timesShown_ = 0;
};

// The titles and entry titles that the grid editor shows in Swedish or Chinese.
std::string TranslatedGridTitle(const std::string& title, const std::string& language);
void TranslateEntryTitles(std::vector<std::string>& entryTitles, const std::string& language);

}  // namespace velda::frontend
