// Profile files of every kind: what is written reads back, in the file's own
// layout whatever the locale; the writer's extension rule; kind detection; the
// search for a file; and bad lines refused with the file and line named.

#include "influent_fakes.h"

#include "influent/profile_format.h"
#include "dialogs/scripted_user_interface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>

namespace velda::frontend::testing {
namespace {

std::string ReadText(const std::filesystem::path& file)
{
    // Binary mode keeps CR LF as it stands in the file, which the layout checks depend on.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProfileFilesTest : public ::testing::Test {
protected:
    TempFolder folder;
    Recorder rec;
    // Built from rec, which must therefore be declared above it. These tests need neither a run
    // nor streams.
    InfluentPorts ports = MakePorts(rec, nullptr, nullptr);
};

// The record as a file of the kind keeps it: the kind's columns, and the blank
// record's values elsewhere.
InfluentRecord AsKindKeepsIt(const InfluentRecord& full, std::int16_t units)
{
    InfluentRecord kept = BlankRecord(units);
    kept.Time = full.Time;
    // Formatting and parsing one line drops the columns that the kind does not have and rounds the
    // rest as the file text does, so the results can be compared exactly.
    std::string line = FormatProfileLine(full, units);
    EXPECT_FALSE(ParseProfileLine(line, units, kept).has_value());
    return kept;
}

TEST_F(ProfileFilesTest, EveryKindReadsBackWhatWasWrittenInItsOwnLayout)
{
    struct Case {
        std::int16_t units;
        const char* extension;
        int values;
    };
    // The last number counts the fields of a line with the time among them. Kind 1 has 9: time,
    // flow, temperature and six determinands.
    const Case cases[] = {{0, ".inf", 48},  {1, ".bod", 9},   {2, ".cod", 22},  {3, ".rai", 4},   {10, ".AOX", 35},
                          {20, ".ind", 68}, {30, ".adm", 30}, {40, ".gas", 12}, {50, ".food", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        // Very small and large values are included so that a number format that loses digits shows
        // up as a difference.
        std::vector<InfluentRecord> records = {Filled(0, 1.5f), Filled(0.25, 2.25e-5f), Filled(1.5, 1234567.0f)};
        std::vector<InfluentRecord> expected;
        for (const InfluentRecord& r : records)
            expected.push_back(AsKindKeepsIt(r, c.units));

        // The name is passed without an extension and the writer changes it in place, so the calls
        // below use the path that was really written.
        std::filesystem::path name = folder / "profile";
        ASSERT_TRUE(WriteInfluentProfile(ports, name, records, c.units));
        EXPECT_EQ(name.filename().string(), std::string("profile") + c.extension);

        const std::string text = ReadText(name);
        std::istringstream lines(text);
        std::string line;
        // Kind 0 files have no header line and start with their first record.
        if (c.units != 0) {
            std::getline(lines, line);
            // getline stops at the line feed, which leaves the carriage return at the end of the
            // text.
            EXPECT_EQ(line, std::to_string(c.units) + "\r");
        }
        std::getline(lines, line);
        EXPECT_EQ(std::count(line.begin(), line.end(), ',') + 1, c.values);
        // Equal counts of CR and LF, together with the check for no empty LF line, rule out a line
        // that ends in LF alone while the rest use both.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
        EXPECT_EQ(text.find("\n\n"), std::string::npos) << "every line ends with CR LF";

        std::vector<InfluentRecord> back;
        ASSERT_TRUE(ReadInfluentProfile(ports, name, back, c.units));
        EXPECT_EQ(back, expected);
        std::int16_t detected = 0;
        // The kind is found again from the file in two ways, by validating all of it and by asking
        // for its kind alone.
        EXPECT_TRUE(ValidateInfluentProfile(ports, name, detected));
        EXPECT_EQ(detected, c.units);
        EXPECT_EQ(ProfileKindOfFile(name), c.units);
    }
    EXPECT_TRUE(rec.messages.empty());
}

TEST_F(ProfileFilesTest, BodFileFillsItsSixDeterminandsAndANeutralRest)
{
    const auto file = folder / "day.bod";
    // After the header come time, flow and temperature, then the six values listed below in file
    // order.
    WriteFile(file, "1\r\n0, 100, 12.5, 40, 60, 80, 20, 25, 5\r\n");
    std::vector<InfluentRecord> back;
    ASSERT_TRUE(ReadInfluentProfile(ports, file, back, 1));
    ASSERT_EQ(back.size(), 1u);
    const InfluentRecord& r = back[0];
    EXPECT_EQ(r.Flow, 100);
    EXPECT_EQ(r.Temperature, 12.5f);
    // The kind has no pH column, so the reader supplies the neutral 7.
    EXPECT_EQ(r.pH, 7);
    const std::pair<int, float> expected[] = {{2, 40}, {4, 60}, {6, 80}, {7, 20}, {8, 25}, {9, 5}};
    for (auto [n, v] : expected)
        EXPECT_EQ(r.Standard(n), v) << n;
    // Determinands without a column read as 0 and not as leftovers.
    EXPECT_EQ(r.Standard(1), 0);
    EXPECT_EQ(r.Standard(3), 0);

    std::filesystem::path again = folder / "again.bod";
    ASSERT_TRUE(WriteInfluentProfile(ports, again, back, 1));
    // Writing the record again gives the same bytes, so opening and saving a file does not alter
    // it.
    EXPECT_EQ(ReadText(again), "1\r\n0, 100, 12.5, 40, 60, 80, 20, 25, 5\r\n");
}

// A locale whose decimal mark is a comma and which groups thousands.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3 asks for groups of three digits. With this facet 1234.5 would
    // print as 1.234,5, whose comma would split the number into two fields.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(ProfileFilesTest, NumbersUseAPointWhateverTheLocale)
{
    // The locale takes ownership of the facet, so it needs no delete. Streams take over the global
    // locale when they are made, so it is set before the file is written.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::vector<InfluentRecord> records = {Filled(0.5, 1234.5f)};
    std::filesystem::path name = folder / "comma.rai";
    const bool written = WriteInfluentProfile(ports, name, records, 3);
    std::vector<InfluentRecord> back;
    const bool read = ReadInfluentProfile(ports, name, back, 3);
    // The old locale is put back before the assertions, because a failing ASSERT leaves the
    // function and would pass the comma locale on to later tests.
    std::locale::global(saved);
    ASSERT_TRUE(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(ReadText(name), "3\r\n0.5, 1234.5, 1235.5, 1237.5\r\n");
    EXPECT_EQ(back[0].Flow, 1234.5f);
}

TEST_F(ProfileFilesTest, ReaderTakesTheNumberFormsTheFilesHold)
{
    const auto file = folder / "forms.rai";
    // One text gathers the loose forms: spaces around the header and before commas, bare line
    // feeds, a number without a leading zero, a capital E and a plus sign.
    WriteFile(file, " 3 \n  0 ,.5, -1.5E-05 ,+2e1\n\n1.25,1,2,3\r\n\r\n");
    std::vector<InfluentRecord> back;
    ASSERT_TRUE(ReadInfluentProfile(ports, file, back, 3));
    ASSERT_EQ(back.size(), 2u) << "blank lines are passed over";
    EXPECT_EQ(back[0].Flow, 0.5f);
    EXPECT_EQ(back[0].Temperature, -1.5e-05f);
    // The field +2e1 is 2 * 10, which makes 20.
    EXPECT_EQ(back[0].Standard(1), 20);
    EXPECT_EQ(back[1].Time, 1.25);
}

TEST_F(ProfileFilesTest, WriterExtensionRule)
{
    struct Case {
        const char* name;
        std::int16_t units;
        const char* stored;
    };
    // The kind's extension is added unless the name has one already or ends in the kind's letters
    // even without a full stop, as stormINF and dailyfood do. An unknown kind such as 99 adds
    // nothing.
    const Case cases[] = {
        {"storm", 0, "storm.inf"},
        {"stormINF", 0, "stormINF"},
        {"storm.txt", 0, "storm.txt"},
        {"loads", 10, "loads.AOX"},
        {"loads.aox", 10, "loads.aox"},
        {"myAOX", 10, "myAOX"},
        {"dailyfood", 50, "dailyfood"},
        {"daily", 50, "daily.food"},
        {"wet", 3, "wet.rai"},
        {"flue", 40, "flue.gas"},
        {"odd", 99, "odd"},
        // A full stop in a folder's name is not the file's extension.
        {"run.2/storm", 0, "run.2/storm.inf"},
        {"run.2/loads", 1, "run.2/loads.bod"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileFileNameFor(c.name, c.units), std::filesystem::path(c.stored)) << c.name;
}

TEST_F(ProfileFilesTest, BadLinesAreRefusedNamingFileAndLine)
{
    struct Case {
        const char* what;
        const char* text;
        const char* line;
    };
    // Some of these would pass a plain conversion to a number: nan and inf are accepted by the C
    // library, and 1e39 fits a double but not a single, whose largest value is about 3.4e38.
    const Case cases[] = {
        {"too few values", "3\r\n0, 1, 2, 3\r\n1, 1, 2\r\n", "line 3"},
        {"too many values", "3\r\n0, 1, 2, 3, 4\r\n", "line 2"},
        {"text in a number", "3\r\n0, 1, 2, 3\r\n1, 1, high, 3\r\n", "line 3"},
        {"an empty field", "3\r\n0, 1, , 3\r\n", "line 2"},
        {"a time that goes back", "3\r\n0, 1, 2, 3\r\n2, 1, 2, 3\r\n1, 1, 2, 3\r\n", "line 4"},
        {"a repeated time", "3\r\n0, 1, 2, 3\r\n0, 1, 2, 3\r\n", "line 3"},
        {"not a number at all", "3\r\nnan, 1, 2, 3\r\n", "line 2"},
        {"an infinite value", "3\r\n0, 1, 2, 3\r\n1, inf, 2, 3\r\n", "line 3"},
        {"a value no single holds", "3\r\n0, 1, 2, 1e39\r\n", "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = folder / "bad.rai";
        WriteFile(file, c.text);
        // Cleared for each case, so the count below shows that a read stops at its first bad line
        // with one message.
        rec.messages.clear();
        std::vector<InfluentRecord> back;
        EXPECT_FALSE(ReadInfluentProfile(ports, file, back, 3));
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].first, 32278);
        // The text must hold the full path, a comma, the line number and a colon, in that order.
        EXPECT_NE(rec.messages[0].second.find(file.string() + ", " + c.line + ":"), std::string::npos)
            << rec.messages[0].second;

        std::int16_t kind = 0;
        EXPECT_FALSE(ValidateInfluentProfile(ports, file, kind));
        // Validation reports its own number as the last message, which differs from the 32278 of a
        // direct read.
        EXPECT_EQ(rec.messages.back().first, 32277);
        // The header says 3, so a kind of 0 shows that the header is not adopted until the records
        // have been accepted.
        EXPECT_EQ(kind, 0) << "a refused file changes no kind";
    }
}

TEST_F(ProfileFilesTest, AProfileWrittenIsAlwaysReadableAndANonFiniteValueIsNotWritten)
{
    // Times the reader tells apart stay apart in the file.
    std::vector<InfluentRecord> records = {Filled(1, 1.0f), Filled(1.0000000000000002, 2.0f), Filled(2, 3.0f)};
    std::filesystem::path name = folder / "close";
    // The second time is the next double after 1. Written with fewer than 17 significant digits it
    // would read as 1 again, and the reader would refuse it as a repeated time.
    ASSERT_TRUE(WriteInfluentProfile(ports, name, records, 3));
    std::vector<InfluentRecord> back;
    ASSERT_TRUE(ReadInfluentProfile(ports, name, back, 3)) << (rec.messages.empty() ? "" : rec.messages[0].second);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].Time, 1.0000000000000002);

    // A record the reader would refuse is not written: the file stays as it was.
    const std::string before = ReadText(name);
    // The three sets hold an infinite value, a value that is not a number, and a repeated time.
    const std::vector<std::vector<InfluentRecord>> bad = {
        {Filled(0, 1.0f), Filled(1, std::numeric_limits<float>::infinity())},
        {Filled(0, std::nanf("")), Filled(1, 1.0f)},
        {Filled(1, 1.0f), Filled(1, 1.0f)},
    };
    for (const auto& set : bad) {
        rec.messages.clear();
        // The extension is added to this name again, so the write is aimed at the good file made
        // above.
        std::filesystem::path again = folder / "close";
        EXPECT_FALSE(WriteInfluentProfile(ports, again, set, 3));
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_NE(rec.messages[0].second.find("record "), std::string::npos) << rec.messages[0].second;
        // The records must be checked before the file is opened for writing, or the refused set
        // would already have emptied it.
        EXPECT_EQ(ReadText(name), before);
    }
}

TEST_F(ProfileFilesTest, ValidationTellsTheKind)
{
    const auto plain = folder / "plain.txt";
    std::vector<InfluentRecord> one = {Filled(0, 1)};
    WriteFile(plain, ProfileText(one, 0));
    // Starts at another kind, so the 0 checked below must have been set by the call.
    std::int16_t kind = 20;
    EXPECT_TRUE(ValidateInfluentProfile(ports, plain, kind));
    EXPECT_EQ(kind, 0) << "a kind-0 file is known by the \", \" of its first line";

    // A header naming no kind keeps the kind passed in; the file's kind is then 0.
    const auto five = folder / "five.txt";
    WriteFile(five, "5\r\n0, 1, 2, 3\r\n");
    kind = 3;
    // The four fields of the record line fit kind 3, which is used because the header gives no
    // kind that is known.
    EXPECT_TRUE(ValidateInfluentProfile(ports, five, kind));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(ProfileKindOfFile(five), 0);

    const auto empty = folder / "empty.gas";
    WriteFile(empty, "40\r\n");
    // Holds a record beforehand, so the empty result shows that a read replaces the list and does
    // not add to it.
    std::vector<InfluentRecord> back = {Filled(0, 1)};
    // A header with no records is a valid profile, not an error.
    EXPECT_TRUE(ReadInfluentProfile(ports, empty, back, 40));
    EXPECT_TRUE(back.empty());

    EXPECT_FALSE(ValidateInfluentProfile(ports, folder / "missing.inf", kind));
    EXPECT_EQ(ProfileKindOfFile(folder / "missing.inf"), 0);
}

TEST_F(ProfileFilesTest, FilesAreFoundWithTheirExtensionInAnyCase)
{
    WriteFile(folder / "data" / "Loads.aox", "10\r\n");
    // The name asked for and the file differ in the case of the extension, and the path returned
    // is the one on disk.
    EXPECT_EQ(LocateProfileFile(folder / "data" / "Loads.AOX", {}), folder / "data" / "Loads.aox");
    EXPECT_TRUE(LocateProfileFile(folder / "data" / "loads.AOX", {}).empty()) << "only the extension's case is free";
    // A name in a folder that is gone is looked for in the user folder.
    EXPECT_EQ(LocateProfileFile("/nowhere/at/all/Loads.AOX", folder / "data"), folder / "data" / "Loads.aox");
    EXPECT_TRUE(LocateProfileFile("", folder / "data").empty());
}

TEST_F(ProfileFilesTest, ARelativeNameIsTheUserFoldersWhateverTheCurrentFolder)
{
    // A profile of the same name in the current folder is another works' file.
    WriteFile(folder / "works" / "dry.inf", "0\r\n");
    WriteFile(folder / "works" / "sub" / "wet.inf", "0\r\n");
    WriteFile(folder / "elsewhere" / "dry.inf", "0\r\n");
    WriteFile(folder / "elsewhere" / "wet.inf", "0\r\n");
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process. The results are therefore kept in variables
    // and the folder is put back before they are checked.
    std::filesystem::current_path(folder / "elsewhere");
    const std::filesystem::path works = folder / "works";
    // Both folders hold a dry.inf, so the path returned tells which one was searched.
    const std::filesystem::path dry = LocateProfileFile("dry.inf", works);
    // The subfolder is part of the relative name and must be kept: elsewhere also has a wet.inf,
    // directly in the folder.
    const std::filesystem::path wet = LocateProfileFile("sub/wet.inf", works);
    // The wildcard form follows the same rule, and its extension matches in either case as well.
    const std::filesystem::path pattern = LocateProfileFiles("d?y.INF", works);
    const std::filesystem::path own = LocateProfileFile("wet.inf", {});
    std::filesystem::current_path(before);
    EXPECT_EQ(dry, works / "dry.inf");
    EXPECT_EQ(wet, works / "sub" / "wet.inf");
    EXPECT_EQ(pattern, works / "dry.inf");
    EXPECT_EQ(own, "wet.inf") << "without a user folder the current folder still serves";
}

TEST_F(ProfileFilesTest, FiltersOfferEachExtensionInBothCases)
{
    const std::string filter = ProfileFileFilter(1);
    // Searching backwards from position 0 can match at the start alone, so this tests the
    // beginning of the filter. The current kind comes first, ahead of the plain influent files.
    EXPECT_EQ(filter.rfind("BOD profiles (*.BOD)|*.bod *.BOD|Influent profiles (*.inf)|*.inf *.INF|", 0), 0u);
    // Kind 7 is not known, so there is nothing to offer.
    EXPECT_TRUE(ProfileFileFilter(7).empty());
}

TEST_F(ProfileFilesTest, ChoosingAProfileAdoptsOnlyAValidFileWithItsKind)
{
    ScriptedUserInterface ui;
    ports.ui = &ui;
    INFLUENT influent(ports);
    influent.NewUnit(InfluentSourceKind::Liquid);
    // Sources are numbered from 0 here, while SelectProfileFile counts inputs from 1, so both mean
    // the same source.
    influent.SetProfileFile(0, (folder / "old.inf").string(), 0);

    WriteFile(folder / "storm.rai", "3\r\n0, 1, 2, 3\r\n");
    WriteFile(folder / "bad.bod", "1\r\n0, 1\r\n");
    // The replies are used in order by the four calls that follow: a file with too few values, the
    // current file in capitals, an empty path for cancel, and a valid file of another kind.
    ui.fileAnswers = {folder / "bad.bod", folder / "OLD.INF", {}, folder / "storm.rai"};
    EXPECT_FALSE(influent.SelectProfileFile(1)) << "an invalid file";
    EXPECT_EQ(rec.messages.back().first, 32277);
    // OLD.INF differs from the current name in case alone and counts as the same file, so nothing
    // is changed.
    EXPECT_FALSE(influent.SelectProfileFile(1)) << "the same file again";
    EXPECT_FALSE(influent.SelectProfileFile(1)) << "cancel";
    // After three refusals both the name and the kind must be as they were set at the start.
    EXPECT_EQ(influent.Sources()[0].Filename, (folder / "old.inf").string());
    EXPECT_EQ(influent.Sources()[0].Units, 0);
    EXPECT_TRUE(influent.SelectProfileFile(1));
    EXPECT_EQ(influent.Sources()[0].Filename, (folder / "storm.rai").string());
    EXPECT_EQ(influent.Sources()[0].Units, 3) << "the kind the file declares";

    // No reply is left, so this call ends like a cancel. It is made to see how the dialog opens
    // after the change of file.
    EXPECT_FALSE(influent.SelectProfileFile(1));
    ASSERT_EQ(ui.fileRequests.size(), 5u);
    EXPECT_EQ(ui.fileRequests[0].title, "Select Profile File");
    EXPECT_TRUE(ui.fileRequests[0].mustExist);
    EXPECT_EQ(ui.fileRequests[0].filters[0].pattern, "*.inf *.INF");
    EXPECT_EQ(ui.fileRequests[4].filters[0].description, "Rainfall (*.RAI)") << "filters follow the current kind";
    // The dialog starts from the profile in use, so the person sees what is about to be replaced.
    EXPECT_EQ(ui.fileRequests[4].fileName, (folder / "storm.rai").string());
    EXPECT_FALSE(influent.SelectProfileFile(7)) << "an unknown input";
}

}  // namespace
}  // namespace velda::frontend::testing
