// The start-state form's sheets, its key filter and entries, and the film
// modules' bulk and film tables laid out on it.

#include "units/biofilm/biofilm_initial_form.h"

#include "shell/key_filters.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velda::frontend {

// Shrinking drops the last sheets and pulls the selection back onto the last one left: with tab 3
// selected, SetSpreads(2) leaves tab 1. At least one sheet remains, so the selection cannot fall
// below 0.
void BiofilmInitialForm::SetSpreads(int sheets)
{
    sheets_.resize(static_cast<std::size_t>(std::max(sheets, 1)));
    selected_ = std::min(selected_, Sheets() - 1);
}

void BiofilmInitialForm::SelectTab(int tab)
{
    if (tab >= 0 && tab < Sheets())
        selected_ = tab;
}

// The column is checked against its own row, because rows may differ in length: FillInitialForm
// gives a layer without a film row no cells at all. Null means there is no such cell.
const BiofilmInitialForm::Cell* BiofilmInitialForm::Find(int sheet, int row, int column) const
{
    if (sheet < 0 || sheet >= Sheets())
        return nullptr;
    const Sheet& s = At(sheet);
    if (row < 0 || static_cast<std::size_t>(row) >= s.cells.size())
        return nullptr;
    const auto& cells = s.cells[static_cast<std::size_t>(row)];
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size())
        return nullptr;
    return &cells[static_cast<std::size_t>(column)];
}

bool BiofilmInitialForm::Editable(int sheet, int row, int column) const
{
    const Cell* cell = Find(sheet, row, column);
    return !readOnly && cell != nullptr && cell->number;
}

bool BiofilmInitialForm::AcceptKey(int sheet, int row, int column, std::string_view remaining, char key) const
{
    return Editable(sheet, row, column) && AcceptSignedNumberKey(remaining, key);
}

// The text is parsed in full before the cell is touched, so a refused entry changes neither value
// nor text. A decimal comma counts as a point: "1,5" stores 1.5, while "1,234.5" becomes "1.234.5"
// and is refused.
bool BiofilmInitialForm::Enter(int sheet, int row, int column, const std::string& text)
{
    if (!Editable(sheet, row, column))
        return false;
    double value = 0;
    if (!text.empty()) {
        std::string digits = text;
        std::replace(digits.begin(), digits.end(), ',', '.');
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it, so a value left by an earlier
        // call would refuse a good number.
        errno = 0;
        value = std::strtod(digits.c_str(), &end);
        // Refuses, in turn, a text without a number, trailing characters, an out-of-range number
        // such as 1e999, and the "inf" and "nan" that strtod accepts.
        if (end == digits.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(value))
            return false;
    }
    Cell& cell =
        sheets_[static_cast<std::size_t>(sheet)].cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    cell.value = value;
    cell.text = text;
    return true;
}

std::string BiofilmInitialForm::Shown(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

namespace {

std::vector<std::string> TitlesOf(const DialogItems& items)
{
    std::vector<std::string> titles;
    for (const DialogItem& item : items)
        titles.push_back(item.Prompt);
    return titles;
}

std::vector<BiofilmInitialForm::Cell> CellsOf(const DialogValues& row)
{
    std::vector<BiofilmInitialForm::Cell> cells;
    for (const DialogValue& v : row)
        cells.push_back(v.isText() || v.isEmpty() ? BiofilmInitialForm::TextCell(v.isText() ? v.text() : std::string())
                                                  : BiofilmInitialForm::NumberCell(v.number()));
    return cells;
}

// Only number cells are written back, so a table value that was shown as text or blank stays as it
// was.
void ReadRow(const std::vector<BiofilmInitialForm::Cell>& cells, DialogValues& row)
{
    for (std::size_t c = 0; c < cells.size() && c < row.size(); ++c)
        if (cells[c].number)
            row[c] = DialogValue(cells[c].value);
}

}  // namespace

void FillInitialForm(BiofilmInitialForm& form, const BiofilmInitialLayout& layout, const DialogTable& bulk,
                     const DialogTable& film)
{
    form.caption = layout.caption;
    form.helpTopic = layout.help;
    form.readOnly = layout.readOnly;
    const int compartments = layout.layers > 0 ? static_cast<int>(layout.filmTabs.size()) : 0;
    // The sheets are sized before a reference to one is taken, since resizing can move them.
    form.SetSpreads(compartments + 1);
    BiofilmInitialForm::Sheet& first = form.At(0);
    first.tab = layout.bulkTab;
    first.columnTitles = TitlesOf(layout.bulkItems);
    first.rowTitles = layout.bulkTitles;
    first.cells.clear();
    for (const DialogValues& row : bulk)
        first.cells.push_back(CellsOf(row));
    for (int c = 0; c < compartments; ++c) {
        BiofilmInitialForm::Sheet& sheet = form.At(c + 1);
        sheet.tab = layout.filmTabs[static_cast<std::size_t>(c)];
        sheet.columnTitles = TitlesOf(layout.filmItems);
        sheet.rowTitles.clear();
        sheet.cells.clear();
        for (int layer = 1; layer <= layout.layers; ++layer) {
            // Film rows run compartment after compartment: with 3 layers, layer 2 of the second
            // compartment (c = 1) is row 1 * 3 + 2 - 1 = 4.
            const std::size_t r = static_cast<std::size_t>(c * layout.layers + layer - 1);
            sheet.rowTitles.push_back("Layer " + std::to_string(layer));
            sheet.cells.push_back(r < film.size() ? CellsOf(film[r]) : std::vector<BiofilmInitialForm::Cell>{});
        }
    }
}

// The tables must already have their rows, which are overwritten and never added. The layer count
// must be the one the form was filled with, or film values land in the wrong rows.
void ReadInitialForm(const BiofilmInitialForm& form, int layers, DialogTable& bulk, DialogTable& film)
{
    const BiofilmInitialForm::Sheet& first = form.At(0);
    for (std::size_t r = 0; r < bulk.size() && r < first.cells.size(); ++r)
        ReadRow(first.cells[r], bulk[r]);
    if (layers <= 0)
        return;
    for (int c = 1; c < form.Sheets(); ++c) {
        const BiofilmInitialForm::Sheet& sheet = form.At(c);
        for (int layer = 1; layer <= layers && static_cast<std::size_t>(layer) <= sheet.cells.size(); ++layer) {
            // Sheet 0 is the bulk liquid, so compartment numbers lag the sheet index by one.
            const std::size_t r = static_cast<std::size_t>((c - 1) * layers + layer - 1);
            if (r < film.size())
                ReadRow(sheet.cells[static_cast<std::size_t>(layer - 1)], film[r]);
        }
    }
}

bool ConfirmInitialForm(const UnitServices& services, BiofilmInitialForm& form)
{
    // Clears an OK left from an earlier showing, so a window dismissed without an answer counts as
    // cancelled.
    form.Close(false);
    const bool ok = services.biofilmInitialForm(form) && form.Accepted();
    return ok && !form.readOnly;
}

}  // namespace velda::frontend
