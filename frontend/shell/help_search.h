#pragma once
// The search of Help: the local help pages that hold every word asked, read as
// their text (markup left out), and the page of links that the help window
// shows for them. Asked for no words, it lists every page, as an index.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

struct HelpSearchHit {
    std::filesystem::path page;
    std::string title;    // the page's title, else its file name
    std::string excerpt;  // the text around the first word found; empty without words
    int matches = 0;      // how often the words stand in the page's text
};

// The words taken apart at blanks and compared without regard to case; a page
// matches when its text holds each of them. Most matches first, then by title.
std::vector<HelpSearchHit> SearchHelpPages(const std::filesystem::path& folder, std::string_view words);

// A help page's text as it reads: its markup, scripts and styles left out, the
// common character entities as their characters, runs of blanks as one.
std::string HelpPageText(std::string_view html);

// The page that the help window shows for the hits: a heading that says what
// was searched and how many pages hold it, then each page as a link with its
// excerpt.
std::string HelpSearchPage(const std::vector<HelpSearchHit>& hits, std::string_view words);

}  // namespace velda::frontend
