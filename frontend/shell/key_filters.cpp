#include "shell/key_filters.h"

#include <string>

namespace velda::frontend {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperText(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = Upper(c);
    return out;
}

bool IsControl(char key) { return static_cast<unsigned char>(key) < ' '; }

bool AcceptRealKey(std::string_view remaining, char key, bool leadingSign)
{
    if (IsControl(key))
        return true;
    const char k = Upper(key);
    if (std::string_view("0123456789+-.,E").find(k) == std::string_view::npos)
        return false;
    const std::string text = UpperText(remaining);
    const std::size_t e = text.find('E');
    const bool hasE = e != std::string::npos;

    switch (k) {
    case '.': return text.find('.') == std::string::npos && !hasE;
    case 'E': return !hasE && text != "+" && text != "-" && text != ".";
    case '+':
    case '-': return (leadingSign && text.empty()) || (!text.empty() && text.back() == 'E');
    default:  // a digit or ","
        if (hasE) {
            std::string_view exponent = std::string_view(text).substr(e + 1);
            if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-'))
                exponent.remove_prefix(1);
            return exponent.size() != 2;
        }
        return true;
    }
}

}  // namespace

bool AcceptSignedNumberKey(std::string_view remaining, char key) { return AcceptRealKey(remaining, key, true); }

bool AcceptUnsignedNumberKey(std::string_view remaining, char key) { return AcceptRealKey(remaining, key, false); }

bool AcceptIntegerKey(std::string_view remaining, char key)
{
    if (IsControl(key))
        return true;
    if (key >= '0' && key <= '9')
        return true;
    if (key == '+' || key == '-')
        return remaining.empty();
    return false;
}

}  // namespace velda::frontend
