// The food-waste converter: new units, the operation slice of its two
// matrices, its matrix table, the two-grid form, and a converter run through
// the built engine library on the worked example of its defaults.

#include "frontend/units/digestion/digestion_fixture.h"

#include "frontend/run/engine_pass_fixture.h"
#include "units/digestion/food_waste.h"

#include <cstdlib>

namespace velda::frontend::testing {
namespace {

class FoodWasteTest : public DigestionTest {
protected:
    void SetUp() override
    {
        DigestionTest::SetUp();
        converters = std::make_unique<FoodWaste>(services);
        formWindows.Attach<FoodWasteForm>([this](FoodWasteForm& form) {
            shownForm = form;
            if (fillForm)
                fillForm(form);
            form.cancelled = !fillForm;
            return true;
        });
    }

    UnitId Make()
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(converters->NewUnit(Works, id, name, 0));
        converters->Units().Find(id)->LinkIDs = {1, 2};
        return id;
    }

    std::unique_ptr<FoodWaste> converters;
    FoodWasteForm shownForm;
    std::function<void(FoodWasteForm&)> fillForm;
};

TEST_F(FoodWasteTest, ANewConverterAddsItsTwoMatricesToTheOperationSliceAndNothingElse)
{
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(converters->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Food Waste converter 1");
    EXPECT_EQ(converters->ModelName(1), "Simple");
    EXPECT_EQ(converters->CheckConnections(), 12146);
    converters->Units().Find(id)->LinkIDs = {1, 2};
    EXPECT_EQ(converters->CheckConnections(), 0);
    UnitId copy = 0;
    ASSERT_TRUE(converters->NewUnit(Works, copy, name, id));
    EXPECT_EQ(name, "Food Waste converter2") << "a copy's name has no blank before its ID";
    converters->MarkDeleted(copy, FlagTrue);

    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    ASSERT_EQ(converters->RegisterProcesses(pass), 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 5901);
    EXPECT_EQ(arrays.parameters.count + arrays.states.count + arrays.outputs.count, 0);
    arrays.processCount = 0;
    ASSERT_EQ(converters->PackOperation(pass), 0);
    ASSERT_EQ(arrays.operation.count, 144);
    // Column by column: the first matrix's CODp column holds the organic split.
    EXPECT_NEAR(arrays.operation.values[5], 1.0 / 18, 1e-15);
    EXPECT_EQ(arrays.operation.values[6], 0.24);
    EXPECT_EQ(arrays.operation.values[9 + 4], 1) << "sugars from the soluble COD less VFA";
    EXPECT_NEAR(arrays.operation.values[54 + 7], 1.0 / 14, 1e-15) << "inorganic nitrogen from NH3";
}

TEST_F(FoodWasteTest, TheFormShowsNonZeroCellsAndABlankCellOfTheSecondGridReadsBackAsZero)
{
    const UnitId id = Make();
    fillForm = [](FoodWasteForm& form) {
        form.grids[0].cells[6][0] = "0.3";  // proteins from CODp
        form.grids[0].cells[5][0] = "fat";  // not a number: kept
        form.grids[0].cells[0][3] = "";     // blank: kept
        form.grids[1].cells[7][0] = "";     // blank: 0
        form.grids[1].cells[9][5] = "x";    // not a number: 0
        form.grids[1].cells[1][3] = "0.9";
    };
    ASSERT_EQ(converters->EditCalibSwg(id), FlagTrue);
    EXPECT_EQ(shownForm.grids[0].columns[1], "CODs - VFA");
    EXPECT_EQ(shownForm.grids[1].rows[2], "Inert particulate COD");
    EXPECT_EQ(shownForm.grids[0].cells[0][0], "") << "zero cells are blank";
    EXPECT_EQ(shownForm.grids[0].cells[6][0], "0.24");
    const FoodWasteRecord& u = *converters->Units().Find(id);
    EXPECT_EQ(u.fromFood[6][0], 0.3);
    EXPECT_NEAR(u.fromFood[5][0], 1.0 / 18, 1e-15);
    EXPECT_EQ(u.fromFood[0][3], 1);
    EXPECT_EQ(u.toAdm[7][0], 0);
    EXPECT_EQ(u.toAdm[9][5], 0);
    EXPECT_EQ(u.toAdm[1][3], 0.9);
    EXPECT_EQ(u.toAdm[4][6], 1) << "the cells shown come back";
    EXPECT_EQ(u.CalibSwgDefault, FlagFalse);

    // Cancel changes nothing.
    fillForm = nullptr;
    EXPECT_EQ(converters->EditCalibSwg(id), 0);
    EXPECT_EQ(converters->Units().Find(id)->fromFood[6][0], 0.3);

    // The matrices in long form; a works read again has them, a new converter none.
    Make();
    {
        SQLite::Transaction transaction(*db);
        converters->WriteUnits(Works);
        converters->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("FoodWasteCalibSwg"), 54 + 90);
    FoodWaste again(services);
    ASSERT_EQ(again.ReadUnits(Works), 0);
    ASSERT_EQ(again.ResetRunData(), 0);
    ASSERT_EQ(again.ReadRunData(Works, TheRun), 0);
    EXPECT_EQ(again.Units().Find(id)->fromFood[6][0], 0.3);
    EXPECT_EQ(again.Units().Find(id)->toAdm[1][3], 0.9);
    EXPECT_EQ(again.Units().Find(2)->CalibSwgDefault, FlagTrue);
    db->exec("DROP TABLE FoodWaste");
    FoodWaste none(services);
    EXPECT_EQ(none.ReadUnits(Works), 12148);
}

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

TEST(DigestionEngineRun, FoodWasteBecomesDigesterFeedThroughTheDefaultMatrices)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;
    PassWorld w(&library);
    UnitServices services = StandInServices();
    ProgramState state;
    services.state = &state;
    auto module = std::make_unique<FoodWaste>(services);
    FoodWasteRecord u;
    u.ID = 1;
    u.Model = 1;
    u.LinkIDs = {11, 12};
    SetFoodWasteDefaults(u);
    module->Units().Append(u);
    w.registry.Add(std::move(module));
    w.streams.AdoptLinks(Links({Link(11), Link(12)}));
    w.streams.ResetRunData();
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    for (int r = 0; r < 2; ++r) {
        double* f = feeds.influentData.data() + r * VELDA_STREAM_RECORD_LENGTH;
        f[VELDA_SR_FLOW - 1] = 5;
        f[VELDA_SR_TEMPERATURE - 1] = 15;
        f[VELDA_SR_PH - 1] = 7;
        // CODp, CODs less VFA, VFA, NH3, TIC and cations; something in a later component too.
        const double inputs[] = {118, 10, 5, 2, 1, 0.5};
        for (int k = 0; k < 6; ++k)
            f[67 + k] = inputs[k];
        f[67 + 20] = 9;
    }
    w.feeds = feeds;
    for (int interval = 0; interval < 8; ++interval)
        ASSERT_EQ(w.Step(), 0) << "interval " << interval;
    const StreamTable& s = w.dll->Streams();
    EXPECT_NEAR(s.Value(2, VELDA_SR_FLOW), 5, 1e-9 * 5) << "water is conserved";
    // Base components NH3 2, bicarbonate 1, cations 0.5, VFA 5, sugars 10, lipids
    // 118/18, proteins 28.32, carbohydrates 50, organic inerts 11.8.
    auto component = [&s](int n) { return s.Value(2, 67 + n); };
    EXPECT_NEAR(component(1), 10, 1e-9) << "monosaccharides";
    EXPECT_NEAR(component(7), 5, 1e-9) << "acetate";
    EXPECT_NEAR(component(24), 11.8, 1e-9) << "particulate inerts";
    EXPECT_NEAR(component(14), 50, 1e-9);
    EXPECT_NEAR(component(15), 28.32, 1e-9);
    EXPECT_NEAR(component(16), 118.0 / 18, 1e-9);
    EXPECT_NEAR(component(25), 0.5, 1e-9);
    EXPECT_NEAR(component(11), 2.0 / 14 - 0.00011010101010101011 * 11.8, 1e-9);
    EXPECT_EQ(component(21), 0) << "only the ten targets are set";
}

}  // namespace
}  // namespace velda::frontend::testing
