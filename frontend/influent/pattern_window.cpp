/*
 * Holds a pattern's grid as texts and moves them into the pattern only when a save or a close
 * reads them back. The editing part lays the pattern out once, fills its cells from that layout,
 * and passes the texts through ReadBackPattern before a store. The selection part lists the stored
 * patterns of one type, loads the chosen one into the shared PATTERN, and then opens an editing on
 * it or generates a profile file from it. Both parts work on that object's current record, so
 * loading has to come before either use.
 */
#include "influent/pattern_window.h"

#include "shell/user_interface.h"

namespace velda::frontend {
namespace {

constexpr MessageNumber ChangedQuestion = 32274;
constexpr MessageNumber ProfileCreated = 32287;
constexpr MessageNumber ProfileSelected = 32286;

}  // namespace

PatternEditing::PatternEditing(PATTERN& pattern, std::int16_t units, std::int16_t inputKind, PatternWindowPorts ports)
    : pattern_(pattern), units_(units), inputKind_(inputKind), ports_(std::move(ports))
{
    // The layout is taken once, from the pattern as it is at opening, and a save does not renew
    // it. Reset builds the cells from it, so this line must come first.
    layout_ = LayOutPattern(pattern_.Current(), units_, inputKind_, ports_.display);
    Reset();
}

void PatternEditing::SetCell(std::size_t row, std::size_t column, const std::string& text)
{
    if (row >= cells_.size() || column >= cells_[row].size())
        return;
    cells_[row][column] = text;
    changed_ = true;
}

std::string PatternEditing::Caption() const { return "Influent pattern [" + pattern_.Current().Name + "]"; }

void PatternEditing::ReadBack()
{
    const std::string warning = ReadBackPattern(pattern_.Current(), units_, inputKind_, cells_, ports_.checks);
    // A warning does not hold back the caller: the texts are already in the pattern, and the store
    // that follows goes ahead.
    if (!warning.empty() && ports_.showWarning)
        ports_.showWarning(DiurnalWarningHeading, warning);
}

void PatternEditing::Save()
{
    ReadBack();
    if (pattern_.WritePattern())
        changed_ = false;
}

void PatternEditing::SaveAs()
{
    ReadBack();
    if (pattern_.SavePatternAs())
        changed_ = false;
}

bool PatternEditing::Close()
{
    ReadBack();
    if (!changed_)
        return true;
    if (ports_.influent.showMessage(ChangedQuestion, {}) != answer::Yes)
        return true;
    ReadBack();
    if (!pattern_.SavePatternAs())
        return false;
    changed_ = false;
    return true;
}

void PatternEditing::Reset()
{
    // The rows are emptied first because the loop appends to them. An absent value still gets an
    // empty text, so the cells keep the layout's shape.
    cells_.assign(layout_.values.size(), {});
    for (std::size_t r = 0; r < layout_.values.size(); ++r)
        for (const std::optional<float>& v : layout_.values[r])
            cells_[r].push_back(v ? PatternCellText(*v) : std::string());
    changed_ = false;
}

PatternSelection::PatternSelection(PATTERN& pattern, std::int16_t inputKind, std::int16_t units,
                                   PatternWindowPorts ports, Actions actions)
    : pattern_(pattern), inputKind_(inputKind), units_(units), ports_(std::move(ports)), actions_(std::move(actions))
{
    ChooseType(static_cast<std::int16_t>(PatternType::Constant));
}

void PatternSelection::ChooseType(std::int16_t type)
{
    type_ = type;
    // Entry 0 is the default, so stored patterns start at 1: when the second one listed bears the
    // current name, the list then holds 3 entries and selected_ becomes 2. Among equal names the
    // last one wins.
    entries_.assign(1, Entry{0, "(default)"});
    selected_ = 0;
    for (const StoredPattern& p : pattern_.PatternsOfType(type)) {
        entries_.push_back({p.ID, p.Name});
        if (p.Name == pattern_.CurrentPatternName())
            selected_ = static_cast<int>(entries_.size()) - 1;
    }
}

void PatternSelection::Select(int entry)
{
    selected_ = entry >= 0 && entry < static_cast<int>(entries_.size()) ? entry : -1;
}

bool PatternSelection::LoadSelected()
{
    // No selection (-1) and the default entry both give ID 0, which sets the default pattern
    // instead of reading one.
    const std::int16_t id = selected_ >= 0 ? entries_[static_cast<std::size_t>(selected_)].id : 0;
    if (id <= 0) {
        pattern_.SetDefaultPattern(type_, inputKind_);
        return true;
    }
    return pattern_.ReadPattern(id) == 0;
}

void PatternSelection::EditFormulae()
{
    if (!LoadSelected())
        return;
    PatternEditing editing(pattern_, units_, inputKind_, ports_);
    if (actions_.showPatternWindow)
        actions_.showPatternWindow(editing);
    // The window may have stored a pattern under a new ID, so the list is built anew.
    ChooseType(type_);
}

void PatternSelection::DeleteFormulae()
{
    if (selected_ <= 0)
        return;
    const Entry entry = entries_[static_cast<std::size_t>(selected_)];
    if (ports_.influent.showMessage(PATTERN::ConfirmDelete, "\"" + entry.name + "\"") != answer::Yes)
        return;
    pattern_.DeletePattern(entry.id);
    ChooseType(type_);
}

void PatternSelection::CreateDataFile()
{
    if (!LoadSelected())
        return;
    const std::function<void(MessageNumber)> show = [this](MessageNumber n) { ports_.influent.showMessage(n, {}); };
    const std::optional<ProfileTimes> times =
        AskProfileTimes(actions_.timeDialog, show, actions_.inputStep, actions_.inputSteps);
    if (!times)
        return;
    FileDialogRequest request;
    request.save = true;
    request.title = "Filename for profile";
    const std::string filter = PatternProfileFilter(units_);
    request.filters = {{"Profile files", filter}};
    // The suggested name is the filter's first pattern, up to the first space; without a space it
    // is the whole filter.
    request.fileName = filter.substr(0, filter.find(' '));
    request.promptOverwrite = true;
    const std::filesystem::path chosen = ports_.influent.Ui().fileDialog(request);
    if (chosen.empty())
        return;
    std::filesystem::path file = PatternProfileName(chosen, units_);
    if (GenerateProfileFromPattern(ports_.influent, pattern_.Current(), times->endTime, times->step, file, units_) != 0)
        return;
    if (ports_.influent.showMessage(ProfileCreated, {}) != answer::Yes)
        return;
    // The file is adopted before editing is offered, because editProfile opens whatever profile
    // the input has at that moment.
    if (actions_.makeCurrentProfile)
        actions_.makeCurrentProfile(file, units_);
    if (ports_.influent.showMessage(ProfileSelected, {}) == answer::Yes && actions_.editProfile)
        actions_.editProfile();
}

}  // namespace velda::frontend
