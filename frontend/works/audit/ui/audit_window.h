#pragma once
// The "Audit Trail Log" window: the user, the log so far (read only) and the
// new comments; OK goes on with the comments typed, Print prints the history
// and the new comments, Copy puts both on the clipboard.

#include "works/audit/audit_trail.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace velda::frontend::ui {

class PrintJobs;

class AuditWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 5930;

    explicit AuditWindow(const QString& language, QWidget* parent = nullptr);

    // The log as it is stored, with CR LF line breaks.
    void fill(const QString& user, const QString& log);
    // The comments typed, with CR LF line breaks as the log stores them.
    QString comments() const;
    // What Copy puts on the clipboard: the log, CR LF, the comments.
    QString copiedText() const;

    // Prints the history, then the new comments, as one document.
    bool print(QPrinter& printer) const;

    QLineEdit* userBox() const { return user_; }
    QPlainTextEdit* logBox() const { return log_; }
    QPlainTextEdit* commentsBox() const { return comments_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* helpButton() const { return help_; }

    // Set by the owner: Help opens topic 5930, Print reaches the program's printing
    // (the printer, a preview or a PDF file).
    std::function<void(int topic)> showHelp;
    std::function<void(const AuditWindow&)> printRequested;

public slots:
    // There is no way out but OK: closing or Escape goes on as OK does.
    void reject() override;

private:
    QLineEdit* user_;
    QPlainTextEdit* log_;
    QPlainTextEdit* comments_;
    QString logText_;
    QPushButton* ok_;
    QPushButton* print_;
    QPushButton* copy_;
    QPushButton* help_;
};

// The audit trail's dialog on the desktop: the window shown modally, centred.
class QtAuditDialog : public AuditDialog {
public:
    QtAuditDialog(std::function<QString()> language, std::function<void(int)> showHelp,
                  std::function<PrintJobs*()> printer, QWidget* parent = nullptr)
        : language_(std::move(language)), showHelp_(std::move(showHelp)), printer_(std::move(printer)), parent_(parent)
    {
    }
    std::string AskComments(const std::string& user, const std::string& log) override;

    // For tests: runs with the window once it is filled, before it is shown.
    std::function<void(AuditWindow&)> beforeShow;

private:
    std::function<QString()> language_;
    std::function<void(int)> showHelp_;
    std::function<PrintJobs*()> printer_;
    QWidget* parent_;
};

}  // namespace velda::frontend::ui
