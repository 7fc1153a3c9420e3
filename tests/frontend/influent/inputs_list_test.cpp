// The inputs list: rows for the live inputs only, matched by ID; names and
// files typed in go straight into the inputs with the kind the file declares;
// the colours of the file cells; and the Open dialog's filter by the cell.

#include "pattern_fixture.h"

#include "influent/inputs_list.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

using InputsListTest = PatternFixture;

TEST_F(InputsListTest, RowsFollowTheLiveInputsAndEditThemAtOnce)
{
    INFLUENT inputs(Ports());
    for (int i = 0; i < 3; ++i)
        inputs.NewUnit(InfluentSourceKind::Liquid);
    inputs.MarkDeleted(2, true);
    std::filesystem::path bod = folder.path() / "crude.bod";
    ASSERT_TRUE(WriteInfluentProfile(Ports(), bod, {Filled(0, 1)}, 1));

    InputsList list(inputs);
    ASSERT_EQ(list.Rows(), 2u);
    EXPECT_EQ(list.Name(1), "Influent3");
    list.SetName(1, "Works inlet");
    EXPECT_EQ(inputs.Sources()[2].Name, "Works inlet") << "row 2 is input 3";
    EXPECT_EQ(list.Colour(1), FileCellColour::Empty);

    list.SetFile(1, bod.string());
    EXPECT_EQ(inputs.Sources()[2].Filename, bod.string());
    EXPECT_EQ(inputs.Sources()[2].Units, 1);
    EXPECT_EQ(list.Colour(1), FileCellColour::Found);
    list.SetFile(1, "");
    EXPECT_EQ(inputs.Sources()[2].Filename, bod.string()) << "an emptied cell changes nothing";
    list.SetFile(0, (folder.path() / "none.inf").string());
    EXPECT_EQ(list.Colour(0), FileCellColour::Missing);
    EXPECT_EQ(inputs.Sources()[0].Units, 0);

    ui.fileAnswers.push_back(bod);
    EXPECT_TRUE(list.PickFile(0));
    EXPECT_EQ(inputs.Sources()[0].Units, 1);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].title, "Influent files");
    EXPECT_TRUE(ui.fileRequests[0].mustExist);
    EXPECT_EQ(ui.fileRequests[0].filters[0].pattern, "*.inf *.INF");
}

TEST_F(InputsListTest, AFileCellWithWildcardsIsFoundWhenAnyFileMatches)
{
    INFLUENT inputs(Ports());
    inputs.NewUnit(InfluentSourceKind::Liquid);
    std::filesystem::path crude = folder.path() / "crude.BOD";
    ASSERT_TRUE(WriteInfluentProfile(Ports(), crude, {Filled(0, 1)}, 1));
    ASSERT_EQ(crude, folder.path() / "crude.BOD");
    InputsList list(inputs);
    const std::string in = folder.path().string() + "/";
    const struct {
        std::string cell;
        FileCellColour colour;
    } cases[] = {
        {in + "cr*.bod", FileCellColour::Found},  // the extension in either case
        {in + "c?ude.BOD", FileCellColour::Found},
        {in + "*", FileCellColour::Found},
        {in + "c?de.BOD", FileCellColour::Missing},  // "?" is one character
        {in + "*.rai", FileCellColour::Missing},
        {in + "Cr*.bod", FileCellColour::Missing},                                         // the name's own case counts
        {folder.path().parent_path().string() + "/*/crude.BOD", FileCellColour::Missing},  // no folder wildcards
    };
    for (const auto& c : cases) {
        list.SetFile(0, c.cell);
        EXPECT_EQ(list.Colour(0), c.colour) << c.cell;
    }

    // In the user folder too; a run's own look-up takes the name as it stands.
    TempFolder user;
    std::filesystem::path storm = user.path() / "storm.inf";
    ASSERT_TRUE(WriteInfluentProfile(Ports(), storm, {Filled(0, 1)}, 0));
    EXPECT_EQ(LocateProfileFiles("st*.INF", user.path()), storm);
    EXPECT_TRUE(LocateProfileFile("st*.INF", user.path()).empty());
}

TEST_F(InputsListTest, FilterPutsTheCellsKindFirst)
{
    EXPECT_EQ(InputsList::FilterFor("a.BOD").substr(0, 19), "*.bod|*.bod *.BOD|*");
    EXPECT_EQ(InputsList::FilterFor("x").substr(0, 6), "*.inf|");
    EXPECT_EQ(InputsList::FilterFor("r.rai").substr(0, 6), "*.rai|");
}

}  // namespace
}  // namespace velda::frontend::testing
