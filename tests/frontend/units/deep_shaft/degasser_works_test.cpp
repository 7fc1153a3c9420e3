// The degasser in a works database made from the shipped template and edited
// through the shipped dialog databases: its pressures in inches of mercury with
// US units, its report section, a stored schedule longer than a unit holds,
// and a failed save of its definitions told by a number of its own.

#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "frontend/units/framework/stand_in_services.h"
#include "shell/message_catalogue.h"
#include "shell/program_state.h"
#include "shell/works_database.h"
#include "units/deep_shaft/degasser.h"
#include "units/framework/unit_dispatchers.h"
#include "units/framework/unit_registry.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <memory>

namespace velda::frontend::testing {
namespace {

constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

class DegasserWorksTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        us = GetParam();
        dialogs = DialogDatabase::Open(BuiltProgramFolder() / (us ? "DIALOGUS.MDB" : "DIALOG.MDB"));
        dialogs->OpenCursors();
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services.state = &state;
        services.usUnits = &us;
        services = StandInServices(services);
        services.readDialogItems = [this](std::int16_t owner, std::int16_t number, DialogItems& items) {
            return ReadDialogItems(*dialogs, owner, number, items);
        };
        services.showGrid = [this](const std::string&, const DialogItems& items, std::vector<std::string>&,
                                   DialogTable& table, std::int16_t, bool) -> std::int16_t {
            for (const DialogItem& item : items)
                prompts.push_back(item.Prompt);
            shown = table;
            if (!editGrid)
                return 0;
            editGrid(table);
            return 1;
        };
        services.printSection = [this](const ReportSection& section) { sections.push_back(section); };
        services.showMessage = [this](MessageNumber n) {
            messages.push_back(n);
            return 1;
        };
        module = std::make_unique<Degasser>(services);
    }

    UnitId Make()
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(module->NewUnit(Works, id, name, -1));
        return id;
    }

    void Save()
    {
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    std::unique_ptr<DialogDatabase> dialogs;
    bool us = false;
    ProgramState state;
    UnitServices services;
    std::unique_ptr<Degasser> module;
    std::vector<std::string> prompts;
    DialogTable shown;
    std::function<void(DialogTable&)> editGrid;
    std::vector<ReportSection> sections;
    std::vector<MessageNumber> messages;
};

// 760 mmHg is 29.9213 inHg; 30 inHg entered is 762 mmHg kept.
TEST_P(DegasserWorksTest, PressuresAreKeptInMmHgAndShownInTheUnitsChosen)
{
    const UnitId id = Make();
    editGrid = [this](DialogTable& table) {
        table[1][0] = DialogValue(5.0);
        table[1][1] = DialogValue(us ? 30.0 : 762.0);
    };
    EXPECT_EQ(module->EditOperation(id), FlagTrue);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1], us ? "Operating pressure (inHg)" : "Operating pressure (mmHg)");
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_NEAR(shown[0][1].number(), us ? 29.9213 : 760, 1e-4);
    const DegasserRecord& u = module->Units().At(1);
    ASSERT_EQ(u.operation.rows.size(), 2u);
    EXPECT_NEAR(u.operation.rows[1].OperatingPressure, 762, 1e-3);

    // The report: the operation grid for the codes 10 and 30, titled with the name.
    module->PrintReport(30);
    ASSERT_EQ(sections.size(), 1u);
    const ReportSection& s = sections[0];
    EXPECT_EQ(s.kind, ReportSection::Kind::Table);
    EXPECT_EQ(s.title, u.Name);
    ASSERT_EQ(s.columnTitles.size(), 11u);
    EXPECT_EQ(s.columnTitles[0], "Initial");
    EXPECT_EQ(s.columnTitles[10], "Change 10");
    ASSERT_EQ(s.table.size(), 2u);
    EXPECT_DOUBLE_EQ(s.table[0][1].number(), 5);
    EXPECT_NEAR(s.table[1][0].number(), us ? 29.9213 : 760, 1e-4);
    EXPECT_NEAR(s.table[1][1].number(), us ? 30 : 762, 1e-4);
    EXPECT_TRUE(s.table[1][2].text().empty()) << "rows beyond the schedule are empty";
    module->PrintReport(10);
    EXPECT_EQ(sections.size(), 2u);
    for (std::int16_t code : {20, 50, 70, 90})
        module->PrintReport(code);
    EXPECT_EQ(sections.size(), 2u) << "other codes print nothing";
}

INSTANTIATE_TEST_SUITE_P(SiAndUs, DegasserWorksTest, ::testing::Bool());

class DegasserStoredTest : public DegasserWorksTest {};

TEST_P(DegasserStoredTest, AStoredScheduleLongerThanAUnitHoldsIsRefusedWithTheReadMessage)
{
    const UnitId id = Make();
    Save();
    {
        SQLite::Statement add(*db, "INSERT INTO DegasserOperation (WorksID, RunID, "
                                   "DegasserID, TimeIndex, Hours, "
                                   "OperatingPressure) VALUES (?, ?, ?, ?, ?, 700)");
        for (int row = 1; row < 12; ++row) {
            add.bind(1, Works);
            add.bind(2, TheRun);
            add.bind(3, id);
            add.bind(4, row);
            add.bind(5, 2.0 * row);
            add.exec();
            add.reset();
        }
    }
    auto back = std::make_unique<Degasser>(services);
    ASSERT_EQ(back->ReadUnits(Works), 0);
    ASSERT_EQ(back->ResetRunData(), 0);
    EXPECT_EQ(back->ReadRunData(Works, TheRun), 12177);
    EXPECT_EQ(back->Units().At(1).operation.rows.size(), 11u);
    EXPECT_EQ(back->ReadOperationTables(Works, TheRun), 12177);
    EXPECT_EQ(back->Units().At(1).operation.rows.size(), 11u);
    EXPECT_FLOAT_EQ(back->Units().At(1).operation.rows[10].Hours, 20);

    // Eleven rows are a whole schedule.
    db->exec("DELETE FROM DegasserOperation WHERE TimeIndex = 11");
    EXPECT_EQ(back->ReadOperationTables(Works, TheRun), 0);
    EXPECT_EQ(back->Units().At(1).operation.rows.size(), 11u);
}

// A save of the definitions that fails says "write", not "read".
TEST_P(DegasserStoredTest, AFailedSaveOfTheDefinitionsIsToldByItsOwnNumber)
{
    UnitModuleRegistry registry;
    registry.Add(std::make_unique<Degasser>(services));
    auto& degassers = dynamic_cast<Degasser&>(*registry.Find("Degasser"));
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(degassers.NewUnit(Works, id, name, -1));
    WRITE write(registry, services);
    EXPECT_TRUE(write.WriteWorksModelData(Works).ok());
    db->exec("DROP TABLE Degasser");
    const DispatchOutcome failed = write.WriteWorksModelData(Works);
    EXPECT_EQ(failed.number, 12181);
    const MessageEntry* entry = MessageCatalogue::Standard().Find(12181);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text, "Unable to write Degasser data to the database");
}

INSTANTIATE_TEST_SUITE_P(Si, DegasserStoredTest, ::testing::Values(false));

}  // namespace
}  // namespace velda::frontend::testing
