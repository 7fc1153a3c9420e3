#pragma once
// The food-waste converter's form: two grids of texts on two tabs, each with
// its column and row headings; the module fills the cells and reads them back
// after OK. Cancel (or closing the form) leaves cancelled true.

#include <array>
#include <string>
#include <vector>

namespace velda::frontend {

struct TextGrid {
    std::string tab;
    std::vector<std::string> columns;
    std::vector<std::string> rows;
    std::vector<std::vector<std::string>> cells;  // cells[row][column]
};

struct FoodWasteForm {
    std::string caption = "Food Waste Conversions";
    std::array<TextGrid, 2> grids;
    bool readOnly = false;
    bool cancelled = true;
};

}  // namespace velda::frontend
