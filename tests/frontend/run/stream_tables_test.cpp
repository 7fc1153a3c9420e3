// The stream run tables in a works made from the shipped template: a run is
// created, saved, reopened and deleted with its Run row and every stream row,
// older rows with Null columns read as they always have, and failures are
// reported and roll back.

#include "frontend/run/stream_fixture.h"
#include "frontend/works/works_test_support.h"

#include "run/current_run.h"
#include "run/run_table.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <memory>

namespace velda::frontend::testing {
namespace {

// Saves, reads and deletes all use this one works ID, and Rows() counts only rows that carry it.
constexpr WorksId Works = 2;

// Each test starts with its own database and a module of three streams. The deleted link 7 sits in
// the middle, so positions 1, 2, 3 and link IDs 5, 7, 9 cannot be mistaken for each other.
class StreamTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        // The world holds a plain pointer; the fixture keeps ownership of the connection.
        world.db = db.get();
        streams = Fresh(Links({Link(5), Link(7, stream_kind::Liquid, true), Link(9, stream_kind::Gas)}));
    }

    // Gives a module as it stands before a run is read. The links are adopted first, so that the
    // reset has streams to give their defaults to. Tests read into a new module so that values can
    // only come from the tables or from those defaults.
    std::unique_ptr<FLOWSTRM> Fresh(const PositionList<FlowstreamLink>& links)
    {
        auto module = std::make_unique<FLOWSTRM>(world.Services());
        module->AdoptLinks(links);
        module->ResetRunData();
        return module;
    }

    // The extra condition is added straight after the WorksID test, so it must begin with " AND".
    // A count always returns one row, so a single step is enough.
    int Rows(const std::string& table, const std::string& where = "")
    {
        SQLite::Statement q(*db, "SELECT count(*) FROM \"" + table + "\" WHERE WorksID = ?" + where);
        q.bind(1, Works);
        q.executeStep();
        return q.getColumn(0).getInt();
    }

    // Distinct values in every field of both sets and of the reporting settings.
    static void Fill(Flowstream& stream, float base)
    {
        for (int set = 0; set < 2; ++set) {
            StreamValues& v = stream.Values[static_cast<std::size_t>(set)];
            // The second set lies 1000 above the first, so swapped sets are noticed. With base 10,
            // Component[1] is 11 in set 0 and 1011 in set 1, Ind[5] is 115 and ADM[4] is 214.
            const float b = base + 1000.0f * static_cast<float>(set);
            v.Flow = b + 0.5f;
            v.MeanFlow = b;
            // Not 0, so that the reopening test can tell that the running mean is not stored.
            v.MeanFlowCount = 4;
            v.Temperature = 15.25f;
            v.pH = 7.5f;
            for (int k = 1; k <= DeterminandCount; ++k)
                v.Component[k] = b + static_cast<float>(k);
            for (int j = 1; j <= CompoundCount; ++j)
                v.Ind[j] = b + 100 + static_cast<float>(j);
            for (int j = 1; j <= AdmCount; ++j)
                v.ADM[j] = b + 200 + static_cast<float>(j);
        }
        StreamReportSettings& r = stream.Report;
        // Profile and Flow are 0 here but -1 by default, so a setting that was not read back is
        // noticed.
        r.Profile = 0;
        r.InSimGraph = -1;
        r.GraphFormView = 3;
        r.GraphFlowScaleFactor = "x100";
        r.GraphMaxYScale = 250;
        r.GraphFormX = 10;
        r.GraphFormY = 20;
        r.GraphFormWidth = 300;
        r.GraphFormHeight = 200;
        r.GraphFormState = 2;
        r.Flow = 0;
        // Both 1 and -1 are used for "on", since a stored setting must come back as the same
        // number and not merely as on or off.
        r.Temperature = 1;
        r.pH = -1;
        for (int t = 1; t <= TotalsCount; ++t)
            r.Totals[t] = t % 2 == 0 ? -1 : 0;
        for (int k = 1; k <= DeterminandCount; ++k)
            r.Component[k] = k % 3 == 0 ? 1 : 0;
        for (int j = 1; j <= CompoundCount; ++j)
            r.Ind[j] = j % 2 == 0 ? -1 : 0;
        for (int j = 1; j <= AdmCount; ++j)
            r.ADM[j] = j % 5 == 0 ? -1 : 0;
    }

    // Saves the run row and the streams in one transaction, as a save of the run does.
    void Save(FLOWSTRM& module, const CurrentRun& run)
    {
        // If either write throws, the transaction is destroyed without a commit and both tables go
        // back to what they were.
        SQLite::Transaction save(*db, SQLite::TransactionBehavior::IMMEDIATE);
        WriteRunRow(*db, Works, run);
        module.WriteRunData(Works, run.ID);
        save.commit();
    }

    // Members are destroyed in reverse order: the module first, then the world whose services it
    // uses, then the connection, and last the folder with the database file.
    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    StreamWorld world;
    std::unique_ptr<FLOWSTRM> streams;
};

TEST_F(StreamTablesTest, RunIsCreatedSavedReopenedAndDeleted)
{
    // Must be set before the save, or the Ind values are not written and the comparison of whole
    // value sets below fails.
    world.compoundsInUse = true;
    CurrentRun run;
    run.ID = NextFreeRunId(*db, Works);
    ASSERT_EQ(run.ID, 1);
    run.Name = "Dry weather";
    run.InputTimestep = 0.25;
    run.OutputTimestep = 1;
    run.AmbientTemperature = world.ambientTemperature;
    Fill(streams->Streams()[1], 10);
    Fill(streams->Streams()[2], 20);  // the deleted link's
    Fill(streams->Streams()[3], 30);
    Save(*streams, run);

    // Two value rows and one reporting row per live stream; none for the deleted link.
    EXPECT_EQ(Rows("Run"), 1);
    // Two live streams with a start set and an end set each.
    EXPECT_EQ(Rows("FlowstreamInitial"), 4);
    EXPECT_EQ(Rows("FlowstreamReport"), 2);
    EXPECT_EQ(Rows("FlowstreamInitial", " AND ID = 7"), 0);
    EXPECT_EQ(Rows("FlowstreamInitial", " AND ID = 5 AND StartEndRun = 1"), 1);
    // The number is free only for as long as no Run row holds it, so the save moves it on to 2.
    EXPECT_EQ(NextFreeRunId(*db, Works), 2);

    auto reopened = Fresh(Links({Link(5), Link(7, stream_kind::Liquid, true), Link(9, stream_kind::Gas)}));
    CurrentRun read;
    ASSERT_TRUE(ReadRunRow(*db, Works, 1, read));
    EXPECT_EQ(read.Name, "Dry weather");
    EXPECT_EQ(reopened->ReadRunData(Works, 1, false), 0);
    EXPECT_TRUE(world.messages.empty());
    // Only the live streams are compared; position 2 belongs to the deleted link.
    for (int i : {1, 3}) {
        const Flowstream& before = streams->Streams()[i];
        const Flowstream& after = reopened->Streams()[i];
        for (int set = 0; set < 2; ++set) {
            StreamValues expected = before.Values[static_cast<std::size_t>(set)];
            // The running mean is not stored: it starts again with the run.
            expected.MeanFlow = 0;
            expected.MeanFlowCount = 0;
            EXPECT_EQ(after.Values[static_cast<std::size_t>(set)], expected) << "stream " << i << " set " << set;
        }
        EXPECT_EQ(after.Report, before.Report) << "stream " << i;
    }
    // The deleted link's record is neither written nor read.
    EXPECT_EQ(reopened->Streams()[2].Values[0].Flow, 0);
    // Both reporting streams of the unfinished run get their graphs.
    EXPECT_EQ(world.graphsOpened, (std::vector<int>{1, 3}));

    {
        // The stream rows and the Run row go in one transaction, so a failure cannot leave one
        // without the other.
        SQLite::Transaction remove(*db, SQLite::TransactionBehavior::IMMEDIATE);
        reopened->DeleteRunData(Works, 1);
        DeleteRunRow(*db, Works, 1);
        remove.commit();
    }
    EXPECT_EQ(Rows("Run"), 0);
    EXPECT_EQ(Rows("FlowstreamInitial"), 0);
    EXPECT_EQ(Rows("FlowstreamReport"), 0);
}

// The two cases differ in the setting they leave behind. Suppressing the graphs clears InSimGraph,
// while a finished run keeps the stored -1 and merely opens nothing.
TEST_F(StreamTablesTest, SuppressedOrFinishedRunsOpenNoGraphs)
{
    Fill(streams->Streams()[1], 10);
    CurrentRun run;
    run.ID = 1;
    Save(*streams, run);

    auto quiet = Fresh(Links({Link(5)}));
    EXPECT_EQ(quiet->ReadRunData(Works, 1, true), 0);
    EXPECT_EQ(quiet->Streams()[1].Report.InSimGraph, 0);
    world.runFinished = true;
    auto finished = Fresh(Links({Link(5)}));
    EXPECT_EQ(finished->ReadRunData(Works, 1, false), 0);
    EXPECT_EQ(finished->Streams()[1].Report.InSimGraph, -1);
    EXPECT_TRUE(world.graphsOpened.empty());
}

// Nothing is saved here. A missing row is not an error: the read returns 0 and the values from the
// reset stay.
TEST_F(StreamTablesTest, StreamWithoutRowsKeepsTheDefaults)
{
    // The basis decides which total is reported by default, BOD or COD, so the module is reset
    // again under each.
    for (bool cod : {false, true}) {
        world.codBasis = cod;
        auto module = Fresh(Links({Link(5)}));
        EXPECT_EQ(module->ReadRunData(Works, 1, false), 0);
        const Flowstream& s = module->Streams()[1];
        for (const StreamValues& v : s.Values) {
            EXPECT_EQ(v.Flow, 0);
            EXPECT_EQ(v.Temperature, 12.5f);
            EXPECT_EQ(v.pH, 7);
        }
        EXPECT_EQ(s.Report.Profile, -1);
        EXPECT_EQ(s.Report.InSimGraph, 0);
        EXPECT_EQ(s.Report.Flow, -1);
        EXPECT_EQ(s.Report.GraphFlowScaleFactor, "/10");
        EXPECT_EQ(s.Report.GraphMaxYScale, 100);
        EXPECT_EQ(s.Report.GraphFormView, 1);
        // TotalSS, TotalBOD or TotalCOD, TotalAmmonia, TotalNitrate.
        const std::vector<std::int16_t> totals = {
            -1, std::int16_t(cod ? 0 : -1), std::int16_t(cod ? -1 : 0), -1, -1, 0, 0, 0};
        for (int t = 1; t <= TotalsCount; ++t)
            EXPECT_EQ(s.Report.Totals[t], totals[static_cast<std::size_t>(t - 1)]) << "total " << t << " cod " << cod;
    }
}

// Rows are saved in full and then altered to look like older ones, so each value read as a default
// was really replaced on reading and not just absent.
TEST_F(StreamTablesTest, OlderRowsWithNullColumnsReadAsBefore)
{
    Fill(streams->Streams()[1], 10);
    Fill(streams->Streams()[3], 30);
    CurrentRun run;
    run.ID = 1;
    Save(*streams, run);
    // A row without the later determinands, a pH stored as "not a number", a
    // value set that is neither 0 nor 1, and reporting rows of older works.
    db->exec("UPDATE FlowstreamInitial SET pH = NULL WHERE ID = 5 AND StartEndRun = 0");
    db->exec("UPDATE FlowstreamInitial SET pH = '-1.#IND' WHERE ID = 5 AND StartEndRun = 1");
    // Copies a row under set number 2 with values of its own; if it were taken for either set, the
    // flow would read 999.
    db->exec("INSERT INTO FlowstreamInitial (WorksID, RunID, ID, StartEndRun, Flow, Temperature, pH) "
             "SELECT WorksID, RunID, ID, 2, 999, 99, 9 FROM FlowstreamInitial WHERE ID = 9 AND StartEndRun = 0");
    db->exec("UPDATE FlowstreamReport SET pH = NULL, TotalP = NULL, GraphFlowScaleFactor = '(x10)' WHERE ID = 5");
    db->exec("UPDATE FlowstreamReport SET GraphFlowScaleFactor = NULL WHERE ID = 9");

    // Link 9 was saved from position 3 and is now at position 2, so rows have to be matched by
    // link ID.
    auto module = Fresh(Links({Link(5), Link(9, stream_kind::Gas)}));
    EXPECT_EQ(module->ReadRunData(Works, 1, false), 0);
    const Flowstream& older = module->Streams()[1];
    // A Null pH reads as the neutral 7, and in such a row the determinands from MeOH on read as 0
    // although numbers are stored there. Those before it are kept: Component[23] is 10 + 23 = 33.
    EXPECT_EQ(older.Values[0].pH, 7);
    EXPECT_EQ(older.Values[0].Component[23], 33);  // read as stored
    for (int k = determinand::MeOH; k <= DeterminandCount; ++k)
        EXPECT_EQ(older.Values[0].Component[k], 0) << k;
    // The text pH also reads as 7, but this row keeps its later determinands: 1010 + 24 = 1034 for
    // MeOH.
    EXPECT_EQ(older.Values[1].pH, 7);
    EXPECT_EQ(older.Values[1].Component[determinand::MeOH], 1034);
    EXPECT_EQ(older.Report.pH, 0);
    for (int k = determinand::MeOH; k <= DeterminandCount; ++k)
        EXPECT_EQ(older.Report.Component[k], 0) << k;
    EXPECT_EQ(older.Report.Component[21], 1);  // read as stored
    EXPECT_EQ(older.Report.Totals[7], 0);
    // Total 8 was stored as -1, so the 0 comes from the reading. Total 7 was stored as 0 in any
    // case, and total 6 keeps its -1.
    EXPECT_EQ(older.Report.Totals[8], 0);
    EXPECT_EQ(older.Report.Totals[6], -1);
    EXPECT_EQ(older.Report.GraphFlowScaleFactor, "x10");

    const Flowstream& gas = module->Streams()[2];
    EXPECT_EQ(gas.Values[0].Flow, 30.5f);  // the row with set 2 is ignored
    // A Null scale reads as "x1", which is not the default "/10" of a stream without a row.
    EXPECT_EQ(gas.Report.GraphFlowScaleFactor, "x1");
}

// The parentheses are dropped on reading, and a text without them passes unchanged. The same saved
// row is altered for each case and read into a new module.
TEST_F(StreamTablesTest, StoredScaleTextsInParenthesesLoseThem)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"(x10)", "x10"}, {"(x1)", "x1"}, {"(x100)", "x100"}, {"(/1000)", "/1000"}, {"/10", "/10"}};
    CurrentRun run;
    run.ID = 1;
    Save(*streams, run);
    for (const auto& [stored, shown] : cases) {
        SQLite::Statement update(*db, "UPDATE FlowstreamReport SET GraphFlowScaleFactor = ? WHERE ID = 5");
        update.bind(1, stored);
        update.exec();
        auto module = Fresh(Links({Link(5)}));
        EXPECT_EQ(module->ReadRunData(Works, 1, false), 0);
        EXPECT_EQ(module->Streams()[1].Report.GraphFlowScaleFactor, shown) << stored;
    }
}

// A flow, temperature or pH row is read in order, and a Temperature that is Null or not a number
// stops the read. The two cases give different messages but the same return value.
TEST_F(StreamTablesTest, EarlyReadFailureIsReportedAsAFailure)
{
    Fill(streams->Streams()[1], 10);
    CurrentRun run;
    run.ID = 1;
    Save(*streams, run);
    const std::vector<std::pair<std::string, MessageNumber>> cases = {
        {"Temperature = NULL", 94},    // invalid use of Null
        {"Temperature = 'warm'", 13},  // type mismatch
    };
    for (const auto& [change, number] : cases) {
        db->exec("UPDATE FlowstreamInitial SET " + change + " WHERE ID = 5 AND StartEndRun = 0");
        // Messages pile up in the shared world, so they are cleared to let each case be compared
        // with exactly one number.
        world.messages.clear();
        auto module = Fresh(Links({Link(5)}));
        EXPECT_EQ(module->ReadRunData(Works, 1, false), StreamRunDataNotRead) << change;
        // The failure itself is shown, and what was read before it stays.
        EXPECT_EQ(world.messages, (std::vector<MessageNumber>{number})) << change;
        // Flow comes before Temperature, so the stored 10 + 0.5 is already in place when the read
        // stops.
        EXPECT_EQ(module->Streams()[1].Values[0].Flow, 10.5f) << change;
    }
}

// Unlike a bad Temperature, a bad graph setting costs only itself: the read goes on, returns 0 and
// shows no message.
TEST_F(StreamTablesTest, LaterFailuresOfSingleReadsAreSkipped)
{
    Fill(streams->Streams()[1], 10);
    CurrentRun run;
    run.ID = 1;
    Save(*streams, run);
    db->exec("UPDATE FlowstreamReport SET GraphFormView = 99999, GraphFormState = NULL WHERE ID = 5");
    auto module = Fresh(Links({Link(5)}));
    EXPECT_EQ(module->ReadRunData(Works, 1, false), 0);
    EXPECT_TRUE(world.messages.empty());
    const StreamReportSettings& report = module->Streams()[1].Report;
    EXPECT_EQ(report.GraphFormView, 1);  // too large for the field: the default stays
    EXPECT_EQ(report.GraphMaxYScale, 250);
    // The ADM settings still arrive, so the two bad columns did not end the reading of the row.
    EXPECT_EQ(report.ADM[5], -1);
}

// An optional value that is Null or text is passed over without a message and keeps what the reset
// gave it, while its neighbours are read.
TEST_F(StreamTablesTest, OptionalColumnsThatCannotBeReadAreSkipped)
{
    // Needed for both the save and the read; otherwise Ind4 would be 0 simply because compounds
    // are left out.
    world.compoundsInUse = true;
    Fill(streams->Streams()[1], 10);
    CurrentRun run;
    run.ID = 1;
    Save(*streams, run);
    db->exec("UPDATE FlowstreamInitial SET ADM3 = NULL, Ind4 = 'n/a' WHERE ID = 5");

    auto module = Fresh(Links({Link(5)}));
    EXPECT_EQ(module->ReadRunData(Works, 1, false), 0);
    EXPECT_TRUE(world.messages.empty());
    const StreamValues& v = module->Streams()[1].Values[0];
    EXPECT_EQ(v.ADM[3], 0);  // the reset value
    EXPECT_EQ(v.Ind[4], 0);
    // The next value of each group is still read into its own place: 10 + 200 + 4 for ADM and 10 +
    // 100 + 5 for Ind.
    EXPECT_EQ(v.ADM[4], 214);
    EXPECT_EQ(v.Ind[5], 115);
}

// The columns are dropped before the save, so the writer as well as the reader has to manage with
// the columns that the table has.
TEST_F(StreamTablesTest, OlderTablesWithoutOptionalColumnsAreWrittenAndRead)
{
    world.compoundsInUse = true;
    db->exec("ALTER TABLE FlowstreamInitial DROP COLUMN Ind20");
    db->exec("ALTER TABLE FlowstreamInitial DROP COLUMN ADM26");
    db->exec("ALTER TABLE FlowstreamReport DROP COLUMN ADM1");
    Fill(streams->Streams()[1], 10);
    CurrentRun run;
    run.ID = 1;
    Save(*streams, run);

    auto module = Fresh(Links({Link(5)}));
    EXPECT_EQ(module->ReadRunData(Works, 1, false), 0);
    EXPECT_TRUE(world.messages.empty());
    const Flowstream& s = module->Streams()[1];
    // The last remaining column of each group still holds its own value, 10 + 100 + 19 and 10 +
    // 200 + 25. The dropped ones read as the reset value.
    EXPECT_EQ(s.Values[0].Ind[19], 129);
    EXPECT_EQ(s.Values[0].Ind[20], 0);
    EXPECT_EQ(s.Values[0].ADM[25], 235);
    EXPECT_EQ(s.Values[0].ADM[26], 0);
    EXPECT_EQ(s.Report.ADM[5], -1);
}

// Only the reporting table is gone, yet both kinds of read fail as a whole, although the values
// could still be queried.
TEST_F(StreamTablesTest, TableThatCannotBeQueriedGives32320)
{
    db->exec("DROP TABLE FlowstreamReport");
    EXPECT_EQ(streams->ReadRunData(Works, 1, false), StreamRunDataNotRead);
    EXPECT_EQ(streams->ReadWarmStartData(Works, 1, false), StreamRunDataNotRead);
}

// A warm start copies the source run's set 1, its end values, into set 0 of the new run.
TEST_F(StreamTablesTest, WarmStartTakesTheEndValuesOfTheSourceRun)
{
    Fill(streams->Streams()[1], 10);
    Fill(streams->Streams()[3], 30);
    CurrentRun source;
    source.ID = 1;
    Save(*streams, source);

    // The works has gained link 11 since the source run was saved.
    auto module = Fresh(Links({Link(5), Link(7, stream_kind::Liquid, true), Link(9, stream_kind::Gas), Link(11)}));
    EXPECT_EQ(module->ReadWarmStartData(Works, 1, true), 0);
    // Link 11 has no row, which is reported once but does not fail the read. The deleted link 7
    // has none either and gives no message.
    EXPECT_EQ(world.messages, (std::vector<MessageNumber>{StreamWarmStartRowMissing}));
    const Flowstream& s = module->Streams()[1];
    // 10 + 1000 + 0.5, the flow of the end set; the start set would have given 10.5.
    EXPECT_EQ(s.Values[0].Flow, 1010.5f);
    EXPECT_EQ(s.Values[0].Component[44], 1054);
    EXPECT_EQ(s.Values[1].Flow, 0);  // the current values keep their defaults
    EXPECT_EQ(s.Values[1].Temperature, 12.5f);
    EXPECT_EQ(s.Report.GraphFormView, 3);
    EXPECT_EQ(s.Report.InSimGraph, 0);  // suppressed
    // The added link is at position 4 and keeps the defaults of the reset.
    const Flowstream& added = module->Streams()[4];
    EXPECT_EQ(added.Values[0].pH, 7);
    EXPECT_EQ(added.Report.Flow, -1);
}

// With the switch off, a save leaves the Ind columns to the table's default and a read leaves the
// Ind values in memory alone. ADM values do not depend on it: ADM1 is stored as 10 + 200 + 1.
TEST_F(StreamTablesTest, CompoundsAreNeitherWrittenNorReadWhileNotInUse)
{
    Fill(streams->Streams()[1], 10);
    CurrentRun run;
    run.ID = 1;
    Save(*streams, run);
    SQLite::Statement stored(*db, "SELECT Ind1, Ind20, ADM1 FROM FlowstreamInitial WHERE ID = 5 AND StartEndRun = 0");
    ASSERT_TRUE(stored.executeStep());
    EXPECT_EQ(stored.getColumn(0).getDouble(), 0);  // the column's default
    EXPECT_EQ(stored.getColumn(1).getDouble(), 0);
    EXPECT_EQ(stored.getColumn(2).getDouble(), 211);

    // Neither 0 nor the 3 set in memory below, so the final check can tell a value that was read
    // from one that was reset or left alone.
    db->exec("UPDATE FlowstreamInitial SET Ind1 = 77");
    auto module = Fresh(Links({Link(5)}));
    module->Streams()[1].Values[0].Ind[1] = 3;
    EXPECT_EQ(module->ReadRunData(Works, 1, false), 0);
    EXPECT_EQ(module->Streams()[1].Values[0].Ind[1], 3);
}

// WriteRunData is called here with no transaction around it, so it has to undo its own partial
// work when it throws.
TEST_F(StreamTablesTest, FailedWriteLeavesTheTablesAsTheyWere)
{
    Fill(streams->Streams()[1], 10);
    CurrentRun run;
    run.ID = 1;
    Save(*streams, run);

    // Two live streams under one link ID cannot both be stored.
    auto clash = Fresh(Links({Link(5), Link(5)}));
    Fill(clash->Streams()[1], 50);
    EXPECT_THROW(clash->WriteRunData(Works, 1), SQLite::Exception);
    // The rows of links 5 and 9 from the first save are all back, including any that the failed
    // write had removed.
    EXPECT_EQ(Rows("FlowstreamInitial"), 4);
    EXPECT_EQ(Rows("FlowstreamReport"), 2);
    SQLite::Statement kept(*db, "SELECT Flow FROM FlowstreamInitial WHERE ID = 5 AND StartEndRun = 0");
    ASSERT_TRUE(kept.executeStep());
    // The clashing stream was filled from base 50, so a row left over from it would show 50.5.
    EXPECT_EQ(kept.getColumn(0).getDouble(), 10.5);
}

// Here the caller already has a transaction open. The failed write must take back its own changes
// without ending that transaction, or the renamed run would be lost.
TEST_F(StreamTablesTest, FailedWriteInsideASaveUndoesOnlyItsOwnRows)
{
    Fill(streams->Streams()[1], 10);
    CurrentRun run;
    run.ID = 1;
    Save(*streams, run);

    auto clash = Fresh(Links({Link(5), Link(5)}));
    {
        SQLite::Transaction save(*db, SQLite::TransactionBehavior::IMMEDIATE);
        run.Name = "renamed";
        WriteRunRow(*db, Works, run);
        // The exception is caught here, so it does not unwind the transaction and the commit can
        // still follow.
        EXPECT_THROW(clash->WriteRunData(Works, 1), SQLite::Exception);
        // A save that goes on after a failed writer keeps the other tables' rows.
        save.commit();
    }
    CurrentRun read;
    ASSERT_TRUE(ReadRunRow(*db, Works, 1, read));
    EXPECT_EQ(read.Name, "renamed");
    EXPECT_EQ(Rows("FlowstreamInitial"), 4);
    SQLite::Statement kept(*db, "SELECT Flow FROM FlowstreamInitial WHERE ID = 5 AND StartEndRun = 0");
    ASSERT_TRUE(kept.executeStep());
    // The clashing streams hold the default flow of 0, so 10.5 can only be the row saved earlier.
    EXPECT_EQ(kept.getColumn(0).getDouble(), 10.5);
}

// Deleting a run takes only the rows with its ID; deleting the works takes those of every run.
TEST_F(StreamTablesTest, WorksDeleteRemovesEveryRunsRows)
{
    CurrentRun run;
    for (RunId id : {1, 2}) {
        run.ID = id;
        Save(*streams, run);
    }
    streams->DeleteRunData(Works, 1);
    // What is left belongs to run 2: two live streams with two value rows and one reporting row
    // each.
    EXPECT_EQ(Rows("FlowstreamInitial"), 4);
    EXPECT_EQ(Rows("FlowstreamReport"), 2);
    streams->DeleteWorksData(Works);
    EXPECT_EQ(Rows("FlowstreamInitial"), 0);
    EXPECT_EQ(Rows("FlowstreamReport"), 0);
}

// Adopting links needs no service, but the reset and the read do. A service that was not supplied
// ends in a logic_error and not in a return code that a caller could overlook.
TEST_F(StreamTablesTest, UnwiredServiceFailsLoudly)
{
    FLOWSTRM unwired{StreamServices{}};
    unwired.AdoptLinks(Links({Link(5)}));
    EXPECT_THROW(unwired.ResetRunData(), std::logic_error);
    EXPECT_THROW(unwired.ReadRunData(Works, 1, false), std::logic_error);
}

}  // namespace
}  // namespace velda::frontend::testing
