#include "units/activated_sludge/initial_components.h"

#include "units/framework/named_values.h"
#include "units/framework/table_columns.h"

#include <SQLiteCpp/Statement.h>

#include <set>
#include <string>

namespace velda::frontend {

int InitialComponentColumns(SQLite::Database& db, std::string_view table, int components)
{
    SQLite::Statement columns(db, "SELECT name FROM pragma_table_info(?)");
    columns.bind(1, std::string(table));
    std::set<int> numbers;
    while (columns.executeStep()) {
        const std::string name = columns.getColumn(0).getString();
        if (name.size() > 4 && SameTextIgnoringCase(std::string_view(name).substr(0, 4), "Comp") &&
            name.find_first_not_of("0123456789", 4) == std::string::npos)
            numbers.insert(std::stoi(name.substr(4)));
    }
    int n = 0;
    while (n < components && numbers.count(n + 1) != 0)
        ++n;
    return n;
}

}  // namespace velda::frontend
