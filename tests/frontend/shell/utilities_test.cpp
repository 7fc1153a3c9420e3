/*
 * Checks the small helpers of the shell: key filters, rounding, text splitting, paths, dialogs,
 * printing, numbered files, grid cells and help. Helpers that are free functions are called with
 * literal input and compared with worked results. Those that need a running shell go through a
 * fixture, whose scripted user interface supplies the answers and records the boxes, requests and
 * progress that the tests then read. Google Test builds that fixture anew for each test, so
 * recorded lists start empty and each test has its own folder. Within a test the order of the
 * steps often matters, because later checks rely on files or numbers left by earlier ones.
 */
#include "shell/date_format.h"
#include "shell/key_filters.h"
#include "shell/numeric.h"
#include "shell/paths.h"
#include "shell/print_layout.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/shell_context.h"
#include "shell/text_fields.h"
#include "shell/version.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

namespace velda::frontend {
namespace {

using testing::TempFolder;
using testing::WriteFile;

// The text already in the field, the key pressed next, and the answer expected from each of the
// three filters for that same keystroke.
struct KeyCase {
    const char* text;
    char key;
    bool signedNumber;
    bool unsignedNumber;
    bool integer;
};

TEST(ShellKeyFilters, Table)
{
    // The rows show where the filters part. A minus in an empty field suits a signed number and an
    // integer but not an unsigned number, while after "1.5E" both number filters take it as the
    // sign of the exponent. An E needs a digit before it, so "-", "+" and "." refuse it. The
    // integer filter takes the 3 after "1.5E12" because it does not count exponent digits.
    const KeyCase cases[] = {
        {"1.5E1", '2', true, true, true},     // exponent 12
        {"1.5E12", '3', false, false, true},  // an exponent has two digits at most
        {"1.5E-1", '2', true, true, true},    // the sign does not count
        {"1.5E+12", '0', false, false, true}, {"1.5e1", ',', true, true, false}, {"", '-', true, false, true},
        {"1.5E", '-', true, true, false},     {"1.5e", '+', true, true, false},  {"12", '-', false, false, false},
        {"", '.', true, true, false},         {"1.5", '.', false, false, false}, {"1E5", '.', false, false, false},
        {"12", 'e', true, true, false},       {"1E2", 'E', false, false, false}, {"-", 'E', false, false, false},
        {"+", 'e', false, false, false},      {".", 'E', false, false, false},   {"12", 'x', false, false, false},
        {"12", '\b', true, true, true},       {"", ' ', false, false, false},    {"1,5", '7', true, true, true},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(AcceptSignedNumberKey(c.text, c.key), c.signedNumber) << "signed: " << c.text << " + " << c.key;
        EXPECT_EQ(AcceptUnsignedNumberKey(c.text, c.key), c.unsignedNumber) << "unsigned: " << c.text << " + " << c.key;
        EXPECT_EQ(AcceptIntegerKey(c.text, c.key), c.integer) << "integer: " << c.text << " + " << c.key;
    }
}

TEST(ShellRoundSignificant, KeepsDigitsWithHalvesToEven)
{
    struct Case {
        double x;
        int digits;
        double expected;
    };
    // An exact half goes to the even neighbour: 2.5 to one digit gives 2 but 3.5 gives 4, and 125
    // to two digits gives 120 but 135 gives 140. Zero stands apart because it has no leading digit
    // to count from.
    for (const Case& c :
         {Case{12345, 2, 12000}, Case{0.012345, 2, 0.012}, Case{-12345, 2, -12000}, Case{0, 3, 0}, Case{100, 2, 100},
          Case{2.5, 1, 2}, Case{3.5, 1, 4}, Case{0.25, 1, 0.2}, Case{125, 2, 120}, Case{135, 2, 140},
          Case{9.99, 3, 9.99}, Case{1234567, 5, 1234600}, Case{1638499, 5, 1638400}}) {
        EXPECT_DOUBLE_EQ(RoundSignificant(c.x, static_cast<std::int16_t>(c.digits)), c.expected)
            << c.x << " to " << c.digits;
    }
    // NaN compares unequal even to itself, so an equality check could never pass here.
    EXPECT_TRUE(std::isnan(RoundSignificant(std::nan(""), 2)));
}

TEST(ShellNumericHelpers, SingleToDoubleAndFriends)
{
    // Plain widening of 0.1f gives 0.10000000149..., which is not equal to the double 0.1. The
    // helper has to go by the short decimal form of the single instead, which is why a third comes
    // out as 0.33333334.
    EXPECT_EQ(SingleToDouble(0.1f), 0.1);
    EXPECT_EQ(SingleToDouble(1.0f / 3.0f), 0.33333334);
    EXPECT_EQ(SingleToDouble(-2.5f), -2.5);
    // A quarter of the way from 2 to 4: 2 + 0.25 * (4 - 2) = 2.5.
    EXPECT_FLOAT_EQ(Interpolate(2, 4, 0.25f), 2.5f);
    EXPECT_EQ(MaxDouble(1, 2), 2);
    EXPECT_EQ(MinSingle(1, 2), 1);
}

TEST(ShellTextFields, ExtractKeyedValue)
{
    EXPECT_EQ(ExtractKeyedValue("Flow=12.5, Temp=20", "Flow="), "12.5");
    // Inside quotes a comma belongs to the value; without them it ends the value, as after 12.5
    // above.
    EXPECT_EQ(ExtractKeyedValue("Name=\"Works A, east\", ID=3", "Name="), "Works A, east");
    EXPECT_EQ(ExtractKeyedValue("ID=3", "ID="), "3");
    // A key that is not found gives "0" rather than empty text, so a caller cannot tell it from a
    // value that really is 0.
    EXPECT_EQ(ExtractKeyedValue("ID=3", "Name="), "0");
    EXPECT_EQ(ExtractKeyedValue("Name=\"open", "Name="), "open");
}

TEST(ShellTextFields, SplitQuotedFields)
{
    std::vector<std::string> fields{"old"};
    SplitQuotedFields(" a ,\"b, c\", d ", ',', fields);
    // The old content is replaced, blanks around fields are dropped, and the quoted comma does not
    // split.
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b, c", "d"}));
    SplitQuotedFields("a,,", ',', fields);
    // A separator ends the field before it, so "a,," holds two fields and no third empty one after
    // the last comma.
    EXPECT_EQ(fields, (std::vector<std::string>{"a", ""}));
    fields = {"kept"};
    SplitQuotedFields("", ',', fields);
    // Empty text leaves the vector as it was, so a caller who reuses one must clear it first if
    // old fields would mislead.
    EXPECT_EQ(fields, (std::vector<std::string>{"kept"}));
}

TEST(ShellPathHelpers, FolderAndFileName)
{
    EXPECT_EQ(FolderOfPath("/home/ann/works/a.mdb"), std::filesystem::path("/home/ann/works"));
    // A bare name has no folder part and is taken to lie in the current folder.
    EXPECT_EQ(FolderOfPath("a.mdb"), std::filesystem::current_path());
    EXPECT_EQ(FileNameOfPath("/home/ann/works/a.mdb"), "a.mdb");
    EXPECT_EQ(FileNameOfPath("a.mdb"), "a.mdb");
}

TEST(ShellPathHelpers, MatchesAndCaseFreeLookUp)
{
    TempFolder folder;
    WriteFile(folder / "Results.FLW", "x");
    // A folder with a dot in its name separates the three checks: FileExists and PathMatchExists
    // accept it, FileMatchExists does not.
    std::filesystem::create_directory(folder / "sub.dir");
    EXPECT_TRUE(FileExists(folder / "sub.dir"));
    EXPECT_FALSE(FileExists(folder / "none"));
    EXPECT_TRUE(FileMatchExists(folder / "*.flw"));
    EXPECT_TRUE(FileMatchExists(folder / "res?lts.*"));
    EXPECT_FALSE(FileMatchExists(folder / "*.dir"));
    EXPECT_TRUE(PathMatchExists(folder / "*.dir"));
    EXPECT_FALSE(FileMatchExists(folder / "sub.dir"));
    // The question mark stands for exactly one character: the z after the b satisfies it, and
    // without the z the match fails.
    EXPECT_TRUE(WildcardMatch("*a*b?", "xxaYYbz"));
    EXPECT_FALSE(WildcardMatch("*a*b?", "xxaYYb"));
    // The result carries the spelling found on disk, not the one asked for, so it can be opened
    // where file names are case sensitive.
    EXPECT_EQ(FindFileNoCase(folder.path(), "results.flw"), folder / "Results.FLW");
    EXPECT_EQ(FindFileNoCase(folder.path(), "Results.FLW"), folder / "Results.FLW");
    EXPECT_FALSE(FindFileNoCase(folder.path(), "other.flw"));
    EXPECT_FALSE(FindFileNoCase(folder.path(), "../x"));
}

TEST(ShellLocations, FollowTheEnvironment)
{
    std::map<std::string, std::string> env{{"HOME", "/home/ann"}};
    // The map is captured by reference, so variables set later are seen by the next call. The
    // pointer returned points into the map's own string and holds until that entry is changed or
    // removed.
    auto lookup = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    Locations plain = DefaultLocations("/opt/velda/bin/velda", lookup);
    EXPECT_EQ(plain.settingsFile, std::filesystem::path("/home/ann/.config/velda/velda.ini"));
    EXPECT_EQ(plain.defaultUserFolder, std::filesystem::path("/home/ann/.local/share/velda"));
    // With no variable set for it, the program folder follows from the executable:
    // /opt/velda/bin/velda leads to share/velda beside bin.
    EXPECT_EQ(plain.programFolder, std::filesystem::path("/opt/velda/share/velda"));

    env["XDG_CONFIG_HOME"] = "/cfg";
    // A relative path in this variable is passed over, so the user folder still comes from HOME.
    env["XDG_DATA_HOME"] = "relative/ignored";
    env["VELDA_DATA_DIR"] = "/srv/velda";
    Locations xdg = DefaultLocations("/opt/velda/bin/velda", lookup);
    EXPECT_EQ(xdg.settingsFile, std::filesystem::path("/cfg/velda/velda.ini"));
    EXPECT_EQ(xdg.defaultUserFolder, std::filesystem::path("/home/ann/.local/share/velda"));
    EXPECT_EQ(xdg.programFolder, std::filesystem::path("/srv/velda"));

    // This names the settings file itself, not a folder, and wins over XDG_CONFIG_HOME, which is
    // still set.
    env["VELDA_INI"] = "/tmp/my.ini";
    EXPECT_EQ(DefaultLocations("/x/velda", lookup).settingsFile, std::filesystem::path("/tmp/my.ini"));
}

TEST(ShellFileDialogs, FilterAndInitialName)
{
    // The blanks around the bar must not end up in the description or the pattern.
    auto filters = ParseFileFilter("Database | *.mdb");
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].description, "Database");
    EXPECT_EQ(filters[0].pattern, "*.mdb");
    // Descriptions and patterns alternate between the bars, so four parts make two filters.
    EXPECT_EQ(ParseFileFilter("Influent (*.inf)|*.inf|All files|*.*").size(), 2u);
    // With no name given, the first pattern becomes the initial name, trimmed; a name that is
    // given is kept, and a filter without a bar offers nothing.
    EXPECT_EQ(InitialFileName("", "Influent files| *.inf |All|*.*"), "*.inf");
    EXPECT_EQ(InitialFileName("a.inf", "Influent files|*.inf"), "a.inf");
    EXPECT_EQ(InitialFileName("", "no bars"), "");
}

TEST(ShellInputBox, ChineseCaptionsOnlyForExactlyChinese)
{
    // The language is compared with its case, so "chinese" still gets the English captions.
    InputBoxRequest english = MakeInputBoxRequest("Name", "New works", "Works 1", "chinese");
    EXPECT_EQ(english.okCaption, "&OK");
    EXPECT_EQ(english.cancelCaption, "&Cancel");
    EXPECT_EQ(english.defaultAnswer, "Works 1");
    InputBoxRequest chinese = MakeInputBoxRequest("Name", "New works", "", "CHINESE");
    EXPECT_EQ(chinese.okCaption, "确定");
    EXPECT_EQ(chinese.cancelCaption, "取消");
}

TEST(ShellDateFormat, FromTheLocalesDate)
{
    // The sample is a date whose day, 31, cannot be a month, so its place shows the order. A year
    // of two digits still gives yyyy, and a sample with the month in letters falls back to year
    // first.
    EXPECT_EQ(DateFormatFromSample("31/12/1995"), "dd/mm/yyyy hh:nn");
    EXPECT_EQ(DateFormatFromSample("31.12.95"), "dd/mm/yyyy hh:nn");
    EXPECT_EQ(DateFormatFromSample("12/31/95"), "mm/dd/yyyy hh:nn");
    EXPECT_EQ(DateFormatFromSample("1995-12-31"), "yyyy/mm/dd hh:nn");
    EXPECT_EQ(DateFormatFromSample("Dec 31, 1995"), "yyyy/mm/dd hh:nn");
}

TEST(ShellVersion, TextsOfSplashAndCaption)
{
    EXPECT_EQ(VersionText(), "Version 5.0.551 (April 2013)");
    EXPECT_EQ(MainWindowCaption(), "Zem VELDA (version 5.0)");
}

TEST(ShellPrintLayout, TextThatFitsIsPrintedUnchanged)
{
    // Each byte counts as one unit of width, so the limit of 10 below means ten characters.
    auto width = [](std::string_view s) { return static_cast<double>(s.size()); };
    auto lines = LayoutPrintedText("Audit log - history", "one\r\n\r\ntwo", 10, width);
    // The title's 19 characters exceed the width of 10 yet stay on one line. It takes up the first
    // three lines with the space below it, and the three lines of text follow. The assertion stops
    // the test before an index could run past the end.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].text, "Audit log - history");
    EXPECT_TRUE(lines[0].bold);
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[3].text, "one");
    EXPECT_EQ(lines[4].text, "");
    EXPECT_EQ(lines[5].text, "two");
    EXPECT_FALSE(lines[5].bold);
}

TEST(ShellPrintLayout, LongParagraphsAreWrappedAtBlanks)
{
    auto width = [](std::string_view s) { return static_cast<double>(s.size()); };
    auto lines = LayoutPrintedText("", "short\r\naaa bbb ccc ddd\r\nverylongwordhere x", 8, width);
    std::vector<std::string> texts;
    for (auto& l : lines)
        texts.push_back(l.text);
    // A paragraph that must be wrapped starts with a blank, which counts: " aaa bbb" fills the
    // width of 8 exactly. "short" fits and gets no blank. A word wider than the line is not cut
    // but printed whole, and an empty title adds no lines.
    EXPECT_EQ(texts, (std::vector<std::string>{"short", " aaa bbb", "ccc ddd", " verylongwordhere", "x"}));
}

class ShellUtilitiesTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the folder, ui and windows must stay
    // above the shell that uses them here. They are destroyed in reverse, which removes the folder
    // after the shell is gone.
    ShellUtilitiesTest() : shell(ui, windows, Locations{folder / "velda.ini", folder / "user", folder / "program"}) {}

    TempFolder folder;
    ScriptedUserInterface ui;
    RecordingShellWindows windows;
    ShellContext shell;
};

TEST_F(ShellUtilitiesTest, StatusTextAndProgress)
{
    shell.utils.SetStatusText("Ready");
    EXPECT_EQ(ui.statusTexts.back(), "Ready ");
    shell.utils.SetProgress(42.4f);
    shell.utils.SetProgress(250);
    shell.utils.SetProgress(-3);
    // Progress is shown in whole numbers and kept within 0 to 100: 42.4 gives 42, 250 gives 100
    // and -3 gives 0.
    EXPECT_EQ(ui.progress, (std::vector<int>{42, 100, 0}));
}

TEST_F(ShellUtilitiesTest, ResultsFilesStopAt511WithOneWarning)
{
    std::vector<std::int16_t> numbers;
    for (int i = 0; i < UTILS::MaxFileNumbers; ++i) {
        std::int16_t n = shell.utils.OpenResultsFile(folder / ("r" + std::to_string(i) + ".flw"));
        // Numbers are given out from 1 upwards, which leaves 0 free to mean that no file was
        // opened.
        ASSERT_EQ(n, i + 1);
        numbers.push_back(n);
    }
    EXPECT_EQ(shell.utils.OpenResultsFile(folder / "one-too-many.flw"), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Trying to open too many files to save results. This file " +
                                    (folder / "one-too-many.flw").string() +
                                    " and all subsequent files will not be created. Please reduce the number of "
                                    "streams or processes for which yo uwish to save data.");
    // The refusal comes before anything is written, so no empty file is left behind.
    EXPECT_FALSE(FileExists(folder / "one-too-many.flw"));

    // Once warned, each further file reports the failure by number.
    EXPECT_EQ(shell.utils.OpenResultsFile(folder / "two-too-many.flw"), 0);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(ui.boxes[1].text.find("Code = 67"), std::string::npos);

    // A number that is closed is given out again, and the warning is re-armed.
    shell.utils.CloseFile(300);
    // With every other number in use, 300 is the one that can be given.
    EXPECT_EQ(shell.utils.OpenResultsFile(folder / "again.flw"), 300);
    shell.utils.CloseFile(7);
    shell.utils.CloseFile(3);
    // Of the two free numbers the lowest is given first, although 7 was closed before 3. The next
    // file then takes 7, so the one after it is refused again.
    EXPECT_EQ(shell.utils.OpenResultsFile(folder / "low.flw"), 3);
    shell.utils.OpenResultsFile(folder / "fill.flw");
    EXPECT_EQ(shell.utils.OpenResultsFile(folder / "warned-again.flw"), 0);
    // A search limited to position 0 tests whether the text starts with these words. The full
    // warning appears again because files were closed since the last one.
    EXPECT_EQ(ui.boxes.back().text.rfind("Trying to open too many files", 0), 0u);

    // The numbers given out a second time are among those collected above, so this closes every
    // file still open.
    for (auto n : numbers)
        shell.utils.CloseFile(n);
    EXPECT_EQ(shell.utils.OpenFileCount(), 0);
}

TEST_F(ShellUtilitiesTest, ResultsFileInAMissingFolderIsReportedByNumberAndRetried)
{
    ui.answers = {answer::Ok};
    EXPECT_EQ(shell.utils.OpenResultsFile(folder / "no-such-folder" / "r.flw"), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "FILE ERROR\n\nPath does not exist.");
}

TEST_F(ShellUtilitiesTest, InputFilesAreFoundHereOrInTheUserFolder)
{
    // WriteFile also creates the "user" folder, which the fixture only names.
    WriteFile(folder / "user" / "day.inf", "0, 1\n");
    shell.settings().userFolder = (folder / "user").string();

    std::int16_t direct = shell.utils.OpenInputFile(folder / "user" / "day.inf");
    // The lines below dereference the stream of this number, so the test must stop here if the
    // file did not open.
    ASSERT_GT(direct, 0);
    std::string line;
    std::getline(*shell.utils.InputFile(direct), line);
    EXPECT_EQ(line, "0, 1");

    // Named in a folder that is gone: found in the user folder by its name.
    EXPECT_GT(shell.utils.OpenInputFile("/elsewhere/old/day.inf"), 0);
    EXPECT_EQ(shell.utils.OpenInputFile("/elsewhere/old/night.inf"), 0);
    EXPECT_TRUE(ui.boxes.empty());  // a file not found is the caller's to report
}

TEST_F(ShellUtilitiesTest, OpenFileDialogStartsWithTheFiltersFirstPattern)
{
    // One answer is scripted for two dialogs, so the second, which asks for a name to save,
    // returns an empty path.
    ui.fileAnswers = {folder / "works.mdb"};
    EXPECT_EQ(shell.utils.AskOpenFileName("", "Change Database", "Database | *.mdb", true), folder / "works.mdb");
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    // This refers into the recorded list, which the next request makes longer. The checks after
    // that request therefore index the list again instead of using r.
    const FileDialogRequest& r = ui.fileRequests[0];
    EXPECT_FALSE(r.save);
    EXPECT_TRUE(r.mustExist);
    EXPECT_FALSE(r.promptOverwrite);
    EXPECT_EQ(r.title, "Change Database");
    EXPECT_EQ(r.fileName, "*.mdb");
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].description, "Database");
    // The pattern is doubled in capitals so that files named either way are listed, while the
    // initial name keeps the pattern as written.
    EXPECT_EQ(r.filters[0].pattern, "*.mdb *.MDB");

    EXPECT_EQ(shell.utils.AskSaveFileName((folder / "x.inf").string(), "Save", "Influent|*.inf"),
              std::filesystem::path());
    EXPECT_TRUE(ui.fileRequests[1].save);
    EXPECT_TRUE(ui.fileRequests[1].promptOverwrite);
    // A full path is split into the folder to open in and the name to offer.
    EXPECT_EQ(ui.fileRequests[1].folder, folder.path());
    EXPECT_EQ(ui.fileRequests[1].fileName, "x.inf");
}

// A grid that keeps its cells and records its repainting.
struct RecordingGrid : TableGrid {
    std::int32_t rowCount() const override { return rows; }
    std::int32_t columnCount() const override { return columns; }
    void resize(std::int32_t r, std::int32_t c) override
    {
        // The failure comes before the sizes are changed, as with a real allocation that fails, so
        // the grid keeps its old size.
        if (failResize)
            throw std::bad_alloc();
        rows = r;
        columns = c;
    }
    void setCellText(std::int32_t r, std::int32_t c, const std::string& text) override { cells[{r, c}] = text; }
    void setRepainting(bool on) override { repaint.push_back(on); }
    std::int32_t rows = 2;
    std::int32_t columns = 2;
    bool failResize = false;
    // Keyed by row and column, so only written cells take memory; the largest size used below
    // would otherwise need over 800 million strings.
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> cells;
    std::vector<bool> repaint;
};

TEST(ShellSetGridCell, GrowsTheGridToTheCellAndRefusesBeyondItsLimits)
{
    RecordingGrid grid;
    EXPECT_EQ(UTILS::SetGridCell(grid, "1.25", 0, 1), 0);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.columns, 2);
    // Indexes count from 0, so row 9 and column 399 need 10 rows and 400 columns.
    EXPECT_EQ(UTILS::SetGridCell(grid, "last column", 9, 399), 0);
    EXPECT_EQ(grid.rows, 10);
    EXPECT_EQ(grid.columns, 400);
    EXPECT_EQ(grid.cells.at({9, 399}), "last column");
    EXPECT_EQ(grid.repaint, (std::vector<bool>{false, true, false, true}));

    // Beyond the limits nothing changes, and repainting is not touched.
    grid.repaint.clear();
    // Column 399 is the last one allowed and 400 the first refused; for rows the same edge lies
    // between 2097151 and 2097152. Each direction has its own error number.
    EXPECT_EQ(UTILS::SetGridCell(grid, "x", 0, 400), 32162);
    EXPECT_EQ(UTILS::SetGridCell(grid, "x", 2097152, 0), 32163);
    EXPECT_EQ(UTILS::SetGridCell(grid, "x", 2097151, 0), 0);
    EXPECT_EQ(grid.rows, 2097152);
    EXPECT_EQ(grid.columns, 400);
    EXPECT_EQ(grid.cells.size(), 3u);

    // A grid that fails returns the failure and repaints again.
    grid.failResize = true;
    grid.repaint.clear();
    // Row 1250000 lies within the 2097152 rows already there, so resize is not called and its
    // failure cannot show.
    EXPECT_EQ(UTILS::SetGridCell(grid, "x", 5000000 / 4, 0), 0);  // inside the grid: no growth needed
    grid.rows = 1;
    // Cutting the rows to 1 forces growth for row 5, and the exception from resize comes back as
    // the number 7 instead of leaving the function.
    EXPECT_EQ(UTILS::SetGridCell(grid, "x", 5, 0), 7);
    // The second false and true belong to the failed call: repainting has to be switched on again
    // on that path too, or the grid would stay frozen.
    EXPECT_EQ(grid.repaint, (std::vector<bool>{false, true, false, true}));
}

TEST_F(ShellUtilitiesTest, HelpOpensLocalPagesOrSaysItIsMissing)
{
    shell.helpFolder = folder / "help";
    EXPECT_FALSE(shell.utils.ShowHelp(0));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.openedDocuments.empty());

    WriteFile(folder / "help" / "index.html", "<html/>");
    WriteFile(folder / "help" / "5930.html", "<html/>");
    EXPECT_TRUE(shell.utils.ShowHelp(5930));
    // Topic 77 has no page of its own, so the contents page, index.html, opens instead.
    EXPECT_TRUE(shell.utils.ShowHelp(77));
    // How to use Help opens the page on the help itself, the contents while there is none.
    EXPECT_TRUE(shell.utils.ShowHelp(help_topic::HowToUseHelp));
    WriteFile(folder / "help" / "help.html", "<html/>");
    EXPECT_TRUE(shell.utils.ShowHelp(help_topic::HowToUseHelp));
    EXPECT_EQ(ui.openedDocuments,
              (std::vector<std::filesystem::path>{folder / "help" / "5930.html", folder / "help" / "index.html",
                                                  folder / "help" / "index.html", folder / "help" / "help.html"}));
    // Search opens no page: the help window's search of the folder, with an empty key.
    EXPECT_TRUE(shell.utils.ShowHelp(help_topic::Search));
    ASSERT_EQ(ui.helpSearches.size(), 1u);
    EXPECT_EQ(ui.helpSearches[0].first, folder / "help");
    EXPECT_EQ(ui.helpSearches[0].second, "");
    // Still the four pages opened before, which shows that the search did not go through the
    // document path.
    EXPECT_EQ(ui.openedDocuments.size(), 4u);
    // Where no window can search, the box says so.
    ui.documentsOpen = false;
    EXPECT_FALSE(shell.utils.ShowHelp(help_topic::Search));
    EXPECT_EQ(ui.boxes.back().text, "The help pages in " + (folder / "help").string() + " could not be searched here.");
}

// The calculator is the first of the usual programs found executable on the search path.
TEST(ShellPaths, FindsTheDesktopCalculatorOnTheSearchPath)
{
    TempFolder root;
    const std::filesystem::path first = root.path() / "first", second = root.path() / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    const auto make = [](const std::filesystem::path& file, bool executable) {
        // The unnamed stream closes the file at the end of this statement, before the permissions
        // change.
        std::ofstream(file) << "#!/bin/sh\n";
        std::filesystem::permissions(file, executable ? std::filesystem::perms::owner_all
                                                      : std::filesystem::perms::owner_read);
    };
    make(first / "xcalc", false);  // not executable: passed over
    make(second / "xcalc", true);
    // Executable but not one of the known calculator names, so it must not be picked.
    make(second / "notes", true);
    // The double colon makes an empty entry in the search path, which must neither end the search
    // nor count as a match.
    const std::string path = first.string() + "::" + second.string();
    const auto lookup = [&path](const char* name) -> const char* {
        return std::string_view(name) == "PATH" ? path.c_str() : nullptr;
    };
    EXPECT_EQ(FindCalculatorProgram(lookup), second / "xcalc");
    make(first / "kcalc", true);  // an earlier name of the list wins over a later one
    EXPECT_EQ(FindCalculatorProgram(lookup), first / "kcalc");
    const auto none = [](const char*) -> const char* { return nullptr; };
    // Without a search path the result is empty rather than a guess at a program.
    EXPECT_FALSE(FindCalculatorProgram(none).has_value());
}

}  // namespace
}  // namespace velda::frontend
