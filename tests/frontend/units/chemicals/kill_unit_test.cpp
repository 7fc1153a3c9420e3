// The kill unit: a new unit's defaults and engine slices, the schedule in
// force, the calibration shared with a master, and its tables in a works made
// from the shipped template.

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/works/works_test_support.h"

#include "units/chemicals/kill_unit.h"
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

// Drives the kill module first against engine arrays in memory and then against a works database
// on disk. The in-memory tests create units, link them, register them and pack the row in force at
// a chosen hour. The table test writes units and run data in one transaction and reads them with a
// new module, so the compared values have come from the tables. Reading goes in the order
// ReadUnits, ResetRunData, ReadRunData.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

// Row(1, 6, 0, 0.1f) is the second row of a schedule: from hour 6 the flow is 0 while the molarity
// stays at 0.1.
KillOperationRow Row(std::int16_t index, float hours, float flow, float molarity)
{
    KillOperationRow r;
    r.TimeIndex = index;
    r.Hours = hours;
    r.Flow = flow;
    r.Molarity = molarity;
    return r;
}

class KillUnitTest : public ::testing::Test {
protected:
    KillUnitTest() : pass(arrays)
    {
        services = StandInServices();
        // Reads follower and master at the time of the call, so a test can name the pair after the
        // module has been built. While both are 0 the answer is 0 for whatever unit is asked
        // about.
        services.masterOf = [this](ProcessTypeCode, UnitId unit) { return unit == follower ? master : UnitId{0}; };
        // Link 1 becomes stream 101, which keeps link numbers and stream numbers apart in the
        // expected values, and a status of 0 reports success.
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 100);
        };
    }

    UnitId follower = 0;
    UnitId master = 0;
    UnitServices services;
    // Must stay above pass, which is constructed on it; members are built in declaration order.
    EngineArrays arrays;
    EnginePass pass;
};

TEST_F(KillUnitTest, TheFirstUnitIsAnAcidStripperOnTheDefaultsAndPacksThemAfterAZero)
{
    BUGKILL module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Acid stripper 1");
    const BUGKILLRecord& unit = *module.Units().Find(id);
    EXPECT_EQ(unit.Model, 1);
    EXPECT_EQ(unit.CalibrationDefault, FlagTrue);
    EXPECT_EQ(unit.LinkIDs, (std::array<LinkId, 2>{0, 0}));
    ASSERT_EQ(unit.operation.rows.size(), 1u);
    // A new unit has both links at 0, which the check reports until SetLinks has filled them.
    EXPECT_EQ(module.CheckConnections(), ph_message::LinkMissing);
    const std::vector<LinkId> links = {1, 2};
    module.SetLinks(id, links);
    EXPECT_EQ(module.CheckConnections(), 0);

    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    const ProcessRecord& record = arrays.processTable[0];
    EXPECT_EQ(record.field(process_field::ModelCode), KillUnitModelCode);
    // Slice starts count from 1, so 1 here means values[0]. The 0 in the next two fields goes with
    // a unit that has no states or outputs.
    EXPECT_EQ(record.field(process_field::Parameters), 1);
    EXPECT_EQ(record.field(process_field::States), 0);
    EXPECT_EQ(record.field(process_field::Outputs), 0);
    // Six values make up the unit's slice, the leading zero included. The literals are floats
    // because 0.2f widened to double differs from 0.2.
    EXPECT_EQ(arrays.parameters.values, (std::vector<double>{0, 0.2f, 0.1f, 0.6f, 0.086f, 0.6f}));
}

TEST_F(KillUnitTest, TheRowInForcePacksFlowAndMolarityAndAFollowerTakesItsMastersCalibration)
{
    BUGKILL module(services);
    UnitId a = 0, b = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, a, name, 0));
    ASSERT_TRUE(module.NewUnit(Works, b, name, 0));
    const std::vector<LinkId> links = {1, 2};
    module.SetLinks(a, links);
    module.SetLinks(b, links);
    module.Units().Find(a)->fXS = 0.3f;
    module.Units().Find(b)->operation.rows = {Row(0, 0, 2, 0.1f), Row(1, 6, 0, 0.1f)};
    follower = b;
    master = a;
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    // Registering copies the master's 0.3 over the follower's own default of 0.2 in its record,
    // not just in the packed values.
    EXPECT_EQ(module.Units().Find(b)->fXS, 0.3f);
    // The first unit fills indices 0 to 5 and the second 6 to 11. fXS comes after the leading
    // zero, hence index 7.
    EXPECT_EQ(arrays.parameters.values.at(7), static_cast<double>(0.3f));
    // The hours sit on both sides of the change: 5.99 still takes the first row, 6 already takes
    // the second, and 48 stays on the last.
    for (const auto& [hours, flow] : std::vector<std::pair<double, double>>{{0, 2}, {5.99, 2}, {6, 0}, {48, 0}}) {
        SCOPED_TRACE(hours);
        // Both counters go back to 0 so that the next hour is packed from the first process and
        // the first slot again.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        ASSERT_EQ(module.PackOperation(pass), 0);
        // Two units give two values each, so the follower's flow and molarity are at indices 2 and
        // 3.
        ASSERT_EQ(arrays.operation.count, 4);
        EXPECT_EQ(arrays.operation.values[2], flow);
        EXPECT_EQ(arrays.operation.values[3], static_cast<double>(0.1f));
    }
}

class KillUnitTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        // Set before StandInServices receives the struct, so that the services it returns are
        // built on this database.
        services.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        services = StandInServices(services);
    }

    int Rows(const std::string& table)
    {
        // A table name cannot be bound as a parameter, so it is joined into the text. The count
        // gives one row even for an empty table.
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?");
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    TempFolder folder;
    // Declared after folder and so destroyed before it, which closes the database while its folder
    // is still there.
    std::unique_ptr<SQLite::Database> db;
    UnitServices services;
};

TEST_F(KillUnitTablesTest, AnEditedCalibrationAndScheduleReadBackAndTheDefaultsStoreNoCalibrationRow)
{
    auto module = MakeBUGKILL(services);
    UnitId edited = 0, plain = 0;
    std::string name;
    ASSERT_TRUE(module->NewUnit(Works, edited, name, 0));
    ASSERT_TRUE(module->NewUnit(Works, plain, name, 0));
    BUGKILLRecord& unit = *module->Units().Find(edited);
    unit.fSI = 0.15f;
    unit.fFe = 0.4f;
    unit.CalibrationDefault = FlagFalse;
    unit.operation.rows = {Row(0, 0, 2, 0.1f), Row(1, 6, 0, 0.2f)};
    {
        // SQLiteCpp rolls back a transaction that is destroyed without a commit, so the units and
        // their run data are stored together or not at all.
        SQLite::Transaction transaction(*db);
        module->WriteUnits(Works);
        module->WriteRunData(Works, TheRun);
        transaction.commit();
    }
    EXPECT_EQ(Rows("BugKill"), 2);
    EXPECT_EQ(Rows("BugKillCalibSwg"), 1);
    // Two rows of the edited unit and the one default row of the plain unit.
    EXPECT_EQ(Rows("BugKillOperation"), 3);

    auto reopened = MakeBUGKILL(services);
    ASSERT_EQ(reopened->ReadUnits(Works), 0);
    ASSERT_EQ(reopened->ResetRunData(), 0);
    ASSERT_EQ(reopened->ReadRunData(Works, TheRun), 0);
    const BUGKILLRecord& back = *reopened->Units().Find(edited);
    EXPECT_EQ(back.CalibrationDefault, FlagFalse);
    EXPECT_EQ(back.fSI, 0.15f);
    EXPECT_EQ(back.fFe, 0.4f);
    EXPECT_EQ(back.fXS, 0.2f);
    ASSERT_EQ(back.operation.rows.size(), 2u);
    EXPECT_EQ(back.operation.rows[1].Molarity, 0.2f);
    EXPECT_EQ(reopened->Units().Find(plain)->CalibrationDefault, FlagTrue);

    // A warm start after the last row keeps that row alone, from the start.
    ASSERT_EQ(reopened->ShiftOperationData(10), 0);
    ASSERT_EQ(reopened->Units().Find(edited)->operation.rows.size(), 1u);
    EXPECT_EQ(reopened->Units().Find(edited)->operation.rows[0].Molarity, 0.2f);

    reopened->DeleteWorksData(Works);
    for (const char* table : {"BugKill", "BugKillCalibSwg", "BugKillOperation"})
        EXPECT_EQ(Rows(table), 0) << table;

    // A works without the table opens as one with no units, and the read still returns 0.
    db->exec("DROP TABLE BugKill");
    auto none = MakeBUGKILL(services);
    EXPECT_EQ(none->ReadUnits(Works), 0);
    EXPECT_EQ(none->UnitCount(), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
