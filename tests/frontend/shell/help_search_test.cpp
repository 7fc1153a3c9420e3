// Help's search of the local pages: which pages hold every word asked, in which
// order, and the page of links the help window shows for them.

#include "shell/help_search.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {
namespace {

using testing::TempFolder;
using testing::WriteFile;

class HelpSearchTest : public ::testing::Test {
protected:
    HelpSearchTest()
    {
        WriteFile(folder / "index.html", "<html><head><title>VELDA help</title></head><body><h1>Contents</h1>"
                                         "<a href=\"runs.html\">Runs</a> <a href=\"settlers.html\">Tanks</a>"
                                         "</body></html>");
        WriteFile(folder / "runs.html",
                  "<html><head><title>Runs</title><style>p { color: settler }</style></head><body>"
                  "<p>A run settles the works; the Settler&#39;s sludge &amp; its <b>blanket</b> are"
                  " shown.</p><script>var settler = 1;</script></body></html>");
        WriteFile(folder / "settlers.html", "<html><body><h1>Final settlers &lt;all&gt;</h1>"
                                            "<p>A settler's blanket rises; a SETTLER thickens its sludge. "
                                            "Settler, settler.</p></body></html>");
        WriteFile(folder / "notes.txt", "settler settler settler");  // no page
    }
    std::vector<std::string> Titles(std::string_view words) const
    {
        std::vector<std::string> titles;
        for (const HelpSearchHit& hit : SearchHelpPages(folder.path(), words))
            titles.push_back(hit.title);
        return titles;
    }

    TempFolder folder;
};

TEST_F(HelpSearchTest, APageMatchesWhenItsTextHoldsEveryWordMostMatchesFirst)
{
    struct Case {
        const char* words;
        std::vector<std::string> titles;
    };
    const std::vector<Case> cases = {
        // Case apart; a word matches inside longer ones; the markup, the style and the
        // script are no text; the page without a title is named by its heading.
        {"settler", {"Final settlers <all>", "Runs"}},
        {"SLUDGE blanket", {"Final settlers <all>", "Runs"}},
        {"settles", {"Runs"}},
        {"sludge & its", {"Runs"}},                            // an entity reads as its character
        {"settler contents", {}},                              // every word, not any
        {"color", {}},                                         // in the style only
        {"var", {}},                                           // in the script only
        {"href", {}},                                          // in the markup only
        {"", {"Final settlers <all>", "Runs", "VELDA help"}},  // no words: every page, by title
    };
    for (const Case& c : cases)
        EXPECT_EQ(Titles(c.words), c.titles) << "'" << c.words << "'";
    // The counts order them: five on the settlers' page against the run page's one.
    const std::vector<HelpSearchHit> hits = SearchHelpPages(folder.path(), "settler");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].matches, 5);  // "settlers" in the heading and four in the text
    EXPECT_EQ(hits[1].matches, 1);
    EXPECT_EQ(hits[1].page, folder / "runs.html");
    EXPECT_EQ(hits[1].excerpt, "Runs A run settles the works; the Settler's sludge & its blanket are shown.");
    EXPECT_TRUE(SearchHelpPages(folder / "none", "settler").empty());
}

TEST_F(HelpSearchTest, ThePageOfHitsLinksEachPageAndSaysWhatWasSearched)
{
    const std::string found = HelpSearchPage(SearchHelpPages(folder.path(), "blanket"), "blanket");
    EXPECT_NE(found.find("<h1>Search: blanket</h1>"), std::string::npos);
    EXPECT_NE(found.find("2 pages hold all of these words."), std::string::npos);
    EXPECT_NE(found.find("href=\"file://" + (folder / "settlers.html").generic_string() + "\""), std::string::npos);
    EXPECT_NE(found.find(">Final settlers &lt;all&gt;</a>"), std::string::npos);  // the title escaped once more
    const std::string none = HelpSearchPage({}, "<b>x</b>");
    EXPECT_NE(none.find("<h1>Search: &lt;b&gt;x&lt;/b&gt;</h1>"), std::string::npos);
    EXPECT_NE(none.find("No help page holds all of these words."), std::string::npos);
    EXPECT_EQ(none.find("<li>"), std::string::npos);
    // A folder whose name needs escaping in an address.
    WriteFile(folder / "my help" / "a.html", "<title>A</title>");
    const std::string spaced = HelpSearchPage(SearchHelpPages(folder / "my help", ""), "");
    EXPECT_NE(spaced.find("my%20help/a.html\""), std::string::npos);
}

// The program's own help pages, in SI units and in US units, answer the words a
// person looks for in them.
TEST(HelpSearch, TheProgramsHelpFindsItsOwnSubjects)
{
    const char* program = std::getenv("VELDA_TEST_PROGRAM_FOLDER");
    ASSERT_NE(program, nullptr);
    for (const char* units : {"velda", "velda_us"}) {
        const std::filesystem::path help = std::filesystem::path(program) / "help" / units;
        ASSERT_TRUE(std::filesystem::exists(help / "index.html")) << help;
        for (const char* words : {"warm start", "Sankey", "digester", "thickener", "gas holder", "mass balance"}) {
            const std::vector<HelpSearchHit> hits = SearchHelpPages(help, words);
            ASSERT_FALSE(hits.empty()) << units << ": " << words;
            EXPECT_FALSE(hits.front().excerpt.empty()) << units << ": " << words;
        }
    }
}

TEST(HelpPageText, ReadsAsItsTextWithOneBlankBetweenWords)
{
    EXPECT_EQ(HelpPageText("<p>Two\n\n  lines&nbsp;and</p><p>a &quot;quote&quot;</p>"), "Two lines and a \"quote\"");
    EXPECT_EQ(HelpPageText("a &unknown; b"), "a &unknown; b");
    EXPECT_EQ(HelpPageText("<script>never"), "");  // a script that does not end
    EXPECT_EQ(HelpPageText("text <b"), "text");    // a tag that does not end
}

}  // namespace
}  // namespace velda::frontend
