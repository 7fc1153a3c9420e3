/*
 * Runs the tracer form without a window: text goes into its rows, and moments, panel texts,
 * messages and file text come out. The tests call calculate for what a user would see, and
 * computeMoments with a chosen cut-off time to check the numbers behind it. A form keeps its
 * panels and rows between calls, so several tests use one form twice to show that a refusal leaves
 * no earlier result standing. The file tests go through saving, loading and the problem text that
 * a failure leaves.
 */
#include "tracer/tracer_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velda::calculators {
namespace {

// Rows count from 1, so rows[0] is left alone. Rows past the given points keep what they held:
// filling a used form with fewer points would leave old ones behind as data. The number of points
// is not checked against the size of the grid.
void Fill(TracerForm& form, const std::vector<std::pair<std::string, std::string>>& points)
{
    int row = 1;
    for (const auto& [t, c] : points)
        form.rows[row++] = TracerRow{t, c};
}

TEST(TracerForm, TriangleGivesTheMomentsWorkedByHand)
{
    TracerForm form;
    Fill(form, {{"0", "0"}, {"1", "1"}, {"2", "0"}});
    // The argument is the time after which points are cut off; 1e20 lies beyond every time used
    // here, so nothing is cut.
    const Moments m = form.computeMoments(1e20f);
    // The area is half of base 2 times height 1, and the pulse is symmetric about time 1.
    EXPECT_FLOAT_EQ(m.m0, 1);
    EXPECT_FLOAT_EQ(m.tau, 1);
    EXPECT_FLOAT_EQ(m.sigma, 0.5f);
    EXPECT_TRUE(form.calculate().empty());
    EXPECT_EQ(form.meanTimePanel, "1");
    EXPECT_EQ(form.deviationPanel, "0.5");
    // The stages are the mean time over the deviation, squared: (1 / 0.5)^2 = 4.
    EXPECT_EQ(form.stagesPanel, "4");
}

TEST(TracerForm, AnEmptyTimeEndsTheData)
{
    TracerForm form;
    Fill(form, {{"0", "0"}, {"1", "2"}, {"2", "3"}, {"3", "2"}, {"4", "1"}, {"", "5"}, {"6", "9"}, {"7", "9"}});
    // Row 6 has a concentration but no time, so row 5 is the last; rows 7 and 8 are ignored
    // although they are complete.
    EXPECT_EQ(form.computeMoments(1e20f).lastRow, 5);
}

TEST(TracerForm, TooFewPointsAndNoSolutionAreSaidInsteadOfShown)
{
    // Too few points, or none at all: that one message, not a second on the zero
    // retention time that the want of data gives.
    TracerForm empty;
    auto messages = empty.calculate();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Insufficient data");
    EXPECT_EQ(messages[0].text, "You have fewer than 3 points. This is not enough to solve the equations.");

    // A grid cut to two rows after a calculation shows no result of the rows it had.
    TracerForm two;
    Fill(two, {{"0", "0"}, {"1", "1"}, {"2", "0"}});
    ASSERT_TRUE(two.calculate().empty());
    ASSERT_EQ(two.stagesPanel, "4");
    // Blanking row 3 ends the data at row 2, one point short of the three needed.
    two.rows[3] = TracerRow{};
    messages = two.calculate();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Insufficient data");
    EXPECT_EQ(two.meanTimePanel, "");
    EXPECT_EQ(two.deviationPanel, "");
    EXPECT_EQ(two.stagesPanel, "");

    TracerForm noTracer;
    // Four points are enough, but the area under them is zero, and the mean time is a quotient by
    // that area.
    Fill(noTracer, {{"0", "0"}, {"1", "0"}, {"2", "0"}, {"3", "0"}});
    messages = noTracer.calculate();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Tracer problems");
    EXPECT_EQ(noTracer.meanTimePanel, "");

    // Negative concentrations can make M2/M0 - tau^2 negative: no square root of it.
    TracerForm negative;
    Fill(negative, {{"0", "1"}, {"1", "-1"}, {"2", "1"}, {"3", "-1"}});
    const Moments m = negative.computeMoments(1e20f);
    EXPECT_FALSE(m.solvable);
    // Only the last message is checked, so others may come before it.
    EXPECT_EQ(negative.calculate().back().title, "Tracer problems");
    EXPECT_EQ(negative.stagesPanel, "");
}

// Times out of order would integrate an interval backwards (0, 2, 1, 3, 4 h gave 3.31
// tanks): refused with the rows named, and no result of earlier data stays shown. A
// repeated time is an interval of no length and is taken.
TEST(TracerForm, TimesOutOfOrderAreRefusedWithTheRows)
{
    TracerForm form;
    Fill(form, {{"0", "0"}, {"1", "1"}, {"2", "0"}});
    ASSERT_TRUE(form.calculate().empty());
    // Five points overwrite the three on the same form, whose panels still show the first
    // calculation.
    Fill(form, {{"0", "0"}, {"2", "3"}, {"1", "2"}, {"3", "1"}, {"4", "0"}});
    const auto messages = form.calculate();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Tracer problems");
    EXPECT_EQ(messages[0].text, "The times must increase down the grid: row 3's time, 1, comes before row 2's, 2. "
                                "Put the points in the order of their times.");
    EXPECT_EQ(form.meanTimePanel, "");
    EXPECT_EQ(form.deviationPanel, "");
    EXPECT_EQ(form.stagesPanel, "");

    TracerForm repeated;
    // The interval from 1 to 1 has no width and adds nothing, so the mean time stays that of the
    // plain triangle.
    Fill(repeated, {{"0", "0"}, {"1", "1"}, {"1", "1"}, {"2", "0"}});
    EXPECT_TRUE(repeated.calculate().empty());
    EXPECT_EQ(repeated.meanTimePanel, "1");
}

TEST(TracerForm, TruncationCutsTheTailOnceOrUntilStable)
{
    // A pulse with a long thin tail.
    const std::vector<std::pair<std::string, std::string>> points = {
        {"0", "0"}, {"1", "4"},   {"2", "8"},    {"3", "6"},    {"4", "3"},    {"5", "1.5"},
        {"6", "1"}, {"8", "0.8"}, {"10", "0.6"}, {"14", "0.4"}, {"20", "0.2"}, {"30", "0.1"}};
    TracerForm all;
    Fill(all, points);
    const Moments full = all.computeMoments(1e20f);
    ASSERT_TRUE(full.solvable);

    TracerForm once;
    Fill(once, points);
    once.mode = TailMode::TruncateOnce;
    ASSERT_TRUE(once.calculate().empty());
    // Truncating once means taking the mean and deviation of all the data, cutting at mean plus
    // two deviations, and computing again. The same steps done by hand must give what calculate
    // stored in the form.
    const Moments cut = once.computeMoments(full.tau + 2 * full.sigma);
    EXPECT_LT(cut.lastRow, full.lastRow);
    EXPECT_FLOAT_EQ(once.tau, cut.tau);
    EXPECT_FLOAT_EQ(once.sigma, cut.sigma);

    TracerForm iterated;
    Fill(iterated, points);
    iterated.mode = TailMode::TruncateIteratively;
    ASSERT_TRUE(iterated.calculate().empty());
    // Stable means that a cut-off worked out from the final mean and deviation gives those same
    // two values again.
    const Moments fixed = iterated.computeMoments(iterated.tau + 2 * iterated.sigma);
    EXPECT_FLOAT_EQ(fixed.tau, iterated.tau);
    EXPECT_FLOAT_EQ(fixed.sigma, iterated.sigma);
    EXPECT_LE(fixed.lastRow, cut.lastRow);
    // Strictly less: had the iteration stopped after its first cut, the two means would be equal,
    // so this pulse must need more than one.
    EXPECT_LT(iterated.tau, once.tau);
}

TEST(TracerForm, KeysBuildANumber)
{
    std::string text;
    // The text grows "1", "1.", "1.2", then the second point is dropped, and the 3 makes "1.23".
    // Below, an unknown key changes nothing, Backspace takes off the last character, and a space
    // clears the whole text.
    for (char c : std::string("1.2.3"))
        text = TracerForm::TypeKey(text, c);
    EXPECT_EQ(text, "1.23");
    EXPECT_EQ(TracerForm::TypeKey(text, 'x'), "1.23");
    EXPECT_EQ(TracerForm::TypeKey(text, '\b'), "1.2");
    EXPECT_EQ(TracerForm::TypeKey("7", ' '), "");
    EXPECT_EQ(TracerForm::TypeKey("", '\b'), "");
}

TEST(TracerForm, NinetyNineRowsSaveAndLoadAndAHundredthIsAReadError)
{
    TracerForm form;
    form.works = "Works A, lane 2";
    for (int r = 1; r <= kTracerRows; ++r)
        form.rows[r] = TracerRow{std::to_string(r), std::to_string(r % 7) + ".5"};
    const auto path = std::filesystem::path(testing::TempDir()) / "tracer_99.txt";
    ASSERT_TRUE(form.saveFile(path.string()));
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    while (std::getline(in, line))
        ++lines;
    // One line for the works name, then one for each row.
    EXPECT_EQ(lines, 1 + kTracerRows);

    TracerForm loaded;
    ASSERT_TRUE(loaded.loadFile(path.string()));
    EXPECT_EQ(loaded.works, form.works);
    EXPECT_EQ(loaded.rows[99].time, "99");
    // 99 % 7 is 1, so the last row was saved with "1.5".
    EXPECT_EQ(loaded.rows[99].concentration, "1.5");

    TracerForm tooMany;
    EXPECT_FALSE(tooMany.loadText(form.fileText() + "100, 1\r\n"));
    // A failed load keeps the rows read before the bad line.
    EXPECT_EQ(tooMany.rows[99].time, "99");

    EXPECT_EQ(tooMany.problem, "Row 100: the form holds 99 rows.");

    TracerForm broken;
    EXPECT_FALSE(broken.loadText("W\n1, 2\n3, x\n"));
    // The row number counts data rows and leaves out the works line: "3, x" is the third line of
    // the text but row 2.
    EXPECT_EQ(broken.problem, "Row 2: \"x\" is no number the form can hold.");
    EXPECT_FALSE(broken.loadFile((std::filesystem::path(testing::TempDir()) / "no such tracer file").string()));
    EXPECT_NE(broken.problem.find("no such tracer file: the file does not exist."), std::string::npos);
    const CalculatorMessage shown = broken.failureMessage(kTracerReadError);
    EXPECT_EQ(shown.title, kTracerReadError.title);
    // rfind from position 0 tests for a prefix: the general text comes first, then a blank line,
    // then the particular problem.
    EXPECT_EQ(shown.text.rfind(std::string(kTracerReadError.text) + "\n\n", 0), 0u) << shown.text;
    EXPECT_FALSE(form.saveFile((std::filesystem::path(testing::TempDir()) / "no folder" / "t.txt").string()));
    EXPECT_NE(form.problem.find("t.txt: the file cannot be made: there is no folder"), std::string::npos)
        << form.problem;
    EXPECT_EQ(broken.rows[1].time, "1");
    // The 3 was readable, but a row with a bad concentration is not stored even in part. Row 1
    // also outlived the later attempt to load a file that does not exist.
    EXPECT_EQ(broken.rows[2].time, "");
    std::filesystem::remove(path);
}

TEST(TracerForm, SavingStopsAtTheFirstEmptyTimeAndNewClearsTheData)
{
    TracerForm form;
    Fill(form, {{"0", "0"}, {"1", "1"}, {".", "3"}, {"4", "1"}});
    // "0" is a time; "." reads as 0 without a 0 in it, so it counts as empty.
    EXPECT_EQ(form.fileText(), "\r\n0, 0\r\n1, 1\r\n");
    // Set by hand, as nothing was calculated, so that clear has a panel text to remove.
    form.meanTimePanel = "3";
    form.clear();
    EXPECT_EQ(form.rows[1].time, "");
    EXPECT_EQ(form.rows[4].time, "");
    EXPECT_EQ(form.meanTimePanel, "");
}

}  // namespace
}  // namespace velda::calculators
