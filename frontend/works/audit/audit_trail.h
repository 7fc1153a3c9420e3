#pragma once
// The audit trail of a works database: one running log of free text to which
// every audit session appends who worked with the program, when, and the
// comments typed. The log is database-wide and kept in volumes, one row of
// table AuditTrail each; the last row in the table's own order is the current
// volume, and its EnableAudit carries the audit option with the database.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace velda::frontend {

class ShellContext;

// The "Audit Trail Log" window: shows the user and the log so far, and answers
// the comments typed (empty when none).
class AuditDialog {
public:
    virtual ~AuditDialog() = default;
    virtual std::string AskComments(const std::string& user, const std::string& log) = 0;
};

// A volume is full when its log and the new comments together reach this many characters.
constexpr std::size_t kAuditVolumeLimit = 64001;

// A local time formatted by a date setting such as "dd/mm/yyyy hh:nn": the part
// before the blank formats the date, "hh:nn:ss" the time.
std::string FormatAuditDate(const std::string& dateFormat, const std::tm& when);
std::string FormatAuditTime(const std::tm& when);

class AuditTrail {
public:
    using Clock = std::function<std::tm()>;
    using UserName = std::function<std::string()>;

    AuditTrail(ShellContext& shell, AuditDialog& dialog);

    // Mode 1 asks for comments and appends an entry; any other mode stores the
    // audit option alone. Nothing happens without a writable works database;
    // a database failure leaves the log as it was and is not reported.
    void AuditSession(std::int16_t mode);

    // For tests: the local time and the signed-in user's name.
    Clock now;
    UserName userName;

private:
    ShellContext& shell_;
    AuditDialog& dialog_;
};

}  // namespace velda::frontend
