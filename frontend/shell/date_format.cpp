/*
 * Picks one of three fixed format strings from nothing but the digits that open a sample date.
 */
#include "shell/date_format.h"

#include <QDate>
#include <QLocale>

namespace velda::frontend {

std::string DateFormatFromSample(std::string_view sample)
{
    std::size_t digits = 0;
    while (digits < sample.size() && sample[digits] >= '0' && sample[digits] <= '9')
        ++digits;
    // "31.12.95" gives "31"; an empty sample or one opening with another character gives an empty
    // view, so year first.
    std::string_view leading = sample.substr(0, digits);
    if (leading == "31")
        return "dd/mm/yyyy hh:nn";
    if (leading == "12")
        return "mm/dd/yyyy hh:nn";
    return "yyyy/mm/dd hh:nn";
}

std::string LocaleDateFormat()
{
    QString sample = QLocale::system().toString(QDate(1995, 12, 31), QLocale::ShortFormat);
    return DateFormatFromSample(sample.toStdString());
}

}  // namespace velda::frontend
