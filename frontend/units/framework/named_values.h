#pragma once
// The names under which a module answers the coupling and the control units:
// each entry lists the names (aliases) of one quantity and the module's number
// for it. Whether names are compared without regard to case is the module's
// own; most modules ignore case.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

enum class NameCase { Ignored, Exact };

class NamedValueTable {
public:
    struct Entry {
        std::vector<std::string> names;
        std::int16_t number = 0;
    };

    NamedValueTable(NameCase nameCase, std::initializer_list<Entry> entries) : case_(nameCase), entries_(entries) {}

    // The number of the first entry that lists the name; none for an unknown name.
    std::optional<std::int16_t> NumberOf(std::string_view name) const;

private:
    NameCase case_;
    std::vector<Entry> entries_;
};

// Texts compared without regard to (ASCII) case, as models, statuses and named values are.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace velda::frontend
