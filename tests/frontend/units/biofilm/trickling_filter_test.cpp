// The trickling filter in a works database made from the shipped template and
// edited through the shipped dialog database: made through its dialog, saved
// and reopened row for row (model 1's constant film, the film models' own
// columns), its sewage calibration on a linked unit's master (Cancel leaves
// the unit as it was), its start-state grids and its values by number.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/biofilm/biofilm_lifecycle.h"
#include "units/biofilm/trickling_filter.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include "initial_form_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

constexpr WorksId Works = 4;
constexpr RunId TheRun = 3;

class TricklingFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services = testing::StandInServices(services);
        services.masterOf = [this](ProcessTypeCode type, UnitId unit) -> UnitId {
            EXPECT_EQ(type, 300);
            return unit == follower ? master : 0;
        };
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            read.emplace_back(owner, number);
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            if (edits.empty())
                return 0;
            auto edit = edits.front();
            edits.erase(edits.begin());
            shown.push_back(values);
            edit(values);
            return 1;
        };
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            gridItems.push_back(items);
            rowTitles.push_back(rows);
            if (grids.empty())
                return 0;
            auto edit = grids.front();
            grids.erase(grids.begin());
            edit(table);
            return 1;
        };
        services.biofilmInitialForm = [this](BiofilmInitialForm& shown) { return startForm(shown); };
        services.errors = &errors;
        module = std::make_unique<TricklingFilter>(services);
    }

    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    void Save(TricklingFilter& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        m.WriteInitialTables(Works, TheRun);
        m.WriteCalibSwgTables(Works, TheRun);
        m.WriteCalibUnitTables(Works, TheRun);
        transaction.commit();
    }

    std::unique_ptr<TricklingFilter> Reopen(bool warmStart = false)
    {
        auto reopened = std::make_unique<TricklingFilter>(services);
        EXPECT_EQ(reopened->ReadUnits(Works), 0);
        EXPECT_EQ(reopened->ResetRunData(), 0);
        EXPECT_EQ(warmStart ? reopened->ReadEndState(Works, TheRun) : reopened->ReadInitialTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibSwgTables(Works, TheRun), 0);
        EXPECT_EQ(reopened->ReadCalibUnitTables(Works, TheRun), 0);
        return reopened;
    }

    UnitId Made(std::int16_t model, int stages, int layers)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(module->NewUnit(Works, id, name, 0));
        TricklingFilterRecord& unit = *module->Units().Find(id);
        unit.Model = model;
        unit.NumberOfStages = static_cast<std::int16_t>(stages);
        unit.NumberOfLayers = static_cast<std::int16_t>(layers);
        module->SetDefaults(unit);
        return id;
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    UnitId follower = 0, master = 0;
    UnitServices services;
    ScriptedUserInterface ui;
    Diagnostics diagnostics{state};
    bError errors{ui, diagnostics};
    std::unique_ptr<TricklingFilter> module;
    std::vector<std::pair<std::int16_t, std::int16_t>> read;
    std::vector<std::string> titles;
    std::vector<std::function<void(DialogValues&)>> edits;
    std::vector<DialogValues> shown;
    std::vector<std::function<void(DialogTable&)>> grids;
    testing::InitialFormDriver startForm;
    std::vector<DialogItems> gridItems;
    std::vector<std::vector<std::string>> rowTitles;
};

TEST_F(TricklingFilterTest, ANewFilterThroughItsDialogSavesAndReadsBackRowForRow)
{
    state.editNewProcess = true;
    // A film of 1 layer is refused with a message naming the limit; 3 stages of 4 layers pass.
    auto dimensions = [](int layers) {
        return [=](DialogValues& v) {
            ASSERT_EQ(v.size(), 6u);
            v[0] = DialogValue("Filter north");
            v[1] = DialogValue("Film, own kinetics");
            v[2] = DialogValue(3);
            v[3] = DialogValue(layers);
            v[4] = DialogValue(1.8);
            v[5] = DialogValue(400.0);
        };
    };
    edits = {dimensions(1), dimensions(4)};
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(ui.boxes.size(), 1u) << "the one-layer film is refused";
    EXPECT_EQ(name, "Filter north");
    const std::vector<std::pair<std::int16_t, std::int16_t>> sets = {{300, 0},  {300, 20}, {300, 30}, {300, 40},
                                                                     {300, 50}, {302, 20}, {302, 30}, {303, 20},
                                                                     {303, 30}, {320, 20}, {320, 30}};
    EXPECT_EQ(std::vector(read.begin(), read.begin() + 11), sets) << "the eleven sets in order, once";
    const TricklingFilterRecord& made = module->Units().At(1);
    EXPECT_EQ(made.Model, 2);
    EXPECT_EQ(made.NumberOfLayers, 4);
    EXPECT_TRUE(state.stiffModelsInUse);
    // The model-2 defaults: three solids values ahead of the own kinetic set, its temperature 15.
    EXPECT_FLOAT_EQ(made.Swg(1), 0.0001f);
    EXPECT_FLOAT_EQ(made.Swg(2), 180);
    EXPECT_FLOAT_EQ(made.Swg(3), 2);
    EXPECT_FLOAT_EQ(made.Swg(8), 15);
    module->SetLinks(id, std::vector<LinkId>{5, 6});

    // A simple filter beside it, with a start and an end state of its own.
    edits = {};
    state.editNewProcess = false;
    const UnitId simple = Made(1, 2, 5);  // made after the first unit's checks: a New may move the records
    TricklingFilterRecord& one = *module->Units().Find(simple);
    one.stages.At(2, StartSlot).Heterotrophs = 140;
    one.stages.At(2, EndSlot).NH3 = 3.5f;
    one.stages.At(2, StartSlot).Biofilm = 12;  // not stored: the simple filter has no film
    TricklingFilterRecord& first = *module->Units().Find(id);
    first.stages.At(3, StartSlot).L(4, 9) = 0.25f;
    first.stages.At(3, EndSlot).C(12) = 6.5f;
    first.stages.At(3, EndSlot).Biofilm = 75;
    first.CalibSwgDefault = FlagFalse;
    first.Swg(33) = 0.125f;
    first.Swg(34) = 9;  // past the model's 33: written, not read back
    Save(*module);

    EXPECT_EQ(Rows("Biofilter"), 2);
    EXPECT_EQ(Rows("BiofilterInitial"), 2 * 3 + 2 * 2);
    EXPECT_EQ(Rows("BiofilterLayerInitial"), 2 * 3 * 4) << "no layer rows for the simple filter";
    EXPECT_EQ(Rows("BiofilterInitial", " AND BiofilterID = " + std::to_string(simple) +
                                           " AND Biofilm = 50 AND Comp12 = 0 AND Comp13 IS NULL"),
              4)
        << "the simple filter stores a film of 50 and no components";
    EXPECT_EQ(Rows("BiofilterInitial", " AND BiofilterID = 1 AND Heterotrophs = 0 AND Comp13 IS NULL"), 6);
    EXPECT_EQ(Rows("BiofilterCalibSwg"), 1);
    EXPECT_EQ(Rows("BiofilterCalibUnit"), 0);

    auto back = Reopen();
    ASSERT_EQ(back->UnitCount(), 2);
    const TricklingFilterRecord& film = back->Units().At(1);
    EXPECT_EQ(film.Name, "Filter north");
    EXPECT_EQ(film.LinkIDs, (std::array<LinkId, 2>{5, 6}));
    EXPECT_FLOAT_EQ(film.Depth, 1.8f);
    EXPECT_FLOAT_EQ(film.Area, 400);
    EXPECT_FLOAT_EQ(film.stages.At(3, StartSlot).L(4, 9), 0.25f);
    EXPECT_FLOAT_EQ(film.stages.At(3, EndSlot).C(12), 6.5f);
    EXPECT_FLOAT_EQ(film.stages.At(3, EndSlot).Biofilm, 75);
    EXPECT_FLOAT_EQ(film.stages.At(3, EndSlot).Heterotrophs, 0) << "a film model's named states come back as 0";
    EXPECT_FLOAT_EQ(film.Swg(33), 0.125f);
    EXPECT_FLOAT_EQ(film.Swg(34), 0) << "a column past the model's count is no data";
    EXPECT_EQ(film.CalibSwgDefault, FlagFalse);
    const TricklingFilterRecord& plain = back->Units().At(2);
    EXPECT_FLOAT_EQ(plain.stages.At(2, StartSlot).Heterotrophs, 140);
    EXPECT_FLOAT_EQ(plain.stages.At(2, EndSlot).NH3, 3.5f);
    EXPECT_EQ(plain.CalibSwgDefault, FlagTrue);

    // A warm start begins from the end state.
    auto warm = Reopen(true);
    EXPECT_FLOAT_EQ(warm->Units().At(1).stages.At(3, StartSlot).C(12), 6.5f);
    EXPECT_FLOAT_EQ(warm->Units().At(2).stages.At(2, StartSlot).NH3, 3.5f);

    {
        SQLite::Transaction transaction(*db);
        back->DeleteRunData(Works, TheRun);
        transaction.commit();
    }
    for (const char* table : {"BiofilterInitial", "BiofilterLayerInitial", "BiofilterCalibSwg", "BiofilterCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

// The sewage calibration of a linked filter edits its master; the unit takes
// the master's values only when they were stored, so Cancel leaves it as it was.
TEST_F(TricklingFilterTest, ALinkedFiltersSewageCalibrationTakesTheMastersOnlyWhenStored)
{
    master = Made(2, 2, 3);
    follower = Made(2, 2, 3);
    module->Units().Find(follower)->Swg(4) = 0.77f;  // its own, differing
    // Cancel: nothing changes, neither on the master nor on the unit.
    EXPECT_EQ(module->EditCalibSwg(follower), 0);
    EXPECT_FLOAT_EQ(module->Units().Find(follower)->Swg(4), 0.77f);
    // OK with a change: the master's value, and the unit its copy.
    edits = {[](DialogValues& v) {
        ASSERT_EQ(v.size(), 33u);
        v[3] = DialogValue(0.5);
    }};
    EXPECT_EQ(module->EditCalibSwg(follower), FlagTrue);
    EXPECT_FLOAT_EQ(module->Units().Find(master)->Swg(4), 0.5f);
    EXPECT_EQ(module->Units().Find(master)->CalibSwgDefault, FlagFalse);
    EXPECT_FLOAT_EQ(module->Units().Find(follower)->Swg(4), 0.5f);
    EXPECT_FLOAT_EQ(shown.back()[7].number(), 15) << "the reference temperature, in Celsius";

    // Model 1: a given equilibrium oxygen of 0 is refused (32713); OK shows the
    // entries again, and a positive value is then stored.
    const UnitId simple = Made(1, 1, 1);
    edits = {[](DialogValues& v) {
                 ASSERT_EQ(v.size(), 21u);
                 EXPECT_EQ(v[19].text(), "Calculate");
                 v[19] = DialogValue("Use the value below");
                 v[20] = DialogValue(0.0);
             },
             [](DialogValues& v) {
                 EXPECT_EQ(v[19].text(), "Use the value below") << "the entries as they were";
                 v[20] = DialogValue(6.5);
             }};
    EXPECT_EQ(module->EditCalibSwg(simple), FlagTrue);
    const TricklingFilterRecord& one = *module->Units().Find(simple);
    EXPECT_EQ(one.CalculateEquilibriumDO, FlagFalse);
    EXPECT_FLOAT_EQ(one.EquilibriumDO, 6.5f);
}

// The film models' start states: the bulk grid, then the layers of every
// stage; a layer failing its check stores nothing.
TEST_F(TricklingFilterTest, TheFilmGridsStoreNothingUntilEveryLayerPasses)
{
    const UnitId id = Made(3, 2, 2);
    TricklingFilterRecord& unit = *module->Units().Find(id);
    const TricklingFilterRecord before = unit;
    auto bulk = [](DialogTable& t) {
        ASSERT_EQ(t.size(), 2u);
        ASSERT_EQ(t[0].size(), 14u) << "13 components and the film";
        t[1][13] = DialogValue(80.0);
    };
    // Layer 2 of stage 2: components 8 and 10 to 13 add up to 0.998, then to 0.9995.
    auto film = [](double sum) {
        return [sum](DialogTable& t) {
            ASSERT_EQ(t.size(), 4u);
            ASSERT_EQ(t[3].size(), 13u);
            t[3][10] = DialogValue(0.1);
            t[3][11] = DialogValue(sum - 0.1);
        };
    };
    startForm.edits = {bulk, film(0.998)};
    EXPECT_EQ(module->EditInitial(id), 0) << "the refusal, then Cancel";
    EXPECT_EQ(unit.stages.At(2, StartSlot).Biofilm, before.stages.At(2, StartSlot).Biofilm);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(startForm.captions.back(), "Biofilter Initial Conditions");
    EXPECT_EQ(startForm.tabs.back(), (std::vector<std::string>{"Bulk liquid", "Biofilm: stage 1", "Biofilm: stage 2"}));
    EXPECT_EQ(startForm.rowTitles.back().at(2 + 3), "Biofilm: stage 2, Layer 2");
    startForm.edits = {bulk, film(0.9995)};
    EXPECT_EQ(module->EditInitial(id), FlagTrue);
    EXPECT_FLOAT_EQ(unit.stages.At(2, StartSlot).Biofilm, 80);
    EXPECT_FLOAT_EQ(unit.stages.At(2, StartSlot).L(2, 12), 0.8995f);

    // Model 20 shows 16 layer columns: component 15 is no state of the film.
    const UnitId asm2 = Made(20, 1, 2);
    startForm.edits = {[](DialogTable& t) { ASSERT_EQ(t[0].size(), 18u); },
                       [](DialogTable& t) { ASSERT_EQ(t[0].size(), 16u); }};
    EXPECT_EQ(module->EditInitial(asm2), FlagTrue) << "the defaults pass";
}

// Values by number and name, and the setters by number as text.
TEST_F(TricklingFilterTest, ValuesByNumberAndTheSettersByText)
{
    const UnitId simple = Made(1, 3, 1);
    std::string text = "250";
    module->SetParameterText(simple, 2, 9, text, false);
    const TricklingFilterRecord& one = *module->Units().Find(simple);
    EXPECT_FLOAT_EQ(one.stages.At(2, StartSlot).Heterotrophs, 250) << "stage 2's start heterotrophs";
    EXPECT_FLOAT_EQ(one.stages.At(1, StartSlot).Heterotrophs, 100);
    EXPECT_FLOAT_EQ(one.stages.At(3, StartSlot).Heterotrophs, 100);
    text = "40";
    module->SetParameterText(simple, 1, 7, text, false);
    EXPECT_FLOAT_EQ(one.stages.At(3, StartSlot).Heterotrophs, 40) << "every stage";
    EXPECT_EQ(one.CalibSwgDefault, FlagFalse);

    const UnitId film = Made(3, 2, 3);
    text = "0.3";
    module->SetParameterText(film, 1, 12, text, false);
    EXPECT_FLOAT_EQ(module->Units().Find(film)->Swg(3), 0.3f) << "Param n - 9";
    text = "45.7";
    module->SetParameterText(film, 1, 2, text, false);
    EXPECT_EQ(module->Units().Find(film)->MediaSpecificSurfaceArea, 46);

    // ASM1 sums: Kjeldahl nitrogen is ammonia and organic and biomass nitrogen, no nitrate.
    TricklingFilterRecord& f = *module->Units().Find(film);
    BiofilterStageState& s = f.stages.At(2, EndSlot);
    s.C(4) = 7;    // nitrate
    s.C(5) = 10;   // ammonia
    s.C(6) = 1;    // soluble organic N
    s.C(9) = 2;    // particulate organic N
    s.C(11) = 50;  // autotrophs
    s.C(12) = 50;  // heterotrophs
    const double expected = 13 + static_cast<double>(f.Swg(24)) * 100;
    EXPECT_NEAR(std::stod(std::get<std::string>(module->GetParameter(film, 2, 10))), expected, 1e-4);
    EXPECT_EQ(module->GetNamedValue(film, 2, "nitrate"), "7");
    EXPECT_EQ(module->GetNamedValue(film, 2, "BIO_SOL_COD"), "-999");
    EXPECT_EQ(std::get<std::string>(module->GetParameter(simple, 1, 6)), "") << "no phosphate in the simple filter";
}

// "&All" writes each live filter's sections, one title row per unit; the
// calibration sections list only the values that differ from the model's defaults.
TEST_F(TricklingFilterTest, TheProcessReportListsEachFiltersSections)
{
    std::vector<ReportSection> printed;
    services.printSection = [&printed](const ReportSection& section) { printed.push_back(section); };
    module = std::make_unique<TricklingFilter>(services);
    const UnitId a = Made(2, 2, 3);
    const UnitId b = Made(1, 1, 1);
    const UnitId gone = Made(3, 1, 2);
    module->MarkDeleted(gone, FlagTrue);
    module->Units().Find(b)->HalfRateHetBOD = 25;  // one constant off its default
    (void)a;
    module->PrintReport(10);
    ASSERT_EQ(printed.size(), 10u) << "dimensions, sewage and process data and both calibrations, per live unit";
    EXPECT_EQ(printed[0].title, module->Units().Find(a)->Name);
    for (std::size_t i : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u})
        EXPECT_TRUE(printed[i].title.empty()) << i;
    EXPECT_EQ(printed[0].values[1].text(), "Film, own kinetics");
    EXPECT_EQ(printed[1].values.size(), 33u);
    EXPECT_EQ(printed[2].values.size(), 23u);
    EXPECT_EQ(printed[7].values.size(), 7u) << "the simple filter's medium";
    // The model-2 unit is on its defaults; the simple filter's one changed constant shows.
    EXPECT_EQ(printed[3].values, printed[3].defaults);
    EXPECT_NE(printed[8].values[8], printed[8].defaults[8]);
    EXPECT_EQ(printed[6].values[19].text(), "Calculate");
    printed.clear();
    module->PrintReport(40);
    EXPECT_TRUE(printed.empty()) << "staged data prints nothing for trickling filters";
}

}  // namespace
}  // namespace velda::frontend::testing
