// The PFS project file written from a works: duplicate names told once each,
// the default choices, and a header block that the coupled run reads back.

#include "coupling/pfs_writer.h"
#include "coupling/rqm_files.h"
#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

// Checks the PFS writer on a works small enough to compare section by section, and reads the
// header back with ReadPfsHeader. SmallWorks gives both tests the same flowsheet: an influent
// feeding a tank, a second tank whose name differs only in case, a deleted copy, and an outgoing
// stream that ends at no process. The first test adds a stream to its own copy, so the second is
// unaffected.
Flowsheet SmallWorks()
{
    Flowsheet fs;
    FlowsheetProcess influent;
    influent.id = 1;
    influent.typeCode = 0;
    influent.name = "Crude";
    fs.processes.append(influent);
    FlowsheetProcess tank;
    tank.id = 2;
    tank.typeCode = 200;
    tank.model = 3;
    tank.numberOfStages = 2;
    tank.index = 1;
    tank.name = "Tank";
    tank.x = 120;
    tank.y = 80;
    fs.processes.append(tank);
    FlowsheetProcess again = tank;
    again.id = 3;
    again.name = "TANK";
    fs.processes.append(again);
    FlowsheetProcess gone = tank;
    gone.id = 4;
    gone.deleted = true;
    fs.processes.append(gone);
    FlowstreamLink feed;
    feed.id = 1;
    feed.name = "Feed";
    feed.fromProcessId = 1;
    feed.fromProcessOutlet = 1;
    feed.toProcessId = 2;
    feed.toProcessInlet = 1;
    fs.links.append(feed);
    FlowstreamLink out;
    out.id = 2;
    // The apostrophes are there for the quoting check: in the file each one must be doubled inside
    // the quoted name.
    out.name = "O'Brien's";
    out.fromProcessId = 2;
    out.fromProcessOutlet = 1;
    fs.links.append(out);
    return fs;
}

TEST(PfsWriter, DuplicateNamesAreToldOnceAndTheFileIsWrittenAllTheSame)
{
    Flowsheet fs = SmallWorks();
    std::vector<std::string> messages = DuplicateNameMessages(fs);
    ASSERT_EQ(messages.size(), 1u);  // "Tank" and "TANK"; the deleted copy does not count
    // The message carries the later spelling, TANK, because the clash is found when the second
    // process is reached.
    EXPECT_EQ(messages[0].rfind("TANK has been previously used.", 0), 0u);
    EXPECT_NE(messages[0].find("the process that is used may not match"), std::string::npos);
    FlowstreamLink named = fs.links[1];
    named.id = 3;
    // A stream shares the name space of the processes. Its clash gets a second message with its
    // own wording, while the first one stays.
    named.name = "tank";
    fs.links.append(named);
    messages = DuplicateNameMessages(fs);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("the process or stream that is used"), std::string::npos);
}

TEST(PfsWriter, TheDefaultsWriteAHeaderThatTheCoupledRunReadsBack)
{
    testing::TempFolder folder;
    PfsRunFacts run;
    run.database = folder / "works.db";
    run.works = 3;
    run.run = 5;
    // Dates are day numbers with the time as a fraction: 0.25 of a day is 06:00.
    run.start = 45000.25;  // 2023-03-15 06:00
    run.end = 45001.25;
    run.inputInterval = 0.25;
    run.outputInterval = 1;
    PfsChoices choices;
    choices.baseRun = 2;
    const std::filesystem::path file = folder / "RQM.PFS";
    std::string why;
    ASSERT_TRUE(WritePfsFile(file, run, choices, SmallWorks(), why)) << why;
    const std::string text = testing::ReadFile(file);
    EXPECT_NE(text.find("  START_CODE = 0\n  CLOSE_ACTION = -1\n  RUN_ACTION = -1\n"), std::string::npos);
    EXPECT_NE(text.find("  START_DATE = # 2023-03-15 06:00 #\n"), std::string::npos);
    // Feed is an inlet because it comes from the influent; the other stream is an outlet because
    // it leads to no process.
    EXPECT_NE(text.find("[INLETS]\n  INLET = 'Feed'\nEndSect\n"), std::string::npos);
    EXPECT_NE(text.find("[OUTLETS]\n  OUTLETS = 'O''Brien''s'\nEndSect\n"), std::string::npos);
    // The file's keys do not follow the field names: Index carries the process id (2), ID its
    // index (1), Model the type code and SubModel the model.
    EXPECT_NE(text.find("[PROCESS]\n  Name = 'Tank'\n  Index = 2\n  Stages = 2\n  Model = 200\n  SubModel = 3\n"
                        "  ID = 1\n  X = 120\n  Y = 80\nEndSect\n"),
              std::string::npos);
    // A stream without a receiving process is written with inlet 0. The match includes the missing
    // indent before ID.
    EXPECT_NE(text.find("  Inlet = 0\nID = 2\nEndSect\n"), std::string::npos);

    const PfsHeader header = ReadPfsHeader(file);
    EXPECT_EQ(header.database, run.database);
    EXPECT_EQ(header.works, 3);
    EXPECT_EQ(header.run, 5);
    EXPECT_EQ(header.baseRun, 2);
    EXPECT_EQ(header.startCode, 0);
    EXPECT_TRUE(header.closeAutomatically);
    EXPECT_TRUE(header.runImmediately);
    // Dates pass through text, so they are compared within a millionth of a day, about 0.09 s.
    EXPECT_NEAR(header.start, run.start, 1e-6);
    EXPECT_NEAR(header.end, run.end, 1e-6);
    EXPECT_DOUBLE_EQ(header.inputInterval, 0.25);

    // A missing parent folder makes the write fail, and the writer must not create it.
    EXPECT_FALSE(WritePfsFile(folder / "missing" / "RQM.PFS", run, choices, SmallWorks(), why));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
}  // namespace velda::frontend
