// The pipeline: its stage slices, pre-run check, component balance, results
// lines, and its tables in a works made from the shipped template.

#include "frontend/works/works_test_support.h"
#include "frontend/units/framework/stand_in_services.h"

#include "shell/program_state.h"
#include "units/routing/pipeline.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace velda::frontend::testing {
namespace {

// Tests the pipeline module from hand-made records through to its database tables. Pipe builds a
// record whose numbers tell where they came from: stage k has temperature 10 + k and components
// from 100k + 1 upwards, so a packed or reread value shows its stage and place. It fills only the
// start slot, and tests that need the end slot copy or set it themselves. The tests on a works
// write with one module and read with a second, calling ReadUnits, ResetRunData and ReadRunData in
// that order, so that what they check comes from the tables and not from memory.
PIPELINERecord Pipe(std::int16_t model, std::int16_t stages)
{
    PIPELINERecord u;
    u.ID = 1;
    u.Name = "Pipe";
    u.Model = model;
    u.NumberOfStages = stages;
    u.Volume = 90;
    u.LinkIDs = {1, 2};
    for (int k = 1; k <= stages; ++k) {
        PipelineStage& s = u.stages.At(k, StartSlot);
        s.Temperature = static_cast<float>(10 + k);
        for (int c = 0; c < 44; ++c)
            s.Comp[static_cast<std::size_t>(c)] = static_cast<float>(100 * k + c + 1);
    }
    return u;
}

TEST(Pipeline, StagesArePackedTemperatureFirstAndTheTwoParameters)
{
    // A stage packs its temperature and then its components: 1 + 23 = 24 values for model 1 and 1
    // + 44 = 45 for model 2.
    for (const auto& [model, perStage] : {std::pair<std::int16_t, int>{1, 24}, {2, 45}}) {
        SCOPED_TRACE(model);
        PIPELINE module(StandInServices());
        module.Units().Append(Pipe(model, 3));
        EngineArrays arrays;
        EnginePass pass(arrays);
        pass.streamOfLink = [](LinkId link, MessageNumber& status) {
            status = 0;
            return static_cast<std::int32_t>(link + 10);
        };
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        EXPECT_EQ(arrays.processTable[0].fields,
                  (std::array<std::int32_t, 11>{11, 0, 0, 12, 0, 0, 1, 0, 1, 0, 1800 + model}));
        ASSERT_EQ(arrays.states.count, 3 * perStage);
        EXPECT_EQ(arrays.states.values[0], 11);  // stage 1's temperature
        EXPECT_EQ(arrays.states.values[1], 101);
        EXPECT_EQ(arrays.states.values[static_cast<std::size_t>(perStage)], 12);  // stage 2's temperature
        // The last value is stage 3's last packed component: 323 for model 1 and 344 for model 2.
        // It would differ if model 1 packed all 44 components.
        EXPECT_EQ(arrays.states.values[static_cast<std::size_t>(3 * perStage - 1)], 300 + perStage - 1);
        EXPECT_EQ(arrays.parameters.values, (std::vector<double>{3, 90}));
    }
}

TEST(Pipeline, TheCheckRefusesVolumeLinksAndWhatTheEngineCannotRun)
{
    // The third case lacks both volume and outlet and expects the volume's number, which fixes the
    // order of the checks. Stage counts of 0 and 21 are refused while 20 passes.
    const struct {
        std::int16_t model, stages;
        float volume;
        LinkId outlet;
        MessageNumber expected;
    } cases[] = {{1, 3, 0, 2, 10068},  {1, 3, 90, 0, 10069},  {2, 3, 0, 0, 10068},  {3, 3, 90, 2, 10065},
                 {8, 3, 90, 2, 10065}, {1, 21, 90, 2, 10066}, {1, 0, 90, 2, 10066}, {2, 20, 90, 2, 0}};
    for (const auto& c : cases) {
        PIPELINE module(StandInServices());
        // Built with one stage and given the tested count afterwards, so the helper never has to
        // fill a twenty-first stage.
        PIPELINERecord u = Pipe(c.model, 1);
        u.NumberOfStages = c.stages;
        u.Volume = c.volume;
        u.LinkIDs[1] = c.outlet;
        module.Units().Append(u);
        EXPECT_EQ(module.CheckConnections(), c.expected) << c.model << " " << c.stages;
    }
}

TEST(Pipeline, TheComponentBalanceAndTheResultsLines)
{
    DialogValues row(45, DialogValue(0.0));
    // Six cells of 10/6 add up to 10, the total that cell 6 has to match: 9 fails and 10 holds.
    for (std::size_t c = 18; c < 24; ++c)
        row[c] = DialogValue(10.0 / 6.0);
    row[6] = DialogValue(9.0);
    EXPECT_FALSE(PIPELINE::BalanceHolds(row));
    row[6] = DialogValue(10.0);
    EXPECT_TRUE(PIPELINE::BalanceHolds(row));

    PIPELINE module(StandInServices());
    PIPELINERecord u = Pipe(1, 4);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // The line is asked for the end slot, which Pipe leaves unfilled.
        u.stages.At(k, EndSlot) = u.stages.At(k, StartSlot);
        const std::string line = module.ResultsLineText(u, k, EndSlot, 2);
        EXPECT_EQ(line.rfind("2, " + std::to_string(k) + ", ", 0), 0u) << line;
        // The line holds two leading numbers, 23 components and the temperature, 26 fields and so
        // 25 commas.
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 1 + 23 + 1);
        EXPECT_NE(line.find(", " + std::to_string(10 + k) + "\r\n"), std::string::npos) << "the temperature last";
    }
}

TEST(Pipeline, ANewPipelineAndItsTablesInAWorks)
{
    TempFolder folder;
    SQLite::Database db(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
    ProgramState state;
    UnitServices services;
    services.worksDatabase = [&db]() -> SQLite::Database& { return db; };
    services.state = &state;
    services = StandInServices(services);
    PIPELINE module(services);
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(3, id, name, 0));
    EXPECT_EQ(name, "Pipe line 1");
    PIPELINERecord& u = module.Units().At(1);
    EXPECT_EQ(u.Model, 1);
    EXPECT_EQ(u.NumberOfStages, 8);
    // Defaults reach stage 20 although only 8 stages are in use, so raising the stage count later
    // finds filled stages.
    EXPECT_EQ(u.stages.At(20, EndSlot).Temperature, 15.0f);
    // A new pipeline does not pass the check until it is given a volume.
    EXPECT_EQ(module.CheckConnections(), 10068);
    u.NumberOfStages = 5;
    u.Volume = 40;
    // The last component of the last stage in use, in the end slot: a write or read that stops one
    // short would lose it.
    u.stages.At(5, EndSlot).Comp[43] = 7;
    ASSERT_TRUE(module.NewUnit(3, id, name, 1));
    EXPECT_EQ(name, "Pipeline 2");
    module.MarkDeleted(2, FlagTrue);
    {
        // The transaction rolls back when it goes out of scope without a commit, so the commit
        // must follow both writes.
        SQLite::Transaction transaction(db);
        module.WriteUnits(3);
        module.WriteRunData(3, 2);
        transaction.commit();
    }
    SQLite::Statement rows(db, "SELECT count(*) FROM PipeLineInitial WHERE WorksID = 3");
    rows.executeStep();
    // Five stages with a start and an end row each. The pipeline marked as deleted adds none.
    EXPECT_EQ(rows.getColumn(0).getInt(), 10);
    PIPELINE reopened(services);
    ASSERT_EQ(reopened.ReadUnits(3), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    ASSERT_EQ(reopened.ReadRunData(3, 2), 0);
    ASSERT_EQ(reopened.UnitCount(), 1);
    EXPECT_EQ(reopened.Units().At(1).NumberOfStages, 5);
    EXPECT_EQ(reopened.Units().At(1).stages.At(5, EndSlot).Comp[43], 7.0f);
    reopened.DeleteWorksData(3);
    SQLite::Statement left(db, "SELECT count(*) FROM PipeLine WHERE WorksID = 3");
    left.executeStep();
    EXPECT_EQ(left.getColumn(0).getInt(), 0);
}

// Reading a run in which the second of three pipelines has no rows tells of it once,
// gives that pipeline its defaults and still reads the third.
TEST(Pipeline, APipelineWithoutRowsInTheRunIsToldOfAndTakesItsDefaults)
{
    TempFolder folder;
    SQLite::Database db(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
    ProgramState state;
    UnitServices services;
    services.worksDatabase = [&db]() -> SQLite::Database& { return db; };
    services.state = &state;
    std::vector<MessageNumber> shown;
    services.showMessage = [&shown](MessageNumber n) {
        shown.push_back(n);
        return 1;
    };
    services = StandInServices(services);
    PIPELINE module(services);
    for (UnitId id = 1; id <= 3; ++id) {
        PIPELINERecord u = Pipe(1, 3);
        u.ID = id;
        u.Name = "Pipe " + std::to_string(id);
        // Marks each pipeline with a value of its own, 1000, 2000 or 3000, so rows read into the
        // wrong pipeline would show.
        u.stages.At(2, StartSlot).Comp[0] = static_cast<float>(1000 * id);
        module.Units().Append(u);
    }
    {
        SQLite::Transaction transaction(db);
        module.WriteUnits(3);
        module.WriteRunData(3, 2);
        // Removes the run rows of pipeline 2 but leaves its unit row, so the pipeline is still
        // read and only its run data is absent.
        db.exec("DELETE FROM PipeLineInitial WHERE WorksID = 3 AND PipeLineID = 2");
        transaction.commit();
    }
    PIPELINE reopened(services);
    ASSERT_EQ(reopened.ReadUnits(3), 0);
    ASSERT_EQ(reopened.ResetRunData(), 0);
    for (PIPELINERecord& u : reopened.Units())
        u.stages.At(2, StartSlot).Comp[0] = -1;  // whatever a read leaves behind shows
    // Drops whatever was shown while writing and opening, so the count below covers the run read
    // alone.
    shown.clear();
    ASSERT_EQ(reopened.ReadRunData(3, 2), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), MessageNumber{10070}), 1);
    EXPECT_EQ(reopened.Units().At(1).stages.At(2, StartSlot).Comp[0], 1000.0f);
    EXPECT_EQ(reopened.Units().At(3).stages.At(2, StartSlot).Comp[0], 3000.0f);
    // Neither the planted -1 nor the 2000 that was written: the defaults replaced what was in
    // memory. The temperature shows the same, 15 where Pipe had set 12.
    EXPECT_EQ(reopened.Units().At(2).stages.At(2, StartSlot).Comp[0], 0.0f) << "the defaults";
    EXPECT_EQ(reopened.Units().At(2).stages.At(2, StartSlot).Temperature, 15.0f) << "the defaults";
}

}  // namespace
}  // namespace velda::frontend::testing
