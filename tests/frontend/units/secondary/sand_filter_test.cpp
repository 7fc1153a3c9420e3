// The sand filters: their slices as the engine reads them, the row in force,
// the pre-run check, their tables in a works made from the shipped template,
// and filters of models 1 to 3 run by the engine library.

#include "frontend/works/works_test_support.h"

#include "shell/program_state.h"
#include "units/secondary/sand_filter.h"
#include "frontend/units/framework/stand_in_services.h"
#include "velda32v5.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace velda::frontend::testing {
namespace {

// Builds a unit that passes the pre-run check, so a test changes only what it is about. Links 21
// to 24 become streams 1 to 4 through Streams(), and ResetTo leaves one default schedule row that
// later code edits as rows[0].
SANDRecord Filter(UnitId id, std::int16_t model)
{
    SANDRecord unit;
    unit.ID = id;
    unit.Model = model;
    unit.Area = 20;
    unit.Volume = 40;
    unit.NumberOfStages = 1;
    unit.LinkIDs = {21, 22, 23, 24};
    unit.operation.ResetTo(SandOperationRow{});
    return unit;
}

// Stands for the flowsheet's link lookup: link 21 gives stream 1 and link 24 gives stream 4.
// Status is an output, so it is set to 0 on each call and no old error number stays in it.
std::function<std::int32_t(LinkId, MessageNumber&)> Streams()
{
    return [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link - 20);
    };
}

TEST(SandFilterTest, SlicesOfModelsOneAndTwoAndTheRowInForce)
{
    SAND module(StandInServices());
    SANDRecord first = Filter(1, 1);
    // Three default rows whose time index, hours and fraction alone are changed: 0 h with 0.01, 10
    // h with 0.02 and 20 h with 0.03. The fraction then tells which row was packed.
    first.operation.rows = {{}, {}, {}};
    for (std::size_t r = 0; r < 3; ++r) {
        first.operation.rows[r].TimeIndex = static_cast<std::int16_t>(r);
        first.operation.rows[r].Hours = 10.0f * static_cast<float>(r);
        first.operation.rows[r].Fraction = 0.01f * static_cast<float>(r + 1);
    }
    module.Units().Append(first);
    // The deleted unit stands between two live ones, so skipping it must also close the gap: the
    // unit with ID 3 has to land in the next table entry and not leave a hole.
    SANDRecord deleted = Filter(2, 2);
    deleted.Deleted = FlagTrue;
    module.Units().Append(deleted);
    SANDRecord second = Filter(3, 2);
    // Each deposit gets its own number, so a shifted or reordered copy into the engine's state
    // array shows in the first and last values checked below.
    for (int j = 1; j <= SandDepositValues; ++j)
        second.stages.At(1, StartSlot).Value[static_cast<std::size_t>(j - 1)] = static_cast<float>(j);
    module.Units().Append(second);

    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = Streams();
    const std::vector<double> earlier = {7, 8};
    RegisterUnit(pass, 0, 0, {}, {}, 0, {}, earlier, {});  // a unit before them with two states
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.processCount, 3) << "the deleted unit has no entry";
    // Entry 0 belongs to the unit registered by hand, so the filters start at entry 1. Fields 6, 8
    // and 9 hold one-based starting places in the shared parameter, state and output arrays.
    const auto& one = arrays.processTable[1].fields;
    const auto& two = arrays.processTable[2].fields;
    EXPECT_EQ(one[10], 4301);
    EXPECT_EQ(two[10], 4302);
    EXPECT_EQ((std::vector<std::int32_t>{one[0], one[3], one[4], one[5]}), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(one[6], 1);
    // The first filter takes parameters 1 to 3, so the second starts at 4.
    EXPECT_EQ(two[6], 4) << "three parameters each";
    EXPECT_EQ(two[8], 3) << "the second's states follow the earlier units'";
    EXPECT_EQ(arrays.states.count, 2 + SandDepositValues) << "the first has none";
    // Slots 0 and 1 hold the earlier unit's 7 and 8, and the model 1 filter adds nothing, so the
    // second filter's first deposit is at index 2.
    EXPECT_DOUBLE_EQ(arrays.states.values[2], 1);
    EXPECT_DOUBLE_EQ(arrays.states.values[2 + SandDepositValues - 1], SandDepositValues);
    EXPECT_EQ(arrays.outputs.count, 2) << "one output slot each";
    EXPECT_EQ(one[9], 1);
    EXPECT_EQ(two[9], 2);
    EXPECT_EQ((std::vector<double>(arrays.parameters.values.begin(), arrays.parameters.values.begin() + 3)),
              (std::vector<double>{1, 20, 40}))
        << "stages, area, volume";

    // The row in force: row 1 at exactly 10 h, row 2 from 20 h; model 2's seven values.
    for (const auto& [hours, fraction] : {std::pair{9.99, 0.01f}, std::pair{10.0, 0.02f}, std::pair{25.0, 0.03f}}) {
        // Packing appends at these counts. Without setting them back to 0, the second pass would
        // end at 44 operation values instead of 22.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.simulatedHours = hours;
        // Stands for the unit registered by hand, which has no operation values. It has to be
        // packed first, in the order of registration, so that the filters meet their own table
        // entries.
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        ASSERT_EQ(arrays.operation.count, 22) << "11 slots a unit";
        EXPECT_DOUBLE_EQ(arrays.operation.values[0], static_cast<double>(fraction)) << hours;
        EXPECT_DOUBLE_EQ(arrays.operation.values[1], 10000);
        // The second filter's slots begin at index 11, after the first one's eleven. The expected
        // numbers are float literals because the row stores floats, and 0.3f widened to double is
        // not equal to 0.3.
        EXPECT_EQ((std::vector<double>(arrays.operation.values.begin() + 11, arrays.operation.values.begin() + 19)),
                  (std::vector<double>{0.75f, 0.3f, 0.00125f, 4, 0, 0.1f, 0, 0}));
    }
}

TEST(SandFilterTest, PreRunCheckNamesTheFirstFaultOfTheLastFailingUnit)
{
    // Each change is made to a unit that otherwise passes, so the expected number comes from that
    // change alone.
    struct Case {
        const char* what;
        std::function<void(SANDRecord&)> change;
        MessageNumber expected;
    };
    // Volume is checked with an area in place, which is why that case sets 5. A default row
    // already has the share of 10000: adding a fraction of 0.1 gives 12661, while 10000 with the
    // fraction left alone passes.
    const Case cases[] = {
        {"passes", [](SANDRecord&) {}, 0},
        {"no area", [](SANDRecord& u) { u.Area = 0; }, 12648},
        {"area, no volume", [](SANDRecord& u) { u.Area = 5, u.Volume = 0; }, 12649},
        {"no bypass", [](SANDRecord& u) { u.LinkIDs[sand_link::Bypass] = 0; }, 12650},
        {"captured share 10000 with a backwash share", [](SANDRecord& u) { u.operation.rows[0].Fraction = 0.1f; },
         12661},
        {"captured share 10000 with no backwash share", [](SANDRecord& u) { u.operation.rows[0].TSS = 10000; }, 0},
        {"model 4", [](SANDRecord& u) { u.Model = 4; }, 32047},
    };
    for (const Case& c : cases) {
        // A new module for each case holds just the one unit, so no number can come from an
        // earlier case.
        SAND module(StandInServices());
        SANDRecord unit = Filter(1, 1);
        c.change(unit);
        module.Units().Append(unit);
        EXPECT_EQ(module.CheckConnections(), c.expected) << c.what;
    }
}

// The SQL text in the test below spells these two numbers out, so a change here must be made there
// as well.
constexpr WorksId Works = 3;
constexpr RunId TheRun = 2;

TEST(SandFilterTest, StoredRowsReadBackAndAWarmStartTakesTheEndState)
{
    // Locals are destroyed in reverse order, so declaring the folder before the connection closes
    // the database before the folder object goes.
    TempFolder folder;
    SQLite::Database db(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
    ProgramState state;
    UnitServices services;
    // The callback hands out the local connection by reference, so db must outlive both modules
    // that use these services.
    services.worksDatabase = [&db]() -> SQLite::Database& { return db; };
    services.state = &state;
    services = StandInServices(services);
    // Set after StandInServices, so 12.5 stands whatever that call put in this place.
    services.ambientTemperature = [] { return 12.5f; };
    SAND module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(Works, id, name, 0));
    EXPECT_EQ(name, "Sand filter 1");
    EXPECT_EQ(module.CheckConnections(), 12648) << "no area until edited";
    SANDRecord& unit = module.Units().At(1);
    // Overwrites the record that NewUnit made but keeps ID 1, so the writes below store it under
    // the same unit. Model 2 is chosen because it has deposits to carry over.
    unit = Filter(1, 2);
    unit.Name = "Filter";
    unit.operation.rows.clear();
    // Twelve rows are one more than the reader takes back. The cycle time is the row number plus
    // 3, so the last row read, row 10, must show 13.
    for (int r = 0; r < 12; ++r) {
        SandOperationRow row;
        row.TimeIndex = static_cast<std::int16_t>(r);
        row.Hours = static_cast<float>(r);
        row.CycleTime = static_cast<float>(r + 3);
        unit.operation.rows.push_back(row);
    }
    // Only the end slot is given these values. Finding them in the start slot later therefore
    // proves that ReadEndState moved them.
    unit.stages.At(1, EndSlot).Value[5] = 66;
    unit.stages.At(1, EndSlot).Temperature = 18;
    {
        // The three writes go in together. Leaving the block without the commit would roll them
        // back, because SQLite::Transaction does so when it is destroyed.
        SQLite::Transaction transaction(db);
        module.WriteUnits(Works);
        module.WriteOperationTables(Works, TheRun);
        module.WriteInitialTables(Works, TheRun);
        transaction.commit();
    }
    SQLite::Statement count(db, "SELECT count(*) FROM SANDTankInitial WHERE WorksID = 3 AND RunID = 2");
    ASSERT_TRUE(count.executeStep());
    EXPECT_EQ(count.getColumn(0).getInt(), 146) << "two sets of 73 for its one stage";

    // A second module on the same database has none of the first one's memory, so what it shows
    // came from the tables. Units are read first, then run data is reset, then the run's rows are
    // read; a reset after those reads could undo them.
    SAND reopened(services);
    ASSERT_EQ(reopened.ReadUnits(Works), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    ASSERT_EQ(reopened.ReadOperationTables(Works, TheRun), 0);
    ASSERT_EQ(reopened.ReadEndState(Works, TheRun), 0);
    const SANDRecord& back = reopened.Units().At(1);
    EXPECT_EQ(back.Name, "Filter");
    EXPECT_EQ(back.Model, 2);
    EXPECT_EQ(back.LinkIDs, (std::array<LinkId, 4>{21, 22, 23, 24}));
    ASSERT_EQ(back.operation.rows.size(), 11u) << "rows beyond the schedule's eleven are not read";
    EXPECT_FLOAT_EQ(back.operation.rows[10].CycleTime, 13);
    EXPECT_FLOAT_EQ(back.stages.At(1, StartSlot).Value[5], 66) << "the end state starts the new run";
    EXPECT_FLOAT_EQ(back.stages.At(1, StartSlot).Temperature, 18);

    reopened.DeleteRunData(Works, TheRun);
    reopened.DeleteWorksData(Works);
    // The counts have no WHERE clause, so each table must be empty altogether, not just for this
    // works.
    for (const char* table : {"SANDTank", "SANDTankOperation", "SANDTankInitial"}) {
        SQLite::Statement rows(db, std::string("SELECT count(*) FROM ") + table);
        ASSERT_TRUE(rows.executeStep());
        EXPECT_EQ(rows.getColumn(0).getInt(), 0) << table;
    }
}

// The engine run: an influent to the filter, the filter's three outlets.
constexpr int StreamLength = 93;
constexpr double FeedFlow = 100;

// Holds the buffers that the engine reads and writes in place. Streams and both control arrays
// carry over from one Call to the next, so one object serves one run and each model gets a new
// one.
struct EngineRun {
    EngineArrays arrays;
    std::vector<double> streams = std::vector<double>(4 * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};
    std::vector<double> influent = std::vector<double>(2 * StreamLength, 0.0);
    // The second entry goes in as -1 for the first call and comes back as the status; the test
    // puts 2 there before each later call.
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl = std::vector<double>(211, 0.0);

    EngineRun()
    {
        // Both influent records are the same, so the feed is steady. The VELDA_SR_ constants count
        // from one, hence the -1 in each index.
        for (int record = 0; record < 2; ++record) {
            double* r = influent.data() + record * StreamLength;
            r[VELDA_SR_FLOW - 1] = FeedFlow;
            r[VELDA_SR_TEMPERATURE - 1] = 14;
            r[VELDA_SR_SOL_BOD - 1] = 5;
            r[VELDA_SR_PART_BOD - 1] = 10;
            r[VELDA_SR_VOL_S - 1] = 15;
            r[VELDA_SR_NON_VOL_S - 1] = 5;
            r[VELDA_SR_SOL_NH3 - 1] = 2;
        }
    }

    // Flattens the process table, runs the engine from t0 to t1, copies the new states back into
    // arrays and returns the status. The caller must have packed operation first, because the
    // counts in arrays go in as sizes.
    std::int32_t Call(double t0, double t1)
    {
        std::vector<std::int32_t> table;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        // One spare element keeps data() pointing at real storage when the model has no states, as
        // with model 1. It is not counted in ny and is not copied back.
        std::vector<double> states = arrays.states.values;
        states.push_back(0);
        // The engine takes its arguments by address, so each count needs a variable of its own.
        // The 4 must agree with the size of streams.
        std::int32_t np = arrays.processCount, ns = 4, nf = 1, ny = arrays.states.count, no = arrays.outputs.count,
                     npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        K5404(&t0, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              states.data(), arrays.outputs.values.data(), integerControl, realControl.data());
        std::copy(states.begin(), states.begin() + arrays.states.count, arrays.states.values.begin());
        return integerControl[1];
    }
    // Stream and element both count from one: stream 2, element 1 is index 93.
    double Value(int stream, int element) const
    {
        return streams[static_cast<std::size_t>(StreamLength * (stream - 1) + element - 1)];
    }
};

TEST(SandFilterTest, FiltersOfModelsOneToThreeRunByTheEngineBalanceWaterAndSolids)
{
    // Model 3 splits as model 1 does and carries the metal species with the particulates.
    for (std::int16_t model : {1, 2, 3}) {
        SCOPED_TRACE(model);
        SAND module(StandInServices());
        SANDRecord unit = Filter(1, model);
        // A fraction above 0 with the default share of 10000 would stop at fault 12661, so the
        // share is set to 0.6 along with it.
        unit.operation.rows[0].Fraction = 0.05f;
        unit.operation.rows[0].TSS = 0.6f;
        unit.operation.rows[0].Flow = 20;
        module.Units().Append(unit);
        ASSERT_EQ(module.CheckConnections(), 0);

        EngineRun run;
        EnginePass pass(run.arrays);
        pass.streamOfLink = Streams();
        const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
        RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        double t = 0;
        for (int interval = 0; interval < 6; ++interval) {
            // Operation is packed anew for each interval, because the row in force depends on the
            // hour. The counts go back to 0 first, since packing appends.
            run.arrays.processCount = 0;
            run.arrays.operation.count = 0;
            pass.simulatedHours = t;
            PackUnitOperation(pass, {});
            ASSERT_EQ(module.PackOperation(pass), 0);
            const std::int32_t status = run.Call(t, t + 1.5);
            // The sign is dropped, so the success code passes with either sign.
            ASSERT_EQ(std::abs(status), VELDA_STATUS_SUCCESS) << "interval " << interval;
            run.integerControl[1] = 2;
            t += 1.5;
            // Unpacking walks the states and outputs from the front again, so both counts restart
            // at 0. The next Call uses them as array sizes, so UnpackResults has to run before it.
            run.arrays.states.count = 0;
            run.arrays.outputs.count = 0;
            ASSERT_EQ(module.UnpackResults(pass), 0);
        }
        const double qIn = run.Value(1, VELDA_SR_FLOW);
        const double qOut = run.Value(2, VELDA_SR_FLOW) + run.Value(3, VELDA_SR_FLOW) + run.Value(4, VELDA_SR_FLOW);
        if (model != 2) {
            EXPECT_NEAR(qOut, qIn, 1e-9 * qIn);
            // Solids are volatile plus non-volatile, 15 + 5 = 20 in the feed. At a flow of 100
            // that is 2000 in, which streams 2 and 3 must carry between them.
            auto solids = [&run](int s) { return run.Value(s, VELDA_SR_VOL_S) + run.Value(s, VELDA_SR_NON_VOL_S); };
            const double in = qIn * solids(1);
            EXPECT_NEAR(run.Value(2, VELDA_SR_FLOW) * solids(2) + run.Value(3, VELDA_SR_FLOW) * solids(3), in,
                        1e-6 * in);
            // Stream 3 takes the row's fraction of the feed: 0.05 of 100 is 5.
            EXPECT_NEAR(run.Value(3, VELDA_SR_FLOW), 0.05 * qIn, 1e-9 * qIn);
        } else {
            // Filtering (not backwashing at 9 h of a 4 h cycle's first 3.9 h): the feed passes the bed,
            // which keeps what it removes; the module takes the deposits back.
            EXPECT_NEAR(run.Value(2, VELDA_SR_FLOW), qIn, 1e-9 * qIn);
            // Six steps of 1.5 h end at 9 h, which is 1 h into the third 4 h cycle and so before
            // its backwash.
            EXPECT_LT(run.Value(2, VELDA_SR_VOL_S), 15);
            // The bed's removal as the module answers it for the coupling is the engine's:
            // the filtrate carries (1 - E) of the feed's particulates, the bed the rest.
            const double e = SandBedEfficiency(module.Units().At(1), t);
            // E is taken at t = 9 h from the end state just unpacked, the same moment as the
            // streams. If E were 0.3, the filtrate would carry 10.5 of the 15 and 3.5 of the 5.
            EXPECT_NEAR(run.Value(2, VELDA_SR_VOL_S), (1 - e) * 15, 1e-6 * 15) << "E " << e;
            EXPECT_NEAR(run.Value(2, VELDA_SR_NON_VOL_S), (1 - e) * 5, 1e-6 * 5);
            const auto& bed = module.Units().At(1).stages.At(1, EndSlot).Value;
            double deposits = 0;
            for (int j = 0; j < SandDepositValues; ++j)
                deposits += bed[static_cast<std::size_t>(j)];
            EXPECT_GT(deposits, 0) << "the bed holds what it removed";
            // Results go to the end slot only, so the start slot still holds the 0 the run began
            // with.
            EXPECT_FLOAT_EQ(module.Units().At(1).stages.At(1, StartSlot).Value[0], 0) << "the start of the run stays";
        }
    }
}

}  // namespace
}  // namespace velda::frontend::testing
