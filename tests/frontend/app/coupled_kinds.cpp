// The coupled table's small works, drawn through the window and saved, and the
// runs an outside program makes of copies of them through the coupling's C library.

#include "coupled_kinds.h"

#include "velda_coupling_api.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

namespace coupled_kinds {

namespace {

// The table is built once, on the first call, and lives until the program ends, so the returned
// reference stays good. A type without a row aborts the program through qFatal, which is why
// nothing is returned after the loop.
const Kind& KindOf(std::int16_t type)
{
    static const std::vector<Kind> kinds = Kinds();
    for (const Kind& kind : kinds)
        if (kind.type == type)
            return kind;
    qFatal("no kind %d in the table of every kind", static_cast<int>(type));
}

// Nine significant digits are enough to tell any two single-precision values apart: 0.1 prints as
// "0.1" and 1234567.891 as "1234567.89".
std::string NumberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// A watched output as a row names it: "FLOW@2" the flow of the stream from outlet 2 (any
// name a stream gives before the "@"), "NAME#3" the unit's NAME at stage 3, any other name
// the unit's own at stage 1. The name's text lives in the names kept beside the items.
velda_exchange_item Item(const Works& works, const std::string& watch, std::string& name)
{
    // The returned item only points into the works and the name, so both must stay alive and
    // unmoved while it is used. "FLOW@2" splits into "FLOW" and links[2]; the number after the "@"
    // must be 0 to 3, the size of that array.
    if (const std::size_t at = watch.find('@'); at != std::string::npos) {
        name = watch.substr(0, at);
        return {works.links[std::stoi(watch.substr(at + 1))].c_str(), name.c_str(), 1, 0};
    }
    const std::size_t hash = watch.find('#');
    name = watch.substr(0, hash);
    // "DO#3" gives "DO" at stage 3. Without a "#" the substr above has taken the whole text and
    // the stage is 1.
    const int stage = hash == std::string::npos ? 1 : std::stoi(watch.substr(hash + 1));
    return {works.unit.c_str(), name.c_str(), stage, 0};
}

}  // namespace

// The whole text must be a number: "12.5" gives 12.5, while "12 x", an empty text and a place past
// the end all give NaN. NaN fails every "<=" test in the oracles, so an unreadable output can
// never pass as a match.
double Outcome::Number(std::size_t watch) const
{
    if (watch >= watched.size())
        return std::nan("");
    char* end = nullptr;
    const double value = std::strtod(watched[watch].c_str(), &end);
    return end != watched[watch].c_str() && *end == '\0' ? value : std::nan("");
}

double Outcome::Saved(const std::string& query) const
{
    SQLite::Database db((folder / "velda.mdb").string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, query);
    // The run is bound only when the query has a parameter, as binding to one that does not exist
    // throws.
    if (q.getBindParameterCount() > 0)
        q.bind(1, run);
    return q.executeStep() ? q.getColumn(0).getDouble() : std::nan("");
}

// Like the other oracles, this returns a closure that holds copies of its arguments, because it is
// called long after the row that made it was built. The test is written as "within tolerance
// passes", so a NaN falls through to the message.
Acts Reads(std::size_t watch, double value, double tolerance)
{
    return [=](const Outcome&, const Outcome& with) -> std::string {
        const double read = with.Number(watch);
        if (std::fabs(read - value) <= tolerance)
            return {};
        return "output " + std::to_string(watch) + " read " + (watch < with.watched.size() ? with.watched[watch] : "") +
               ", not " + NumberText(value);
    };
}

// Compares the text exactly, so "1" and "1.0" differ. An output that was not read shows as
// "(none)".
Acts ReadsText(std::size_t watch, std::string text)
{
    return [=](const Outcome&, const Outcome& with) -> std::string {
        const std::string read = watch < with.watched.size() ? with.watched[watch] : std::string("(none)");
        return read == text ? std::string() : "output " + std::to_string(watch) + " read " + read + ", not " + text;
    };
}

Acts InForce(double value)
{
    return [=](const Outcome&, const Outcome& with) -> std::string {
        // The tolerance grows with the value but never falls below 1e-6: for 0 it is 1e-6, for 200
        // about 2e-4. A run that failed before its values were fetched still holds -999 here.
        if (std::fabs(with.inForce - value) <= 1e-6 * (1 + std::fabs(value)))
            return {};
        return "the input's value in force is " + NumberText(with.inForce) + ", not " + NumberText(value);
    };
}

// Uses the same scaled tolerance as InForce. A query that finds no row gives NaN, which is
// reported as a mismatch.
Acts Saved(std::string query, double value)
{
    return [=](const Outcome&, const Outcome& with) -> std::string {
        const double saved = with.Saved(query);
        if (std::fabs(saved - value) <= 1e-6 * (1 + std::fabs(value)))
            return {};
        return "the saved run holds " + NumberText(saved) + ", not " + NumberText(value) + " (" + query + ")";
    };
}

namespace {

// Every cell of the saved run's own rows (those of each table with a RunID column,
// bound to the run), keyed by table, row and column, as text.
std::map<std::string, std::string> RunCells(const Outcome& outcome)
{
    std::map<std::string, std::string> cells;
    SQLite::Database db((outcome.folder / "velda.mdb").string(), SQLite::OPEN_READONLY);
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    std::vector<std::string> names;
    while (tables.executeStep())
        names.push_back(tables.getColumn(0).getString());
    for (const std::string& table : names) {
        SQLite::Statement columns(db, "SELECT count(*) FROM pragma_table_info(?1) WHERE name = 'RunID'");
        columns.bind(1, table);
        if (!columns.executeStep() || columns.getColumn(0).getInt() == 0)
            continue;
        // Rows are numbered in rowid order, so "table|0|column" names the same place in two
        // databases copied from the same works and their cells can be compared one by one.
        SQLite::Statement rows(db, "SELECT * FROM \"" + table + "\" WHERE RunID = ?1 ORDER BY rowid");
        rows.bind(1, outcome.run);
        for (int row = 0; rows.executeStep(); ++row)
            for (int c = 0; c < rows.getColumnCount(); ++c)
                cells[table + "|" + std::to_string(row) + "|" + rows.getColumnName(c)] = rows.getColumn(c).getString();
    }
    return cells;
}

}  // namespace

// Compares the saved cells of the two runs and looks only at those that are new or different. A
// value equal to what the run without the input already stores is therefore not found, so an input
// tested this way has to hand in a different number.
Acts StoresValue(double value)
{
    return [=](const Outcome& without, const Outcome& with) -> std::string {
        const std::map<std::string, std::string> before = RunCells(without), after = RunCells(with);
        std::string changed;
        for (const auto& [cell, text] : after) {
            const auto was = before.find(cell);
            if (was != before.end() && was->second == text)
                continue;
            char* end = nullptr;
            const double number = std::strtod(text.c_str(), &end);
            // Both sides are narrowed to float before comparing: 0.1 stored in single precision
            // reads back as about 0.100000001 and would not equal the double 0.1. Text that does
            // not begin with a number is passed over by the first test.
            if (end != text.c_str() && static_cast<float>(number) == static_cast<float>(value))
                return {};
            // Changed cells that do not match are collected, so the failure shows where the input
            // did go.
            if (!text.empty())
                changed += " " + cell + "=" + text;
        }
        return "no setting of the saved run holds " + NumberText(value) + "; changed:" + changed;
    };
}

// Compares texts, not numbers, so a change in the last printed digit counts as a move. Both runs
// must have read the output.
Acts Moves(std::size_t watch)
{
    return [=](const Outcome& without, const Outcome& with) -> std::string {
        if (watch < with.watched.size() && watch < without.watched.size() &&
            with.watched[watch] != without.watched[watch])
            return {};
        return "output " + std::to_string(watch) + " read " +
               (watch < with.watched.size() ? with.watched[watch] : std::string("(none)")) + " as without the input";
    };
}

Acts ChangesNoResults()
{
    return [](const Outcome& without, const Outcome& with) -> std::string {
        // Read in binary so that no byte is translated. A file that cannot be opened gives an
        // empty text, so a results file missing from the second folder differs from any that has
        // content.
        const auto contents = [](const std::filesystem::path& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        // Counted so that a run that left nothing to compare is reported instead of passing.
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(without.folder)) {
            const std::filesystem::path name = entry.path().filename();
            const std::string extension = name.extension().string();
            // The database holds the run's own record of what was handed in; the profile is the feed.
            if (extension == ".mdb" || extension == ".MDB" || extension == ".inf")
                continue;
            ++files;
            if (contents(entry.path()) != contents(with.folder / name))
                return "the results file " + name.string() + " differs from the run without the input";
        }
        return files > 0 ? std::string() : std::string("the run without the input left no results files");
    };
}

// The second oracle is asked only when the first is satisfied, so the reason given is that of the
// first failure.
Acts Both(Acts first, Acts second)
{
    return [=](const Outcome& without, const Outcome& with) {
        const std::string why = first(without, with);
        return why.empty() ? second(without, with) : why;
    };
}

// Draws the works, shapes and saves it, opens a run, sets its times, feed and operation, saves
// both and fills in what RunWith and GivenNames need. The check macros only leave this function,
// so a caller must ask whether the test has failed before using the works.
void Prepare(const std::filesystem::path& folder, const KindRow& row, double hours, Works& works)
{
    Locations where{folder / "config" / "velda.ini", folder / "data", ProgramFolder()};
    ModalAnswers modals;
    auto person = std::make_unique<Person>();
    Person& ui = *person;
    DesktopShell shell(where, std::move(person));
    QCOMPARE(shell.Start(""), StartupOutcome::Running);
    if (row.units.empty())
        Draw(shell, ui, KindOf(row.type));
    else
        first_hour::Draw(shell, ui, "Kind " + std::to_string(row.type), row.units, row.pipes);
    // A failed check inside the drawing returns only from there; without this test the code below
    // would go on with a half-drawn flowsheet.
    if (QTest::currentTestFailed())
        return;
    BUILD& build = shell.works().build();
    const int position = row.position;
    if (row.shape) {
        // The callback takes the unit's index in its module's records, not its position on the
        // flowsheet.
        row.shape(shell, build.flowsheet().processes[position].index);
        build.works().DataChanged = true;
    }
    shell.window().fileItem(file_item::SaveWorks)->trigger();
    shell.runs().RefreshMenus();
    ui.texts.clear();
    shell.window().fileItem(file_item::NewRun)->trigger();
    SIMULATE& sim = shell.runs().simulate();
    QVERIFY2(sim.run().IsOpen(), Told(ui).c_str());
    // Run times are in days and timesteps in hours: 6 hours add 0.25 to the start. The 0.25
    // timestep is the quarter hour that RunWith also steps by, and recomputing comes after all
    // three are set.
    sim.run().EndTime = sim.run().StartTime + hours / 24;
    sim.run().InputTimestep = sim.run().OutputTimestep = 0.25;
    sim.run().RecomputeTimesteps();
    const std::filesystem::path user = shell.context().settings().userFolder;
    if (row.feed) {
        // The stream closes at the end of this block, so the file is complete before an influent
        // is pointed at it.
        std::ofstream out(user / "constant.inf");
        row.feed(out);
    } else {
        WriteFeed(user / "constant.inf", PhosphorusFeed());
    }
    FlowsheetWindow& flowsheet = shell.flowsheet();
    // Each influent, type code 0, is given the same profile. This position hides the outer one,
    // which is the row's unit and is used again after the loop.
    for (int position = 1; position <= build.flowsheet().processes.count(); ++position) {
        if (build.flowsheet().processes[position].typeCode != 0)
            continue;
        flowsheet.editor().SelectProcess(position);
        flowsheet.applyMenuState();
        ui.file = user / "constant.inf";
        flowsheet.influentInputItem(3)->trigger();
    }
    if (row.units.empty())
        Operate(shell);
    // Runs after the shared operation, so what the row sets is written last.
    if (row.operate)
        row.operate(shell, build.flowsheet().processes[position].index);
    if (QTest::currentTestFailed())
        return;
    build.works().DataChanged = true;
    shell.window().fileItem(file_item::SaveWorks)->trigger();
    ui.texts.clear();
    shell.window().fileItem(file_item::SaveRun)->trigger();
    QVERIFY2(build.works().RunCount == 1, Told(ui).c_str());
    works.folder = user;
    works.database = shell.context().worksDatabase->path();
    QCOMPARE(works.database.parent_path(), user);
    works.works = build.works().ID;
    works.run = sim.run().ID;
    const Flowsheet& fs = build.flowsheet();
    works.unit = fs.processes[position].name;
    // Place 0 asks for the inlet with -1, places 1 to 3 for the outlets by number. A port without
    // a link leaves its name empty. The link's id is turned into an index first, as the list is
    // not looked up by id.
    for (int k = 0; k <= 3; ++k)
        if (const LinkId link = LinkAt(shell, position, k == 0 ? -1 : k); link != 0)
            works.links[k] = fs.links[fs.FindLinkIndex(link)].name;
}

namespace {

// A handle on a copy of the works in the folder, its run open; null (and the test
// failed) when it could not be had.
velda_coupling* OpenCopy(const Works& works, const std::filesystem::path& folder)
{
    // Each run works on its own copy of the database, so the prepared works stays as it was saved
    // and can be copied again. A handle that is returned belongs to the caller, who must close it.
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(works.database, folder / "velda.mdb", std::filesystem::copy_options::overwrite_existing);
    velda_coupling* handle = velda_open(ProgramFolder().c_str(), std::getenv("VELDA_TEST_ENGINE_DIR"));
    if (handle == nullptr) {
        QTest::qFail("no handle", __FILE__, __LINE__);
        return nullptr;
    }
    velda_run_hidden(handle, 1);
    // The chain stops at the first call that is refused, so the last message belongs to that call.
    // It is read before the handle is closed.
    if (velda_set_database(handle, (folder / "velda.mdb").c_str()) != VELDA_OK ||
        velda_set_works(handle, works.works) != VELDA_OK || velda_set_run(handle, works.run) != VELDA_OK) {
        QTest::qFail(velda_last_message(handle), __FILE__, __LINE__);
        velda_close(handle);
        return nullptr;
    }
    return handle;
}

}  // namespace

// Failures mark the test and return early with the outcome only partly filled, so callers need to
// check for a failed test before judging it.
void RunWith(const Works& works, const std::vector<std::string>& watch, const Input* input, int steps,
             const std::filesystem::path& folder, Outcome& outcome)
{
    outcome = Outcome{};
    outcome.folder = folder;
    outcome.run = works.run;
    velda_coupling* handle = OpenCopy(works, folder);
    if (handle == nullptr)
        return;
    // The message is copied before the close, since it is asked of the handle. Each failing path
    // returns straight after this, so the handle is closed once.
    const auto fail = [handle](const std::string& what) {
        const std::string text = what + ": " + velda_last_message(handle);
        velda_close(handle);
        QTest::qFail(text.c_str(), __FILE__, __LINE__);
    };
    const velda_exchange_item in{works.unit.c_str(), input != nullptr ? input->name.c_str() : "",
                                 input ? input->stage : 1, 0};
    if (input != nullptr && velda_set_inputs(handle, &in, 1) != VELDA_OK)
        return fail("the input " + input->name);
    std::vector<velda_exchange_item> watched;
    // Sized in full before any item is made: the items point at these strings, and a vector that
    // grew would move them and leave the pointers dangling.
    std::vector<std::string> names(watch.size());
    for (std::size_t k = 0; k < watch.size(); ++k)
        watched.push_back(Item(works, watch[k], names[k]));
    if (velda_set_outputs(handle, watched.data(), static_cast<int32_t>(watched.size())) != VELDA_OK)
        return fail("the watched outputs");
    // All the buffers exist before their addresses are taken, for the same reason. Their length is
    // the one passed with each step, and the two must stay equal.
    std::vector<std::vector<char>> buffers(watched.size(), std::vector<char>(VELDA_OUTPUT_TEXT_SIZE * 4));
    std::vector<char*> places;
    for (auto& buffer : buffers)
        places.push_back(buffer.data());
    for (int step = 0; step < steps; ++step) {
        // With 4 steps the input is "IGNORE" for the first quarter hour and its text for the other
        // three; with a single step it would never be handed in. Without an input the count passed
        // is 0.
        const char* text = step == 0 || input == nullptr ? "IGNORE" : input->text.c_str();
        if (velda_step_text(handle, 0.25, &text, input != nullptr ? 1 : 0, places.data(),
                            static_cast<int32_t>(places.size()), VELDA_OUTPUT_TEXT_SIZE * 4) != VELDA_OK)
            return fail("step " + std::to_string(step + 1));
    }
    // Every step writes into the same buffers, so these are the texts of the last step, copied out
    // as strings.
    outcome.watched.assign(places.begin(), places.end());
    // The call also gives values for the watched outputs; they need room here but are not kept.
    std::vector<double> values(watched.size());
    if (velda_get_initial_values(handle, &outcome.inForce, input != nullptr ? 1 : 0, values.data(),
                                 static_cast<int32_t>(values.size())) != VELDA_OK)
        return fail("the values in force");
    // Saves the run into the copied database, which the oracles open afterwards, so it comes
    // before the handle is closed.
    if (velda_close_run(handle, 0) != VELDA_OK)
        return fail("the save");
    velda_close(handle);
}

// Asks for an output no unit gives and reads the names out of the refusal. The result is empty
// when the copy cannot be opened, the name is not refused as unknown, or the message lacks the
// lead-in words.
std::vector<std::string> GivenNames(const Works& works)
{
    std::vector<std::string> names;
    velda_coupling* handle = OpenCopy(works, works.folder / "names");
    if (handle == nullptr)
        return names;
    const velda_exchange_item bogus{works.unit.c_str(), "BOGUS", 1, 0};
    if (velda_set_outputs(handle, &bogus, 1) == VELDA_NAME_NOT_FOUND) {
        const std::string message = velda_last_message(handle);
        const std::string lead = "there it gives ";
        const std::size_t at = message.find(lead);
        if (at != std::string::npos) {
            std::string list = message.substr(at + lead.size());
            if (!list.empty() && list.back() == '.')
                list.pop_back();
            // For "FLOW, DO" the first comma is at 4, so "FLOW" is taken and the search goes on at
            // 6, past the comma and the space; "DO" has no comma after it and ends the loop. An
            // empty list gives one empty name.
            for (std::size_t from = 0; from <= list.size();) {
                const std::size_t comma = list.find(", ", from);
                names.push_back(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
                if (comma == std::string::npos)
                    break;
                from = comma + 2;
            }
        }
    }
    velda_close_run(handle, -100);
    velda_close(handle);
    return names;
}

}  // namespace coupled_kinds
