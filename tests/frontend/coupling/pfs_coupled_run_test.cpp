// The PFS project file end to end: the PFS Data window's choices over the
// sample works' runs, the file written from the works' own flowsheet, and that
// file run by the file coupling through the built engine, which saves the run.

#include "coupling/pfs_writer.h"
#include "coupling/rqm_files.h"
#include "coupling/ui/pfs_creator.h"
#include "run/run_table.h"
#include "sample_coupling.h"
#include "works/flowsheet_tables.h"

#include <QApplication>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

using testing::SampleWorks;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "pfs_coupled_run_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

TEST(PfsCoupledRun, AFileWrittenFromThePfsWindowRunsTheSampleWorks)
{
    App();
    SampleWorks works;  // its run.pfs is replaced by the one written here
    const std::filesystem::path database = works.folder / "SAMPLE.MDB";
    Flowsheet flowsheet;
    std::vector<ui::PfsRun> runs;
    {
        SQLite::Database db(database.string());
        ReadProcesses(db, 1, flowsheet);
        ReadLinks(db, 1, flowsheet);
        // the window's base runs: those of the works other than the coupled run
        SQLite::Statement q(db, "SELECT ID, Name, Finished FROM Run WHERE WorksID = 1 AND ID <> 2");
        while (q.executeStep())
            runs.push_back({q.getColumn(0).getInt(), q.getColumn(1).getString(), q.getColumn(2).getInt() != 0});
    }
    ASSERT_FALSE(runs.empty());
    ASSERT_GT(flowsheet.links.count(), 0);

    ui::PfsCreatorDialog dialog(runs);
    const PfsChoices choices = dialog.Choices();  // the defaults: the first run, from its start, run and close
    PfsRunFacts run;
    run.database = database;
    run.works = 1;
    run.run = 2;
    run.start = *RunDateFromText("2026-01-01 00:00:00");
    run.end = *RunDateFromText("2026-01-01 06:00:00");
    run.inputInterval = 0.25;
    run.outputInterval = 1;
    std::string why;
    ASSERT_TRUE(WritePfsFile(works.folder / "run.pfs", run, choices, flowsheet, why)) << why;
    const std::string text = testing::ReadFile(works.folder / "run.pfs");
    EXPECT_NE(text.find("  START_CODE = 0\n  CLOSE_ACTION = -1\n  RUN_ACTION = -1\n"), std::string::npos);
    EXPECT_NE(text.find("[STREAM]\n  Name = 'Effluent'\n"), std::string::npos);
    const PfsHeader header = ReadPfsHeader(works.folder / "run.pfs");
    EXPECT_EQ(header.baseRun, runs.front().id);

    std::vector<std::string> log;
    const CouplingOutcome outcome = works.Run(log);
    ASSERT_EQ(outcome.state, CouplingOutcome::State::Completed) << outcome.message;
    EXPECT_TRUE(outcome.closeProgram);  // "Close automatically on completion"

    // Run 2 is saved finished over six hours of quarter-hour steps, and the
    // output data file holds the effluent at 0 to 6 h.
    SQLite::Database db(database.string());
    SQLite::Statement row(db, "SELECT Finished, NumberOfTimesteps, EndTime FROM Run WHERE WorksID = 1 AND ID = 2");
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getInt(), -1);
    EXPECT_EQ(row.getColumn(1).getInt(), 24);
    EXPECT_EQ(row.getColumn(2).getString(), "2026-01-01 06:00:00");
    const std::string effluent = testing::ReadFile(works.folder / "effluent.txt");
    EXPECT_NE(effluent.find("2026-01-01 06:00:00"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(works.folder / "00102005.fl5"));
}

}  // namespace
}  // namespace velda::frontend
