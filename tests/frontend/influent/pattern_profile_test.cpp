// Profiles made from patterns: the records of each pattern type, the running
// time sum, the step check against the run, the time dialog's round of asking,
// the name a profile is written under, and the "New profile" window's list,
// its buttons and its Delete and Create data file commands.

#include "pattern_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velda::frontend::testing {
namespace {

using PatternProfileTest = PatternFixture;

// Takes the record generator through the three types: hourly factors on the mean, the bare mean,
// and a sine about the mean. SetDefaultPattern starts each part afresh, so edits made for one type
// do not reach the next.
TEST_F(PatternProfileTest, RecordsOfEachPatternType)
{
    pattern->SetDefaultPattern(2, 0);
    for (std::size_t h = 0; h < 24; ++h)
        pattern->Current().Hourly[h].fill(0.5f + 0.05f * static_cast<float>(h));
    pattern->Current().Mean[50] = 4;  // an industrial component
    auto records = GenerateRecords(pattern->Current(), 48, 1);
    // Both ends count: hours 0 to 48 in steps of 1 make 49 records.
    ASSERT_EQ(records.size(), 49u);
    EXPECT_EQ(records.back().Time, 48);
    InfluentRecord at24 = records[24];
    // Hour 24 uses the factors of hour 0 again. The time is made equal so that the whole records
    // can be compared.
    at24.Time = 0;
    EXPECT_EQ(at24, records[0]);
    // Hour 5 has the factor 0.5 + 0.05 * 5 = 0.75, which turns the mean flow of 100 into 75.
    EXPECT_FLOAT_EQ(records[5].Flow, 100 * 0.75f);
    // Slot 50 of Mean comes out as ind[3], with the hourly factor applied as it is to the flow.
    EXPECT_FLOAT_EQ(records[5].ind[3], 4 * 0.75f);
    // At 23.5 h the factor is halfway between hour 23 and hour 0 of the next day.
    records = GenerateRecords(pattern->Current(), 23.5, 0.5);
    // Hour 23 holds 0.5 + 0.05 * 23 = 1.65 and hour 0 holds 0.5, so the factor is 1.075 and the
    // flow 107.5.
    EXPECT_FLOAT_EQ(records.back().Flow, 100 * (0.5f + 1.65f) / 2);

    pattern->SetDefaultPattern(1, 0);
    records = GenerateRecords(pattern->Current(), 10, 2);
    ASSERT_EQ(records.size(), 6u);
    for (const InfluentRecord& r : records) {
        EXPECT_EQ(r.Flow, 100);
        EXPECT_EQ(r.Standard(2), 150);
    }

    pattern->SetDefaultPattern(3, 0);
    records = GenerateRecords(pattern->Current(), 6, 6);
    EXPECT_FLOAT_EQ(records[0].Flow, 100) << "phase 0 gives the mean at hour 0";
    // At hour 6 the angle is about 1.573 radians, close to the sine's peak, so the flow is near
    // 150.
    EXPECT_FLOAT_EQ(records[1].Flow, static_cast<float>(100 + 100 * 0.5 * std::sin(0.26216054f * 6.0)));
    // With row 1 of the coefficients at zero the sine has no height, and the flow stays at its
    // mean.
    pattern->Current().Coefficient[1].fill(0);
    for (const InfluentRecord& r : GenerateRecords(pattern->Current(), 20, 1))
        EXPECT_FLOAT_EQ(r.Flow, 100);

    // The running sum decides the last record.
    EXPECT_EQ(GenerateRecords(pattern->Current(), 0.3, 0.1).size(), 3u);
    records = GenerateRecords(pattern->Current(), 1, 0.1);
    ASSERT_EQ(records.size(), 11u);
    // Here the rounding goes the other way: ten additions of 0.1 give 0.9999999999999999, which
    // still counts as within the end of 1.
    EXPECT_LT(records.back().Time, 1);
    // A step of 0 would not move the time on, so the result has to be an empty list and not a loop
    // without end.
    EXPECT_TRUE(GenerateRecords(pattern->Current(), 0, 0).empty());
}

TEST_F(PatternProfileTest, StepMustFitTheRunUnlessNoneIsOpen)
{
    struct Case {
        double step, input;
        bool fits;
    };
    // A step fits when it is a whole multiple of the run's input step: 0.75 / 0.25 is 3, but 0.2 /
    // 0.25 is 0.8. A step of 0 passes, a negative one does not, and an input step of 0 lets 0.3
    // through.
    for (const Case c : {Case{0.5, 1, false}, Case{2, 1, true}, Case{1, 0.25, true}, Case{0, 1, true},
                         Case{-1, 1, false}, Case{0.3, 0, true}, Case{0.75, 0.25, true}, Case{0.2, 0.25, false}})
        EXPECT_EQ(StepFitsRun(c.step, c.input), c.fits) << c.step << " / " << c.input;

    // The dialog comes back with the texts as left after 32273.
    std::vector<MessageNumber> shown;
    auto show = [&](MessageNumber n) { shown.push_back(n); };
    std::deque<std::pair<std::string, std::string>> typed = {{"0.5", "48"}, {"2", "48"}};
    std::vector<std::pair<std::string, std::string>> seen;
    auto dialog = [&](std::string& step, std::string& end) {
        // The texts are noted before they are overwritten, so seen holds what the dialog opened
        // with in each round.
        seen.emplace_back(step, end);
        // A round takes one scripted pair, so typed must hold as many pairs as the dialog is
        // shown.
        std::tie(step, end) = typed.front();
        typed.pop_front();
    };
    const auto times = AskProfileTimes(dialog, show, 1, 240);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->step, 2);
    EXPECT_EQ(times->endTime, 48);
    EXPECT_EQ(shown, std::vector<MessageNumber>{32273});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("1"), std::string("240")));
    // The second round opens on the rejected 0.5 and not on the 1 it started from, so the person
    // can correct what was typed.
    EXPECT_EQ(seen[1], std::make_pair(std::string("0.5"), std::string("48")));

    // End time 0, Cancel and an end before the step make nothing, silently.
    for (const auto& answer :
         {std::make_pair(std::string("1"), std::string("0")), std::make_pair(std::string(""), std::string("")),
          std::make_pair(std::string("4"), std::string("2"))}) {
        // A single pair is queued, which means that asking again would find the script empty.
        typed = {answer};
        EXPECT_FALSE(AskProfileTimes(dialog, show, 1, 240));
    }
    // The one message is still the 32273 of the first part.
    EXPECT_EQ(shown.size(), 1u);
    // With no run the step is not checked, nor divided by zero.
    typed = {{"0.3", "3"}};
    EXPECT_TRUE(AskProfileTimes(dialog, show, 0, 0));
}

TEST_F(PatternProfileTest, ProfileNamesAndFilters)
{
    // A name that already has a short extension is kept, even one of another kind such as .txt.
    // The seven letters of longext are not taken for an extension, so .INF is added after them.
    EXPECT_EQ(PatternProfileName("profile", 1), "profile.BOD");
    EXPECT_EQ(PatternProfileName("profile.txt", 1), "profile.txt");
    EXPECT_EQ(PatternProfileName("day.food", 50), "day.food");
    EXPECT_EQ(PatternProfileName("day", 50), "day.FOOD");
    EXPECT_EQ(PatternProfileName("a.b.longext", 0), "a.b.longext.INF");
    EXPECT_EQ(PatternProfileFilter(1), "*.bod *.BOD");
    // An unknown kind falls back to the plain influent extension.
    EXPECT_EQ(PatternProfileFilter(99), "*.inf *.INF");
}

TEST_F(PatternProfileTest, SelectionListsButtonsAndDelete)
{
    pattern->SetDefaultPattern(2, 0);
    pattern->Current().ID = 1;
    pattern->Current().Name = "Weekday";
    ASSERT_TRUE(pattern->WritePattern());
    // The same record is stored again under a second ID, which leaves Weekend as the current
    // pattern while both rows are in the table.
    pattern->Current().ID = 2;
    pattern->Current().Name = "Weekend";
    ASSERT_TRUE(pattern->WritePattern());

    PatternSelection window(*pattern, 0, 0, WindowPorts(), {});
    EXPECT_EQ(window.Entries().size(), 1u) << "no constant patterns stored";
    EXPECT_FALSE(window.DeleteEnabled()) << "(default) is selected";
    EXPECT_TRUE(window.EditEnabled());
    window.ChooseType(2);
    // Entry 0 is (default), so Weekday is entry 1 and Weekend entry 2.
    ASSERT_EQ(window.Entries().size(), 3u);
    EXPECT_EQ(window.Selected(), 2) << "the current pattern is selected by name";
    // An index of -1 means that nothing is selected, which must not be mistaken for the default at
    // index 0.
    window.Select(-1);
    EXPECT_FALSE(window.EditEnabled());
    EXPECT_FALSE(window.ProfileEnabled());
    EXPECT_FALSE(window.ProfileIsDefault());

    // Delete asks first, naming the pattern; No changes nothing.
    window.Select(1);
    answers = {answer::No};
    window.DeleteFormulae();
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].first, 32283);
    EXPECT_EQ(rec.messages[0].second, "\"Weekday\"");
    // The 24 hourly rows still being there shows that nothing was removed before the question was
    // answered.
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPatternDiurnal WHERE InfluentID = 1"), 24);
    answers = {answer::Yes};
    window.DeleteFormulae();
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPattern WHERE ID = 1"), 0);
    // The hourly rows have to go with their pattern, or they would be left under an ID that can be
    // given out again.
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPatternDiurnal WHERE InfluentID = 1"), 0);
    EXPECT_EQ(window.Entries().size(), 2u);
    // With Weekday gone the list is (default) and Weekend, so the same pattern moves from index 2
    // to 1.
    EXPECT_EQ(window.Selected(), 1) << "Weekend, the current pattern's name";
}

TEST_F(PatternProfileTest, CreateDataFileWritesTheStoredPatternAndMakesItCurrent)
{
    pattern->SetDefaultPattern(2, 0);
    pattern->Current().ID = 1;
    pattern->Current().Name = "Weekday";
    for (std::size_t h = 0; h < 24; ++h)
        pattern->Current().Hourly[h][0] = h < 12 ? 0.8f : 1.2f;
    ASSERT_TRUE(pattern->WritePattern());
    // The stored mean is 100. If this 5 were used, the first flow would be 4 and not the 80
    // expected below.
    pattern->Current().Mean[0] = 5;  // an edit not saved does not reach the profile

    std::vector<std::pair<std::filesystem::path, std::int16_t>> made;
    int edits = 0;
    PatternSelection::Actions actions;
    actions.timeDialog = [](std::string& step, std::string& end) {
        step = "1";
        end = "48";
    };
    actions.inputStep = 1;
    actions.inputSteps = 24;
    actions.makeCurrentProfile = [&](const std::filesystem::path& f, std::int16_t u) { made.emplace_back(f, u); };
    actions.editProfile = [&] { ++edits; };
    PatternSelection window(*pattern, 0, 1, WindowPorts(), actions);
    window.ChooseType(2);
    ASSERT_EQ(window.Selected(), 1);

    const std::filesystem::path name = folder.path() / "weekday";
    ui.fileAnswers.push_back(name);
    // Two replies of Yes let the command both adopt the new profile and open it for editing.
    answers = {answer::Yes, answer::Yes};
    window.CreateDataFile();
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].title, "Filename for profile");
    EXPECT_EQ(ui.fileRequests[0].fileName, "*.bod");
    EXPECT_TRUE(ui.fileRequests[0].promptOverwrite);
    // The name was chosen without an extension, so the callback must receive the path as it was
    // really written.
    const std::filesystem::path file = folder.path() / "weekday.BOD";
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].first, file);
    EXPECT_EQ(made[0].second, 1);
    EXPECT_EQ(edits, 1);
    std::vector<InfluentRecord> records;
    ASSERT_TRUE(ReadInfluentProfile(Ports(), file, records, 1));
    ASSERT_EQ(records.size(), 49u);
    EXPECT_FLOAT_EQ(records[0].Flow, 80);
    // Hour 13 falls in the second half of the day, so the flow is 100 * 1.2.
    EXPECT_FLOAT_EQ(records[13].Flow, 120);
    // Only the factors of slot 0 were changed, so this value stays at its mean.
    EXPECT_FLOAT_EQ(records[13].Standard(2), 150);

    // No to 32287 keeps the file and asks nothing more.
    rec.messages.clear();
    ui.fileAnswers.push_back(folder.path() / "second.bod");
    answers = {answer::No};
    window.CreateDataFile();
    // The file is written before the question is put, so No declines its use and not its making.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "second.bod"));
    EXPECT_EQ(made.size(), 1u);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].first, 32287);
}

}  // namespace
}  // namespace velda::frontend::testing
