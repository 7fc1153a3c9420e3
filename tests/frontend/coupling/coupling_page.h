#pragma once
// The tables of the coupling page (docs/coupling.md) as a client author reads
// them: each row's names (the backticked words of its first cell) and its last
// cell.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {

struct PageRow {
    std::vector<std::string> names;
    std::string last;  // the row's last cell: the unit and range, or the unit
};
using PageTable = std::vector<PageRow>;

// The tables under the page's heading (up to the next heading of its level or
// above), in order.
inline std::vector<PageTable> PageTables(const std::string& heading)
{
    const std::filesystem::path page =
        std::filesystem::path(std::getenv("VELDA_TEST_SOURCE_DIR")) / "docs" / "coupling.md";
    std::ifstream in(page);
    std::vector<PageTable> tables;
    std::string line;
    bool inside = false, inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("#", 0) == 0) {
            if (inside)
                break;
            inside = line == heading;
            continue;
        }
        if (!inside)
            continue;
        if (line.rfind("|", 0) != 0) {
            inTable = false;
            continue;
        }
        if (!inTable) {
            tables.emplace_back();
            inTable = true;
        }
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|'))
            cells.push_back(cell);
        if (cells.empty() || cells[0].find('`') == std::string::npos)
            continue;  // the heading row and the rule below it
        PageRow r;
        const std::string& first = cells[0];
        for (std::size_t open = first.find('`'); open != std::string::npos; open = first.find('`', open + 1)) {
            const std::size_t close = first.find('`', open + 1);
            if (close == std::string::npos)
                break;
            r.names.push_back(first.substr(open + 1, close - open - 1));
            open = close;
        }
        r.last = cells.back();
        tables.back().push_back(r);
    }
    return tables;
}

// Every name of the tables' rows.
inline std::vector<std::string> PageNames(const PageTable& table)
{
    std::vector<std::string> names;
    for (const PageRow& row : table)
        names.insert(names.end(), row.names.begin(), row.names.end());
    return names;
}

}  // namespace velda::frontend::testing
