// The stream results files: their names, the line format field by field, and
// lines written by the run's writer read back by the program's own reader.

#include "run/stream_results.h"
#include "units/framework/run_services.h"

#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velda::frontend::testing {
namespace {

// The name is the three numbers in upper-case hex: three digits, two, then three. So 10, 3, 258
// gives 00A, 03 and 102. A middle number above 255 widens to four digits, which makes 256 "0100"
// and the name two characters longer.
TEST(StreamResults, FileNames)
{
    EXPECT_EQ(StreamResultsFileName(10, 3, 258), "00A03102.fl5");
    EXPECT_EQ(StreamResultsFileName(1, 1, 1), "00101001.fl5");
    EXPECT_EQ(StreamResultsFileName(4095, 255, 4095), "FFFFFFFF.fl5");
    EXPECT_EQ(StreamResultsFileName(1, 256, 1), "0010100001.fl5");
    EXPECT_EQ(StreamResultsFileName(1, 32767, 1), "0017FFF001.fl5");
    // A number that cannot be held in its digits gives an empty name, not a cut or wrapped one:
    // negatives are refused, and so is 4096, which would need a fourth hex digit.
    EXPECT_EQ(StreamResultsFileName(1, -1, 1), "");
    EXPECT_EQ(StreamResultsFileName(4096, 1, 1), "");
    EXPECT_EQ(StreamResultsFileName(1, 1, -1), "");
}

// Each field has a known value, so one that lands in the wrong column shows up. The quarters are
// exact in a float, and every value survives being written in 7 digits, which the exact comparison
// after reading back relies on.
StreamValues Sample()
{
    StreamValues v;
    v.Flow = 18446;
    v.Temperature = 15;
    v.pH = 7;
    for (int k = 1; k <= DeterminandCount; ++k)
        v.Component[k] = static_cast<float>(k) / 4;
    // One negative and one very small value bring the minus sign and the exponent form into the
    // line.
    v.Component[2] = -0.5f;
    v.Component[3] = 1.25e-9f;
    for (int j = 1; j <= CompoundCount; ++j)
        v.Ind[j] = 100.0f + j;
    for (int a = 1; a <= AdmCount; ++a)
        v.ADM[a] = 1000.0f * a;
    return v;
}

TEST(StreamResults, LineFormatFieldByField)
{
    // The third argument is the kind of stream, used for US flow. The last holds two switches,
    // both off here: the first adds the compounds, the second converts to US units.
    const std::string line = StreamResultsLine(1.5, Sample(), 0, {});
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    // Blank, number, blank; ", " between fields; a minus takes the blank's place.
    EXPECT_EQ(line.rfind(" 1.5 ,  18446 ,  15 ,  7 ,  0.25 , -0.5 ,  1.25E-09 ,  1 ", 0), 0u) << line;
    std::vector<std::string> fields;
    std::stringstream in(line.substr(0, line.size() - 2));
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    // Four leading fields (time, flow, temperature, pH), 44 determinands and 26 ADM values make
    // 74.
    EXPECT_EQ(fields.size(), 4u + 44 + 26);  // no compounds
    EXPECT_EQ(fields.back(), "  26000 ");
    // 101 is Ind[1], 100 + 1, and none of the other sample values prints as that, so finding it
    // shows that the compounds were written.
    EXPECT_EQ(StreamResultsLine(0, Sample(), 0, {true, false}).find(" 101 ") != std::string::npos, true);
    std::stringstream with(StreamResultsLine(0, Sample(), 0, {true, false}));
    int count = 0;
    for (std::string field; std::getline(with, field, ',');)
        ++count;
    EXPECT_EQ(count, 4 + 44 + 20 + 26);
    // Time in up to 15 digits, the values in 7; US units convert flow and temperature.
    EXPECT_EQ(StreamResultsLine(1.0 / 3, Sample(), 0, {}).rfind(" 0.333333333333333 ,  18446 ", 0), 0u);
    // 18446 / 157.725458 is 116.9501 in 7 digits, and 15 degrees C is 15 * 9 / 5 + 32 = 59 F. The
    // time is not converted.
    EXPECT_EQ(StreamResultsLine(2, Sample(), 0, {false, true}).rfind(" 2 ,  116.9501 ,  59 ,", 0), 0u)
        << StreamResultsLine(2, Sample(), 0, {false, true});
}

TEST(StreamResults, UsFlowOfEachKindOfStream)
{
    // Liquid in million US gallons a day, rainfall in inches, gas in pounds.
    StreamValues v;
    v.Temperature = 100;
    struct Case {
        std::int16_t kind;
        float flow;
        const char* start;
    };
    // Each flow is a round number of its US unit: 157.725458 cubic metres an hour is one million
    // US gallons a day, 25.4 mm is one inch, and 4.535923 kg is ten pounds. The temperature
    // converts alike for all three, 100 C to 212 F.
    for (const Case c : {Case{stream_kind::Liquid, 157.725458f, " 0 ,  1 ,  212 ,"},
                         Case{stream_kind::Rainfall, 25.4f, " 0 ,  1 ,  212 ,"},
                         Case{stream_kind::Gas, 4.535923f, " 0 ,  10 ,  212 ,"}}) {
        v.Flow = c.flow;
        const std::string line = StreamResultsLine(0, v, c.kind, {false, true});
        EXPECT_EQ(line.rfind(c.start, 0), 0u) << line;
    }
}

// Each test gets a folder of its own, so names such as 00101001.fl5 can be used again without one
// test seeing another's files.
class StreamFiles : public ::testing::Test {
protected:
    void SetUp() override { folder_ = velda::frontend::testing::MakeTempFolder("velda_stream_results_"); }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(StreamFiles, WrittenByTheRunReadBackByTheReader)
{
    Flowstreams streams;
    Flowstream reported;
    reported.link.id = 258;
    // A Profile other than 0 asks for a results file. The two streams below are copies that differ
    // from this one in ID and in a single setting, so that setting alone must keep them without a
    // file.
    reported.Report.Profile = -1;
    reported.Values[CurrentValues] = Sample();
    Flowstream unreported = reported;
    unreported.link.id = 259;
    unreported.Report.Profile = 0;
    Flowstream deleted = reported;
    deleted.link.id = 260;
    deleted.link.deleted = true;
    streams.append(reported);
    streams.append(unreported);
    streams.append(deleted);

    ResultsFiles files(folder_);
    OpenStreamResultsFiles(streams, files, 10, 3);
    // Streams are counted from 1. A channel above 0 means an open file; 0 means that the stream
    // has none and is passed over when lines are written.
    EXPECT_GT(streams[1].Report.ResultsChannel, 0);
    EXPECT_EQ(streams[2].Report.ResultsChannel, 0);
    EXPECT_EQ(streams[3].Report.ResultsChannel, 0);
    for (int hour = 0; hour <= 3; ++hour) {
        // The flow changes with the hour, so a record that is repeated, lost or out of order is
        // noticed.
        streams[1].Values[CurrentValues].Flow = 100.0f + hour;
        ASSERT_EQ(WriteStreamResultsLines(streams, files, hour, {}), 0);
    }
    files.CloseAll();
    // 259 is 103 in hex, so this is the name the unreported stream would have had.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "00A03103.fl5"));

    std::vector<ProfileRecord> profile;
    ASSERT_EQ(ReadStreamResultsProfile(folder_ / "00A03102.fl5", false, profile), 0);
    ASSERT_EQ(profile.size(), 4u);
    for (int hour = 0; hour <= 3; ++hour) {
        EXPECT_EQ(profile[hour].time, hour);
        StreamValues expected = Sample();
        expected.Flow = 100.0f + hour;
        expected.Ind.fill(0);  // not written without compounds
        EXPECT_EQ(profile[hour].values, expected);
    }
}

// Read in binary so that the line ends are compared as they are on disk. A file that cannot be
// opened gives the same empty string as an empty file.
std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A writer's flush of its lines waits for the step: the step's lines of every file are
// written out together, and what was written out is on disk, whole lines only.
TEST_F(StreamFiles, AStepsLinesAreWrittenOutTogether)
{
    ResultsFiles files(folder_);
    const std::int16_t a = files.Open("00101001.fl5");
    const std::int16_t b = files.Open("00101001.ASA");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const std::filesystem::path pa = ResultsFiles::TemporaryName(folder_ / "00101001.fl5");
    const std::filesystem::path pb = ResultsFiles::TemporaryName(folder_ / "00101001.ASA");
    // One writer puts out one line a step and the other two, each with its own flush, so files
    // with different numbers of lines are held and released together.
    for (int step = 0; step < 3; ++step) {
        *files.Stream(a) << "a" << step << "\r\n";
        files.Stream(a)->flush();
        for (int stage = 1; stage <= 2; ++stage) {
            *files.Stream(b) << "b" << step << stage << "\r\n";
            files.Stream(b)->flush();
        }
        EXPECT_TRUE(*files.Stream(a));
        // Only the first step can expect empty files; later the lines of the steps before are
        // already there.
        if (step == 0) {
            EXPECT_EQ(Contents(pa), "") << "held until the step's end";
            EXPECT_EQ(Contents(pb), "");
        }
        ASSERT_TRUE(files.WriteOut());
    }
    EXPECT_EQ(Contents(pa), "a0\r\na1\r\na2\r\n");
    EXPECT_EQ(Contents(pb), "b01\r\nb02\r\nb11\r\nb12\r\nb21\r\nb22\r\n");
    EXPECT_EQ(files.FailedFile(), "");

    // A line left after the last step is written when the files close.
    *files.Stream(a) << "a3\r\n";
    // Closing writes what is still held but leaves the text under its temporary name, where it is
    // read before the pending files are discarded.
    files.CloseAll();
    EXPECT_EQ(Contents(pa), "a0\r\na1\r\na2\r\na3\r\n");
    files.DiscardPending();
}

// A file that cannot take its step's lines (here the process's file size limit, as a full
// disk would) fails the step and is named, so that the run's results are not saved.
TEST_F(StreamFiles, AStepThatCannotBeWrittenOutIsReported)
{
    ResultsFiles files(folder_);
    const std::int16_t a = files.Open("00101001.fl5");
    ASSERT_GT(a, 0);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that WriteOut can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered, so it can be raised again afterwards. The 102 bytes of the
    // line cannot fit in 16.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    *files.Stream(a) << std::string(100, 'x') << "\r\n";
    files.Stream(a)->flush();
    // The result is kept and checked only after the limit and the handler are restored, because
    // the limit holds for every file this process writes.
    const bool written = files.WriteOut();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(files.FailedFile(), "00101001.fl5");
    files.CloseAll();
    files.DiscardPending();
}

TEST_F(StreamFiles, ReaderEdgeCases)
{
    std::vector<ProfileRecord> profile;
    EXPECT_EQ(ReadStreamResultsProfile(folder_ / "00101001.fl5", false, profile), ResultsProfileNotOpened);
    {
        // The unnamed stream creates an empty file and closes it at once. A file that exists but
        // holds no records is a read failure, not an empty profile.
        std::ofstream(folder_ / "00101002.fl5");
    }
    EXPECT_EQ(ReadStreamResultsProfile(folder_ / "00101002.fl5", false, profile), ResultsProfileNotRead);
    {
        std::ofstream bad(folder_ / "00101003.fl5", std::ios::binary);
        bad << " 0 ,  1 , x\r\n";
    }
    EXPECT_EQ(ReadStreamResultsProfile(folder_ / "00101003.fl5", false, profile), ResultsProfileNotRead);

    // An older ".flw" file, found under the new name, is read without ADM values;
    // a second run appended from time 0 ends the profile.
    {
        std::ofstream old(folder_ / "00101004.flw", std::ios::binary);
        for (double t : {0.0, 1.0, 0.0, 1.0}) {
            std::string line = StreamResultsLine(t, Sample(), 0, {});
            // Each pass cuts the last field with its comma, 26 in all, leaving the 48 fields up to
            // the last determinand. The first cut also takes the line end, so it is added again
            // below.
            for (int a = 0; a < AdmCount; ++a)
                line.erase(line.rfind(','));
            old << line << "\r\n";
        }
    }
    ASSERT_EQ(ReadStreamResultsProfile(folder_ / "00101004.fl5", false, profile), 0);
    // Four lines were written at times 0, 1, 0, 1; reading stops where the time goes back.
    ASSERT_EQ(profile.size(), 2u);
    EXPECT_EQ(profile[1].values.ADM[1], 0.0f);
    EXPECT_EQ(profile[1].values.Component[44], 11.0f);
}

TEST_F(StreamFiles, AValueThatIsNotAFiniteSingleIsRefusedWithItsLine)
{
    const std::string good = StreamResultsLine(0, Sample(), 0, {});
    // 1e39 is a valid number but lies beyond the largest float, about 3.4e38, so it is refused
    // like the infinities.
    for (const char* bad : {"nan", "inf", "-inf", "1e39"}) {
        SCOPED_TRACE(bad);
        std::string line = StreamResultsLine(1, Sample(), 0, {});
        // Replaces the text between the first and second commas, which is the flow: " 1 ,  18446 ,
        // 15 ," becomes " 1 ,nan,  15 ,".
        line.replace(line.find(',') + 1, line.find(',', line.find(',') + 1) - line.find(',') - 1, bad);
        {
            std::ofstream out(folder_ / "00101005.fl5", std::ios::binary);
            out << good << line;
        }
        std::vector<ProfileRecord> profile;
        std::string why;
        EXPECT_EQ(ReadStreamResultsProfile(folder_ / "00101005.fl5", false, profile, &why), ResultsProfileNotRead);
        EXPECT_NE(why.find("00101005.fl5, line 2: a value is not a finite number"), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace velda::frontend::testing
