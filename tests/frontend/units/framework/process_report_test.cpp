// The process report's section writer: what every module's sections print
// through it, the listing of values used against their defaults, the columns
// of a table, and a unit's results file as a time series dated from the run's
// start.

#include "frontend/shell/temp_folder.h"

#include "dialogs/dialog_dates.h"
#include "units/framework/run_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

using Lines = std::vector<std::string>;

DialogItems Prompts(std::initializer_list<const char*> prompts)
{
    DialogItems items;
    for (const char* p : prompts) {
        DialogItem item;
        item.Prompt = p;
        items.push_back(item);
    }
    return items;
}

Lines Written(const ReportSection& section, double start = 0, std::string_view format = "dd/mm/yyyy hh:nn")
{
    ProcessReport report;
    report.Add(section, start, format);
    return report.Lines();
}

TEST(ProcessReportWriter, ListsOnlyValuesDifferingByHalfAPerCentOfTheValueUsed)
{
    ReportSection s;
    s.kind = ReportSection::Kind::NonDefault;
    s.title = "T1";
    s.columnTitles = {"Value used", "Default"};
    s.items = Prompts({"Rate", "Yield", "Decay", "Mode", "Hidden"});
    s.values = {200.0, 200.0, 0.0, "Low", 5.0};
    s.defaults = {199.2, 199.0, 0.001, "Normal", 1.0};  // 0.4 % and 0.5 % of the value used; a value used of 0
    s.items[4].ItemEnabled = false;
    // An item its dialog does not show is compared like the others.
    EXPECT_EQ(Written(s), (Lines{"T1", "\tValue used\tDefault", "Yield\t200\t199", "Decay\t0\t0.001",
                                 "Mode\tLow\tNormal", "Hidden\t5\t1", ""}));

    // Differences all below the tolerance: the title, the headings and the separator.
    s.values = {200.0, 200.98, 0.0, "Normal", 1.0};
    s.defaults = {199.2, 200.0, 0.0, "Normal", 1.0};
    EXPECT_EQ(Written(s), (Lines{"T1", "\tValue used\tDefault", ""}));
    s.title.clear();
    EXPECT_EQ(Written(s), (Lines{"\tValue used\tDefault", ""}));

    // Nothing at all, not even the title, when every value equals its default.
    s.title = "T1";
    s.values = s.defaults;
    EXPECT_TRUE(Written(s).empty());
}

TEST(ProcessReportWriter, TableTakesTheLeadingColumnsWhoseFirstValueIsFilled)
{
    ReportSection s;
    s.kind = ReportSection::Kind::Table;
    s.title = "Lane";
    s.items = Prompts({"Hours", "Flow", "Off"});
    s.items[2].ItemEnabled = false;
    s.columnTitles = {"Initial", "Change 1", "Change 2", "Change 3"};
    s.table = {{0.0, 12.0, DialogValue(), 30.0}, {5.0, 6.0, 7.0, 8.0}, {1.0, 1.0, 1.0, 1.0}};
    EXPECT_EQ(Written(s), (Lines{"Lane", "\tInitial\tChange 1", "Hours\t0\t12", "Flow\t5\t6", ""}));

    // At least one column, even when the first value of the first is empty.
    s.title.clear();
    s.table = {{DialogValue(), 1.0}, {2.0, 3.0}};
    EXPECT_EQ(Written(s), (Lines{"\tInitial", "Hours\t", "Flow\t2", ""}));
}

class TimeSeriesTest : public ::testing::Test {
protected:
    ReportSection Section(int stages, const std::string& text)
    {
        WriteFile(folder / "00101001.ASA", text);
        ReportSection s;
        s.kind = ReportSection::Kind::TimeSeries;
        s.title = "Lane 1";
        s.file = folder / "00101001.ASA";
        s.stages = stages;
        s.columnTitles = {"BOD (mg/l)", "F/M ratio"};
        s.formats = {"0.0", "0.000"};
        return s;
    }

    TempFolder folder;
    const double start = *DateSerial(2026, 3, 1, 8, 0);
};

TEST_F(TimeSeriesTest, DatesEachLineFromTheRunStartAndFormatsItsValues)
{
    const ReportSection s =
        Section(2, "1.5, 1, 12.34, 0.12345\r\n1.5, 2, 8, 0.1\r\n24, 1, 11.96, 0\r\n24, 2, 7.04, -0.0004\r\n");
    EXPECT_EQ(Written(s, start),
              (Lines{"Lane 1", "Date\tElapsed time (h)\tStage\tBOD (mg/l)\tF/M ratio",
                     "01/03/2026 09:30\t1.50\t1\t12.3\t0.123", "01/03/2026 09:30\t1.50\t2\t8.0\t0.100",
                     "02/03/2026 08:00\t24.00\t1\t12.0\t0.000", "02/03/2026 08:00\t24.00\t2\t7.0\t0.000", ""}));
    // The date in the program's date format.
    EXPECT_EQ(Written(s, start, "yyyy/mm/dd hh:nn").at(2), "2026/03/01 09:30\t1.50\t1\t12.3\t0.123");
}

TEST_F(TimeSeriesTest, OneStageHasNoStageColumnAndAFieldThatIsNoNumberStands)
{
    const ReportSection s = Section(1, "0.25, 1, 3, n/a\n");
    EXPECT_EQ(Written(s, start), (Lines{"Lane 1", "Date\tElapsed time (h)\tBOD (mg/l)\tF/M ratio",
                                        "01/03/2026 08:15\t0.25\t3.0\tn/a", ""}));
}

TEST_F(TimeSeriesTest, AFileMissingOrEmptyAddsNothing)
{
    ReportSection s = Section(2, "");
    EXPECT_TRUE(Written(s, start).empty());
    s.file = folder / "none.ASA";
    EXPECT_TRUE(Written(s, start).empty());
}

}  // namespace
}  // namespace velda::frontend::testing
