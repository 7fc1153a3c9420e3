/*
 * Builds today's date by copying the date part of a format from left to right, with yyyy, dd and
 * mm replaced by zero-padded numbers and other characters kept.
 */
#include "works/works_text.h"

#include <QDate>

namespace velda::frontend {

std::string TodayText(const std::string& dateFormat)
{
    // Without a blank, find gives npos and substr keeps the whole text; a leading blank leaves
    // nothing, and the default applies.
    std::string datePart = dateFormat.substr(0, dateFormat.find(' '));
    if (datePart.empty())
        datePart = "dd/mm/yyyy";
    const QDate today = QDate::currentDate();
    std::string text;
    for (std::size_t i = 0; i < datePart.size();) {
        if (datePart.compare(i, 4, "yyyy") == 0) {
            text += QString::number(today.year()).rightJustified(4, '0').toStdString();
            i += 4;
        } else if (datePart.compare(i, 2, "dd") == 0) {
            text += QString::number(today.day()).rightJustified(2, '0').toStdString();
            i += 2;
        } else if (datePart.compare(i, 2, "mm") == 0) {
            text += QString::number(today.month()).rightJustified(2, '0').toStdString();
            i += 2;
        } else {
            text += datePart[i++];
        }
    }
    return text;
}

}  // namespace velda::frontend
