/*
 * Checks how the words given to the program become its start settings. JoinArguments turns the
 * words into one line and puts back the quotes that a shell took off; StripCommandLine drops what
 * stands outside quotes and means nothing; ParseCommandLine reads from the line the start mode,
 * the coupling files, the run name, the database path and the debug flag. Some tests hand the
 * parser a ready line, others send words through JoinArguments first, so that the two are held to
 * the same rules of quoting. The tests keep no state between them, and a table of examples feeds
 * the parameterised test.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

TEST(ShellStripCommandLine, RemovesBlanksAndControlsOutsideQuotesOnly)
{
    EXPECT_EQ(StripCommandLine("   \t "), "");
    // The blanks after -debug go too, so the two words run together as -debugfile=: a stripped
    // line has no blank left to part one keyword from the next. Within 'a b' the blank stays.
    EXPECT_EQ(StripCommandLine(" -debug  file= 'a b' ,\t'c'"), "-debugfile='a b','c'");
    // An unclosed quote keeps everything after it.
    EXPECT_EQ(StripCommandLine("x 'y z"), "x'y z");
}

// One row of the table: a line and the settings it must give. The name becomes the end of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct ParseCase {
    const char* name;
    const char* line;
    StartMode mode;
    std::vector<std::string> files;
    // Expected with its single quotes, which the parser keeps round a run name though it takes
    // them off file names. Blanks just inside the quotes go: RUN=' Run One ' gives 'Run One',
    // quotes included.
    std::string run;
    bool debug;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the command line for a
// failing row, in place of the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.line; }

class ShellCommandLineTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ShellCommandLineTable, GivesModeFilesAndRun)
{
    const ParseCase& c = GetParam();
    CommandLineSettings s = ParseCommandLine(c.line);
    EXPECT_EQ(s.startMode, c.mode);
    EXPECT_EQ(s.couplingFiles, c.files);
    EXPECT_EQ(s.couplingRunName, c.run);
    EXPECT_EQ(s.debugMode, c.debug);
    // A row must be a line the parser takes without complaint, the empty one included; lines it
    // refuses belong in the test of incomplete couplings.
    EXPECT_TRUE(s.problems.empty());
}

// Keywords match in any case; names keep the case in which they were given.
const std::vector<std::string> kTwoFiles = {"/data/my works/a.pfs", "/data/b.pfs"};

// Rows with two mode keywords fix which one wins: rtc1 over rtc2, and Memory over rtc2. Files and
// a run with no mode keyword give CoupledBatch. In the last row the RUN= inside the first path
// must neither end the file list nor start the run name.
INSTANTIATE_TEST_SUITE_P(
    Examples, ShellCommandLineTable,
    ::testing::Values(ParseCase{"Empty", "", StartMode::Interactive, {}, "", false},
                      ParseCase{"BlanksOnly", "    ", StartMode::Interactive, {}, "", false},
                      ParseCase{"Rtc2LowerCase", "file='/data/my works/a.pfs', '/data/b.pfs' run=' Run One ' rtc2",
                                StartMode::Rtc2, kTwoFiles, "'Run One'", false},
                      ParseCase{"Rtc1BeforeRtc2",
                                "file='/data/my works/a.pfs', '/data/b.pfs' run=' Run One ' rtc1 rtc2", StartMode::Rtc1,
                                kTwoFiles, "'Run One'", false},
                      ParseCase{"Memory", "FILE='/data/my works/a.pfs', '/data/b.pfs' RUN=' Run One ' Memory rtc2",
                                StartMode::MemoryCoupling, kTwoFiles, "'Run One'", false},
                      ParseCase{"NoModeKeyword", "FILE='/data/my works/a.pfs', '/data/b.pfs' RUN=' Run One '",
                                StartMode::CoupledBatch, kTwoFiles, "'Run One'", false},
                      ParseCase{"Debug", "-Debug", StartMode::Interactive, {}, "", true},
                      // A keyword inside a quoted path is part of the path.
                      ParseCase{"KeywordsInsidePaths",
                                "FILE='/home/memory/rtc1/-debug/a.pfs' RUN='x'",
                                StartMode::CoupledBatch,
                                {"/home/memory/rtc1/-debug/a.pfs"},
                                "'x'",
                                false},
                      ParseCase{"RunInsidePath", "FILE='/runs/RUN=1/a.pfs', '/b.pfs' RUN='r'", StartMode::CoupledBatch,
                                std::vector<std::string>{"/runs/RUN=1/a.pfs", "/b.pfs"}, "'r'", false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(ShellParseCommandLine, AutomationServerIsMemoryCouplingWhateverTheKeywords)
{
    // The second argument says that the program is started as an automation server. It overrules
    // the line: RTC2 does not choose the mode, -DEBUG stays without effect and FILE= yields no
    // files.
    CommandLineSettings s = ParseCommandLine("FILE='a' RUN='b' RTC2 -DEBUG", true);
    EXPECT_EQ(s.startMode, StartMode::MemoryCoupling);
    EXPECT_FALSE(s.debugMode);
    EXPECT_TRUE(s.couplingFiles.empty());
}

// -SERVER is the start as an automation server: mode 3 whatever else the line
// says, DATABASE= still counts; a shell-split file list does not swallow it.
TEST(ShellParseCommandLine, ServerStartIsMemoryCouplingAndTheMemoryModesServe)
{
    CommandLineSettings s =
        ParseCommandLine(JoinArguments({"FILE=a.ini", "-server", "RUN=x", "RTC2", "DATABASE=/w/w.mdb"}));
    // Set by the word -server alone, in lower case and with no second argument passed to the
    // parser.
    EXPECT_TRUE(s.automationServer);
    EXPECT_EQ(s.startMode, StartMode::MemoryCoupling);
    EXPECT_TRUE(s.couplingFiles.empty());
    EXPECT_EQ(s.databasePath, "/w/w.mdb");
    // Here -server stands inside quotes and is a folder of the path, so the flag stays off and
    // RTC1 chooses the mode.
    s = ParseCommandLine("FILE='/srv/-server/a.ini' RUN='x' RTC1");
    EXPECT_FALSE(s.automationServer);
    EXPECT_EQ(s.startMode, StartMode::Rtc1);

    // CoupledBatch does not serve an outside program, although it has coupling files as the RTC
    // modes do.
    EXPECT_FALSE(ServesOutsideProgram(StartMode::Interactive));
    EXPECT_FALSE(ServesOutsideProgram(StartMode::CoupledBatch));
    for (StartMode mode : {StartMode::MemoryCoupling, StartMode::Rtc1, StartMode::Rtc2})
        EXPECT_TRUE(ServesOutsideProgram(mode));
}

TEST(ShellParseCommandLine, DatabaseQuotedHoldsBlanksUnquotedTakesTheRest)
{
    // The closing quote ends the value, so -DEBUG behind it does not get into the path.
    EXPECT_EQ(ParseCommandLine("DATABASE='/home/Ann/My Works/w.mdb' -DEBUG").databasePath, "/home/Ann/My Works/w.mdb");
    EXPECT_EQ(ParseCommandLine("database=/home/Ann/w.mdb").databasePath, "/home/Ann/w.mdb");
    // Unquoted, the blanks are stripped away.
    EXPECT_EQ(ParseCommandLine("DATABASE=/a b.mdb").databasePath, "/ab.mdb");
    // DATABASE= counts in coupled modes too.
    CommandLineSettings s = ParseCommandLine("FILE='f' RUN='r' DATABASE='/x.mdb'");
    // A database path does not change the mode that FILE= and RUN= give.
    EXPECT_EQ(s.startMode, StartMode::CoupledBatch);
    EXPECT_EQ(s.databasePath, "/x.mdb");
}

TEST(ShellParseCommandLine, IncompleteCouplingIsRefusedWithAReason)
{
    // In turn: no run, an empty run, no file name, a run of blanks that trims to nothing, and a
    // run without files. Each line falls back to the interactive start and gives one reason.
    for (const char* line :
         {"FILE='a.pfs'", "FILE='a.pfs' RUN=", "FILE= RUN='r'", "FILE='a.pfs' RUN='  '", "RUN='r'"}) {
        CommandLineSettings s = ParseCommandLine(line);
        EXPECT_EQ(s.startMode, StartMode::Interactive) << line;
        ASSERT_EQ(s.problems.size(), 1u) << line;
    }
}

TEST(ShellJoinArguments, QuotesValuesOfPathKeywords)
{
    // The shell has already taken the quotes off. Without new ones the parser would strip the
    // blank and look for /home/Ann/MyWorks/w.mdb.
    EXPECT_EQ(JoinArguments({"DATABASE=/home/Ann/My Works/w.mdb", "-debug"}),
              "DATABASE='/home/Ann/My Works/w.mdb' -debug");
    // The keywords keep their case, and RTC1, which takes no value, gets no quotes.
    EXPECT_EQ(JoinArguments({"file=/a b.pfs", "run=Run 1", "RTC1"}), "file='/a b.pfs' run='Run 1' RTC1");
    // Written with quotes already, or holding a quote: taken as it stands.
    EXPECT_EQ(JoinArguments({"FILE='a', 'b'", "RUN='x'"}), "FILE='a', 'b' RUN='x'");
    // An empty value is left bare and does not become a pair of quotes.
    EXPECT_EQ(JoinArguments({"DATABASE="}), "DATABASE=");

    // There and back: the quotes keep the blank in the file name, and the Memory in it does not
    // switch on memory coupling.
    CommandLineSettings s = ParseCommandLine(JoinArguments({"DATABASE=/w/My Memory.mdb", "-DEBUG"}));
    EXPECT_EQ(s.databasePath, "/w/My Memory.mdb");
    EXPECT_TRUE(s.debugMode);
    EXPECT_EQ(s.startMode, StartMode::Interactive);
}

// Double quotes hand the single quotes over: an apostrophe inside a quoted
// path is the path's, a quote before a blank, a comma or the end closes it.
TEST(ShellJoinArguments, AnApostropheInsideAQuotedPathStaysInThePath)
{
    // Words as the program receives them, with the files expected without quotes and the run name
    // with them.
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> files;
        std::string run;
    };
    // In the first row the quote after the o has a b behind it and so belongs to the path, while
    // the one after .ini ends its word and closes. The third row holds FILE= and RUN= in a single
    // word; the fourth has no outer quotes, so JoinArguments must add them round a path that holds
    // an apostrophe itself.
    const Case cases[] = {
        {{"FILE='/w/o'brien/r2/coupling.ini'", "RUN='/w/o'brien/r2/benchmark_run.pfs'"},
         {"/w/o'brien/r2/coupling.ini"},
         "'/w/o'brien/r2/benchmark_run.pfs'"},
        {{"FILE='/w/o'brien/a.ini', 'b's.ini'", "RUN='r.pfs'"}, {"/w/o'brien/a.ini", "b's.ini"}, "'r.pfs'"},
        {{"FILE='/w/o'brien/a.ini' RUN='/w/it's.pfs'"}, {"/w/o'brien/a.ini"}, "'/w/it's.pfs'"},
        {{"FILE=/w/o'brien/a.ini", "RUN=/w/o'brien/r.pfs"}, {"/w/o'brien/a.ini"}, "'/w/o'brien/r.pfs'"},
        {{"FILE='a', 'b'", "RUN='x'"}, {"a", "b"}, "'x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const CommandLineSettings s = ParseCommandLine(JoinArguments(c.arguments));
        EXPECT_EQ(s.startMode, StartMode::CoupledBatch);
        EXPECT_EQ(s.couplingFiles, c.files);
        EXPECT_EQ(s.couplingRunName, c.run);
        EXPECT_TRUE(s.problems.empty());
    }
    // The blank that JoinArguments puts between words is what closes the path here, so -debug is
    // still read as a flag.
    const CommandLineSettings s = ParseCommandLine(JoinArguments({"DATABASE='/w/o'brien/w.mdb'", "-debug"}));
    EXPECT_EQ(s.databasePath, "/w/o'brien/w.mdb");
    EXPECT_TRUE(s.debugMode);
}

TEST(ShellJoinArguments, SeveralCouplingFilesAsAShellSplitsThem)
{
    // velda FILE='a.ini', 'b.ini' RUN='x' MEMORY reaches the program as these words.
    const std::string line = JoinArguments({"FILE=a.ini,", "b.ini", "RUN=x", "MEMORY"});
    EXPECT_EQ(line, "FILE='a.ini' 'b.ini' RUN='x' MEMORY");
    CommandLineSettings s = ParseCommandLine(line);
    // The comma was dropped in joining, so the parser must take two quoted names side by side as
    // two files.
    EXPECT_EQ(s.couplingFiles, (std::vector<std::string>{"a.ini", "b.ini"}));
    EXPECT_EQ(s.couplingRunName, "'x'");
    EXPECT_EQ(s.startMode, StartMode::MemoryCoupling);

    // Three files, a path with blanks (quoted to the shell), a lone comma word,
    // and FILE= standing alone before its list, which RUN= ends.
    s = ParseCommandLine(
        JoinArguments({"DATABASE=/w/w.mdb", "FILE=", "/w/My Files/a.ini,", ",", "c.ini", "RUN=r.pfs"}));
    // Of the three words after FILE= two are files: the trailing comma is cut off the first, and
    // the lone comma adds no empty name.
    EXPECT_EQ(s.couplingFiles, (std::vector<std::string>{"/w/My Files/a.ini", "c.ini"}));
    EXPECT_EQ(s.databasePath, "/w/w.mdb");
    EXPECT_EQ(s.couplingRunName, "'r.pfs'");
    EXPECT_EQ(s.startMode, StartMode::CoupledBatch);

    // Words after RUN= are not files.
    s = ParseCommandLine(JoinArguments({"FILE=a.ini", "RUN=r.pfs", "extra"}));
    EXPECT_EQ(s.couplingFiles, (std::vector<std::string>{"a.ini"}));
}

}  // namespace
}  // namespace velda::frontend
