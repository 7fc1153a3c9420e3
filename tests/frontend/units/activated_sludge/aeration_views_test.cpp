// The results window's columns of the activated-sludge units against their
// results lines, the start-state grid with its solids check, and the
// performance indicators on small worked cases.

#include "frontend/units/activated_sludge/aeration_fixture.h"

#include "units/activated_sludge/aeration_results.h"
#include "units/activated_sludge/aeration_views.h"

#include "velda32v5.h"

namespace velda::frontend::testing {
namespace {

// Stands in for the two windows the modules open. Grid dialogs are answered from a queue of
// scripted edits and results views are only recorded, so a test queues its answers, calls the
// module and then inspects what was shown and what was stored.
class AerationViewsTest : public AerationFixture {
protected:
    // One scripted reply to a grid: edit changes the table as a user would, then result is
    // returned as the button. The tests use 1 for OK, and 0 or 2 for leaving without accepting.
    struct GridAnswer {
        std::function<void(DialogTable&)> edit;
        std::int16_t result = 1;
    };

    // The base SetUp must run first because it prepares the services whose entries are replaced
    // here. The handlers capture this, so they are valid only as long as the fixture.
    void SetUp() override
    {
        AerationFixture::SetUp();
        services.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& rows,
                                   DialogTable& table, std::int16_t help, bool) -> std::int16_t {
            titles.push_back(title);
            shownItems = items;
            rowTitles = rows;
            // The table is recorded before any edit is applied, so shownTables holds what the
            // module offered, not what the scripted user typed.
            shownTables.push_back(table);
            gridHelp = help;
            // With no reply queued the grid counts as dismissed, so a test that expects no grid
            // should check shownTables rather than the return value alone.
            if (grids.empty())
                return 0;
            // The answer is copied before pop_front, which destroys the element that front refers
            // to.
            GridAnswer a = grids.front();
            grids.pop_front();
            // Calling an empty std::function throws, so a reply written as {{}, 1} simply accepts
            // the grid unchanged.
            if (a.edit)
                a.edit(table);
            return a.result;
        };
        services.resultsFilePath = [](const std::string& name) { return std::filesystem::path("/results") / name; };
        services.showResults = [this](const UnitResultsView& view) {
            views.push_back(view);
            return MessageNumber{0};
        };
    }

    template <class Module>
    auto& NewUnit(Module& module, std::int16_t model, int stages, bool reset = true)
    {
        // The new unit is the last one and positions count from 1, hence At(Count()). The result
        // is a reference to the module's own record, so tests can change the unit through it and
        // see what the module stores.
        UnitId id = 0;
        std::string name;
        // EXPECT is used because ASSERT macros need a function that returns void, and this one
        // returns the unit.
        EXPECT_TRUE(module.NewUnit(Works, id, name, -1));
        auto& unit = module.Units().At(module.Units().Count());
        unit.Model = model;
        unit.NumberOfStages = static_cast<std::int16_t>(stages);
        // The unit was made with the default model and stage count, so its run data is reset after
        // both are changed. Tests pass false where the run data is not needed or cannot be built.
        if (reset) {
            EXPECT_EQ(module.ResetRunData(), 0);
        }
        return unit;
    }

    // The values a stage line holds after the hours and the stage.
    static std::size_t LineValues(std::int16_t model)
    {
        const aeration_results::LineLayout l = aeration_results::LineLayoutOf(model);
        // The line of these models is a fixed list of 15 values that ends with the F/M ratio and
        // has no temperature.
        if (l.kind == aeration_results::LineLayout::Kind::Own)
            return 15;
        using T = aeration_results::LineLayout::Tail;
        // Components, three values such as KLa and the oxygen dissolved, a tail of 1, 7 or 4
        // values, then the temperature. A ditch on model 20 has 22 + 3 + 1 + 1 = 27, so its F/M
        // ratio sits at index 25.
        return static_cast<std::size_t>(l.components) + 3 + (l.tail == T::T1 ? 1 : l.tail == T::T2 ? 7 : 4) + 1;
    }

    // Replies are used up in the order queued, one for each grid shown.
    std::deque<GridAnswer> grids;
    std::vector<std::string> rowTitles;
    std::vector<DialogTable> shownTables;
    std::int16_t gridHelp = 0;
    std::vector<UnitResultsView> views;
};

TEST_F(AerationViewsTest, EveryModelHeadsAsManyColumnsAsItsLineHolds)
{
    ACTSLDGE tanks(services);
    ACTSLDGE2 twoFeed(services);
    OXIDITCH ditches(services);
    auto check = [&](auto& module) {
        // The models come from the module's own list, so a model added there is checked without
        // touching this test. A difference between headings and values would put every later
        // figure under the wrong title.
        for (const ModelEntry& entry : module.Kind().models) {
            SCOPED_TRACE(module.Kind().moduleName + " model " + std::to_string(entry.model));
            auto& unit = NewUnit(module, entry.model, 2, false);
            // The views are cleared for each model so that a size of 1 speaks for this call alone.
            // The assertion below leaves only the lambda when it fails, and the next module is
            // still checked.
            views.clear();
            module.ShowResults(unit.ID);
            ASSERT_EQ(views.size(), 1u);
            EXPECT_EQ(views[0].columnNames.size(), LineValues(entry.model));
            EXPECT_EQ(views[0].formats.size(), views[0].columnNames.size());
            for (const std::string& name : views[0].columnNames)
                EXPECT_FALSE(name.empty());
            EXPECT_EQ(views[0].stages, 2);
        }
    };
    check(tanks);
    check(twoFeed);
    check(ditches);
}

TEST_F(AerationViewsTest, TheFirstColumnSaysWhetherItsBodIsSoluble)
{
    // Only the ditch on model 2 or 3 and the tank on model 2 keep the soluble BOD apart;
    // the two-feed tank heads its first column "BOD (mg/l)" on every fixed-list model.
    ACTSLDGE tanks(services);
    ACTSLDGE2 twoFeed(services);
    OXIDITCH ditches(services);
    const std::string S = "Soluble BOD (mg/l)", B = "BOD (mg/l)";
    // The placeholder text keeps a missing view a plain mismatch; taking the front of an empty
    // vector would be undefined.
    auto first = [&](auto& module, std::int16_t model) {
        auto& unit = NewUnit(module, model, 1);
        views.clear();
        module.ShowResults(unit.ID);
        return views.empty() ? std::string("(no view)") : views[0].columnNames.front();
    };
    const std::pair<std::int16_t, std::string> ditch[] = {{1, B}, {2, S}, {3, S}, {5, B}};
    for (const auto& [m, title] : ditch)
        EXPECT_EQ(first(ditches, m), title) << "ditch model " << m;
    // Model 2 is the telling case: the same number gives a soluble BOD heading on the ditch and on
    // the plain tank, but not here.
    for (const std::int16_t m : {1, 2, 3, 5, 6, 7, 8, 9})
        EXPECT_EQ(first(twoFeed, m), B) << "two-feed model " << m;
    EXPECT_EQ(first(tanks, 1), B);
    EXPECT_EQ(first(tanks, 2), S);
}

TEST_F(AerationViewsTest, TitlesFormatsAndUnitWords)
{
    ACTSLDGE tanks(services);
    auto& one = NewUnit(tanks, 1, 1);
    tanks.ShowResults(one.ID);
    EXPECT_EQ(views.back().columnNames.front(), "BOD (mg/l)");
    // This model's list ends with the F/M ratio, so back() reaches it; on the models that add a
    // temperature the ratio is one or more places earlier.
    EXPECT_EQ(views.back().columnNames.back(), "F/M ratio");
    EXPECT_EQ(views.back().formats.back(), "0.000");
    EXPECT_EQ(views.back().typeCode, 500);
    auto& two = NewUnit(tanks, 2, 1);
    tanks.ShowResults(two.ID);
    EXPECT_EQ(views.back().columnNames.front(), "Soluble BOD (mg/l)");
    auto& m61 = NewUnit(tanks, 61, 1);
    tanks.ShowResults(m61.ID);
    EXPECT_EQ(views.back().formats[1], "0.");
    // Model 61 has 13 leading columns, then KLa, oxygen and respiration at 13 to 15, so index 16
    // is its F/M ratio.
    EXPECT_EQ(views.back().formats[16], "0.000");
    auto& m23 = NewUnit(tanks, 23, 1);
    tanks.ShowResults(m23.ID);
    EXPECT_EQ(views.back().columnNames[20], "F/M ratio: kg BCOD/kg SS");
    EXPECT_EQ((std::vector<std::string>(views.back().formats.begin() + 20, views.back().formats.begin() + 25)),
              (std::vector<std::string>{"0.0", "0.000", "0.000", "0.00", "0.00"}));
    auto& m21 = NewUnit(tanks, 21, 1);
    tanks.ShowResults(m21.ID);
    EXPECT_EQ(views.back().formats[25], "0.000");

    OXIDITCH ditches(services);
    auto& d20 = NewUnit(ditches, 20, 3);
    ditches.ShowResults(d20.ID);
    // This refers to an element of views, so it must be read before the next ShowResults adds a
    // view and possibly moves the others.
    const UnitResultsView& v = views.back();
    ASSERT_EQ(v.columnNames.size(), 27u);
    EXPECT_EQ(v.columnNames[22], "KLa (1/h)");
    EXPECT_EQ(v.columnNames[23], "Oxygen dissolved (kg/h)");
    EXPECT_EQ(v.columnNames[25], "F/M ratio");
    EXPECT_EQ(v.formats[25], "0.000");
    EXPECT_EQ(v.typeCode, 600);
    EXPECT_EQ(v.stages, 3);

    // US units: the oxygen words, and one temperature unit for every model.
    bool us = true;
    // The services hold a pointer to this local flag, so the flag must outlive the modules that
    // read their units through it.
    services.usUnits = &us;
    OXIDITCH usDitches(services);
    ACTSLDGE2 usTwoFeed(services);
    for (std::int16_t model : {3, 10, 20, 30}) {
        auto& d = NewUnit(usDitches, model, 1);
        usDitches.ShowResults(d.ID);
        // The two bytes are the degree sign in UTF-8. The literal is split before the letter
        // because a hexadecimal escape takes in every hex digit that follows, and F is one.
        EXPECT_EQ(views.back().columnNames.back(), "Temperature (\xC2\xB0"
                                                   "F)")
            << model;
    }
    auto& d1 = NewUnit(usDitches, 1, 1);
    usDitches.ShowResults(d1.ID);
    EXPECT_EQ(views.back().columnNames[13], "Oxygen dissolved (lb/h)");
    auto& t1 = NewUnit(usTwoFeed, 1, 1);
    usTwoFeed.ShowResults(t1.ID);
    // The same column is worded differently by kind: the ditch says "dissolved" and the two-feed
    // tank "demand", while both change from kg/h to lb/h.
    EXPECT_EQ(views.back().columnNames[13], "Oxygen demand (lb/h)");
    EXPECT_EQ(views.back().typeCode, 500);
}

// The fixed headings of the tank's own models, in the order of their results lines: the
// fixed-content models put phosphate before the oxygen, models 3, 9, 60 and 61 after it.
TEST_F(AerationViewsTest, TheFixedListModelsHeadTheirColumnsInTheirLinesOrder)
{
    // Phosphate comes before DO in this list and after it in the next one, and the first entry
    // here is not marked as soluble, so the two lists cannot share a common part.
    const std::vector<std::string> own = {"BOD (mg/l)",
                                          "NH3 (mg/l)",
                                          "NO3 (mg/l)",
                                          "PO4 (mg/l)",
                                          "DO (mg/l)",
                                          "MLSS (mg/l)",
                                          "Viable autotrophs (mg/l)",
                                          "Non-viable autotrophs (mg/l)",
                                          "Viable heterotrophs (mg/l)",
                                          "Non-viable heterotrophs (mg/l)",
                                          "Particulate BOD (mg/l)",
                                          "Particulate PO4 (mg/l)",
                                          "KLa (/h)",
                                          "Oxygen dissolved (kg/h)",
                                          "F/M ratio"};
    // These eleven columns open the lines of models 3, 9, 60 and 61; the lists below differ only
    // in what is put between them and the tail.
    const std::vector<std::string> head = {"Soluble BOD (mg/l)",
                                           "Particulate BOD (mg/l)",
                                           "NH3 (mg/l)",
                                           "NO3 (mg/l)",
                                           "DO (mg/l)",
                                           "PO4 (mg/l)",
                                           "MLSS (mg/l)",
                                           "Viable autotrophs (mg/l)",
                                           "Non-viable autotrophs (mg/l)",
                                           "Viable heterotrophs (mg/l)",
                                           "Non-viable heterotrophs (mg/l)"};
    const std::vector<std::string> tail = {"KLa (/h)", "Oxygen dissolved (kg/h)", "Respiration rate (mg/l.h)",
                                           "F/M ratio",
                                           "Temperature (\xC2\xB0"
                                           "C)"};
    // The first list is taken by value and extended as a copy, so head stays unchanged and can be
    // used again for the model with metals.
    auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> asal3 = joined(head, tail);
    // The two metal columns go between the shared eleven and the five of the tail, which makes 18
    // columns against 16 for the other three models.
    const std::vector<std::string> metals =
        joined(joined(head, {"Metal hydroxide (mg Me/l)", "Metal phosphate (mg P/l)"}), tail);
    const std::pair<std::int16_t, const std::vector<std::string>*> cases[] = {
        {1, &own}, {3, &asal3}, {9, &asal3}, {60, &asal3}, {61, &metals}};
    ACTSLDGE tanks(services);
    for (const auto& [model, headings] : cases) {
        SCOPED_TRACE(model);
        auto& unit = NewUnit(tanks, model, 1);
        // Clearing the views makes the size check below cover this model's call alone.
        views.clear();
        tanks.ShowResults(unit.ID);
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].columnNames, *headings);
    }
}

TEST_F(AerationViewsTest, TheDitchWritesItsTemperatureInTheUnitsOfItsColumn)
{
    const bool us = true;
    const Conversions convert(us);
    AerationKind kind;
    kind.ditch = true;
    OXIDITCHRecord unit;
    unit.Model = 3;
    unit.NumberOfStages = 1;
    // 15 C is 15 x 1.8 + 32 = 59 F, so finding 59 in the line shows that the conversion was
    // applied. A line left in metric units would hold 15 instead.
    unit.Temperature[EndSlot] = 15;
    const std::string line = aeration_results::StageLine(kind, unit, 1, 0, aeration_results::Indicators{}, convert);
    EXPECT_NE(line.find("59"), std::string::npos) << line;
}

TEST_F(AerationViewsTest, InitialGridShowsTheStagesAndChecksTheSolids)
{
    ACTSLDGE tanks(services);
    auto& t = NewUnit(tanks, 2, 4);
    // This is a copy, not a reference, so it still holds the original start state after the grid
    // has been edited.
    const auto before = t.StageState;
    // Stage 3 with biomass 600 + 100 + 1200 + 200 = 2100 over an MLSS of 2000.
    auto overfull = [](DialogTable& table) {
        // Row 2 is stage 3. Column 5 is the MLSS and columns 6 to 9 are the four biomass fractions
        // that the check adds up.
        for (std::size_t c = 5; c < 10; ++c)
            table[2][c] = DialogValue(std::vector<double>{2000, 600, 100, 1200, 200}[c - 5]);
    };
    grids.push_back({overfull, 1});
    messageAnswer = 2;  // Cancel
    // Cancel at the message abandons the whole edit: the call answers 0 and the stage keeps the
    // MLSS it had, not the 2000 typed.
    EXPECT_EQ(tanks.EditInitial(t.ID), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32259}));
    EXPECT_EQ(rowTitles, (std::vector<std::string>{"Stage1", "Stage2", "Stage3", "Stage4"}));
    ASSERT_EQ(shownItems.size(), 12u);
    // The twelfth item holds the temperature on the ditch's grid of model 3. It is listed for this
    // tank too but disabled, so the column positions stay the same.
    EXPECT_TRUE(shownItems[10].ItemEnabled);
    EXPECT_FALSE(shownItems[11].ItemEnabled);
    EXPECT_EQ(t.StageState.At(3, StartSlot).MLSS, before.At(3, StartSlot).MLSS);

    // OK shows the grid again as entered; a sum equal to the MLSS then passes.
    messages.clear();
    messageAnswer = 1;
    shownTables.clear();
    grids.push_back({overfull, 1});
    // The second reply corrects only column 8, from 1200 to 1100. The sum is then 600 + 100 + 1100
    // + 200 = 2000, equal to the MLSS, which is allowed; only a greater sum is refused.
    grids.push_back({[](DialogTable& table) { table[2][8] = DialogValue(1100.0); }, 1});
    EXPECT_EQ(tanks.EditInitial(t.ID), FlagTrue);
    EXPECT_EQ(messages.size(), 1u);
    ASSERT_EQ(shownTables.size(), 2u);
    // The 600 typed in the first grid is still there in the second, so the grid is reopened with
    // the user's entries and not with the stored state.
    EXPECT_EQ(shownTables[1][2][6].number(), 600);
    EXPECT_EQ(t.StageState.At(3, StartSlot).MLSS, 2000);
    EXPECT_EQ(t.StageState.At(3, StartSlot).XVIH, 1100);

    // A cell that is not a number changes nothing.
    grids.push_back({[](DialogTable& table) {
                         table[0][0] = DialogValue(55.0);
                         table[1][1] = DialogValue("abc");
                     },
                     1});
    EXPECT_EQ(tanks.EditInitial(t.ID), 0);
    EXPECT_NE(t.StageState.At(1, StartSlot).BOD, 55);
}

TEST_F(AerationViewsTest, InitialGridTemperatureFromRowOne)
{
    bool us = true;
    services.usUnits = &us;
    // The ditch shows its start temperature in the unit system's degrees on every model.
    OXIDITCH ditches(services);
    auto& d = NewUnit(ditches, 3, 2);
    d.Temperature[StartSlot] = 15;
    // The unit has a single start temperature although the grid repeats the column on each stage's
    // row. Row 1 decides: 68 F is stored as (68 - 32) / 1.8 = 20 C, and the 100 in row 2 is
    // ignored.
    grids.push_back({[](DialogTable& table) {
                         table[0][11] = DialogValue(68.0);
                         table[1][11] = DialogValue(100.0);
                     },
                     1});
    EXPECT_EQ(ditches.EditInitial(d.ID), FlagTrue);
    ASSERT_EQ(shownItems.size(), 12u);
    // The recorded table shows the stored 15 C as 59 F, so the conversion is checked in both
    // directions.
    EXPECT_NEAR(shownTables[0][0][11].number(), 59, 1e-4);
    EXPECT_NEAR(d.Temperature[StartSlot], 20, 1e-4);
    EXPECT_EQ(gridHelp, 620);

    // A two-feed tank of model 9 answers True once stored; a model without a grid shows none.
    ACTSLDGE2 twoFeed(services);
    auto& t9 = NewUnit(twoFeed, 9, 1);
    // Accepting without an edit is enough for a True answer; nothing needs to have changed.
    grids.push_back({{}, 1});
    EXPECT_EQ(twoFeed.EditInitial(t9.ID), FlagTrue);
    // A dismissed grid would also answer 0, so the unchanged number of tables is what proves that
    // model 30 opened none.
    const std::size_t shown = shownTables.size();
    auto& t30 = NewUnit(twoFeed, 30, 1);
    EXPECT_EQ(twoFeed.EditInitial(t30.ID), 0);
    EXPECT_EQ(shownTables.size(), shown);
}

TEST_F(AerationViewsTest, TheTanksOwnOperationGrid)
{
    ACTSLDGE tanks(services);
    EXPECT_TRUE(tanks.Offers(UnitRole::EditOperation));
    auto& t = NewUnit(tanks, 1, 2);
    // The resized row is default-constructed and does not go through the module's defaults, so its
    // hour and wastage interval are set by hand.
    t.Operation.rows.resize(2);
    t.Operation.rows[1].Hours = 5;
    t.Operation.rows[1].WastageInterval = 24;
    // Only the hour is typed in the third row. That alone makes it an operation row, and the
    // checks below show that its other fields are filled in with usable values.
    grids.push_back({[](DialogTable& table) { table[2][0] = DialogValue(12.0); }, 1});
    EXPECT_EQ(tanks.EditOperation(t.ID), FlagTrue);
    // One row for the start and 50 possible changes, so row title i reads "Change i" from index 1
    // on.
    ASSERT_EQ(rowTitles.size(), 51u);
    EXPECT_EQ(rowTitles[1], "Change 1");
    EXPECT_EQ(rowTitles[50], "Change 50");
    EXPECT_EQ(shownItems.size(), 5u);
    ASSERT_EQ(t.Operation.rows.size(), 3u);
    const AerationOperationRow& added = t.Operation.rows[2];
    EXPECT_EQ(added.Hours, 12);
    EXPECT_EQ(added.MLSSSetPoint, 3000);
    EXPECT_EQ(added.WastageFlow, 0);
    EXPECT_EQ(added.WastagePumpsRunTime, 24);
    EXPECT_EQ(added.WastageInterval, 24);
    // TimeIndex counts from 0, so the third row carries 2.
    EXPECT_EQ(added.TimeIndex, 2);

    // The industrial model shows its dose type by its text and takes it back by position.
    auto& k = NewUnit(tanks, 41, 1, false);  // its kinetic set needs the works' compounds
    DialogItems items;
    // The items are read from the same dialogs database the module uses, so the test follows the
    // wording of the dose types instead of repeating it.
    ASSERT_TRUE(ReadDialogItems(*dialogs, 541, 10, items));
    ASSERT_GE(items.size(), 10u);
    ASSERT_GE(items[5].NumberOfAllowableValues, 2);
    // Positions in AllowableValues count from 1: the text at index 2 is expected back as DoseType
    // 2. The assertion above makes sure that there are at least two values.
    const std::string second = items[5].AllowableValues[2].text();
    grids.push_back({[&](DialogTable& table) {
                         table[0][5] = DialogValue(second);
                         table[0][7] = DialogValue(2.5);
                     },
                     1});
    EXPECT_EQ(tanks.EditOperation(k.ID), FlagTrue);
    EXPECT_EQ(shownItems.size(), 10u);
    EXPECT_EQ(k.Operation.rows[0].DoseType, 2);
    EXPECT_FLOAT_EQ(k.Operation.rows[0].Dose, 2.5f);
}

// The indicators from their formulas on a small case.
TEST_F(AerationViewsTest, FoodToMicroorganismRatios)
{
    using namespace aeration_results;
    UnitStreams st;
    // The slots must exist before they are set. The VELDA_SR_ numbers count from 1 and the vector
    // from 0, hence the - 1 at every use.
    st.in.v.assign(60, 0.0);
    st.in.v[VELDA_SR_FLOW - 1] = 100;  // m3/h, 2400 m3/d
    st.in.v[VELDA_SR_SOL_BOD - 1] = 150;
    st.in.v[VELDA_SR_PART_BOD - 1] = 50;
    AerationKind tankKind, twoFeedKind;
    twoFeedKind.twoFeed = true;
    ACTSLDGERecord tank;
    tank.Model = 1;
    tank.NumberOfStages = 2;
    tank.Volume = 1000;
    // The unequal fractions separate a mean weighted by volume, 3500, from a plain one, 3000, so
    // the two formulas cannot be mistaken for each other.
    tank.Stages[0].FractionalVolumeOfStage = 0.25f;
    tank.Stages[1].FractionalVolumeOfStage = 0.75f;
    tank.StageState.At(1, EndSlot).MLSS = 2000;
    tank.StageState.At(2, EndSlot).MLSS = 4000;
    // X = 0.25 x 2000 + 0.75 x 4000 = 3500; F/M = 2400 x 200 / (1000 x 3500).
    EXPECT_NEAR(IndicatorsOf(tankKind, tank, st, 1, 1).fm, 2400.0 * 200 / (1000 * 3500), 1e-9);
    // The stage fractions are left unset for this tank because its mean does not use them; the
    // expected ratio is 480000 / 3000000 = 0.16.
    ACTSLDGE2Record two;
    two.Model = 1;
    two.NumberOfStages = 2;
    two.Volume = 1000;
    two.StageState.At(1, EndSlot).MLSS = 2000;
    two.StageState.At(2, EndSlot).MLSS = 4000;
    // The two-feed tank takes the plain mean, X = 3000.
    EXPECT_NEAR(IndicatorsOf(twoFeedKind, two, st, 1, 1).fm, 2400.0 * 200 / (1000 * 3000), 1e-9);
    // Without solids the ratio would divide by zero, so -1 marks it as having no value.
    tank.StageState.At(1, EndSlot).MLSS = 0;
    tank.StageState.At(2, EndSlot).MLSS = 0;
    EXPECT_EQ(IndicatorsOf(tankKind, tank, st, 1, 1).fm, -1);

    // A model-21 tank without suspended solids: -1 five times, then 0 and 0.
    tank.Model = 21;
    tank.KineticParameters[75] = 0.9f;
    // Model 21 reports a set of seven indicators instead of the single ratio, and the seven flag
    // tells which part of the result is filled. The tank still has the zero MLSS set above.
    const Indicators seven = IndicatorsOf(tankKind, tank, st, 1, 1);
    ASSERT_TRUE(seven.seven);
    for (double v : {seven.loading[0], seven.loading[1], seven.loading[2], seven.yield[0], seven.yield[1]})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(seven.removal[0], 0);
    EXPECT_EQ(seven.removal[1], 0);
}

// An ASM2d tank (model 26) with solids: the yields and removals by their formulas while
// the tank produces solids and removes ammonia; while it sheds the solids of its start
// state or releases ammonia they have no value (-1), never a negative figure.
TEST_F(AerationViewsTest, YieldsAndRemovalsBelowZeroHaveNoValue)
{
    using namespace aeration_results;
    AerationKind tankKind;
    ACTSLDGERecord tank;
    tank.Model = 26;
    tank.NumberOfStages = 1;
    tank.Volume = 1000;
    tank.Stages[0].FractionalVolumeOfStage = 1;
    tank.KineticParameters[77] = 1.42f;  // COD of biomass per solid
    auto& end = tank.StageState.At(1, EndSlot);
    // All components are zeroed first, so only the two set below can enter the figures.
    end.Comp.fill(0);
    end.Comp[14] = 3000;  // suspended solids
    end.Comp[1] = 10;     // soluble substrate left
    // Values not named here stay 0, among them the nitrate, so the second removal figure must
    // equal the first.
    auto stream = [](double Q, double bod, double ss, double nh4) {
        StreamValues s;
        s.v.assign(60, 0.0);
        s.v[VELDA_SR_FLOW - 1] = Q;
        s.v[VELDA_SR_SOL_BOD - 1] = bod;
        s.v[VELDA_SR_NON_VOL_S - 1] = ss;
        s.v[VELDA_SR_SOL_NH3 - 1] = nh4;
        return s;
    };
    struct Case {
        const char* what;
        double outSolids, outAmmonia;
        double yield, removal;  // -1: no value
    };
    // 100 m3/h in at 200 g/m3 of BOD, 50 of solids and 30 of ammonia; 100 m3/h out.
    // Yield = 2400 x SS_out / (2400 x (200 - 10)); removal = 100 x (30 - NH4_out) / 30.
    for (const Case& c :
         {Case{"producing and removing", 95, 6, 95.0 / 190, 80}, Case{"shedding its start solids", 0, 6, -1, 80},
          Case{"releasing ammonia", 95, 30.69, 95.0 / 190, -1}}) {
        // The first case gives 95 / 190 = 0.5 for the yield and 100 x (30 - 6) / 30 = 80 for the
        // removal. With 30.69 of ammonia leaving, the removal would be -2.3, so -1 is expected in
        // its place.
        UnitStreams st;
        st.in = stream(100, 200, 50, 30);
        st.out = stream(100, 0, c.outSolids, c.outAmmonia);
        st.r = stream(0, 0, 0, 0);
        st.w = stream(0, 0, 0, 0);
        // The case with no solids in the outlet also gets a return stream of 10 m3/h at 8000 g/m3.
        // It brings in 80000 g/h while none leaves, so the net production is below zero and the
        // yield has no value.
        if (c.outSolids == 0)
            st.out.v[VELDA_SR_NON_VOL_S - 1] = 0, st.r = stream(10, 0, 8000, 0);  // more returned than leaves
        const Indicators ind = IndicatorsOf(tankKind, tank, st, 1, 1);
        // The indicators below are filled only for models with the set of seven, so their presence
        // is asserted before they are read.
        ASSERT_TRUE(ind.seven) << c.what;
        EXPECT_NEAR(ind.yield[0], c.yield, 1e-9) << c.what;
        EXPECT_NEAR(ind.removal[0], c.removal, 1e-4) << c.what;
        EXPECT_NEAR(ind.removal[1], c.removal, 1e-4) << c.what << ": no nitrate either side";
    }
}

}  // namespace
}  // namespace velda::frontend::testing

// The component models' grids and results columns take the prompts of their own start-state lists.
namespace velda::frontend::testing {
namespace {

TEST_F(AerationViewsTest, ComponentModelsShowTheirStartStateLists)
{
    DialogItems asm2;
    // The expected prompts come from the dialogs database itself, so the test checks which items
    // are chosen and in what order, not their wording.
    ASSERT_TRUE(ReadDialogItems(*dialogs, 620, 20, asm2));
    ASSERT_EQ(asm2.size(), 23u);
    OXIDITCH ditches(services);
    // A ditch of model 23: 17 components and item 23 in place of item 18.
    auto& d23 = NewUnit(ditches, 23, 2);
    // The grid is closed without accepting. The handler still records its items, which is all the
    // next lines need.
    grids.push_back({{}, 0});
    EXPECT_EQ(ditches.EditInitial(d23.ID), 0);
    ASSERT_EQ(shownItems.size(), 18u);
    EXPECT_EQ(shownItems[16].Prompt, asm2[16].Prompt);
    // Column 18 takes the prompt of item 23, at index 22; simply cutting the list after 18 items
    // would show the wrong title.
    EXPECT_EQ(shownItems[17].Prompt, asm2[22].Prompt);
    EXPECT_EQ(rowTitles, (std::vector<std::string>{"Stage1", "Stage2"}));

    // A ditch of model 20 heads 27 value columns: 22 prompts, then the tail.
    auto& d20 = NewUnit(ditches, 20, 1);
    ditches.ShowResults(d20.ID);
    ASSERT_EQ(views.back().columnNames.size(), 27u);
    for (std::size_t i = 0; i < 22; ++i)
        EXPECT_EQ(views.back().columnNames[i], asm2[i].Prompt) << i;
    EXPECT_EQ(views.back().columnNames[22], "KLa (1/h)");
    EXPECT_EQ(views.back().formats[25], "0.000");

    // A ditch of model 30 in US units: 15 C shown as 59, 68 in row 1 stores 20 C, row 2 has no effect.
    bool us = true;
    services.usUnits = &us;
    OXIDITCH usDitches(services);
    auto& d30 = NewUnit(usDitches, 30, 2);
    d30.Temperature[StartSlot] = 15;
    // Temperature is column 15 on this grid, after the 14 others, instead of column 12 as on model
    // 3.
    grids.push_back({[](DialogTable& table) {
                         table[0][14] = DialogValue(68.0);
                         table[1][14] = DialogValue(100.0);
                     },
                     1});
    EXPECT_EQ(usDitches.EditInitial(d30.ID), FlagTrue);
    ASSERT_EQ(shownItems.size(), 15u);
    // Row 2 is read here to show that the one temperature is repeated on every stage's row; the
    // table was recorded before the 68 and the 100 were typed.
    EXPECT_NEAR(shownTables.back()[1][14].number(), 59, 1e-4);
    EXPECT_NEAR(d30.Temperature[StartSlot], 20, 1e-4);
    EXPECT_EQ(gridHelp, 520);
    // The services still point at this flag, so it is set back before the modules below are made,
    // or they would work in US units too.
    us = false;

    // A two-feed tank of model 23: 17 component columns and the temperature.
    ACTSLDGE2 twoFeed(services);
    auto& t23 = NewUnit(twoFeed, 23, 1);
    // The grid has one row and only its first component is changed, which is then expected in
    // Comp[0] of stage 1's start state.
    grids.push_back({[](DialogTable& table) { table[0][0] = DialogValue(1.5); }, 1});
    EXPECT_EQ(twoFeed.EditInitial(t23.ID), FlagTrue);
    EXPECT_EQ(shownItems.size(), 18u);
    EXPECT_FLOAT_EQ(t23.StageState.At(1, StartSlot).Comp[0], 1.5f);

    // The tank's alkalinity models head their eighteenth column as their own list does.
    ACTSLDGE tanks(services);
    auto& a = NewUnit(tanks, 26, 1);
    tanks.ShowResults(a.ID);
    EXPECT_EQ(views.back().columnNames[17], "Alkalinity, SALK (mmol/l)");
}

// The ditch's and the two-feed tank's solids checks with their own messages: the
// ditch's example stage 4 (MLSS 2000 under 100 + 50 + 1500 + 400 = 2050).
TEST_F(AerationViewsTest, InitialGridSolidsCheckOfTheDitchAndTheTwoFeedTank)
{
    // The tests of the plain tank are repeated here because each kind answers an overfull stage
    // itself: the ditch with message 32641, the two-feed tank with 32259.
    OXIDITCH ditches(services);
    auto& d = NewUnit(ditches, 1, 4);
    const auto before = d.StageState;
    auto overfull = [](DialogTable& table) {
        // Row 3 is stage 4, with the MLSS in column 5 and the four biomass fractions after it.
        for (std::size_t c = 5; c < 10; ++c)
            table[3][c] = DialogValue(std::vector<double>{2000, 100, 50, 1500, 400}[c - 5]);
    };
    grids.push_back({overfull, 1});
    messageAnswer = 2;  // Cancel
    EXPECT_EQ(ditches.EditInitial(d.ID), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32641}));
    EXPECT_EQ(d.StageState.At(4, StartSlot).XVIH, before.At(4, StartSlot).XVIH);
    // OK reopens the grid with the values entered.
    messages.clear();
    messageAnswer = 1;
    shownTables.clear();
    grids.push_back({overfull, 1});
    // Leaving the reopened grid with 2 ends the edit without storing, so the call answers 0 even
    // though the message was answered with OK.
    grids.push_back({{}, 2});
    EXPECT_EQ(ditches.EditInitial(d.ID), 0);
    ASSERT_EQ(shownTables.size(), 2u);
    EXPECT_EQ(shownTables[1][3][8].number(), 1500);

    messages.clear();
    messageAnswer = 2;
    ACTSLDGE2 twoFeed(services);
    auto& t = NewUnit(twoFeed, 1, 2);
    // Only two cells are changed: a single biomass fraction of 150 already exceeds the MLSS of
    // 100, whatever the other three add.
    grids.push_back({[](DialogTable& table) {
                         table[1][5] = DialogValue(100.0);
                         table[1][8] = DialogValue(150.0);
                     },
                     1});
    EXPECT_EQ(twoFeed.EditInitial(t.ID), 0);
    EXPECT_EQ(messages, (std::vector<MessageNumber>{32259}));
}

// A tank and a two-feed tank whose stages hold no solids write -1 as the F/M
// ratio on every stage line.
TEST_F(AerationViewsTest, FoodToMicroorganismRatioWithoutSolidsOnEveryStageLine)
{
    using namespace aeration_results;
    UnitStreams st;
    st.in.v.assign(60, 0.0);
    st.in.v[VELDA_SR_FLOW - 1] = 100;
    st.in.v[VELDA_SR_SOL_BOD - 1] = 200;
    const bool us = false;  // the conversions hold on to the setting
    const Conversions convert(us);
    AerationKind tankKind, twoFeedKind;
    twoFeedKind.twoFeed = true;
    ACTSLDGERecord tank;
    ACTSLDGE2Record two;
    tank.Model = two.Model = 1;
    tank.NumberOfStages = two.NumberOfStages = 3;
    tank.Volume = two.Volume = 1000;
    // Both tanks get zero solids on all three stages, so neither the weighted nor the plain mean
    // has anything to divide by.
    for (int s = 1; s <= 3; ++s) {
        tank.Stages[static_cast<std::size_t>(s - 1)].FractionalVolumeOfStage = 1.0f / 3;
        tank.StageState.At(s, EndSlot).MLSS = 0;
        two.StageState.At(s, EndSlot).MLSS = 0;
    }
    const Indicators a = IndicatorsOf(tankKind, tank, st, 1, 1);
    const Indicators b = IndicatorsOf(twoFeedKind, two, st, 1, 1);
    EXPECT_EQ(a.fm, -1);
    EXPECT_EQ(b.fm, -1);
    // The indicators are worked out once for the unit and written on each stage's line, so every
    // line has to carry the same -1.
    for (int s = 1; s <= 3; ++s) {
        for (const std::string& line :
             {StageLine(tankKind, tank, s, 0, a, convert), StageLine(twoFeedKind, two, s, 0, b, convert)}) {
            // On model 1 the F/M ratio is the last value, so the text after the last ", " is taken
            // and the line ending cut off. The comparison is exact: a formatted "-1.000" would
            // fail.
            const std::string tail = line.substr(line.rfind(", ") + 2);
            EXPECT_EQ(tail.substr(0, tail.find_first_of("\r\n")), "-1") << s << ": " << line;
        }
    }
}

}  // namespace
}  // namespace velda::frontend::testing
