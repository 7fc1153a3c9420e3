/*
 * Converts between calendar dates, day serials and text. Typed text goes through ParseDateText,
 * which sorts its numbers into day, month and year and leaves the check of the ranges to
 * DateSerial. FormatDateSerial goes the other way, splitting a serial into a whole day and the
 * seconds of that day. Both directions count days from 1970 internally and shift by SerialZero, so
 * the two civil-date helpers must stay exact inverses.
 */
#include "dialogs/dialog_dates.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace velda::frontend {

namespace {

// Days from 1 January 1970 of a proleptic Gregorian date.
long DaysFromCivil(long y, unsigned m, unsigned d)
{
    // Years run from March here, so January and February belong to the year before and a leap day
    // falls at the very end of its year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: year -1 must fall in
    // era -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March as 0. For 30 December the month part is (153 * 9 + 2) /
    // 5 = 275, and 275 + 30 - 1 = 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& year, int& month, int& day)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of the day count first, so that dividing by 365 gives the year of
    // the era, 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months since March, 0 to 11. Day 304 gives 1522 / 153 = 9, which is December; 10 and 11 are
    // January and February, and these move the year on by one below.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Works out as -25569, so subtracting it turns a 1970 day count into a serial and adding it turns
// a serial back.
const long SerialZero = DaysFromCivil(1899, 12, 30);

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

}  // namespace

std::optional<double> DateSerial(int year, int month, int day, int hour, int minute, int second)
{
    // The month is checked before DaysInMonth runs, since that function indexes its table with it
    // unchecked.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - SerialZero;
    // Noon on 1 January 1900 is 2 days plus 43200 / 86400, so 2.5.
    return static_cast<double>(days) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

std::string DateFormatAsRead(std::string_view format)
{
    std::string text(format);
    std::replace(text.begin(), text.end(), 'n', 'm');
    return text;
}

std::string FormatDateSerial(double serial, std::string_view format)
{
    // floor rather than truncation keeps the time of day from 0 up for serials before the zero day
    // too.
    double whole = std::floor(serial);
    long seconds = std::lround((serial - whole) * 86400.0);
    // Rounding can reach a full day: 2.999999 gives 86400 seconds, which has to become midnight of
    // day 3 instead of hour 24.
    if (seconds >= 86400) {
        whole += 1;
        seconds -= 86400;
    }
    int year = 0, month = 0, day = 0;
    CivilFromDays(static_cast<long>(whole) + SerialZero, year, month, day);
    const int hour = static_cast<int>(seconds / 3600);
    const int minute = static_cast<int>(seconds / 60 % 60);
    const int second = static_cast<int>(seconds % 60);

    std::string out;
    std::size_t i = 0;
    auto put = [&out](int value, int width) {
        char text[16];
        std::snprintf(text, sizeof text, "%0*d", width, value);
        out += text;
    };
    // Takes one run of equal letters at a time, ignoring case. 2.75 in "dd/mm/yyyy hh:nn" gives
    // "01/01/1900 18:00"; m is the month even after hours, minutes need n.
    while (i < format.size()) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        std::size_t run = 1;
        while (i + run < format.size() && std::tolower(static_cast<unsigned char>(format[i + run])) == c)
            ++run;
        switch (c) {
        case 'd': put(day, run >= 2 ? 2 : 1); break;
        case 'm': put(month, run >= 2 ? 2 : 1); break;
        case 'y': run >= 4 ? put(year, 4) : put(year % 100, 2); break;
        case 'h': put(hour, run >= 2 ? 2 : 1); break;
        case 'n': put(minute, run >= 2 ? 2 : 1); break;
        case 's': put(second, run >= 2 ? 2 : 1); break;
        default: out.append(format.substr(i, run)); break;
        }
        i += run;
    }
    return out;
}

std::optional<double> ParseDateText(std::string_view text, std::string_view format)
{
    std::vector<std::string> numbers;
    std::string current;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            current += c;
        } else {
            if (!current.empty())
                numbers.push_back(current);
            current.clear();
            if (c != ' ' && c != '/' && c != '-' && c != '.' && c != ':' && c != '\t')
                return std::nullopt;
        }
    }
    if (!current.empty())
        numbers.push_back(current);
    if (numbers.size() < 3 || numbers.size() > 6)
        return std::nullopt;
    // Four digits at most also keeps the std::stoi calls below within range.
    for (const std::string& n : numbers)
        if (n.size() > 4)
            return std::nullopt;

    // The order of day, month and year follows the format's first letter.
    char first = 'd';
    for (char c : format) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == 'd' || lower == 'm' || lower == 'y') {
            first = lower;
            break;
        }
    }
    // A leading four-digit number overrides the format, so "2024-03-05" is 5 March under
    // "dd/mm/yyyy" as well.
    if (numbers[0].size() == 4)
        first = 'y';
    int day = 0, month = 0, year = 0;
    std::string yearText;
    switch (first) {
    case 'm':
        month = std::stoi(numbers[0]);
        day = std::stoi(numbers[1]);
        yearText = numbers[2];
        break;
    case 'y':
        yearText = numbers[0];
        month = std::stoi(numbers[1]);
        day = std::stoi(numbers[2]);
        break;
    default:
        day = std::stoi(numbers[0]);
        month = std::stoi(numbers[1]);
        yearText = numbers[2];
        break;
    }
    year = std::stoi(yearText);
    if (yearText.size() <= 2)
        year += year < 30 ? 2000 : 1900;
    else if (yearText.size() == 3)
        return std::nullopt;
    const int hour = numbers.size() > 3 ? std::stoi(numbers[3]) : 0;
    const int minute = numbers.size() > 4 ? std::stoi(numbers[4]) : 0;
    const int second = numbers.size() > 5 ? std::stoi(numbers[5]) : 0;
    return DateSerial(year, month, day, hour, minute, second);
}

}  // namespace velda::frontend
