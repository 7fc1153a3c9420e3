// The InfoWorks file set: a hydrograph and its pollutant files read into an
// influent profile (by record, or as quarter-hour means), the plausibility
// warning, and a stream's results written as the eleven files.

#include "results/streams/sewer_infoworks.h"

#include "run/stream_results.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace velda::frontend {
namespace {

namespace fs = std::filesystem;

// The fixture works on fixed names: WriteSet makes the input files set.*, Import turns them into
// out.inf, and Profile reads that back as numbers. The offer and the warnings of the import are
// kept for the checks.
class InfoWorksFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep runs at the same time apart.
        folder = fs::temp_directory_path() / ("infoworks_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write(const std::string& name, const std::string& text) const
    {
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // the import opens it.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::vector<std::string> Lines(const std::string& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // Gives a row of numbers per line, so that rows[i][k] is column k + 1 of the profile. A field
    // without a number makes std::stod throw.
    std::vector<std::vector<double>> Profile(const std::string& name) const
    {
        std::vector<std::vector<double>> rows;
        for (const std::string& line : Lines(name)) {
            std::vector<double> values;
            std::stringstream in(line);
            for (std::string field; std::getline(in, field, ',');)
                values.push_back(std::stod(field));
            rows.push_back(values);
        }
        return rows;
    }

    // A file of the set for pipes P1 and P2, the chosen pipe P1's values first in each row.
    void WriteSet(const std::string& extension, int seconds, const std::vector<std::string>& values) const
    {
        char header[64];
        // The text before the step is 20 characters, then step, pipe count and a 0 take five each;
        // the count of 2 must agree with the two names written below.
        std::snprintf(header, sizeof header, "    1 01/01/26 00:00%5d%5d%5d", seconds, 2, 0);
        std::string text = "1 test\r\n" + std::string(header) + "\r\n          P1\r\n          P2\r\n";
        for (const std::string& v : values) {
            char row[32];
            // Two columns of eight characters. P2 gets 1.000 in every row, so a reading from the
            // wrong column would show. %8s does not cut, so a value longer than eight characters
            // would push P2's out of place.
            std::snprintf(row, sizeof row, "%8s%8s", v.c_str(), "1.000");
            text += std::string(row) + "\r\n";
        }
        text += "END\r\n";
        Write("set" + extension, text);
    }

    // Runs the import with 12.5 as the ambient temperature. The set must have been written before;
    // a test that names no pipe gets the first one offered.
    SewerImportOutcome Import(InfoWorksImportChoices choices = {})
    {
        InfoWorksImportServices s;
        // Keeps the offer, then answers in the user's place. front() needs at least one pipe in
        // the offer.
        s.choose = [this, choices](const InfoWorksImportOffer& o) {
            offer = o;
            InfoWorksImportChoices c = choices;
            if (c.pipe.empty())
                c.pipe = o.pipes.front();
            return std::optional<InfoWorksImportChoices>(c);
        };
        s.warn = [this](const std::string& text, const std::string& title) { warnings.push_back(title + ": " + text); };
        return ImportInfoWorksFiles(folder / "set.hyq", folder / "out.inf", 12.5f, s);
    }

    fs::path folder;
    std::vector<std::string> warnings;
    // The last offer received; it keeps its default values if the import stops before asking.
    InfoWorksImportOffer offer;
};

TEST_F(InfoWorksFiles, QuarterHourStepGivesALinePerRecord)
{
    WriteSet(".hyq", 900, {"0.100", "0.200", "0.300"});
    WriteSet(".cbd", 900, {"10.000", "20.000", "30.000"});
    WriteSet(".cnd", 900, {"5.000", "5.000", "5.000"});
    // Less the ammonia of 5, the records give 3, -2 and 0; the second is there to reach the limit
    // at 0.
    WriteSet(".ckd", 900, {"8.000", "3.000", "5.000"});  // below ammonia in the second record
    const SewerImportOutcome out = Import();
    ASSERT_TRUE(out.written) << out.failure;
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(offer.pipes, (std::vector<std::string>{"P1", "P2"}));
    EXPECT_TRUE(offer.bodAvailable);
    EXPECT_FALSE(offer.codAvailable);
    EXPECT_EQ(offer.sedimentFiles, 0);
    const auto rows = Profile("out.inf");
    ASSERT_EQ(rows.size(), 3u);
    const double times[] = {0, 0.25, 0.5};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(rows[i].size(), 48u);
        EXPECT_DOUBLE_EQ(rows[i][0], times[i]);
        // 0.1 m3/s is 360 m3/h, and the flows rise in equal steps, so line i holds 360 (i + 1).
        EXPECT_NEAR(rows[i][1], 360.0 * static_cast<double>(i + 1), 1e-3);
        EXPECT_FLOAT_EQ(rows[i][2], 12.5f);  // the run's ambient temperature
        EXPECT_EQ(rows[i][3], 7);
        EXPECT_NEAR(rows[i][5], 10.0 * static_cast<double>(i + 1), 1e-4);  // column 6: soluble BOD
        EXPECT_EQ(rows[i][11], 5);                                         // column 12: ammonia
    }
    EXPECT_NEAR(rows[0][13], 3, 1e-5);  // column 14: soluble Kjeldahl N less ammonia
    // 3 of Kjeldahl nitrogen less 5 of ammonia would be -2, which is held at 0.
    EXPECT_EQ(rows[1][13], 0);          // never below 0
    EXPECT_EQ(rows[1][14], 0);          // nor the particulate nitrogen
}

TEST_F(InfoWorksFiles, FiveMinuteStepGivesQuarterHourMeans)
{
    WriteSet(".hyq", 300, {"1.000", "2.000", "3.000", "4.000"});
    WriteSet(".cbd", 300, {"10.000", "20.000", "30.000", "40.000"});
    const SewerImportOutcome out = Import();
    ASSERT_TRUE(out.written) << out.failure;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "Validation warning: Time step is not a multiple of 15 minutes. File conversion continuing.");
    const auto rows = Profile("out.inf");
    // The first record alone makes the line at time 0, the other three the line at 0.25 h.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], 0);
    EXPECT_NEAR(rows[0][1], 3600, 1e-3);
    EXPECT_NEAR(rows[0][5], 10, 1e-5);
    EXPECT_EQ(rows[1][0], 0.25);
    EXPECT_NEAR(rows[1][1], 3 * 3600, 1e-2);                          // the mean of 2, 3 and 4 m3/s
    // (40 + 90 + 160) / 9 = 32.22, where a plain mean would give 30.
    EXPECT_NEAR(rows[1][5], (2 * 20 + 3 * 30 + 4 * 40) / 9.0, 1e-4);  // weighted by flow
}

TEST_F(InfoWorksFiles, OverflowWarnsOnceAndWritesTheValue)
{
    WriteSet(".hyq", 900, {"0.100", "0.100"});
    WriteSet(".cbd", 900, {"********", "********"});
    const SewerImportOutcome out = Import();
    ASSERT_TRUE(out.written);
    // Two fields overflow but one warning is expected, so it is given once per import and not per
    // field.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Wallingford Import: A field overflow has been found in the data files. The value has been "
                           "replaced by 100,000");
    const auto rows = Profile("out.inf");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][5], 100000);
    EXPECT_EQ(rows[1][5], 100000);
}

TEST_F(InfoWorksFiles, CodModeSedimentsAndAMissingPipe)
{
    WriteSet(".hyq", 900, {"0.100"});
    WriteSet(".ccd", 900, {"100.000"});
    WriteSet(".cs1", 900, {"200.000"});
    WriteSet(".cc1", 900, {"50.000"});
    WriteSet(".cp1", 900, {"2.000"});
    // Written by hand because WriteSet names P1 and P2 in every file, and this one must lack the
    // chosen pipe.
    Write("set.cnd", "1 t\r\n    1 01/01/26 00:00  900    1    0\r\n  Q9\r\n   4.000\r\nEND\r\n");
    InfoWorksImportChoices c;
    // Of the COD of 100, 80 is soluble; the other 20 joins the 50 attached to sediment, which
    // makes 70 particulate.
    c.soluble = 0.8;
    c.volatile1 = 0.75;
    c.degradableSoluble = 0.5;
    c.degradableParticulate = 0.25;
    const SewerImportOutcome out = Import(c);
    ASSERT_TRUE(out.written);
    // With a .ccd file and no .cbd, only COD is on offer, and the import works from it although
    // the choices do not ask for it.
    EXPECT_FALSE(offer.bodAvailable);
    EXPECT_TRUE(offer.codAvailable);
    EXPECT_EQ(offer.sedimentFiles, 1);
    ASSERT_EQ(warnings.size(), 1u);
    // Only the start is compared, as the rest of the text depends on the file's name.
    EXPECT_EQ(warnings[0].rfind("Missing Pipe: Failed to find pipe P1 in file ", 0), 0u);
    const auto rows = Profile("out.inf");
    ASSERT_EQ(rows.size(), 1u);
    const auto& r = rows[0];
    EXPECT_NEAR(r[5], 0.5 * 80, 1e-4);  // COD_sol = 0.8 x 100
    EXPECT_NEAR(r[6], 0.5 * 80, 1e-4);
    // The degradable quarter of the 70 is 17.5, and the next column takes the other 52.5, so the
    // two add up to the whole.
    EXPECT_NEAR(r[7], 0.25 * 70, 1e-4);  // COD_part = 50 + 0.2 x 100
    EXPECT_NEAR(r[8], 0.75 * 70, 1e-4);
    // The sediment of 200 divided by the volatile share of 0.75.
    EXPECT_NEAR(r[9], 150, 1e-4);  // volatile solids
    EXPECT_NEAR(r[10], 50, 1e-4);
    EXPECT_EQ(r[11], 0);          // the pipe is missing from the ammonia file
    EXPECT_NEAR(r[44], 2, 1e-5);  // column 45: attached phosphorus
}

TEST_F(InfoWorksFiles, ZeroTimeStepAbandons)
{
    // The record itself is good, so the step of 0 is the only reason to stop.
    WriteSet(".hyq", 0, {"0.100"});
    const SewerImportOutcome out = Import();
    EXPECT_FALSE(out.written);
    EXPECT_EQ(out.abandoned, "Time step found to be zero or negative. File conversion abandoned.");
    EXPECT_FALSE(fs::exists(folder / "out.inf"));
}

TEST(InfoWorksFields, FixedWidths)
{
    // Three decimals and the 0 before the point are kept in all cases, unlike SewerField, which
    // drops digits to fit.
    EXPECT_EQ(InfoWorksField8(12.0 / 3600), "   0.003");
    EXPECT_EQ(InfoWorksField8(120), " 120.000");
    // Rounded to three decimals this is exactly eight characters, the largest that fits; 10000.000
    // needs nine and becomes asterisks.
    EXPECT_EQ(InfoWorksField8(9999.9994), "9999.999");
    EXPECT_EQ(InfoWorksField8(10000), "********");
    // The sign takes a character, so the negative range ends at -999.999 while the positive one
    // reaches 9999.999.
    EXPECT_EQ(InfoWorksField8(-999.999), "-999.999");
    EXPECT_EQ(InfoWorksField8(-1000), "********");
    EXPECT_EQ(InfoWorksField7(0), "  0.000");
}

TEST_F(InfoWorksFiles, ExportWritesElevenFiles)
{
    const fs::path results = folder / "00100105.fl5";
    {
        // The block closes the stream before the export opens the file.
        std::ofstream out(results, std::ios::binary);
        for (int i = 0; i < 3; ++i) {
            StreamValues v;
            v.Flow = 12;
            v.Temperature = 15;
            v.pH = 7;
            v.Component[2] = 100;  // S_B
            v.Component[4] = 40;   // X_B
            v.Component[6] = 15;   // VS
            v.Component[7] = 5;    // NVS
            v.Component[8] = 3;    // NH
            // Times are in hours, so i / 12.0 is a step of 5 minutes, the same as the 5.0 / 60
            // handed to the export.
            out << StreamResultsLine(i / 12.0, v, 0, {false, false});
        }
    }
    SewerExportSource source{results, false, false, 0, 4};
    InfoWorksExportSettings settings;
    settings.startDate = "01/06/26 00:00";
    settings.pipe = "4";
    ASSERT_EQ(ExportInfoWorksFiles(source, folder / "out.qin", 5.0 / 60, settings), 0);
    const auto qin = Lines("out.qin");
    // Title, header, pipe, three records and the closing END.
    ASSERT_EQ(qin.size(), 7u);
    EXPECT_EQ(qin[0], "1VELDA Export file");
    EXPECT_EQ(qin[1], "    1 01/06/26 00:00  300    1    0");
    EXPECT_EQ(qin[1].substr(20, 5), "  300");  // the output step, not 299 from printed times
    // A twelfth of an hour does not print exactly: 0.083 h would be 298.8 s. The step is therefore
    // taken from the argument.
    EXPECT_EQ(qin[2], "                 4");
    EXPECT_EQ(qin[3], "   0.003");
    EXPECT_EQ(qin[6], "END");
    const auto bod = Lines("out.bod");
    // The pipe's line is followed by nine named fractions, SF1 to SF9, each with a seven-character
    // value.
    EXPECT_EQ(bod[2], "                 4  SF1  0.000SF2  0.000SF3  0.000SF4  0.000SF5  0.000SF6  0.000SF7  0.000SF8  "
                      "0.000SF9  0.000");
    // 100 soluble plus half of the 40 particulate; the other half goes with the sediment.
    EXPECT_EQ(bod[3], " 120.000");
    // With these settings COD is twice the BOD of 120; the attached COD below is likewise twice
    // the attached BOD.
    EXPECT_EQ(Lines("out.cod")[3], " 240.000");
    EXPECT_EQ(Lines("out.nhd")[3], "   3.000");
    // The sediment is volatile and non-volatile solids together, 15 + 5.
    EXPECT_EQ(Lines("out.sf1")[3], "  20.000");
    const auto boa = Lines("out.boa");
    EXPECT_EQ(boa[2], "                 4  sf1");
    EXPECT_EQ(boa[3], "   1.000");  // 20 of attached BOD over 20 of sediment
    EXPECT_EQ(Lines("out.coa")[3], "   2.000");
}

TEST_F(InfoWorksFiles, ExportWithoutResultsWritesOnlyEnd)
{
    InfoWorksExportSettings settings;
    SewerExportSource source{folder / "missing.fl5", false, false, 0, 1};
    // The failure is returned, yet the files are still made. A caller must go by the result and
    // not by whether the files exist.
    EXPECT_EQ(ExportInfoWorksFiles(source, folder / "none.qin", 0.25, settings), ResultsProfileNotRead);
    // Covers every extension of the set, so a file that was not made, or holds a header, fails
    // under its own extension.
    for (const char* extension : InfoWorksExportExtensions())
        EXPECT_EQ(Lines(std::string("none") + extension), std::vector<std::string>{"END"}) << extension;
}

}  // namespace
}  // namespace velda::frontend
