/*
 * Holds the conversions between numbers and text that dialog values rest on. NumberText writes a
 * double with up to fifteen significant digits, and ScanNumber reads one from the front of a text.
 * LeadingNumber and IsNumericText share that scanner but differ in strictness: the first takes
 * whatever number the text begins with, the second demands that the whole text be one. DialogValue
 * uses these so that a value can be asked for as text or as number, whichever it holds.
 */
#include "dialogs/dialog_item.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cctype>

namespace velda::frontend {

bool DialogControlType::IsKnown(std::string_view type) { return std::find(All.begin(), All.end(), type) != All.end(); }

std::string DialogValue::text() const
{
    if (const auto* s = std::get_if<std::string>(&value_))
        return *s;
    if (const auto* d = std::get_if<double>(&value_))
        return NumberText(*d);
    return {};
}

double DialogValue::number() const
{
    if (const auto* d = std::get_if<double>(&value_))
        return *d;
    if (const auto* s = std::get_if<std::string>(&value_))
        return LeadingNumber(*s);
    return 0;
}

// Two numbers compare exactly; any other pairing compares as text. The number 5 therefore equals
// the text "5" but not "5.0".
bool DialogValue::sameAs(const DialogValue& other) const
{
    if (isNumber() && other.isNumber())
        return number() == other.number();
    return text() == other.text();
}

std::string NumberText(double value)
{
    // NaN and infinity print without an exponent, which the parsing below relies on finding.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";
    // Fifteen significant digits, as many as a double holds reliably.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    std::string text(buffer);
    const std::size_t e = text.find('e');
    // The exponent is read after printing, so a carry from rounding is already in it: a value that
    // rounds up to 1E+15 gets 15, not 14.
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);
    const bool negative = mantissa.front() == '-';
    if (negative)
        mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // 0.00012 has digits "12" and exponent -4, so three zeros follow the point. 1234.5 has digits
    // "12345" and exponent 3, so the point goes after four digits. 1200 has only "12" and is
    // filled up with two zeros.
    if (exponent >= -6 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole);
                out += '.';
                out += digits.substr(whole);
            }
        }
        return out;
    }
    // Outside that range one digit stands before the point: 0.00000015 becomes "1.5E-07".
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exponentText;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads a number from the front of the text with the blanks taken out; the
// count of characters used (0 when no digit was found).
std::size_t ScanNumber(const std::string& s, double& value)
{
    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            number += s[i++];
            digits = true;
        }
    }
    // A sign or a point alone is no number.
    if (!digits) {
        value = 0;
        return 0;
    }
    // D is accepted as an exponent letter and passed on as e, which strtod understands. The letter
    // counts only when digits follow: "5days" uses one character and gives 5, while "5d3" gives
    // 5000.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        bool exponentDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exponent += s[j++];
            exponentDigits = true;
        }
        if (exponentDigits) {
            number += exponent;
            i = j;
        }
    }
    value = std::strtod(number.c_str(), nullptr);
    return i;
}

}  // namespace

double LeadingNumber(std::string_view text)
{
    // Inner blanks go too, so "1 200" reads as 1200; IsNumericText strips only the ends and
    // rejects that text.
    std::string compact;
    for (char c : text)
        if (!IsBlank(c))
            compact += c;
    double value = 0;
    ScanNumber(compact, value);
    return value;
}

bool IsNumericText(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // Without this test an empty text would pass, as 0 characters used equals its length.
    if (text.empty())
        return false;
    const std::string s(text);
    double value = 0;
    return ScanNumber(s, value) == s.size();
}

std::string WholeNumberText(double value)
{
    // Halves go away from zero: 2.5 gives "3" and -2.5 gives "-3".
    const double whole = std::round(value);
    return NumberText(whole == 0 ? 0.0 : whole);
}

}  // namespace velda::frontend
