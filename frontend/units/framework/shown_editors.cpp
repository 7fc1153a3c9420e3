/*
 * Stands in for the person at a unit's editors and judges the values they show. The callbacks that
 * ServicesFor installs hand each dialog or grid to Answer, which records it until TakeShown
 * collects it and replies Cancel, or OK when TakeAtLimits moved a value to its limit. RefusedValue
 * weighs one such editor on its own and words the first value that fails. Both checks read cells
 * through NumberOf. The slack must be set before the editors are opened, since Answer consults it
 * as each one arrives.
 */
#include "units/framework/shown_editors.h"

#include "dialogs/silent_user_interface.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

namespace velda::frontend {

namespace {

constexpr std::string_view EditboxInteger = "EDITBOX_INTEGER";
constexpr std::string_view EditboxReal = "EDITBOX_REAL";

// The number a cell holds as its box reads it; none for an empty cell or a text that is
// no number (a choice shown in a numeric column, a blank row of a schedule).
std::optional<double> NumberOf(const DialogValue& value)
{
    if (value.isNumber())
        return value.number();
    if (!value.isText())
        return std::nullopt;
    const std::string text = value.text();
    if (!IsNumericText(text)) {
        // "inf" and "nan" as a stored single shows them: no number a box would take.
        std::string lower;
        for (const char c : text)
            if (c != ' ')
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // These come back as real infinities or NaN rather than none, because RefusedValue skips a
        // cell without a number and would let them through. Spaces are already dropped and case
        // lowered, so " INF" is caught too.
        if (lower == "inf" || lower == "-inf" || lower == "+inf" || lower == "nan" || lower == "-nan")
            return std::stod(lower);
        return std::nullopt;
    }
    return LeadingNumber(text);
}

std::string Place(const ShownEditor& editor, std::size_t row, const DialogItem& item)
{
    std::string place = editor.title;
    // A dialog has no row titles, so the index is checked before the title is read.
    if (row < editor.rowTitles.size() && !editor.rowTitles[row].empty())
        place += ", row '" + editor.rowTitles[row] + "'";
    return place + ", field '" + item.Prompt + "'";
}

}  // namespace

std::optional<std::string> RefusedValue(const ShownEditor& editor)
{
    for (std::size_t r = 0; r < editor.table.size(); ++r) {
        const DialogValues& row = editor.table[r];
        for (std::size_t c = 0; c < row.size() && c < editor.items.size(); ++c) {
            const DialogItem& item = editor.items[c];
            const bool integer = item.ControlType == EditboxInteger;
            if ((!integer && item.ControlType != EditboxReal) || item.ItemHidden)
                continue;
            const std::optional<double> value = NumberOf(row[c]);
            if (!value)
                continue;
            // Comes before the test of Validate and ItemEnabled, so a disabled item is still
            // refused for infinity. NaN has to be caught here, as it compares neither below nor
            // above a limit.
            if (!std::isfinite(*value))
                return Place(editor, r, item) + " is " + row[c].text() + ", which is no number.";
            if (item.Validate == 0 || !item.ItemEnabled)
                continue;
            // The limits as the box holds them: an integer box takes no more than 16 bits.
            const double lower = integer ? std::max(item.LowerLimit, -32768.0) : item.LowerLimit;
            // With an UpperLimit of 40000 an integer item is held to 32767, so 35000 is refused; a
            // real item keeps 40000.
            const double upper = integer ? std::min(item.UpperLimit, 32767.0) : item.UpperLimit;
            // A single shown at its shortest text is compared as the box reads that text.
            if (*value < lower || *value > upper)
                return Place(editor, r, item) + " is " + row[c].text() + ", outside " + NumberText(lower) + " to " +
                       NumberText(upper) + ".";
        }
    }
    return std::nullopt;
}

std::vector<std::string> TakeAtLimits(ShownEditor& editor, const LimitSlack& slack)
{
    std::vector<std::string> said;
    for (std::size_t r = 0; r < editor.table.size(); ++r) {
        DialogValues& row = editor.table[r];
        for (std::size_t c = 0; c < row.size() && c < editor.items.size(); ++c) {
            const DialogItem& item = editor.items[c];
            // Integer boxes are left out: a value beyond their limits stays for RefusedValue to
            // report.
            if (item.ControlType != EditboxReal || item.ItemHidden || item.Validate == 0 || !item.ItemEnabled)
                continue;
            const std::optional<double> value = NumberOf(row[c]);
            // A NaN would fail every comparison below and so end up replaced by the lower limit.
            if (!value || !std::isfinite(*value))
                continue;
            const bool over = *value > item.UpperLimit;
            // For limits 0 to 500, 500.0566 is over and measured against 500, while 300 is not
            // over, is compared with 0 and skipped.
            const double limit = over ? item.UpperLimit : item.LowerLimit;
            if (!over && *value >= limit)
                continue;
            // A distance equal to the slack is still taken to the limit.
            if (std::fabs(*value - limit) > slack(limit))
                continue;
            // Worded before the cell is overwritten, while its text still shows the old value.
            said.push_back(Place(editor, r, item) + " was " + row[c].text() + ", " + (over ? "over" : "under") +
                           " its limit " + NumberText(limit) + " by less than the run's tolerance: taken as " +
                           NumberText(limit) + ".");
            row[c] = DialogValue(limit);
        }
    }
    return said;
}

std::int16_t EditorViewer::Answer(ShownEditor editor, std::vector<DialogValues>& table)
{
    // Without a slack nothing is amended, so the answer below is Cancel.
    std::vector<std::string> said = slack_ ? TakeAtLimits(editor, slack_) : std::vector<std::string>();
    // The caller's table changes only along with an OK answer. The editor recorded below holds the
    // amended values too, so a later RefusedValue sees the limit.
    if (!said.empty())
        table = editor.table;
    for (std::string& line : said)
        amended_.push_back(std::move(line));
    shown_.push_back(std::move(editor));
    return said.empty() ? std::int16_t{0} : std::int16_t{1};
}

EditorViewer::EditorViewer()
    : diagnostics_(state_),
      person_(std::make_unique<SilentUserInterface>(diagnostics_)),
      errors_(*person_, diagnostics_)
{
}

EditorViewer::~EditorViewer() = default;

// The copy points at this viewer's members and its callbacks capture the viewer, so the viewer
// must outlive the services returned.
UnitServices EditorViewer::ServicesFor(const UnitServices& real)
{
    UnitServices s = real;
    s.errors = &errors_;
    s.ui = person_.get();
    s.quiet = [] { return true; };
    s.formWindows = nullptr;  // a form not shown is cancelled
    s.showDialog = [this](const std::string& title, const DialogItems& items, DialogValues& values, std::int16_t,
                          std::int16_t, std::int16_t, bool) {
        // A dialog goes through Answer as a table of one row, which is then copied back into its
        // values.
        std::vector<DialogValues> table = {values};
        const std::int16_t answer = Answer({title, items, {}, table}, table);
        values = table.front();
        return answer;
    };
    s.showGrid = [this](const std::string& title, const DialogItems& items, std::vector<std::string>& rowTitles,
                        DialogTable& table, std::int16_t, bool) {
        return Answer({title, items, rowTitles, table}, table);
    };
    s.showMessage = [](MessageNumber) { return answer::None; };
    s.connectionForm = [](ControllerConnectionForm&) { return false; };
    s.setterTargetForm = [](SetterTargetForm&) { return false; };
    s.fuzzyEditor = [](FuzzyEditor&) { return false; };
    s.biofilmInitialForm = [](BiofilmInitialForm&) { return false; };
    s.showResults = [](const UnitResultsView&) { return MessageNumber{0}; };
    s.showComparison = [](const MonitorComparison&) { return MessageNumber{0}; };
    s.liveComparison = [](const MonitorComparison&, std::function<void()>) {
        return std::shared_ptr<LiveComparison>();
    };
    s.graphWindow = [](const ResultsDocument&, std::function<void()>) { return std::int16_t{0}; };
    s.printSection = [](const ReportSection&) {};
    s.setCurrentProcess = [](std::int16_t, std::int16_t) {};
    return s;
}

std::vector<ShownEditor> EditorViewer::TakeShown() { return std::exchange(shown_, {}); }

}  // namespace velda::frontend
