// The first-order digester: its engine slices, parameters by number and text,
// its tables in a works and its warm start.

#include "frontend/units/digestion/digestion_fixture.h"

#include "units/framework/engine_arrays.h"

namespace velda::frontend::testing {
namespace {

EnginePass Pass(EngineArrays& arrays)
{
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    return pass;
}

TEST_F(DigestionTest, ANewFirstOrderDigesterRegistersSevenZeroStatesAndItsThreeParameters)
{
    const UnitId id = New();
    BMAD1Record& u = *works->firstOrder.Units().Find(id);
    u.SludgeVolume = 1200;
    u.LinkIDs = {1, 2};
    EngineArrays arrays;
    EnginePass pass = Pass(arrays);
    ASSERT_EQ(works->firstOrder.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 1);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), FirstOrderDigesterCode);
    EXPECT_EQ(arrays.states.count, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(arrays.states.values[static_cast<std::size_t>(i)], 0.0);
    ASSERT_EQ(arrays.parameters.count, 3);
    EXPECT_EQ(arrays.parameters.values[0], 1200.0);
    EXPECT_EQ(arrays.parameters.values[1], static_cast<double>(0.0042f));
    EXPECT_EQ(arrays.parameters.values[2], 0.5);
    EXPECT_EQ(arrays.outputs.count, 0) << "no output slice";
    EXPECT_EQ(arrays.processTable[0].field(process_field::Outputs), 0);
    ASSERT_EQ(arrays.processMap.size(), 1u);
    EXPECT_EQ(arrays.processMap[0].typeCode, DigesterType) << "found by its flowsheet type";
    arrays.processCount = 0;
    ASSERT_EQ(works->firstOrder.PackOperation(pass), 0);
    EXPECT_EQ(arrays.operation.count, 0) << "no operation slice";

    // Pass 3 reads the seven states back into the current set, in record order.
    arrays.states.count = 0;
    for (int i = 0; i < 7; ++i)
        arrays.states.values[static_cast<std::size_t>(i)] = 10.0 * (i + 1);
    ASSERT_EQ(works->firstOrder.UnpackResults(pass), 0);
    const FirstOrderDigesterState& end = u.state[EndSlot];
    EXPECT_EQ(end.BOD, 10.0f);
    EXPECT_EQ(end.NonDegradSolids, 70.0f);
    // GetParameter 2: degradable plus non-volatile plus non-degradable solids.
    EXPECT_EQ(std::get<std::string>(works->firstOrder.GetParameter(id, 1, 2)), "120");
    EXPECT_EQ(std::get<std::string>(works->firstOrder.GetParameter(id, 1, 4)), "50");
    EXPECT_EQ(std::get<std::string>(works->firstOrder.GetParameter(id, 1, 9)), "0");

    u.Model = 2;
    EXPECT_EQ(works->firstOrder.RegisterProcesses(pass), first_order_message::UnknownModel);
}

TEST_F(DigestionTest, TheFirstOrderDigestersTextParametersHoldTheFractionAndReachTheCalibration)
{
    const UnitId id = New();
    struct Case {
        std::int16_t number;
        std::string text;
        float rate, fraction;
    };
    for (const Case& c : {Case{2, "1.7", 0.0042f, 1.0f}, Case{2, "-0.2", 0.0042f, 0.0f}, Case{1, "0.01", 0.01f, 0.0f},
                          Case{5, "3", 0.01f, 0.0f}}) {
        std::string text = c.text;
        works->firstOrder.SetParameterText(id, 1, c.number, text, false);
        const BMAD1Record& u = *works->firstOrder.Units().Find(id);
        EXPECT_EQ(u.calib.SolidsDegradRate, c.rate) << c.number << " " << c.text;
        EXPECT_EQ(u.calib.DegradFraction, c.fraction) << c.number << " " << c.text;
        EXPECT_EQ(u.CalibSwgDefault, FlagFalse) << "the digester runs on data of its own";
    }
    // SetParameter sets the sludge volume whatever its number.
    works->firstOrder.SetParameter(id, 1, 7, 900);
    EXPECT_EQ(works->firstOrder.Units().Find(id)->SludgeVolume, 900.0f);
    EXPECT_EQ(works->firstOrder.Units().Find(id)->calib.SolidsDegradRate, 0.01f);
}

TEST_F(DigestionTest, FirstOrderDigestersAreStoredWithTheirRunAndReadBackIntoTheFront)
{
    const UnitId a = New();
    const UnitId b = New();
    works->front.SetLinks(a, std::array<LinkId, 2>{1, 2});
    BMAD1Record& ua = *works->firstOrder.Units().Find(a);
    ua.SludgeVolume = 800;
    ua.state[StartSlot].DegradSolids = 12000;
    ua.state[EndSlot].NH3 = 450;
    ua.Report = FlagTrue;
    // The calibration dialog stores the digester's own rate and fraction.
    edit = [](DialogValues& v) {
        v[0] = DialogValue(0.006);
        v[1] = DialogValue(0.45);
    };
    EXPECT_EQ(works->firstOrder.EditCalibSwg(a), FlagTrue);
    EXPECT_EQ(titles.back(), "Sewage calibration data");
    SaveRun();
    EXPECT_EQ(Rows("MAD1"), 2);
    EXPECT_EQ(Rows("MAD1Initial"), 4);
    EXPECT_EQ(Rows("MAD1CalibSwg"), 1) << "only the digester with data of its own";
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 800"), 2);

    auto reopened = Reopen();
    ASSERT_EQ(reopened->front.List().Entries().size(), 2u);
    const CombinedMADRecord& entry = *reopened->front.List().Find(a);
    EXPECT_EQ(entry.SludgeVolume, 800.0f);
    EXPECT_EQ(entry.Model, 1);
    EXPECT_EQ(entry.OutletLinkID, 2);
    const BMAD1Record& read = *reopened->firstOrder.Units().Find(a);
    EXPECT_EQ(read.state[StartSlot].DegradSolids, 12000.0f);
    EXPECT_EQ(read.state[EndSlot].NH3, 450.0f);
    EXPECT_EQ(read.calib.SolidsDegradRate, 0.006f);
    EXPECT_EQ(read.CalibSwgDefault, FlagFalse);
    EXPECT_EQ(read.Report, FlagTrue);
    EXPECT_EQ(reopened->firstOrder.Units().Find(b)->CalibSwgDefault, FlagTrue);
    // The next new digester takes the next free ID of the whole list.
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(reopened->front.NewUnit(Works, id, name, 0));
    EXPECT_EQ(id, 3);
}

TEST_F(DigestionTest, TheFirstOrderInitialGridStoresOnlyOnOk)
{
    const UnitId id = New();
    EXPECT_EQ(works->firstOrder.EditInitial(id), 0) << "cancelled";
    EXPECT_EQ(titles.back(), "MAD1 digester initial data");
    EXPECT_EQ(shownItems.size(), 7u);
    editGrid = [](DialogTable& table) {
        ASSERT_EQ(table.size(), 1u);
        ASSERT_EQ(table[0].size(), 7u);
        table[0][0] = DialogValue(250.0);
        table[0][6] = DialogValue(4000.0);
    };
    EXPECT_EQ(works->firstOrder.EditInitial(id), FlagTrue);
    const FirstOrderDigesterState& s = works->firstOrder.Units().Find(id)->state[StartSlot];
    EXPECT_EQ(s.BOD, 250.0f);
    EXPECT_EQ(s.NonDegradSolids, 4000.0f);
}

}  // namespace
}  // namespace velda::frontend::testing
