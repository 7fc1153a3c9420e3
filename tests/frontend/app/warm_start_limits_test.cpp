// A finished run as the program saved it, started from by OpenMI (start conditions 1
// and 2) and by a coupled start (its project file's start code 1): a storm tank of
// 500 m3 that ended the run at 500.0566 m3, over full by less than the run's tolerance
// allows there (0.001 of 500 m3 and 0.01 m3), starts the new run full, at 500 m3; one
// that ended at 501.05 m3 lies beyond that and is refused at the start with the field,
// the value, its range and the run it came from, nothing run.

#include "coupled_kinds.h"

#include "velda_coupling_api.h"
#include "velda_openmi_api.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fstream>

using namespace coupled_kinds;

namespace {

// The tank's start volume as the saved run holds it; NaN without a row.
double StartVolume(const Works& works, int run)
{
    SQLite::Database db(works.database.string());
    SQLite::Statement query(db, "SELECT VolumeInTank FROM StormTankInitial WHERE WorksID = ?1 AND RunID = ?2 AND "
                                "StartEndRun = 0");
    query.bind(1, works.works);
    query.bind(2, run);
    return query.executeStep() ? query.getColumn(0).getDouble() : std::nan("");
}

// The definition file of a coupled start of run 20 from the run's end (start code 1), an
// hour from where it ended, reading the flow out of the tank.
void WriteCoupledStart(const Works& works, const std::string& start, const std::string& end)
{
    std::ofstream pfs(works.folder / "warm.pfs");
    pfs << "[VELDA_SIMULATION_BLOCK]\n  DATABASE_NAME = '" << works.database.filename().string()
        << "'\n  WORK_ID = " << works.works << "\n  RUN_ID = 20\n  OLD_RUN = " << works.run
        << "\n  START_CODE = 1\n  CLOSE_ACTION = -1\n  RUN_ACTION = -1\n  START_DATE = # " << start
        << " #\n  END_DATE = # " << end << " #\n  INPUT_INTERVAL = 0.25\n  OUTPUT_INTERVAL = 0.25\nEndSect\n";
    std::ofstream definition(works.folder / "warm.txt");
    definition << "[Plant]\n   PFS = 'VELDA', 'warm.pfs'\n   [EXTRACTION_LABEL]\n      LABEL = 'Q_OUT'\n"
               << "      [DISCHARGE_VELDA]\n         UNIT = '" << works.Stream(1)
               << "'\n      EndSect\n   EndSect\nEndSect\n";
}

}  // namespace

class WarmStartLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void aTankThatEndedJustOverFullStartsFullAndOneFartherOverIsRefused()
    {
        QTemporaryDir root;
        const std::filesystem::path folder = root.path().toStdString();
        Works works;
        Prepare(folder / "drawn", KindRow{.type = 100}, 1, works);
        if (QTest::currentTestFailed())
            return;
        // The run stepped to its end and saved: finished, with its end states.
        velda_coupling* handle = velda_open(ProgramFolder().c_str(), qgetenv("VELDA_TEST_ENGINE_DIR").constData());
        QVERIFY(handle != nullptr);
        QCOMPARE(velda_set_database(handle, works.database.c_str()), VELDA_OK);
        QCOMPARE(velda_set_works(handle, works.works), VELDA_OK);
        QVERIFY2(velda_set_run(handle, works.run) == VELDA_OK, velda_last_message(handle));
        int32_t over = 0;
        while (velda_run_over(handle, &over) == VELDA_OK && over == 0)
            QVERIFY2(velda_step_text(handle, 0.25, nullptr, 0, nullptr, 0, VELDA_OUTPUT_TEXT_SIZE) == VELDA_OK,
                     velda_last_message(handle));
        QVERIFY2(velda_close_run(handle, 0) == VELDA_OK, velda_last_message(handle));
        std::string start, end;
        {
            SQLite::Database db(works.database.string(), SQLite::OPEN_READWRITE);
            QCOMPARE(db.exec("UPDATE StormTank SET Volume = 500"), 1);
            SQLite::Statement run(db, "SELECT Finished, strftime('%Y-%m-%d %H:%M', EndTime), "
                                      "strftime('%Y-%m-%d %H:%M', EndTime, '+1 hour') FROM Run WHERE ID = ?1");
            run.bind(1, works.run);
            QVERIFY(run.executeStep());
            QCOMPARE(run.getColumn(0).getInt(), -1);
            start = run.getColumn(1).getString();
            end = run.getColumn(2).getString();
        }
        WriteCoupledStart(works, start, end);

        // Where a refused value came from: the finished run, which is read-only, is never
        // the place the person is asked to correct it.
        const std::string ended = "It is where run " + std::to_string(works.run) +
                                  " ended, which is finished and read-only: start from that run's start, or correct "
                                  "the value in this run's initial data.";
        for (const double volume : {500.0566, 501.05}) {
            const bool taken = volume < 501;
            {
                SQLite::Database db(works.database.string(), SQLite::OPEN_READWRITE);
                SQLite::Statement set(db, "UPDATE StormTankInitial SET VolumeInTank = ?1 WHERE RunID = ?2 AND "
                                          "StartEndRun = 1");
                set.bind(1, volume);
                set.bind(2, works.run);
                QCOMPARE(set.exec(), 1);
                db.exec("DELETE FROM Run WHERE ID > " + std::to_string(works.run));
            }
            velda_omi* omi = velda_omi_open(ProgramFolder().c_str(), qgetenv("VELDA_TEST_ENGINE_DIR").constData());
            QVERIFY(omi != nullptr);
            for (const int32_t condition : {1, 2}) {
                const int32_t run = 10 + condition;
                QVERIFY2(velda_omi_initialize(omi, works.database.c_str(), works.works, run, works.run, condition, 0,
                                              "Warm") == VELDA_OK,
                         velda_omi_last_message(omi));
                const int32_t step = velda_omi_perform_time_step(omi);
                const std::string message = velda_omi_last_message(omi);
                if (!taken) {
                    QVERIFY2(step == VELDA_RUN_FAILED, message.c_str());
                    QVERIFY2(message.find("is 501.05, outside 0 to 500") != std::string::npos, message.c_str());
                    QVERIFY2(message.find(ended) != std::string::npos, message.c_str());
                    QCOMPARE(velda_omi_dispose(omi), VELDA_OK);
                    continue;
                }
                QVERIFY2(step == VELDA_OK, message.c_str());
                QVERIFY2(velda_omi_finish(omi) == VELDA_OK, velda_omi_last_message(omi));
                QCOMPARE(StartVolume(works, run), 500.0);
            }
            velda_omi_close(omi);

            int32_t inputs = -1, outputs = -1;
            const int32_t prepared =
                velda_initialize(handle, (works.folder / "warm.txt").c_str(), "Plant", &inputs, &outputs);
            double flow = -1;
            const int32_t stepped =
                prepared == VELDA_OK ? velda_time_step(handle, 0.25, nullptr, 0, &flow, 1) : prepared;
            const std::string message = velda_last_message(handle);
            if (!taken) {
                QVERIFY2(stepped != VELDA_OK, message.c_str());
                QVERIFY2(message.find("is 501.05, outside 0 to 500") != std::string::npos, message.c_str());
                QVERIFY2(message.find(ended) != std::string::npos, message.c_str());
                if (prepared == VELDA_OK)
                    QCOMPARE(velda_close_run(handle, -100), VELDA_OK);
                continue;
            }
            QVERIFY2(stepped == VELDA_OK, message.c_str());
            QVERIFY2(velda_close_run(handle, 0) == VELDA_OK, velda_last_message(handle));
            QCOMPARE(StartVolume(works, 20), 500.0);
        }
        velda_close(handle);
    }
};

QTEST_MAIN(WarmStartLimitsTest)
#include "warm_start_limits_test.moc"
