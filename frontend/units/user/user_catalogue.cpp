/*
 * Reads a folder's list of user models, with the connection points and image named in each model's
 * definition file, and answers by position from 1, by code or by name. Load reads only if nothing
 * is loaded yet, while Read starts afresh. An accepted line goes both into the entries and into
 * the Model list of the new-model dialog, so a place in that list is also a catalogue position.
 * Illegal lines are reported and skipped; a fault ends the reading and keeps the entries made so
 * far.
 */
#include "units/user/user_catalogue.h"

#include "shell/file_door.h"
#include "units/user/user_model_lines.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace velda::frontend::user_model {
namespace {

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool HasKey(std::string_view normalised, std::string_view key)
{
    return normalised.find(key) != std::string_view::npos;
}

DialogItems BuildNewModelItems()
{
    DialogItems items(2);
    items[0].Order = 1;
    items[0].Prompt = "Name";
    items[0].ControlType = "EDITBOX_STANDARD";
    items[0].Chars = 20;
    items[1].Order = 2;
    items[1].Prompt = "Model";
    items[1].ControlType = "COMBOBOX";
    items[1].Chars = 20;
    return items;
}

// Rounds to the nearest whole number, halves to the even one in the default rounding mode: 5 by
// 0.5 is 2.5 and gives 2, 7 by 0.5 is 3.5 and gives 4. The limits are applied before the cast,
// because converting a value outside the 16-bit range would be undefined.
std::int16_t ScaledOffset(std::int16_t offset, float factor)
{
    const double product = static_cast<double>(static_cast<float>(offset) * factor);
    const double rounded = std::nearbyint(product);
    if (rounded > 32767)
        return 32767;
    if (rounded < -32768)
        return -32768;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace

// The comparison ignores case, and an empty name counts as available.
bool ConnectionPoint::Available() const { return UpperCased(name) != "NONE"; }

std::string IllegalLineText(std::string_view normalisedLine)
{
    return "Illegal line found in 'User.dat'\nReading " + std::string(normalisedLine);
}

UserModelCatalogue::UserModelCatalogue() : newModelItems_(BuildNewModelItems()) {}

CatalogueReading UserModelCatalogue::Load(const std::filesystem::path& folder)
{
    // Once loaded, the folder is not looked at, even if it is a different one, and an earlier
    // fault is not reported again.
    if (loaded_)
        return {};
    return Read(folder);
}

CatalogueReading UserModelCatalogue::Read(const std::filesystem::path& folder)
{
    CatalogueReading reading;
    entries_.clear();
    newModelItems_ = BuildNewModelItems();
    loaded_ = false;
    // Set before any line is read, since ResolvePath puts relative definition files under this
    // folder.
    folder_ = folder;

    const std::filesystem::path file = folder / CatalogueFileName;
    std::error_code ec;
    // A missing catalogue is no fault: the reading goes back without one and loaded_ stays false,
    // so the next Load tries again.
    if (!std::filesystem::is_regular_file(file, ec))
        return reading;
    RegularFileStream in(file, "a user model catalogue");
    if (!in)
        return reading;

    std::string raw;
    while (std::getline(in, raw)) {
        const std::string line = Trimmed(CutComment(raw));
        if (line.empty() || line == "[USER_MODELS]")
            continue;
        const std::string normalised = NormaliseLine(line);
        // The keys may stand in any order, but all three must be present.
        if (!HasKey(normalised, "NAME=") || !HasKey(normalised, "CODE=") || !HasKey(normalised, "FILE=")) {
            reading.illegalLines.push_back(IllegalLineText(normalised));
            continue;
        }
        // Tested only when a further legal line turns up, so a catalogue of exactly the maximum is
        // read without a fault.
        if (Count() >= MaxCatalogueModels) {
            reading.fault = CatalogueFault;
            reading.why = "More than " + std::to_string(MaxCatalogueModels) + " models in " + file.string();
            break;
        }
        try {
            CatalogueEntry entry;
            entry.name = KeyedValue(normalised, "NAME=");
            entry.code = IntegerOf(normalised, "CODE=");
            // Taken from the line as written, not from its normalised form.
            entry.definitionFile = PathValue(line, "FILE=");
            // Read before the entry is stored, so a failing definition file leaves no half-filled
            // entry behind.
            ReadConnectionPoints(entry, ResolvePath(entry.definitionFile));
            entries_.push_back(std::move(entry));
            DialogItem& model = newModelItems_[1];
            // The count already includes the new entry, so the first model goes to index 1 and
            // index 0 stays unused; the arrays need one place more than the maximum number of
            // models.
            model.NumberOfAllowableValues = static_cast<std::int16_t>(Count());
            model.AllowableValues[static_cast<std::size_t>(Count())] = DialogValue(entries_.back().name);
            model.ValueEnabled[static_cast<std::size_t>(Count())] = true;
        } catch (const std::exception& e) {
            reading.fault = CatalogueFault;
            reading.why = e.what();
            break;
        }
    }
    // Also reached after a fault, so Load won't repeat a failed reading; calling Read does.
    loaded_ = true;
    return reading;
}

const CatalogueEntry& UserModelCatalogue::At(int position) const
{
    if (position < 1 || position > Count())
        throw std::out_of_range("No user model at position " + std::to_string(position));
    return entries_[static_cast<std::size_t>(position - 1)];
}

// Gives 0 for an unknown code, which At would reject; of entries with the same code the first is
// found.
int UserModelCatalogue::PositionOf(std::int16_t code) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].code == code)
            return static_cast<int>(i) + 1;
    return 0;
}

int UserModelCatalogue::PositionOfName(std::string_view name) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name)
            return static_cast<int>(i) + 1;
    return 0;
}

std::string UserModelCatalogue::ModelName(std::int16_t code) const
{
    const int position = PositionOf(code);
    return position == 0 ? std::string() : At(position).name;
}

std::filesystem::path UserModelCatalogue::DefinitionPath(int position) const
{
    return ResolvePath(At(position).definitionFile);
}

std::filesystem::path UserModelCatalogue::ResolvePath(const std::string& written) const
{
    const std::filesystem::path path(written);
    return path.is_absolute() ? path : folder_ / path;
}

// Fills the entry's points and image from the seven lines after the [CONNECTIONS] heading, and
// throws when the file can't be opened, the heading is missing or the lines run out.
void UserModelCatalogue::ReadConnectionPoints(CatalogueEntry& entry, const std::filesystem::path& file)
{
    RegularFileStream in(file, "a user model definition file");
    if (!in)
        throw UserModelFileError("The definition file " + file.string() + " " + in.why());
    std::string raw;
    bool found = false;
    while (std::getline(in, raw)) {
        if (UpperCased(raw).find("[CONNECTIONS]") != std::string::npos) {
            found = true;
            break;
        }
    }
    if (!found)
        throw UserModelFileError("No [CONNECTIONS] section in " + file.string());
    for (auto& point : entry.inlets)
        point = ConnectionPoint{};
    for (auto& point : entry.outlets)
        point = ConnectionPoint{};
    static constexpr std::array<std::string_view, 6> kPoints{"INLET1",  "INLET2",  "INLET3",
                                                             "OUTLET1", "OUTLET2", "OUTLET3"};
    // Room for six points and one image, in any order. A blank or unrecognised line still uses up
    // one of the seven.
    for (int n = 0; n < 7; ++n) {
        if (!std::getline(in, raw))
            throw UserModelFileError("Fewer than seven lines after [CONNECTIONS] in " + file.string());
        const std::string line = NormaliseLine(raw);
        if (line.find("IMAGE") != std::string::npos) {
            entry.imageFile = PathValue(raw, "IMAGE=");
            continue;
        }
        for (std::size_t k = 0; k < kPoints.size(); ++k) {
            if (line.find(kPoints[k]) == std::string::npos)
                continue;
            // The first three names are inlets and the rest outlets: OUTLET2 is k = 4 and fills
            // outlets[1].
            ConnectionPoint& point = k < 3 ? entry.inlets[k] : entry.outlets[k - 3];
            point.x = IntegerOf(line, "X=");
            point.y = IntegerOf(line, "Y=");
            point.name = KeyedValue(line, "NAME=");
            break;
        }
    }
}

void UserModelCatalogue::ScaleConnectionPoints(float factor)
{
    for (auto& entry : entries_) {
        for (int j = 0; j < 3; ++j) {
            auto& in = entry.inlets[static_cast<std::size_t>(j)];
            auto& out = entry.outlets[static_cast<std::size_t>(j)];
            in.x = ScaledOffset(in.x, factor);
            out.x = ScaledOffset(out.x, factor);
            in.y = ScaledOffset(in.y, factor);
            out.y = ScaledOffset(out.y, factor);
        }
    }
}

}  // namespace velda::frontend::user_model
