// The wizard's pages without a window: the marks that hold Next back, the checks on
// leaving a box and a page, the way between the pages, and what Finish hands on.

#include "flowsheet/wizard/wizard_pages.h"

#include "shell/unit_conversions.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

struct Answers {
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<bool> yes;  // answers to the questions, No when none is left
    std::vector<bool> settingWrites;
};

class WizardPagesTest : public ::testing::Test {
protected:
    WizardPages Make()
    {
        WizardPrompts p;
        p.message = [this](const std::string&, const std::string& text) { answers.messages.push_back(text); };
        p.askYesNo = [this](const std::string& title, const std::string& text) {
            answers.questions.push_back(title + ": " + text);
            if (answers.yes.empty())
                return false;
            const bool yes = answers.yes.front();
            answers.yes.pop_front();
            return yes;
        };
        p.wizardSettingOff = [this](bool write) { answers.settingWrites.push_back(write); };
        return WizardPages(units, p);
    }
    static void Enter(WizardPages& w, int box, const std::string& text)
    {
        w.SetText(box, text);
        w.LeaveBox(box);
    }
    static void Fill(WizardPages& w, const std::vector<std::pair<int, std::string>>& values)
    {
        for (const auto& [box, text] : values)
            Enter(w, box, text);
    }

    bool us = false;
    Conversions units{us};
    Answers answers;
};

TEST_F(WizardPagesTest, BuildMyOwnClosesAndEachSchemeWalksItsPages)
{
    WizardPages own = Make();
    own.SelectScheme(WizardScheme::BuildMyOwn);
    EXPECT_EQ(own.Next(), WizardStep::Closed);

    struct Case {
        WizardScheme scheme;
        std::vector<int> pages;
    };
    for (const Case& c : std::vector<Case>{{WizardScheme::Primary, {2, 10, 11}},
                                           {WizardScheme::ActivatedSludge, {3, 4, 10, 11}},
                                           {WizardScheme::TricklingFilter, {5, 6, 10, 11}},
                                           {WizardScheme::PrimaryActivatedSludge, {2, 3, 4, 10, 11}},
                                           {WizardScheme::PrimaryTricklingFilter, {2, 5, 6, 10, 11}},
                                           {WizardScheme::Contactor, {7, 8, 10, 11}},
                                           {WizardScheme::BatchReactor, {9, 10, 11}}}) {
        WizardPages w = Make();
        w.SelectScheme(c.scheme);
        std::vector<int> seen;
        // Moving on needs no entries here: the model leaves the button's state to the
        // view, and the page checks pass on the defaults below.
        Fill(w, {{33, "1000"}, {35, "4"}, {36, "5"}, {37, "1"}});  // KLa 0.5
        Fill(w, {{14, "10"}, {15, "1"}, {16, "1"}});               // disc area above pi D^2/4
        Fill(w, {{0, "100"}, {1, "50"}, {3, "1"}, {4, "1"}, {5, "8"}, {7, "1"}, {8, "3"}, {9, "1"}});
        while (w.Page() != 11) {
            const int before = w.Page();
            ASSERT_EQ(w.Next(), WizardStep::Moved) << "from page " << before;
            seen.push_back(w.Page());
            // The boxes of the page just reached take their values on it.
            Fill(w, {{33, "1000"},
                     {35, "4"},
                     {36, "5"},
                     {37, "1"},
                     {14, "10"},
                     {15, "1"},
                     {16, "1"},
                     {0, "100"},
                     {1, "50"},
                     {3, "1"},
                     {4, "1"},
                     {5, "8"},
                     {7, "1"},
                     {8, "3"},
                     {9, "1"}});
        }
        EXPECT_EQ(seen, c.pages) << static_cast<int>(c.scheme);
        EXPECT_STREQ(w.NextCaption(), "&Finish");
        EXPECT_EQ(w.Next(), WizardStep::Finish);
        // And back the same way, page by page, to page 1.
        std::vector<int> back;
        while (w.Page() != 1) {
            w.Previous();
            back.push_back(w.Page());
        }
        std::vector<int> expected(c.pages.rbegin() + 1, c.pages.rend());
        expected.push_back(1);
        EXPECT_EQ(back, expected) << static_cast<int>(c.scheme);
        EXPECT_FALSE(w.PreviousEnabled());
    }
}

TEST_F(WizardPagesTest, MarksHoldNextBackUntilEveryBoxOfThePageHoldsAValue)
{
    WizardPages w = Make();
    w.SelectScheme(WizardScheme::BatchReactor);
    ASSERT_EQ(w.Next(), WizardStep::Moved);
    ASSERT_EQ(w.Page(), 9);
    // The defaults of boxes 6, 10 and 12 are marked; the others are empty.
    EXPECT_TRUE(w.Marked(6));
    EXPECT_TRUE(w.Marked(10));
    EXPECT_TRUE(w.Marked(12));
    EXPECT_FALSE(w.NextEnabled());
    for (int box : {0, 1, 2, 3, 4, 5, 7, 8, 9, 11})
        w.SetText(box, "1");
    EXPECT_TRUE(w.NextEnabled());
    struct Case {
        int box;
        const char* text;
        bool marked;
    };
    for (const Case& c : std::vector<Case>{
             {6, "0", true}, {10, "0", true}, {6, "", false}, {5, "0", false}, {5, "", false}, {5, "abc", false}}) {
        w.SetText(c.box, c.text);
        EXPECT_EQ(w.Marked(c.box), c.marked) << c.box << " '" << c.text << "'";
        EXPECT_EQ(w.NextEnabled(), c.marked) << c.box << " '" << c.text << "'";
        w.SetText(c.box, "1");
    }
    // Box 34 (the anoxic volume) takes 0 too; pages 1 and 11 have no boxes.
    w.SetText(34, "0");
    EXPECT_TRUE(w.Marked(34));
    EXPECT_TRUE(WizardPages::BoxesOfPage(1).empty());
    EXPECT_EQ(WizardPages::BoxesOfPage(10), (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 47}));
}

TEST_F(WizardPagesTest, LeavingABoxChecksItsValueAndARefusedValueHoldsNextBack)
{
    WizardPages w = Make();
    w.SelectScheme(WizardScheme::ActivatedSludge);
    w.Next();
    ASSERT_EQ(w.Page(), 3);
    struct Case {
        int box;
        const char* text;
        std::string message;  // empty: accepted
    };
    const std::vector<Case> cases = {{33, "0", WizardPages::EntryMessage(100)},
                                     {33, "-5", WizardPages::EntryMessage(101)},
                                     {35, "13", WizardPages::EntryMessage(102)},
                                     {35, "12", ""},
                                     {34, "250", ""},
                                     {35, "1", WizardPages::EntryMessage(106)},
                                     {35, "2", ""}};
    for (const Case& c : cases) {
        answers.messages.clear();
        Enter(w, c.box, c.text);
        if (c.message.empty()) {
            EXPECT_TRUE(answers.messages.empty()) << c.box << " " << c.text;
            EXPECT_TRUE(w.Marked(c.box));
        } else {
            ASSERT_EQ(answers.messages.size(), 1u) << c.box << " " << c.text;
            EXPECT_EQ(answers.messages[0], c.message);
            // Refused: the text stays, the value list keeps its earlier value and the
            // box holds Next back until its text changes.
            EXPECT_EQ(w.Text(c.box), c.text);
            EXPECT_FALSE(w.Marked(c.box));
        }
    }
    EXPECT_FLOAT_EQ(w.Inputs().aeration[2], 2);
    EXPECT_FLOAT_EQ(w.Inputs().aeration[1], 250);

    // Peaking factors 1.0 and 2.0 pass, 0.99 and 2.01 do not.
    WizardPages s = Make();
    s.SelectScheme(WizardScheme::Primary);
    s.Next();
    s.Next();
    ASSERT_EQ(s.Page(), 10);
    for (const auto& [text, message] :
         std::vector<std::pair<const char*, int>>{{"1.0", 0}, {"2.0", 0}, {"0.99", 103}, {"2.01", 104}}) {
        answers.messages.clear();
        Enter(s, 47, text);
        EXPECT_EQ(answers.messages,
                  message ? std::vector{WizardPages::EntryMessage(message)} : std::vector<std::string>{})
            << text;
    }
    EXPECT_FLOAT_EQ(s.Inputs().sewage[7], 2.0F);
    // A TKN below the ammonia warns and keeps both.
    answers.messages.clear();
    Enter(s, 44, "30");
    Enter(s, 45, "20");
    EXPECT_EQ(answers.messages, std::vector{WizardPages::EntryMessage(105)});
    EXPECT_FLOAT_EQ(s.Inputs().sewage[5], 20);
    // A box of another page stores nothing.
    Enter(s, 38, "500");
    EXPECT_FLOAT_EQ(s.Inputs().primary[0], 0);
}

TEST_F(WizardPagesTest, PageChecksAskBeforeGoingOnAndRefuseWhatTheBuildCouldNotDivideBy)
{
    WizardPages w = Make();
    w.SelectScheme(WizardScheme::ActivatedSludge);
    w.Next();
    // KLa = 1000 x 10 x 1 / (10 x 40) = 25 exactly: no question.
    Fill(w, {{33, "40"}, {34, "0"}, {35, "2"}, {36, "10"}, {37, "1"}});
    EXPECT_EQ(w.Next(), WizardStep::Moved);
    EXPECT_TRUE(answers.questions.empty());
    w.Previous();
    // 1000 x 10 x 1 / (10 x 32) = 31.25: asked; Yes keeps the page, No goes on.
    Enter(w, 33, "32");
    answers.yes = {true};
    EXPECT_EQ(w.Next(), WizardStep::Stayed);
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_EQ(answers.questions[0],
              "Activated Sludge Power Settings: The setting for power implies a KLa value > 25. It is unlikely that "
              "the value will exceed 25. The value you entered corresponds to a KLa of 31.3 Do you wish to change "
              "the values on this page?");
    EXPECT_EQ(w.Next(), WizardStep::Moved);
    w.Previous();
    // An anoxic volume not below the total volume is refused on the page.
    Enter(w, 34, "32");
    answers.messages.clear();
    EXPECT_EQ(w.Next(), WizardStep::Stayed);
    EXPECT_EQ(answers.messages, std::vector{WizardPages::EntryMessage(107)});

    // The disc check: an area equal to 3.1415 x D^2 / 4 passes.
    WizardPages r = Make();
    r.SelectScheme(WizardScheme::Contactor);
    r.Next();
    Fill(r, {{15, "2"}, {16, "3.1415"}});
    answers.questions.clear();
    EXPECT_EQ(r.Next(), WizardStep::Moved);
    EXPECT_TRUE(answers.questions.empty());
    r.Previous();
    Enter(r, 16, "3.14");
    EXPECT_EQ(r.Next(), WizardStep::Moved);  // asked, answered No
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_EQ(answers.questions[0], "RBC Disc Area: The setting for disc area is less than the PI r² formula, which "
                                    "would give an area of 3.1415. Do you wish to change your value for disc area?");

    // The batch reactor: a maximum equal to the minimum, then no time left to settle.
    WizardPages b = Make();
    b.SelectScheme(WizardScheme::BatchReactor);
    b.Next();
    Fill(b, {{0, "100"}, {1, "100"}, {3, "1"}, {4, "1"}, {5, "8"}, {7, "2"}, {8, "4"}, {9, "2"}});
    answers.messages.clear();
    EXPECT_EQ(b.Next(), WizardStep::Stayed);
    EXPECT_EQ(answers.messages, std::vector<std::string>{"The maximum volume is less than the minimum volume. You "
                                                         "must change this before you can proceed."});
    Enter(b, 1, "50");
    answers.messages.clear();
    EXPECT_EQ(b.Next(), WizardStep::Stayed);  // 8 - (0 + 2 + 4 + 2) = 0
    EXPECT_EQ(answers.messages, std::vector{WizardPages::EntryMessage(108)});
    Enter(b, 5, "9");
    EXPECT_EQ(b.Next(), WizardStep::Moved);
}

TEST_F(WizardPagesTest, ThePrimaryTanksBasisRestrictsTheNextUnitAndSetsTheSewagePage)
{
    WizardPages w = Make();
    w.SelectScheme(WizardScheme::PrimaryActivatedSludge);
    w.Next();
    w.Next();  // BOD-based primary tank
    ASSERT_EQ(w.Page(), 3);
    EXPECT_EQ(w.Option(WizardOptions::Aeration), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w.OptionEnabled(WizardOptions::Aeration, i));
    // The restrictions stay when the scheme changes.
    w.Previous();
    w.Previous();
    w.SelectScheme(WizardScheme::ActivatedSludge);
    w.Next();
    w.SelectOption(WizardOptions::Aeration, 2);
    EXPECT_EQ(w.Option(WizardOptions::Aeration), 0);
    EXPECT_EQ(w.Tooltip(42), "");

    // COD-based primary with a filter: the filter follows, and page 10 shows TKN.
    WizardPages f = Make();
    f.SelectScheme(WizardScheme::PrimaryTricklingFilter);
    f.Next();
    f.SelectOption(WizardOptions::PrimaryBasis, 1);
    f.Next();
    EXPECT_EQ(f.Option(WizardOptions::Filter), 1);
    EXPECT_FALSE(f.OptionEnabled(WizardOptions::Filter, 0));
    f.Next();
    f.Next();
    ASSERT_EQ(f.Page(), 10);
    EXPECT_EQ(f.Inputs().basis, DeterminandBasis::COD);
    EXPECT_EQ(f.Caption(42), "COD (mg/l)");
    EXPECT_EQ(f.Tooltip(42), "Total COD. This will be assumed to be 90% degradable,  AND 40% soluble.");
    EXPECT_TRUE(f.BoxShown(45));
    EXPECT_FALSE(f.Marked(45));

    // BOD: TKN hidden and passing.
    WizardPages p = Make();
    p.Next();
    p.Next();
    ASSERT_EQ(p.Page(), 10);
    EXPECT_EQ(p.Caption(42), "BOD (mg/l)");
    EXPECT_FALSE(p.BoxShown(45));
    EXPECT_TRUE(p.Marked(45));
    // Back from page 11 does not set page 10 up again: a mark set meanwhile stays.
    p.Next();
    p.SetText(45, "");
    p.Previous();
    EXPECT_FALSE(p.Marked(45));
}

TEST_F(WizardPagesTest, UsUnitsConvertOnStoringAndTheSettingGoesOffOnEveryClick)
{
    us = true;
    WizardPages w = Make();
    EXPECT_EQ(w.Caption(38), "Volume (gal)");
    w.ClickDoNotShow();
    w.ClickDoNotShow();
    w.ClickDoNotShow();
    w.Next();
    EXPECT_EQ(answers.settingWrites, (std::vector<bool>{true, true, true, false}));
    Enter(w, 39, "100");
    EXPECT_NEAR(w.Inputs().primary[1], 9.290304, 1e-4);
    w.Next();
    Enter(w, 41, "32");
    EXPECT_FLOAT_EQ(w.Inputs().sewage[1], 0);
    Enter(w, 41, "50");
    EXPECT_NEAR(w.Inputs().sewage[1], 10, 1e-5);
}

TEST(WizardKeys, TheFiltersSeeTheWholeText)
{
    struct Case {
        int box;
        const char* text;
        char key;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{40, "1.2", '.', false},
                                           {40, "12", '.', true},
                                           {40, "", 'a', false},
                                           {35, "", '-', true},
                                           {35, "3", '-', false},
                                           {35, "3", '.', false},
                                           {14, "3", '4', true},
                                           {40, "1", '\b', true}}) {
        EXPECT_EQ(WizardPages::KeyAccepted(c.box, c.text, c.key), c.accepted)
            << c.box << " '" << c.text << "' " << c.key;
    }
}

TEST(WizardKLa, EstimateFollowsItsFormula)
{
    EXPECT_FLOAT_EQ(EstimateKLa(10, 1, 40), 25);
    EXPECT_FLOAT_EQ(EstimateKLa(5, 1.5, 100), 7.5);
}

}  // namespace
}  // namespace velda::frontend::testing
