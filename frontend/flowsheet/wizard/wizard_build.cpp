#include "flowsheet/wizard/wizard_build.h"

#include "flowsheet/wizard/wizard_units.h"
#include "influent/influent_records.h"
#include "influent/profile_format.h"
#include "run/ambient_conditions.h"
#include "shell/file_door.h"
#include "works/database_rows.h"
#include "works/write_scope.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace velda::frontend {
namespace {

constexpr int kProfileHours = 744;

bool Skipped(const std::string& table)
{
    return table.rfind("MSys", 0) == 0 || table == "Velda" || table.rfind("InfluentPattern", 0) == 0;
}

std::size_t FieldIndex(const std::vector<std::string>& fields, const std::string& name)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == name)
            return i;
    return fields.size();
}

// Every row of the scheme's template works, in the works database under the new ID.
void CopyTemplateWorks(std::int32_t worksId, int scheme, SQLite::Database& templ, SQLite::Database& works,
                       const std::string& worksName)
{
    for (const std::string& table : TableNames(templ)) {
        if (Skipped(table) || table == "AuditTrail" || table == "WizardTable")
            continue;
        const std::vector<std::string> fields = FieldNames(templ, table);
        const bool isWorks = table == "Works";
        const std::size_t key = FieldIndex(fields, isWorks ? "ID" : "WorksID");
        if (key == fields.size())
            throw std::runtime_error("the template table " + table + " has no WorksID field");
        std::vector<Row> rows = ReadRows(templ, table, fields, isWorks ? "ID" : "WorksID", scheme);
        for (Row& row : rows) {
            row[key] = FieldValue{std::int64_t{worksId}};
            if (isWorks)
                if (const std::size_t name = FieldIndex(fields, "Name"); name < fields.size())
                    row[name] = FieldValue{worksName};
        }
        if (!rows.empty())
            InsertRows(works, table, fields, rows);
    }
}

void Exec(SQLite::Database& db, const std::string& sql, std::int32_t worksId)
{
    SQLite::Statement s(db, sql);
    s.bind(1, worksId);
    s.exec();
}

void WriteInfluent(SQLite::Database& db, std::int32_t worksId, const std::filesystem::path& profile)
{
    Exec(db, "DELETE FROM Influent WHERE WorksID = ?", worksId);
    SQLite::Statement influent(db, "INSERT INTO Influent (WorksID, ID, Name, OutletLinkID) VALUES (?, 1, ?, 1)");
    influent.bind(1, worksId);
    influent.bind(2, "Wizard influent");
    influent.exec();
    Exec(db, "DELETE FROM InfluentRun WHERE WorksID = ? AND RunID = 1", worksId);
    SQLite::Statement run(db, "INSERT INTO InfluentRun (WorksID, RunID, ID, Filename, Units) VALUES (?, 1, 1, ?, ?)");
    run.bind(1, worksId);
    run.bind(2, profile.string());
    run.bind(3, static_cast<int>(InfluentFileType::Inf));
    run.exec();
}

void WriteRun(SQLite::Database& db, std::int32_t worksId, const WizardInputs& inputs)
{
    static const std::vector<std::string> kKept = {"StartTime",          "NumberOfTimesteps",    "EndTime",
                                                   "IntegrationMethod",  "RelativeTolerance",    "AbsoluteTolerance",
                                                   "RecycleCalculation", "ConvergenceTolerance", "NumberOfIterations",
                                                   "AmbientTemperature", "MaxStepLength",        "MinStepLength"};
    std::vector<std::string> idFields = {"ID"};
    idFields.insert(idFields.end(), kKept.begin(), kKept.end());
    std::vector<Row> template1;
    for (Row& row : ReadRows(db, "Run", idFields, "WorksID", worksId))
        if (const auto* id = std::get_if<std::int64_t>(&row[0]); id && *id == 1)
            template1.push_back(row);
    if (template1.empty())
        throw std::runtime_error("the template works has no run 1");
    Exec(db, "DELETE FROM Run WHERE WorksID = ?", worksId);
    std::vector<std::string> fields = {
        "WorksID", "ID", "Name", "InputTimestep", "OutputTimestep", "Finished", "BODOfVolatileSolids", "BODOfBiomass"};
    Row row = {FieldValue{std::int64_t{worksId}},
               FieldValue{std::int64_t{1}},
               FieldValue{std::string("Wizard run 1")},
               FieldValue{0.25},
               FieldValue{1.0},
               FieldValue{std::int64_t{0}},
               FieldValue{static_cast<double>(WizardBodOfVolatileSolids(inputs))},
               FieldValue{inputs.basis == DeterminandBasis::BOD ? 0.5 : 1.48}};
    for (std::size_t i = 0; i < kKept.size(); ++i) {
        fields.push_back(kKept[i]);
        row.push_back(template1.front()[i + 1]);
    }
    InsertRows(db, "Run", fields, {row});
}

// The flowsheet's symbol of a unit carries the unit's model and stages as its rows have them.
void MatchSymbol(WizardUnitContext& c, int type, const char* table, const char* stagesField)
{
    SQLite::Statement present(c.db, "SELECT COUNT(*) FROM Process WHERE WorksID = ? AND ProcessTypeID = ?");
    present.bind(1, c.worksId);
    present.bind(2, type);
    if (!present.executeStep() || present.getColumn(0).getInt() == 0)
        return;
    SQLite::Statement update(c.db, std::string("UPDATE Process SET ProcessModelID = (SELECT Model FROM ") + table +
                                       " WHERE WorksID = ?1 AND ID = 1), NumberOfStages = (SELECT " + stagesField +
                                       " FROM " + table +
                                       " WHERE WorksID = ?1 AND ID = 1) "
                                       "WHERE WorksID = ?1 AND ProcessTypeID = ?2 AND \"Index\" = 1");
    update.bind(1, c.worksId);
    update.bind(2, type);
    update.exec();
}

void MatchSymbols(WizardUnitContext& c)
{
    MatchSymbol(c, 200, "PrimaryTank", "NumberOfStages");
    MatchSymbol(c, 500, "ActivatedSludge", "NumberOfStages");
    MatchSymbol(c, 700, "SecondaryTank", "NumberOfStages");
    MatchSymbol(c, 300, "Biofilter", "NumberOfStages");
    MatchSymbol(c, 400, "HumusTank", "1");
    MatchSymbol(c, 3100, "RBC", "NumberOfStages");
    MatchSymbol(c, 1700, "SBR", "NumberOfStages");
}

void WriteUnits(WizardUnitContext& c)
{
    using S = WizardScheme;
    switch (c.inputs.scheme) {
    case S::Primary: WritePrimaryTank(c, 1, 2, 3); break;
    case S::ActivatedSludge:
        WriteAerationTank(c, 1, 2, 3, 4);
        WriteFinalSettlingTank(c, 3, 5, 2, 6);
        break;
    case S::TricklingFilter:
        WriteFilter(c, 1, 2);
        WriteHumusTank(c, 2, 3, 4);
        break;
    case S::PrimaryActivatedSludge:
        WritePrimaryTank(c, 1, 2, 3);
        WriteAerationTank(c, 2, 4, 5, 6);
        WriteFinalSettlingTank(c, 5, 7, 4, 8);
        break;
    case S::PrimaryTricklingFilter:
        WritePrimaryTank(c, 1, 2, 3);
        WriteFilter(c, 2, 4);
        WriteHumusTank(c, 4, 5, 6);
        break;
    case S::Contactor:
        WriteContactor(c, 1, 2);
        WriteHumusTank(c, 2, 3, 4);
        break;
    case S::BatchReactor: WriteBatchReactor(c, 1, 2, 3, 4); break;
    case S::BuildMyOwn: break;
    }
}

void WriteProfile(const std::filesystem::path& file, const WizardInputs& inputs)
{
    // The program's own temporary name: never written through a link or into a FIFO.
    OwnNewFile out(file, "an influent profile");
    for (const std::string& line : WizardProfileLines(inputs))
        out << line << "\r\n";
    if (!out.Close())
        throw std::runtime_error("the profile file " + file.string() + " could not be written: it " + out.why());
}

}  // namespace

float WizardBodOfVolatileSolids(const WizardInputs& inputs)
{
    const double c = inputs.sewage[2], ss = inputs.sewage[3];
    return static_cast<float>(0.6 * c / (0.75 * ss));
}

std::vector<std::string> WizardProfileLines(const WizardInputs& in)
{
    const double Q = in.sewage[0], T = in.sewage[1], C = in.sewage[2], SS = in.sewage[3], N = in.sewage[4],
                 P = in.sewage[6], PF = in.sewage[7];
    const double K = in.basis == DeterminandBasis::COD ? in.sewage[5] : 0.0;
    const double organicN = std::max(K, N) - N;
    const bool cod = in.basis == DeterminandBasis::COD;
    std::vector<std::string> lines;
    lines.reserve(kProfileHours);
    for (int t = 0; t < kProfileHours; ++t) {
        const double f = static_cast<float>(1 + (PF - 1) * std::sin(t * 0.26179938779166667));
        InfluentRecord r = BlankRecord(static_cast<std::int16_t>(InfluentFileType::Inf));
        r.Time = t;
        r.Flow = static_cast<float>(f * Q);
        r.Temperature = static_cast<float>(T);
        r.pH = 7;
        const double degradable = cod ? 0.9 * C : C;
        r.Standard(2) = static_cast<float>(0.4 * f * degradable);
        r.Standard(3) = cod ? static_cast<float>(0.4 * f * 0.1 * C) : 0.0F;
        r.Standard(4) = static_cast<float>(0.6 * f * degradable);
        r.Standard(5) = cod ? static_cast<float>(0.6 * f * 0.1 * C) : 0.0F;
        r.Standard(6) = static_cast<float>(0.75 * f * SS);
        r.Standard(7) = static_cast<float>(0.25 * f * SS);
        r.Standard(8) = static_cast<float>(f * N);
        r.Standard(10) = static_cast<float>(0.5 * f * organicN);
        r.Standard(11) = static_cast<float>(0.5 * f * organicN);
        r.Standard(12) = static_cast<float>(f * P);
        lines.push_back(FormatProfileLine(r, static_cast<std::int16_t>(InfluentFileType::Inf)));
    }
    return lines;
}

WizardBuildResult BuildWizardWorks(SQLite::Database& works, const std::filesystem::path& templatePath,
                                   const std::filesystem::path& userFolder, const WizardInputs& inputs, bool usUnits)
{
    WizardBuildResult result;
    const std::string schemeName(WizardSchemeName(inputs.scheme));
    if (schemeName.empty()) {
        result.failure = "no scheme was chosen";
        return result;
    }
    std::filesystem::path part;
    try {
        const std::int32_t worksId = NextFreeKey(works, "Works", "ID");
        if (worksId <= 0)
            throw std::runtime_error("the works database's Works table cannot be read");
        const std::filesystem::path profile = userFolder / ("Wizard" + std::to_string(worksId) + ".inf");
        // Written beside its place and moved there only once the rows are in.
        part = profile;
        part += ".part";
        WriteProfile(part, inputs);

        WriteScope transaction(works, "wizard_build");
        {
            SQLite::Database templ(templatePath.string(), SQLite::OPEN_READONLY);
            CopyTemplateWorks(worksId, static_cast<int>(inputs.scheme) + 1, templ, works, "Wizard " + schemeName);
        }
        WriteInfluent(works, worksId, profile);
        WriteRun(works, worksId, inputs);
        AmbientConditions ambient([&works]() -> SQLite::Database& { return works; });
        ambient.SetDefaults();
        ambient.WriteRunData(static_cast<WorksId>(worksId), 1);
        WizardUnitContext context{works, worksId, inputs, usUnits};
        WriteUnits(context);
        MatchSymbols(context);
        if (std::string why; !RenameOwnFile(part, profile, "an influent profile", why))
            throw std::runtime_error(why);
        try {
            transaction.Commit();
        } catch (...) {
            RemoveOwnFile(profile);
            throw;
        }
        result.worksId = worksId;
        result.profile = profile;
        result.codModelsInUse = context.codModelsInUse;
    } catch (const std::exception& e) {
        if (!part.empty())
            RemoveOwnFile(part);
        result = {};
        result.failure = e.what();
    }
    return result;
}

}  // namespace velda::frontend
