// The ozone and peroxide unit: a new unit's defaults, the coefficient its mode
// packs, the check that refuses a mode without one, and its calibration set in
// a works made from the shipped template.

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_test_support.h"

#include "units/chemicals/ozone_unit.h"
#include "units/chemicals/ph_adjusters.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Checks how the ozone unit's mode picks a coefficient, how a dialog text sets that mode, and how
// both survive a save. Packing is tested by registering one connected unit into new engine arrays
// for each mode and comparing the complete parameter slice. The dialog test replaces the item
// reader and the dialog itself with lambdas, so EditCalibSwg runs without a screen. The table test
// writes through one module and reads through another, calling ReadUnits, ResetRunData and
// ReadRunData in that order.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Gives the pass its lookup from link to stream: link 1 becomes stream 101, with status 0 for
// success.
std::function<std::int32_t(LinkId, MessageNumber&)> Streams()
{
    return [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link + 100);
    };
}

TEST(OzoneUnit, TheFirstUnitHasTheDefaultsAndEachModePacksItsOwnCoefficientSecond)
{
    O3_PEROXIDE module(StandInServices());
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "O2-H2O2 unit 1");
    const std::vector<LinkId> links = {1, 2};
    module.SetLinks(id, links);
    const O3_PEROXIDERecord& unit = *module.Units().Find(id);
    ASSERT_EQ(unit.operation.rows.size(), 1u);
    EXPECT_EQ(unit.operation.rows[0].O3_Conc, 180.0f);
    EXPECT_EQ(unit.operation.rows[0].O3_Eff, 0.96f);
    // The second value is the one that follows the mode: 2 packs the 0.4 held in simple and 3
    // packs the 0.336 held in theory. The other four values stay the same for the three modes.
    for (const auto& [mode, second] :
         std::vector<std::pair<std::int16_t, float>>{{1, 146.824f}, {2, 0.4f}, {3, 0.336f}}) {
        SCOPED_TRACE(mode);
        module.Units().Find(id)->OxidationMode = mode;
        EXPECT_EQ(module.CheckConnections(), 0);
        // New arrays for each mode, because registering appends to them and the comparison below
        // covers the whole parameter vector.
        EngineArrays arrays;
        EnginePass pass(arrays);
        pass.streamOfLink = Streams();
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), OzoneUnitModelCode);
        EXPECT_EQ(arrays.parameters.values,
                  (std::vector<double>{static_cast<double>(mode), second, -4.389f, 0.651f, 0, 0.3f}));
        // Packing walks the processes from the first one again, so the count left by registering
        // has to be cleared.
        arrays.processCount = 0;
        ASSERT_EQ(module.PackOperation(pass), 0);
        // Compares just the first three values of the buffer, where O3_Conc and O3_Eff come second
        // and third.
        EXPECT_EQ(std::vector<double>(arrays.operation.values.begin(), arrays.operation.values.begin() + 3),
                  (std::vector<double>{0, 180, 0.96f}));
    }
    // A mode without a coefficient is refused before the run, even when connected.
    module.Units().Find(id)->OxidationMode = 4;
    EXPECT_EQ(module.CheckConnections(), ph_message::UnknownModel);
}

TEST(OzoneUnit, TheModeIsTakenByItsTextAndAnUnknownTextKeepsIt)
{
    UnitServices services = StandInServices();
    // The list of texts is given for item set 30 of the ozone type; another request gets two items
    // without a list.
    services.readDialogItems = [](std::int16_t owner, std::int16_t number, DialogItems& items) {
        items = DialogItems(number == 30 ? 8 : 2);
        if (owner == OzoneUnitType && number == 30) {
            // Entries are filled from index 1, so that a text's index equals the mode it stands
            // for: "Theory" at index 3 gives mode 3.
            items[0].AllowableValues[1] = DialogValue(std::string("Regression"));
            items[0].AllowableValues[2] = DialogValue(std::string("Simple"));
            items[0].AllowableValues[3] = DialogValue(std::string("Theory"));
            items[0].NumberOfAllowableValues = 3;
        }
        return true;
    };
    std::string answer;
    // Holds answer by reference, so the test can change the reply between two calls of
    // EditCalibSwg on the same module.
    services.showDialog = [&answer](const std::string&, const DialogItems&, DialogValues& values, std::int16_t,
                                    std::int16_t, std::int16_t, bool) -> std::int16_t {
        values[0] = DialogValue(answer);
        return 1;
    };
    O3_PEROXIDE module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    answer = "Theory";
    module.EditCalibSwg(id);
    EXPECT_EQ(module.Units().Find(id)->OxidationMode, 3);
    answer = "Something else";
    module.EditCalibSwg(id);
    // The text matches none of the three entries, so the 3 set by the first edit stays; it does
    // not fall back to the default mode.
    EXPECT_EQ(module.Units().Find(id)->OxidationMode, 3);
}

TEST(OzoneUnitTables, AnEditedCalibrationReadsBackWithItsMode)
{
    TempFolder folder;
    // Declared after folder so that it is closed before the folder object is destroyed.
    SQLite::Database db(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
    UnitServices services;
    // The lambda refers to the local db, so the modules built from these services must not use it
    // after the test body ends.
    services.worksDatabase = [&db]() -> SQLite::Database& { return db; };
    services = StandInServices(services);
    auto module = MakeO3_PEROXIDE(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    O3_PEROXIDERecord& unit = *module->Units().Find(id);
    unit.OxidationMode = 2;
    unit.simple = 0.55f;
    unit.CalibrationDefault = FlagFalse;
    unit.operation.rows[0].GasFlow = 12;
    {
        // Without the commit SQLiteCpp would roll both writes back on leaving the block, and the
        // new module would find no unit.
        SQLite::Transaction transaction(db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    auto reopened = MakeO3_PEROXIDE(services);
    ASSERT_EQ(reopened->ReadUnits(Works), 0);
    ASSERT_EQ(reopened->ResetRunData(), 0);
    ASSERT_EQ(reopened->ReadRunData(Works, TheRun), 0);
    // At counts from 1, so this is the first unit.
    const O3_PEROXIDERecord& back = reopened->Units().At(1);
    EXPECT_EQ(back.OxidationMode, 2);
    EXPECT_EQ(back.simple, 0.55f);
    // Not edited above: the default comes back next to the changed value, although mode 2 does not
    // pack it.
    EXPECT_EQ(back.theory, 0.336f);
    EXPECT_EQ(back.operation.rows[0].GasFlow, 12.0f);
    reopened->DeleteWorksData(Works);
    // Counts without a WorksID filter, so the check covers the whole table.
    SQLite::Statement q(db, "SELECT count(*) FROM O3_PEROXIDECalibSwg");
    q.executeStep();
    EXPECT_EQ(q.getColumn(0).getInt(), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
