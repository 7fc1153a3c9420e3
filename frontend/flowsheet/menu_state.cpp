#include "flowsheet/menu_state.h"
#include "flowsheet/menu_reasons.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string_view>

namespace velda::frontend {

namespace {

enum class OperationRule { Hidden, Always, Wastage, Balance };

struct InputRow {
    std::initializer_list<ProcessTypeCode> codes;
    std::initializer_list<int> shown;
    OperationRule operation;
    bool rotate;
};

// The input items each process type shows, when its Operation item is
// enabled in run view, and whether its picture turns. Model rules follow in code.
const std::initializer_list<InputRow> kInputRows = {
    {{100, 30, 40, 150, 4100, 700, 750, 6200, 900, 2800, 2900, 3100, 3200, 260, 250, 2400, 200},
     {1, 2, 5, 6, 7, 8},
     OperationRule::Always,
     false},
    {{50, 300, 850, 3000}, {1, 2, 6, 7, 8}, OperationRule::Hidden, false},
    {{400, 4900, 5900, 860, 870}, {1, 2, 7}, OperationRule::Hidden, false},
    {{4700, 4200, 5500, 5100}, {1, 2, 5, 7}, OperationRule::Always, false},
    {{4800, 6100, 5400}, {1, 2, 5}, OperationRule::Always, false},
    {{10000, 10050, 10100, 10150, 10200, 10300, 10600, 10650, 2750, 5200}, {1, 2, 5}, OperationRule::Always, true},
    {{4300, 3050}, {1, 2, 5, 6}, OperationRule::Always, false},
    {{5000}, {1, 2, 5, 6, 7}, OperationRule::Always, false},
    {{5300, 11100, 10400, 10450, 10425, 10500, 10550}, {1, 2}, OperationRule::Hidden, true},
    {{1200, 1600, 5700, 5600}, {1, 2, 8}, OperationRule::Hidden, false},
    {{10700}, {1, 2, 8}, OperationRule::Hidden, true},
    {{2100, 2200}, {1, 2, 6, 8}, OperationRule::Hidden, false},
    {{1800}, {1, 2, 6}, OperationRule::Hidden, false},
    {{1300, 1900}, {1, 2, 5, 6}, OperationRule::Always, false},
    {{20, 880, 1000, 3300, 3400}, {1, 2, 5, 6, 8}, OperationRule::Always, false},
    {{1100}, {1, 2, 5, 6, 8}, OperationRule::Balance, false},
    {{890, 910, 1050}, {1, 2, 5, 8}, OperationRule::Always, false},
    {{3500}, {1, 2, 5, 7, 8}, OperationRule::Always, false},
    {{1500, 2300}, {1, 2, 5, 6, 7}, OperationRule::Always, false},
    {{5800}, {1, 2, 6, 8}, OperationRule::Hidden, true},
    {{6300, 6400}, {1, 6, 8}, OperationRule::Hidden, false},
    {{6500}, {1, 5}, OperationRule::Always, false},
    {{6000}, {1, 5, 8}, OperationRule::Always, false},
    {{6250}, {1, 5, 6, 7, 8}, OperationRule::Always, false},
    {{800}, {1, 2, 6, 7}, OperationRule::Always, false},
    {{500}, {1, 2, 3, 5, 6, 7, 8}, OperationRule::Wastage, false},
    {{4500, 4400, 4600}, {1, 2, 3, 4, 5, 6, 7, 8}, OperationRule::Wastage, false},
    {{600}, {1, 2, 3, 5, 6, 7, 8}, OperationRule::Wastage, false},
    {{1700}, {1, 2, 5, 6, 7, 8}, OperationRule::Always, false},
    {{2000, 2050}, {1, 2, 3, 5, 6, 7, 8}, OperationRule::Always, false},
    {{2700}, {1, 2, 5, 6, 7, 8}, OperationRule::Always, false},
    {{4000}, {1, 2}, OperationRule::Always, false},
};

bool Contains(std::initializer_list<ProcessTypeCode> codes, ProcessTypeCode code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool Between(std::int16_t v, int low, int high) { return v >= low && v <= high; }

const InputRow* InputRowOf(ProcessTypeCode code)
{
    for (const InputRow& row : kInputRows)
        if (Contains(row.codes, code))
            return &row;
    return nullptr;
}

// The models whose units show the IAWQ switches and stoichiometry items.
bool ShowsSwitches(ProcessTypeCode code, std::int16_t model)
{
    switch (code) {
    case 500: return Between(model, 20, 28);
    case 4500:
    case 4400:
    case 4600: return Between(model, 20, 21);
    case 600:
    case 2700: return Between(model, 20, 24);
    case 1700:
    case 2000:
    case 2050: return Between(model, 3, 7);
    default: return false;
    }
}

bool OperationEnabled(const InputRow& row, ProcessTypeCode code, std::int16_t model, const UnitMenuFacts& facts)
{
    switch (row.operation) {
    case OperationRule::Hidden: return false;
    case OperationRule::Always: return true;
    case OperationRule::Balance: return facts.balanceMode > 0;
    case OperationRule::Wastage: break;
    }
    if (facts.wastageMethod > 0)
        return true;
    switch (code) {
    case 500: return Between(model, 20, 28) || model == 41 || model == 61;
    case 600: return Between(model, 20, 24);
    default: return Between(model, 20, 21);
    }
}

// Step 5 of the selection: the input items a process type shows.
void SetInputItems(ObjectMenuState& s, ProcessTypeCode code, std::int16_t model, const UnitMenuFacts& facts)
{
    for (int i = 1; i <= 10; ++i)
        s.input[static_cast<std::size_t>(i)].visible = false;
    s.process[9].enabled = false;
    const InputRow* row = InputRowOf(code);
    if (row == nullptr) {
        s.input[1].visible = s.input[2].visible = true;
        return;
    }
    for (int i : row->shown)
        s.input[static_cast<std::size_t>(i)].visible = true;
    s.input[5].enabled = OperationEnabled(*row, code, model, facts);
    s.process[9].enabled = row->rotate;
    switch (code) {
    case 200:
        if (model == 10 || model == 11)
            s.input[8].visible = false;
        break;
    case 4300:
    case 3050:
        if (model == 1)
            s.input[6].visible = false;
        break;
    case 5000: s.input[6].visible = model == 3; break;
    case 2100: s.input[6].visible = model == 51; break;
    case 2200: s.input[6].visible = model == 52; break;
    case 800: s.input[5].visible = model == 2 || model == 3; break;
    case 500: s.input[4].visible = facts.hasMLSSRecycles; break;
    case 4000:
        for (int i = 3; i <= 10; ++i)
            s.input[static_cast<std::size_t>(i)].visible = facts.userItems[static_cast<std::size_t>(i)];
        s.input[5].enabled = true;
        break;
    default: break;
    }
    if (ShowsSwitches(code, model))
        s.input[9].visible = s.input[10].visible = true;
}

void Show(std::span<MenuItemState> items, std::initializer_list<int> which, bool visible)
{
    for (int i : which)
        items[static_cast<std::size_t>(i)].visible = visible;
}

// The Edit profile entry, named with the input's profile file when it has one, in the
// language of the captions (the switch of the window's captions sets it once; the entry's
// state sets it again at every selection).
std::string EditProfileCaption(std::string_view language, const std::string& profileFile)
{
    const bool chinese = language == "CHINESE", swedish = language == "SWEDISH";
    if (profileFile.empty())
        return chinese   ? "\xE7\xBC\x96\xE8\xBE\x91profile\xE6\x96\x87\xE4\xBB\xB6 ..."
               : swedish ? "Redigera profil"
                         : "Edit profile...";
    return std::string(chinese   ? "\xE7\xBC\x96\xE8\xBE\x91profile\xE6\x96\x87\xE4\xBB\xB6 ["
                       : swedish ? "Redigera profil ["
                                 : "Edit profile [") +
           profileFile + "]...";
}

}  // namespace

ObjectMenuState ProcessMenuStateFor(const MenuSelection& selection, FlowsheetViewMode view, bool finished,
                                    const UnitMenuFacts& facts, const RoleAnswers& answers, std::string_view language)
{
    ObjectMenuState s;
    const auto answered = [&answers](UnitRole role) { return !answers || answers(role); };
    const ProcessTypeCode code = selection.typeCode;
    const std::int16_t model = selection.model;
    const ObjectKind kind = selection.selected ? ObjectKindOf(code) : ObjectKind::Process;
    s.process[3].enabled = false;
    s.process[20].enabled = false;
    s.process[60].enabled = false;
    if (selection.selected) {
        s.processItem = true;
        s.input[9].visible = s.input[10].visible = false;
        switch (kind) {
        case ObjectKind::Influent:
            s.processItem = false;
            s.influentItem = true;
            break;
        case ObjectKind::Rainfall:
            s.processItem = false;
            s.rainfallItem = true;
            break;
        case ObjectKind::Gas:
            s.processItem = false;
            s.gasItem = true;
            break;
        case ObjectKind::Effluent:
            s.processItem = false;
            s.effluentItem = true;
            break;
        case ObjectKind::Process: SetInputItems(s, code, model, facts); break;
        }
    }
    const bool run = view == FlowsheetViewMode::Run;
    std::span<MenuItemState> process(s.process);
    std::span<MenuItemState> input(s.input);
    std::span<MenuItemState> inputMenu(s.inputMenu);
    std::span<MenuItemState> effluent(s.effluent);
    if (run) {
        Show(process, {7, 8, 9, 10, 11}, false);
        Show(process, {2, 3, 5, 6}, true);
        s.process[4].visible = Contains({500, 4500, 4400, 4600}, code) && selection.selected;
        s.process[2].enabled = !finished;
        s.process[3].enabled = s.process[4].enabled = s.process[5].enabled = finished;
        if ((code == 4300 && model == 1) || (code == 5000 && (model == 1 || model == 2)))
            s.process[2].enabled = s.process[3].enabled = s.process[5].enabled = false;
        if (Contains({5900, 10000, 10100, 10400, 10500, 11100}, code))
            s.process[2].enabled = s.process[3].enabled = false;
        // Entries that would only say that the type has no such operation.
        if (!selection.selected || ReportingAnswer(code, model) == ReportAnswer::NotAvailable ||
            (ReportingAnswer(code, model) == ReportAnswer::Call && !answered(UnitRole::EditReporting)))
            s.process[2].enabled = false;
        if (!selection.selected || ResultsAnswer(code, model) == ReportAnswer::NotAvailable ||
            (ResultsAnswer(code, model) == ReportAnswer::Call && !answered(UnitRole::ShowResults)))
            s.process[3].enabled = false;
        if (!answered(UnitRole::ShowRecycleResults))
            s.process[4].enabled = false;
        const bool operation = s.input[5].enabled;
        for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 10})
            s.input[static_cast<std::size_t>(i)].enabled = true;
        s.input[5].enabled = operation;
        if (code == 1050 && model == 2)
            s.input[8].enabled = false;
        Show(inputMenu, {1, 2, 3, 4, 5, 6}, false);
        Show(inputMenu, {7, 8, 9}, true);
        s.selectProfile.enabled = s.generateProfile.enabled = s.importProfile.enabled = true;
        s.editProfile.enabled = !facts.profileFile.empty();
        s.editProfileCaption = EditProfileCaption(language, facts.profileFile);
        Show(effluent, {5, 6, 7, 8, 9, 10}, false);
        Show(effluent, {2, 3, 4}, true);
        // An outlet's Reporting options and Results are those of the stream that enters it.
        s.effluent[3].enabled = !finished;
        s.effluent[4].enabled = finished;
    } else {
        Show(process, {6, 7, 8, 9, 10, 11}, true);
        Show(process, {2, 3, 4, 5}, false);
        s.input[1].enabled = true;
        s.input[2].enabled = !Contains({1000, 1050, 1900, 5400}, code);
        for (int i = 3; i <= 10; ++i)
            s.input[static_cast<std::size_t>(i)].enabled = false;
        Show(inputMenu, {1, 2, 3, 4, 5, 6}, true);
        s.editProfile.enabled = s.selectProfile.enabled = s.generateProfile.enabled = s.importProfile.enabled = false;
        s.editProfileCaption = EditProfileCaption(language, {});
        Show(effluent, {5, 6, 7, 8, 9, 10}, true);
        Show(effluent, {2, 3, 4}, false);
        s.rotateInput = kind == ObjectKind::Influent || kind == ObjectKind::Gas;
    }
    // An input item whose module does not answer it (or is not built) calls nothing.
    if (selection.selected && kind == ObjectKind::Process)
        for (int i = 1; i <= 10; ++i)
            if (!answered(InputItemRole(i)))
                s.input[static_cast<std::size_t>(i)].enabled = false;
    if (!run) {
        // Rotate picture: the marked process types and every outlet.
        if (kind != ObjectKind::Process)
            s.process[9].enabled = false;
        s.effluent[8].enabled = true;
        // A user unit's symbol stays in front of the others: no "Send to back".
        if (selection.selected && kind == ObjectKind::Process && code == 4000)
            s.process[8].enabled = false;
    }
    ExplainDisabled(s, selection, view, finished, answered);
    return s;
}

StreamMenuState StreamMenuStateFor(bool linkSelected, FlowsheetViewMode view, bool finished)
{
    StreamMenuState s;
    s.streamItem = linkSelected;
    std::span<MenuItemState> items(s.items);
    if (view == FlowsheetViewMode::Run) {
        Show(items, {5, 6, 7, 8, 9, 10, 11}, false);
        Show(items, {1, 2, 3, 4}, true);
        s.items[1].enabled = !finished;
        s.items[2].enabled = s.items[3].enabled = s.items[4].enabled = finished;
        s.input[0].enabled = s.input[2].enabled = true;
        s.input[1].enabled = false;
    } else {
        Show(items, {5, 6, 7, 8, 9, 10, 11}, true);
        for (int i = 1; i <= 4; ++i) {
            s.items[static_cast<std::size_t>(i)].visible = false;
            s.items[static_cast<std::size_t>(i)].enabled = false;
        }
        s.input[0].enabled = true;
        s.input[1].enabled = s.input[2].enabled = false;
    }
    ExplainDisabled(s, view, finished);
    return s;
}

}  // namespace velda::frontend
