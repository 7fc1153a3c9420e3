#pragma once
// The start-state form of the film modules: a bulk-liquid sheet and a sheet
// per film compartment (stage, or stage and sector), each on its own tab and
// each a grid of numbers with a caption column. The form knows nothing of
// units: a module fills its sheets, shows it and reads the values back. A
// shown value stays the number it stands for until the person types over it,
// so confirming stores what was entered, never the two-decimal text shown.
// The window is a thin view over this model (app/biofilm_initial_window).

#include "units/framework/unit_services.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

class BiofilmInitialForm {
public:
    struct Cell {
        std::string text;     // as shown
        double value = 0;     // the number the cell stands for
        bool number = false;  // false: a text shown and not read back ("None", or nothing)
    };
    struct Sheet {
        std::string tab;
        std::vector<std::string> columnTitles;  // one per column
        std::vector<std::string> rowTitles;     // the caption column, one per row
        std::vector<std::vector<Cell>> cells;   // cells[row][column]
    };

    std::string caption = "Biofilter Initial Conditions";
    std::int16_t helpTopic = 323;
    // A finished run's start state is shown and not changed.
    bool readOnly = false;

    // Holds exactly max(sheets, 1) sheets and tabs; the sheets kept keep their contents.
    void SetSpreads(int sheets);
    int Sheets() const noexcept { return static_cast<int>(sheets_.size()); }
    Sheet& At(int sheet) { return sheets_.at(static_cast<std::size_t>(sheet)); }
    const Sheet& At(int sheet) const { return sheets_.at(static_cast<std::size_t>(sheet)); }

    // The selected tab (0 the first); exactly its sheet is visible.
    int SelectedTab() const noexcept { return selected_; }
    void SelectTab(int tab);
    bool Visible(int sheet) const noexcept { return sheet == selected_; }

    // Whether a key typed into a cell is taken, given the text that would
    // remain of the cell: signed real numbers only, nothing on a read-only form
    // or in a text cell.
    bool AcceptKey(int sheet, int row, int column, std::string_view remaining, char key) const;
    bool Editable(int sheet, int row, int column) const;
    // The text typed into a cell; an empty cell is 0. False, and the cell as it
    // was, on a read-only form, in a text cell or for a text that is no number.
    bool Enter(int sheet, int row, int column, const std::string& text);

    // OK (true) or Cancel (false) closes the form; the form keeps its entries.
    void Close(bool ok) noexcept { ok_ = ok; }
    bool Accepted() const noexcept { return ok_; }

    // The text a number is shown as: two decimals.
    static std::string Shown(double value);
    static Cell NumberCell(double value) { return {Shown(value), value, true}; }
    static Cell TextCell(std::string text) { return {std::move(text), 0, false}; }

private:
    const Cell* Find(int sheet, int row, int column) const;

    std::vector<Sheet> sheets_ = std::vector<Sheet>(1);
    int selected_ = 0;
    bool ok_ = false;
};

// The modules' start states on the form: the bulk table (a row per stage or
// cell, a column per item) on the first sheet, and the film table (a row per
// layer, the compartments one after another) split into one sheet per
// compartment. A cell of the tables that holds a text stays a text cell.
struct BiofilmInitialLayout {
    std::string caption;
    std::int16_t help = 0;
    bool readOnly = false;
    std::string bulkTab = "Bulk liquid";
    DialogItems bulkItems;
    std::vector<std::string> bulkTitles;
    DialogItems filmItems;
    std::vector<std::string> filmTabs;  // one per compartment
    int layers = 0;                     // film rows per compartment
};

void FillInitialForm(BiofilmInitialForm& form, const BiofilmInitialLayout& layout, const DialogTable& bulk,
                     const DialogTable& film);
// The form's numbers back into the tables; text cells are left as they are.
void ReadInitialForm(const BiofilmInitialForm& form, int layers, DialogTable& bulk, DialogTable& film);

// Shows the form through the services and answers whether it was confirmed
// with OK on a form that may change the unit.
bool ConfirmInitialForm(const UnitServices& services, BiofilmInitialForm& form);

}  // namespace velda::frontend
