// A stream's results file made into an influent profile: the target's name,
// the lines copied, flow and temperature back from US units by the kind of
// stream, Cancel and a missing results file.

#include "results/streams/stream_convert.h"

#include "frontend/dialogs/dialog_harness.h"
#include "run/stream_results.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace velda::frontend::testing {
namespace {

// Splits at commas and lets std::stod read the parts. stod skips leading blanks and stops at the
// first character that is no part of a number, so padded fields and a closing "\r\n" behind the
// last digit do no harm. A field without a number makes it throw, which fails the test.
std::vector<double> Fields(const std::string& line)
{
    std::vector<double> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(std::stod(field));
    return fields;
}

// Reads in binary so that "\r\n" stays two bytes on every platform and two files can be compared
// byte for byte. A file that cannot be opened gives an empty string, not an error.
std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StreamConvert, TargetNames)
{
    // ".INF" is added when the name has no extension. One already there is kept, in its own case,
    // and a dot in a folder name does not count as one.
    EXPECT_EQ(ShapedInfluentTarget("/u/effluent"), std::filesystem::path("/u/effluent.INF"));
    EXPECT_EQ(ShapedInfluentTarget("/u/effluent.inf"), std::filesystem::path("/u/effluent.inf"));
    EXPECT_EQ(ShapedInfluentTarget("/u.d/effluent"), std::filesystem::path("/u.d/effluent.INF"));
}

TEST(StreamConvert, UsLinesBackToSiByKindOfStream)
{
    // Each kind's US results line, written by the run, comes back in SI units.
    struct Case {
        std::int16_t kind;
        float flow;  // SI
    };
    for (const Case c :
         {Case{stream_kind::Liquid, 360}, Case{stream_kind::Rainfall, 2.5f}, Case{stream_kind::Gas, 40}}) {
        StreamValues v;
        v.Flow = c.flow;
        v.Temperature = 12.5f;
        v.pH = 7.2f;
        v.Component[8] = 25;
        // The last flag asks for US units, so this is the line the conversion has to undo.
        const std::string us = StreamResultsLine(3, v, c.kind, {false, true});
        const std::vector<double> written = Fields(us);
        ASSERT_GT(written.size(), 5u);
        // 12.5 °C is 12.5 × 1.8 + 32 = 54.5 °F.
        EXPECT_NEAR(written[2], 54.5, 1e-4) << c.kind;  // °F in the file
        const std::string si = InfluentLineFromUs(us, c.kind);
        const std::vector<double> back = Fields(si);
        ASSERT_EQ(back.size(), written.size()) << si;
        EXPECT_EQ(back[0], 3);
        // The tolerance grows with the flow, since the three kinds differ widely in size: 3.6e-4
        // for 360, 2.5e-6 for 2.5.
        EXPECT_NEAR(back[1], c.flow, c.flow * 1e-6) << c.kind;
        EXPECT_NEAR(back[2], 12.5, 1e-5) << c.kind;
        // pH and the components have no US form, so they must come through unchanged. Fields 0 to
        // 3 are line number, flow, temperature and pH, which puts Component[8] in field 3 + 8 =
        // 11.
        EXPECT_EQ(back[3], written[3]);
        EXPECT_EQ(back[11], 25);
        EXPECT_EQ(si.substr(si.size() - 2), "\r\n");
    }
    // Below freezing the temperature stays negative.
    EXPECT_NEAR(Fields(InfluentLineFromUs(" 0 ,  1 ,  14 ,  7 \r", stream_kind::Gas))[2], -10, 1e-5);
    // One unreadable field leaves the whole line as it was: the 14 is not converted either, and
    // the blanks and the "\r" stay.
    EXPECT_EQ(InfluentLineFromUs(" 0 ,  oops ,  14 ,  7 \r", stream_kind::Gas), " 0 ,  oops ,  14 ,  7 \r");
}

class StreamConvertFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Results are looked up under the user folder, so it has to point at the harness's folder
        // before a conversion runs. Link id 5 is the last number of the file name that
        // writeResults builds.
        h.shell.settings().userFolder = h.folder.path().string();
        stream.link.id = 5;
        stream.link.streamType = stream_kind::Liquid;
    }
    // Writes three lines with flows 100, 200 and 300 at 15 °C and pH 7. The numbers 1, 2 and 5 in
    // the name must match the arguments of the conversion calls and the stream's id, or the file
    // is not found. The stream closes on return, so the caller sees the complete file.
    std::filesystem::path writeResults(bool us)
    {
        const std::filesystem::path file = h.folder / StreamResultsFileName(1, 2, 5);
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 3; ++i) {
            StreamValues v;
            v.Flow = 100.0f * static_cast<float>(i + 1);
            v.Temperature = 15;
            v.pH = 7;
            out << StreamResultsLine(i, v, stream.Kind(), {false, us});
        }
        return file;
    }
    DialogHarness h;
    Flowstream stream;
};

TEST_F(StreamConvertFiles, SiFileCopiedAsItStands)
{
    const std::filesystem::path results = writeResults(false);
    // The answer must be queued before the call, which asks for the file name while it runs. It
    // has no extension, so the target becomes effluent.INF.
    h.ui.fileAnswers.push_back(h.folder / "effluent");
    ConvertStreamResultsToInfluent(h.shell, 1, 2, stream);
    ASSERT_EQ(h.ui.fileRequests.size(), 1u);
    EXPECT_TRUE(h.ui.fileRequests[0].save);
    EXPECT_EQ(h.ui.fileRequests[0].title, "Save As VELDA file");
    EXPECT_EQ(Contents(h.folder / "effluent.INF"), Contents(results));
    EXPECT_TRUE(h.ui.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(h.folder / "effluent.INF.partial"));
}

// A run writes its stream results in SI units whatever the units shown: with
// US units on, the influent made of them holds the same m3/h and degrees C.
TEST_F(StreamConvertFiles, WithUsUnitsOnTheRunsSiFileIsCopiedAsItStands)
{
    const std::filesystem::path results = writeResults(false);
    h.shell.settings().americanUnits = true;
    h.ui.fileAnswers.push_back(h.folder / "back.inf");
    ConvertStreamResultsToInfluent(h.shell, 1, 2, stream);
    EXPECT_EQ(Contents(h.folder / "back.inf"), Contents(results));
    std::stringstream lines(Contents(h.folder / "back.inf"));
    int n = 0;
    // n counts from 0, so line n must hold flow 100 × (n + 1). A conversion from US units by
    // mistake would change both the flow and the 15 °C.
    for (std::string line; std::getline(lines, line); ++n) {
        const std::vector<double> f = Fields(line);
        EXPECT_NEAR(f[1], 100.0 * (n + 1), 1e-3) << line;
        EXPECT_NEAR(f[2], 15, 1e-5) << line;
    }
    EXPECT_EQ(n, 3);
}

TEST_F(StreamConvertFiles, CancelAndMissingResults)
{
    ConvertStreamResultsToInfluent(h.shell, 1, 2, stream);  // no answer: cancelled
    EXPECT_TRUE(h.ui.boxes.empty());
    // The folder is still empty: cancelling creates neither a target nor a partial file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.folder.path()), {}), 0);

    // This time a name is given but no results file was written. The user gets one message, and no
    // empty target is left behind.
    h.ui.fileAnswers.push_back(h.folder / "none.inf");
    ConvertStreamResultsToInfluent(h.shell, 1, 2, stream);
    ASSERT_EQ(h.ui.boxes.size(), 1u);
    EXPECT_NE(h.ui.boxes[0].text.find("Error reading from results profile file."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(h.folder / "none.inf"));
}

}  // namespace
}  // namespace velda::frontend::testing
