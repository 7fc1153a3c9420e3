/*
 * Holds the ten properties of each industrial component and moves them between the works database,
 * the grid dialogs and the engine's control vector. The names sit in a list owned elsewhere and
 * held by reference, so a read or an edit here changes what its other users see. Reading and
 * editing fill the in-memory values; writing and packing take them as they stand. Two tables of
 * member pointers drive the loops, one in the engine's order and one in the database table's.
 */
#include "works/industry.h"

#include "works/write_scope.h"
#include "shell/velda_error.h"
#include "velda32v5.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace velda::frontend {
namespace {

constexpr int RealControlLength = VELDA_REAL_CONTROL_LENGTH;
constexpr int IndustrialSwitch = VELDA_RC_INDUSTRIAL_SWITCH;

// The engine's block of each property: component n takes element base + n.
struct Block {
    int base;
    float IndustrialComponent::*field;
};
// Bases step by 20, one element per component, so the last block ends at 191 + 20 = 211. D comes
// before Kow here but after it in TableColumns, so neither table can stand in for the other.
constexpr Block EngineBlocks[] = {
    {11, &IndustrialComponent::MW},  {31, &IndustrialComponent::Tb}, {51, &IndustrialComponent::Vm},
    {71, &IndustrialComponent::H},   {91, &IndustrialComponent::D},  {111, &IndustrialComponent::Kow},
    {131, &IndustrialComponent::KI}, {151, &IndustrialComponent::a}, {171, &IndustrialComponent::b},
    {191, &IndustrialComponent::c},
};

// The table's columns after Name, in the order they are written.
struct Column {
    const char* name;
    float IndustrialComponent::*field;
};
// Entry i is tied by position to result column 2 + i of the SELECT, parameter 5 + i of the INSERT
// and grid column i + 1. Moving or adding an entry means changing both SQL texts, the dialog
// titles and the loops that count to 10.
constexpr Column TableColumns[] = {
    {"MW", &IndustrialComponent::MW}, {"Tb", &IndustrialComponent::Tb},   {"Vm", &IndustrialComponent::Vm},
    {"H", &IndustrialComponent::H},   {"Kow", &IndustrialComponent::Kow}, {"D", &IndustrialComponent::D},
    {"KI", &IndustrialComponent::KI}, {"a", &IndustrialComponent::a},     {"b", &IndustrialComponent::b},
    {"c", &IndustrialComponent::c},
};

// A cell's number: a number as it stands, a text only when it is wholly a decimal number.
std::optional<float> NumberOf(const DialogValue& value)
{
    if (value.isNumber())
        return static_cast<float>(value.number());
    std::string text = value.text();
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // A blank text yields no number, so the property dialog keeps the old value rather than
    // storing 0.
    if (first == std::string::npos)
        return std::nullopt;
    text = text.substr(first, last - first + 1);
    // std::from_chars does not take a leading plus sign, so +2.5 would otherwise be refused.
    if (text.front() == '+')
        text.erase(0, 1);
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing stops at the first character that does not fit, so "12 mg" ends early and is
    // refused. from_chars also reads inf and nan, and 1e39 fits a double but not a float; these
    // are refused before the narrowing cast.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(number) ||
        std::abs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(number);
}

std::size_t Index(int n)
{
    if (n < 1 || n > IndustrialComponents)
        throw std::out_of_range("industrial component " + std::to_string(n) + " is not 1 to 20");
    return static_cast<std::size_t>(n - 1);
}

}  // namespace

Industry::Industry(Names& names, std::function<void()> loadDefaultNames,
                   std::function<SQLite::Database&()> worksDatabase)
    : names_(names), loadDefaultNames_(std::move(loadDefaultNames)), worksDatabase_(std::move(worksDatabase))
{
    // An empty std::function would otherwise show itself only when first called, as
    // std::bad_function_call.
    if (!loadDefaultNames_ || !worksDatabase_)
        throw std::logic_error("Industry needs the default names and the works database");
}

const IndustrialComponent& Industry::Component(int n) const { return components_[Index(n)]; }

const std::string& Industry::ComponentName(int n) const { return names_[Index(n)]; }

void Industry::SetProperties(int n, const IndustrialComponent& properties) { components_[Index(n)] = properties; }

bool Industry::AnyPropertySet() const
{
    for (const IndustrialComponent& c : components_)
        if (c.IsSet())
            return true;
    return false;
}

// A default component has Tb at -273; filling with plain zeros would make every component count as
// set.
void Industry::ClearProperties() { components_.fill(IndustrialComponent{}); }

void Industry::ReadRunData(std::int16_t worksId, std::int16_t runId)
{
    // Properties and names go back to their defaults before the query, so a run with no rows shows
    // the defaults and not the previous run's values.
    ClearProperties();
    loadDefaultNames_();
    SQLite::Database& db = worksDatabase_();
    try {
        SQLite::Statement q(db, "SELECT CompID, Name, MW, Tb, Vm, H, Kow, D, KI, a, b, c "
                                "FROM IndustrialComponentProperties WHERE WorksID = ? AND RunID = ?");
        q.bind(1, worksId);
        q.bind(2, runId);
        // Rows collect in local copies that replace the members after the last row, so a bad row
        // midway changes nothing. The name copy is taken after the defaults are loaded, which is
        // why a component with no row or a NULL name keeps its default name.
        std::array<IndustrialComponent, IndustrialComponents> read{};
        Names names = names_;
        while (q.executeStep()) {
            const int n = q.getColumn(0).getInt();
            if (n < 1 || n > IndustrialComponents)
                throw VeldaError(error_numbers::DatabaseOperation,
                                 "industrial component " + std::to_string(n) + " is not 1 to 20", "Industry");
            IndustrialComponent& c = read[static_cast<std::size_t>(n - 1)];
            if (!q.getColumn(1).isNull())
                names[static_cast<std::size_t>(n - 1)] = q.getColumn(1).getString();
            for (int i = 0; i < 10; ++i) {
                const SQLite::Column value = q.getColumn(2 + i);
                // SQLite reads NULL as 0, which for Tb is a real boiling point, so a missing value
                // is refused instead of converted.
                if (value.isNull())
                    throw VeldaError(error_numbers::DatabaseOperation,
                                     std::string("industrial component ") + std::to_string(n) + " has no " +
                                         TableColumns[i].name,
                                     "Industry");
                c.*TableColumns[i].field = static_cast<float>(value.getDouble());
            }
        }
        components_ = read;
        names_ = names;
    } catch (const SQLite::Exception& error) {
        throw VeldaError(error_numbers::DatabaseOperation, error.what(), "Industry");
    }
}

void Industry::WriteRunData(std::int16_t worksId, std::int16_t runId)
{
    SQLite::Database& db = worksDatabase_();
    try {
        WriteScope write(db, "WriteRunData");
        SQLite::Statement remove(db, "DELETE FROM IndustrialComponentProperties WHERE WorksID = ? AND RunID = ?");
        remove.bind(1, worksId);
        remove.bind(2, runId);
        remove.exec();
        SQLite::Statement insert(db, "INSERT INTO IndustrialComponentProperties "
                                     "(WorksID, RunID, CompID, Name, MW, Tb, Vm, H, Kow, D, KI, a, b, c) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Components with nothing set are written too, with Tb as -273, so that IsSet answers the
        // same after reading back.
        for (int n = 1; n <= IndustrialComponents; ++n) {
            const IndustrialComponent& c = components_[static_cast<std::size_t>(n - 1)];
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // reset must come before each row's binds.
            insert.reset();
            insert.bind(1, worksId);
            insert.bind(2, runId);
            insert.bind(3, n);
            insert.bind(4, names_[static_cast<std::size_t>(n - 1)]);
            for (int i = 0; i < 10; ++i)
                insert.bind(5 + i, static_cast<double>(c.*TableColumns[i].field));
            insert.exec();
        }
        // Reached after the twentieth insert; an exception from the delete or an insert skips it.
        write.Commit();
    } catch (const SQLite::Exception& error) {
        // The run's save must fail with it: a run is never stored without its components.
        throw VeldaError(error_numbers::DatabaseOperation, error.what(), "Industry.WriteRunData");
    }
}

// Builds the row descriptions both dialogs share. Chars is the byte length of the longest name, so
// with names of 7 and 12 bytes as the extremes all rows get 12.
DialogItems Industry::NameItems() const
{
    std::size_t longest = 0;
    for (const std::string& name : names_)
        longest = std::max(longest, name.size());
    DialogItems items(IndustrialComponents);
    for (int n = 1; n <= IndustrialComponents; ++n) {
        DialogItem& item = items[static_cast<std::size_t>(n - 1)];
        item.Order = static_cast<std::int16_t>(n);
        item.ControlType = std::string(DialogControlType::EditboxStandard);
        item.Prompt = names_[static_cast<std::size_t>(n - 1)];
        item.Chars = static_cast<std::int16_t>(longest);
        item.ItemEnabled = true;
    }
    return items;
}

void Industry::EditComponentNames(const ShowGrid& showGrid, bool readOnly)
{
    const DialogItems items = NameItems();
    std::vector<std::string> titles = {"Current name"};
    DialogTable data(IndustrialComponents);
    for (int n = 1; n <= IndustrialComponents; ++n)
        data[static_cast<std::size_t>(n - 1)] = {DialogValue(names_[static_cast<std::size_t>(n - 1)])};
    // Only an OK with edits allowed hands back a table to take.
    if (showGrid("Component names", items, titles, data, 0, 0, false, readOnly, false) != 1)
        return;
    // The grid edits data in place. A row without cells keeps the old name, while a table with
    // fewer than 20 rows makes at() throw.
    for (int n = 1; n <= IndustrialComponents; ++n) {
        const DialogValues& row = data.at(static_cast<std::size_t>(n - 1));
        if (!row.empty())
            names_[static_cast<std::size_t>(n - 1)] = row[0].text();
    }
}

void Industry::EditComponentProperties(const ShowGrid& showGrid, bool readOnly)
{
    // The dialog's column order, which is the table's.
    const DialogItems items = NameItems();
    std::vector<std::string> titles = {"Component",
                                       "Mol. wt.",
                                       "Boiling pt., deg. C",
                                       "Molar volume",
                                       "Henry's constant",
                                       "Octanol-water coefficient",
                                       "Diffusivity",
                                       "Inhibition coeff. (mg/l)",
                                       "Reaction rate: a (/h-[mg/l])",
                                       "Reaction rate: b (/h-[mg/l]²)",
                                       "Reaction rate: c (/h-[mg/l]³)"};
    DialogTable data(IndustrialComponents);
    for (int n = 1; n <= IndustrialComponents; ++n) {
        const IndustrialComponent& c = components_[static_cast<std::size_t>(n - 1)];
        DialogValues& row = data[static_cast<std::size_t>(n - 1)];
        row.resize(1 + std::size(TableColumns));
        row[0] = DialogValue(names_[static_cast<std::size_t>(n - 1)]);
        for (std::size_t i = 0; i < std::size(TableColumns); ++i)
            row[i + 1] = DialogValue(c.*TableColumns[i].field);
    }
    // The title is the names dialog's.
    if (showGrid("Component names", items, titles, data, 0, 0, false, readOnly, false) != 1)
        return;
    for (int n = 1; n <= IndustrialComponents; ++n) {
        IndustrialComponent& c = components_[static_cast<std::size_t>(n - 1)];
        const DialogValues& row = data.at(static_cast<std::size_t>(n - 1));
        // Column 0, the name, is skipped, and a row cut short leaves its remaining properties
        // alone. As a blank cell also keeps the old value, unsetting a property takes typing 0, or
        // -273 for Tb.
        for (std::size_t i = 0; i < std::size(TableColumns) && i + 1 < row.size(); ++i)
            if (std::optional<float> v = NumberOf(row[i + 1]))
                c.*TableColumns[i].field = *v;
    }
}

void Industry::PackControlVector(std::span<double> realControl) const
{
    if (realControl.size() < static_cast<std::size_t>(RealControlLength))
        throw std::invalid_argument("RealControl holds fewer than 211 elements");
    auto element = [&](int oneBased) -> double& { return realControl[static_cast<std::size_t>(oneBased - 1)]; };
    const bool any = AnyPropertySet();
    element(IndustrialSwitch) = any ? 1.0 : 0.0;
    // The property elements keep whatever the caller had in them; the switch alone says that no
    // component is set.
    if (!any)
        return;
    // Once one component is set, all 200 elements are written, with Tb at -273 where it is not
    // set. Vm of component 3, for example, goes to element 51 + 3 = 54, index 53 of the span.
    for (const Block& block : EngineBlocks)
        for (int n = 1; n <= IndustrialComponents; ++n)
            element(block.base + n) = static_cast<double>(components_[static_cast<std::size_t>(n - 1)].*block.field);
}

}  // namespace velda::frontend
