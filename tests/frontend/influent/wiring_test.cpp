// The inputs and components inside a run's save: a components' write that
// fails fails the save, and the rows of the earlier save all stay.

#include "frontend/works/works_test_support.h"
#include "influent_fakes.h"

#include "influent/influent_wiring.h"
#include "shell/program_state.h"
#include "units/framework/unit_dispatchers.h"
#include "units/framework/unit_registry.h"
#include "units/framework/unit_services.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

// Saves one run twice through a registry that holds both the influent and the industry modules,
// with a trigger that makes the second save fail among the component rows. The influent's row and
// the component rows must then read as the first save left them, so the two modules' writes stand
// or fall together. Last, READ loads the run through the same registry into the live industry
// object.
TEST(InfluentWiringTest, AFailedComponentsWriteFailsTheRunSave)
{
    TempFolder folder;
    SQLite::Database db(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
    ProgramState state;
    state.currentWorksId = 3;
    Recorder rec;
    FakeRun run;
    FakeStreams streams;
    InfluentPorts ports = MakePorts(rec, &run, &streams);
    // The influent, the industry and the services all use this one connection, so their writes can
    // share a transaction.
    ports.worksDatabase = [&db]() -> SQLite::Database& { return db; };

    UnitModuleRegistry registry;
    INFLUENT& influent = AttachInfluents(registry, std::make_unique<INFLUENT>(ports));
    Industry::Names names;
    Industry industry(
        names, [] {}, ports.worksDatabase);
    AttachIndustry(registry, industry, state);
    UnitServices services;
    services.worksDatabase = ports.worksDatabase;
    services.state = &state;
    WRITE write(registry, services);

    influent.NewUnit(InfluentSourceKind::Liquid);
    influent.SetProfileFile(0, "first.inf", 0);
    IndustrialComponent c;
    c.MW = 74;
    industry.SetProperties(3, c);
    ASSERT_TRUE(write.WriteRunModelData(3, 1).ok());
    // Twenty rows are stored though only component 3 was set.
    EXPECT_EQ(CountRows(db, "IndustrialComponentProperties", 3), 20);

    // Only component 20 is refused, so other rows can go in before the failure. SQLite's ABORT
    // undoes just the failing statement, which leaves undoing the rest to the save.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON IndustrialComponentProperties WHEN NEW.CompID = 20 "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    influent.SetProfileFile(0, "second.inf", 0);
    c.MW = 80;
    industry.SetProperties(3, c);
    EXPECT_FALSE(write.WriteRunModelData(3, 1).ok()) << "the save reports the failure";

    SQLite::Statement q(db, "SELECT Filename FROM InfluentRun WHERE WorksID = 3 AND RunID = 1");
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getString(), "first.inf");
    SQLite::Statement mw(db, "SELECT MW FROM IndustrialComponentProperties WHERE WorksID = 3 AND RunID = 1 "
                             "AND CompID = 3");
    ASSERT_TRUE(mw.executeStep());
    EXPECT_EQ(mw.getColumn(0).getDouble(), 74.0);
    EXPECT_EQ(CountRows(db, "IndustrialComponentProperties", 3), 20);

    // Opening the run reads the stored components over the defaults.
    c.MW = 5;
    // Set in memory only, so the load must clear it as well as bring component 3 back from 80 to
    // the stored 74.
    industry.SetProperties(9, c);
    READ read(registry, services);
    read.ReadRunModelData(3, 1, false, 0, false, false);
    EXPECT_EQ(industry.Component(3).MW, 74.0f);
    EXPECT_FALSE(industry.Component(9).IsSet());
}

}  // namespace
}  // namespace velda::frontend::testing
