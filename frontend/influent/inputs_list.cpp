/*
 * Keeps a fixed row order of input IDs and answers each cell from the influent list itself, so no
 * copy of a name or file can go stale. Reads and edits alike first resolve the row to its input,
 * and a row that resolves to none reads as empty and ignores edits. A file chosen in the dialog
 * takes the same path as one typed in. The list's ports locate files and show the dialog.
 */
#include "influent/inputs_list.h"

#include "influent/profile_files.h"
#include "shell/user_interface.h"
#include "shell/utilities.h"

#include <algorithm>
#include <cctype>

namespace velda::frontend {

InputsList::InputsList(INFLUENT& inputs) : inputs_(inputs)
{
    // The IDs are gathered once, so an input added later has no row until a new list is made.
    for (const InfluentSource& s : inputs_.Sources())
        if (s.live())
            ids_.push_back(s.ID);
}

// The pointer leads into the list's own sources, so fetch it anew for each use rather than keep it
// over a change to the list. Null means the row is past the end or its ID is no longer found.
InfluentSource* InputsList::Source(std::size_t row) const
{
    if (row >= ids_.size())
        return nullptr;
    const int position = inputs_.FindById(ids_[row]);
    return position < 0 ? nullptr : &inputs_.Sources()[static_cast<std::size_t>(position)];
}

std::string InputsList::Name(std::size_t row) const
{
    const InfluentSource* s = Source(row);
    return s != nullptr ? s->Name : std::string();
}

std::string InputsList::File(std::size_t row) const
{
    const InfluentSource* s = Source(row);
    return s != nullptr ? s->Filename : std::string();
}

FileCellColour InputsList::Colour(std::size_t row) const
{
    const std::string file = File(row);
    if (file.empty())
        return FileCellColour::Empty;
    try {
        // A name with wildcards is found when any file matches it.
        const InfluentPorts& ports = inputs_.ports();
        // Without a port for wildcard names the search falls back to LocateProfileFiles.
        const std::filesystem::path found = !HasWildcards(file)      ? ports.locateInputFile(file)
                                            : ports.locateInputFiles ? ports.locateInputFiles(file)
                                                                     : LocateProfileFiles(file, {});
        return found.empty() ? FileCellColour::Missing : FileCellColour::Found;
    } catch (const std::exception&) {
        // A search that throws colours the cell as missing, so painting the list does not fail on
        // a bad name.
        return FileCellColour::Missing;
    }
}

void InputsList::SetName(std::size_t row, const std::string& text)
{
    if (InfluentSource* s = Source(row))
        s->Name = text;
}

void InputsList::SetFile(std::size_t row, const std::string& text)
{
    InfluentSource* s = Source(row);
    if (s == nullptr || text.empty())
        return;
    const std::filesystem::path found = inputs_.ports().locateInputFile(text);
    // The name is stored as typed, not as the path found; the path serves only to read the kind.
    inputs_.SetProfileFile(inputs_.FindById(s->ID), text, found.empty() ? 0 : ProfileKindOfFile(found));
}

std::string InputsList::FilterFor(const std::string& cellText)
{
    // The last three characters stand for the extension: "plant.BOD" gives "bod", which puts
    // "*.bod|*.bod *.BOD|" at the head of the filter.
    std::string tail = cellText.size() >= 3 ? cellText.substr(cellText.size() - 3) : cellText;
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<std::string> order = {"inf", "bod", "cod", "rai", "aox", "ind"};
    if (tail == "ind")
        order = {"ind", "bod", "cod", "rai", "aox", "inf"};
    else if (tail == "bod")
        order = {"bod", "inf", "cod", "rai", "aox", "ind"};
    else if (tail == "cod")
        order = {"cod", "bod", "inf", "rai", "aox", "ind"};
    else if (tail == "rai")
        order = {"rai", "bod", "cod", "inf", "aox", "ind"};
    std::string filter;
    for (const std::string& e : order) {
        std::string upper = e;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // Either case of the extension, so the files this program writes are always offered.
        filter += "*." + e + "|*." + e + " *." + upper + "|";
    }
    // Each entry ends in a bar, so the closing all-files pair can be appended directly.
    return filter + "*.*|*.*";
}

bool InputsList::PickFile(std::size_t row)
{
    if (Source(row) == nullptr)
        return false;
    FileDialogRequest request;
    request.title = "Influent files";
    request.filters = ParseFileFilter(FilterFor(File(row)));
    request.fileName = File(row);
    request.mustExist = true;
    const std::filesystem::path chosen = inputs_.ports().Ui().fileDialog(request);
    // An empty path means nothing was chosen, and the input keeps its file.
    if (chosen.empty())
        return false;
    SetFile(row, chosen.string());
    return true;
}

}  // namespace velda::frontend
