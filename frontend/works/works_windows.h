#pragma once
// The two small modal windows of the works layer, as the logic sees them: the
// pick list of works and runs, and the notes dialog of the open works. The
// desktop implements them with Qt (works/ui); tests play them from a script.

#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

struct PickListRequest {
    std::string caption;
    std::vector<std::string> names;  // in list order
    bool multi = false;              // extended multi-selection (deleting)
    std::string language;            // the language setting, for the button captions
};

struct WorksNotes {
    std::string name;
    std::string memo;
};

class WorksWindows {
public:
    virtual ~WorksWindows() = default;

    // Shows the list with its first entry selected; answers the chosen positions
    // (from 0, in list order), none when the person cancelled.
    virtual std::vector<int> PickFromList(const PickListRequest& request) = 0;
    // Shows the notes dialog filled with the stored name and notes (Reset puts
    // them back); the edited texts, or nothing when the person cancelled.
    virtual std::optional<WorksNotes> EditNotes(const WorksNotes& stored, const std::string& language) = 0;
};

// No window at all: every list and dialog is cancelled (hidden and batch runs).
class NoWorksWindows : public WorksWindows {
public:
    std::vector<int> PickFromList(const PickListRequest&) override { return {}; }
    std::optional<WorksNotes> EditNotes(const WorksNotes&, const std::string&) override { return std::nullopt; }
};

}  // namespace velda::frontend
