#include "works/audit/audit_trail.h"

#include "shell/shell_context.h"
#include "works/write_scope.h"

#include <SQLiteCpp/Statement.h>

#include <cstdio>
#include <ctime>
#include <optional>

namespace velda::frontend {

namespace {

constexpr const char* kCrLf = "\r\n";

std::tm LocalNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// Characters, not bytes: a log in Swedish or Chinese fills a volume as fast as one in English.
std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string TwoDigits(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

struct CurrentVolume {
    std::string log;
    std::int16_t dummyId = 1;
};

std::optional<CurrentVolume> ReadCurrentVolume(SQLite::Database& db)
{
    try {
        SQLite::Statement last(db, "SELECT DummyID, AuditLog FROM AuditTrail ORDER BY rowid DESC LIMIT 1");
        CurrentVolume volume;
        if (last.executeStep()) {
            volume.dummyId = static_cast<std::int16_t>(last.getColumn(0).getInt());
            if (!last.getColumn(1).isNull())
                volume.log = last.getColumn(1).getString();
        }
        return volume;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string FormatAuditDate(const std::string& dateFormat, const std::tm& when)
{
    const std::string pattern = dateFormat.substr(0, dateFormat.find(' '));
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, 4, "yyyy") == 0) {
            out += std::to_string(when.tm_year + 1900);
            i += 4;
        } else if (pattern.compare(i, 2, "dd") == 0) {
            out += TwoDigits(when.tm_mday);
            i += 2;
        } else if (pattern.compare(i, 2, "mm") == 0) {
            out += TwoDigits(when.tm_mon + 1);
            i += 2;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::string FormatAuditTime(const std::tm& when)
{
    return TwoDigits(when.tm_hour) + ":" + TwoDigits(when.tm_min) + ":" + TwoDigits(when.tm_sec);
}

AuditTrail::AuditTrail(ShellContext& shell, AuditDialog& dialog)
    : now(LocalNow), userName(UTILS::CurrentUserName), shell_(shell), dialog_(dialog)
{
}

void AuditTrail::AuditSession(std::int16_t mode)
{
    if (shell_.worksDatabase == nullptr || shell_.worksDatabase->readOnly() || shell_.state.databaseReadOnly)
        return;
    SQLite::Database& db = shell_.worksDatabase->db();
    std::optional<CurrentVolume> volume = ReadCurrentVolume(db);
    if (!volume)
        return;

    std::string user = userName ? userName() : std::string();
    if (user.empty())
        user = "<No name>";

    bool newVolume = false;
    if (mode == 1) {
        std::string comments = dialog_.AskComments(user, volume->log);
        if (comments.empty())
            comments = "*** No audit data provided ***";
        const std::tm when = now();
        const std::string date = FormatAuditDate(shell_.state.dateFormat, when);
        if (CharacterCount(volume->log) + CharacterCount(comments) >= kAuditVolumeLimit) {
            volume->log = "New audit session initiated on: " + date;
            ++volume->dummyId;
            newVolume = true;
        }
        volume->log += kCrLf + user + " at " + date + ": " + FormatAuditTime(when) + kCrLf + comments;
    }

    try {
        WriteScope scope(db, "audit_trail");
        if (!newVolume) {
            SQLite::Statement remove(db, "DELETE FROM AuditTrail WHERE DummyID = ?");
            remove.bind(1, volume->dummyId);
            remove.exec();
        }
        SQLite::Statement add(db, "INSERT INTO AuditTrail (DummyID, AuditLog, EnableAudit) VALUES (?, ?, ?)");
        add.bind(1, volume->dummyId);
        add.bind(2, volume->log);
        add.bind(3, shell_.state.auditEnabled ? -1 : 0);
        add.exec();
        scope.Commit();
    } catch (const std::exception&) {
        // The scope rolls back: the log stays as it was.
    }
}

}  // namespace velda::frontend
