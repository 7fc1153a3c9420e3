#pragma once
// How a text box is laid out for printing: the heading in bold and two empty
// lines; then the text unchanged when it fits the width limit, otherwise
// paragraph by paragraph, long paragraphs wrapped at blanks.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

struct PrintLine {
    std::string text;
    bool bold = false;
};

// measure gives the printed width of one line, in the unit of the limit.
std::vector<PrintLine> LayoutPrintedText(std::string_view heading, std::string_view text, double limit,
                                         const std::function<double(std::string_view)>& measure);

}  // namespace velda::frontend
