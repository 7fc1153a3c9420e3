#pragma once
// The lines of a unit's results file: the elapsed hours first, then the stage
// (or layer) number and the unit's values, items separated by ", " and each
// line ended by CR LF. Numbers are written whatever the locale with a point:
// in the general form (up to 7 significant digits for a single, 15 for a
// double, "E" with a sign and two digits for very large or small values), or,
// for the modules whose files are written in the platform's list-output form,
// with a blank before a value that is not negative, no zero before the point
// of a value between -1 and 1, and a blank after.

#include <cstdint>
#include <ostream>
#include <string>

namespace velda::frontend {

enum class NumberForm { General, ListOutput };

std::string SingleText(float value, NumberForm form = NumberForm::General);
std::string DoubleText(double value, NumberForm form = NumberForm::General);
std::string IntegerText(std::int32_t value, NumberForm form = NumberForm::General);
// The same texts as SingleText and DoubleText, appended to a line.
void AppendSingleText(std::string& out, float value, NumberForm form = NumberForm::General);
void AppendDoubleText(std::string& out, double value, NumberForm form = NumberForm::General);

class ResultsLine {
public:
    explicit ResultsLine(NumberForm form = NumberForm::General) : form_(form) {}

    ResultsLine& Double(double value);
    ResultsLine& Single(float value);
    ResultsLine& Integer(std::int32_t value) { return Item(IntegerText(value, form_)); }
    ResultsLine& Item(const std::string& text);

    // The items joined by ", " and ended by CR LF.
    std::string Text() const { return items_ + "\r\n"; }
    void WriteTo(std::ostream& out) const { out << Text(); }

private:
    void NextItem();

    NumberForm form_;
    std::string items_;
    bool first_ = true;
};

}  // namespace velda::frontend
