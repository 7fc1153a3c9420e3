#include "shell/print_layout.h"

#include <algorithm>

namespace velda::frontend {

namespace {

// Splits at CR LF (and at a lone LF, which a text box may hold too).
std::vector<std::string_view> Paragraphs(std::string_view text)
{
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    while (true) {
        std::size_t lf = text.find('\n', start);
        std::string_view line = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        paragraphs.push_back(line);
        if (lf == std::string_view::npos)
            return paragraphs;
        start = lf + 1;
    }
}

}  // namespace

std::vector<PrintLine> LayoutPrintedText(std::string_view heading, std::string_view text, double limit,
                                         const std::function<double(std::string_view)>& measure)
{
    std::vector<PrintLine> lines;
    if (!heading.empty()) {
        lines.push_back({std::string(heading), true});
        lines.push_back({});
        lines.push_back({});
    }
    const auto paragraphs = Paragraphs(text);
    double widest = 0;
    for (auto p : paragraphs)
        widest = std::max(widest, measure(p));
    if (widest <= limit) {
        for (auto p : paragraphs)
            lines.push_back({std::string(p)});
        return lines;
    }
    for (auto paragraph : paragraphs) {
        if (measure(paragraph) <= limit) {
            lines.push_back({std::string(paragraph)});
            continue;
        }
        // Words joined by one blank; the first line of a paragraph starts with one.
        std::string line;
        std::size_t pos = 0;
        while (pos <= paragraph.size()) {
            std::size_t blank = paragraph.find(' ', pos);
            std::string_view word =
                paragraph.substr(pos, blank == std::string_view::npos ? std::string_view::npos : blank - pos);
            pos = blank == std::string_view::npos ? paragraph.size() + 1 : blank + 1;
            if (word.empty())
                continue;
            std::string candidate = line + " " + std::string(word);
            // A word too long for any line goes on a line of its own, never after an empty one.
            if (!line.empty() && measure(candidate) > limit) {
                lines.push_back({line});
                line = std::string(word);
            } else {
                line = candidate;
            }
        }
        if (!line.empty())
            lines.push_back({line});
    }
    return lines;
}

}  // namespace velda::frontend
