#include "units/framework/named_values.h"

#include <cctype>

namespace velda::frontend {

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<std::int16_t> NamedValueTable::NumberOf(std::string_view name) const
{
    for (const Entry& entry : entries_)
        for (const std::string& candidate : entry.names)
            if (case_ == NameCase::Exact ? candidate == name : SameTextIgnoringCase(candidate, name))
                return entry.number;
    return std::nullopt;
}

}  // namespace velda::frontend
