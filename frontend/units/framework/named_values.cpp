#include "units/framework/named_values.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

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

bool CoupledInput::Lists(std::string_view name) const
{
    if (names.empty())
        return true;
    for (const std::string& listed : names)
        if (SameTextIgnoringCase(listed, name))
            return true;
    return false;
}

const CoupledInput* CoupledInputNamed(const std::vector<CoupledInput>& inputs, std::string_view name)
{
    for (const CoupledInput& input : inputs)
        if (input.Lists(name))
            return &input;
    return nullptr;
}

bool FiniteNumber(std::string_view text, double& value)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

namespace {

std::string Shortest(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

std::string Quoted(const std::vector<std::string>& words)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "\"" : i + 1 == words.size() ? "\" or \"" : "\", \"") + words[i];
    return words.empty() ? text : text + "\"";
}

}  // namespace

std::string CoupledInputRefusal(const CoupledInput& input, std::string_view name, const std::string& text)
{
    for (const std::string& word : input.texts)
        if (SameTextIgnoringCase(word, text))
            return {};
    if (!input.number)
        return input.texts.empty()
                   ? std::string()
                   : std::string(name) + " takes " + Quoted(input.texts) + ": \"" + text + "\" is none of them";
    double value = 0;
    if (!FiniteNumber(text, value))
        return std::string(name) + " takes a number" + (input.texts.empty() ? "" : " or " + Quoted(input.texts)) +
               ": \"" + text + "\" is none";
    if ((input.aboveLowest ? value > input.lowest : value >= input.lowest) && value <= input.highest)
        return {};
    const std::string unit = input.unit.empty() ? "" : " " + input.unit;
    const std::string most = " (at most " + Shortest(FLT_MAX) + ", the largest single-precision number)";
    const std::string range =
        input.aboveLowest && input.highest >= FLT_MAX ? "above " + Shortest(input.lowest) + unit + most
        : input.highest >= FLT_MAX                    ? Shortest(input.lowest) + unit + " or more" + most
        : input.lowest <= -FLT_MAX                    ? "at most " + Shortest(input.highest) + unit
                                   : "from " + Shortest(input.lowest) + " to " + Shortest(input.highest) + unit;
    if (input.lowest <= -FLT_MAX && input.highest >= FLT_MAX)
        return std::string(name) + " must lie within single precision (at most " + Shortest(FLT_MAX) +
               " either side of 0): " + text + " is outside that";
    return std::string(name) + " must be " + range + ": " + text + " is outside that";
}

}  // namespace velda::frontend
