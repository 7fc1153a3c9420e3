#include "shell/line_fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace velda::frontend {

namespace {

// The number a field begins with, as a reader of text numbers takes it: its
// leading sign, digits, point and exponent; 0 when it begins with none.
double LeadingNumber(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    std::size_t start = i;
    if (i < field.size() && field[i] == '+')
        start = ++i;
    if (i < field.size() && field[i] == '-')
        ++i;
    const auto digits = [&] {
        while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])))
            ++i;
    };
    digits();
    if (i < field.size() && field[i] == '.') {
        ++i;
        digits();
    }
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        const std::size_t mantissaEnd = i++;
        if (i < field.size() && (field[i] == '+' || field[i] == '-'))
            ++i;
        const std::size_t exponent = i;
        digits();
        if (i == exponent)
            i = mantissaEnd;
    }
    double value = 0;
    std::from_chars(field.data() + start, field.data() + i, value);
    return value;
}

std::string TrimLeft(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

// Where the field at the start of the text ends: its ", " or its blank, whichever comes first.
std::size_t FieldEnd(const std::string& text) { return std::min(text.find(", "), text.find(' ')); }

}  // namespace

float NthNumberInLine(std::string& text, int n)
{
    if (n == -1)
        return 0;
    text = TrimLeft(text) + " ";
    std::size_t end = FieldEnd(text);
    for (int field = 2; field <= n && end != std::string::npos; ++field) {
        do {
            text = TrimLeft(text.substr(end + 1));
            end = FieldEnd(text);
        } while (end != std::string::npos && LeadingNumber(text.substr(0, end)) == 0 &&
                 text.substr(0, end).find('0') == std::string::npos);
    }
    if (end == std::string::npos)
        return 0;
    return static_cast<float>(LeadingNumber(text.substr(0, end)));
}

std::string NthFieldInLine(std::string_view line, int n, bool commaFlag)
{
    std::string text = TrimLeft(line) + " ";
    if (n == -1 || text == " ")
        return " ";
    const auto comma = [&] {
        if (!commaFlag)
            return;
        if (const std::size_t at = text.find(", "); at != std::string::npos)
            text[at] = '.';
    };
    comma();
    std::size_t begin = 0;
    std::size_t end = 0;
    if (text.front() == '"') {
        begin = 1;
        end = text.find('"', 1);
        if (end == std::string::npos)
            end = text.size() - 1;
    } else {
        end = text.find(' ');
    }
    for (int field = 2; field <= n; ++field) {
        text = TrimLeft(text.substr(end + 1)) + " ";
        comma();
        begin = 0;
        end = text.find(' ');
    }
    return text.substr(begin, end - begin);
}

}  // namespace velda::frontend
