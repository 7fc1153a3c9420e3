#pragma once
// Small helpers shared by the files of FlowsheetEditor.

#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend::flowsheet_editor_detail {

inline constexpr std::int16_t kSelectedLineStyle = 3;  // a selected link is drawn dotted

template <typename T>
void Grow(std::vector<T>& v, int position)
{
    if (position >= static_cast<int>(v.size()))
        v.resize(static_cast<std::size_t>(position) + 1);
}

inline std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace velda::frontend::flowsheet_editor_detail
