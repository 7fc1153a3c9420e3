// The tabbed start-state form's model: its sheets, its tab, its key filter and
// the entries it keeps; and the film modules' tables laid out on its sheets.

#include "units/biofilm/biofilm_initial_form.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

// Drives the form's model directly, with no window: sheets are counted, dropped and selected,
// cells take or refuse keys and entries, and two tables make the round trip through the sheets. A
// cell holds both a text to show and the number it stands for, and the cases check the two apart.
// The last case follows the whole path: FillInitialForm lays the tables out, Enter changes cells,
// and ReadInitialForm writes into the same tables.
TEST(BiofilmInitialForm, SetSpreadsKeepsAtLeastOneSheetAndTheSheetsItKeeps)
{
    BiofilmInitialForm form;
    EXPECT_EQ(form.Sheets(), 1);
    form.SetSpreads(4);
    EXPECT_EQ(form.Sheets(), 4);
    form.At(1).tab = "Biofilm: stage 1";
    // Tab 3 is chosen before the form shrinks to two sheets, so the selection has to move: 3
    // becomes 1, the last sheet left.
    form.SelectTab(3);
    EXPECT_TRUE(form.Visible(3));
    EXPECT_FALSE(form.Visible(0));
    form.SetSpreads(2);
    EXPECT_EQ(form.Sheets(), 2) << "sheets 0 and 1, two tabs";
    EXPECT_EQ(form.At(1).tab, "Biofilm: stage 1");
    EXPECT_EQ(form.SelectedTab(), 1) << "the selected tab stays on a sheet that is there";
    for (int sheets : {0, 1, -3}) {
        form.SetSpreads(sheets);
        EXPECT_EQ(form.Sheets(), 1) << sheets;
    }
    form.SelectTab(5);
    EXPECT_EQ(form.SelectedTab(), 0) << "no such tab";
}

TEST(BiofilmInitialForm, CellsTakeNumbersOnlyAndKeepTheNumberTheyStandFor)
{
    BiofilmInitialForm form;
    // The text is rounded for show while the value is not. If the number were taken from the text,
    // 0.004 would turn into 0.
    form.At(0).cells = {{BiofilmInitialForm::NumberCell(0.004), BiofilmInitialForm::TextCell("None")}};
    const BiofilmInitialForm::Cell& cell = form.At(0).cells[0][0];
    EXPECT_EQ(cell.text, "0.00") << "shown with two decimals";
    EXPECT_EQ(cell.value, 0.004) << "but still the number it was";

    // The key filter of signed real numbers, in number cells only.
    EXPECT_FALSE(form.AcceptKey(0, 0, 0, "1", 'x'));
    EXPECT_TRUE(form.AcceptKey(0, 0, 0, "", '-'));
    // A minus sign fits at the start and right after the exponent letter, as "1E" can go on to
    // "1E-3". A second decimal point does not fit.
    EXPECT_TRUE(form.AcceptKey(0, 0, 0, "1E", '-'));
    EXPECT_FALSE(form.AcceptKey(0, 0, 0, "1.5", '.'));
    EXPECT_TRUE(form.AcceptKey(0, 0, 0, "1.5", 'E'));
    EXPECT_FALSE(form.AcceptKey(0, 0, 1, "", '1')) << "a text cell";
    EXPECT_FALSE(form.AcceptKey(0, 3, 0, "", '1')) << "no such cell";

    EXPECT_TRUE(form.Enter(0, 0, 0, "2.5E-3"));
    EXPECT_EQ(form.At(0).cells[0][0].value, 0.0025);
    EXPECT_EQ(form.At(0).cells[0][0].text, "2.5E-3");
    EXPECT_TRUE(form.Enter(0, 0, 0, ""));
    EXPECT_EQ(form.At(0).cells[0][0].value, 0) << "an empty cell is 0";
    // Trailing letters and a number beyond the range of a double are refused. The 0 from the empty
    // entry has to outlast these refusals and the read-only one, which the last check shows.
    EXPECT_FALSE(form.Enter(0, 0, 0, "12abc"));
    EXPECT_FALSE(form.Enter(0, 0, 0, "1e999"));
    EXPECT_FALSE(form.Enter(0, 0, 1, "3")) << "a text cell is not read back";
    EXPECT_EQ(form.At(0).cells[0][1].text, "None");

    form.readOnly = true;
    EXPECT_FALSE(form.AcceptKey(0, 0, 0, "", '1'));
    EXPECT_FALSE(form.Enter(0, 0, 0, "7"));
    EXPECT_EQ(form.At(0).cells[0][0].value, 0);
}

TEST(BiofilmInitialForm, TheTablesGoOnASheetPerCompartmentAndComeBackAsEntered)
{
    BiofilmInitialLayout layout;
    layout.caption = "BAF Initial Conditions";
    layout.help = 2821;
    layout.bulkItems.resize(3);
    layout.bulkItems[0].Prompt = "SolBOD";
    layout.bulkTitles = {"Stage 1", "Stage 2"};
    layout.filmItems.resize(2);
    layout.filmTabs = {"Biofilm: stage 1", "Biofilm: stage 2"};
    layout.layers = 2;
    DialogTable bulk = {{DialogValue(1.0), DialogValue("None"), DialogValue(20.0)},
                        {DialogValue(2.0), DialogValue(50.0), DialogValue(std::string())}};
    // Film rows run stage by stage: with two layers, layer 2 of stage 2 is row (2 - 1) * 2 + 1 =
    // 3, counted from 0.
    DialogTable film = {{DialogValue(0.1), DialogValue(0.9)},
                        {DialogValue(0.2), DialogValue(0.8)},
                        {DialogValue(0.3), DialogValue(0.7)},
                        {DialogValue(0.004), DialogValue(0.6)}};
    BiofilmInitialForm form;
    form.SetSpreads(5);  // a form used before holds other sheets
    FillInitialForm(form, layout, bulk, film);
    // One bulk sheet and two film tabs make 3; the surplus of the earlier five is gone.
    ASSERT_EQ(form.Sheets(), 3);
    EXPECT_EQ(form.caption, "BAF Initial Conditions");
    EXPECT_EQ(form.helpTopic, 2821);
    EXPECT_EQ(form.At(0).tab, "Bulk liquid");
    EXPECT_EQ(form.At(0).columnTitles[0], "SolBOD");
    EXPECT_EQ(form.At(2).tab, "Biofilm: stage 2");
    EXPECT_EQ(form.At(2).rowTitles, (std::vector<std::string>{"Layer 1", "Layer 2"}));
    EXPECT_EQ(form.At(2).cells[1][0].text, "0.00");
    EXPECT_FALSE(form.Editable(0, 0, 1)) << "\"None\" is shown, not read";
    EXPECT_FALSE(form.Editable(0, 1, 2));

    // Sheet 2 is the second stage, so its first layer goes back to film row 2. Sheet 0 keeps the
    // bulk table's own rows.
    ASSERT_TRUE(form.Enter(2, 0, 1, "0.65"));
    ASSERT_TRUE(form.Enter(0, 1, 0, "4"));
    ReadInitialForm(form, layout.layers, bulk, film);
    EXPECT_EQ(film[2][1].number(), 0.65);
    EXPECT_EQ(film[3][0].number(), 0.004) << "an untouched value comes back as it was";
    EXPECT_EQ(bulk[1][0].number(), 4);
    EXPECT_EQ(bulk[0][1].text(), "None");
}

}  // namespace
}  // namespace velda::frontend
