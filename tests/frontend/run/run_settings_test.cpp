// A run's stored settings against the ranges its dialogs give them: a row set in
// the database to what no dialog would take stops the run before its first interval,
// naming the field, its value and its range; a value a field cannot hold is refused
// where it is read, with the value as stored; the ends of each range are the range's.

#include "frontend/shell/temp_folder.h"
#include "frontend/works/works_test_support.h"
#include "dialogs/dialog_reader.h"
#include "run/run_checks.h"
#include "run/run_table.h"
#include "run/unattended_session.h"
#include "shell/works_database.h"
#include "units/framework/table_columns.h"
#include "units/framework/unit_declarations.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace velda::frontend::testing {
namespace {

// A run that every range takes: the sample's run 1 cut to three hours.
CurrentRun SoundRun()
{
    CurrentRun run;
    run.ID = 1;
    run.StartTime = 46023;  // 2026-01-01
    run.EndTime = run.StartTime + 0.125;
    run.InputTimestep = 0.25;
    run.OutputTimestep = 0.25;
    run.IntegrationMethod = 13;
    run.RelativeTolerance = 1e-3f;
    run.AbsoluteTolerance = 1e-2f;
    run.MaxStepLength = 0.25f;
    run.MinStepLength = 2.777778e-07f;
    run.ConvergenceTolerance = 0.05f;
    run.NumberOfIterations = 10;
    run.AmbientTemperature = 15;
    run.BODOfVolatileSolids = 1.48f;
    run.BODOfBiomass = 1.48f;
    run.RecomputeTimesteps();
    return run;
}

// Each numeric item of the run definition and solver settings dialogs, by the field it
// sets; the dialog's own limits are the oracle. The input step's lower end is the
// engine's smallest step, below the dialog's, as coupled programs step shorter.
struct DialogField {
    std::int16_t owner, item;
    std::function<void(CurrentRun&, double)> set;
    bool single = true;
    bool refusedBelow = true;
};

TEST(RunSettings, EachFieldIsTakenAtTheEndsOfItsDialogsRangeAndRefusedJustBeyond)
{
    std::unique_ptr<DialogDatabase> dialogs = DialogDatabase::Open(BuiltProgramFolder() / "DIALOG.MDB");
    dialogs->OpenCursors();
    const DialogField fields[] = {
        {20000, 2, [](CurrentRun& r, double v) { r.StartTime = v; }, false},
        {20000, 3, [](CurrentRun& r, double v) { r.EndTime = v; }, false},
        {20000, 4, [](CurrentRun& r, double v) { r.InputTimestep = v; }, false, false},
        {20000, 5, [](CurrentRun& r, double v) { r.OutputTimestep = v; }, false},
        {20000, 6, [](CurrentRun& r, double v) { r.AmbientTemperature = static_cast<float>(v); }},
        {20000, 7, [](CurrentRun& r, double v) { r.BODOfVolatileSolids = static_cast<float>(v); }},
        {20000, 8, [](CurrentRun& r, double v) { r.BODOfBiomass = static_cast<float>(v); }},
        {20010, 2, [](CurrentRun& r, double v) { r.RelativeTolerance = static_cast<float>(v); }},
        {20010, 3, [](CurrentRun& r, double v) { r.AbsoluteTolerance = static_cast<float>(v); }},
        {20010, 4, [](CurrentRun& r, double v) { r.MaxStepLength = static_cast<float>(v); }},
        // A smallest step of the whole hour its dialog allows needs a largest step as long.
        {20010, 5, [](CurrentRun& r, double v) { r.MinStepLength = static_cast<float>(v), r.MaxStepLength = 24; }},
        {20010, 7, [](CurrentRun& r, double v) { r.ConvergenceTolerance = static_cast<float>(v); }},
    };
    for (const DialogField& f : fields) {
        DialogItems items;
        ASSERT_TRUE(ReadDialogItems(*dialogs, f.owner, 0, items));
        ASSERT_GE(items.size(), static_cast<std::size_t>(f.item));
        const DialogItem& item = items[static_cast<std::size_t>(f.item - 1)];
        SCOPED_TRACE(item.Prompt);
        ASSERT_NE(item.Validate, 0);
        for (const double end : {item.LowerLimit, item.UpperLimit}) {
            CurrentRun run = SoundRun();
            f.set(run, end);
            run.RecomputeTimesteps();
            EXPECT_EQ(RunSettingsFinding(run), "") << end;
        }
        // Just beyond each end, in the precision the field stores.
        const auto beyond = [&f](double end, double away) {
            return f.single ? static_cast<double>(std::nextafter(static_cast<float>(end), static_cast<float>(away)))
                            : std::nextafter(end, away);
        };
        const double infinity = std::numeric_limits<double>::infinity();
        for (const double value : {beyond(item.LowerLimit, -infinity), beyond(item.UpperLimit, infinity)}) {
            if (value < item.LowerLimit && !f.refusedBelow)
                continue;
            CurrentRun run = SoundRun();
            f.set(run, value);
            run.RecomputeTimesteps();
            const std::string finding = RunSettingsFinding(run);
            EXPECT_NE(finding, "") << value;
            if (f.owner == 20010 || f.item >= 4) {
                const std::string shown = f.single ? ShortestText(static_cast<float>(value)) : ShortestText(value);
                EXPECT_NE(finding.find(shown), std::string::npos) << finding;
            }
        }
    }
    // The number of iterations, a 16-bit field: 1 to 1000.
    for (const auto& [iterations, taken] : {std::pair{1, true}, {1000, true}, {0, false}, {1001, false}}) {
        CurrentRun run = SoundRun();
        run.NumberOfIterations = static_cast<std::int16_t>(iterations);
        EXPECT_EQ(RunSettingsFinding(run).empty(), taken) << iterations;
    }
}

// The step limits as the engine takes them (0 or less: its defaults of a millisecond and
// a quarter of an hour): a smallest above the largest, or a largest that cannot move the
// run's time, each within its dialog's range, would be refused by the engine's start.
TEST(RunSettings, StepLimitsTheEngineWouldRefuseAreNamedBeforeItIsCalled)
{
    const std::tuple<float, float, const char*> cases[] = {
        {1.0f, 0.5f,
         "The minimum step length 1 h is above the maximum step length 0.5 h: the engine takes no step "
         "that is both."},
        {0.5f, 0.0f,
         "The minimum step length 0.5 h is above the maximum step length 0 h (the engine's default, 0.25 h): "
         "the engine takes no step that is both."},
        {0.0f, 1e-20f,
         "The minimum step length 0 h (the engine's default, one millisecond) is above the maximum "
         "step length 1e-20 h: the engine takes no step that is both."},
        {1e-22f, 1e-20f,
         "The maximum step length 1e-20 h is too short to move the run's time of 3 h: the engine "
         "would take no step."},
    };
    for (const auto& [least, most, said] : cases) {
        CurrentRun run = SoundRun();
        run.MinStepLength = least;
        run.MaxStepLength = most;
        EXPECT_EQ(RunSettingsFinding(run), said);
    }
    // Their defaults, and a largest step far below the run's time that still moves it.
    for (const auto& [least, most] : {std::pair{0.0f, 0.0f}, {-1.0f, -1.0f}, {1e-12f, 1e-12f}}) {
        CurrentRun run = SoundRun();
        run.MinStepLength = least;
        run.MaxStepLength = most;
        EXPECT_EQ(StepLimitsFinding(run), "") << least << " " << most;
    }
}

// Values a run row's fields cannot hold are refused as they are read, naming the value as
// stored: read into a single 1E-300 was 0 and 1E+300 infinite, and into the 16-bit
// number of iterations 1000000000 was -13824.
TEST(RunSettings, AStoredValueItsFieldCannotHoldIsRefusedAsStored)
{
    TempFolder folder;
    const std::filesystem::path file = MakeWorksDatabase(folder.path());
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    CurrentRun sound = SoundRun();
    WriteRunRow(db, 1, sound);
    const std::pair<const char*, const char*> refused[] = {
        {"RelativeTolerance = 1e-300",
         "field 'RelativeTolerance': its stored value '1e-300' is beyond what the field holds (a single, whose "
         "magnitudes run from 1.4E-45 to 3.4E+38)"},
        {"AbsoluteTolerance = -1e300", "field 'AbsoluteTolerance': its stored value '-1e+300' is beyond"},
        {"NumberOfIterations = 1e9",
         "field 'NumberOfIterations': its stored value '1000000000' is beyond what the field holds (a whole number "
         "from -32768 to 32767)"},
        {"NumberOfIterations = 1000000000", "field 'NumberOfIterations': its stored value '1000000000' is beyond"},
        {"IntegrationMethod = -40000", "field 'IntegrationMethod': its stored value '-40000' is beyond"},
        {"NumberOfTimesteps = 3e9", "field 'NumberOfTimesteps': its stored value '3000000000' is beyond"},
    };
    for (const auto& [change, said] : refused) {
        SCOPED_TRACE(change);
        WriteRunRow(db, 1, sound);
        db.exec(std::string("UPDATE Run SET ") + change + " WHERE WorksID = 1 AND ID = 1");
        CurrentRun run;
        try {
            ReadRunRow(db, 1, 1, run);
            ADD_FAILURE() << "read";
        } catch (const StoredValueOutOfRange& error) {
            EXPECT_EQ(std::string(error.what()).rfind(said, 0), 0u) << error.what();
        }
    }
    // What the fields hold is read as it is: the ranges at Go then name it.
    const std::pair<const char*, std::function<bool(const CurrentRun&)>> read[] = {
        {"RelativeTolerance = 1e-40", [](const CurrentRun& r) { return r.RelativeTolerance == 1e-40f; }},
        {"NumberOfIterations = 32767", [](const CurrentRun& r) { return r.NumberOfIterations == 32767; }},
        {"NumberOfIterations = -32768.5", [](const CurrentRun& r) { return r.NumberOfIterations == -32768; }},
        {"BODOfBiomass = 9e999", [](const CurrentRun& r) { return std::isinf(r.BODOfBiomass); }},
    };
    for (const auto& [change, holds] : read) {
        SCOPED_TRACE(change);
        WriteRunRow(db, 1, sound);
        db.exec(std::string("UPDATE Run SET ") + change + " WHERE WorksID = 1 AND ID = 1");
        CurrentRun run;
        ASSERT_TRUE(ReadRunRow(db, 1, 1, run));
        EXPECT_TRUE(holds(run));
    }
}

std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

// Go on the sample's run with a field set beyond its range: refused before the first
// interval, the field, its value and its range in the diagnostics.
TEST(RunSettings, GoRefusesARunRowBeyondItsRangesBeforeItsFirstInterval)
{
    const std::filesystem::path program = FromEnvironment("VELDA_TEST_PROGRAM_FOLDER");
    ASSERT_FALSE(program.empty()) << "VELDA_TEST_PROGRAM_FOLDER is not set";
    TempFolder folder;
    const std::filesystem::path database = folder / "sample.mdb";
    std::filesystem::copy_file(program / "samples" / "SAMPLE.MDB", database);
    std::filesystem::copy_file(program / "samples" / "bsm1_dry_weather.inf", folder / "bsm1_dry_weather.inf");
    UnattendedSession session(database, folder.path(), program, {FromEnvironment("VELDA_TEST_ENGINE_DIR")});
    ASSERT_TRUE(session.OpenWorksById(1));
    SIMULATE& sim = session.simulate();
    const std::pair<std::function<void(CurrentRun&)>, const char*> cases[] = {
        {[](CurrentRun& r) { r.BODOfBiomass = r.BODOfVolatileSolids = -1; },
         "The BOD or COD removed per unit non-biomass VS removed -1 is outside 0 to 5."},
        {[](CurrentRun& r) { r.AmbientTemperature = 41; },
         "The average sewage temperature 41 °C is outside 0 to 40 °C."},
        {[](CurrentRun& r) { r.OutputTimestep = 1e-300; }, "The output time step 1e-300 h is outside 0.001 to 8760 h."},
        {[](CurrentRun& r) { r.InputTimestep = 48; }, "The input time step 48 h is above the run dialog's 24 h."},
        {[](CurrentRun& r) { r.ConvergenceTolerance = -0.05f; }, "The convergence tolerance -0.05 is outside 0 to 1."},
        {[](CurrentRun& r) { r.MinStepLength = 1, r.MaxStepLength = 0.5f; },
         "The minimum step length 1 h is above the maximum step length 0.5 h: the engine takes no step that is both."},
        {[](CurrentRun& r) { r.RelativeTolerance = std::numeric_limits<float>::infinity(); },
         "The relative tolerance inf is outside 1E-12 to 1."},
    };
    for (const auto& [change, said] : cases) {
        SCOPED_TRACE(said);
        ASSERT_TRUE(sim.OpenRunById(1, true));
        change(sim.run());
        sim.run().RecomputeTimesteps();
        EXPECT_EQ(sim.Go(), RunSettingsOutOfRange);
        EXPECT_EQ(sim.run().IntervalsDone, 0);
        EXPECT_NE(session.shell().diagnostics.log().text().find(said), std::string::npos)
            << session.shell().diagnostics.log().text();
        ASSERT_TRUE(sim.CloseRun(false));
    }
}

}  // namespace
}  // namespace velda::frontend::testing
