// The pattern grids of the determinand sets and their read-back: columns and
// headers, display units, the diurnal check's single-precision bounds, the
// solids ratio, and the window's Save, Save As, Close and Reset.

#include "pattern_fixture.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

using PatternChecksTest = PatternFixture;

// Turns a laid-out grid into the text cells that ReadBackPattern takes, with an empty text for a
// cell without a value. Row 0 is the mean, and in a diurnal grid row h + 1 is hour h. The tests
// overwrite single cells and read the whole grid back.
std::vector<std::vector<std::string>> Texts(const PatternGridLayout& g)
{
    std::vector<std::vector<std::string>> cells(g.values.size());
    for (std::size_t r = 0; r < g.values.size(); ++r)
        for (const auto& v : g.values[r])
            cells[r].push_back(v ? PatternCellText(*v) : "");
    return cells;
}

TEST_F(PatternChecksTest, SetsShowTheirPositions)
{
    struct Case {
        std::int16_t units;
        int columns;
        int lastPosition;
    };
    // Each case gives the kind, its number of columns and the last column's index in a pattern
    // row. The two need not agree: kind 1 has 8 columns but ends at index 11, so a column number
    // cannot be used as a position.
    for (const Case c : {Case{0, 47, 46}, Case{1, 8, 11}, Case{2, 21, 46}, Case{3, 3, 3}, Case{10, 34, 59},
                         Case{20, 67, 66}, Case{30, 29, 92}, Case{40, 11, 10}, Case{50, 9, 72}}) {
        EXPECT_EQ(PatternSetOf(c.units).positions.size(), static_cast<std::size_t>(c.columns)) << c.units;
        EXPECT_EQ(PatternSetOf(c.units).positions.back(), c.lastPosition) << c.units;
    }
    EXPECT_EQ(PatternSetOf(7).units, 0) << "an unknown kind has the INF set";

    pattern->SetDefaultPattern(3, 0);
    PatternDisplay display{&convert, false, {}};
    // The second argument picks the determinand set and the third affects the headings: set 0
    // begins with rainfall when it is 1 and with flow when it is 0.
    PatternGridLayout g = LayOutPattern(pattern->Current(), 0, 1, display);
    EXPECT_EQ(g.headers[0], "Rainfall(mm/h)");
    EXPECT_EQ(g.headers[3], "UCWI");
    EXPECT_EQ(g.headers[1], "Temperature\n(deg. C)");
    EXPECT_EQ(g.rows, 4);
    EXPECT_EQ(g.rowLabels[0], "Mean:           ");
    EXPECT_EQ(g.rowLabels[3].size(), 15u);

    display.codModel = true;
    g = LayOutPattern(pattern->Current(), 1, 0, display);
    EXPECT_EQ(g.headers[2], "Soluble\nBOD\n(mg/l)") << "the BOD set keeps BOD whatever the flag";
    g = LayOutPattern(pattern->Current(), 0, 0, display);
    EXPECT_EQ(g.headers[4], "Soluble\nbiodegradable COD\n(mg/l)");
    EXPECT_EQ(g.headers[0], "Flow\n(m3/h)");
    g = LayOutPattern(pattern->Current(), 40, 40, display);
    EXPECT_EQ(g.headers[2], "Pressure (bar)");
    EXPECT_EQ(g.headers[10], "Hydrogen (mass fn)");
    EXPECT_EQ(g.rowLabels[0], "Mean:         ");

    pattern->SetDefaultPattern(2, 0);
    g = LayOutPattern(pattern->Current(), 20, 0, display);
    // One row for the mean and 24 for the hours, so the label of row r is hour r - 1.
    EXPECT_EQ(g.rows, 25);
    EXPECT_EQ(g.rowLabels[1], "00:00");
    EXPECT_EQ(g.rowLabels[24], "23:00");
    EXPECT_TRUE(g.phRangeAllRows);
    EXPECT_EQ(g.headers[47], "") << "an unnamed component";
}

TEST_F(PatternChecksTest, UsUnitsConvertOnlyTheMeanFlowAndTemperature)
{
    usUnits = true;
    pattern->SetDefaultPattern(2, 0);
    pattern->Current().Mean[0] = 1000;
    pattern->Current().Hourly[3][0] = 1.5f;
    PatternGridLayout g = LayOutPattern(pattern->Current(), 0, 0, PatternDisplay{&convert, false, {}});
    // 1000 m3/h divided by 157.7255 is 6.340131 MGD, and 59 F is 15 C. The hourly 1.5 is a factor
    // on the mean, so it has no unit to convert.
    EXPECT_NEAR(*g.values[0][0], 6.340131, 1e-5);
    EXPECT_FLOAT_EQ(*g.values[0][1], 59);
    EXPECT_EQ(*g.values[4][0], 1.5f);
    EXPECT_EQ(*g.values[0][4], 150);
    EXPECT_EQ(g.headers[0], "Flow\n(MGD)");

    // Read back: 1 MGD is 157.7255 m3/h and so no exemption; 20 F is -6.67 C.
    auto cells = Texts(g);
    cells[0][0] = "1";
    cells[0][1] = "20";
    const std::string warning = ReadBackPattern(pattern->Current(), 0, 0, cells, {&convert, std::nullopt});
    EXPECT_NEAR(pattern->Current().Mean[0], 157.7255, 1e-3);
    EXPECT_NEAR(pattern->Current().Mean[1], -6.6667, 1e-3);
    EXPECT_EQ(pattern->Current().Hourly[3][0], 1.5f);
    // The other 23 hours are at 1, so the mean factor is 24.5 / 24 = 1.0208.
    EXPECT_EQ(warning, "Flow, ") << "hour 3 at 1.5 puts the mean factor above 1.01";

    // A rainfall profile keeps its values through the grid.
    pattern->SetDefaultPattern(1, 3);
    // Copied, because the read-back below writes into the same row.
    const PatternRow before = pattern->Current().Mean;
    g = LayOutPattern(pattern->Current(), 3, 3, PatternDisplay{&convert, false, {}});
    // This is 10 / 25.4: a mean of 10 mm/h shown in inches.
    EXPECT_NEAR(*g.values[0][0], 0.3937008, 1e-6);
    ReadBackPattern(pattern->Current(), 3, 3, Texts(g), {&convert, std::nullopt});
    // Only near, since the value has gone through two conversions and a text.
    EXPECT_NEAR(pattern->Current().Mean[0], before[0], 1e-4);
    EXPECT_NEAR(pattern->Current().Mean[1], before[1], 1e-4);
}

// The diurnal INF pattern with the hourly flow factors given.
std::vector<std::vector<std::string>> DiurnalCells(PATTERN& pattern, const Conversions& convert,
                                                   const std::vector<float>& flowFactors)
{
    // Loading the default first removes the factors and means left by an earlier call; hours
    // beyond the given list keep the default factor.
    pattern.SetDefaultPattern(2, 0);
    for (std::size_t h = 0; h < flowFactors.size(); ++h)
        pattern.Current().Hourly[h][0] = flowFactors[h];
    return Texts(LayOutPattern(pattern.Current(), 0, 0, PatternDisplay{&convert, false, {}}));
}

TEST_F(PatternChecksTest, DiurnalBoundsAreExclusiveInSinglePrecision)
{
    struct Case {
        float last;
        bool warns;
    };
    // With 23 hours at 1, a last hour of 1.24 or 0.76 puts the mean factor at 1.01 or 0.99, which
    // still passes. 1.25 and 0.75 give 1.0104 and 0.9896, which warn.
    for (const Case c : {Case{1.24f, false}, Case{1.25f, true}, Case{0.76f, false}, Case{0.75f, true}}) {
        std::vector<float> f(24, 1.0f);
        f[23] = c.last;
        auto cells = DiurnalCells(*pattern, convert, f);
        const std::string w = ReadBackPattern(pattern->Current(), 0, 0, cells, {&convert, 1.0f});
        EXPECT_EQ(w == "Flow, ", c.warns) << c.last << ": " << w;
    }
    // On paper this mean is 1.01 too, like the 1.24 case that passes, yet it must warn. Rounding
    // in the single-precision sum decides, so summing in double or in another way can change the
    // result.
    auto cells = DiurnalCells(*pattern, convert, std::vector<float>(24, 1.01f));
    EXPECT_EQ(ReadBackPattern(pattern->Current(), 0, 0, cells, {&convert, 1.0f}), "Flow, ");

    // Factors summing to 23.5, then the same with a mean flow of exactly 1.
    std::vector<float> f(24, 1.0f);
    f[0] = 0.5f;
    cells = DiurnalCells(*pattern, convert, f);
    EXPECT_EQ(ReadBackPattern(pattern->Current(), 0, 0, cells, {&convert, 1.0f}), "Flow, ");
    // A mean flow of exactly 1 exempts the flow factors, although 23.5 / 24 = 0.979 is too low.
    // The value after conversion counts, which is why 1 MGD was not exempt above.
    cells[0][0] = "1";
    EXPECT_EQ(ReadBackPattern(pattern->Current(), 0, 0, cells, {&convert, 1.0f}), "");
    // pH and temperature follow flow in that order.
    cells[0][0] = "100";
    // Column 1 is the temperature and column 2 the pH, so the order of names in the warning is not
    // that of the columns.
    for (std::size_t h = 1; h <= 24; ++h)
        cells[h][1] = cells[h][2] = "2";
    EXPECT_EQ(ReadBackPattern(pattern->Current(), 0, 0, cells, {&convert, 1.0f}), "Flow, pH, Temperature, ");
    // The BOD set tests no pH.
    pattern->SetDefaultPattern(2, 0);
    auto bod = Texts(LayOutPattern(pattern->Current(), 1, 0, PatternDisplay{&convert, false, {}}));
    // Hour 4 at 5 makes the mean temperature factor 28 / 24 = 1.17. Column 1 is the temperature in
    // this set too.
    bod[5][1] = "5";
    EXPECT_EQ(ReadBackPattern(pattern->Current(), 1, 0, bod, {&convert, 1.0f}), "Temperature, ");
}

TEST_F(PatternChecksTest, ConstantAndSinusoidalNeverWarn)
{
    // Neither of these types is diurnal, so both the factor check and the solids check are left
    // out.
    for (std::int16_t type : {1, 3}) {
        pattern->SetDefaultPattern(type, 0);
        auto cells = Texts(LayOutPattern(pattern->Current(), 0, 0, PatternDisplay{&convert, false, {}}));
        cells[0][6] = "1000";  // far more particulate BOD than the solids allow
        EXPECT_EQ(ReadBackPattern(pattern->Current(), 0, 0, cells, {&convert, 1.0f}), "");
        // Leaving out the checks does not leave out the read-back: the value is stored all the
        // same.
        EXPECT_EQ(pattern->Current().Mean[6], 1000);
    }
}

TEST_F(PatternChecksTest, SolidsRatioByDeterminandSet)
{
    pattern->SetDefaultPattern(2, 0);
    auto bod = Texts(LayOutPattern(pattern->Current(), 1, 0, PatternDisplay{&convert, false, {}}));
    // BOD columns: flow, temperature, SolBOD, PartBOD, VS, NVS, NH3, NO3.
    bod[0][3] = "200";
    bod[0][4] = "150";
    const std::string sentence =
        "\r\nThe ratio of COD or BOD to VS for the mean contradicts the values specified when creating this run";
    EXPECT_EQ(ReadBackPattern(pattern->Current(), 1, 0, bod, {&convert, 1.0f}), sentence);
    // Columns 3 and 4 land at positions 6 and 8 of the mean, through the set's list of positions.
    EXPECT_EQ(pattern->Current().Mean[6], 200);
    EXPECT_EQ(pattern->Current().Mean[8], 150);
    EXPECT_EQ(pattern->Current().Mean[11], 0) << "column 8 holds the nitrate";
    // 150 / 150 is exactly the run's ratio and passes.
    bod[0][3] = "150";
    EXPECT_EQ(ReadBackPattern(pattern->Current(), 1, 0, bod, {&convert, 1.0f}), "") << "strictly greater";
    bod[0][3] = "200";
    // Without a ratio to compare with, the same 1.33 gives no warning.
    EXPECT_EQ(ReadBackPattern(pattern->Current(), 1, 0, bod, {&convert, std::nullopt}), "") << "no run open";

    // INF adds the inert COD; the gas set makes no such check.
    pattern->SetDefaultPattern(2, 0);
    auto inf = Texts(LayOutPattern(pattern->Current(), 0, 0, PatternDisplay{&convert, false, {}}));
    // Columns 6 and 7 are added: (100 + 60) / 150 = 1.07 is too high, while 100 / 150 alone would
    // pass.
    inf[0][6] = "100";
    inf[0][7] = "60";
    inf[0][8] = "150";
    EXPECT_EQ(ReadBackPattern(pattern->Current(), 0, 0, inf, {&convert, 1.0f}), sentence);
    pattern->SetDefaultPattern(2, 40);
    auto gas = Texts(LayOutPattern(pattern->Current(), 40, 40, PatternDisplay{&convert, false, {}}));
    gas[0][6] = "1000";
    EXPECT_EQ(ReadBackPattern(pattern->Current(), 40, 40, gas, {&convert, 1.0f}), "");

    // IND hourly rows use the mean row's columns: 48 to 67 are components 1 to 20.
    pattern->SetDefaultPattern(2, 0);
    auto ind = Texts(LayOutPattern(pattern->Current(), 20, 0, PatternDisplay{&convert, false, {}}));
    // Row 5 is hour 4, and column 47, counted from 0, is component 1.
    ind[5][47] = "0.25";
    ind[5][2] = "1.5";
    ReadBackPattern(pattern->Current(), 20, 0, ind, {&convert, 1.0f});
    EXPECT_EQ(pattern->Current().Hourly[4][47], 0.25f);
    EXPECT_EQ(pattern->Current().Hourly[4][2], 1.5f);
}

TEST_F(PatternChecksTest, WindowSavesWarnsAndKeepsItsEditsWhenTheStoreFails)
{
    ui.inputAnswers.push_back("Weekday");
    pattern->SetDefaultPattern(2, 0);
    PatternEditing window(*pattern, 0, 0, WindowPorts());
    // The default pattern has no name to save under yet, so Save stays off until Save As has given
    // it one.
    EXPECT_FALSE(window.SaveEnabled());
    EXPECT_EQ(window.Caption(), "Influent pattern [Default]");
    window.SetCell(1, 0, "0.5");  // the flow factors now sum to 23.5
    EXPECT_TRUE(window.Changed());
    window.SaveAs();
    // The warning does not stop the save: the pattern is stored, the flag cleared and the name
    // taken over.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].first, "Warning - invalid diurnal data");
    EXPECT_EQ(warnings[0].second, "Flow, ");
    EXPECT_FALSE(window.Changed());
    EXPECT_TRUE(window.SaveEnabled());
    EXPECT_EQ(window.Caption(), "Influent pattern [Weekday]");
    // One row for each hour.
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPatternDiurnal WHERE InfluentID = 1"), 24);
    EXPECT_TRUE(window.Close()) << "nothing changed since the save";
    EXPECT_TRUE(rec.messages.empty());

    // A store that fails keeps the flag; Close then asks, and Yes with a store
    // that fails keeps the window open.
    db->exec("CREATE TRIGGER fail BEFORE INSERT ON InfluentPattern BEGIN SELECT RAISE(ABORT, 'full'); END");
    // The trigger now refuses new patterns, so this edit cannot be stored.
    window.SetCell(2, 4, "2");
    window.Save();
    EXPECT_TRUE(window.Changed());
    EXPECT_EQ(rec.messages.back().first, 32281);
    answers = {answer::Yes};
    ui.inputAnswers.push_back("Again");
    EXPECT_FALSE(window.Close());
    EXPECT_TRUE(window.Changed());
    // No hides without storing.
    answers = {answer::No};
    EXPECT_TRUE(window.Close());
    // Only the Weekday pattern is there; the failed stores left no row behind.
    EXPECT_EQ(Count("SELECT count(*) FROM InfluentPattern"), 1);

    // Reset brings back what was first shown and clears the flag.
    window.SetCell(0, 0, "77");
    window.Reset();
    EXPECT_FALSE(window.Changed());
    EXPECT_EQ(window.Cells()[0][0], "100");
    // Hour 0 is back at 1 although 0.5 was saved, so Reset returns to what the window opened with
    // and not to the last save.
    EXPECT_EQ(window.Cells()[1][0], "1");
}

}  // namespace
}  // namespace velda::frontend::testing
