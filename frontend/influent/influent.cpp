#include "influent/influent.h"

#include "works/write_scope.h"
#include "influent/profile_files.h"
#include "shell/user_interface.h"
#include "shell/velda_error.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

namespace velda::frontend {
namespace {

constexpr MessageNumber CreateFailed = 32294;
constexpr MessageNumber ReadWorksFailed = 32300;
constexpr MessageNumber ReadRunFailed = 32297;
constexpr MessageNumber SaveWorksFailed = 32299;
constexpr MessageNumber DeleteRunFailed = 32295;
constexpr MessageNumber DeleteWorksFailed = 32298;

std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}

// The dialogs of the inputs belong to process type 0.
constexpr std::int16_t InfluentProcessType = 0;
constexpr std::int16_t NameDialog = 0;
constexpr std::int16_t ConnectionsDialog = 50;

struct Titles {
    std::string_view created, edited;
};
Titles KindTitles(InfluentSourceKind kind)
{
    switch (kind) {
    case InfluentSourceKind::Rainfall: return {"New rainfall", "Edit rainfall"};
    case InfluentSourceKind::Gas: return {"New gas influent", "Edit gas influent"};
    case InfluentSourceKind::Liquid: break;
    }
    return {"New influent", "Edit influent"};
}

std::string DefaultName(InfluentSourceKind kind, std::int16_t id)
{
    switch (kind) {
    case InfluentSourceKind::Rainfall: return "Rainfall" + std::to_string(id);
    case InfluentSourceKind::Gas: return "Gas influent" + std::to_string(id);
    case InfluentSourceKind::Liquid: break;
    }
    return "Influent" + std::to_string(id);
}

}  // namespace

std::string ProfileMenuCaption(const std::string& fileName, const std::string& language)
{
    if (language == "CHINESE")
        return "\u7f16\u8f91profile\u6587\u4ef6 [" + fileName + "]...";
    return "Edit profile [" + fileName + "]...";
}

INFLUENT::INFLUENT(InfluentPorts ports) : ports_(std::move(ports)) {}

INFLUENT::~INFLUENT() = default;

void INFLUENT::ClearUnits()
{
    CloseProfiles();
    sources_.clear();
}

void INFLUENT::SetLinks(UnitId influent, LinkId outlet)
{
    const int position = FindById(influent);
    if (position < 0 || outlet == -1)
        return;
    sources_[static_cast<std::size_t>(position)].OutletLinkID = outlet;
}

MessageNumber INFLUENT::ReadUnits(WorksId works)
{
    SQLite::Database& db = ports_.worksDatabase();
    ClearUnits();
    try {
        // An older database has no Model column: its inputs interpolate.
        bool withModel = true;
        std::unique_ptr<SQLite::Statement> q;
        try {
            q = std::make_unique<SQLite::Statement>(
                db, "SELECT ID, Name, OutletLinkID, Model FROM Influent WHERE WorksID = ? ORDER BY rowid");
        } catch (const SQLite::Exception&) {
            withModel = false;
            q = std::make_unique<SQLite::Statement>(
                db, "SELECT ID, Name, OutletLinkID FROM Influent WHERE WorksID = ? ORDER BY rowid");
        }
        q->bind(1, works);
        bool anyFailed = false;
        while (q->executeStep()) {
            InfluentSource s;
            anyFailed |= q->getColumn(0).isNull() || q->getColumn(2).isNull();
            s.ID = static_cast<std::int16_t>(q->getColumn(0).getInt());
            s.Name = q->getColumn(1).getString();
            s.OutletLinkID = static_cast<std::int16_t>(q->getColumn(2).getInt());
            s.Model = withModel && !q->getColumn(3).isNull() ? q->getColumn(3).getInt() : 1;
            sources_.push_back(std::move(s));
        }
        return anyFailed ? ReadWorksFailed : 0;
    } catch (const SQLite::Exception&) {
        return ReadWorksFailed;
    }
}

void INFLUENT::WriteUnits(WorksId works)
{
    SQLite::Database& db = ports_.worksDatabase();
    try {
        WriteScope write(db, "WriteUnits");
        SQLite::Statement remove(db, "DELETE FROM Influent WHERE WorksID = ?");
        remove.bind(1, works);
        remove.exec();
        SQLite::Statement insert(
            db, "INSERT INTO Influent (WorksID, ID, Name, OutletLinkID, Model) VALUES (?, ?, ?, ?, ?)");
        for (const InfluentSource& s : sources_) {
            if (s.Deleted != 0)
                continue;
            insert.reset();
            insert.bind(1, works);
            insert.bind(2, s.ID);
            insert.bind(3, s.Name);
            insert.bind(4, s.OutletLinkID);
            insert.bind(5, s.Model);
            insert.exec();
        }
        write.Commit();
    } catch (const SQLite::Exception& error) {
        throw VeldaError(SaveWorksFailed, error.what(), "INFLUENT.WriteUnits");
    }
}

MessageNumber INFLUENT::ResetRunData()
{
    for (InfluentSource& s : sources_)
        s.Filename.clear();
    return 0;
}

MessageNumber INFLUENT::ReadRunData(WorksId works, RunId run)
{
    try {
        SQLite::Database& db = ports_.worksDatabase();
        SQLite::Statement q(db, "SELECT Filename, Units FROM InfluentRun WHERE WorksID = ? AND RunID = ? AND ID = ?");
        for (InfluentSource& s : sources_) {
            if (!s.live())
                continue;
            q.reset();
            q.bind(1, works);
            q.bind(2, run);
            q.bind(3, s.ID);
            if (!q.executeStep())
                continue;
            s.Filename = q.getColumn(0).isNull() ? std::string() : q.getColumn(0).getString();
            s.Units = q.getColumn(1).isNull() ? std::int16_t{0} : static_cast<std::int16_t>(q.getColumn(1).getInt());
            if (CarriesCompounds(s.Units))
                ports_.setCompoundsInUse();
        }
        return 0;
    } catch (const SQLite::Exception&) {
        return ReadRunFailed;
    }
}

void INFLUENT::WriteRunData(WorksId works, RunId run)
{
    SQLite::Database& db = ports_.worksDatabase();
    WriteScope write(db, "WriteRunData");
    SQLite::Statement remove(db, "DELETE FROM InfluentRun WHERE WorksID = ? AND RunID = ?");
    remove.bind(1, works);
    remove.bind(2, run);
    remove.exec();
    SQLite::Statement insert(db,
                             "INSERT INTO InfluentRun (WorksID, RunID, ID, Filename, Units) VALUES (?, ?, ?, ?, ?)");
    for (const InfluentSource& s : sources_) {
        if (s.Deleted != 0)
            continue;
        insert.reset();
        insert.bind(1, works);
        insert.bind(2, run);
        insert.bind(3, s.ID);
        insert.bind(4, s.Filename);
        insert.bind(5, s.Units);
        insert.exec();
    }
    write.Commit();
}

void INFLUENT::DeleteWorksData(WorksId works)
{
    SQLite::Database& db = ports_.worksDatabase();
    try {
        WriteScope write(db, "DeleteWorksData");
        for (const char* sql :
             {"DELETE FROM InfluentRun WHERE WorksID = ?", "DELETE FROM Influent WHERE WorksID = ?"}) {
            SQLite::Statement remove(db, sql);
            remove.bind(1, works);
            remove.exec();
        }
        write.Commit();
    } catch (const SQLite::Exception& error) {
        throw VeldaError(DeleteWorksFailed, error.what(), "INFLUENT.DeleteWorksData");
    }
}

void INFLUENT::DeleteRunData(WorksId works, RunId run)
{
    SQLite::Database& db = ports_.worksDatabase();
    try {
        WriteScope write(db, "DeleteRunData");
        SQLite::Statement remove(db, "DELETE FROM InfluentRun WHERE WorksID = ? AND RunID = ?");
        remove.bind(1, works);
        remove.bind(2, run);
        remove.exec();
        write.Commit();
    } catch (const SQLite::Exception& error) {
        throw VeldaError(DeleteRunFailed, error.what(), "INFLUENT.DeleteRunData");
    }
}

std::int16_t INFLUENT::NextFreeId() const
{
    std::vector<bool> used(32768, false);
    for (const InfluentSource& s : sources_)
        if (s.ID >= 1)
            used[static_cast<std::size_t>(s.ID)] = true;
    for (int id = 1; id <= 32767; ++id)
        if (!used[static_cast<std::size_t>(id)])
            return static_cast<std::int16_t>(id);
    return 0;
}

bool INFLUENT::LoadDialogs()
{
    if (dialogsLoaded_)
        return true;
    dialogsLoaded_ = ports_.readDialogItems(InfluentProcessType, NameDialog, nameItems_) &&
                     ports_.readDialogItems(InfluentProcessType, ConnectionsDialog, connectionItems_);
    return dialogsLoaded_;
}

std::optional<std::pair<std::int16_t, std::string>> INFLUENT::NewUnit(InfluentSourceKind kind, std::int16_t sourceId)
{
    const std::int16_t id = NextFreeId();
    InfluentSource s;
    bool ok = id >= 1;
    if (ok && sourceId >= 1) {
        const int source = FindById(sourceId);
        ok = source >= 0;
        if (ok) {
            // A pasted input keeps everything of its source but its ID, its name and its
            // outlet: it starts unconnected, as every pasted unit does.
            s = sources_[static_cast<std::size_t>(source)];
            s.Name = "Influent " + std::to_string(id);
            s.Deleted = 0;
            s.OutletLinkID = 0;
        }
    } else if (ok) {
        DialogValues values = {DialogValue(DefaultName(kind, id)), DialogValue("Linear")};
        if (ports_.editNewProcess()) {
            ok = LoadDialogs();
            if (ok) {
                const std::int16_t answer = ports_.showDialog(std::string(KindTitles(kind).created), nameItems_, values,
                                                              9, 1, 0, false, ports_.Run().Finished());
                if (answer == 0)
                    return std::nullopt;  // a Cancel is no failure
            }
        }
        s.Name = values.at(0).text();
        s.Model = Upper(values.at(1).text()) == "LINEAR" ? 1 : 2;
    }
    if (!ok) {
        ports_.showMessage(CreateFailed, "");
        return std::nullopt;
    }
    s.ID = id;
    sources_.push_back(s);
    return std::make_pair(id, s.Name);
}

bool INFLUENT::EditNameAndInterpolation(std::int16_t id, std::string& name, InfluentSourceKind kind)
{
    const int position = FindById(id);
    if (position < 0)
        return false;
    InfluentSource& s = sources_[static_cast<std::size_t>(position)];
    name = s.Name;
    if (!LoadDialogs() || nameItems_.size() < 2)
        return false;
    const DialogItem& interpolation = nameItems_[1];
    const int model = s.Model == 2 ? 2 : 1;
    DialogValues values = {DialogValue(s.Name), interpolation.AllowableValues[static_cast<std::size_t>(model)]};
    if (ports_.showDialog(std::string(KindTitles(kind).edited), nameItems_, values, 9, 1, 0, false,
                          ports_.Run().Finished()) != 1)
        return false;
    s.Name = values.at(0).text();
    s.Model = Upper(values.at(1).text()) == "LINEAR" ? 1 : 2;
    name = s.Name;
    return true;
}

void INFLUENT::EditConnections(std::int16_t id)
{
    const int position = FindById(id);
    if (position < 0 || !LoadDialogs() || connectionItems_.empty())
        return;
    DialogItems items = connectionItems_;
    items[0].ItemEnabled = false;
    DialogValues values = {DialogValue(sources_[static_cast<std::size_t>(position)].OutletLinkID)};
    ports_.showDialog("Connections", items, values, 9, 1, 50, false, ports_.Run().Finished());
}

void INFLUENT::MarkDeleted(std::int16_t id, bool deleted)
{
    const int position = FindById(id);
    if (position >= 0)
        sources_[static_cast<std::size_t>(position)].Deleted = deleted ? -1 : 0;
}

int INFLUENT::FindById(std::int16_t id) const
{
    for (int i = static_cast<int>(sources_.size()) - 1; i >= 0; --i)
        if (sources_[static_cast<std::size_t>(i)].ID == id)
            return i;
    return -1;
}

std::int16_t INFLUENT::IdAtPosition(int position) const
{
    if (position < 0 || position >= Count())
        return -1;
    return sources_[static_cast<std::size_t>(position)].ID;
}

std::string INFLUENT::ProfileFileName(std::int16_t id) const
{
    const int position = FindById(id);
    return position < 0 ? std::string() : sources_[static_cast<std::size_t>(position)].Filename;
}

void INFLUENT::SetProfileFile(int position, const std::string& fileName, std::int16_t units)
{
    if (position < 0 || position >= Count())
        return;
    InfluentSource& s = sources_[static_cast<std::size_t>(position)];
    s.Filename = fileName;
    s.Units = units;
}

bool INFLUENT::SelectProfileFile(std::int16_t id)
{
    const int position = FindById(id);
    if (position < 0)
        return false;
    InfluentSource& s = sources_[static_cast<std::size_t>(position)];
    const std::string filter = ProfileFileFilter(s.Units);
    if (filter.empty())
        return false;
    FileDialogRequest request;
    request.title = "Select Profile File";
    request.filters = {};
    for (std::size_t start = 0; start < filter.size();) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t next = filter.find('|', bar + 1);
        request.filters.push_back(
            {filter.substr(start, bar - start),
             filter.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1)});
        start = next == std::string::npos ? filter.size() : next + 1;
    }
    request.fileName = s.Filename;
    request.mustExist = true;
    const std::filesystem::path chosen = ports_.Ui().fileDialog(request);
    if (chosen.empty() || Upper(chosen.string()) == Upper(s.Filename))
        return false;
    std::int16_t units = s.Units;
    if (!ValidateInfluentProfile(ports_, chosen, units))
        return false;
    s.Filename = chosen.string();
    s.Units = units;
    return true;
}

int INFLUENT::FirstFedBy(std::int16_t linkId) const
{
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i].OutletLinkID == linkId)
            return static_cast<int>(i);
    return -1;
}

}  // namespace velda::frontend
