// The chemically assisted sedimentation tank: the New dialog that refuses a
// take-off above the depth, the pre-run check, the engine slices by model and
// layers, the results line, the sensitivity step, the shift of the schedule,
// and its tables in a works made from the shipped template with the shipped dialogs.

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "shell/message_catalogue.h"
#include "units/chemicals/phosphorus_removal.h"
#include "units/chemicals/sedimentation.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Being in an unnamed namespace, these may carry the same names as constants in other test sources
// without clashing at link time.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Sets the time and the coagulant dose; tests that need pH or desludging values write them into
// the row afterwards.
ChemSedRow At(std::int16_t index, float hours, float coagulant)
{
    ChemSedRow r;
    r.TimeIndex = index;
    r.Hours = hours;
    r.CoagulantDose = coagulant;
    return r;
}

// Runs the module against recorded dialogs and messages, string streams for results files, and a
// real works database. Dialog answers are queued in edits, one for each dialog shown, so a test
// can script a refusal followed by a correction. The callbacks capture this, so modules must be
// gone before the fixture is.
class ChemSedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        // Order matters: StandInServices gets the three members above, and the callbacks assigned
        // afterwards override what it returned.
        services = StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        // Takes the next queued answer. An empty queue cancels, and so does a null entry, which is
        // still used up; this lets a test state a Cancel explicitly.
        services.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values,
                                     std::int16_t, std::int16_t, std::int16_t, bool) -> std::int16_t {
            titles.push_back(title);
            EXPECT_EQ(items.size(), values.size());
            if (edits.empty())
                return 0;
            // Copied before the erase, which destroys the queued element; a reference to the front
            // would be left dangling.
            auto edit = edits.front();
            edits.erase(edits.begin());
            if (!edit)
                return 0;
            edit(values);
            return 1;
        };
        services.showMessage = [this](MessageNumber n) {
            shown.push_back(n);
            return 1;
        };
        services.elapsedHours = [this] { return hours; };
        // The stream for a number is made on first use and keeps its address in the map, so the
        // pointer handed out stays good.
        services.resultsFile = [this](std::int16_t n) -> std::ostream* { return &files[n]; };
        // Number 4 is returned for any name; the results line is read back from files[4].
        services.openResultsFile = [](const std::string&) -> std::int16_t { return 4; };
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    // A source of 0 asks for a new unit, another id for a copy. With state.editNewProcess set a
    // new unit also opens its dialog, so an answer must be queued first.
    UnitId New(ChemicalSed& m, UnitId source = 0)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(m.NewUnit(Works, id, name, source));
        return id;
    }

    // Gives the unit what the pre-run check asks for: an area, a depth, a take-off of 2 m within
    // the 4 m, and three links.
    ChemSedRecord& Placed(ChemicalSed& m)
    {
        ChemSedRecord& u = *m.Units().Find(New(m));
        u.Area = 50;
        u.Depth = 4;
        u.TakeOff = 2;
        u.LinkIDs = {1, 2, 3};
        return u;
    }

    // Returns nothing because the ASSERT macros need a void function. A failed one leaves this
    // helper alone, and the calling test carries on. The slices are read from arrays afterwards.
    void Pack(ChemicalSed& m, double at)
    {
        arrays = EngineArrays{};
        pass.simulatedHours = at;
        ASSERT_EQ(m.RegisterProcesses(pass), 0);
        // Both calls have to address the same process slot, so the counter restarts before the
        // operation slice is packed.
        arrays.processCount = 0;
        ASSERT_EQ(m.PackOperation(pass), 0);
    }

    int Rows(const std::string& table)
    {
        // The table name is joined in because SQL cannot bind it. Units and runs are counted
        // together for the works.
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Declared ahead of db and dialogs so that it is destroyed after them.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    bool us = false;
    UnitServices services;
    std::vector<std::string> titles;
    // Answers are taken from the front, in the order the dialogs appear.
    std::vector<std::function<void(DialogValues&)>> edits;
    std::vector<MessageNumber> shown;
    double hours = 0;
    std::map<std::int16_t, std::ostringstream> files;
    EngineArrays arrays;
    // Built on arrays, so it has to follow that member.
    EnginePass pass{arrays};
};

TEST_F(ChemSedTest, ATakeOffAboveTheDepthIsKeptWithItsMessageAndTheCheckFindsTakeOffDepthAreaAndLinks)
{
    // Makes NewUnit open the dialog, which the single queued answer fills in: position 3 is the
    // area, 4 the depth and 5 the take-off.
    state.editNewProcess = true;
    ChemicalSed module(services);
    edits = {[](DialogValues& v) {
        v[3] = DialogValue(50.0);
        v[4] = DialogValue(2.5);
        v[5] = DialogValue(3.0);
    }};
    // The message, and the unit as entered: nothing typed is lost.
    const UnitId id = New(module);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{chemsed_message::TakeOffAboveDepth}));
    // One title and one message: unlike an edit, a new unit is not asked for again, and the
    // take-off of 3 m is kept above the depth of 2.5 m.
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], "New ChemicalSed Tank");
    {
        const ChemSedRecord& u = *module.Units().Find(id);
        EXPECT_EQ(u.Name, "Chemically assisted sedimentation tank 1");
        EXPECT_EQ(u.NumberOfStages, 10);
        EXPECT_EQ(u.Area, 50.0f);
        EXPECT_EQ(u.Depth, 2.5f);
        EXPECT_EQ(u.TakeOff, 3.0f);
        EXPECT_EQ(u.CalibSwgDefault, FlagTrue);
        EXPECT_EQ(u.operation.rows.at(0).TargetpH, 7.0f);
    }
    // The links are missing as well at this point, so the take-off is reported ahead of them.
    EXPECT_EQ(module.CheckConnections(), chemsed_message::TakeOffAboveDepth);
    EXPECT_EQ(module.CheckFindingPlace(chemsed_message::TakeOffAboveDepth),
              "Chemically assisted sedimentation tank 'Chemically assisted sedimentation tank 1', field 'Sludge "
              "take-off height' is 3 m, above the depth of 2.5 m.");
    // An edit's dialog comes back with the entries until the take-off lies within the depth.
    shown.clear();
    titles.clear();
    // The first answer, 2.8 m, is still above 2.5 m and brings the message and a second dialog;
    // 1.5 m is accepted. That makes two titles and one message.
    edits = {[](DialogValues& v) { v[5] = DialogValue(2.8); }, [](DialogValues& v) { v[5] = DialogValue(1.5); }};
    std::string edited;
    EXPECT_NE(module.EditStaticData(id, edited), 0);
    EXPECT_EQ(shown, (std::vector<MessageNumber>{chemsed_message::TakeOffAboveDepth}));
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_EQ(module.Units().Find(id)->TakeOff, 1.5f);
    // Cancel on a new unit's dialog makes none.
    edits = {nullptr};
    UnitId none = 0;
    std::string name;
    EXPECT_FALSE(module.NewUnit(Works, none, name, 0));
    EXPECT_EQ(module.UnitCount(), 1);
    // The copy made further down goes through New with the queue used up, so a dialog there would
    // be taken as cancelled.
    state.editNewProcess = false;

    EXPECT_EQ(module.CheckConnections(), chemsed_message::LinkMissing);
    ChemSedRecord& u = *module.Units().Find(id);
    // With a depth of 0 the take-off of 1.5 m lies above it too, yet the zero depth is what is
    // reported, so that check runs first. Links are still missing here, which puts depth and area
    // ahead of them.
    u.Depth = 0;
    EXPECT_EQ(module.CheckConnections(), chemsed_message::ZeroDepth);
    u.Depth = 2.5f;
    u.Area = 0;
    EXPECT_EQ(module.CheckConnections(), chemsed_message::ZeroArea);
    u.Area = 50;
    u.LinkIDs = {1, 2, 3};
    EXPECT_EQ(module.CheckConnections(), 0);
    u.Model = 5;
    EXPECT_EQ(module.CheckConnections(), chemsed_message::UnknownModel);

    // Copying works even though the source has an unknown model. The three links are cleared, and
    // the name takes a shorter stem with the next number.
    const UnitId copy = New(module, id);
    EXPECT_EQ(module.Units().Find(copy)->Name, "Chemical sedimentation 2");
    EXPECT_EQ(module.Units().Find(copy)->LinkIDs, (std::array<LinkId, 3>{0, 0, 0}));
}

TEST_F(ChemSedTest, TheSlicesFollowTheDosingChosenAndTheStatesTheModelAndLayers)
{
    ChemicalSed module(services);
    ChemSedRecord& u = Placed(module);
    u.process.CoagType = 3;
    u.process.UsepHControl = 2;
    u.process.pHType = 1;
    // Three rows make the choice visible: 12 h falls between the second and third, so the second
    // row's values below are the ones expected.
    u.operation.rows = {At(0, 0, 30), At(1, 10, 40), At(2, 20, 50)};
    u.operation.rows[1].pHAdjusterDose = 12;
    u.operation.rows[1].TargetpH = 6.5f;
    u.operation.rows[1].DesludgeRate = 2;

    Pack(module, 12);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 2401);
    // The list opens with the 10 layers and ends with depth 4, area 50 and take-off 2, as Placed
    // set them.
    EXPECT_EQ(arrays.parameters.values, (std::vector<double>{10, 1, 0, 0, 0, 4, 50, 2}));
    const std::vector<double>& op = arrays.operation.values;
    ASSERT_EQ(op.size(), 34u);
    EXPECT_EQ(op[1], 40);
    EXPECT_EQ(op[3], 12);  // the fixed adjuster dose without pH control
    EXPECT_EQ(op[22], 2);
    EXPECT_EQ(op[23], 2);
    EXPECT_EQ(op[24], 10);
    EXPECT_EQ(op[9], static_cast<double>(0.5237f));
    EXPECT_EQ(op[33], 150);
    // One integral, two values for each of the 10 layers and 48 others: 69 states for model 1.
    EXPECT_EQ(arrays.states.values.size(), 1u + 2 * 10 + 48);
    // Exactly at 20 h the third row is already in force, hence 50.
    Pack(module, 20);
    EXPECT_EQ(arrays.operation.values[1], 50);
    u.process.UsepHControl = 1;
    u.process.pHType = 3;
    Pack(module, 12);
    // Slot 3 has two meanings. With pH control on it carries the target, 6.5, and with control off
    // the fixed dose, 12, from the same row.
    EXPECT_EQ(arrays.operation.values[3], static_cast<double>(6.5f));
    // The pH type is packed one lower than it is stored: 1 went out as 0 above, and 3 goes out as
    // 2. The next parameter changes from 0 to 1 as control is switched on.
    EXPECT_EQ(arrays.parameters.values[2], 2);
    EXPECT_EQ(arrays.parameters.values[3], 1);

    // Model 2 with 5 layers: 79 states, the integral first, the layers after the 64 determinands.
    u.Model = 2;
    u.NumberOfStages = 5;
    // The integral takes state 0, so Comp[n] is found at state n + 1: 67 at 68, 68 at 69 and 77 at
    // 78. Two values for each of 5 layers fill Comp[68] to Comp[77].
    u.state[StartSlot].Integral = 0.25f;
    u.state[StartSlot].Comp[67] = 8;   // the last bulk value
    u.state[StartSlot].Comp[68] = 9;   // layer 1 free floc
    u.state[StartSlot].Comp[77] = 11;  // layer 5 blanket solids
    Pack(module, 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), 2402);
    ASSERT_EQ(arrays.states.values.size(), 79u);
    EXPECT_EQ(arrays.states.values[0], 0.25);
    EXPECT_EQ(arrays.states.values[68], 8);
    EXPECT_EQ(arrays.states.values[69], 9);
    EXPECT_EQ(arrays.states.values[78], 11);

    for (std::size_t i = 0; i < arrays.states.values.size(); ++i)
        arrays.states.values[i] = static_cast<double>(i);
    arrays.outputs.values = {1.5, 2.5, 3.5};
    // Unpacking starts where the counts stand, so both go back to the beginning of this unit's
    // values.
    arrays.states.count = 0;
    arrays.outputs.count = 0;
    ASSERT_EQ(module.UnpackResults(pass), 0);
    // State i was given the value i, so the integral becomes 0 and Comp[77] becomes 78. The three
    // outputs end up in DoseRates.
    EXPECT_EQ(u.state[EndSlot].Integral, 0.0f);
    EXPECT_EQ(u.state[EndSlot].Comp[77], 78.0f);
    EXPECT_EQ(u.DoseRates, (std::array<float, 3>{1.5f, 2.5f, 3.5f}));
    u.Report = 1;
    module.OpenResultsFiles();
    hours = 3;
    ASSERT_EQ(module.WriteResultsLine(EndSlot), 0);
    const std::string line = files[4].str();
    // Hours, 78 component values and 3 dose rates are 82 fields, so 81 commas.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 1 + 78 + 3 - 1);
    // After the hours comes 1, which is Comp[0]. The integral, 0 here, is not written to the line.
    EXPECT_EQ(line.rfind("3, 1, 2, 3", 0), 0u) << line;
    EXPECT_NE(line.find(", 78, 1.5, 2.5, 3.5\r\n"), std::string::npos) << line;
}

TEST_F(ChemSedTest, AnyStepOfTheSensitivityStoresBothCalibrationSetsAndTheOptimiserSetsTheSizes)
{
    ChemicalSed module(services);
    ChemSedRecord& u = Placed(module);
    std::string text = "0.02";
    // Number 16 is not Alpha, which keeps its 0.017, but storing it still takes both calibration
    // sets off their defaults, so both would then be written to the tables.
    module.SetParameterText(u.ID, 1, 16, text, false);
    EXPECT_EQ(u.CalibSwgDefault, FlagFalse);
    EXPECT_EQ(u.CalibUnitDefault, FlagFalse);
    EXPECT_EQ(u.sewage.Alpha, 0.017f);
    module.SetParameterText(u.ID, 1, 1, text, false);
    EXPECT_EQ(u.sewage.Alpha, 0.02f);
    text = "9";
    module.SetParameterText(u.ID, 1, 10, text, false);
    EXPECT_EQ(u.sewage.MaxVel, 9.0f);
    // Here the numbers mean sizes, not constants: 1 is the area and 2 the depth, while as text 1
    // was Alpha. Number 3 leaves the take-off at 2.
    module.SetParameter(u.ID, 1, 1, 80);
    module.SetParameter(u.ID, 1, 2, 5);
    module.SetParameter(u.ID, 1, 3, 7);
    EXPECT_EQ(u.Area, 80.0f);
    EXPECT_EQ(u.Depth, 5.0f);
    EXPECT_EQ(u.TakeOff, 2.0f);
    // Reading number 1 gives empty text although both setters accept it, so a set value cannot be
    // confirmed through GetParameter.
    EXPECT_EQ(std::get<std::string>(module.GetParameter(u.ID, 1, 1)), "");
}

TEST_F(ChemSedTest, TheTablesHoldTheLayersOfModelTwoAndAShiftKeepsTheRowsAfterTheStart)
{
    auto module = MakeChemicalSed(services);
    const UnitId plain = New(*module);
    ChemSedRecord& u = Placed(*module);
    const UnitId id = u.ID;
    u.Model = 2;
    u.operation.rows = {At(0, 0, 30), At(1, 10, 40), At(2, 20, 50)};
    // With 10 layers the layer values run from Comp[68] to Comp[87], so this is the last one and
    // would be lost if the table stopped short.
    u.state[StartSlot].Comp[87] = 6;  // Comp88: layer 10 blanket solids
    u.state[StartSlot].Integral = 0.5f;
    u.process.DesludgeMethod = 3;
    // Takes one of the two calibration sets off its defaults; the sewage set stays on them, which
    // gives one row in the unit table and none in the other.
    u.CalibUnitDefault = FlagFalse;
    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("ChemicalSed"), 2);
    // Three rows for this unit and one for the plain unit. The initial table also has 4, a start
    // and an end set for both.
    EXPECT_EQ(Rows("ChemicalSedOperation"), 4);
    EXPECT_EQ(Rows("ChemicalSedInitial"), 4);
    EXPECT_EQ(Rows("ChemicalSedCalibSwg"), 0);
    EXPECT_EQ(Rows("ChemicalSedCalibUnit"), 1);

    auto reopened = MakeChemicalSed(services);
    ASSERT_EQ(reopened->ReadUnits(Works), 0);
    // Defaults are laid down before the run data is read, so a calibration set without a row, such
    // as the sewage one here, ends up on its defaults.
    ASSERT_EQ(reopened->ResetRunData(), 0);
    ASSERT_EQ(reopened->ReadRunData(Works, TheRun), 0);
    const ChemSedRecord& back = *reopened->Units().Find(id);
    EXPECT_EQ(back.Model, 2);
    EXPECT_EQ(back.TakeOff, 2.0f);
    EXPECT_EQ(back.LinkIDs, (std::array<LinkId, 3>{1, 2, 3}));
    EXPECT_EQ(back.state[StartSlot].Comp[87], 6.0f);
    EXPECT_EQ(back.state[StartSlot].Integral, 0.5f);
    EXPECT_EQ(back.process.DesludgeMethod, 3);
    EXPECT_EQ(back.CalibSwgDefault, FlagTrue);
    EXPECT_EQ(reopened->Units().Find(plain)->CalibUnitDefault, FlagTrue);

    // Rows at 0, 10 and 20 h moved by 15 h: the former 10 h row at 0 h, then 5 h.
    ASSERT_EQ(reopened->ShiftOperationData(15), 0);
    const auto& rows = reopened->Units().Find(id)->operation.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Hours, 0.0f);
    EXPECT_EQ(rows[0].CoagulantDose, 40.0f);
    EXPECT_EQ(rows[1].Hours, 5.0f);

    reopened->DeleteWorksData(Works);
    // The sewage calibration table is left out, as it had no rows to delete.
    for (const char* table : {"ChemicalSed", "ChemicalSedOperation", "ChemicalSedInitial", "ChemicalSedCalibUnit"})
        EXPECT_EQ(Rows(table), 0) << table;
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// Each failure of the two dosed tanks has an entry of its own, naming its kind and spelled right.
TEST(ChemicalTankMessages, EveryFailureHasAnEntryOfItsOwnNamingItsKind)
{
    const MessageCatalogue& catalogue = MessageCatalogue::Standard();
    using namespace premoval_message;
    // These names come in through the using directive. The second list repeats several of them,
    // such as LinkMissing, so it goes through the alias sed to reach the other tank's numbers.
    for (MessageNumber n : {LinkMissing, NoStartRow, WarmStartMissing, Initialise, ZeroVolume, UnknownModel, Create,
                            ReadRunData, ReadUnits}) {
        // Adds the message number to a failure report, as the loop would otherwise not show which
        // entry was at fault.
        SCOPED_TRACE(n);
        const MessageEntry* entry = catalogue.Find(n);
        // The pointer is dereferenced next, so a missing entry ends the test here, and the numbers
        // after it are not looked at.
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->text.find("chemical P-removal tank"), std::string::npos) << entry->text;
        // Exactly one entry for a number means that no other message has been given the same one.
        EXPECT_EQ(catalogue.EntriesOf(n).size(), 1u);
    }
    EXPECT_EQ(catalogue.Find(ZeroVolume)->text, "The volume for a chemical P-removal tank is set to zero");
    namespace sed = chemsed_message;
    // A new failure number for this tank has to be added to this list by hand, or its text goes
    // unchecked.
    for (MessageNumber n :
         {sed::TakeOffAboveDepth, sed::ZeroArea, sed::ZeroDepth, sed::LinkMissing, sed::NoStartRow,
          sed::WarmStartMissing, sed::Initialise, sed::Create, sed::UnknownModel, sed::ReadRunData, sed::ReadUnits}) {
        SCOPED_TRACE(n);
        const MessageEntry* entry = catalogue.Find(n);
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->text.find("floc blanket clarifier"), std::string::npos) << entry->text;
        EXPECT_EQ(catalogue.EntriesOf(n).size(), 1u);
    }
    // The loop looks for the tank's name within the text; these two comparisons fix the whole
    // wording, so rewording the catalogue means changing them too.
    EXPECT_EQ(catalogue.Find(sed::LinkMissing)->text,
              "One of the streams to or from the floc blanket clarifier has not been set");
    EXPECT_EQ(catalogue.Find(sed::Create)->text, "Unable to create floc blanket clarifier");
}

}  // namespace
}  // namespace velda::frontend::testing
