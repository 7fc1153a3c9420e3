// The thickener and the dewatering unit in a works made from the shipped
// template, edited through the shipped dialog database: new units, pasted
// copies, the calibration dialog with a run saved and read back, works saved
// before the tables existed, the connection check and deleting a run.

#include "frontend/units/sludge_treatment/sludge_tables_fixture.h"

#include "units/sludge_treatment/dewatering.h"
#include "units/sludge_treatment/thickener.h"

#include <cmath>

namespace velda::frontend::testing {
namespace {

// Takes one thickener from its defaults through connection, calibration, saving, reading back and
// packing for the engine to the deletion of its run. The steps build on each other: the record
// changed by the dialog and by number is the one saved, and the row saved is the one altered
// before reopening.
TEST_F(SludgeTablesTest, AThickenersCalibrationIsStoredWithTheRunAndReadBack)
{
    Thickener module(services);
    std::string name;
    const UnitId id = New(module, -1, &name);
    EXPECT_EQ(name, "Thickener 1");
    ThickenerRecord& made = module.Units().At(1);
    EXPECT_EQ(made.Model, 1);
    EXPECT_FLOAT_EQ(made.calib.Solids, 7);
    EXPECT_FLOAT_EQ(made.calib.Recovery, 98);
    EXPECT_FLOAT_EQ(made.calib.Poly, 0);
    EXPECT_EQ(made.CalibUnitDefault, FlagTrue);
    EXPECT_EQ(module.ModelName(1), "");
    EXPECT_EQ(module.CheckConnections(), thickener_message::Unconnected);
    made.LinkIDs = {4, 5, 6};
    EXPECT_EQ(module.CheckConnections(), 0);

    // The process calibration dialog: solids and recovery only, then written with the run.
    edit = [](DialogValues& v) {
        // The size is checked first because the lines below index the values by item position: 0
        // is solids, 1 is recovery.
        ASSERT_EQ(v.size(), 2u);
        EXPECT_DOUBLE_EQ(v[0].number(), 7);
        v[0] = DialogValue(5.5);
        v[1] = DialogValue(96.0);
    };
    EXPECT_EQ(module.EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(titles.back(), "Process calibration data");
    EXPECT_EQ(helps.back(), 5740);
    // Confirming the dialog clears the default flag. That matters for the save below, because a
    // run still on its defaults gets no calibration row.
    EXPECT_EQ(made.CalibUnitDefault, FlagFalse);
    // By number: 1 and 2 set solids and recovery, 3 nothing.
    std::string text = "6";
    // Parameter numbers count from 1 while dialog items count from 0, so number 1 is the value
    // that was v[0] in the dialog.
    module.SetParameterText(id, 1, 1, text, false);
    EXPECT_FLOAT_EQ(made.calib.Solids, 6);
    // A copy, since made is a reference and would follow any change that the next call makes.
    const ThickenerRecord before = made;
    text = "40";
    module.SetParameterText(id, 1, 3, text, false);
    EXPECT_FLOAT_EQ(made.calib.Solids, before.calib.Solids);
    EXPECT_FLOAT_EQ(made.calib.Recovery, before.calib.Recovery);

    Save(module);
    EXPECT_EQ(Rows("ThickenerCalibUnit"), 1);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 5700"), 1);
    SQLite::Statement row(*db, "SELECT Solids, Recovery, Ferric, Poly FROM ThickenerCalibUnit WHERE ThickenerID = 1");
    ASSERT_TRUE(row.executeStep());
    // Solids are 6, the value set by number after the dialog had stored 5.5; recovery is still the
    // dialog's 96.
    EXPECT_DOUBLE_EQ(row.getColumn(0).getDouble(), 6);
    EXPECT_DOUBLE_EQ(row.getColumn(1).getDouble(), 96);
    EXPECT_DOUBLE_EQ(row.getColumn(2).getDouble(), 0);
    EXPECT_DOUBLE_EQ(row.getColumn(3).getDouble(), 0);
    // Doses set in the table are read and packed in the engine's order: ferrous before ferric.
    db->exec("UPDATE ThickenerCalibUnit SET Ferric = 3, Ferrous = 4, Poly = 2");

    // The update went straight to the table, so the doses 3, 4 and 2 can reach this second module
    // only by being read from it.
    auto reopened = Reopen<Thickener>();
    ASSERT_EQ(reopened->UnitCount(), 1);
    const ThickenerRecord& back = reopened->Units().At(1);
    EXPECT_EQ(back.Name, "Thickener 1");
    EXPECT_EQ(back.LinkIDs, (std::array<LinkId, 3>{4, 5, 6}));
    EXPECT_EQ(back.CalibUnitDefault, FlagFalse);
    EXPECT_FLOAT_EQ(back.calib.Recovery, 96);
    EngineArrays arrays;
    EnginePass pass(arrays);
    // Each link gets a stream of the same number, so the stream fields checked below can be read
    // as link IDs.
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    ASSERT_EQ(reopened->RegisterProcesses(pass), 0);
    // The thickener has no engine model code of its own here: it registers under the dewatering
    // code, with five outputs and no states or parameters.
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), DewateringModelCode);
    EXPECT_EQ(arrays.outputs.count, 5);
    EXPECT_EQ(arrays.states.count, 0);
    EXPECT_EQ(arrays.parameters.count, 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::FirstInlet), 4) << "inlet 1 is the feed";
    EXPECT_EQ(arrays.processTable[0].field(process_field::FirstOutlet), 6)
        << "outlet 1 is the thickened sludge on Outlet2LinkID";
    EXPECT_EQ(arrays.processTable[0].field(process_field::FirstOutlet + 1), 5) << "outlet 2 is the liquor";
    // Registering and packing both advance these counts. Back at 0, packing begins again with the
    // first process and the first operation slot, which is where the expected values are looked
    // up.
    arrays.processCount = 0;
    arrays.operation.count = 0;
    ASSERT_EQ(reopened->PackOperation(pass), 0);
    // Solids 6 and recovery 96 come first, then ferrous 4 ahead of ferric 3, two zeros, and the
    // polyelectrolyte dose 2 in the seventh place.
    EXPECT_EQ(std::vector<double>(arrays.operation.values.begin() + 0, arrays.operation.values.begin() + 7),
              (std::vector<double>{6, 96, 4, 3, 0, 0, 2}));

    // A run of its own defaults writes no calibration row; deleting the run leaves none.
    {
        SQLite::Transaction transaction(*db);
        reopened->DeleteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("ThickenerCalibUnit"), 0);
    EXPECT_EQ(Rows("ProcessReport", " AND ProcessID = 5700"), 0);
}

// Pasting copies the run data but clears the links. Both modules are tried, because each has its
// own record type and default name.
TEST_F(SludgeTablesTest, APastedCopyStartsUnconnectedUnderItsCopyName)
{
    DEWATER module(services);
    const UnitId first = New(module);
    module.Units().At(1).LinkIDs = {7, 8, 9};
    module.Units().At(1).calib.Solids = 22;
    std::string name;
    const UnitId copy = New(module, first, &name);
    EXPECT_EQ(copy, 2);
    EXPECT_EQ(name, "Dewatering 2");
    const DEWATERRecord& pasted = module.Units().At(2);
    EXPECT_FLOAT_EQ(pasted.calib.Solids, 22) << "the run data are the source's";
    EXPECT_EQ(pasted.LinkIDs, (std::array<LinkId, 3>{0, 0, 0})) << "two units never claim one stream";
    EXPECT_EQ(module.Units().At(1).LinkIDs, (std::array<LinkId, 3>{7, 8, 9}));
    // Unit 1 has all three links, so it is the unconnected copy that brings this code.
    EXPECT_EQ(module.CheckConnections(), 11012);

    Thickener thickener(services);
    const UnitId t = New(thickener);
    thickener.Units().At(1).LinkIDs = {1, 2, 3};
    New(thickener, t, &name);
    EXPECT_EQ(name, "Thickener 2");
    EXPECT_EQ(thickener.Units().At(2).LinkIDs, (std::array<LinkId, 3>{0, 0, 0}));
}

// A new dewatering unit doses ferrous chloride and lime by default, adding their mass to
// its cake: the calibration dialog, in SI and US units, names the doses a new unit takes
// beside the values it shows.
TEST_F(SludgeTablesTest, TheDewateringDialogNamesTheDosesANewUnitTakes)
{
    // Each pass makes a new module after setting the flag, so the unit is number 1 both times and
    // its dialog is built wholly in one unit system.
    for (bool usUnits : {false, true}) {
        us = usUnits;
        DEWATER module(services);
        const UnitId id = New(module);
        const DEWATERRecord& made = module.Units().At(1);
        // With zero defaults the prompt check would prove little, so the test stops here if
        // nothing is dosed.
        ASSERT_GT(made.calib.Ferrous + made.calib.Lime, 0) << "the defaults dose";
        DialogValues shown;
        // Keeps a copy of the values offered and changes none of them; the dialog still counts as
        // confirmed.
        edit = [&shown](DialogValues& v) { shown = v; };
        module.EditCalibUnit(id);
        ASSERT_EQ(shownItems.size(), 7u);
        const struct {
            std::size_t item;
            float dose;
        } doses[] = {{3, made.calib.Ferrous}, {4, made.calib.Lime}};
        // Prompt and value are held to different precision. The default 150 kg/t of lime is about
        // 299.998 lb/ton: the prompt must say 300, while the value must match the unrounded figure
        // to 0.001.
        for (const auto& d : doses) {
            // In whole units: 50 kg/t is 99.9995 lb/short ton.
            const std::string doses = "a new unit doses " + std::to_string(std::lround(DoseShown(d.dose, usUnits)));
            EXPECT_NE(shownItems[d.item].Prompt.find(doses), std::string::npos)
                << shownItems[d.item].Prompt << " (" << (usUnits ? "US" : "SI") << ")";
            EXPECT_NEAR(shown[d.item].number(), DoseShown(d.dose, usUnits), 1e-3);
        }
    }
    us = false;
}

// The two modules answer a missing table differently: the thickener reads it as a works that has
// none, while dewatering returns an error number. Neither shows a message itself, which the empty
// record of messages proves.
TEST_F(SludgeTablesTest, WorksWithoutTheTablesOpenWithNoThickenersButFailForDewatering)
{
    db->exec("DROP TABLE Thickener");
    db->exec("DROP TABLE Dewater");
    Thickener thickener(services);
    EXPECT_EQ(thickener.ReadUnits(Works), 0);
    EXPECT_EQ(thickener.UnitCount(), 0);
    DEWATER dewatering(services);
    EXPECT_EQ(dewatering.ReadUnits(Works), 11020);
    EXPECT_TRUE(messages.empty()) << "the caller shows the read failure";
}

// Checks the SI defaults first, then switches to US units and follows the doses into the dialog
// and back into the record. Later parts use the same unit for reporting, the results window and
// the roles offered.
TEST_F(SludgeTablesTest, DewateringDosesAreEnteredInPoundsPerShortTonWithUsUnits)
{
    DEWATER module(services);
    const UnitId id = New(module);
    const DEWATERRecord& u = module.Units().At(1);
    EXPECT_EQ(module.UnitName(id), "Sludge dewatering unit 1");
    EXPECT_FLOAT_EQ(u.calib.Solids, 30);
    EXPECT_FLOAT_EQ(u.calib.Recovery, 95);
    EXPECT_FLOAT_EQ(u.calib.Ferrous, 50);
    EXPECT_FLOAT_EQ(u.calib.Lime, 150);
    EXPECT_FLOAT_EQ(u.BeltSpeed, 2.4f);
    // The module already exists, but its services point at this flag, so the next dialog uses US
    // units.
    us = true;
    edit = [](DialogValues& v) {
        ASSERT_EQ(v.size(), 7u);
        // 50 kg/t times 0.90718 / 0.4535923 is about 99.9995 lb/ton, hence a tolerance and not an
        // exact 100.
        EXPECT_NEAR(v[3].number(), 50 * 0.90718 / 0.4535923, 1e-3) << "ferrous shown in lb/ton";
        EXPECT_DOUBLE_EQ(v[0].number(), 30) << "solids are not converted";
        v[0] = DialogValue(28.0);
        v[6] = DialogValue(100.0);
    };
    EXPECT_EQ(module.EditCalibUnit(id), FlagTrue);
    EXPECT_EQ(shownItems[6].Prompt, "Polyelectrolyte dose (lb/ton)");
    EXPECT_FLOAT_EQ(u.calib.Solids, 28);
    // The 100 lb/ton entered is stored as about 50.0003 kg/t: records stay in SI whatever the
    // dialog shows.
    EXPECT_FLOAT_EQ(u.calib.Poly, static_cast<float>(100 * 0.4535923 / 0.90718));
    EXPECT_NEAR(u.calib.Ferrous, 50, 1e-4) << "an unchanged dose goes back as it was";
    EXPECT_EQ(u.CalibUnitDefault, FlagFalse);

    // Reporting and the results window.
    edit = [](DialogValues& v) { v[0] = DialogValue(0); };
    EXPECT_EQ(module.EditReporting(id), FlagTrue);
    EXPECT_EQ(u.Report, 0);
    UnitResultsView shown;
    services.resultsFilePath = [](const std::string& name) { return std::filesystem::path(name); };
    services.showResults = [&shown](const UnitResultsView& view) {
        shown = view;
        return MessageNumber{0};
    };
    // Made only after the two results services are set, so that it has them, and given the record
    // of the unit edited above.
    DEWATER viewing(services);
    viewing.Units().Append(u);
    // The results window is opened for the current works and run, so these are set to the numbers
    // of Works and TheRun.
    state.currentWorksId = 3;
    state.currentRunId = 2;
    EXPECT_EQ(viewing.ShowResults(id), 0);
    EXPECT_EQ(shown.file.extension(), ".DEW");
    // The US flag is still on, which is why the column is headed in lb/h.
    EXPECT_EQ(shown.columnNames.front(), "Ferrous chloride (lb/h)");
    EXPECT_EQ(shown.columnNames.size(), 5u);
    for (UnitRole role : {UnitRole::ShowResults, UnitRole::EditReporting, UnitRole::GetNamedValue,
                          UnitRole::SetNamedValue, UnitRole::SetParameterText, UnitRole::EditCalibUnit})
        EXPECT_TRUE(module.Offers(role)) << RoleName(role);
    Thickener thickener(services);
    // A thickener does take calibration by dialog and by number, as the first test uses, but has
    // none of these roles.
    for (UnitRole role : {UnitRole::ShowResults, UnitRole::EditReporting, UnitRole::GetNamedValue,
                          UnitRole::EditOperation, UnitRole::EditInitial})
        EXPECT_FALSE(thickener.Offers(role)) << RoleName(role);
}

}  // namespace
}  // namespace velda::frontend::testing
