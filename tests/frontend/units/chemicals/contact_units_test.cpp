// The chlorination tank and the UV unit: their first units and copies, the
// engine slices of their one model, the blank value of a kept schedule row, the
// pre-run check, the results line, and their tables in a works made from the
// shipped template (a UV unit keeps its reporting choice with the run, a
// chlorination tank takes the option's again).

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_test_support.h"

#include "shell/message_catalogue.h"
#include "shell/program_state.h"
#include "units/chemicals/chlorination_tank.h"
#include "units/chemicals/uv_unit.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <sstream>

namespace velda::frontend::testing {
namespace {

// Exercises the chlorination and UV modules from outside, with stub services in place of dialogs,
// grids and files. Units are made, checked and packed into engine arrays, edited through a
// scripted grid, written out as result lines, then stored in a database and read back by fresh
// modules. The packing tests share one helper, which registers the processes before it packs their
// operation values. A last test looks up the message numbers of the disinfection, chlorination and
// UV kinds in the standard catalogue.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Resolves every link, with status 0, to the link number plus 100: link 2 becomes stream 102. The
// offset keeps a stream number from being mistaken for the link it came from.
std::function<std::int32_t(LinkId, MessageNumber&)> Streams()
{
    return [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link + 100);
    };
}

// Returns the operation values packed for the module's units. When registration fails the result
// is empty and nothing is packed, so callers read the outcome from registered.
template <class Module>
std::vector<double> Packed(Module& module, EngineArrays& arrays, MessageNumber& registered)
{
    EnginePass pass(arrays);
    pass.streamOfLink = Streams();
    registered = module.RegisterProcesses(pass);
    if (registered != 0)
        return {};
    // Registration and packing share this count. It is put back to zero so packing does not begin
    // from whatever registration left in it.
    arrays.processCount = 0;
    module.PackOperation(pass);
    return arrays.operation.values;
}

TEST(ChlorinationTank, TheFirstUnitDosesOneAtAKillRateOfAHalfAndPacksTwoOperationValues)
{
    Chlorination module(StandInServices());
    UnitId id = 0;
    std::string name;
    // A source id of 0 asks for a unit with default values. The later call passes an existing id
    // instead and gets a copy of that unit.
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Chlorination tank 1");
    const std::vector<LinkId> links = {1, 2};
    module.SetLinks(id, links);
    ChlorinationRecord& u = *module.Units().Find(id);
    EXPECT_EQ(u.Volume, 0.0f);
    ASSERT_EQ(u.operation.rows.size(), 1u);
    EXPECT_EQ(u.operation.rows[0].Cl2Dose, 1.0f);
    EXPECT_EQ(u.KillRate, 0.5f);
    EXPECT_EQ(u.CalibrationDefault, FlagTrue);
    // The links are already set, so the default volume of 0 is what the check reports here.
    // Setting 120 is enough to clear it.
    EXPECT_EQ(module.CheckConnections(), chlorination_message::VolumeNotPositive);
    u.Volume = 120;
    EXPECT_EQ(module.CheckConnections(), 0);

    EngineArrays arrays;
    MessageNumber registered = 0;
    // The dose of the single schedule row comes first, then the kill rate. Both 1 and 0.5 are
    // exact in binary, so comparing them for equality is sound.
    EXPECT_EQ(Packed(module, arrays, registered), (std::vector<double>{1, 0.5}));
    ASSERT_EQ(registered, 0);
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), ChlorinationModelCode);
    EXPECT_EQ(arrays.states.count, 0);
    EXPECT_EQ(arrays.parameters.values, (std::vector<double>{120}));
    EXPECT_EQ(arrays.outputs.count, 1);

    UnitId copy = 0;
    ASSERT_TRUE(module.NewUnit(Works, copy, name, id));
    EXPECT_EQ(name, "Chlorination 2");
    // A copy does not inherit the links of its source, which is why the next check stops at a
    // missing link.
    EXPECT_EQ(module.Units().Find(copy)->LinkIDs, (std::array<LinkId, 2>{0, 0}));
    EXPECT_EQ(module.CheckConnections(), chlorination_message::LinkMissing);

    // With the copy marked deleted, the first unit is the only live one when its model is changed
    // to 2, so the refusal concerns that unit.
    module.Units().Find(copy)->Deleted = FlagTrue;
    module.Units().Find(id)->Model = 2;
    EngineArrays refused;
    Packed(module, refused, registered);
    EXPECT_EQ(registered, chlorination_message::UnknownModel);
}

TEST(UvUnit, TheFirstUnitHasTheSixDefaultsAndPacksSevenValuesIntensityFifth)
{
    UV module(StandInServices());
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "UV 1");
    UVRecord& u = *module.Units().Find(id);
    u.Volume = 10;
    u.LinkIDs = {1, 2};
    u.operation.rows[0].Intensity = 30;
    EXPECT_EQ(module.CheckConnections(), 0);
    EngineArrays arrays;
    MessageNumber registered = 0;
    // The fifth value is the 30 set on the row above; the other six are defaults. The f suffixes
    // matter: a float widened to double differs from the double literal 11.133, so without them
    // the comparison would fail.
    EXPECT_EQ(Packed(module, arrays, registered), (std::vector<double>{11.133f, 0.976f, -4.053f, -1.877f, 30, 20, 0}));
    EXPECT_EQ(arrays.processTable[0].field(process_field::ModelCode), UvModelCode);
    EXPECT_EQ(arrays.parameters.values, (std::vector<double>{10}));

    UnitId copy = 0;
    ASSERT_TRUE(module.NewUnit(Works, copy, name, id));
    EXPECT_EQ(name, "UV 2");
    EXPECT_EQ(module.CheckConnections(), uv_message::LinkMissing);  // the copy has no links
    // The first unit keeps its model, so this shows that one unit with an unknown model is enough
    // to refuse the whole registration.
    module.Units().Find(copy)->Model = 3;
    EngineArrays refused;
    Packed(module, refused, registered);
    EXPECT_EQ(registered, uv_message::UnknownModel);
}

// A kept row with a time and no value takes 5, for either unit; times out of order are dropped.
TEST(ContactUnits, AKeptRowWithoutAValueTakesFiveAndTheResultsLineHoldsTwoNumbers)
{
    UnitServices services = StandInServices();
    services.readDialogItems = [](std::int16_t, std::int16_t, DialogItems& items) {
        items = DialogItems(6);
        return true;
    };
    std::vector<MessageNumber> shown;
    services.showMessage = [&shown](MessageNumber n) {
        shown.push_back(n);
        return 1;
    };
    // Acts as the user's typing, with time in column 0 and the value in column 1. Row 0 gets the
    // value 2, row 1 the time 3 and no value, row 2 the time 1 and the value 4. Since 1 comes
    // before 3, the last row is dropped and two rows remain. Returning 1 accepts the grid.
    services.showGrid = [](const std::string&, const DialogItems&, std::vector<std::string>&, DialogTable& table,
                           std::int16_t, bool) -> std::int16_t {
        table[0][1] = DialogValue(2.0);
        table[1][0] = DialogValue(3.0);
        table[2][0] = DialogValue(1.0);
        table[2][1] = DialogValue(4.0);
        return 1;
    };
    std::ostringstream file;
    services.elapsedHours = [] { return 0.25; };
    // The file number is ignored, so both units write to the same stream and their lines appear in
    // call order.
    services.resultsFile = [&file](std::int16_t) -> std::ostream* { return &file; };

    Chlorination chlorination(services);
    UV uv(services);
    UnitId c = 0, v = 0;
    std::string name;
    ASSERT_TRUE(chlorination.NewUnit(Works, c, name, 0));
    ASSERT_TRUE(uv.NewUnit(Works, v, name, 0));
    ASSERT_EQ(chlorination.EditOperation(c), FlagTrue);
    ASSERT_EQ(uv.EditOperation(v), FlagTrue);
    const auto& doses = chlorination.Units().Find(c)->operation.rows;
    ASSERT_EQ(doses.size(), 2u);
    EXPECT_EQ(doses[0].Cl2Dose, 2.0f);
    EXPECT_EQ(doses[1].Hours, 3.0f);
    EXPECT_EQ(doses[1].Cl2Dose, 5.0f);
    const auto& intensities = uv.Units().Find(v)->operation.rows;
    ASSERT_EQ(intensities.size(), 2u);
    EXPECT_EQ(intensities[1].Intensity, 5.0f);
    // Both edits go through the same scripted grid, so each shows the message once.
    EXPECT_EQ(shown, (std::vector<MessageNumber>{32200, 32200}));

    chlorination.Units().Find(c)->ResultsFileNumber = 1;
    chlorination.Units().Find(c)->PercentRemoval = 99.5f;
    ASSERT_EQ(chlorination.WriteResultsLine(EndSlot), 0);
    uv.Units().Find(v)->ResultsFileNumber = 2;
    uv.Units().Find(v)->EColiCount = 1200;
    ASSERT_EQ(uv.WriteResultsLine(EndSlot), 0);
    EXPECT_EQ(file.str(), "0.25, 99.5\r\n0.25, 1200\r\n");
}

TEST(ContactUnitTables, AUvUnitKeepsItsReportingChoiceWithTheRunAndAChlorinationTankDoesNot)
{
    // Declared before the database so that it is destroyed after it: the connection is closed
    // before the folder goes.
    TempFolder folder;
    SQLite::Database db(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
    ProgramState state;
    // This is the option the chlorination tank falls back on when read, although its own flag is
    // stored as false below.
    state.processResults = true;
    UnitServices services;
    services.worksDatabase = [&db]() -> SQLite::Database& { return db; };
    services.state = &state;
    services = StandInServices(services);
    Chlorination chlorination(services);
    UV uv(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(chlorination.NewUnit(Works, id, name, 0));
    ASSERT_TRUE(uv.NewUnit(Works, id, name, 0));
    ChlorinationRecord& c = chlorination.Units().At(1);
    c.Volume = 50;
    c.Report = FlagFalse;
    c.KillRate = 0.8f;
    c.CalibrationDefault = FlagFalse;
    UVRecord& u = uv.Units().At(1);
    u.Volume = 5;
    u.Report = FlagFalse;
    u.operation.rows[0].Intensity = 12;
    {
        // The transaction rolls back if it is destroyed without a commit, and the modules below
        // would then find no rows.
        SQLite::Transaction transaction(db);
        chlorination.WriteUnits(Works);
        chlorination.WriteOperationTables(Works, TheRun);
        chlorination.WriteCalibSwgTables(Works, TheRun);
        uv.WriteUnits(Works);
        uv.WriteOperationTables(Works, TheRun);
        uv.WriteCalibSwgTables(Works, TheRun);
        transaction.commit();
    }
    // Fresh modules hold no units, so what they show after reading must have come from the
    // database.
    Chlorination chlorinationBack(services);
    UV uvBack(services);
    // The units come first because the run's tables fill in records that must already exist. The
    // reset comes before those tables so that it cannot overwrite what they load.
    for (UnitModule* module : std::initializer_list<UnitModule*>{&chlorinationBack, &uvBack}) {
        ASSERT_EQ(module->ReadUnits(Works), 0);
        ASSERT_EQ(module->ResetRunData(), 0);
        ASSERT_EQ(module->ReadOperationTables(Works, TheRun), 0);
        ASSERT_EQ(module->ReadCalibSwgTables(Works, TheRun), 0);
    }
    const ChlorinationRecord& cb = chlorinationBack.Units().At(1);
    EXPECT_EQ(cb.Volume, 50.0f);
    // A float survives widening to a double and narrowing again unchanged, so 0.8f can be compared
    // exactly.
    EXPECT_EQ(cb.KillRate, 0.8f);
    EXPECT_EQ(cb.CalibrationDefault, FlagFalse);
    EXPECT_NE(cb.Report, 0) << "the option's value";
    const UVRecord& ub = uvBack.Units().At(1);
    EXPECT_EQ(ub.Volume, 5.0f);
    EXPECT_EQ(ub.operation.rows[0].Intensity, 12.0f);
    EXPECT_EQ(ub.CalibrationDefault, FlagTrue);
    EXPECT_EQ(ub.Report, FlagFalse) << "its own choice";

    chlorinationBack.DeleteWorksData(Works);
    uvBack.DeleteWorksData(Works);
    // The delete calls take only the works number, yet the run's rows must go as well. The count
    // has no filter, so a row left by any works or run would fail it.
    for (const char* table : {"CL2Tank", "CL2TankOperation", "CL2TankCalibSwg", "UVTank", "UVTankOperation"}) {
        SQLite::Statement q(db, std::string("SELECT count(*) FROM ") + table);
        q.executeStep();
        EXPECT_EQ(q.getColumn(0).getInt(), 0) << table;
    }
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// Each failure of the three kinds finds a text that names its own kind.
TEST(DisinfectionMessages, EveryFailureHasAnEntryOfItsOwn)
{
    const MessageCatalogue& catalogue = MessageCatalogue::Standard();
    const struct {
        std::vector<MessageNumber> numbers;
        std::string_view kind;
        // The search is case sensitive, and leaving off the first letter lets "isinfection" match
        // the word with or without a capital.
        const char* named;
    } kinds[] = {
        {{10985, 10986, 10989, 10990, 10991, 10992, 10994, 10995, 10997, 10998, 10999, 11000}, {}, "isinfection"},
        {{chlorination_message::VolumeNotPositive, chlorination_message::LinkMissing,
          chlorination_message::InitialNotFound, chlorination_message::InitialiseFailed, 12694, 12695, 12697, 12698,
          12699, chlorination_message::UnknownModel, chlorination_message::ReadUnits},
         "chlorination tank",
         "chlorination tank"},
        {{uv_message::VolumeNotPositive, uv_message::LinkMissing, uv_message::InitialNotFound,
          uv_message::InitialiseFailed, 12674, 12675, 12677, 12678, 12679, uv_message::UnknownModel,
          uv_message::ReadUnits},
         {},
         "UV unit"},
    };
    for (const auto& k : kinds)
        for (MessageNumber n : k.numbers) {
            SCOPED_TRACE(n);
            const MessageEntry* entry = catalogue.Find(n, k.kind);
            // Must stop the test, because the next line dereferences the entry.
            ASSERT_NE(entry, nullptr);
            EXPECT_NE(entry->text.find(k.named), std::string::npos) << entry->text;
        }
}

}  // namespace
}  // namespace velda::frontend::testing
