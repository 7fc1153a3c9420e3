// Every flow-routing module against a works database made from the shipped
// template: a unit created, edited, saved with its run, read back into a
// fresh module, and deleted with the works, as one table of cases.

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_test_support.h"

#include "shell/message_catalogue.h"
#include "units/framework/unit_dispatchers.h"
#include "units/framework/unit_registry.h"
#include "units/routing/black_box.h"
#include "units/routing/inlet_works.h"
#include "units/routing/routing_modules.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velda::frontend::testing {
namespace {

// The raw SQL in the tests below spells these two out as 3 and 2, so a change here has to be made
// in those strings as well.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// One row of the table-driven test. The edit and check functions belong together: check expects
// exactly what edit set, plus a few values that edit left alone, to show that a new unit's
// defaults survive the round trip.
struct ModuleCase {
    const char* module;
    // The order matters: the test expects exactly one row in the first table and at least one in
    // each of the others.
    std::vector<std::string> tables;  // the definitions table, then the run tables
    std::function<std::unique_ptr<UnitModule>(UnitServices)> make;
    // Changes the unit's data as its dialogs would, and checks a read-back copy.
    std::function<void(UnitModule&, UnitId)> edit;
    std::function<void(UnitModule&, UnitId)> check;
};

// Reaches the concrete record behind the common module interface. The cast is to a reference, so a
// module of another type throws std::bad_cast, and the id must be one the module holds, because
// the result of Find is dereferenced at once.
template <class M>
auto& UnitOf(UnitModule& m, UnitId id)
{
    return *dynamic_cast<M&>(m).Units().Find(id);
}

// Wraps a factory that returns a pointer to its own module type, so that all cases fit one
// function type; the explicit return type converts the pointer to the base. The factory is
// captured by value, so the result can outlive this call.
template <class M, class Make>
std::function<std::unique_ptr<UnitModule>(UnitServices)> Maker(Make make)
{
    return [make](UnitServices s) -> std::unique_ptr<UnitModule> { return make(std::move(s)); };
}

std::vector<ModuleCase> Cases()
{
    // Builds the edit and check pair for modules whose only edited field is Model. The argument is
    // a null pointer used for its type alone and is never dereferenced.
    auto model2 = [](auto* tag) {
        using M = std::remove_pointer_t<decltype(tag)>;
        return std::pair{[](UnitModule& m, UnitId id) { UnitOf<M>(m, id).Model = 2; },
                         [](UnitModule& m, UnitId id) { EXPECT_EQ(UnitOf<M>(m, id).Model, 2); }};
    };
    auto [mix2Edit, mix2Check] = model2(static_cast<FLOWMIX2*>(nullptr));
    auto [mix3Edit, mix3Check] = model2(static_cast<FLOWMIX3*>(nullptr));
    auto [modEdit, modCheck] = model2(static_cast<StreamModifier*>(nullptr));
    return {
        {"FLOWMIX2", {"FlowMixer2"}, Maker<FLOWMIX2>(MakeFLOWMIX2), mix2Edit, mix2Check},
        {"FLOWMIX3", {"FlowMixer3"}, Maker<FLOWMIX3>(MakeFLOWMIX3), mix3Edit, mix3Check},
        {"StreamModifier", {"StreamModifier"}, Maker<StreamModifier>(MakeStreamModifier), modEdit, modCheck},
        {"FLOWDIV2",
         {"FlowDivider2", "FlowDivider2Operation"},
         Maker<FLOWDIV2>([](UnitServices s) { return std::make_unique<FLOWDIV2>(s); }),
         [](UnitModule& m, UnitId id) {
             // Appends a second row; the inner {1, 4} fills the row's leading part, whose second
             // value comes back as Hours, 4.
             UnitOf<FLOWDIV2>(m, id).operation.rows.push_back({{1, 4}, {0.25f, 0.75f}});
         },
         [](UnitModule& m, UnitId id) {
             const auto& rows = UnitOf<FLOWDIV2>(m, id).operation.rows;
             // ASSERT stops this function before the indexing below could run past the end. It
             // returns from the lambda only, so the test itself goes on with the remaining steps.
             ASSERT_EQ(rows.size(), 2u);
             // The edit never touched this row: an even split is what a new unit starts with, and
             // it has to be saved like any entered row.
             EXPECT_EQ(rows[0].Proportion, (std::array<float, 2>{0.5f, 0.5f}));
             EXPECT_EQ(rows[1].Hours, 4.0f);
             EXPECT_EQ(rows[1].Proportion, (std::array<float, 2>{0.25f, 0.75f}));
         }},
        {"FLOWDIV3",
         {"FlowDivider3", "FlowDivider3Operation"},
         Maker<FLOWDIV3>([](UnitServices s) { return std::make_unique<FLOWDIV3>(s); }),
         [](UnitModule& m, UnitId id) {
             // No row is added here, because a new unit already has its first operation row.
             UnitOf<FLOWDIV3>(m, id).operation.rows[0].Proportion = {0.2f, 0.3f, 0.5f};
         },
         [](UnitModule& m, UnitId id) {
             // With at() a schedule read back empty raises an exception, which fails the test,
             // instead of an out-of-range read.
             EXPECT_EQ(UnitOf<FLOWDIV3>(m, id).operation.rows.at(0).Proportion,
                       (std::array<float, 3>{0.2f, 0.3f, 0.5f}));
         }},
        {"ALTERDIV",
         {"AlternatingDivider", "AlternatingDividerOperation"},
         Maker<ALTERDIV>(MakeALTERDIV),
         [](UnitModule& m, UnitId id) {
             // Proportion1a is deliberately not among the fields set, so the check can expect the
             // created value of 1 for it.
             auto& row = UnitOf<ALTERDIV>(m, id).operation.rows[0];
             row.Time1 = 3;
             row.CycleTime = 8;
             row.Proportion1b = 0.4f;
             row.Proportion2b = 0.6f;
         },
         [](UnitModule& m, UnitId id) {
             const auto& row = UnitOf<ALTERDIV>(m, id).operation.rows.at(0);
             EXPECT_EQ(row.Time1, 3.0f);
             EXPECT_EQ(row.CycleTime, 8.0f);
             EXPECT_EQ(row.Proportion1a, 1.0f);
             EXPECT_EQ(row.Proportion1b, 0.4f);
             EXPECT_EQ(row.Proportion2b, 0.6f);
         }},
        {"SLUDGDIV",
         {"SludgeDivider", "SludgeDividerOperation"},
         Maker<SLUDGDIV>(MakeSLUDGDIV),
         [](UnitModule& m, UnitId id) { UnitOf<SLUDGDIV>(m, id).operation.rows[0].PercSolids = 2.5f; },
         [](UnitModule& m, UnitId id) { EXPECT_EQ(UnitOf<SLUDGDIV>(m, id).operation.rows.at(0).PercSolids, 2.5f); }},
        {"OVERFLOW",
         {"Overflow", "OverflowOperation"},
         Maker<OVERFLOW>([](UnitServices s) { return std::make_unique<OVERFLOW>(s); }),
         [](UnitModule& m, UnitId id) {
             auto& rows = UnitOf<OVERFLOW>(m, id).operation.rows;
             rows[0].FlowLimit = 500;
             // Read back as Hours 12 and FlowLimit 250, next to the first row, whose limit was
             // changed in place to 500.
             rows.push_back({{1, 12}, 250});
         },
         [](UnitModule& m, UnitId id) {
             const auto& rows = UnitOf<OVERFLOW>(m, id).operation.rows;
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[0].FlowLimit, 500.0f);
             EXPECT_EQ(rows[1].Hours, 12.0f);
             EXPECT_EQ(rows[1].FlowLimit, 250.0f);
         }},
        {"SEPARATR",
         {"Separator", "SeparatorCalibUnit"},
         Maker<SEPARATR>(MakeSEPARATR),
         [](UnitModule& m, UnitId id) {
             auto& unit = UnitOf<SEPARATR>(m, id);
             // Exact comparison works for values such as 0.3f: a float widened to SQLite's
             // eight-byte real and narrowed again is the same float.
             unit.Fraction[0] = 0.3f;   // Flow
             unit.Fraction[11] = 0.9f;  // PartVS
             unit.Fraction[44] = 0.1f;  // Comp21
             // Without this the fractions would not be stored: a separator on its defaults writes
             // no SeparatorCalibUnit row, and the test needs at least one.
             unit.DefaultCalibration = FlagFalse;
         },
         [](UnitModule& m, UnitId id) {
             const auto& unit = UnitOf<SEPARATR>(m, id);
             EXPECT_EQ(unit.DefaultCalibration, FlagFalse);
             EXPECT_EQ(unit.Fraction[0], 0.3f);
             EXPECT_EQ(unit.Fraction[11], 0.9f);
             EXPECT_EQ(unit.Fraction[44], 0.1f);
             // Index 1 was not edited, so it shows that an untouched fraction keeps its default of
             // 0.5 beside the changed ones.
             EXPECT_EQ(unit.Fraction[1], 0.5f);
         }},
        {"BLACKBOX",
         {"BlackBox", "BlackBoxCalibUnit"},
         Maker<BLACKBOX>(MakeBLACKBOX),
         [](UnitModule& m, UnitId id) {
             // Determinands count from 1 and the coefficients from 0: determinand 8, parameter 2
             // ends up in Coefficients[7].B as 0.75.
             std::string text = "0.75";
             m.SetParameterText(id, 8, 2, text,
                                false);  // set from outside: the unit's own table
             text = "4";
             // The same shift by one, with the parameter given by name: determinand 44 and "d"
             // reach Coefficients[43].D.
             m.SetNamedValue(id, 44, "d", 0, text, false);
         },
         [](UnitModule& m, UnitId id) {
             const auto& unit = UnitOf<BLACKBOX>(m, id);
             // The edit never clears this flag itself; setting a value from outside does so, and
             // that is what makes the module store the table.
             EXPECT_EQ(unit.UsesDefaults, FlagFalse);
             EXPECT_EQ(unit.Coefficients[7].B, 0.75f);
             EXPECT_EQ(unit.Coefficients[43].D, 4.0f);
             // Determinand 1 was not set, so it still has the default B of 1 and model 1, although
             // the unit now has its own table.
             EXPECT_EQ(unit.Coefficients[0].B, 1.0f);
             EXPECT_EQ(unit.Coefficients[0].Model, 1);
         }},
        {"GritTrap",
         {"GritTank", "GritTankOperation"},
         Maker<GritTrap>(MakeGritTrap),
         [](UnitModule& m, UnitId id) {
             auto& unit = UnitOf<GritTrap>(m, id);
             unit.Volume = 25;
             unit.operation.rows[0].Grit = 20;
             // A second row at 12 hours, so the check covers both a changed first row and an added
             // one.
             unit.operation.rows.push_back({{1, 12}, 40});
             unit.Report = 1;
         },
         [](UnitModule& m, UnitId id) {
             const auto& unit = UnitOf<GritTrap>(m, id);
             EXPECT_EQ(unit.Volume, 25.0f);
             // Not edited: one stage is what the new unit was given.
             EXPECT_EQ(unit.NumberOfStages, 1);
             EXPECT_EQ(unit.Report, 1);
             ASSERT_EQ(unit.operation.rows.size(), 2u);
             EXPECT_EQ(unit.operation.rows[1].Hours, 12.0f);
             EXPECT_EQ(unit.operation.rows[1].Grit, 40.0f);
         }},
        {"Screening",
         {"ScreenTank", "ScreenTankCalibSwg"},
         Maker<Screening>(MakeScreening),
         [](UnitModule& m, UnitId id) {
             auto& unit = UnitOf<Screening>(m, id);
             unit.Spacing = 0.012f;
             unit.ScreenRate = 1;
             // As with the separator, the calibration row is written only when this flag is
             // cleared, and the test expects a row in ScreenTankCalibSwg.
             unit.CalibSwgDefault = FlagFalse;
             unit.Status = "BYPASS";
         },
         [](UnitModule& m, UnitId id) {
             const auto& unit = UnitOf<Screening>(m, id);
             EXPECT_EQ(unit.Spacing, 0.012f);
             EXPECT_EQ(unit.ScreenRate, 1.0f);
             EXPECT_EQ(unit.CalibSwgDefault, FlagFalse);
             EXPECT_EQ(unit.Status, "");  // in memory only
             // Untouched by the edit, so this is the default curve's value. Both sides are the
             // same float expression, which lets them compare equal.
             EXPECT_EQ(unit.InletKFactor, 1.0f / 700.0f);
         }},
    };
}

class RoutingTablesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts from its own database and may
    // drop or alter tables without disturbing the others.
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        // The lambda looks up db at each call, so modules share the connection on which the tests
        // run their own SQL.
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services = StandInServices(services);
    }

    // Counts the rows of the test works in a table, over all its runs. A table name cannot be a
    // bound parameter, so it is joined into the text, while the id is bound. An aggregate count
    // gives one row even for an empty table, so the step needs no test.
    int Rows(const std::string& table)
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Writes the definitions and then the run's data in one transaction. If either write throws,
    // the transaction's destructor rolls both back, because commit was not reached. Modules with
    // only a definitions table need not offer the run data role, hence the question before the
    // second write.
    void Save(UnitModule& m)
    {
        SQLite::Transaction transaction(*db);
        m.WriteUnits(Works);
        if (m.Offers(UnitRole::WriteRunData))
            m.WriteRunData(Works, TheRun);
        transaction.commit();
    }

    // Reads in the order definitions, reset, run data, so the units exist before their run data is
    // filled in. The first nonzero message number ends the sequence and is returned; 0 means that
    // every step succeeded, or that the module offers no run data to read.
    MessageNumber Open(UnitModule& m)
    {
        if (MessageNumber r = m.ReadUnits(Works))
            return r;
        if (MessageNumber r = m.ResetRunData())
            return r;
        return m.Offers(UnitRole::ReadRunData) ? m.ReadRunData(Works, TheRun) : 0;
    }

    // Declared before the database: members are destroyed in reverse order, so the connection is
    // closed before the folder object that holds its file goes.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    UnitServices services;
};

// Takes each case through its whole life. The cases share one database, which works because each
// names tables of its own and empties them at the end.
TEST_F(RoutingTablesTest, EachModuleCreatedEditedSavedReopenedAndDeleted)
{
    for (const ModuleCase& c : Cases()) {
        // Adds the module's name to any failure in this pass, since the assertions are the same
        // for every case.
        SCOPED_TRACE(c.module);
        auto module = c.make(services);
        UnitId first = 0, second = 0;
        std::string name;
        // NewUnit fills in the id and name. Everything later addresses the unit by that id, so a
        // failure here ends the test.
        ASSERT_TRUE(module->NewUnit(Works, first, name, 0));
        ASSERT_TRUE(module->NewUnit(Works, second, name, 0));
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 2);
        const std::vector<LinkId> links = {7, 8, 9, 10};
        // FLOWMIX3 and FLOWDIV3 get all four links, 7 to 10, and the other modules the first
        // three. The name is a plain character pointer, so one side is made a std::string to
        // compare the text and not the address.
        module->SetLinks(first,
                         std::span<const LinkId>(links).first(
                             c.module == std::string("FLOWMIX3") || c.module == std::string("FLOWDIV3") ? 4 : 3));
        c.edit(*module, first);
        std::string renamed = module->UnitName(first) + " renamed";
        // The second unit is deleted: it is neither saved nor read back.
        module->MarkDeleted(second, FlagTrue);
        Save(*module);
        // A unit has one definitions row, so 1 shows that the deleted unit was left out. Run
        // tables may have several rows for a unit, such as the two schedule rows of FLOWDIV2, so
        // they are only checked for at least one.
        EXPECT_EQ(Rows(c.tables[0]), 1);
        for (std::size_t t = 1; t < c.tables.size(); ++t)
            EXPECT_GE(Rows(c.tables[t]), 1) << c.tables[t];

        // A fresh module has no memory of the edits, so whatever the check finds in it came from
        // the database.
        auto reopened = c.make(services);
        ASSERT_EQ(Open(*reopened), 0);
        ASSERT_EQ(reopened->UnitCount(), 1);
        EXPECT_EQ(reopened->UnitName(first), module->UnitName(first));
        EXPECT_EQ(reopened->CheckConnections(), 0);
        c.check(*reopened, first);

        // The works is deleted through the reopened module, and run tables must be emptied along
        // with the definitions.
        reopened->DeleteWorksData(Works);
        for (const std::string& table : c.tables)
            EXPECT_EQ(Rows(table), 0) << table;
    }
}

// The counterpart of the separator case above: with the flag left set, nothing is stored, and the
// missing row is itself what tells the reader that the defaults apply.
TEST_F(RoutingTablesTest, ASeparatorOnDefaultFractionsStoresNoRow)
{
    auto module = MakeSEPARATR(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Separator 1");
    Save(*module);
    EXPECT_EQ(Rows("SeparatorCalibUnit"), 0);
    auto reopened = MakeSEPARATR(services);
    ASSERT_EQ(Open(*reopened), 0);
    // No row was found, so the flag reads back as set and all fractions stand at their default;
    // index 30 is a sample.
    EXPECT_EQ(reopened->Units().At(1).DefaultCalibration, FlagTrue);
    EXPECT_EQ(reopened->Units().At(1).Fraction[30], 0.5f);
}

TEST_F(RoutingTablesTest, ABlackBoxOnItsDefaultsWritesNoRowsAndItsOwnTableAllFortyFour)
{
    auto module = MakeBLACKBOX(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Black box 1");
    // The id variable is reused and now holds 2, so from here the units are addressed by number: 2
    // is deleted and 1 is the one saved.
    ASSERT_TRUE(module->NewUnit(Works, id, name, 1));
    EXPECT_EQ(name, "Black box 2");
    module->MarkDeleted(2, FlagTrue);
    Save(*module);
    EXPECT_EQ(Rows("BlackBoxCalibUnit"), 0);
    auto reopened = MakeBLACKBOX(services);
    ASSERT_EQ(Open(*reopened), 0);
    EXPECT_EQ(reopened->Units().At(1).UsesDefaults, FlagTrue);

    // Confirmed once, the table is written whole though nothing differs from the
    // defaults.
    reopened->Units().At(1).UsesDefaults = FlagFalse;
    Save(*reopened);
    // One row for each of the 44 determinands, written because the flag is cleared and not because
    // any value changed.
    EXPECT_EQ(Rows("BlackBoxCalibUnit"), 44);
    // A row of no determinand is skipped; the determinands without a row keep the
    // defaults.
    db->exec("DELETE FROM BlackBoxCalibUnit WHERE Determinand > 2");
    // Determinand 2 is Coefficients[1], which must show model 3 and A 2 below.
    db->exec("UPDATE BlackBoxCalibUnit SET Model = 3, A = 2 WHERE Determinand = 2");
    // Determinand 45 would be index 44, one past the last coefficient, so the reader must pass
    // over this row and still succeed.
    db->exec("INSERT INTO BlackBoxCalibUnit VALUES (3, 2, 1, 45, 9, 9, 9, 9, 9)");
    auto again = MakeBLACKBOX(services);
    ASSERT_EQ(Open(*again), 0);
    const BLACKBOXRecord& unit = again->Units().At(1);
    // Rows for determinands 1 and 2 are enough for the unit to count as having its own table,
    // though 3 to 44 are gone.
    EXPECT_EQ(unit.UsesDefaults, FlagFalse);
    EXPECT_EQ(unit.Coefficients[1].Model, 3);
    EXPECT_EQ(unit.Coefficients[1].A, 2.0f);
    // Determinand 44 has lost its row and falls back to model 1 and B 1.
    EXPECT_EQ(unit.Coefficients[43].Model, 1);
    EXPECT_EQ(unit.Coefficients[43].B, 1.0f);

    // Comes last because it spoils the definitions table: a null name makes reading the units fail
    // with a message number.
    db->exec("UPDATE BlackBox SET Name = NULL");
    auto unnamed = MakeBLACKBOX(services);
    EXPECT_EQ(unnamed->ReadUnits(Works), 12084);
}

// The screen follows the same rule as the separator: the default curve leaves no row, and reading
// no row restores the flag and the default values.
TEST_F(RoutingTablesTest, AScreenOnTheDefaultCurveStoresNoCalibrationRow)
{
    auto module = MakeScreening(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Screen 1");
    EXPECT_EQ(module->Units().At(1).InletKFactor, 1.0f / 700.0f);
    Save(*module);
    EXPECT_EQ(Rows("ScreenTankCalibSwg"), 0);
    auto reopened = MakeScreening(services);
    ASSERT_EQ(Open(*reopened), 0);
    EXPECT_EQ(reopened->Units().At(1).CalibSwgDefault, FlagTrue);
    EXPECT_EQ(reopened->Units().At(1).ScreenRate, 0.0f);
}

TEST_F(RoutingTablesTest, AGritTrapReadsElevenOperationRowsAtMostAndShiftsOnAWarmStart)
{
    auto module = MakeGritTrap(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Grit trap 1");
    Save(*module);
    // Removes the row that the save has just written, so that the twelve inserted below are the
    // whole schedule.
    db->exec("DELETE FROM GritTankOperation");
    // Row k lies at 2k hours with a grit value of 10 + k, from 0 h and 10 up to 22 h and 21. That
    // is one row more than the reader keeps.
    for (int k = 0; k < 12; ++k)
        db->exec("INSERT INTO GritTankOperation VALUES (3, 2, 1, " + std::to_string(k) + ", " + std::to_string(2 * k) +
                 ", " + std::to_string(10 + k) + ")");
    auto reopened = MakeGritTrap(services);
    ASSERT_EQ(reopened->ReadUnits(Works), 0);
    ASSERT_EQ(reopened->ResetRunData(), 0);
    ASSERT_EQ(reopened->ReadOperationTables(Works, TheRun), 0);
    const auto& rows = reopened->Units().At(1).operation.rows;
    // The row at 22 h is dropped without a message; the last one kept is k = 10, at 20 h with grit
    // 20.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[10].Grit, 20.0f);
    // Five hours falls between the rows at 4 h and 6 h. The one in force is the earlier, k = 2
    // with grit 12, and it becomes the first row.
    ASSERT_EQ(reopened->ShiftOperationData(5), 0);
    EXPECT_EQ(reopened->Units().At(1).operation.rows[0].Grit,
              12.0f);  // the row of 4 h, now at 0
}

// A missing definitions table counts as no units: the read returns 0, not an error number, and the
// module stays empty.
TEST_F(RoutingTablesTest, AWorksWithoutGritTrapOrScreenTablesOpensWithNoneAndNoMessage)
{
    db->exec("DROP TABLE GritTank");
    db->exec("DROP TABLE ScreenTank");
    auto grit = MakeGritTrap(services);
    EXPECT_EQ(grit->ReadUnits(Works), 0);
    EXPECT_EQ(grit->UnitCount(), 0);
    auto screen = MakeScreening(services);
    EXPECT_EQ(screen->ReadUnits(Works), 0);
    EXPECT_EQ(screen->UnitCount(), 0);
}

TEST_F(RoutingTablesTest, AnOlderWorksWithoutTheStreamModifierTableReadsNone)
{
    db->exec("DROP TABLE StreamModifier");
    auto module = MakeStreamModifier(services);
    EXPECT_EQ(module->ReadUnits(Works), 0);
    EXPECT_EQ(module->UnitCount(), 0);
}

// Grit traps and screens raise the same numbers; each kind's failure must show
// its own text, both from the module's own check and from a dispatcher's
// outcome.
TEST_F(RoutingTablesTest, GritTrapsAndScreensShowTheirOwnTextsOfTheNumbersTheyShare)
{
    const MessageCatalogue& catalogue = MessageCatalogue::Standard();
    // Composes the text of a number for a given kind, so the same number can be looked up once for
    // each module.
    auto text = [&](MessageNumber n, std::string_view kind) {
        MessageContext context;
        context.kind = kind;
        return ComposeMessage(catalogue, n, context).text;
    };
    struct Case {
        const char* module;
        const char* table;
        const char* zero;
        const char* unreadable;
    };
    const Case cases[] = {
        {"GritTrap", "GritTank", "Zero grit trap volume specified", "Unable to read grit trap static data."},
        {"Screening", "ScreenTank", "Zero screen volume specified", "Unable to read screen static data."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        std::unique_ptr<UnitModule> module;
        if (std::string_view(c.module) == "GritTrap") {
            auto grit = MakeGritTrap(services);
            UnitId id = 0;
            std::string name;
            ASSERT_TRUE(grit->NewUnit(Works, id, name, 0));
            // A zero volume makes the grit trap fail its own check; for a screen it is a zero
            // spacing that raises the same number.
            grit->Units().Find(id)->Volume = 0;
            // Moved into a base pointer so that the steps after the branch are the same for both
            // modules.
            module = std::move(grit);
        } else {
            auto screen = MakeScreening(services);
            UnitId id = 0;
            std::string name;
            ASSERT_TRUE(screen->NewUnit(Works, id, name, 0));
            screen->Units().Find(id)->Spacing = 0;
            module = std::move(screen);
        }
        ASSERT_EQ(module->CheckConnections(), 12689);
        // The kind must be asked for here, before the module is handed over to the registry.
        EXPECT_EQ(text(12689, module->MessageKind()), c.zero);

        // A definitions table whose rows cannot be read (a column that fails as it
        // is computed): the read dispatcher's outcome names the kind.
        db->exec(std::string("DROP TABLE ") + c.table);
        db->exec(std::string("CREATE TABLE ") + c.table + " (WorksID INTEGER, ID INTEGER, Name TEXT, Least INTEGER)");
        // One above the smallest 64-bit integer, so it can be stored. Least - 1 is then the
        // smallest itself, whose absolute value does not fit, and SQLite's abs() reports an
        // integer overflow.
        db->exec(std::string("INSERT INTO ") + c.table + " VALUES (3, 1, 'x', -9223372036854775807)");
        // A generated column is virtual unless declared STORED, so it is computed when read: the
        // table is set up without error and the failure comes only when the module reads the row.
        db->exec(std::string("ALTER TABLE ") + c.table + " ADD COLUMN Failing AS (abs(Least - 1))");
        // A registry for each pass holds one module only, so the outcome can come from no other.
        UnitModuleRegistry registry;
        registry.Add(std::move(module));
        READ read(registry, services);
        const DispatchOutcome outcome = read.ReadWorksModelData(Works);
        // Both modules give this number, so only the kind carried in the outcome can select the
        // right text.
        EXPECT_EQ(outcome.number, 12700);
        EXPECT_EQ(outcome.module, c.module);
        EXPECT_EQ(text(outcome.number, outcome.kind), c.unreadable);
    }
}

}  // namespace
}  // namespace velda::frontend::testing
