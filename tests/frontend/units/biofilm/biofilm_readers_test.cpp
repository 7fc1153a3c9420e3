// What the biofilm modules' run-data readers answer: a warm start's schedule
// shift moves every unit's schedule or none and says that the schedule could not
// be moved; a reader that cannot read a table answers the module's own number;
// a warm start without a unit's end state says so once and starts it from its
// defaults.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/message_catalogue.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/biofilm/aerated_filter.h"
#include "units/biofilm/biofilm_tables.h"
#include "units/biofilm/contactor.h"
#include "units/biofilm/fluid_bed.h"
#include "units/biofilm/trickling_filter.h"
#include "frontend/units/framework/stand_in_services.h"

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <memory>

namespace velda::frontend::testing {
namespace {

constexpr WorksId Works = 4;
constexpr RunId TheRun = 3;

class BiofilmReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services = StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.errors = &errors;
    }

    static void Schedule(BiofilmRecord& unit, std::initializer_list<float> hours)
    {
        unit.operation.rows.clear();
        for (float h : hours) {
            BiofilmOperationRow row;
            row.TimeIndex = static_cast<std::int16_t>(unit.operation.rows.size());
            row.Hours = h;
            row.RPM = h + 1;
            unit.operation.rows.push_back(row);
        }
    }

    static std::vector<float> Hours(const BiofilmRecord& unit)
    {
        std::vector<float> hours;
        for (const BiofilmOperationRow& row : unit.operation.rows)
            hours.push_back(row.Hours);
        return hours;
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    ProgramState state;
    UnitServices services;
    ScriptedUserInterface ui;
    Diagnostics diagnostics{state};
    bError errors{ui, diagnostics};
};

// Two contactors, the second with no row in force at the new start: neither is
// shifted, and the message speaks of the schedule. Once both have a row in
// force both are shifted.
TEST_F(BiofilmReadersTest, AWarmStartShiftsEveryScheduleOrNone)
{
    for (BiofilmKind kind : {BiofilmKind::Rbc, BiofilmKind::Sbc}) {
        SCOPED_TRACE(kind == BiofilmKind::Rbc ? "RBC" : "SBC");
        Contactor module(services, kind);
        UnitId first = 0, second = 0;
        std::string name;
        ASSERT_TRUE(module.NewUnit(Works, first, name, 0));
        ASSERT_TRUE(module.NewUnit(Works, second, name, 0));
        Schedule(*module.Units().Find(first), {0, 24, 48, 72});
        Schedule(*module.Units().Find(second), {5, 40});
        const MessageNumber refused = kind == BiofilmKind::Rbc ? ScheduleNotShifted::Rbc : ScheduleNotShifted::Sbc;
        EXPECT_EQ(module.ShiftOperationData(2), refused);
        EXPECT_EQ(Hours(*module.Units().Find(first)), (std::vector<float>{0, 24, 48, 72})) << "not shifted either";
        EXPECT_EQ(Hours(*module.Units().Find(second)), (std::vector<float>{5, 40}));
        const MessageEntry* text = MessageCatalogue::Standard().Find(refused);
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text.find("schedule"), std::string::npos) << text->text;

        Schedule(*module.Units().Find(second), {0, 40});
        EXPECT_EQ(module.ShiftOperationData(30), 0);
        EXPECT_EQ(Hours(*module.Units().Find(first)), (std::vector<float>{0, 18, 42}));
        EXPECT_EQ(module.Units().Find(first)->operation.rows[0].RPM, 25) << "the row in force at 30 h";
        EXPECT_EQ(module.Units().Find(first)->operation.rows[2].TimeIndex, 2);
        EXPECT_EQ(Hours(*module.Units().Find(second)), (std::vector<float>{0, 10}));
    }

    AeratedFilter bafs(services);
    UnitId baf = 0;
    std::string name;
    ASSERT_TRUE(bafs.NewUnitOfVariant(Works, baf, name, 0, 0));
    bafs.Units().Find(baf)->operation.rows.clear();
    EXPECT_EQ(bafs.ShiftOperationData(0), ScheduleNotShifted::Baf) << "a unit without a schedule";
}

// A reader that cannot read its table answers the module's own run-data number,
// whichever unit and table it fails on.
TEST_F(BiofilmReadersTest, AReaderThatCannotReadItsTablesAnswersTheModulesNumber)
{
    Contactor rbc(services, BiofilmKind::Rbc), sbc(services, BiofilmKind::Sbc);
    FluidisedBed bed(services);
    AeratedFilter baf(services);
    TricklingFilter filter(services);
    UnitId id = 0;
    std::string name;
    for (UnitModule* module : std::initializer_list<UnitModule*>{&rbc, &sbc, &bed, &filter}) {
        ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
        ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    }
    ASSERT_TRUE(baf.NewUnitOfVariant(Works, id, name, 0, 0));
    ASSERT_TRUE(baf.NewUnitOfVariant(Works, id, name, 1, 0));

    struct Case {
        UnitModule* module;
        BiofilmKind kind;
        const char* table;
    };
    const Case cases[] = {
        {&rbc, BiofilmKind::Rbc, "RBCCalibSwg"},
        {&sbc, BiofilmKind::Sbc, "SBCOperation"},
        {&bed, BiofilmKind::FluidBed, "FluidBedLayerInitial"},
        {&baf, BiofilmKind::Baf, "BAFTankCalibUnit"},
        {&filter, BiofilmKind::TricklingFilter, "BiofilterCalibSwg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        auto readAll = [&c] {
            MessageNumber answered = 0;
            for (auto read :
                 {&UnitModule::ReadInitialTables, &UnitModule::ReadCalibSwgTables, &UnitModule::ReadCalibUnitTables})
                if (MessageNumber n = (c.module->*read)(Works, TheRun))
                    answered = n;
            if (c.module->Offers(UnitRole::ReadOperationTables))
                if (MessageNumber n = c.module->ReadOperationTables(Works, TheRun))
                    answered = n;
            return answered;
        };
        EXPECT_EQ(readAll(), 0) << "every table there";
        db->exec(std::string("DROP TABLE ") + c.table);
        EXPECT_EQ(readAll(), TablesOf(c.kind).readRun);
    }
}

// A warm start from a run without end states: each module says so once per
// unit, with its own text, and the unit starts from its defaults.
TEST_F(BiofilmReadersTest, AWarmStartWithoutAnEndStateSaysSoAndStartsFromTheDefaults)
{
    FluidisedBed bed(services);
    TricklingFilter filter(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(bed.NewUnit(Works, id, name, 0));
    bed.Units().At(1).stages.At(1, StartSlot).C(2) = 77;
    ASSERT_TRUE(filter.NewUnit(Works, id, name, 0));
    filter.Units().At(1).stages.At(1, StartSlot).SolBOD = 77;
    EXPECT_EQ(bed.ReadEndState(Works, TheRun), 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes.back().text.find("Fluidised biological bed warmstart"), std::string::npos);
    EXPECT_NE(bed.Units().At(1).stages.At(1, StartSlot).C(2), 77);
    EXPECT_EQ(filter.ReadEndState(Works, TheRun), 0);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_NE(ui.boxes.back().text.find("Warm start biofilter data missing"), std::string::npos);
    EXPECT_NE(filter.Units().At(1).stages.At(1, StartSlot).SolBOD, 77);
}

}  // namespace
}  // namespace velda::frontend::testing
