// Values of no meaning in a works database, set there as a copy or a script may set
// them: Go refuses the run before its first interval, naming the unit, its editor, the
// field, the value and its range, in the window as without it, and shows the person
// nothing of the editors it asked. A value its editor does not take (a column greyed
// by the unit's choices) is no value to refuse.

#include "frontend/shell/temp_folder.h"
#include "dialogs/scripted_user_interface.h"
#include "run/run_checks.h"
#include "run/run_table.h"
#include "run/unattended_session.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace velda::frontend::testing {
namespace {

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

class UnitValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
        ASSERT_FALSE(program.empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
        std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", folder / "sample.mdb");
        std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", folder / "bsm1_dry_weather.inf");
        // Run 1 cut to three hours.
        SQLite::Database db((folder / "sample.mdb").string(), SQLite::OPEN_READWRITE);
        CurrentRun row;
        ASSERT_TRUE(ReadRunRow(db, 1, 1, row));
        row.EndTime = row.StartTime + 0.125;
        row.RecomputeTimesteps();
        WriteRunRow(db, 1, row);
    }
    // The works opened after the change: a session with the person given, or unattended.
    std::unique_ptr<UnattendedSession> Open(const std::string& change, UserInterface* person = nullptr)
    {
        {
            SQLite::Database db((folder / "sample.mdb").string(), SQLite::OPEN_READWRITE);
            db.exec(change);
        }
        auto session =
            std::make_unique<UnattendedSession>(folder / "sample.mdb", folder.path(), program,
                                                std::vector{FromEnvironment("VELDA_TEST_ENGINE_DIR")}, nullptr, person);
        EXPECT_TRUE(session->OpenWorksById(1));
        return session;
    }

    TempFolder folder;
    std::filesystem::path program;
};

TEST_F(UnitValues, GoRefusesAUnitValueItsOwnDialogWouldRefuseNamingItAndItsRange)
{
    struct Case {
        const char* change;
        const char* undo;
        const char* said;
    };
    const Case cases[] = {
        // A return sludge flow of infinity: the settler returned everything and the works'
        // 521 m3/h of influent was lost.
        {"UPDATE SecondaryTankOperation SET RASFlow = 9e999 WHERE RunID = 1",
         "UPDATE SecondaryTankOperation SET RASFlow = 768.583312988281 WHERE RunID = 1",
         "Unit 'Final settler', Operation data, row 'Initial', field 'Return sludge flow (m³/h)' is Infinity, which "
         "is no number."},
        {"UPDATE ActivatedSludgeDistribution SET MinimumKLaOfStage = -10 WHERE RunID = 1 AND Stage = 3",
         "UPDATE ActivatedSludgeDistribution SET MinimumKLaOfStage = 10 WHERE RunID = 1 AND Stage = 3",
         "Unit 'Biological reactor', Flow distribution data, row 'Stage 3', field 'Minimum KLa (1/h)' is -10, "
         "outside 0 to 1000."},
        {"UPDATE ActivatedSludgeDistribution SET FractionalVolumeOfStage = 1.5 WHERE RunID = 1 AND Stage = 1",
         "UPDATE ActivatedSludgeDistribution SET FractionalVolumeOfStage = 0.166694447398186 WHERE RunID = 1 AND "
         "Stage = 1",
         "Unit 'Biological reactor', Flow distribution data, row 'Stage 1', field 'Fractional volume of stage' is "
         "1.5, outside 0 to 1."},
        // A stored definition and a start state, by the same rule.
        {"UPDATE SecondaryTank SET Depth = 25 WHERE ID = 1", "UPDATE SecondaryTank SET Depth = 4 WHERE ID = 1",
         "Unit 'Final settler', Edit secondary sedimentation tank, field 'Depth (m)' is 25, outside 0 to 20."},
        {"UPDATE ActivatedSludgeInitial SET Comp2 = -5 WHERE RunID = 1 AND Stage = 2 AND StartEndRun = 0",
         "UPDATE ActivatedSludgeInitial SET Comp2 = 2.80819988250732 WHERE RunID = 1 AND Stage = 2 AND "
         "StartEndRun = 0",
         "Unit 'Biological reactor', Initial data, row 'Stage2', field 'Readily biodegradable substrate, SS (mg/l)' "
         "is -5, outside 0 to 100000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        std::unique_ptr<UnattendedSession> session = Open(c.change);
        SIMULATE& sim = session->simulate();
        ASSERT_TRUE(sim.OpenRunById(1, false));
        EXPECT_EQ(sim.Go(), UnitValueRefused);
        EXPECT_EQ(sim.run().IntervalsDone, 0);
        EXPECT_FALSE(sim.run().IsFinished());
        EXPECT_NE(session->shell().diagnostics.log().text().find(c.said), std::string::npos)
            << session->shell().diagnostics.log().text();
        ASSERT_TRUE(sim.CloseRun(false));
        session.reset();
        SQLite::Database((folder / "sample.mdb").string(), SQLite::OPEN_READWRITE).exec(c.undo);
    }
    // The return sludge ratio is not taken while the flow is given: greyed in the grid, its
    // 500 runs as it always did.
    std::unique_ptr<UnattendedSession> session = Open("UPDATE SecondaryTankOperation SET RASRatio = 500");
    ASSERT_TRUE(session->simulate().OpenRunById(1, false));
    EXPECT_EQ(session->simulate().Go(), 0);
    EXPECT_TRUE(session->simulate().run().IsFinished());
}

// In the window the refusal is one box with the unit, the field and the value, and the
// editors the check asked never opened.
TEST_F(UnitValues, TheWindowsGoShowsTheRefusalAloneAndNoneOfTheEditorsItAsked)
{
    ScriptedUserInterface person;
    std::unique_ptr<UnattendedSession> session =
        Open("UPDATE SecondaryTankOperation SET RASFlow = 9e999 WHERE RunID = 1", &person);
    SIMULATE& sim = session->simulate();
    ASSERT_TRUE(sim.OpenRunById(1, false));
    person.boxes.clear();
    EXPECT_EQ(sim.Go(), UnitValueRefused);
    EXPECT_EQ(sim.run().IntervalsDone, 0);
    EXPECT_TRUE(person.dialogCaptions.empty());
    EXPECT_TRUE(person.gridCaptions.empty());
    ASSERT_EQ(person.boxes.size(), 1u);
    EXPECT_EQ(person.boxes.front().text.rfind("WORKS VALIDATION ERROR\n\nA unit holds a value that its own dialog "
                                              "would refuse",
                                              0),
              0u)
        << person.boxes.front().text;
    EXPECT_NE(person.boxes.front().text.find("Unit 'Final settler', Operation data, row 'Initial', field 'Return "
                                             "sludge flow (m³/h)' is Infinity, which is no number."),
              std::string::npos)
        << person.boxes.front().text;
}

}  // namespace
}  // namespace velda::frontend::testing
