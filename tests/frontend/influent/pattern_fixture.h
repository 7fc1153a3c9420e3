/*
 * Gives the pattern tests a PATTERN that works on a real SQLite file in a temporary folder, while
 * messages and questions are answered from a script. SetUp opens the database before it builds the
 * PATTERN, because the ports' functions reach back into the fixture's members. A message is
 * recorded in rec first, and its reply is then taken from the front of answers. WindowPorts adds
 * unit conversion and a list of warnings for tests that open a pattern window.
 */
#pragma once
// A works database made from the shipped template with its pattern tables, a
// person played from a script, and messages whose answers are queued.

#include "dialogs/scripted_user_interface.h"
#include "frontend/works/works_test_support.h"
#include "influent/pattern_window.h"
#include "influent_fakes.h"
#include "shell/unit_conversions.h"

#include <deque>
#include <memory>

namespace velda::frontend::testing {

class PatternFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<SQLite::Database>(MakeWorksDatabase(folder.path()).string(), SQLite::OPEN_READWRITE);
        pattern = std::make_unique<PATTERN>(Ports());
    }
    InfluentPorts Ports()
    {
        InfluentPorts ports = MakePorts(rec, &run, &streams);
        ports.ui = &ui;
        ports.worksDatabase = [this]() -> SQLite::Database& { return *db; };
        ports.showMessage = [this](MessageNumber n, const std::string& detail) {
            rec.messages.emplace_back(n, detail);
            // A test that queues no reply gets Ok, so plain notices need no script.
            if (answers.empty())
                return answer::Ok;
            const int a = answers.front();
            answers.pop_front();
            return a;
        };
        return ports;
    }
    PatternWindowPorts WindowPorts()
    {
        PatternWindowPorts p;
        p.influent = Ports();
        p.showWarning = [this](const std::string& heading, const std::string& text) {
            warnings.emplace_back(heading, text);
        };
        p.display.convert = &convert;
        p.checks.convert = &convert;
        p.checks.bodOfVolatileSolids = 1.0f;
        return p;
    }
    int Count(const std::string& sql) { return db->execAndGet(sql).getInt(); }

    TempFolder folder;
    std::unique_ptr<SQLite::Database> db;
    Recorder rec;
    FakeRun run;
    FakeStreams streams;
    ScriptedUserInterface ui;
    std::deque<int> answers;
    std::vector<std::pair<std::string, std::string>> warnings;
    // Declared ahead of convert, which is built from it.
    bool usUnits = false;
    Conversions convert{usUnits};
    // Declared last, so it is destroyed before the database and the answers its ports reach.
    std::unique_ptr<PATTERN> pattern;
};

}  // namespace velda::frontend::testing
