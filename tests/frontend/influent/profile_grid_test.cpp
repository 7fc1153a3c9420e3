// The profile grid without its window: the layouts of the profile kinds, the
// values shown and saved in US units, the time column against the run's input
// step, rows whose time does not rise, the cell check, Close and its question,
// and a profile longer than the grid that is never cut short on disk.

#include "pattern_fixture.h"

#include "influent/profile_grid.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace velda::frontend::testing {
namespace {

class ProfileGridTest : public PatternFixture {
protected:
    std::filesystem::path Write(const std::string& name, const std::vector<InfluentRecord>& records, std::int16_t units)
    {
        std::filesystem::path file = folder.path() / name;
        EXPECT_TRUE(WriteInfluentProfile(Ports(), file, records, units));
        return file;
    }
    std::optional<ProfileGridEditing> Open(const std::filesystem::path& file, std::int16_t units, std::int16_t kind = 0,
                                           std::size_t maxRows = ProfileGridMaxRows)
    {
        ProfileGridEditing::Settings s;
        s.convert = &convert;
        s.inputStep = run.step;
        s.maxRows = maxRows;
        return ProfileGridEditing::Open(Ports(), file, units, kind, s);
    }
    std::string Text(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<MessageNumber> Numbers() const
    {
        std::vector<MessageNumber> n;
        for (const auto& m : rec.messages)
            n.push_back(m.first);
        return n;
    }
};

TEST_F(ProfileGridTest, LayoutsOfTheKinds)
{
    const std::array<std::string, 20> names{};
    struct Case {
        std::int16_t units;
        std::size_t columns;
        bool ph;
    };
    for (const Case c :
         {Case{0, 48, true}, Case{1, 9, false}, Case{2, 22, false}, Case{3, 4, false}, Case{10, 35, false},
          Case{20, 68, true}, Case{30, 30, true}, Case{40, 12, true}, Case{50, 10, true}}) {
        const ProfileGridLayout l = ProfileGridLayoutFor(c.units, 0, false, false, names);
        EXPECT_EQ(l.headers.size(), c.columns) << c.units;
        EXPECT_EQ(l.phLimits, c.ph) << c.units;
    }
    ProfileGridLayout inf = ProfileGridLayoutFor(0, 1, false, false, names);
    EXPECT_EQ(inf.headers[1], "Rainfall\n(mm/h)");
    EXPECT_EQ(inf.headers[4], "UCWI");
    inf = ProfileGridLayoutFor(0, 0, false, true, names);
    EXPECT_EQ(inf.headers[1], "Flow\n(m\u00b3/h)");
    EXPECT_EQ(inf.headers[4], "Volatile\nfatty acids\n(mg COD/l)");
    EXPECT_EQ(inf.headers[5], "Soluble\nbiodegradable COD\n(mg/l)");
    const ProfileGridLayout bod = ProfileGridLayoutFor(1, 0, false, true, names);
    EXPECT_EQ(bod.headers[3], "Soluble\nBOD\n(mg/l)");
    const ProfileGridLayout gas = ProfileGridLayoutFor(40, 40, true, false, names);
    EXPECT_EQ(gas.headers[1], "Flow\n(lb/h)");
    EXPECT_EQ(gas.headers[3], "Pressure (bar)");
    EXPECT_EQ(gas.headers[11], "H2 (mass fn)");
    EXPECT_EQ(ProfileGridLayoutFor(3, 3, false, false, names).headerFactor, 3);
    EXPECT_EQ(ProfileGridLayoutFor(30, 1, false, false, names).headers[1], "Flow\n(m\u00b3/h)");
}

TEST_F(ProfileGridTest, BodFileEditsItsSixDeterminands)
{
    InfluentRecord r = Filled(0, 1);
    const auto file = Write("crude.bod", {r, Filled(1, 2)}, 1);
    auto grid = Open(file, 1);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Cells()[0].size(), 9u);
    const std::array<int, 6> shown = {2, 4, 6, 7, 8, 9};
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(LeadingNumber(grid->Cells()[0][3 + i]), r.Standard(shown[i])) << shown[i];
    grid->SetCell(0, 4, "33");
    grid->SetCell(0, 9, "44");
    ui.fileAnswers.push_back(file);
    EXPECT_TRUE(grid->Save());
    EXPECT_FALSE(grid->Changed());
    std::vector<InfluentRecord> back;
    ASSERT_TRUE(ReadInfluentProfile(Ports(), file, back, 1));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Standard(2), 33);
    EXPECT_EQ(back[0].Standard(9), 44);
    EXPECT_EQ(back[0].Standard(4), r.Standard(4));
    EXPECT_EQ(back[0].Standard(3), 0) << "no column, nothing written";
    EXPECT_EQ(ui.fileRequests[0].filters[0].pattern, "*.bod *.BOD");
}

TEST_F(ProfileGridTest, TimesMustBeOneInputStepApart)
{
    run.step = 0.25;
    const auto file = Write("crude.rai", {Filled(0, 1), Filled(1, 2), Filled(2, 3)}, 3);
    const std::string before = Text(file);
    auto grid = Open(file, 3, 3);
    ASSERT_TRUE(grid);
    grid->SetCell(1, 1, "0.2");
    ui.fileAnswers.push_back(file);
    EXPECT_FALSE(grid->Save());
    EXPECT_EQ(Numbers(), std::vector<MessageNumber>{32275});
    EXPECT_EQ(Text(file), before) << "nothing written";
    EXPECT_TRUE(ui.fileRequests.empty()) << "no name asked for";

    grid->SetCell(1, 1, "0.25");
    grid->SetCell(2, 1, "0.5");
    EXPECT_TRUE(grid->Save());
    std::vector<InfluentRecord> back;
    ASSERT_TRUE(ReadInfluentProfile(Ports(), file, back, 3));
    EXPECT_EQ(back[2].Time, 0.5);

    // With no run open the spacing is not checked.
    run.step = 0;
    auto loose = Open(file, 3, 3);
    loose->SetCell(1, 1, "0.01");
    ui.fileAnswers.push_back(file);
    EXPECT_TRUE(loose->Save());
}

TEST_F(ProfileGridTest, RowsThatDoNotRiseAreNamedBeforeTheyAreDropped)
{
    run.step = 1;
    const auto file = Write("crude.rai", {Filled(0, 1), Filled(1, 2), Filled(2, 3), Filled(3, 4)}, 3);
    const std::string before = Text(file);
    auto grid = Open(file, 3, 3);
    grid->SetCell(2, 1, "1");  // times 0, 1, 1, 3
    answers = {answer::No};
    EXPECT_FALSE(grid->Save());
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].first, 32272);
    EXPECT_EQ(rec.messages[0].second, "Row 3 (time 1)");
    EXPECT_EQ(Text(file), before);
    EXPECT_TRUE(grid->Changed());

    answers = {answer::Yes};
    ui.fileAnswers.push_back(file);
    EXPECT_TRUE(grid->Save());
    std::vector<InfluentRecord> back;
    ASSERT_TRUE(ReadInfluentProfile(Ports(), file, back, 3));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].Time, 3);
}

TEST_F(ProfileGridTest, UsUnitsConvertFlowAndTemperatureBothWays)
{
    usUnits = true;
    run.step = 1;
    InfluentRecord r = Filled(0, 10);  // 10 mm/h, 11 C
    const auto file = Write("rain.rai", {r, Filled(1, 20)}, 3);
    auto grid = Open(file, 3, 3);
    EXPECT_NEAR(LeadingNumber(grid->Cells()[0][1]), 10 / 25.4, 1e-6);
    EXPECT_EQ(grid->Layout().headers[1], "Rainfall\n(in/h)");
    grid->SetCell(0, 3, "50");
    grid->SetCell(1, 3, "20");
    ui.fileAnswers.push_back(file);
    ASSERT_TRUE(grid->Save());
    std::vector<InfluentRecord> back;
    ASSERT_TRUE(ReadInfluentProfile(Ports(), file, back, 3));
    EXPECT_NEAR(back[0].Flow, 10, 1e-5);
    EXPECT_NEAR(back[1].Flow, 20, 1e-5);
    EXPECT_NEAR(back[0].Temperature, 10, 1e-5);
    EXPECT_NEAR(back[1].Temperature, -6.67, 0.005);
    EXPECT_EQ(back[0].Standard(1), r.Standard(1));
}

TEST_F(ProfileGridTest, CloseChecksOnlyWhatChangedAndAsksBeforeItLosesIt)
{
    run.step = 1;
    const auto file = Write("crude.inf", {Filled(0, 1), Filled(1, 2)}, 0);
    const std::string before = Text(file);
    auto grid = Open(file, 0);
    EXPECT_EQ(grid->Caption(), "Influent profile [" + file.string() + "]");
    grid->AddRow();
    EXPECT_FALSE(grid->Changed()) << "a new row is no change";
    EXPECT_TRUE(grid->Close()) << "closes without checking the empty row";

    grid->SetCell(0, 2, "5");
    EXPECT_FALSE(grid->Close());
    EXPECT_EQ(Numbers(), std::vector<MessageNumber>{30001});
    EXPECT_EQ(grid->FirstBadCell(), std::make_optional(std::make_pair<std::size_t, std::size_t>(2, 1)));
    grid->Reset();
    EXPECT_EQ(grid->Cells().size(), 2u);
    grid->SetCell(0, 4, "-15");
    EXPECT_EQ(grid->FirstBadCell(), std::make_optional(std::make_pair<std::size_t, std::size_t>(0, 4)));
    grid->SetCell(0, 4, "-14");
    EXPECT_FALSE(grid->FirstBadCell());

    // Yes, then a cancelled name: the window stays and nothing is written.
    rec.messages.clear();
    answers = {answer::Yes};
    EXPECT_FALSE(grid->Close());
    EXPECT_EQ(Numbers(), std::vector<MessageNumber>{32274});
    EXPECT_TRUE(grid->Changed());
    EXPECT_EQ(Text(file), before);
    // Saving under a new name gives that name back.
    answers = {answer::Yes};
    ui.fileAnswers.push_back(folder.path() / "other");
    EXPECT_TRUE(grid->Close());
    EXPECT_EQ(grid->FileName(), folder.path() / "other.inf");
    EXPECT_EQ(Text(file), before);
}

TEST_F(ProfileGridTest, AProfileLongerThanTheGridIsNeverCutShortOnDisk)
{
    std::vector<InfluentRecord> records;
    for (int i = 0; i < 6; ++i)
        records.push_back(Filled(i, static_cast<float>(i)));
    run.step = 1;
    const auto file = Write("long.rai", records, 3);
    const std::string before = Text(file);
    auto grid = Open(file, 3, 3, 5);
    ASSERT_TRUE(grid);
    EXPECT_EQ(Numbers(), std::vector<MessageNumber>{32290});
    EXPECT_EQ(grid->Cells().size(), 5u);
    grid->AddRow();
    EXPECT_EQ(grid->Cells().size(), 5u);
    grid->SetCell(0, 2, "7");
    ui.fileAnswers.push_back(file);
    EXPECT_FALSE(grid->Save());
    EXPECT_EQ(rec.messages.back().first, 32271);
    EXPECT_EQ(Text(file), before);
    ui.fileAnswers.push_back(folder.path() / "short.rai");
    EXPECT_TRUE(grid->Save());
    std::vector<InfluentRecord> back;
    ASSERT_TRUE(ReadInfluentProfile(Ports(), folder.path() / "short.rai", back, 3));
    EXPECT_EQ(back.size(), 5u);
}

}  // namespace
}  // namespace velda::frontend::testing
