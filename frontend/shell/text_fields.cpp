#include "shell/text_fields.h"

namespace velda::frontend {

namespace {

std::string Trim(std::string_view text)
{
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string ExtractKeyedValue(std::string_view text, std::string_view key)
{
    std::size_t at = key.empty() ? std::string_view::npos : text.find(key);
    if (at == std::string_view::npos)
        return "0";
    std::string_view rest = text.substr(at + key.size());
    if (!rest.empty() && rest.front() == '"') {
        rest.remove_prefix(1);
        return std::string(rest.substr(0, rest.find('"')));
    }
    return std::string(rest.substr(0, rest.find(", ")));
}

void SplitQuotedFields(std::string_view line, char separator, std::vector<std::string>& fields)
{
    std::vector<std::string> found;
    std::string field;
    bool inside = false;
    for (char c : line) {
        if (c == '"') {
            inside = !inside;
        } else if (c == separator && !inside) {
            found.push_back(Trim(field));
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty())
        found.push_back(Trim(field));
    if (!found.empty())
        fields = std::move(found);
}

}  // namespace velda::frontend
