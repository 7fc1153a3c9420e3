// The two pH adjusters: their engine records and operation slices, the
// schedule grid, the connection check, their tables in a works made from the
// shipped template, and the catalogue entries of their failures.

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_test_support.h"

#include "dialogs/dialog_reader.h"
#include "shell/message_catalogue.h"
#include "shell/works_database.h"
#include "units/chemicals/kill_unit.h"
#include "units/chemicals/ozone_unit.h"
#include "units/chemicals/ph_adjusters.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Tests the two pH adjusters from three sides: what they put into the engine arrays, what the
// schedule grid does with typed cells, and what their tables hold after saving, reopening and
// deleting. The in-memory fixture records the messages a module shows; the table fixture gives
// modules a real works database. Later tests take in the kill and ozone modules too, since these
// share the limit on schedule rows and the rules for a pasted unit. Stored data is read in the
// order ReadUnits, ResetRunData, then the schedule.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

class PhAdjusterTest : public ::testing::Test {
protected:
    PhAdjusterTest() : pass(arrays)
    {
        services = StandInServices();
        // Notes the message number and answers 1 at once, so a test can check which messages came
        // up and in what order.
        services.showMessage = [this](MessageNumber n) {
            shown.push_back(n);
            return 1;
        };
        // Link 1 becomes stream 101, so a link number packed by mistake in place of a stream
        // number would show.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    std::vector<MessageNumber> shown;
    UnitServices services;
    // Must stay above pass, which the constructor binds to it; members are built in declaration
    // order.
    EngineArrays arrays;
    EnginePass pass;
};

// Takes flow before conc, the reverse of the packed order: Row(1, 10, 4, 2, 0, 3, 50) packs as 4,
// 2, 0, 50, 3. Index and hours decide which row is in force and are not packed.
PhAdjustRow Row(std::int16_t index, float hours, float chemical, float method, float dose, float flow, float conc)
{
    PhAdjustRow r;
    r.TimeIndex = index;
    r.Hours = hours;
    r.Chemical = chemical;
    r.Method = method;
    r.Dose = dose;
    r.Flow = flow;
    r.Conc = conc;
    return r;
}

TEST_F(PhAdjusterTest, PacksTheRowInForceAsFiveValuesStrengthBeforeFlow)
{
    PhAdjuster module(services);
    PhAdjustRecord unit;
    unit.ID = 1;
    unit.Model = 1;
    unit.LinkIDs = {1, 2};
    unit.operation.rows = {Row(0, 0, 1, 1, 2, 0, 0), Row(1, 10, 4, 2, 0, 3, 50)};
    module.Units().Append(unit);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 1);
    const ProcessRecord& record = arrays.processTable[0];
    EXPECT_EQ(record.field(process_field::ModelCode), PhAdjusterModelCode);
    // Links 1 and 2 pass through the lookup and give streams 101 and 102. The unused second inlet
    // stays 0.
    EXPECT_EQ(record.field(VELDA_PR_INLET_1), 101);
    EXPECT_EQ(record.field(VELDA_PR_INLET_2), 0);
    EXPECT_EQ(record.field(VELDA_PR_OUTLET_1), 102);
    EXPECT_EQ(record.field(process_field::States), 0);
    EXPECT_EQ(record.field(process_field::Outputs), 0);
    EXPECT_EQ(arrays.parameters.count, 0);
    // 9.99 and 10 lie on either side of the change, which takes effect at its own hour. Hour 30
    // shows that the last row stays in force with no end.
    const std::vector<std::pair<double, std::vector<double>>> cases = {
        {0, {1, 1, 2, 0, 0}}, {9.99, {1, 1, 2, 0, 0}}, {10, {4, 2, 0, 50, 3}}, {30, {4, 2, 0, 50, 3}}};
    for (const auto& [hours, packed] : cases) {
        SCOPED_TRACE(hours);
        // Cleared for each hour so that packing begins at the first process and slot; the count of
        // 5 below would otherwise grow with every case.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(module.PackOperation(pass), 0);
        ASSERT_EQ(arrays.operation.count, 5);
        EXPECT_EQ(std::vector<double>(arrays.operation.values.begin(), arrays.operation.values.begin() + 5), packed);
        // Packing also writes the slice start into the process record. Starts count from 1, so 1
        // means values[0].
        EXPECT_EQ(arrays.processTable[0].field(process_field::Operation), 1);
    }
}

TEST_F(PhAdjusterTest, AUnitWithoutScheduleRowsPacksTheResetRowAndAnUnknownModelIsRefused)
{
    PhAdjuster module(services);
    PhAdjustRecord unit;
    unit.ID = 1;
    unit.Model = 1;
    unit.LinkIDs = {1, 2};
    // The record is appended with no schedule rows, unlike one made by NewUnit, which starts with
    // a default row.
    module.Units().Append(unit);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    arrays.processCount = 0;
    ASSERT_EQ(module.PackOperation(pass), 0);
    // The row used in place of a missing one has reagent 1, method 1 and no dose, flow or
    // strength.
    EXPECT_EQ(std::vector<double>(arrays.operation.values.begin(), arrays.operation.values.begin() + 5),
              (std::vector<double>{1, 1, 0, 0, 0}));

    PhAdjuster other(services);
    unit.Model = 2;
    other.Units().Append(unit);
    // A second set of arrays and a second pass keep the process registered above out of this
    // check.
    EngineArrays fresh;
    EnginePass second(fresh);
    second.streamOfLink = pass.streamOfLink;
    // An unknown model stops the unit at registration with a message number, before packing is
    // reached.
    EXPECT_EQ(other.RegisterProcesses(second), ph_message::UnknownModel);
}

TEST_F(PhAdjusterTest, TheGridDropsARowOutOfOrderAndBlankCellsTakeZero)
{
    services.readDialogItems = [](std::int16_t, std::int16_t, DialogItems& items) {
        // One item for each grid column: hours, reagent, method, dose, flow and strength.
        items = DialogItems(6);
        return true;
    };
    services.showGrid = [](const std::string&, const DialogItems&, std::vector<std::string>& titles, DialogTable& table,
                           std::int16_t help, bool) -> std::int16_t {
        EXPECT_EQ(titles.size(), PhScheduleCapacity);
        // The titles count from 0 and row 0 is the start of the schedule, so index 10 is titled
        // "Change 10".
        EXPECT_EQ(titles[10], "Change 10");
        EXPECT_EQ(help, 5210);
        const DialogValue blank{std::string()};
        // Hour 3 is typed into the first row on purpose: it is stored as hour 0, because some row
        // has to be in force from the start.
        table[0] = {DialogValue(3.0), DialogValue(2.0), DialogValue(1.0), DialogValue(4.0), blank, blank};
        table[1] = {DialogValue(5.0), DialogValue(5.0), DialogValue(2.0), blank, DialogValue(1.0), DialogValue(9.0)};
        // Hour 2 comes after hour 5 in the row above, so this row breaks the rising order and is
        // the one dropped.
        table[2] = {DialogValue(2.0), DialogValue(1.0), DialogValue(1.0), DialogValue(7.0), blank, blank};
        return 1;
    };
    PhAdjuster module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "pH adjuster 1");
    EXPECT_EQ(module.EditOperation(id), FlagTrue);
    // One message for the one dropped row. The edit still returns FlagTrue and keeps the rows
    // before it.
    EXPECT_EQ(shown, (std::vector<MessageNumber>{32200}));
    const auto& rows = module.Units().Find(id)->operation.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Hours, 0.0f);  // the first row is always in force from the start
    EXPECT_EQ(rows[0].Chemical, 2.0f);
    EXPECT_EQ(rows[0].Dose, 4.0f);
    EXPECT_EQ(rows[0].Flow, 0.0f);
    EXPECT_EQ(rows[1].Hours, 5.0f);
    EXPECT_EQ(rows[1].Chemical, 5.0f);
    EXPECT_EQ(rows[1].Method, 2.0f);
    // This dose cell was blank, while the cells after it kept their typed values, so a blank does
    // not shift the row.
    EXPECT_EQ(rows[1].Dose, 0.0f);
    EXPECT_EQ(rows[1].Conc, 9.0f);
}

// With the shipped dialog rows the reagent and the method are lists: a cell shows the entry at the
// row's number, the chosen entry's position is stored, and a text not in the list keeps the number.
TEST_F(PhAdjusterTest, TheGridShowsReagentAndMethodFromTheirListsAndStoresThePositionsChosen)
{
    std::unique_ptr<DialogDatabase> dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
    dialogs->OpenCursors();
    // Holds dialogs by reference, so the database has to stay open for as long as the module may
    // ask for items.
    services.readDialogItems = [&dialogs](std::int16_t owner, std::int16_t number, DialogItems& items) {
        return ReadDialogItems(*dialogs, owner, number, items);
    };
    services.showGrid = [](const std::string&, const DialogItems& items, std::vector<std::string>&, DialogTable& table,
                           std::int16_t, bool) -> std::int16_t {
        EXPECT_EQ(items.at(1).ControlType, DialogControlType::Combobox);
        // The stored numbers are positions counted from 1: reagent 2 shows as "Lime", reagent 4 as
        // "Hydrochloric acid" and method 1 as "Dose".
        EXPECT_EQ(table[0][1].text(), "Lime");
        EXPECT_EQ(table[0][2].text(), "Dose");
        EXPECT_EQ(table[1][1].text(), "Hydrochloric acid");
        EXPECT_EQ(table[1][2].text(), "Flow and strength");
        // The dose column has no list here, so its cell shows the number itself as text.
        EXPECT_EQ(table[1][3].text(), "0");
        // The grid answers every cell as the text it shows.
        table[0][1] = DialogValue("Sulphuric acid");
        table[1][1] = DialogValue("Caustic soda");
        table[1][2] = DialogValue("Dose");
        // Row 2 was not in the schedule. Filling its cells adds a third row, with the numbers read
        // from their texts and the empty dose taken as 0.
        table[2] = {DialogValue("20"),
                    DialogValue("Sodium bicarbonate"),
                    DialogValue("Flow and strength"),
                    DialogValue(""),
                    DialogValue("2"),
                    DialogValue("30")};
        return 1;
    };
    PhAdjuster module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    module.Units().Find(id)->operation.rows = {Row(0, 0, 2, 1, 1.5f, 0, 0), Row(1, 10, 4, 2, 0, 3, 50)};
    EXPECT_EQ(module.EditOperation(id), FlagTrue);
    // Hours 0, 10 and 20 rise, so no row is dropped. The unmatched reagent text is passed over
    // without a message.
    EXPECT_TRUE(shown.empty());
    const auto& rows = module.Units().Find(id)->operation.rows;
    ASSERT_EQ(rows.size(), 3u);
    // "Sulphuric acid" is the fifth entry, so the stored 2 becomes 5.
    EXPECT_EQ(rows[0].Chemical, 5.0f);
    EXPECT_EQ(rows[0].Method, 1.0f);
    EXPECT_EQ(rows[0].Dose, 1.5f);
    EXPECT_EQ(rows[1].Chemical, 4.0f);  // "Caustic soda" is no entry of the list
    // The method changes from 2 to 1 although the reagent text in the same row was not accepted:
    // cells are taken one by one.
    EXPECT_EQ(rows[1].Method, 1.0f);
    EXPECT_EQ(rows[2].Hours, 20.0f);
    EXPECT_EQ(rows[2].Chemical, 3.0f);
    EXPECT_EQ(rows[2].Method, 2.0f);
    EXPECT_EQ(rows[2].Flow, 2.0f);
    EXPECT_EQ(rows[2].Conc, 30.0f);
}

TEST_F(PhAdjusterTest, TheDosingAdjusterRegistersTheMixingCodeAndNeedsAllThreeLinks)
{
    PhAdjuster2 module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "pH adjuster 1");
    // This kind takes its dose from a stream and has no schedule to edit, so the role is not
    // offered.
    EXPECT_FALSE(module.Offers(UnitRole::EditOperation));
    // The middle link is the dosing stream. Leaving just that one at 0 shows that the check covers
    // it as well as the inflow and the outflow.
    const std::vector<LinkId> missingDose = {4, 0, 6};
    module.SetLinks(id, missingDose);
    EXPECT_EQ(module.CheckConnections(), ph_message::LinkMissing);
    const std::vector<LinkId> all = {4, 5, 6};
    module.SetLinks(id, all);
    EXPECT_EQ(module.CheckConnections(), 0);
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    const ProcessRecord& record = arrays.processTable[0];
    EXPECT_EQ(record.field(process_field::ModelCode), PhAdjuster2ModelCode);
    EXPECT_EQ(record.field(VELDA_PR_INLET_1), 104);
    // Link 5, the dosing stream, goes to the second inlet, which the scheduled adjuster leaves at
    // 0.
    EXPECT_EQ(record.field(VELDA_PR_INLET_2), 105);
    EXPECT_EQ(record.field(VELDA_PR_OUTLET_1), 106);
    arrays.processCount = 0;
    ASSERT_EQ(module.PackOperation(pass), 0);
    // No operation values are packed, yet PackOperation succeeds.
    EXPECT_EQ(arrays.operation.count, 0);
}

TEST(PhAdjusterMessages, EveryFailureHasAnEntryOfItsOwn)
{
    const MessageCatalogue& catalogue = MessageCatalogue::Standard();
    for (MessageNumber n :
         {ph_message::DefinitionsNotRead, ph_message::ShiftFailed, ph_message::LinkMissing, ph_message::DefaultsFailed,
          ph_message::NotCreated, ph_message::UnknownModel, ph_message::ScheduleNotRead}) {
        SCOPED_TRACE(n);
        const MessageEntry* entry = catalogue.Find(n);
        // Has to be an ASSERT: the next line reads through the pointer.
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->text.find("pH adjuster"), std::string::npos) << entry->text;
        // Exactly one entry, so none of these numbers is also used for some other message.
        EXPECT_EQ(catalogue.EntriesOf(n).size(), 1u);
    }
}

class PhAdjusterTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        // Set before StandInServices receives the struct, so the services it returns are built on
        // this database. The lambda looks db up at each call.
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services = StandInServices(services);
    }

    int Rows(const std::string& table)
    {
        // The table name cannot be a bound parameter and is joined in. Rows of other works are
        // left out, which the deletion test relies on.
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Takes the base class so that the different kinds can be saved alike. Run data is written
    // only if the module offers it, and a throw before the commit rolls everything back.
    void Save(UnitModule& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        if (m.Offers(UnitRole::WriteRunData))
            m.WriteRunData(Works, TheRun);
        transaction.commit();
    }

    TempFolder folder;
    // Declared after folder, so the database is closed before the folder object is destroyed.
    std::unique_ptr<SQLite::Database> db;
    UnitServices services;
};

TEST_F(PhAdjusterTablesTest, BothKindsAreSavedReopenedAndDeletedWithTheWorks)
{
    auto module = MakePhAdjuster(services);
    UnitId id = 0, gone = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    ASSERT_TRUE(module->NewUnit(Works, gone, name, 0));
    const std::vector<LinkId> links = {7, 8};
    module->SetLinks(id, links);
    module->Units().Find(id)->operation.rows = {Row(0, 0, 2, 1, 1.5f, 0, 0), Row(1, 10, 4, 2, 0, 2, 30)};
    // Marked before the save, so this unit never reaches the tables: the counts below are one unit
    // and the two schedule rows of the other.
    module->MarkDeleted(gone, FlagTrue);
    Save(*module);
    EXPECT_EQ(Rows("pHAdjust"), 1);
    EXPECT_EQ(Rows("pHAdjustOperation"), 2);

    auto dosing = MakePhAdjuster2(services);
    ASSERT_TRUE(dosing->NewUnit(Works, id, name, 0));
    const std::vector<LinkId> three = {1, 2, 3};
    dosing->SetLinks(id, three);
    Save(*dosing);
    EXPECT_EQ(Rows("pHAdjust2"), 1);

    auto reopened = MakePhAdjuster(services);
    ASSERT_EQ(reopened->ReadUnits(Works), 0);
    ASSERT_EQ(reopened->ResetRunData(), 0);
    ASSERT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
    ASSERT_EQ(reopened->UnitCount(), 1);
    // Passes only because the links came back from the table; a unit without them is refused.
    EXPECT_EQ(reopened->CheckConnections(), 0);
    const auto& rows = reopened->Units().At(1).operation.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Dose, 1.5f);
    EXPECT_EQ(rows[1].Hours, 10.0f);
    EXPECT_EQ(rows[1].Chemical, 4.0f);
    EXPECT_EQ(rows[1].Conc, 30.0f);

    auto dosingReopened = MakePhAdjuster2(services);
    ASSERT_EQ(dosingReopened->ReadUnits(Works), 0);
    ASSERT_EQ(dosingReopened->UnitCount(), 1);
    EXPECT_EQ(dosingReopened->Units().At(1).LinkIDs, (std::array<LinkId, 3>{1, 2, 3}));

    // The dosing kind's schedule table is only ever deleted from, by run and by works.
    for (const char* row : {"(3, 2, 1, 0, 0)", "(3, 5, 1, 0, 0)", "(4, 2, 1, 0, 0)"})
        db->exec(std::string("INSERT INTO pHAdjust2Operation VALUES ") + row);
    // Of the three rows this removes the one for works 3 and run 2. The row of run 5 remains, so
    // the count for works 3 is 1.
    dosingReopened->DeleteRunData(Works, TheRun);
    EXPECT_EQ(Rows("pHAdjust2Operation"), 1);

    reopened->DeleteWorksData(Works);
    dosingReopened->DeleteWorksData(Works);
    for (const char* table : {"pHAdjust", "pHAdjustOperation", "pHAdjust2", "pHAdjust2Operation"})
        EXPECT_EQ(Rows(table), 0) << table;
    // Rows counts works 3 alone, so the row of works 4 is looked up separately to show that
    // deleting one works spares another.
    SQLite::Statement other(*db, "SELECT count(*) FROM pHAdjust2Operation WHERE WorksID = 4");
    ASSERT_TRUE(other.executeStep());
    EXPECT_EQ(other.getColumn(0).getInt(), 1);
}

TEST_F(PhAdjusterTablesTest, AWarmStartMovesTheScheduleAndAWorksWithoutTheTablesOpensWithNone)
{
    auto module = MakePhAdjuster(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    module->Units().Find(id)->operation.rows = {Row(0, 0, 1, 1, 1, 0, 0), Row(1, 10, 1, 1, 2, 0, 0),
                                                Row(2, 20, 1, 1, 3, 0, 0)};
    // At hour 12 the row of hour 10 is in force, so it becomes the first row at hour 0. The row of
    // hour 20 moves to 20 - 12 = 8 and is renumbered to index 1; the row of hour 0 is dropped.
    ASSERT_EQ(module->ShiftOperationData(12), 0);
    const auto& rows = module->Units().Find(id)->operation.rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Hours, 0.0f);
    EXPECT_EQ(rows[0].Dose, 2.0f);
    EXPECT_EQ(rows[1].Hours, 8.0f);
    EXPECT_EQ(rows[1].TimeIndex, 1);

    // Dropping both tables stands for a works that lacks them. The reads return 0 with no units,
    // so this does not count as a failure.
    db->exec("DROP TABLE pHAdjust");
    db->exec("DROP TABLE pHAdjust2");
    auto none = MakePhAdjuster(services);
    EXPECT_EQ(none->ReadUnits(Works), 0);
    EXPECT_EQ(none->UnitCount(), 0);
    auto none2 = MakePhAdjuster2(services);
    EXPECT_EQ(none2->ReadUnits(Works), 0);
    EXPECT_EQ(none2->UnitCount(), 0);
}

// The three scheduled dosing kinds: a stored schedule that fills the record reads whole, one row
// more is no schedule of the unit and the read fails with the kind's read message, leaving the
// schedule read before untouched.
struct ScheduledKind {
    // Serves only as the trace label that tells which kind failed.
    const char* module;
    std::function<std::unique_ptr<UnitModule>(UnitServices)> make;
    // The record types differ, so the base class cannot give the row count; each kind brings its
    // own function.
    std::function<std::size_t(UnitModule&, UnitId)> rows;
    const char* table;
    const char* unitColumn;
    const char* value;  // a value column of the rows
    std::size_t capacity;
};

template <class Module>
std::size_t ScheduleRowsOf(UnitModule& module, UnitId id)
{
    // The cast is not checked at run time, so the module must really be a Module. The list of
    // kinds keeps to this by pairing each maker with the counter of the same type.
    return static_cast<Module&>(module).Units().Find(id)->operation.rows.size();
}

TEST_F(PhAdjusterTablesTest, MoreScheduleRowsThanTheUnitHoldsAreRefusedWithTheReadMessage)
{
    // The column names go with the table in the same entry, since the insert below is put together
    // from them.
    const std::vector<ScheduledKind> kinds = {
        {"pH_Adjust", [](UnitServices s) { return std::unique_ptr<UnitModule>(MakePhAdjuster(std::move(s))); },
         ScheduleRowsOf<PhAdjuster>, "pHAdjustOperation", "pHAdjustID", "Dose", PhScheduleCapacity},
        {"BUGKILL", [](UnitServices s) { return std::unique_ptr<UnitModule>(MakeBUGKILL(std::move(s))); },
         ScheduleRowsOf<BUGKILL>, "BugKillOperation", "BugKillID", "Flow", KillScheduleCapacity},
        {"O3_PEROXIDE", [](UnitServices s) { return std::unique_ptr<UnitModule>(MakeO3_PEROXIDE(std::move(s))); },
         ScheduleRowsOf<O3_PEROXIDE>, "O3_PEROXIDEOperation", "O3_PEROXIDEID", "GasFlow", OzoneScheduleCapacity},
    };
    for (const ScheduledKind& kind : kinds) {
        SCOPED_TRACE(kind.module);
        std::unique_ptr<UnitModule> module = kind.make(services);
        UnitId id = 0;
        std::string name;
        ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
        Save(*module);
        // Saving stored the default row of the new unit. It is cleared so that the rows inserted
        // below are the whole schedule.
        db->exec(std::string("DELETE FROM \"") + kind.table + "\"");
        SQLite::Statement insert(*db, std::string("INSERT INTO \"") + kind.table + "\" (WorksID, RunID, \"" +
                                          kind.unitColumn + "\", TimeIndex, Hours, \"" + kind.value +
                                          "\") VALUES (?, ?, ?, ?, ?, ?)");
        // Row n gets index n, hour 2n and value 1 + n, so the hours rise and the number of rows is
        // the one thing that can be refused.
        auto addRow = [&](std::size_t row) {
            insert.bind(1, Works);
            insert.bind(2, TheRun);
            insert.bind(3, id);
            insert.bind(4, static_cast<int>(row));
            insert.bind(5, 2.0 * static_cast<double>(row));
            insert.bind(6, 1.0 + static_cast<double>(row));
            insert.exec();
            // A statement that has run to its end must be reset before it can be bound and run
            // again.
            insert.reset();
        };
        for (std::size_t row = 0; row < kind.capacity; ++row)
            addRow(row);

        std::unique_ptr<UnitModule> reopened = kind.make(services);
        ASSERT_EQ(reopened->ReadUnits(Works), 0);
        ASSERT_EQ(reopened->ResetRunData(), 0);
        ASSERT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
        // A schedule of exactly the capacity is still accepted; the limit is passed by the next
        // row.
        EXPECT_EQ(kind.rows(*reopened, id), kind.capacity);

        // Indices 0 to capacity - 1 are taken, so this adds the first row beyond the limit.
        addRow(kind.capacity);
        EXPECT_EQ(reopened->ReadOperationTables(Works, TheRun), ph_message::ScheduleNotRead);
        // The same module still holds the rows of its earlier successful read, so the failed read
        // did not replace them in part.
        EXPECT_EQ(kind.rows(*reopened, id), kind.capacity);
        // A new module has no earlier schedule to fall back on, and ReadRunData must pass on the
        // same message as the direct table read.
        std::unique_ptr<UnitModule> crowded = kind.make(services);
        ASSERT_EQ(crowded->ReadUnits(Works), 0);
        ASSERT_EQ(crowded->ResetRunData(), 0);
        EXPECT_EQ(crowded->ReadRunData(Works, TheRun), ph_message::ScheduleNotRead);
    }
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

// A pasted unit of any of the scheduled dosing kinds has none of its source's links and starts
// on the default schedule (and calibration); the source keeps what it had.
template <class Module, class Edit, class Check>
void ExpectPastedUnconnectedOnDefaults(Module& module, std::vector<LinkId> links, const std::string& copyName,
                                       Edit edit, Check onDefaults)
{
    UnitId id = 0, copy = 0;
    std::string name;
    // A source of 0 asks for a new unit on the defaults; the later call passes the first unit's id
    // to paste from it.
    ASSERT_TRUE(module.NewUnit(3, id, name, 0));
    module.SetLinks(id, links);
    {
        // The reference ends with this block, so none is held across the next NewUnit, which adds
        // a record to the same list.
        auto& source = *module.Units().Find(id);
        // A second row makes the source's schedule differ from the default one, so the row counts
        // 1 and 2 below tell the copy from the source.
        source.operation.rows.push_back(source.operation.rows[0]);
        source.operation.rows[1].TimeIndex = 1;
        source.operation.rows[1].Hours = 5;
        edit(source);
    }
    ASSERT_TRUE(module.NewUnit(3, copy, name, id));
    EXPECT_EQ(name, copyName);
    for (LinkId link : module.Units().Find(copy)->LinkIDs)
        EXPECT_EQ(link, NoLink);
    EXPECT_EQ(module.Units().Find(copy)->operation.rows.size(), 1u);
    EXPECT_EQ(module.Units().Find(id)->operation.rows.size(), 2u);
    // Looks the copy up again and leaves the kind's own fields to the caller, since the record
    // types differ.
    onDefaults(*module.Units().Find(copy));
    // The source is connected, so it is the unlinked copy that makes the check fail.
    EXPECT_NE(module.CheckConnections(), 0);
}

TEST(DosingUnitCopies, APastedUnitStartsUnconnected)
{
    auto ph = MakePhAdjuster(StandInServices());
    ExpectPastedUnconnectedOnDefaults(
        *ph, {1, 2}, "pH adjuster 2", [](PhAdjustRecord& u) { u.operation.rows[0].Dose = 3; },
        [](const PhAdjustRecord& u) { EXPECT_EQ(u.operation.rows[0].Dose, 0.0f); });
    // The source keeps its dose of 3 while the copy has 0, so resetting the copy did not reach
    // back into the unit it came from.
    EXPECT_EQ(ph->Units().At(1).operation.rows[0].Dose, 3.0f);
    auto kill = MakeBUGKILL(StandInServices());
    ExpectPastedUnconnectedOnDefaults(
        *kill, {1, 2}, "Acid stripper 2",
        [](BUGKILLRecord& u) {
            // Both the value and its flag are changed, as a copy that reset just one of them would
            // contradict itself.
            u.fXS = 0.5f;
            u.CalibrationDefault = FlagFalse;
        },
        [](const BUGKILLRecord& u) {
            EXPECT_EQ(u.fXS, 0.2f);
            EXPECT_EQ(u.CalibrationDefault, FlagTrue);
        });
    auto ozone = MakeO3_PEROXIDE(StandInServices());
    ExpectPastedUnconnectedOnDefaults(
        *ozone, {1, 2}, "O2-H2O2 unit 2",
        [](O3_PEROXIDERecord& u) {
            u.OxidationMode = 2;
            u.simple = 0.7f;
            u.operation.rows[0].O3_Conc = 90;
            u.CalibrationDefault = FlagFalse;
        },
        [](const O3_PEROXIDERecord& u) {
            // Mode 1 is the default. The copy loses the source's mode together with its
            // coefficient, its O3_Conc and its flag.
            EXPECT_EQ(u.OxidationMode, 1);
            EXPECT_EQ(u.simple, 0.4f);
            EXPECT_EQ(u.operation.rows[0].O3_Conc, 180.0f);
            EXPECT_EQ(u.CalibrationDefault, FlagTrue);
        });
    // Checked by hand, because the helper edits operation rows and this kind takes its dose from a
    // stream instead of a schedule.
    auto dosing = MakePhAdjuster2(StandInServices());
    UnitId id = 0, copy = 0;
    std::string name;
    ASSERT_TRUE(dosing->NewUnit(3, id, name, 0));
    const std::vector<LinkId> links = {1, 2, 3};
    dosing->SetLinks(id, links);
    ASSERT_TRUE(dosing->NewUnit(3, copy, name, id));
    // The three links are 0 again, the dosing stream included, so the copy has to be connected
    // before a run.
    EXPECT_EQ(dosing->Units().Find(copy)->LinkIDs, (std::array<LinkId, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace velda::frontend::testing
