#include "shell/help_search.h"

#include "shell/file_door.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace velda::frontend {

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;)
        words.push_back(Lower(word));
    return words;
}

std::string Escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The text between <tag> and </tag>, without regard to case; empty when there is none.
std::string Element(std::string_view html, std::string_view tag)
{
    const std::string lower = Lower(html);
    const std::size_t open = lower.find("<" + std::string(tag));
    if (open == std::string::npos)
        return {};
    const std::size_t start = lower.find('>', open);
    const std::size_t end = start == std::string::npos ? start : lower.find("</" + std::string(tag), start);
    if (end == std::string::npos)
        return {};
    return HelpPageText(html.substr(start + 1, end - start - 1));
}

// A file's address for a link: the bytes beyond the unreserved ones percent-encoded.
std::string FileAddress(const std::filesystem::path& file)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (unsigned char c : std::filesystem::absolute(file).generic_string()) {
        if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 15];
        }
    }
    return address;
}

// A whole UTF-8 sequence is never cut: an excerpt starts and ends between characters.
std::size_t CharacterStart(const std::string& text, std::size_t at)
{
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

}  // namespace

std::string HelpPageText(std::string_view html)
{
    static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&amp;", "&"}, {"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
        {"&#39;", "'"}, {"&apos;", "'"}, {"&nbsp;", " "}};
    std::string text;
    bool blank = true;  // no blank at the start, none doubled
    const auto put = [&text, &blank](std::string_view piece) {
        for (char c : piece) {
            const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
            if (space && blank)
                continue;
            text += space ? ' ' : c;
            blank = space;
        }
    };
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            // Scripts and styles are no text; every other tag stands as a blank.
            const std::string head = Lower(html.substr(i, 8));
            for (std::string_view skipped : {"script", "style"})
                if (head.rfind("<" + std::string(skipped), 0) == 0) {
                    const std::size_t end = Lower(html.substr(i)).find("</" + std::string(skipped));
                    i = end == std::string::npos ? html.size() : i + end;
                    break;
                }
            const std::size_t close = html.find('>', i);
            i = close == std::string_view::npos ? html.size() : close + 1;
            put(" ");
            continue;
        }
        if (html[i] == '&') {
            bool known = false;
            for (const auto& [entity, character] : kEntities)
                if (html.substr(i, entity.size()) == entity) {
                    put(character);
                    i += entity.size();
                    known = true;
                    break;
                }
            if (known)
                continue;
        }
        put(html.substr(i, 1));
        ++i;
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::vector<HelpSearchHit> SearchHelpPages(const std::filesystem::path& folder, std::string_view words)
{
    const std::vector<std::string> wanted = Words(words);
    std::vector<HelpSearchHit> hits;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& page = it->path();
        std::string extension = Lower(page.extension().string());
        if ((extension != ".html" && extension != ".htm") || !it->is_regular_file(ec))
            continue;
        std::string why;
        const std::optional<std::string> read = ReadWholeFile(page, "a help page", std::uintmax_t{64} << 20, why);
        if (!read)
            continue;
        const std::string& html = *read;
        HelpSearchHit hit;
        hit.page = page;
        hit.title = Element(html, "title");
        if (hit.title.empty())
            hit.title = Element(html, "h1");
        if (hit.title.empty())
            hit.title = page.filename().string();
        const std::string text = HelpPageText(html);
        const std::string lower = Lower(text);
        std::size_t first = std::string::npos;
        bool all = true;
        for (const std::string& word : wanted) {
            int found = 0;
            for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + word.size())) {
                ++found;
                first = std::min(first, at);
            }
            all = all && found > 0;
            hit.matches += found;
        }
        if (!all)
            continue;
        if (first != std::string::npos) {
            // Some forty characters before the first word found and a hundred after it.
            const std::size_t from = CharacterStart(text, first > 40 ? first - 40 : 0);
            const std::size_t to = CharacterStart(text, std::min(text.size(), first + 100));
            hit.excerpt = (from > 0 ? "..." : "") + text.substr(from, to - from) + (to < text.size() ? "..." : "");
        }
        hits.push_back(std::move(hit));
    }
    std::sort(hits.begin(), hits.end(), [](const HelpSearchHit& a, const HelpSearchHit& b) {
        if (a.matches != b.matches)
            return a.matches > b.matches;
        return Lower(a.title) < Lower(b.title);
    });
    return hits;
}

std::string HelpSearchPage(const std::vector<HelpSearchHit>& hits, std::string_view words)
{
    const bool asked = !Words(words).empty();
    std::string html = "<html><head><meta charset=\"utf-8\"><title>Search</title></head><body>";
    if (!asked)
        html += "<h1>Help pages</h1><p>Type words in the Search field and press Enter to find the pages that "
                "hold them all.</p>";
    else if (hits.empty())
        html += "<h1>Search: " + Escaped(words) + "</h1><p>No help page holds all of these words.</p>";
    else
        html += "<h1>Search: " + Escaped(words) + "</h1><p>" + std::to_string(hits.size()) +
                (hits.size() == 1 ? " page holds" : " pages hold") + " all of these words.</p>";
    html += "<ul>";
    for (const HelpSearchHit& hit : hits) {
        // The page's own address, so that the link opens it whatever page the window showed before.
        html += "<li><a href=\"" + FileAddress(hit.page) + "\">" + Escaped(hit.title) + "</a>";
        if (!hit.excerpt.empty())
            html += "<br>" + Escaped(hit.excerpt);
        html += "</li>";
    }
    html += "</ul></body></html>";
    return html;
}

}  // namespace velda::frontend
