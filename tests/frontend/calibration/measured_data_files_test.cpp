#include "calibration/measured_data_files.h"

#include <gtest/gtest.h>

namespace velda::frontend::calibration {
namespace {

TEST(CalibrationDataFile, SavedRowsComeBackWhole)
{
    const std::vector<CalRecord> rows{{1.5f, 20.25f, 1, 0, 40, 0, 2, 0, 3}, {0.1f, -3e-5f, 2, -1, 1, 1, 4, 2, 11}};
    const std::string text = CalFileText(rows);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "1.5,20.25,1,0,40,0,2,0,3\r\n");
    EXPECT_EQ(ReadCalFileText(text, "rows.cal"), rows);
    // A line that is no record refuses the file, naming the line: the rows after it are the
    // file's too, and those before it alone would pass for all of it.
    std::string why;
    EXPECT_EQ(
        ReadCalFileText(text.substr(0, text.find('\n') + 1) + "1,2,three,4,5,0,0,0,0\r\n" + "1,2,3,4,5,0,0,0,0\r\n",
                        "rows.cal", &why),
        std::nullopt);
    EXPECT_EQ(why.substr(0, 16), "rows.cal, line 2");
    EXPECT_EQ(ReadCalFileText("", "rows.cal"), std::vector<CalRecord>{});
}

// A record's numbers are finite: a time, a measurement, a weight or a bound of "nan" or
// "inf" gives a criterion that is no number, so the file is refused naming the field.
TEST(CalibrationDataFile, ANumberThatIsNotFiniteRefusesTheFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"nan,2,1,0,40,0,2,0,3", "the time \"nan\""},
        {"1,inf,1,0,40,0,2,0,3", "the value \"inf\""},
        {"1,2,-inf,0,40,0,2,0,3", "the weight \"-inf\""},
        {"1,2,1, NaN ,40,0,2,0,3", "the lower bound \"NaN\""},
        {"1,2,1,0,infinity,0,2,0,3", "the upper bound \"infinity\""},
    };
    for (const auto& [line, field] : cases) {
        std::string why;
        EXPECT_EQ(ReadCalFileText(std::string("1,2,1,0,40,0,2,0,3\r\n") + line + "\r\n", "m.cal", &why), std::nullopt)
            << line;
        EXPECT_EQ(why, std::string("m.cal, line 2: ") + field + " is no finite number; nothing was loaded.") << line;
    }
}

TEST(CalibrationDataFile, DataLinesGiveTheirFirstFiveNumbers)
{
    EXPECT_EQ(DataFileNumbers("1.5, 20, 1 ; comment"), (std::array<double, 5>{1.5, 20, 1, 0, 0}));
    EXPECT_EQ(DataFileNumbers("  2 3.5\t7 8 9 10"), (std::array<double, 5>{2, 3.5, 7, 8, 9}));
    // A word holds no number; a written zero is one.
    EXPECT_EQ(DataFileNumbers("t= 4, x, 0, 6"), (std::array<double, 5>{4, 0, 6, 0, 0}));
    EXPECT_EQ(DataFileNumbers("; all comment 1 2"), (std::array<double, 5>{}));
}

}  // namespace
}  // namespace velda::frontend::calibration
