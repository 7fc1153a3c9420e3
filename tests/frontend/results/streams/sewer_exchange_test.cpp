// Sewer-model exchange files: the fixed-width fields, a stream's results
// written as a set and read back as an influent profile, the resampling of a
// hydrograph to 15 minutes, and bad files, each with its message and nothing
// written.

#include "results/streams/sewer_exchange.h"

#include "run/stream_results.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace velda::frontend {
namespace {

namespace fs = std::filesystem;

// The fixture gives a test a folder of its own and helpers to write input files, read output back
// and stand in for the user. What the importer asks and warns lands in the members below, which
// the tests check after the call.
class SewerExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name together keep test programs running at the same time
        // out of each other's folders.
        folder = fs::temp_directory_path() / ("sewer_exchange_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and process ids are reused, so leftovers are
        // cleared first. Removing a folder that is not there is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary, closed at the end of this statement, so the importer called
        // next finds the whole text on disk. Binary mode keeps the \r\n as given.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::vector<std::string> Lines(const std::string& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // The files end their lines with \r\n and getline takes off only the \n. Without this
            // step the whole-line comparisons would fail on the \r.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // The numbers of a profile line.
    static std::vector<double> Numbers(const std::string& line)
    {
        std::vector<double> values;
        // The line is cut at commas. std::stod skips leading blanks but throws on a field without
        // a number, so a malformed profile fails the test instead of giving a false 0.
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');)
            values.push_back(std::stod(field));
        return values;
    }

    // Builds the two callbacks of an import. Both capture this, so the result must not outlive the
    // fixture; the choices are captured by value and may be a temporary.
    SewerImportServices Services(SewerImportChoices choices = {})
    {
        SewerImportServices s;
        // Stands in for the user's dialog: it notes what was offered, then answers with the test's
        // choices. A choice without a pipe takes the first offered, so the list must not be empty
        // then: front() of an empty vector is undefined.
        s.choose = [this, choices](const std::vector<std::string>& pipes, int sediments) {
            offeredPipes = pipes;
            offeredSediments = sediments;
            SewerImportChoices c = choices;
            if (c.pipe.empty())
                c.pipe = pipes.front();
            return std::optional<SewerImportChoices>(c);
        };
        // The text comes first and the title second, but they are stored as "title: text", the
        // form the tests compare with.
        s.warn = [this](const std::string& text, const std::string& title) { warnings.push_back(title + ": " + text); };
        return s;
    }

    fs::path folder;
    std::vector<std::string> warnings;
    std::vector<std::string> offeredPipes;
    // -1 shows that the importer did not ask; 0 means it asked and had no sediment files to offer.
    int offeredSediments = -1;
};

// A file of a set: code, title, the header with the step and the pipes, the names, the rows.
std::string SetFileText(int seconds, const std::vector<std::string>& pipes, const std::vector<std::string>& rows)
{
    char header[64];
    // The part before the step is 20 characters: four ending in 1, then the 16 of the date and
    // time. Step, pipe count and a 0 follow, five characters each, so 900 s and one pipe end the
    // line in "  900    1    0". A width in snprintf is only a minimum: a step of six digits would
    // push the later fields along.
    std::snprintf(header, sizeof header, "   101/01/2026 00:00%5d%5zu%5d", seconds, pipes.size(), 0);
    std::string text = "2  test\r\n" + std::string(header) + "\r\n";
    for (const std::string& p : pipes)
        text += "  " + p + "\r\n";
    for (const std::string& r : rows)
        text += r + "\r\n";
    return text;
}

TEST_F(SewerExchange, Fields)
{
    // A field is right-aligned in eight characters, with at most three decimals, no closing zeros
    // and no 0 before the point.
    EXPECT_EQ(SewerField(0.1), "      .1");  // 360 m3/h as m3/s
    EXPECT_EQ(SewerField(0.5), "      .5");
    EXPECT_EQ(SewerField(12.25), "   12.25");
    EXPECT_EQ(SewerField(1234.5678), "1234.568");
    EXPECT_EQ(SewerField(0), "       0");
    EXPECT_EQ(SewerField(-0.25), "    -.25");
    // With three decimals, 123456.700 would need ten characters. One decimal makes it exactly
    // eight, so digits are given up before the field turns to asterisks.
    EXPECT_EQ(SewerField(123456.7), "123456.7");  // fewer decimals to fit
    EXPECT_EQ(SewerField(1.0e9), "********");     // too large for any field
    // Three fields of eight characters. Reading also cuts the text: asking for field 2 drops the
    // first two fields, so the third is then field 1. A caller must count from what is left, not
    // from the start of the line.
    std::string line = "     1.5********   -2.25";
    // Asterisks mark a value that did not fit its field; they read as 100000 and not as a failure.
    EXPECT_EQ(FixedWidthField(line, 2), 100000.0f);
    EXPECT_EQ(line, "   -2.25");
    EXPECT_EQ(FixedWidthField(line, 1), -2.25f);
    EXPECT_FALSE(FixedWidthField(line, 1).has_value());  // nothing left
    std::string other = "  abc   ";
    EXPECT_FALSE(FixedWidthField(other, 1).has_value());
    // A negative field number gives 0 whatever the text holds, while a field in range that is no
    // number gives no value.
    EXPECT_EQ(FixedWidthField(other, -1), 0.0f);
    // Only the ending of the last name goes, in either case; the point in the folder b.c stays.
    EXPECT_EQ(WithoutExtension("/a/b.c/name.hyq"), fs::path("/a/b.c/name"));
    EXPECT_EQ(WithoutExtension("name.HYQ"), fs::path("name"));
}

TEST(SewerLineReaders, NumbersAndFields)
{
    // A case gives a line, which number to read, its value and the text left in the caller's
    // string afterwards.
    struct NumberCase {
        std::string line;
        int n;
        float value;
        std::string left;
    };
    // The text left begins with the number just read, not after it, and gains a closing blank:
    // number 2 of "1, 2, 3" leaves "2, 3 ". To move on, the next call must therefore ask for
    // number 2, as number 1 would be the same one again. A negative n gives 0 and leaves the text
    // untouched.
    const NumberCase numbers[] = {
        {"1, 2, 3", 2, 2, "2, 3 "},      {"  12 abc 7", 2, 7, "7 "},  // a field that is not a number is passed over
        {"0 abc 0.5", 2, 0.5f, "0.5 "},  {" 0 ,  360 ,  15 ", 3, 15, "15  "},  // a results line, its own blank kept
        {"4.5e2,x", 1, 450, "4.5e2,x "}, {"1 2", -1, 0, "1 2"},
    };
    for (const NumberCase& c : numbers) {
        std::string text = c.line;
        EXPECT_FLOAT_EQ(NthNumberInLine(text, c.n), c.value) << c.line;
        EXPECT_EQ(text, c.left) << c.line;
    }
    // Runs of blanks count as one separator, and quotes hold a field with blanks together, coming
    // off in the result.
    EXPECT_EQ(NthFieldInLine("  alpha beta  gamma", 3, false), "gamma");
    EXPECT_EQ(NthFieldInLine("\"two words\" next", 1, false), "two words");
    EXPECT_EQ(NthFieldInLine("\"two words\" next", 2, false), "next");
    // With the last argument true a comma becomes a decimal point: "1," turns into "1.", and the 5
    // behind the blank is a field of its own.
    EXPECT_EQ(NthFieldInLine("a 1, 5", 2, true), "1.");
    // A field that cannot be given comes back as one blank, not as an empty string.
    EXPECT_EQ(NthFieldInLine("", 1, false), " ");
    EXPECT_EQ(NthFieldInLine("a b", -1, false), " ");
}

TEST_F(SewerExchange, ExportThenImportRoundTrips)
{
    // A stream's results, written with US units (flows in MGD), every hour.
    const fs::path results = folder / "00100105.fl5";
    struct Point {
        float flow, solBod, partBod, volS, nonVolS, ammonia;
    };
    const Point points[] = {{360, 40, 12, 30, 10, 5}, {18000, 2.5f, 1.25f, 8, 4, 0.75f}, {900, 300, 150, 200, 50, 30}};
    {
        // The inner block closes the stream, so the results are on disk before the export reads
        // them.
        std::ofstream out(results, std::ios::binary);
        for (int i = 0; i < 3; ++i) {
            StreamValues v;
            v.Flow = points[i].flow;
            v.Temperature = 15;
            v.pH = 7;
            v.Component[2] = points[i].solBod;
            v.Component[4] = points[i].partBod;
            v.Component[6] = points[i].volS;
            v.Component[7] = points[i].nonVolS;
            v.Component[8] = points[i].ammonia;
            out << StreamResultsLine(i, v, 0, {false, true});
        }
    }
    // Both sets go through the same folder and names; the second pass overwrites out.hyq and
    // back.inf of the first.
    for (int set : {HydroWorksSet, MurveloSet}) {
        SCOPED_TRACE(set);
        // The unit flags must match those the results were written with above, or the flows would
        // be read in the wrong unit.
        SewerExportSource source{results, false, true, 0, 4};
        SewerExportSettings settings;
        settings.startDate = "01/06/2026 00:00";
        ASSERT_EQ(ExportSewerModelFiles(source, folder / "out.hyq", set, settings), 0);
        const std::array<std::string, 5> extensions = SewerExportExtensions(set);
        const std::vector<std::string> flow = Lines("out.hyq");
        // Title, header, one pipe and three records: no END line closes this set. The assert also
        // guards the indexing below.
        ASSERT_EQ(flow.size(), 6u);
        EXPECT_EQ(flow[0], "2  VELDA Export file");
        // 3600 is the step in seconds, from results one hour apart; the date of the settings
        // follows the four-character field.
        EXPECT_EQ(flow[1], "   101/06/2026 00:00 3600    1    0");
        // The pipe's line holds two numbers, but the import below offers only the first, 4, as its
        // name.
        EXPECT_EQ(flow[2], "  4  0");
        EXPECT_EQ(flow[3], "      .1");  // 360 m3/h, back from MGD
        const std::vector<std::string> sediment = Lines("out" + extensions[3]);
        EXPECT_EQ(sediment[0].substr(0, 2), "21");
        EXPECT_EQ(sediment[1].size(), 70u);
        // The sediment header is longer: after 40 characters come three fields of ten, with three
        // decimals, which makes the 70 checked above.
        EXPECT_EQ(sediment[1].substr(40), "     0.500  1200.000     0.015");
        EXPECT_EQ(Lines("out" + extensions[4])[0].substr(0, 2), "34");

        // Read back with all the BOD soluble and three quarters of the solids volatile.
        warnings.clear();
        SewerImportChoices choices;
        choices.sedimentFiles = 1;
        const SewerImportOutcome in =
            ImportSewerModelFile(folder / "out.hyq", set, folder / "back.inf", Services(choices));
        ASSERT_EQ(in.failure, 0);
        ASSERT_TRUE(in.written);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        // The offer is compared as well as the values, because Services would accept whatever pipe
        // came first.
        EXPECT_EQ(offeredPipes, std::vector<std::string>{"4"});
        EXPECT_EQ(offeredSediments, 1);
        const std::vector<std::string> profile = Lines("back.inf");
        ASSERT_EQ(profile.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const std::vector<double> v = Numbers(profile[static_cast<std::size_t>(i)]);
            ASSERT_EQ(v.size(), 48u);
            const Point& p = points[i];
            EXPECT_DOUBLE_EQ(v[0], i);
            // Rounding to three decimals loses up to 0.0005 m3/s, or 1.8 m3/h; a thousandth of the
            // flow is allowed on top. For 360 m3/h that makes 2.16.
            EXPECT_NEAR(v[1], p.flow, 0.0005 * 3600 + 1e-3 * p.flow);  // m3/s to three decimals
            EXPECT_EQ(v[2], 15);
            EXPECT_EQ(v[3], 7);
            // Field k of the profile is determinand k - 4 + 1.
            EXPECT_NEAR(v[5], p.solBod + 0.5 * p.partBod, 0.0006);
            // Half of the particulate BOD travels with the soluble part and half with the
            // sediment. The first point, 40 and 12, comes back as 46 and 6: the split changes but
            // the sum of 52 is kept.
            EXPECT_NEAR(v[7], 0.5 * p.partBod, 0.0006);
            // Only the sum of the solids survives the files; the share chosen at import divides it
            // anew. The second point, 8 and 4, comes back as 9 and 3.
            EXPECT_NEAR(v[9], 0.75 * (p.volS + p.nonVolS), 0.001);
            EXPECT_NEAR(v[10], 0.25 * (p.volS + p.nonVolS), 0.001);
            EXPECT_NEAR(v[11], p.ammonia, 0.0006);
            EXPECT_EQ(v[4], 0);  // VFA stays 0
        }
    }
}

TEST_F(SewerExchange, FiveMinuteStepsResampled)
{
    // 5-minute steps: one record per quarter hour, flow averaged, BOD weighted by flow.
    Write("pipes.HYQ", SetFileText(300, {"P1", "P2"},
                                   {"      .1      .9", "      .1      .9", "      .2      .9", "      .3      .9",
                                    "      .1      .9", "      .1      .9", "      .1      .9", "END"}));
    // The pipe is "p1" here and "P1" in the hydrograph. No warning of a missing pipe is expected,
    // so names must match in any case, like the extension .HYQ.
    Write(
        "pipes.cbd",
        SetFileText(300, {"p1"}, {"      10", "      10", "      20", "      30", "       5", "       5", "       5"}));
    // The columns are in the other order than in the hydrograph, so a reader that reused the
    // hydrograph's column would take 9 instead of 1.
    const std::string ammonia = "       9       1";  // pipes P2 and P1
    Write("pipes.cnd", SetFileText(300, {"P2", "P1"}, {ammonia, ammonia, ammonia, ammonia, ammonia, ammonia, ammonia}));
    const SewerImportOutcome in =
        ImportSewerModelFile(folder / "pipes.hyq", HydroWorksSet, folder / "p.inf", Services());
    ASSERT_EQ(in.failure, 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], std::string("Validation warning: ") + sewer_text::NotQuarterHours);
    EXPECT_EQ(offeredSediments, 0);
    const std::vector<std::string> profile = Lines("p.inf");
    // The first record stands alone for time 0; after that three records of 5 minutes make a line.
    // Records 2 to 4 give 0.25 h and 5 to 7 give 0.5 h, so seven records make three lines.
    ASSERT_EQ(profile.size(), 3u);  // 0, 0.25 and 0.5 h
    std::vector<double> v = Numbers(profile[0]);
    EXPECT_DOUBLE_EQ(v[0], 0);
    EXPECT_NEAR(v[1], 360, 1e-3);
    v = Numbers(profile[1]);
    EXPECT_DOUBLE_EQ(v[0], 0.25);
    EXPECT_NEAR(v[1], 0.2 * 3600, 1e-3);                              // (0.1 + 0.2 + 0.3) / 3
    // (1 + 4 + 9) / 0.6 = 23.33, where a plain mean would give 20; the flows and BODs differ so
    // that the two cannot be confused.
    EXPECT_NEAR(v[5], (0.1 * 10 + 0.2 * 20 + 0.3 * 30) / 0.6, 1e-3);  // flow-weighted
    EXPECT_NEAR(v[11], 1, 1e-6);                                      // the pipe's own column of the ammonia file
    v = Numbers(profile[2]);
    EXPECT_DOUBLE_EQ(v[0], 0.5);
    EXPECT_NEAR(v[5], 5, 1e-4);
}

TEST_F(SewerExchange, QuarterHourStepsAndWarnings)
{
    // A 15-minute step: a record per line; the missing pipe and the overflow warned of once.
    Write("q.hyq", SetFileText(900, {"P1"}, {"      .1", "      .2", "      .1"}));
    Write("q.cbd", SetFileText(900, {"P1"}, {"      10", "********", "    2000"}));
    Write("q.cnd", SetFileText(900, {"OTHER"}, {"       1", "       1", "       1"}));
    const SewerImportOutcome in = ImportSewerModelFile(folder / "q.hyq", HydroWorksSet, folder / "q.inf", Services());
    ASSERT_EQ(in.failure, 0);
    // The missing pipe is reported before the overflow, and neither stops the import.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0],
              "Missing Pipe: Failed to find pipe P1 in file q.cnd. The values from this file will be set to zero.");
    EXPECT_EQ(warnings[1], std::string("Wallingford Import: ") + sewer_text::Overflow);
    const std::vector<std::string> profile = Lines("q.inf");
    ASSERT_EQ(profile.size(), 3u);
    EXPECT_DOUBLE_EQ(Numbers(profile[1])[0], 0.25);
    // The asterisks of the second BOD record become 100000 and reach the profile as that number.
    EXPECT_DOUBLE_EQ(Numbers(profile[1])[5], 100000);  // the value used is the one the warning names
    EXPECT_DOUBLE_EQ(Numbers(profile[2])[11], 0);      // ammonia of the missing pipe
}

TEST_F(SewerExchange, SedimentFilesFound)
{
    // MURVELO with two of its three sediment files: two offered; the third's values stay 0.
    const std::string one = "      .1";
    Write("m.hyq", SetFileText(3600, {"P1"}, {one, one}));
    // Sediment BOD sits in .hb1 and .hb2, the solids that go with it in .hs1 and .hs2. Without a
    // third pair only two can be offered.
    for (const char* ext : {".hbd", ".had", ".hb1", ".hb2"})
        Write(std::string("m") + ext, SetFileText(3600, {"P1"}, {"       1", "       1"}));
    Write("m.hs1", SetFileText(3600, {"P1"}, {"     100", "     100"}));
    Write("m.HS2", SetFileText(3600, {"P1"}, {"      40", "      40"}));  // extensions matched in any case
    SewerImportChoices choices;
    choices.sedimentFiles = 3;  // more than were found: those found are used
    // One share per sediment file, in order; the third, 0.75, has no file to act on.
    choices.volatileShare = {0.5, 1.0, 0.75};
    const SewerImportOutcome in =
        ImportSewerModelFile(folder / "m.hyq", MurveloSet, folder / "m.inf", Services(choices));
    ASSERT_EQ(in.failure, 0);
    EXPECT_EQ(offeredSediments, 2);
    const std::vector<double> v = Numbers(Lines("m.inf").at(0));
    // The first file gives 50 volatile and 50 non-volatile; the second, with a share of 1, gives
    // 40 and nothing. That makes 90 and 50.
    EXPECT_DOUBLE_EQ(v[9], 100 * 0.5 + 40 * 1.0);  // volatile solids
    EXPECT_DOUBLE_EQ(v[10], 100 * 0.5);            // non-volatile
    EXPECT_DOUBLE_EQ(v[7], 2);                     // particulate BOD of the two fractions used
}

TEST_F(SewerExchange, BadFilesWriteNothing)
{
    const std::string good = SetFileText(300, {"P1"}, {"      .1", "      .1", "      .1"});
    // In this table a case ends in one of two ways: a failure number with no text, or failure 0
    // with the text that the user was warned with.
    struct Case {
        const char* name;
        std::string hydrograph;  // empty: no file at all
        std::string bod;
        MessageNumber failure;
        std::string warning;
        std::string pipe = "";  // the pipe chosen; the first when empty
    };
    // 32317 stands where a file cannot be opened, 32316 where its content cannot be read. In
    // "names cut short" the header promises three pipes and one follows. "short data line" must
    // choose P2, because P1's field is there and only the second is lacking. In "dry quarter hour"
    // the first record is time 0 and the three zeros after it form the period at 0.25 h.
    const Case cases[] = {
        {"no hydrograph", "", "", 32317, ""},
        {"empty hydrograph", " ", "", 32316, ""},
        {"names cut short", "2  t\r\n   101/01/2026 00:00  300    3    0\r\n  P1\r\n", "", 32316, ""},
        {"zero time step", SetFileText(0, {"P1"}, {"      .1"}), "", 0, sewer_text::ZeroTimeStep},
        {"no pipes", SetFileText(900, {}, {"      .1"}), "", 0, sewer_text::NoRecords},
        // Header values beyond the five digits of the format: refused with the file and line, not run.
        {"time step out of range", "2  t\r\n   101/01/2026 00:00 1e10    1    0\r\n  P1\r\n      .1\r\n", "", 0,
         "bad.hyq, line 2: The time step (s) 1e10 is outside the exchange format's range (1 to 99999). File "
         "conversion abandoned."},
        {"pipe count out of range", "2  t\r\n   101/01/2026 00:00  900 1e10    0\r\n  P1\r\n      .1\r\n", "", 0,
         "bad.hyq, line 2: The number of pipes 1e10 is outside the exchange format's range (0 to 99999). File "
         "conversion abandoned."},
        {"pipe count not whole", "2  t\r\n   101/01/2026 00:00  900  1.5    0\r\n  P1\r\n      .1\r\n", "", 0,
         "bad.hyq, line 2: The number of pipes 1.5 is outside the exchange format's range (0 to 99999). File "
         "conversion abandoned."},
        {"field not a number", SetFileText(900, {"P1"}, {"      .1", "   x.y  "}), "", 32316, ""},
        {"short data line", SetFileText(900, {"P1", "P2"}, {"      .1"}), "", 32316, "", "P2"},
        {"bad quality file", good, "2  t\r\n", 32316, ""},
        // A quarter hour without flow has nothing to weigh its concentrations by.
        {"dry quarter hour", SetFileText(300, {"P1"}, {"      .1", "       0", "       0", "       0"}),
         SetFileText(300, {"P1"}, {"      10", "      10", "      10", "      10"}), 0, ZeroFlowPeriodText(0.25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied for every case, so that a bad.cbd of an earlier one cannot be read
        // as part of the next set.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // An empty string leaves the file out altogether, which is why the "empty hydrograph" case
        // holds a single blank.
        if (!c.hydrograph.empty())
            Write("bad.hyq", c.hydrograph);
        if (!c.bod.empty())
            Write("bad.cbd", c.bod);
        warnings.clear();
        SewerImportChoices choices;
        choices.pipe = c.pipe;
        const SewerImportOutcome in =
            ImportSewerModelFile(folder / "bad.hyq", HydroWorksSet, folder / "bad.inf", Services(choices));
        EXPECT_EQ(in.failure, c.failure);
        // Messages that name the file carry its full path, which the table cannot know; putting
        // the folder in front completes them. rfind with position 0 tests only the start of the
        // text.
        if (c.warning.rfind("bad.hyq", 0) == 0)
            EXPECT_EQ(in.abandoned, (folder / c.warning).string());
        else
            EXPECT_EQ(in.abandoned, c.warning);
        EXPECT_FALSE(in.written);
        EXPECT_FALSE(fs::exists(folder / "bad.inf"));
        if (!c.warning.empty()) {
            ASSERT_FALSE(warnings.empty());
            // The last warning is the one that ended the import: a 300 s step can draw the
            // quarter-hour warning before it.
            EXPECT_EQ(warnings.back(), std::string("Validation warning: ") + in.abandoned);
        }
    }

    // Exports of bad results files, and to a folder that is not there.
    StreamValues v;
    v.Flow = 360;
    // Two lines are enough for an export, as a step needs two times; with these results only the
    // target can be at fault. The "one line" case shows the limit.
    const std::string two = StreamResultsLine(0, v, 0, {}) + StreamResultsLine(1, v, 0, {});
    struct ExportCase {
        const char* name;
        std::string results;  // empty: no file
        fs::path target;
        MessageNumber failure;
    };
    const ExportCase exports[] = {
        {"no results", "", "x.hyq", 32317},
        {"one line", StreamResultsLine(0, v, 0, {}), "x.hyq", 32316},
        {"not numbers", " 0 , abc\r\n 1 , abc\r\n", "x.hyq", 32316},
        {"no such folder", two, "missing/x.hyq", 32317},
        {"no name", two, ".hyq", BadFileName},
    };
    for (const ExportCase& c : exports) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (!c.results.empty())
            Write("r.fl5", c.results);
        SewerExportSource source{folder / "r.fl5", false, false, 0, 1};
        EXPECT_EQ(ExportSewerModelFiles(source, folder / c.target, HydroWorksSet, {}), c.failure);
        // Counts what the folder holds: the results file alone, or nothing if none was written. A
        // partly written export or a newly made folder "missing" would raise the count.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), c.results.empty() ? 0 : 1);
    }
}

}  // namespace
}  // namespace velda::frontend
