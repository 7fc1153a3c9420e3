/*
 * Lets tests drive the works layer without windows, unit modules or a real run. Calls made on the
 * fakes are kept in public members that a test reads afterwards, and the answers come from public
 * members it sets beforehand. The run session also changes the ProgramState it is given, so code
 * sharing that state sees the run close. The window fake uses up its queued answers in order and
 * falls back to an empty answer when none is left.
 */
#pragma once
// Stand-ins for the neighbours of the works layer: a flowsheet view that records
// what it was asked to draw, a unit-module dispatch with scripted answers, a run
// session, and windows played from a script.

#include "works/flowsheet_view.h"
#include "works/run_session.h"
#include "works/works_data_dispatch.h"
#include "works/works_windows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velda::frontend::testing {

// Flags and texts hold the last value set, counters count calls, and vectors keep the order of
// calls.
class RecordingFlowsheetView : public FlowsheetView {
public:
    struct Symbol {
        int number;
        int resource;
        PictureFormat format;
        float x;
        float y;
    };
    struct Label {
        int number;
        std::string text;
        float x;
        float y;
    };

    void setCaption(const std::string& text) override { caption = text; }
    void showWindows() override { ++shown; }
    // Clears only what stands for the current drawing. The line numbers, widths, dash styles,
    // stretches and removed labels stay as a history: three lines, an unload and two more lines
    // leave lines at 2 and lineNumbers with 5 entries.
    void unloadWindows() override
    {
        ++unloaded;
        symbols.clear();
        labels.clear();
        lines = 0;
    }
    void hideForHiddenRun() override { hiddenForRun = true; }
    bool legendVisible() const override { return legendShown; }
    void setLegendVisible(bool visible) override { legendShown = visible; }
    void setLegendText(const std::string& text) override { legendText = text; }
    void enableOpenRun(bool enabled) override { openRunEnabled = enabled; }
    void enableDeleteRun(bool enabled) override { deleteRunEnabled = enabled; }
    void enableMvaFiles(bool enabled) override { mvaFilesEnabled = enabled; }
    void setGranularity(bool classic) override { granularityClassic = classic; }
    int createSymbol(int number, int resource, PictureFormat format, float x, float y) override
    {
        symbols.push_back({number, resource, format, x, y});
        // Returns the same height that symbolHeight reports, so positions worked out from either
        // agree.
        return symbolHeight(number);
    }
    int symbolHeight(int) const override { return 32; }
    // A later zoom for the same symbol replaces the earlier one.
    void stretchSymbol(int number, double zoom) override { stretched[number] = zoom; }
    void createLabel(int number, const std::string& text, const LabelStyle&, float x, float y) override
    {
        labels.push_back({number, text, x, y});
    }
    // The label stays in labels, so a test that wants the labels still showing has to compare the
    // two lists.
    void removeLabel(int number) override { removedLabels.push_back(number); }
    void createLine(int number, float, float, float, float, std::int32_t) override
    {
        lineNumbers.push_back(number);
        ++lines;
    }
    void setLineWidth(int number, int width) override { widths[number] = width; }
    void setLineDashStyle(int number, int style) override { dashStyles[number] = style; }
    // Counts the lines since the last unload, which can be fewer than lineNumbers holds.
    int lineCount() const override { return lines; }
    // Keeps each factor as passed and does not multiply them together.
    void scaleDrawingArea(double factor) override { drawingScales.push_back(factor); }

    std::string caption;
    int shown = 0;
    int unloaded = 0;
    bool hiddenForRun = false;
    bool legendShown = false;
    std::string legendText;
    bool openRunEnabled = false;
    bool deleteRunEnabled = false;
    bool mvaFilesEnabled = false;
    bool granularityClassic = false;
    std::vector<Symbol> symbols;
    std::vector<Label> labels;
    std::vector<int> removedLabels;
    std::vector<int> lineNumbers;
    int lines = 0;
    std::map<int, int> widths;
    std::map<int, int> dashStyles;
    std::map<int, double> stretched;
    std::vector<double> drawingScales;
};

// The result members are returned exactly as set, and no member is reset between calls, so one
// dispatch can serve a whole sequence.
class FakeDispatch : public WorksDataDispatch {
public:
    // Owns its text and link IDs, because the string_view and span passed to SetLinks need not
    // stay valid after the call.
    struct LinkCall {
        std::int16_t typeCode;
        std::string module;
        std::int16_t unitId;
        std::vector<std::int16_t> links;
    };

    MessageNumber ReadWorksModelData(SQLite::Database&, std::int16_t worksId) override
    {
        reads.push_back(worksId);
        return readResult;
    }
    // The rows are written whatever writeResult says. A test can therefore write rows and still
    // report a failure, to see whether the caller's transaction takes them back.
    MessageNumber WriteWorksModelData(SQLite::Database& db, std::int16_t worksId) override
    {
        writes.push_back(worksId);
        if (writeRows)
            writeRows(db, worksId);
        return writeResult;
    }
    MessageNumber DeleteWorksModelData(SQLite::Database& db, std::int16_t worksId) override
    {
        deletes.push_back(worksId);
        if (deleteRows)
            deleteRows(db, worksId);
        return deleteResult;
    }
    void ClearAllUnits() override { ++allCleared; }
    int UnitCount(std::int16_t typeCode) const override
    {
        // Looks up without inserting, as a const method must; a type the test has not listed
        // counts as 0 units.
        const auto found = unitCounts.find(typeCode);
        return found == unitCounts.end() ? 0 : found->second;
    }
    // Only notes the request: unitCounts is unchanged, so UnitCount gives the same answer after a
    // clear.
    void ClearUnits(std::int16_t typeCode) override { cleared.push_back(typeCode); }
    void SetLinks(std::int16_t typeCode, std::string_view module, std::int16_t unitId,
                  std::span<const std::int16_t> linkIds) override
    {
        linkCalls.push_back({typeCode, std::string(module), unitId, {linkIds.begin(), linkIds.end()}});
    }
    void ScaleUserConnectionPoints(double factor) override { userScales.push_back(factor); }

    MessageNumber readResult = 0;
    MessageNumber writeResult = 0;
    MessageNumber deleteResult = 0;
    // Rows a module would write or delete inside the caller's transaction.
    std::function<void(SQLite::Database&, std::int16_t)> writeRows;
    std::function<void(SQLite::Database&, std::int16_t)> deleteRows;
    std::map<std::int16_t, int> unitCounts;

    std::vector<std::int16_t> reads;
    std::vector<std::int16_t> writes;
    std::vector<std::int16_t> deletes;
    int allCleared = 0;
    std::vector<std::int16_t> cleared;
    std::vector<LinkCall> linkCalls;
    std::vector<double> userScales;
};

class FakeRunSession : public RunSession {
public:
    // The state is held by reference and must outlive this session.
    explicit FakeRunSession(ProgramState& state) : state_(state) {}
    // The request is noted before the decision, so refused closes are seen too. A refusal leaves
    // the current run ID alone, and a close sets it to 0; finished is not touched either way.
    bool CloseRun(bool ask) override
    {
        closeRequests.push_back(ask);
        if (!allowClose)
            return false;
        state_.currentRunId = 0;
        return true;
    }
    void SaveRunAs() override { ++savedAs; }
    bool RunFinished() const override { return finished; }

    bool allowClose = true;
    bool finished = false;
    std::vector<bool> closeRequests;
    int savedAs = 0;

private:
    ProgramState& state_;
};

class ScriptedWorksWindows : public WorksWindows {
public:
    // With no pick queued the answer is an empty selection, the same as a queued empty vector. To
    // tell the two apart, compare the number of requests with the number of picks scripted.
    std::vector<int> PickFromList(const PickListRequest& request) override
    {
        pickRequests.push_back(request);
        if (picks.empty())
            return {};
        // Copied before pop_front, which destroys the element.
        std::vector<int> chosen = picks.front();
        picks.pop_front();
        return chosen;
    }
    // A queued nullopt gives the same answer as an empty queue, but it can stand before other
    // answers: {nullopt, notes} gives nothing on the first call and the notes on the second.
    std::optional<WorksNotes> EditNotes(const WorksNotes& stored, const std::string&) override
    {
        notesShown.push_back(stored);
        if (notes.empty())
            return std::nullopt;
        std::optional<WorksNotes> answer = notes.front();
        notes.pop_front();
        return answer;
    }

    std::deque<std::vector<int>> picks;
    std::deque<std::optional<WorksNotes>> notes;
    std::vector<PickListRequest> pickRequests;
    std::vector<WorksNotes> notesShown;
};

}  // namespace velda::frontend::testing
