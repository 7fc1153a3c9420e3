#include "units/control/command_list.h"

#include "units/framework/named_values.h"

#include <stdexcept>

namespace velda::frontend {

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool IsCommandList(const std::string& text) { return text.find('{') != std::string::npos; }

std::optional<float> CommandNumber(const std::string& text)
{
    const std::string t = Trimmed(text);
    if (t.empty())
        return std::nullopt;
    std::size_t used = 0;
    try {
        const float v = std::stof(t, &used);
        return used == t.size() ? std::optional<float>(v) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<PassedValue> WalkCommandList(const std::string& text, std::string_view valueKeyword,
                                         const std::function<void(float)>& add, const std::function<void(float)>& max)
{
    // The braces are the first and last characters; what lies between is split at every ";".
    const std::string inner = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
    std::vector<std::string> elements;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = inner.find(';', start);
        elements.push_back(Trimmed(inner.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::vector<PassedValue> passed;
    PassedValue remembered;
    auto argument = [&elements](std::size_t i) -> const std::string& {
        static const std::string none;
        return i + 1 < elements.size() ? elements[i + 1] : none;
    };
    auto number = [&argument](std::size_t i) {
        const std::optional<float> v = CommandNumber(argument(i));
        if (!v)
            throw std::invalid_argument("'" + argument(i) + "' is not a number in the command list");
        return *v;
    };
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::string& e = elements[i];
        if (SameTextIgnoringCase(e, "add"))
            add(number(i));
        else if (SameTextIgnoringCase(e, "max"))
            max(number(i));
        else if (SameTextIgnoringCase(e, "process"))
            remembered.process = argument(i);
        else if (SameTextIgnoringCase(e, valueKeyword))
            remembered.value = argument(i);
        else if (SameTextIgnoringCase(e, "parameter"))
            remembered.parameter = argument(i);
        else if (SameTextIgnoringCase(e, "act"))
            passed.push_back(remembered);
    }
    return passed;
}

}  // namespace velda::frontend
