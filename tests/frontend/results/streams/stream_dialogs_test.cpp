// The stream dialogs worked by a scripted person through the dialog engine:
// the initial-data grid of each kind of stream (its rows, its units, values
// typed in and handed back, Cancel and a finished run storing nothing), the
// determinand selections and the flags their boxes are bound to, and the
// report view with its choices.

#include "results/streams/stream_dialogs.h"

#include "frontend/dialogs/dialog_harness.h"

#include <gtest/gtest.h>

#include <string>

namespace velda::frontend::testing {
namespace {

// The report-view rows of the dialog database: the view choice, then the scale.
DialogItems ReportViewRows()
{
    // The order matters: the tests address the view as control 1 and the scale as control 2, and
    // pick entries by their place in these lists.
    DialogItems rows{
        MakeList(DialogControlType::Combobox, "Report view",
                 {"Graph", "Timeseries data", "Statistics", "Graph and statistics", "Timeseries and statistics"}),
        MakeList(DialogControlType::Combobox, "Flow (m³/h)", {"/1000", "/100", "/10", "x1", "x10", "x100", "x1000"})};
    Numbered(rows);
    return rows;
}

class StreamDialogs : public ::testing::Test {
protected:
    // Has to run before a dialog is opened, because it fills the items that the dialogs are made
    // from. The unit and compound flags go both to the shell and to the item settings, so that the
    // two agree. A test may call it again to rebuild the items with other flags.
    void build(bool usUnits = false, bool compounds = false)
    {
        h.shell.settings().americanUnits = usUnits;
        h.shell.state.compoundsInUse = compounds;
        // Compounds are numbered from 1, but the array that holds their names starts at 0.
        for (int j = 1; j <= 20; ++j)
            h.shell.state.compoundNames[static_cast<std::size_t>(j - 1)] = "Compound " + std::to_string(j);
        StreamItemSettings settings;
        settings.usUnits = usUnits;
        settings.compoundsInUse = compounds;
        settings.compoundName = [](int j) { return "Compound " + std::to_string(j); };
        // Stands in for the dialog database. It knows one entry, number 0 of the flowstream owner,
        // and answers false for the rest.
        settings.readDialogItems = [](std::int16_t owner, std::int16_t number, DialogItems& items) {
            if (owner != dialog_owner::Flowstream || number != 0)
                return false;
            items = ReportViewRows();
            return true;
        };
        InitialiseStreamItems(items, settings);
    }
    static Flowstream Stream(std::int16_t kind)
    {
        Flowstream s;
        s.link.id = 7;
        s.link.streamType = kind;
        return s;
    }
    // The grid shows an item per row: its prompt in column 1, its value in column 2.
    static double Shown(const GridEditor& grid, int row) { return std::stod(grid.cell(row, 2).text); }

    DialogHarness h;
    StreamItems items;
};

TEST_F(StreamDialogs, InitialRowsByKindOfStream)
{
    // The row counts add up from blocks. Liquid has flow, temperature and pH, then 44 determinands
    // and 26 ADM rows: 73, or 93 with the 20 compounds between those two blocks. Rainfall stops
    // after the determinands, at 3 + 44 = 47. Gas has two rows and eight mass fractions, 10 in
    // all.
    struct Case {
        std::int16_t kind;
        bool compounds;
        int rows;
        const char* title;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {stream_kind::Liquid, false, 73, "Edit flowstream initial data", "Flow (m³/h)", "Anions (mg/l COD)"},
        {stream_kind::Liquid, true, 93, "Edit flowstream initial data", "Flow (m³/h)", "Anions (mg/l COD)"},
        {stream_kind::Rainfall, false, 47, "Edit rainfall initial data", "Rainfall (mm/h)",
         "Soluble nondegradable phosphorus (mg/l)"},
        {stream_kind::Gas, false, 10, "Edit gas stream initial data", "Gas flow (kg/h)", "Hydrogen mass fn"},
    };
    for (const Case& c : cases) {
        build(false, c.compounds);
        Flowstream stream = Stream(c.kind);
        int rows = 0;
        std::string first, last, title, row48, row4;
        // The script runs inside EditStreamInitial while the grid is open, so it copies what it
        // sees into locals that are checked after the call.
        h.ui.gridScripts.push_back([&](GridEditor& grid) {
            rows = grid.rowCount();
            title = grid.caption();
            first = grid.cell(1, 1).text;
            last = grid.cell(rows, 1).text;
            row4 = grid.cell(4, 1).text;
            // Row 48 is the first one after the 44 determinands. Gas and rainfall grids end before
            // it, hence the guard.
            if (rows >= 48)
                row48 = grid.cell(48, 1).text;
            grid.press(DialogButton::Cancel);
        });
        // The result is 0 when nothing was stored and -1 when the stream was changed.
        EXPECT_EQ(EditStreamInitial(h.shell, stream, items, false), 0) << c.title;
        EXPECT_EQ(rows, c.rows) << c.title;
        EXPECT_NE(title.find(c.title), std::string::npos) << title;
        EXPECT_NE(first.find(c.first), std::string::npos) << first;
        EXPECT_NE(last.find(c.last), std::string::npos) << last;
        if (c.kind == stream_kind::Liquid && !c.compounds)
            EXPECT_NE(row48.find("Monosaccharides (mg/l COD)"), std::string::npos) << row48;
        if (c.kind == stream_kind::Liquid && c.compounds)
            EXPECT_NE(row48.find("Compound 1 (mg/l)"), std::string::npos) << row48;
        if (c.kind == stream_kind::Rainfall)
            EXPECT_NE(row4.find("UCWI (-)"), std::string::npos) << row4;
    }
}

TEST_F(StreamDialogs, InitialValuesTypedInAreStoredInSiUnits)
{
    build(true);
    Flowstream stream = Stream(stream_kind::Liquid);
    // A reference into the stream, so the checks after the dialog see what it stored.
    StreamValues& v = stream.Values[InitialValues];
    v.Flow = 378.5411f;  // 2.4 MGD
    v.Temperature = 20;  // 68 °F
    v.pH = 7;
    v.Component[8] = 25;
    double shownFlow = 0, shownTemperature = 0;
    std::string flowCaption, temperatureCaption;
    h.ui.gridScripts.push_back([&](GridEditor& grid) {
        flowCaption = grid.cell(1, 1).text;
        temperatureCaption = grid.cell(2, 1).text;
        shownFlow = Shown(grid, 1);
        shownTemperature = Shown(grid, 2);
        // editCell tells whether the grid took the text, and the values are in the units shown. 1
        // MGD is about 157.7255 m³/h, so 1.2 is stored as 189.27055.
        EXPECT_TRUE(grid.editCell(1, 2, "1.2"));  // MGD
        EXPECT_TRUE(grid.editCell(2, 2, "50"));   // °F
        EXPECT_TRUE(grid.editCell(3, 2, "6.5"));
        EXPECT_TRUE(grid.editCell(11, 2, "30"));     // ammonia, row 3 + 8
        // The last row, 3 + 44 + 26 = 73, is ADM[26].
        EXPECT_TRUE(grid.editCell(73, 2, "-4"));     // anions: no limits on these rows
        EXPECT_FALSE(grid.editCell(12, 2, "many"));  // not a number
        grid.press(DialogButton::Ok);
    });
    EXPECT_EQ(EditStreamInitial(h.shell, stream, items, false), -1);
    EXPECT_NE(flowCaption.find("Flow (MGD)"), std::string::npos) << flowCaption;
    EXPECT_NE(temperatureCaption.find("Temperature (°F)"), std::string::npos) << temperatureCaption;
    EXPECT_NEAR(shownFlow, 2.4, 1e-4);
    EXPECT_NEAR(shownTemperature, 68, 1e-3);
    EXPECT_NEAR(v.Flow, 189.27055, 1e-3);  // 1.2 MGD in m³/h
    EXPECT_NEAR(v.Temperature, 10, 1e-4);  // 50 °F
    EXPECT_FLOAT_EQ(v.pH, 6.5f);
    EXPECT_FLOAT_EQ(v.Component[8], 30);
    // Row 12 is Component[9]. The refused "many" must leave its old value, and must not keep the
    // other edits from being stored.
    EXPECT_FLOAT_EQ(v.Component[9], 0);
    EXPECT_FLOAT_EQ(v.ADM[26], -4);
    EXPECT_EQ(stream.Values[CurrentValues], StreamValues{});  // only the initial values
}

// Three ways to store nothing: an edit followed by Cancel, OK without an edit, and OK on a grid
// opened for a finished run. The flow starts at 360 so that a stored 999 would show up against the
// copy taken first.
TEST_F(StreamDialogs, CancelUnchangedAndFinishedRunsStoreNothing)
{
    build();
    Flowstream stream = Stream(stream_kind::Liquid);
    stream.Values[InitialValues].Flow = 360;
    const Flowstream before = stream;
    h.ui.gridScripts.push_back([](GridEditor& grid) {
        grid.editCell(1, 2, "999");
        grid.press(DialogButton::Cancel);
    });
    EXPECT_EQ(EditStreamInitial(h.shell, stream, items, false), 0);
    h.ui.gridScripts.push_back([](GridEditor& grid) { grid.press(DialogButton::Ok); });
    EXPECT_EQ(EditStreamInitial(h.shell, stream, items, false), 0);
    bool editable = true;
    h.ui.gridScripts.push_back([&](GridEditor& grid) {
        editable = grid.editsAllowed();
        grid.editCell(1, 2, "999");
        grid.press(DialogButton::Ok);
    });
    // The last argument marks the run as finished. The grid then refuses edits, so the attempt to
    // type 999 has no effect and OK finds nothing changed.
    EXPECT_EQ(EditStreamInitial(h.shell, stream, items, true), 0);
    EXPECT_FALSE(editable);
    EXPECT_EQ(stream.Values, before.Values);
}

// Gas fractions start at row 3, so row r holds Component[r - 2]: methane in row 6 is Component[4],
// hydrogen in row 10 is Component[8]. In the liquid and rainfall grids the offset is 3. Fractions
// have no unit and are stored as typed, while 100 lb/h becomes 45.35923 kg/h.
TEST_F(StreamDialogs, GasInitialDataStoresAllEightFractionsAndPounds)
{
    build(true);
    Flowstream stream = Stream(stream_kind::Gas);
    h.ui.gridScripts.push_back([](GridEditor& grid) {
        grid.editCell(1, 2, "100");    // lb/h
        grid.editCell(6, 2, "0.6");    // methane
        grid.editCell(10, 2, "0.05");  // hydrogen
        grid.press(DialogButton::Ok);
    });
    EXPECT_EQ(EditStreamInitial(h.shell, stream, items, false), -1);
    const StreamValues& v = stream.Values[InitialValues];
    EXPECT_NEAR(v.Flow, 45.35923, 1e-4);
    EXPECT_FLOAT_EQ(v.Component[4], 0.6f);
    EXPECT_FLOAT_EQ(v.Component[8], 0.05f);
}

// An inch is 25.4 mm, so the stored 25.4 mm/h shows as 1 and the typed 0.5 is stored as 12.7. UCWI
// in row 4 is Component[1] and is not converted.
TEST_F(StreamDialogs, RainfallInitialDataInInches)
{
    build(true);
    Flowstream stream = Stream(stream_kind::Rainfall);
    stream.Values[InitialValues].Flow = 25.4f;
    double shown = 0;
    h.ui.gridScripts.push_back([&](GridEditor& grid) {
        shown = Shown(grid, 1);
        grid.editCell(1, 2, "0.5");
        grid.editCell(4, 2, "0.8");  // UCWI
        grid.press(DialogButton::Ok);
    });
    EXPECT_EQ(EditStreamInitial(h.shell, stream, items, false), -1);
    EXPECT_NEAR(shown, 1, 1e-5);
    EXPECT_NEAR(stream.Values[InitialValues].Flow, 12.7, 1e-4);
    EXPECT_FLOAT_EQ(stream.Values[InitialValues].Component[1], 0.8f);
}

// Ticks the boxes of a determinand selection (1-based) and answers OK.
std::function<void(GeneratedDialog&)> Tick(std::vector<std::pair<int, bool>> boxes, int* shown = nullptr)
{
    // The boxes are captured by value because the script runs after Tick has returned. The shown
    // pointer is kept as it is, so its target must live until the dialog has closed.
    return [boxes, shown](GeneratedDialog& d) {
        if (shown)
            *shown = d.positions();
        // Boxes that are not listed keep the state the stream's flags gave them.
        for (auto [box, on] : boxes)
            d.setChecked(box, on);
        d.press(DialogButton::Ok);
    };
}

// Ammonia, nitrate and phosphate exist both as a total and as a component, and a change to one
// flag must carry over to the other. The two dialogs run one after the other on the same stream,
// so the advanced one starts from the flags that the simple one stored.
TEST_F(StreamDialogs, SimpleAndAdvancedSelectionsKeepAmmoniaNitrateAndPhosphateAgreeing)
{
    build();
    Flowstream stream = Stream(stream_kind::Liquid);
    int shown = 0;
    // Simple: flow and the eight totals; ammonia is total 4, box 5.
    h.ui.dialogScripts.push_back(Tick({{5, true}, {1, false}}, &shown));
    SelectStreamDeterminands(h.shell, stream, items, DeterminandMode::Simple);
    EXPECT_EQ(shown, 9);
    EXPECT_EQ(stream.Report.Flow, 0);
    EXPECT_NE(stream.Report.Totals[4], 0);
    EXPECT_NE(stream.Report.Component[8], 0);  // the ammonia component follows
    // Advanced: flow, temperature, pH, 44 determinands, 26 ADM; nitrate is box 3 + 9.
    h.ui.dialogScripts.push_back(Tick({{12, true}, {11, false}, {2, true}, {48, true}}, &shown));
    // In this mode component c is box 3 + c: 11 is ammonia (8) and 12 is nitrate (9). Box 48 = 3 +
    // 44 + 1 is ADM[1]. Unticking box 11 has to clear the ammonia total that the simple selection
    // set, too.
    SelectStreamDeterminands(h.shell, stream, items, DeterminandMode::Advanced);
    EXPECT_EQ(shown, 73);
    EXPECT_NE(stream.Report.Component[9], 0);
    EXPECT_NE(stream.Report.Totals[5], 0);  // the nitrate total follows
    EXPECT_EQ(stream.Report.Component[8], 0);
    EXPECT_EQ(stream.Report.Totals[4], 0);
    EXPECT_NE(stream.Report.Temperature, 0);
    EXPECT_NE(stream.Report.ADM[1], 0);
}

TEST_F(StreamDialogs, SelectionBoxesBoundByKindAndMode)
{
    build(false, true);
    struct Case {
        const char* what;
        std::int16_t kind;
        DeterminandMode mode;
        int boxes;
        int box;  // the box ticked
        // A pointer to the flag the box sets, or null when it sets a component or ADM flag. In the
        // two numbers below, 0 means none, since both are counted from 1.
        std::int16_t StreamReportSettings::*single;
        int component;  // else the component flag it sets
        int adm;
    };
    using R = StreamReportSettings;
    // Box numbers follow the blocks of the dialog. With compounds in use the first ADM box is 3 +
    // 44 + 20 + 1 = 68 of 93. The ADM1 mode has 3 + 26 = 29 boxes whatever the kind of stream, so
    // ADM[10] is box 13.
    const Case cases[] = {
        // The simple rainfall boxes are rainfall, temperature, pH and UCWI, as
        // their captions say; they leave the totals alone.
        {"simple rainfall temperature", stream_kind::Rainfall, DeterminandMode::Simple, 4, 2, &R::Temperature, 0, 0},
        {"simple rainfall pH", stream_kind::Rainfall, DeterminandMode::Simple, 4, 3, &R::pH, 0, 0},
        {"simple rainfall UCWI", stream_kind::Rainfall, DeterminandMode::Simple, 4, 4, nullptr, 1, 0},
        {"advanced rainfall UCWI", stream_kind::Rainfall, DeterminandMode::Advanced, 4, 4, nullptr, 1, 0},
        {"simple gas oxygen", stream_kind::Gas, DeterminandMode::Simple, 3, 3, nullptr, 2, 0},
        {"advanced gas hydrogen", stream_kind::Gas, DeterminandMode::Advanced, 10, 10, nullptr, 8, 0},
        {"advanced gas temperature", stream_kind::Gas, DeterminandMode::Advanced, 10, 2, &R::Temperature, 0, 0},
        {"advanced liquid with compounds: first ADM", stream_kind::Liquid, DeterminandMode::Advanced, 93, 68, nullptr,
         0, 1},
        {"ADM1 inorganic carbon", stream_kind::Liquid, DeterminandMode::ADM1, 29, 13, nullptr, 0, 10},
        {"ADM1 of a gas stream: pH", stream_kind::Gas, DeterminandMode::ADM1, 29, 3, &R::pH, 0, 0},
    };
    for (const Case& c : cases) {
        Flowstream stream = Stream(c.kind);
        // Flow is cleared so that the stream starts from a known flag.
        stream.Report.Flow = 0;
        const StreamReportSettings before = stream.Report;
        int shown = 0;
        h.ui.dialogScripts.push_back(Tick({{c.box, true}}, &shown));
        SelectStreamDeterminands(h.shell, stream, items, c.mode);
        EXPECT_EQ(shown, c.boxes) << c.what;
        // Comparing the whole settings with a copy that differs in one flag shows that the box
        // touched nothing else. For gas, Component[8] is hydrogen, so its total 4 must stay as it
        // was, although the same index carries over for a liquid stream.
        StreamReportSettings expected = before;
        if (c.single)
            expected.*(c.single) = -1;
        if (c.component)
            expected.Component[c.component] = -1;
        if (c.adm)
            expected.ADM[c.adm] = -1;
        EXPECT_EQ(stream.Report, expected) << c.what;
    }
}

TEST_F(StreamDialogs, CancelledSelectionStoresNothing)
{
    build();
    Flowstream stream = Stream(stream_kind::Liquid);
    stream.Report.Flow = -1;
    const StreamReportSettings before = stream.Report;
    // One box is unticked and another ticked, so a change stored in either direction would show.
    h.ui.dialogScripts.push_back([](GeneratedDialog& d) {
        d.setChecked(1, false);
        d.setChecked(5, true);
        d.press(DialogButton::Cancel);
    });
    SelectStreamDeterminands(h.shell, stream, items, DeterminandMode::Simple);
    EXPECT_EQ(stream.Report, before);
    EXPECT_EQ(h.ui.dialogCaptions.back().find("Select determinands to report"), 0u);
}

TEST_F(StreamDialogs, ReportViewStartsAtTheStreamsOwnAndStoresTheChoice)
{
    build();
    Flowstream stream = Stream(stream_kind::Liquid);
    // Stored views count from 1 while list entries count from 0: view 2 opens on entry 1,
    // "Timeseries data", and choosing entry 4 stores 5. The scale is stored as the text of its
    // entry, not as a number.
    stream.Report.GraphFormView = 2;
    stream.Report.GraphFlowScaleFactor = "/10";
    std::string view, scale;
    int choices = 0;
    h.ui.dialogScripts.push_back([&](GeneratedDialog& d) {
        view = d.control(1).text;
        scale = d.control(2).text;
        choices = static_cast<int>(d.control(1).list.size());
        d.chooseEntry(1, 4);  // "Timeseries and statistics"
        d.chooseEntry(2, 4);  // "x10"
        d.press(DialogButton::Ok);
    });
    EditStreamReportView(h.shell, stream, items);
    EXPECT_EQ(view, "Timeseries data");
    EXPECT_EQ(scale, "/10");
    EXPECT_EQ(choices, 5);
    EXPECT_EQ(stream.Report.GraphFormView, 5);
    EXPECT_EQ(stream.Report.GraphFlowScaleFactor, "x10");

    // Cancel keeps both.
    h.ui.dialogScripts.push_back([](GeneratedDialog& d) {
        // Entry 0 would be stored as view 1, so a Cancel that failed to discard it would be
        // noticed.
        d.chooseEntry(1, 0);
        d.press(DialogButton::Cancel);
    });
    EditStreamReportView(h.shell, stream, items);
    EXPECT_EQ(stream.Report.GraphFormView, 5);
    EXPECT_EQ(stream.Report.GraphFlowScaleFactor, "x10");
}

TEST_F(StreamDialogs, ReportViewOfAWindow)
{
    build();
    // A view outside the choices starts at the fourth; OK without changes takes it.
    std::string view, scale, flowPrompt;
    h.ui.dialogScripts.push_back([&](GeneratedDialog& d) {
        view = d.control(1).text;
        scale = d.control(2).text;
        d.press(DialogButton::Ok);
    });
    // This form takes and returns the choice itself and has no stream to store it in. View 0 falls
    // back to 4, and "X10" is matched without regard to case and handed back in the list's own
    // spelling.
    const auto unchanged = SelectReportView(h.shell, items, stream_kind::Liquid, {0, "X10"});
    // Stops the test here if the result is empty, because it is dereferenced below.
    ASSERT_TRUE(unchanged.has_value());
    EXPECT_EQ(view, "Graph and statistics");
    EXPECT_EQ(scale, "x10");  // as the list writes it
    EXPECT_EQ(*unchanged, (ReportViewChoice{4, "x10"}));

    // A rainfall stream's scale item speaks of rainfall.
    h.ui.dialogScripts.push_back([&](GeneratedDialog& d) {
        flowPrompt = d.control(2).caption;
        d.chooseEntry(1, 0);
        d.press(DialogButton::Ok);
    });
    const auto rainfall = SelectReportView(h.shell, items, stream_kind::Rainfall, {3, "x1"});
    ASSERT_TRUE(rainfall.has_value());
    EXPECT_EQ(rainfall->view, 1);
    EXPECT_EQ(rainfall->scale, "x1");
    EXPECT_NE(flowPrompt.find("Rainfall (mm/h)"), std::string::npos) << flowPrompt;

    // Cancel gives an empty result, not the choice passed in, so a caller can tell it from OK
    // without changes.
    h.ui.dialogScripts.push_back([](GeneratedDialog& d) { d.press(DialogButton::Cancel); });
    EXPECT_FALSE(SelectReportView(h.shell, items, stream_kind::Gas, {3, "x1"}).has_value());
}

}  // namespace
}  // namespace velda::frontend::testing
