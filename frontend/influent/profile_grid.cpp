/*
 * Keeps a profile as a table of text cells in the units shown to the user, and turns it back into
 * records when it is saved. Open reads the file into loaded_ and Fill converts those records into
 * cells_; editing then touches the cells alone. Save and Close both pass through Checked, which
 * looks for bad cells before ReadGrid converts the text, and hand the result to Write. The flow
 * conversion is chosen by the same tests in Fill and ReadGrid, and the two must stay each other's
 * inverse.
 */
#include "influent/profile_grid.h"

#include "dialogs/dialog_item.h"
#include "influent/digestion_columns.h"
#include "influent/profile_files.h"
#include "influent/profile_format.h"
#include "shell/unit_conversions.h"
#include "shell/user_interface.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace velda::frontend {
namespace {

// Applies to the figures as shown, so in US units it bounds converted values, not the stored ones.
constexpr double CellMaximum = 9999999.99;

// The header of standard determinand n (1 to 44) in the liquid layouts.
std::string StandardHeader(int n, bool codWords)
{
    static const std::array<const char*, 44> plain = {"Volatile\nfatty acids\n(mg COD/l)",
                                                      "Soluble\nBOD\n(mg/l)",
                                                      "Soluble\ninert COD\n(mg/l)",
                                                      "Particulate\nBOD\n(mg/l)",
                                                      "Particulate\ninert COD\n(mg/l)",
                                                      "Volatile\nsolids\n(mg/l)",
                                                      "Non-volatile\nsolids\n(mg/l)",
                                                      "Ammonia\n(mg/l)",
                                                      "Nitrates\n(mg/l)",
                                                      "Soluble\norg. nitrogen\n(mg/l)",
                                                      "Particulate\norg. nitrogen\n(mg/l)",
                                                      "Soluble\nphosphate\n(mg/l)",
                                                      "Dissolved\noxygen\n(mg/l)",
                                                      "PHA in via.\nP-removers\n(mg COD/l)",
                                                      "PHA in non- via. P-removers\n(mg COD/l)",
                                                      "PolyP in via.\nP-removers\n(mg P/l)",
                                                      "PolyP in non-via.\nP-removers\n(mg P/l)",
                                                      "Viable\nautotrophs\n(mg/l)",
                                                      "Non-viable\nautotrophs\n(mg/l)",
                                                      "Viable\nheterotrophs\n(mg/l)",
                                                      "Non-viable\nheterotrophs\n(mg/l)",
                                                      "Viable\nP-removers\n(mg/l)",
                                                      "Non-viable\nP-removers\n(mg/l)",
                                                      "Metal hydroxide\n(mg/l)",
                                                      "Metal phosphate\n(mg/l)",
                                                      "Alkalinity\n(mmol/l)",
                                                      "Total dissolved\nsolids\n(mg/l)",
                                                      "Nitrite\n(mg/l)",
                                                      "Soluble\nmetal\n(mg/l)",
                                                      "Glycogen in\nviable PAOs\n(mg COD/l)",
                                                      "Glycogen in\nnonviable PAOs\n(mg COD/l)",
                                                      "Glycogen in\nviable G-bacteria\n(mg COD/l)",
                                                      "Glycogen in\nnonviable G-bacteria\n(mg COD/l)",
                                                      "Viable\nG-bacteria\n(mg/l)",
                                                      "Non-viable\nG-bacteria\n(mg/l)",
                                                      "PHA in via.\nG-bacteria\n(mg COD/l)",
                                                      "PHA in non-viable\nG-bacteria\n(mg COD/l)",
                                                      "Dissolved\norganic carbon\n(mg/l)",
                                                      "Sol. non-deg.\norg. N\n(mg N/l)",
                                                      "Part. non-deg.\norg. N\n(mg N/l)",
                                                      "Particulate\ndegradable org. P\n(mg P/l)",
                                                      "Particulate\nnondegradable org. P\n(mg P/l)",
                                                      "Soluble\ndegradable org. P\n(mg P/l)",
                                                      "Soluble\nnondegradable org. P\n(mg P/l)"};
    // Just determinands 2 to 5 have a second wording; for example 2 changes from "Soluble BOD" to
    // "Soluble biodegradable COD", and the rest fall through to the plain list.
    if (codWords) {
        switch (n) {
        case 2: return "Soluble\nbiodegradable COD\n(mg/l)";
        case 3: return "Soluble\nnondegradable COD\n(mg/l)";
        case 4: return "Particulate\nbiodegradable COD\n(mg/l)";
        case 5: return "Particulate\nnondegradable COD\n(mg/l)";
        default: break;
        }
    }
    return plain[static_cast<std::size_t>(n - 1)];
}

// Called for the columns after flow and temperature, whose headers depend on units and are made by
// ProfileGridLayoutFor. The same column can have a different title by kind, so the kind is tested
// before a list is picked.
std::string ValueHeader(std::int16_t units, ProfileColumn c, bool rain, bool codBasis,
                        const std::array<std::string, 20>& names)
{
    const int n = c.number;
    switch (c.field) {
    case ProfileField::pH: return units == 40 ? "Pressure (bar)" : "pH";
    case ProfileField::Standard: {
        if (units == 40) {
            static const std::array<const char*, 8> gas = {"N2 (mass fn)",  "O2 (mass fn)",  "CO2 (mass fn)",
                                                           "CH4 (mass fn)", "SO2 (mass fn)", "H2O (mass fn)",
                                                           "Ash (mass fn)", "H2 (mass fn)"};
            return gas[static_cast<std::size_t>(n - 1)];
        }
        // In rain layouts the first standard column has another meaning than in the other liquid
        // layouts, so this test must come before StandardHeader.
        if (n == 1 && (units == 3 || rain))
            return "UCWI";
        // Kind 1 keeps the BOD wording and kinds 2 and 10 the COD wording whatever the setting;
        // codBasis decides for the remaining kinds that get here.
        bool codWords = codBasis;
        if (units == 1)
            codWords = false;
        else if (units == 2 || units == 10)
            codWords = true;
        return StandardHeader(n, codWords);
    }
    case ProfileField::Industrial: {
        if (units == 10) {
            static const std::array<const char*, 13> aox = {
                "Degradable AOX (mg/l)",         "Inert AOX (mg/l)",           "Vinylchlorid (mg/l)",
                "Tetrachlormethan (mg/l)",       "Tetrachlorethan (mg/l)",     "1,1,1,2-Tetrachlorethen (mg/l)",
                "Trichlorethan (mg/l)",          "1,1,1-Trichlorethen (mg/l)", "Monochlorbenzen (mg/l)",
                "Trichlormethan (mg/l)",         "Dichlormethan (mg/l)",       "1,2-Dichlorethan (mg/l)",
                "1,1,2,2-Tetrachlorethan (mg/l)"};
            return n <= 13 ? aox[static_cast<std::size_t>(n - 1)] : "";
        }
        // The names come from the caller's settings; the array has 20 entries, as many as the
        // longest Industrial group, so n - 1 stays in range.
        return names[static_cast<std::size_t>(n - 1)];
    }
    case ProfileField::Digestion: {
        if (units == 50) {
            static const std::array<const char*, 6> food = {"Particulate COD\n(g COD/l)", "Soluble COD\n(g/l COD)",
                                                            "COD as VFA\n(g/l COD)",      "Ammonia\n(g/l N)",
                                                            "Inorganic carbon\n(mmol/l)", "Cations\n(mol/l)"};
            return n <= 6 ? food[static_cast<std::size_t>(n - 1)] : "";
        }
        return DigestionColumnTitle(static_cast<std::size_t>(n - 1));
    }
    default: return {};
    }
}

// An unknown code counts as liquid because it is laid out as kind 0.
bool IsLiquidLayout(std::int16_t units)
{
    return units == 0 || units == 1 || units == 2 || units == 10 || units == 20 || !IsKnownKind(units);
}

// Nine significant digits bring a single back unchanged, at the price of showing a stored 0.1 as
// 0.100000001.
std::string NumberCell(double v)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

// Uses the shortest text that reads back to the same double. With nine digits 1234567.25 and
// 1234567.251 would both show as 1234567.25, and ReadGrid would then drop the second row as not
// later.
std::string TimeCell(double v)
{
    char buffer[40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

// LeadingNumber alone would do for text already known to be numeric; the test before it is what
// lets FirstBadCell tell a bad cell from a number.
std::optional<double> Number(const std::string& text)
{
    if (!IsNumericText(text))
        return std::nullopt;
    return LeadingNumber(text);
}

// The run's input step as its decimal text reads, so that 0.1 stays 0.1.
double WidenedStep(double step)
{
    // The single nearest 0.1 widens to about 0.1000000015, and rows at 0 and 0.1 h would then
    // count as too close. Seven digits give "0.1", which reads back as the double 0.1.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(static_cast<float>(step)));
    return std::strtod(buffer, nullptr);
}

}  // namespace

ProfileGridLayout ProfileGridLayoutFor(std::int16_t units, std::int16_t inputKind, bool usUnits, bool codBasis,
                                       const std::array<std::string, 20>& componentNames)
{
    // Done before anything else, so that the columns, headers and layout.units of an unknown kind
    // all agree on kind 0.
    if (!IsKnownKind(units))
        units = 0;
    ProfileGridLayout layout;
    layout.units = units;
    const std::span<const ProfileColumn> columns = ProfileColumns(units);
    layout.columns.assign(columns.begin(), columns.end());
    // A rain input changes the headers just where the file has a liquid layout; other kinds keep
    // their own.
    const bool rain = inputKind == 1 && IsLiquidLayout(units);
    // The time has a header but no entry in columns, so headers[i + 1] belongs to columns[i].
    layout.headers.push_back("Elapsed\ntime\n(h)");
    if (units == 40)
        layout.headers.push_back(usUnits ? "Flow\n(lb/h)" : "Flow\n(kg/h)");
    else if (units == 3 || rain)
        layout.headers.push_back(usUnits ? "Rainfall\n(in/h)" : "Rainfall\n(mm/h)");
    else
        layout.headers.push_back(usUnits ? "Flow\n(MGD)" : "Flow\n(m\u00b3/h)");
    layout.headers.push_back(usUnits ? "Temperature\n(deg. F)" : "Temperature\n(deg. C)");
    // Columns 0 and 1 are flow and temperature, whose headers are already in place.
    for (std::size_t i = 2; i < layout.columns.size(); ++i)
        layout.headers.push_back(ValueHeader(units, layout.columns[i], rain, codBasis, componentNames));
    layout.headerFactor = units == 3 ? 3 : 4;
    // Limits uses this to know that the fourth grid column, after time, flow and temperature,
    // holds the pH field.
    layout.phLimits = layout.columns.size() > 2 && layout.columns[2].field == ProfileField::pH;
    return layout;
}

// openedName_ is copied from fileName_, which works because the parameter has already been moved
// into that member; fileName_ must therefore stay declared before openedName_. The layout is built
// in the body from settings_, whose convert pointer must be set.
ProfileGridEditing::ProfileGridEditing(const InfluentPorts& ports, std::filesystem::path fileName, std::int16_t units,
                                       std::int16_t inputKind, Settings settings)
    : ports_(ports),
      fileName_(std::move(fileName)),
      openedName_(fileName_),
      units_(units),
      inputKind_(inputKind),
      settings_(std::move(settings))
{
    layout_ = ProfileGridLayoutFor(units_, inputKind_, settings_.convert->UsUnits(), settings_.codBasis,
                                   settings_.componentNames);
}

std::optional<ProfileGridEditing> ProfileGridEditing::Open(const InfluentPorts& ports,
                                                           const std::filesystem::path& fileName, std::int16_t units,
                                                           std::int16_t inputKind, Settings settings)
{
    ProfileGridEditing editing(ports, fileName, units, inputKind, std::move(settings));
    // When the search finds nothing the name is tried as given, so that the read decides whether
    // opening fails.
    const std::filesystem::path found = ports.locateInputFile(fileName);
    if (!ReadInfluentProfile(ports, found.empty() ? fileName : found, editing.loaded_, units))
        return std::nullopt;
    // From here on both names are those of the file really read; Write needs openedName_ to
    // recognise that file again.
    if (!found.empty())
        editing.fileName_ = editing.openedName_ = found;
    // The rows beyond maxRows are gone from memory after this. cutShort_ remembers it, so that
    // Write does not replace the full file with the shortened one.
    if (editing.loaded_.size() > editing.settings_.maxRows) {
        ports.showMessage(TooLong, {});
        editing.loaded_.resize(editing.settings_.maxRows);
        editing.cutShort_ = true;
    }
    // Has to follow the cut, or the grid would show more rows than loaded_ keeps.
    editing.Fill();
    return editing;
}

// Columns count from 1 as in the grid: 1 is the time, 2 the flow, 3 the temperature and 4 the
// first value after them.
std::pair<double, double> ProfileGridEditing::Limits(std::size_t column) const
{
    if (column == 4 && layout_.phLimits)
        return {-14, 100};
    return {0, CellMaximum};
}

// Rebuilds all cells from loaded_ and leaves changed_ alone, so the callers decide what the
// rebuild means for it.
void ProfileGridEditing::Fill()
{
    const Conversions& c = *settings_.convert;
    cells_.clear();
    cells_.reserve(loaded_.size());
    for (const InfluentRecord& record : loaded_) {
        std::vector<std::string> row;
        row.reserve(layout_.columns.size() + 1);
        row.push_back(TimeCell(record.Time));
        // ProfileSlot wants a record it may change, so a copy serves for the reading.
        InfluentRecord r = record;
        for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
            float v = *ProfileSlot(r, layout_.columns[i]);
            // The test for 40 comes first: a kind-40 file in an input of kind 1 is converted as a
            // weight, not as rainfall. ReadGrid must make the same choice, or a save without edits
            // would alter the flows.
            if (i == 0)
                v = inputKind_ == 40 || units_ == 40                    ? c.KilogramsToPounds(v)
                    : inputKind_ == 1 || inputKind_ == 3 || units_ == 3 ? c.MillimetresToInches(v)
                                                                        : c.CubicMetresPerHourToMillionGallonsPerDay(v);
            else if (i == 1)
                v = c.CelsiusToFahrenheit(v);
            row.push_back(NumberCell(v));
        }
        cells_.push_back(std::move(row));
    }
}

// Rows count from 0 but columns from 1, so column 1 is the time in cells_[row][0]. A position
// outside the table is ignored and does not mark the profile as changed. The text is stored
// unchecked; Checked judges it on saving.
void ProfileGridEditing::SetCell(std::size_t row, std::size_t column, const std::string& text)
{
    if (row >= cells_.size() || column < 1 || column > cells_[row].size())
        return;
    cells_[row][column - 1] = text;
    changed_ = true;
}

void ProfileGridEditing::AddRow()
{
    if (cells_.size() >= settings_.maxRows) {
        ports_.showMessage(TooLong, {});
        return;
    }
    // The new row holds empty texts, one for the time and one for each column, so it has the same
    // width as the rows Fill makes.
    cells_.emplace_back(layout_.columns.size() + 1);
}

// Goes row by row from the left and gives the row counted from 0 and the column from 1, the same
// way SetCell takes them. Values equal to a limit pass.
std::optional<std::pair<std::size_t, std::size_t>> ProfileGridEditing::FirstBadCell() const
{
    for (std::size_t r = 0; r < cells_.size(); ++r)
        for (std::size_t c = 0; c < cells_[r].size(); ++c) {
            const std::optional<double> v = Number(cells_[r][c]);
            const auto [low, high] = Limits(c + 1);
            if (!v || *v < low || *v > high)
                return std::make_pair(r, c + 1);
        }
    return std::nullopt;
}

// Expects cells that FirstBadCell has passed, since it takes the numbers without testing the text.
// False means that two kept rows are closer than the input step. firstDropped is set but never
// cleared, so the caller must pass it empty.
bool ProfileGridEditing::ReadGrid(std::vector<InfluentRecord>& records, std::optional<std::size_t>& firstDropped) const
{
    const Conversions& c = *settings_.convert;
    records.clear();
    records.reserve(cells_.size());
    for (std::size_t row = 0; row < cells_.size(); ++row) {
        const std::vector<std::string>& cells = cells_[row];
        InfluentRecord r;
        r.Time = LeadingNumber(cells[0]);
        for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
            float v = static_cast<float>(LeadingNumber(cells[i + 1]));
            if (i == 0)
                v = inputKind_ == 40 || units_ == 40                    ? c.PoundsToKilograms(v)
                    : inputKind_ == 1 || inputKind_ == 3 || units_ == 3 ? c.InchesToMillimetres(v)
                                                                        : c.MillionGallonsPerDayToCubicMetresPerHour(v);
            else if (i == 1)
                v = c.FahrenheitToCelsius(v);
            *ProfileSlot(r, layout_.columns[i]) = v;
        }
        // Compares with the last row kept, not the row above: times 0, 5, 3, 4, 6 keep 0, 5 and 6,
        // and firstDropped becomes 2, the row of time 3.
        if (records.empty() || r.Time > records.back().Time)
            records.push_back(r);
        else if (!firstDropped)
            firstDropped = row;
    }
    // A step of zero or below sets no least distance, so rising times are enough.
    if (!(settings_.inputStep > 0))
        return true;
    const double step = WidenedStep(settings_.inputStep);
    // Runs over the kept rows after the dropping, so a dropped row cannot cause a refusal here.
    for (std::size_t i = 1; i < records.size(); ++i)
        if (records[i].Time < records[i - 1].Time + step)
            return false;
    return true;
}

std::optional<std::vector<InfluentRecord>> ProfileGridEditing::Checked()
{
    // Must come before ReadGrid, which would otherwise convert text that is no number.
    if (FirstBadCell()) {
        ports_.showMessage(BadCell, {});
        return std::nullopt;
    }
    std::vector<InfluentRecord> records;
    std::optional<std::size_t> dropped;
    if (!ReadGrid(records, dropped)) {
        ports_.showMessage(TimesTooClose, {});
        return std::nullopt;
    }
    // Asked only when a row was dropped, and any answer but Yes gives up the save. The row index
    // counts from 0, so 1 is added for the message.
    if (dropped && ports_.showMessage(RowsDropped, "Row " + std::to_string(*dropped + 1) + " (time " +
                                                       cells_[*dropped][0] + ")") != answer::Yes)
        return std::nullopt;
    return records;
}

bool ProfileGridEditing::Write(const std::vector<InfluentRecord>& records)
{
    FileDialogRequest request;
    request.save = true;
    request.title = "Save Profile File";
    std::string extension(KindInfo(units_).extension);
    // An unknown kind has no extension of its own and is written as kind Inf, so the dialog offers
    // that kind's.
    if (extension.empty())
        extension = ".inf";
    std::string lower = extension, upper = extension;
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Both spellings go into the pattern, for example "*.bod *.BOD", for file systems that tell
    // upper from lower case.
    request.filters = {{"Influent profiles (*" + extension + ")", "*" + lower + " *" + upper}};
    request.fileName = fileName_.string();
    request.promptOverwrite = true;
    std::filesystem::path name = ports_.Ui().fileDialog(request);
    // An empty name means that no file was chosen; nothing is written and the edits stay pending.
    if (name.empty())
        return false;
    if (cutShort_) {
        std::error_code ec;
        // The writer may add an extension, so the test uses the name it will really write: "plant"
        // typed for a cut "plant.bod" has to be caught as the same file.
        const std::filesystem::path target = ProfileFileNameFor(name, units_);
        // equivalent compares the files themselves, so another spelling of the path is recognised
        // too. For a target that does not exist yet it gives false through ec instead of throwing,
        // and the save goes on.
        if (std::filesystem::equivalent(target, openedName_, ec)) {
            ports_.showMessage(TooLongForItsName, openedName_.string());
            return false;
        }
    }
    if (!WriteInfluentProfile(ports_, name, records, units_))
        return false;
    // WriteInfluentProfile may have extended the name, so this is the full one. openedName_ stays
    // as it was, which keeps a file that was cut short protected in later saves.
    fileName_ = name;
    changed_ = false;
    return true;
}

// False covers a refused grid, a closed dialog and a failed write alike; in all three changed_
// keeps its value.
bool ProfileGridEditing::Save()
{
    const std::optional<std::vector<InfluentRecord>> records = Checked();
    return records && Write(*records);
}

// True means that the grid may go away. The check runs before the question, so a bad cell in a
// changed grid keeps it open; after a good check any answer but Yes closes without writing, and
// Yes closes only if the write succeeds.
bool ProfileGridEditing::Close()
{
    if (!changed_)
        return true;
    const std::optional<std::vector<InfluentRecord>> records = Checked();
    if (!records)
        return false;
    if (ports_.showMessage(ChangedQuestion, {}) != answer::Yes)
        return true;
    return Write(*records);
}

// Goes back to the records as they were read, so added rows disappear along with the edits. The
// file names and cutShort_ are not touched.
void ProfileGridEditing::Reset()
{
    Fill();
    changed_ = false;
}

}  // namespace velda::frontend
