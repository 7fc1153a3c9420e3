// The film modules' calibration and operation editors through the shipped
// dialog database: the values each calibration dialog shows in US units and
// stores back in SI, the trickling filter's model-1 process calibration, the
// operation grids' order and speed checks, and the fluidised bed's cost.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "dialogs/generated_dialog.h"
#include "dialogs/scripted_user_interface.h"
#include "frontend/units/framework/stand_in_services.h"
#include "units/framework/cost_model.h"
#include "units/framework/cost_routines.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/biofilm/aerated_filter.h"
#include "units/biofilm/contactor.h"
#include "units/biofilm/fluid_bed.h"
#include "units/biofilm/trickling_filter.h"

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Opens the calibration dialogs and operation grids of the film modules with the shipped dialog
// items, changes values as a user would and compares what was shown with what the record then
// holds. The fixture's callbacks first record what they are given, then apply the next queued edit
// or, with none queued, answer 0 as Cancel does. A test therefore queues its edits, calls an
// editor and looks at shown, tables or ui.boxes as well as at the unit. The cost test stands
// apart: it compares a bed's price with the cost routine called directly.
constexpr WorksId Works = 4;

// Holds no module: a test builds the ones it needs from services, which SetUp has completed by
// then.
class BiofilmEditorsTest : public ::testing::Test {
protected:
    // StandInServices replaces the whole set of services, so the dialog and grid callbacks are
    // assigned after it to remain in force.
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services = StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Records items, layout and values before the edit runs, so shown holds what the dialog
        // opened with and not what the user left in it.
        services.showDialog = [this](const std::string&, const DialogItems& items, DialogValues& values,
                                     std::int16_t rows, std::int16_t columns, std::int16_t, bool) -> std::int16_t {
            shownItems.push_back(items);
            shownLayouts.push_back({rows, columns});
            shown.push_back(values);
            if (edits.empty())
                return 0;
            auto edit = edits.front();
            edits.erase(edits.begin());
            edit(values);
            return 1;
        };
        // Recorded before the edit too, so when a refused grid comes back, tables[1] shows what
        // the module put in it. An empty queue answers 0, which also ends such a repetition.
        services.showGrid = [this](const std::string&, const DialogItems&, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            tables.push_back(table);
            if (grids.empty())
                return 0;
            auto edit = grids.front();
            grids.erase(grids.begin());
            edit(table);
            return 1;
        };
        // Messages raised by the modules go through errors to ui, where the tests read them in
        // ui.boxes.
        services.errors = &errors;
    }

    // Makes one grid row from text, an empty string giving an empty cell and the rest numbers:
    // {"0", "3", "", ""} is 0, 3 and two empty cells. Text that is not a number makes std::stod
    // throw.
    static DialogValues Record(std::vector<std::string> cells)
    {
        DialogValues values;
        for (const std::string& cell : cells)
            values.push_back(cell.empty() ? DialogValue() : DialogValue(std::stod(cell)));
        return values;
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    // Services hold its address, so modules already built follow when a test switches it.
    bool us = false;
    UnitServices services;
    ScriptedUserInterface ui;
    Diagnostics diagnostics{state};
    bError errors{ui, diagnostics};
    std::vector<DialogItems> shownItems;
    std::vector<DialogValues> shown;
    std::vector<std::pair<int, int>> shownLayouts;  // rows per column, columns per page
    std::vector<std::function<void(DialogValues&)>> edits;
    std::vector<DialogTable> tables;
    std::vector<std::function<void(DialogTable&)>> grids;
};

// Each calibration value with a unit shows in US units and is stored in SI.
TEST_F(BiofilmEditorsTest, CalibrationValuesShowInUsUnitsAndAreStoredInSi)
{
    AeratedFilter baf(services);
    FluidisedBed bed(services);
    Contactor rbc(services, BiofilmKind::Rbc);
    Contactor sbc(services, BiofilmKind::Sbc);
    // One calibration value of one module, with the same quantity as stored and as shown to a US
    // user.
    struct Case {
        const char* what;
        DeclaredUnitModule<BiofilmRecord, BiofilmStageState>* module;
        bool sewage;   // the sewage calibration, else the process calibration
        int value;     // its place in the block, from 1
        float si;      // the stored value
        double shown;  // as a US dialog shows it
    };
    // Worked by hand: 300 per metre * 0.3048 = 91.44 per foot, 0.0254 m is 1 inch, and 20 °C is 20
    // * 1.8 + 32 = 68 °F. The unit belongs to the module as well as the place: value 10 is plain
    // on the aerated filter and an area on the bed.
    const Case cases[] = {
        {"BAF specific surface", &baf, false, 2, 300.0f, 91.44},
        {"BAF media size", &baf, false, 4, 0.0254f, 1.0},
        {"BAF area", &baf, false, 7, 1.0f, 10.7639},
        {"BAF value 10 stays", &baf, false, 10, 7.0f, 7.0},
        {"BAF depth", &baf, false, 22, 0.3048f, 1.0},
        {"BAF plain", &baf, false, 5, 0.5f, 0.5},
        {"BAF temperature", &baf, true, 8, 20.0f, 68.0},
        {"BAF other sewage", &baf, true, 9, 4.0f, 4.0},
        {"bed area 10", &bed, false, 10, 2.0f, 21.5278},
        {"bed density", &bed, false, 25, 1000.0f, 62.428},
        {"bed temperature", &bed, true, 8, 10.0f, 50.0},
        {"RBC area", &rbc, false, 3, 1.0f, 10.7639},
        {"RBC length", &rbc, false, 18, 3.048f, 10.0},
        {"RBC plain", &rbc, false, 2, 0.25f, 0.25},
        {"SBC area", &sbc, false, 8, 1.0f, 10.7639},
    };
    us = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitId id = 0;
        std::string name;
        ASSERT_TRUE(c.module->NewUnitOfVariant(Works, id, name, 0, 0));
        BiofilmRecord& u = *c.module->Units().Find(id);
        u.Model = 1;  // a BOD-based model: the sewage set with the temperature
        (c.sewage ? u.Swg(c.value) : u.Unit(c.value)) = c.si;
        shown.clear();
        // Doubling what is shown makes sure the stored value has to change, so an editor that
        // writes nothing back cannot pass. Places count from 1, the vector from 0.
        edits = {[&c](DialogValues& v) { v[static_cast<std::size_t>(c.value - 1)] = DialogValue(c.shown * 2); }};
        const int stored = c.sewage ? c.module->EditCalibSwg(id) : c.module->EditCalibUnit(id);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NEAR(shown[0][static_cast<std::size_t>(c.value - 1)].number(), c.shown, 1e-3 * std::abs(c.shown) + 1e-4);
        EXPECT_EQ(stored, FlagTrue);
        const float back = c.sewage ? u.Swg(c.value) : u.Unit(c.value);
        // The offset of 32 keeps a doubled Fahrenheit figure from being a doubled Celsius one: 68
        // becomes 136, which is 57.8 °C and not 40. The sewage flag is needed as well, since value
        // 8 of the submerged contactor's process set is an area.
        if (c.value == 8 && c.sewage)
            EXPECT_NEAR(back, (c.shown * 2 - 32) / 1.8, 1e-3);  // a temperature doubled in °F
        else
            EXPECT_NEAR(back, 2 * c.si, 1e-3 * 2 * c.si);
    }
}

// Every film reactor's calibration dialog lays out 9 rows a column, one column a
// page: laid out by the dialog engine, no column holds more than 9 items and
// every item of the value list is on a page that More reaches.
TEST_F(BiofilmEditorsTest, EveryCalibrationDialogHasNineRowsAColumnAndEveryItemOnAPage)
{
    AeratedFilter baf(services);
    FluidisedBed bed(services);
    Contactor rbc(services, BiofilmKind::Rbc);
    Contactor sbc(services, BiofilmKind::Sbc);
    TricklingFilter filter(services);
    struct Case {
        const char* what;
        DeclaredUnitModule<BiofilmRecord, BiofilmStageState>* module;  // null: the trickling filter
        std::int16_t model;
        bool sewage;
        std::size_t values;  // the dialog's own count of values shown
    };
    // The sewage set follows the model, 33 values for models 1 and 3 and 26 for 10 and 11, so both
    // kinds are laid out.
    const Case cases[] = {
        {"BAF sewage, BOD-based", &baf, 1, true, 33},
        {"BAF sewage, COD-based", &baf, 10, true, 26},
        {"BAF process", &baf, 1, false, 24},
        {"bed sewage, BOD-based", &bed, 3, true, 33},
        {"bed sewage, COD-based", &bed, 11, true, 26},
        {"bed process", &bed, 1, false, 25},
        {"RBC sewage, BOD-based", &rbc, 1, true, 33},
        {"RBC sewage, COD-based", &rbc, 10, true, 26},
        {"RBC process", &rbc, 1, false, 22},
        {"SBC sewage, BOD-based", &sbc, 3, true, 33},
        {"SBC sewage, COD-based", &sbc, 11, true, 26},
        {"SBC process", &sbc, 1, false, 22},
        {"trickling filter process, model 1", nullptr, 1, false, 7},
        {"trickling filter process, model 2", nullptr, 2, false, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitId id = 0;
        std::string name;
        shown.clear();
        shownItems.clear();
        shownLayouts.clear();
        if (c.module != nullptr) {
            ASSERT_TRUE(c.module->NewUnitOfVariant(Works, id, name, 0, 0));
            // Set on the record before the editor opens, because the model decides which values
            // the dialog shows.
            c.module->Units().Find(id)->Model = c.model;
            (void)(c.sewage ? c.module->EditCalibSwg(id) : c.module->EditCalibUnit(id));
        } else {
            // The trickling filter has a record type of its own and does not fit the table's
            // module pointer, so it is called directly.
            ASSERT_TRUE(filter.NewUnit(Works, id, name, 0));
            filter.Units().Find(id)->Model = c.model;
            (void)filter.EditCalibUnit(id);
        }
        // No edit is queued, so the dialog is cancelled; what it was given has been recorded by
        // then.
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(shown[0].size(), c.values);
        EXPECT_EQ(shownLayouts[0], std::make_pair(9, 1));

        // Lays out the very items, values and layout the module passed on, so a count that
        // disagrees with the item list shows up here.
        GeneratedDialog dialog("Calibration", shownItems[0], shown[0], shownLayouts[0].first, shownLayouts[0].second, 0,
                               false, false, {}, {});
        dialog.show();
        std::map<std::pair<int, int>, int> perColumn;  // (page, column) -> items
        std::set<int> seen;
        // Walks the pages as a user does, pressing More after each one. An item counts as reached
        // if it is visible on some page, and it is counted in a column on its own page alone.
        for (int page = 1; page <= dialog.pageCount(); ++page) {
            for (int i = 1; i <= dialog.positions(); ++i) {
                const DialogControl& control = dialog.control(i);
                if (control.visible)
                    seen.insert(i);
                if (control.placed && control.page == page)
                    ++perColumn[{page, control.column}];
            }
            dialog.press(DialogButton::More);
        }
        // The item list and the values may differ in length; an item needs both to be expected on
        // a page.
        const int items = static_cast<int>(std::min(shown[0].size(), shownItems[0].size()));
        for (int i = 1; i <= items; ++i) {
            // Items the module hides are not expected on any page.
            if (!shownItems[0][static_cast<std::size_t>(i - 1)].ItemHidden) {
                EXPECT_TRUE(seen.count(i)) << "item " << i << " is on no page";
            }
        }
        for (const auto& [place, count] : perColumn) {
            EXPECT_EQ(place.second, 1) << "page " << place.first;
            EXPECT_LE(count, 9) << "page " << place.first;
        }
        // Pages rounded up: 33 values give (33 + 8) / 9 = 4 pages and 7 values give 1.
        EXPECT_EQ(dialog.pageCount(), static_cast<int>((c.values + 8) / 9));
    }
}

// Model 1 of the trickling filter: the medium and three parameters, items 5 and
// 6 off; the other models all 23 values, the medium in inches, per foot and feet.
TEST_F(BiofilmEditorsTest, TheTricklingFiltersProcessCalibrationFollowsItsModel)
{
    TricklingFilter filter(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(filter.NewUnit(Works, id, name, 0));
    TricklingFilterRecord& u = *filter.Units().Find(id);
    u.Model = 1;
    // In US units 0.0508 m is 2 inches, 100 per metre is 30.48 per foot and 0.6096 m is 2 feet.
    u.MediaDimension = 0.0508f;
    u.MediaSpecificSurfaceArea = 100;
    u.LiquidDepthInEachStage = 0.6096f;
    u.Unit(4) = 1;
    us = true;
    // Whole numbers per foot, read whole, converted and rounded whole again.
    edits = {[](DialogValues& v) {
        // 30.6 tells the two orders apart: rounded first it is 31 and ends as 102, while converted
        // unrounded it would be 100.4 and end as 100.
        v[1] = DialogValue(30.6);
        // Four items come before the parameters, so index 6 is parameter 3.
        v[6] = DialogValue(9.0);
    }};
    EXPECT_EQ(filter.EditCalibUnit(id), FlagTrue);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].size(), 7u);
    EXPECT_NEAR(shown[0][0].number(), 2.0, 1e-4) << "inches";
    EXPECT_NEAR(shown[0][1].number(), 30.48, 0.01) << "per foot";
    EXPECT_NEAR(shown[0][3].number(), 2.0, 1e-4) << "feet";
    EXPECT_FALSE(shownItems[0][4].ItemEnabled);
    EXPECT_FALSE(shownItems[0][5].ItemEnabled);
    EXPECT_TRUE(shownItems[0][6].ItemEnabled);
    EXPECT_EQ(u.MediaSpecificSurfaceArea, 102) << "31 per foot is 101.7 per metre";
    EXPECT_FLOAT_EQ(u.Unit(3), 9.0f);
    EXPECT_FLOAT_EQ(u.Unit(4), 1.0f) << "model 1 leaves parameters 4 to 19 alone";

    // The same unit and module again: items 5 and 6 must come back enabled, so switching them off
    // for model 1 may not stick to the loaded dialog items.
    u.Model = 2;
    shown.clear();
    shownItems.clear();
    // The queue is empty, so the dialog is cancelled and 0 comes back.
    EXPECT_EQ(filter.EditCalibUnit(id), 0);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].size(), 23u);
    EXPECT_TRUE(shownItems[0][4].ItemEnabled);
    EXPECT_TRUE(shownItems[0][5].ItemEnabled);
    // The 1 left in place by model 1 is shown as 1 m2 = 10.7639 ft2.
    EXPECT_NEAR(shown[0][7].number(), 10.7639, 1e-3) << "parameter 4 is an area";
}

// The contactors' schedules: order, empty cells and the speed checks.
TEST_F(BiofilmEditorsTest, TheContactorsOperationGridsCheckOrderAndSpeed)
{
    Contactor rbc(services, BiofilmKind::Rbc);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(rbc.NewUnit(Works, id, name, 0));
    BiofilmRecord& u = *rbc.Units().Find(id);
    // Times 0, 2, 1 and 5, an empty value cell: 1 h is dropped with its message, the rest is stored.
    grids = {[](DialogTable& t) {
        t[0] = Record({"0", "3", "", ""});
        t[1] = Record({"2", "", "", ""});
        t[2] = Record({"1", "4", "", ""});
        t[3] = Record({"5", "6", "", ""});
        t[4] = Record({"0", "9", "", ""});  // a change at 0 h goes without a word
    }};
    EXPECT_EQ(rbc.EditOperation(id), FlagTrue);
    ASSERT_EQ(u.operation.rows.size(), 3u);
    const float hours[] = {0, 2, 5};
    const float rpm[] = {3, 0, 6};
    for (std::size_t r = 0; r < 3; ++r) {
        // The index is given anew after the drop: the 5 h row was the fourth entered and is stored
        // with index 2.
        EXPECT_EQ(u.operation.rows[r].TimeIndex, static_cast<std::int16_t>(r));
        EXPECT_FLOAT_EQ(u.operation.rows[r].Hours, hours[r]);
        EXPECT_FLOAT_EQ(u.operation.rows[r].RPM, rpm[r]) << "an empty cell stores 0";
    }
    // One message for two dropped rows, as the second 0 h is dropped silently.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("must be consecutive"), std::string::npos);

    // A negative speed: its message, the grid again as entered; Cancel then stores nothing.
    ui.boxes.clear();
    // Cleared so that tables[1] below is the second showing of this edit.
    tables.clear();
    // A single edit: the second showing finds the queue empty and is cancelled.
    grids = {[](DialogTable& t) { t[0] = Record({"0", "-1", "", ""}); }};
    EXPECT_EQ(rbc.EditOperation(id), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("must not be negative"), std::string::npos);
    ASSERT_EQ(tables.size(), 2u) << "the grid came back";
    EXPECT_FLOAT_EQ(static_cast<float>(tables[1][0][1].number()), -1.0f);
    EXPECT_EQ(u.operation.rows.size(), 3u) << "nothing stored";
    // Corrected in the second showing, the speed 0 is taken.
    ui.boxes.clear();
    // Two answers, one for each showing; the first is refused and brings the grid back.
    grids = {[](DialogTable& t) {
                 t[0] = Record({"0", "-1", "", ""});
             },
             [](DialogTable& t) {
                 t[0] = Record({"0", "0", "", ""});
             }};
    EXPECT_EQ(rbc.EditOperation(id), FlagTrue);
    // The stored speed was 3, so 0 shows that the corrected grid was taken.
    EXPECT_FLOAT_EQ(u.operation.rows[0].RPM, 0.0f);

    // Out of order and a bad speed at once: only the order's message, the rest stored.
    ui.boxes.clear();
    // 3 h follows 4 h and is dropped, which leaves the rows of 0 h and 4 h.
    grids = {[](DialogTable& t) {
        t[0] = Record({"0", "2", "", ""});
        t[1] = Record({"4", "-3", "", ""});
        t[2] = Record({"3", "1", "", ""});
    }};
    EXPECT_EQ(rbc.EditOperation(id), FlagTrue);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("must be consecutive"), std::string::npos);
    EXPECT_EQ(u.operation.rows.size(), 2u);

    // A submerged contactor's speed must be above 0.
    Contactor sbc(services, BiofilmKind::Sbc);
    ASSERT_TRUE(sbc.NewUnit(Works, id, name, 0));
    ui.boxes.clear();
    // The speed of 0 that the other contactor accepted is refused here. This grid has five
    // columns, and its second showing is cancelled.
    grids = {[](DialogTable& t) { t[0] = Record({"0", "0", "", "", ""}); }};
    EXPECT_EQ(sbc.EditOperation(id), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("greater than zero"), std::string::npos);
}

// The aerated filter's schedule: air flow in ft3/s with US units, out-of-order records said.
TEST_F(BiofilmEditorsTest, TheAeratedFiltersGridConvertsItsAirFlowAndSaysWhatItDrops)
{
    AeratedFilter baf(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(baf.NewUnitOfVariant(Works, id, name, 0, 0));
    BiofilmRecord& u = *baf.Units().Find(id);
    // Cut to one row with a known air flow, so the first grid row shown can be predicted.
    u.operation.rows.resize(1);
    // 1 ft3/s is 0.0283168 m3 * 3600 = 101.94 m3/h, so the grid should show 1.
    u.operation.rows[0].AirFlow = 101.94f;
    us = true;
    // The 2 ft3/s entered is stored as 203.88 m3/h. The row at 4 h comes after 6 h and is dropped
    // with a message.
    grids = {[](DialogTable& t) {
        t[0] = Record({"0", "2", "", "", ""});
        t[1] = Record({"6", "1", "0.3", "", ""});
        t[2] = Record({"4", "1", "0.3", "", ""});
    }};
    EXPECT_EQ(baf.EditOperation(id), FlagTrue);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_NEAR(tables[0][0][1].number(), 1.0, 0.01) << "101.94 m3/h in ft3/s";
    ASSERT_EQ(u.operation.rows.size(), 2u);
    EXPECT_NEAR(u.operation.rows[0].AirFlow, 203.88, 0.05);
    EXPECT_FLOAT_EQ(u.operation.rows[0].O2MoleFn, 0.0f) << "an empty cell stores 0";
    EXPECT_FLOAT_EQ(u.operation.rows[1].Hours, 6.0f);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("must be consecutive"), std::string::npos);
}

// A bed is priced by its packed volume, as an optimisation's cost term asks it.
TEST_F(BiofilmEditorsTest, AFluidisedBedHasTheCostOfItsPackedVolume)
{
    FluidisedBed bed(services);
    ASSERT_TRUE(bed.Offers(UnitRole::CostParameters));
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(bed.NewUnitOfVariant(Works, id, name, 0, 0));
    BiofilmRecord& u = *bed.Units().Find(id);
    // 20 * 3 = 60, the volume handed to FluidBedCost below.
    u.Area = 20;
    u.PackedDepth = 3;
    TempFolder costs;
    // Every row carries the same figures after its number, so the result does not hang on the row
    // chosen.
    std::string rows;
    for (int r = 1; r <= CostTableRows; ++r)
        rows += std::to_string(r) + " 1 5000 30 1 0 0\n";
    std::ofstream(costs.path() / "costs.dat") << rows;
    Costing().Forget();
    Costing().SetProgramFolder(costs.path());
    // Mode 0 must give a price above 0; modes 1 and 2 need only agree with the cost routine.
    for (std::int16_t mode : {std::int16_t{0}, std::int16_t{1}, std::int16_t{2}}) {
        // Started at different impossible results only in name: both are -1, so the check above 0
        // is what catches a mode 0 call that sets neither.
        float cost = -1, expected = -1;
        bed.CostParameters(id, mode, cost);
        FluidBedCost(mode, expected, 60.0f);
        if (mode == 0) {
            EXPECT_GT(cost, 0) << "a capital cost, not 0";
        }
        EXPECT_FLOAT_EQ(cost, expected) << mode;
    }
    // Drops this test's table before its folder goes, so later tests do not price with it.
    Costing().Forget();
}

}  // namespace
}  // namespace velda::frontend::testing
