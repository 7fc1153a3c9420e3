/*
 * Keeps one influent pattern in memory and moves it to and from the works database. A pattern is a
 * row of mean values, joined for the diurnal and sinusoidal types by further rows of the same
 * layout in a table of their own. One column list serves the reads and the writes, so a value's
 * place in the row alone decides its column. The reading, writing and default-setting methods
 * share the current pattern, and saving under a new name changes its identity before writing it.
 * Database exceptions are caught here and come back as a message number, false, 0 or a shortened
 * list.
 */
#include "influent/pattern.h"

#include "works/write_scope.h"
#include "shell/user_interface.h"

#include <SQLiteCpp/Statement.h>

#include <exception>
#include <optional>

namespace velda::frontend {
namespace {

// Must equal the number of names in PatternColumns; ReadRow uses it as the end of the original
// values.
constexpr int StoredColumns = 47;

// Numbering starts at 1 in each group: the first industrial position gives Ind1, the first
// digestion position ADM1.
std::string ExtraColumn(int position)
{
    if (position < PatternFirstDigestion)
        return "Ind" + std::to_string(position - PatternFirstIndustrial + 1);
    return "ADM" + std::to_string(position - PatternFirstDigestion + 1);
}

// Every value column, the original 47 first, then the industrial and digestion ones.
std::string ValueColumnList()
{
    // The names must come in the order of the positions in PatternRow and number PatternValues in
    // all. BindRow and ReadRow go by position, and the INSERT placeholders are counted from
    // PatternValues.
    std::string list;
    for (const char* c : PatternColumns())
        list += std::string(list.empty() ? "" : ", ") + c;
    for (int p = PatternFirstIndustrial; p < PatternValues; ++p)
        list += ", " + ExtraColumn(p);
    return list;
}

std::string Placeholders(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += i == 0 ? "?" : ", ?";
    return s;
}

// Binds the 93 values from the parameter index on.
void BindRow(SQLite::Statement& q, int first, const PatternRow& row)
{
    // Parameters count from 1 while result columns count from 0, so the same values start at 4
    // when the head row is written and at 3 when it is read.
    for (int p = 0; p < PatternValues; ++p)
        q.bind(first + p, static_cast<double>(row[static_cast<std::size_t>(p)]));
}

// Reads the row from the column index on: a Null pH gives pH 7 and standard
// slots 24 to 44 of 0 (rows of an older layout); the industrial and digestion
// values are 0 where they are Null, so nothing of an earlier pattern stays.
bool ReadRow(SQLite::Statement& q, int first, PatternRow& row)
{
    // Keeps Null apart from a stored 0, because for most columns Null makes the row unreadable.
    auto value = [&](int position) -> std::optional<float> {
        SQLite::Column c = q.getColumn(first + position);
        if (c.isNull())
            return std::nullopt;
        return static_cast<float>(c.getDouble());
    };
    auto required = [&](int position) {
        const std::optional<float> v = value(position);
        if (!v)
            return false;
        row[static_cast<std::size_t>(position)] = *v;
        return true;
    };
    if (!required(PatternFlow) || !required(PatternTemperature))
        return false;
    constexpr int FirstOfNewer = PatternFirstStandard + 23;  // standard slot 24, MeOH
    // A Null pH marks the older layout as a whole: the newer columns are then not looked at. With
    // a pH present, a Null in one of them fails the row.
    if (q.getColumn(first + PatternPH).isNull()) {
        row[PatternPH] = 7;
        for (int p = FirstOfNewer; p < StoredColumns; ++p)
            row[static_cast<std::size_t>(p)] = 0;
    } else {
        for (int p = FirstOfNewer; p < StoredColumns; ++p)
            if (!required(p))
                return false;
        // Cannot fail, as the pH was found not Null above.
        required(PatternPH);
    }
    // Standard slots 1 to 23 are required in both layouts.
    for (int p = PatternFirstStandard; p < FirstOfNewer; ++p)
        if (!required(p))
            return false;
    for (int p = PatternFirstIndustrial; p < PatternValues; ++p)
        row[static_cast<std::size_t>(p)] = value(p).value_or(0.0f);
    return true;
}

void DeleteRows(SQLite::Database& db, std::int16_t id)
{
    // Both row tables are cleared whatever the type, so a pattern that changes from diurnal to
    // sinusoidal leaves no hourly rows behind. Deleting an ID that has no rows is no error, which
    // lets WritePattern use this for new patterns too.
    for (const char* sql :
         {"DELETE FROM InfluentPattern WHERE ID = ?", "DELETE FROM InfluentPatternDiurnal WHERE InfluentID = ?",
          "DELETE FROM InfluentPatternSinusoidal WHERE InfluentID = ?"}) {
        SQLite::Statement q(db, sql);
        q.bind(1, id);
        q.exec();
    }
}

}  // namespace

const std::array<const char*, 47>& PatternColumns()
{
    // The order is that of the row positions. Standard slot n sits at index n + 2, after flow,
    // temperature and pH: slot 26 is index 28, Alkalinity.
    static const std::array<const char*, 47> columns = {
        "Flow",         "Temperature", "pH",         "VFA",          "SolBOD",       "SolInertCOD",   "PartBOD",
        "PartInertCOD", "VS",          "NVS",        "SolNH3",       "SolNO3",       "SolOrganicN",   "PartOrganicN",
        "SolPO4",       "DO",          "PHBInVPRem", "PHBInNVPRem",  "PolyPInVPRem", "PolyPInNVPRem", "VAuto",
        "NVAuto",       "VHet",        "NVHet",      "VPRem",        "NVPRem",       "MeOH",          "MeP",
        "Alkalinity",   "TDS",         "NO2",        "SolubleMetal", "GlyViaPAO",    "GlyNViaPAO",    "GlyViaGBac",
        "GlyNViaGBac",  "XVIG",        "XNVG",       "PHVG",         "PHNG",         "DOC",           "sndon",
        "xndon",        "xpo4",        "xndpo4",     "sorgpo4",      "sorgndpo4"};
    return columns;
}

// Overwrites the current pattern, mean values included. Hourly rows and coefficients are set only
// for the type that uses them, and those of another type stay as they were; reading and writing
// pass them over as well.
void PATTERN::SetDefaultPattern(std::int16_t type, std::int16_t inputKind)
{
    InfluentPatternRecord& r = current_;
    // Not a stored ID: SavePatternAs puts a free one in its place.
    r.ID = -1;
    r.Name = "Default";
    r.Type = type;
    PatternRow& m = r.Mean;
    // Slots count from 1, so slot 1 lands at index 3.
    auto standard = [&m](int slot) -> float& { return m[static_cast<std::size_t>(slot + 2)]; };
    if (inputKind == 0) {
        // Cleared first, so that slots not named below do not keep values of the pattern before.
        m.fill(0);
        m[PatternFlow] = 100;
        m[PatternTemperature] = 15;
        m[PatternPH] = 7;
        standard(1) = 5;
        standard(2) = 150;
        standard(4) = 90;
        standard(6) = 180;
        standard(7) = 60;
        standard(8) = 40;
        standard(12) = 10;
        standard(18) = 0.1f;
        standard(20) = 1;
        standard(26) = 8;
    } else if (inputKind == 1 || inputKind == 3) {
        m.fill(0);
        m[PatternFlow] = 10;
        m[PatternTemperature] = 15;
        m[PatternPH] = 7;
        standard(26) = 8;
    } else {
        // Gas: a pressure of one atmosphere rather than whatever the pattern
        // before left in the slot.
        m.fill(0);
        m[PatternFlow] = 10;
        m[PatternTemperature] = 15;
        m[PatternPH] = DefaultGasPressure;
        standard(1) = 0.79f;
        standard(2) = 0.21f;
    }
    if (type == static_cast<std::int16_t>(PatternType::Diurnal)) {
        for (PatternRow& h : r.Hourly)
            h.fill(1);
    } else if (type == static_cast<std::int16_t>(PatternType::Sinusoidal)) {
        r.Coefficient[0].fill(0);
        r.Coefficient[1].fill(50);
        r.Coefficient[2].fill(0.26216054f);
        // Has to follow the fill, which would otherwise overwrite the temperature's own
        // coefficient.
        r.Coefficient[2][PatternTemperature] = 0.00071824808f;
    }
}

// Answers 0 on success and ReadFailed for everything else: no such ID, a required value that is
// Null, a missing hour or coefficient row, or a database error.
MessageNumber PATTERN::ReadPattern(std::int16_t id)
{
    try {
        SQLite::Database& db = ports_.worksDatabase();
        const std::string values = ValueColumnList();
        SQLite::Statement head(db, "SELECT ID, Name, Type, " + values + " FROM InfluentPattern WHERE ID = ?");
        head.bind(1, id);
        if (!head.executeStep())
            return ReadFailed;
        current_.ID = static_cast<std::int16_t>(head.getColumn(0).getInt());
        current_.Name = head.getColumn(1).getString();
        current_.Type = static_cast<std::int16_t>(head.getColumn(2).getInt());
        if (!ReadRow(head, 3, current_.Mean))
            return ReadFailed;
        // Row i is stored under key i + first: hours run from 0, coefficients from 1, so
        // Coefficient[0] is stored as 1. WritePattern must use the same starts.
        auto readRows = [&](const char* table, const char* key, int first, auto& rows) {
            SQLite::Statement q(db, std::string("SELECT ") + values + " FROM " + table + " WHERE InfluentID = ? AND " +
                                        key + " = ?");
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // SQLite refuses new bindings on a statement that has been stepped and not reset.
                q.reset();
                q.bind(1, id);
                q.bind(2, static_cast<int>(i) + first);
                if (!q.executeStep() || !ReadRow(q, 0, rows[i]))
                    return false;
            }
            return true;
        };
        if (current_.Type == static_cast<std::int16_t>(PatternType::Diurnal) &&
            !readRows("InfluentPatternDiurnal", "Hours", 0, current_.Hourly))
            return ReadFailed;
        if (current_.Type == static_cast<std::int16_t>(PatternType::Sinusoidal) &&
            !readRows("InfluentPatternSinusoidal", "Coefficient", 1, current_.Coefficient))
            return ReadFailed;
        return 0;
    } catch (const std::exception&) {
        return ReadFailed;
    }
}

// Replaces the pattern whole: the rows under its ID are deleted and written afresh, so the same
// call serves a new pattern and a changed one.
bool PATTERN::WritePattern()
{
    try {
        SQLite::Database& db = ports_.worksDatabase();
        // Opened before the delete, so that the removal of the old rows and the inserts belong to
        // one write.
        WriteScope write(db, "WritePattern");
        DeleteRows(db, current_.ID);
        const std::string values = ValueColumnList();
        // ID, name and type take the first three parameters, so the values are bound from 4.
        SQLite::Statement head(db, "INSERT INTO InfluentPattern (ID, Name, Type, " + values + ") VALUES (" +
                                       Placeholders(3 + PatternValues) + ")");
        head.bind(1, current_.ID);
        head.bind(2, current_.Name);
        head.bind(3, current_.Type);
        BindRow(head, 4, current_.Mean);
        head.exec();
        auto writeRows = [&](const char* table, const char* key, int first, const auto& rows) {
            SQLite::Statement q(db, std::string("INSERT INTO ") + table + " (InfluentID, " + key + ", " + values +
                                        ") VALUES (" + Placeholders(2 + PatternValues) + ")");
            for (std::size_t i = 0; i < rows.size(); ++i) {
                q.reset();
                q.bind(1, current_.ID);
                q.bind(2, static_cast<int>(i) + first);
                BindRow(q, 3, rows[i]);
                q.exec();
            }
        };
        if (current_.Type == static_cast<std::int16_t>(PatternType::Diurnal))
            writeRows("InfluentPatternDiurnal", "Hours", 0, current_.Hourly);
        else if (current_.Type == static_cast<std::int16_t>(PatternType::Sinusoidal))
            writeRows("InfluentPatternSinusoidal", "Coefficient", 1, current_.Coefficient);
        // Reached only when every insert has succeeded; an exception before it leaves the write
        // uncommitted.
        write.Commit();
        return true;
    } catch (const std::exception& e) {
        ports_.showMessage(StoreFailed, e.what());
        return false;
    }
}

// Stores the current pattern as a new one and goes on with that as the current pattern. False
// covers no free ID, no name given and a failed write, and in each case the current pattern keeps
// its old ID and name.
bool PATTERN::SavePatternAs()
{
    const std::int16_t id = NextFreePatternId();
    if (id <= 0)
        return false;
    InputBoxRequest request;
    request.caption = "VELDA";
    request.prompt = "Please enter a name for the influent pattern";
    request.defaultAnswer = "Influent pattern " + std::to_string(id);
    const std::string name = ports_.Ui().inputBox(request);
    // Left before the current pattern is touched, so there is nothing to restore.
    if (name.empty())
        return false;
    // WritePattern takes the ID and name from the current pattern, so they must change before the
    // call; under the old ID it would replace the pattern being copied.
    const std::int16_t oldId = current_.ID;
    std::string oldName = current_.Name;
    current_.ID = id;
    current_.Name = name;
    if (WritePattern())
        return true;
    current_.ID = oldId;
    current_.Name = std::move(oldName);
    return false;
}

// Works on the database alone: the current pattern stays in memory even when it is the one
// deleted.
bool PATTERN::DeletePattern(std::int16_t id)
{
    try {
        SQLite::Database& db = ports_.worksDatabase();
        WriteScope write(db, "DeletePattern");
        DeleteRows(db, id);
        write.Commit();
        return true;
    } catch (const std::exception& e) {
        ports_.showMessage(DeleteFailed, e.what());
        return false;
    }
}

// Finds the first gap: with IDs 1, 2 and 4 stored, the third row does not match n = 3 and 3 is
// returned. An empty table gives 1. The walk relies on the rows coming in ID order.
std::int16_t PATTERN::NextFreePatternId() const
{
    try {
        SQLite::Statement q(ports_.worksDatabase(), "SELECT ID FROM InfluentPattern ORDER BY ID");
        int n = 1;
        while (q.executeStep()) {
            if (q.getColumn(0).getInt() != n)
                return static_cast<std::int16_t>(n);
            ++n;
        }
        // 32767 is the largest 16-bit ID. 0 says that none is free, or below that the table could
        // not be read, and SavePatternAs stops on it.
        return n > 32767 ? 0 : static_cast<std::int16_t>(n);
    } catch (const std::exception&) {
        return 0;
    }
}

// Gives IDs and names only; the values of a chosen pattern come from ReadPattern.
std::vector<StoredPattern> PATTERN::PatternsOfType(std::int16_t type) const
{
    std::vector<StoredPattern> list;
    try {
        SQLite::Statement q(ports_.worksDatabase(),
                            "SELECT ID, Name FROM InfluentPattern WHERE Type = ? ORDER BY rowid");
        q.bind(1, type);
        while (q.executeStep())
            list.push_back({static_cast<std::int16_t>(q.getColumn(0).getInt()), q.getColumn(1).getString()});
    } catch (const std::exception&) {
        // An unreadable table lists nothing but the default.
    }
    return list;
}

}  // namespace velda::frontend
