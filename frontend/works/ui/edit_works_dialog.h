#pragma once
// frmEditWorks, "Notes - Works and Runs": the open works' title and notes, with
// Reset (back to the stored texts), Print and Copy.

#include "works/works_windows.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velda::frontend::ui {

class PrintJobs;

class EditWorksDialog : public QDialog {
    Q_OBJECT
public:
    // Print goes through the program's print jobs when given, else through a printer of its own.
    EditWorksDialog(const WorksNotes& stored, const std::string& language, QWidget* parent = nullptr,
                    PrintJobs* printJobs = nullptr);

    // Shows the dialog modally and centred; the texts after OK, nothing after Cancel.
    std::optional<WorksNotes> edit();

    bool cancelled() const noexcept { return cancelled_; }
    WorksNotes texts() const;
    // What Copy puts on the clipboard: the title, CR LF, the notes.
    QString clipboardText() const;

    QLineEdit* nameBox() const { return name_; }
    QPlainTextEdit* notesBox() const { return notes_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* helpButton() const { return help_; }

private:
    void reset();
    void print();
    void copy();

    WorksNotes stored_;
    PrintJobs* printJobs_;
    bool cancelled_ = true;
    QLineEdit* name_;
    QPlainTextEdit* notes_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* reset_;
    QPushButton* print_;
    QPushButton* copy_;
    QPushButton* help_;
};

}  // namespace velda::frontend::ui
