#pragma once
// The catalogue of user-defined models: the site's "User.dat", one line per
// model with its display name, model code and definition file, and for each
// model the icon and the six connection points that the "[CONNECTIONS]"
// section of its definition file gives.

#include "dialogs/dialog_item.h"
#include "shell/message_catalogue.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend::user_model {

inline constexpr int MaxCatalogueModels = 40;
inline constexpr MessageNumber CatalogueFault = 12564;
inline constexpr std::string_view CatalogueFileName = "User.dat";
inline constexpr std::string_view NoModelsText = "There are no user-defined models available.";

struct ConnectionPoint {
    std::string name = "none";
    std::int16_t x = 0;  // offsets from the icon's top-left corner, at the zoom in force
    std::int16_t y = 0;

    // A point named "none" in any case cannot be connected and shows no spot.
    bool Available() const;
};

struct CatalogueEntry {
    std::string name;
    std::int16_t code = 0;
    std::string definitionFile;  // as written; a relative path resolves against the catalogue's folder
    std::string imageFile;
    std::array<ConnectionPoint, 3> inlets;
    std::array<ConnectionPoint, 3> outlets;
};

// What a reading of the catalogue reports: the lines it skipped (each one
// message box "Illegal line found in 'User.dat'"), and 12564 when it stopped.
struct CatalogueReading {
    std::vector<std::string> illegalLines;
    MessageNumber fault = 0;
    std::string why;  // what the fault was, for the diagnostics list
};

// The text of the box for a skipped line.
std::string IllegalLineText(std::string_view normalisedLine);

class UserModelCatalogue {
public:
    UserModelCatalogue();

    // Reads "User.dat" of the folder unless the catalogue is loaded. A missing
    // file leaves it empty and unloaded, so that the next use looks again.
    CatalogueReading Load(const std::filesystem::path& folder);
    // Reads the file again whatever was loaded.
    CatalogueReading Read(const std::filesystem::path& folder);

    bool Loaded() const noexcept { return loaded_; }
    int Count() const noexcept { return static_cast<int>(entries_.size()); }
    // Position from 1.
    const CatalogueEntry& At(int position) const;
    const std::vector<CatalogueEntry>& Entries() const noexcept { return entries_; }
    // The two items of the "New user model" dialog: "Name" and "Model" (the model names).
    const DialogItems& NewModelItems() const noexcept { return newModelItems_; }

    // Position (from 1) of the first entry with the code, 0 when none.
    int PositionOf(std::int16_t code) const;
    // Position (from 1) of the first entry with the name, 0 when none.
    int PositionOfName(std::string_view name) const;
    // The name of the first entry with the code, "" when none.
    std::string ModelName(std::int16_t code) const;
    // The absolute path of an entry's definition file.
    std::filesystem::path DefinitionPath(int position) const;

    // A path as written in the catalogue or a definition: a relative one from the catalogue's folder.
    std::filesystem::path ResolvePath(const std::string& written) const;

    // Multiplies every connection offset by the zoom factor, rounded half to even.
    void ScaleConnectionPoints(float factor);

private:
    void ReadConnectionPoints(CatalogueEntry& entry, const std::filesystem::path& file);

    bool loaded_ = false;
    std::filesystem::path folder_;
    std::vector<CatalogueEntry> entries_;
    DialogItems newModelItems_;
};

}  // namespace velda::frontend::user_model
