#pragma once
// The small windows of the flowsheet: the report window of the Tools menu's
// reports, the stream's "Edit link" and "Links" dialogs, and "Linked units".
// Each shows what the editor's logic gives it and hands back what was chosen.

#include "flowsheet/flowsheet_editor.h"
#include "flowsheet/stream_dialogs.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;
class QTableWidget;

namespace velda::frontend::ui {

// "Stream Summary Report" (or its own caption): the table, not modal; the
// window deletes itself when closed.
QDialog* ShowReportWindow(const ReportTable& table, QWidget* parent);

// "Edit link": the stream's ends and its name.
class EditLinkDialog : public QDialog {
    Q_OBJECT
public:
    EditLinkDialog(const std::string& connection, const std::string& name, QWidget* parent);
    std::string name() const;
    QLineEdit* input() const { return input_; }
    QLabel* connection() const { return connection_; }

private:
    QLabel* connection_;
    QLineEdit* input_;
    std::string stored_;
};

// "Links": the stream's ends as process and port choices; nothing is stored.
class LinksDialog : public QDialog {
    Q_OBJECT
public:
    LinksDialog(const Flowsheet& flowsheet, const ProcessTypeCatalogue& catalogue, int link, QWidget* parent);
    const LinksDialogView& view() const { return view_; }

private:
    void fill();

    const Flowsheet& flowsheet_;
    const ProcessTypeCatalogue& catalogue_;
    int link_;
    LinksDialogView view_;
    QComboBox* fromProcess_;
    QComboBox* outlet_;
    QComboBox* toProcess_;
    QComboBox* inlet_;
};

// "Linked units": the masters on the left, the processes of the chosen one's
// type and model with check boxes on the right; OK links the ticked ones.
class LinkedUnitsDialog : public QDialog {
    Q_OBJECT
public:
    LinkedUnitsDialog(FlowsheetEditor& editor, bool chinese, QWidget* parent);
    QListWidget* choices() const { return choices_; }
    QListWidget* linked() const { return linked_; }

private:
    void choose();
    void accept() override;

    FlowsheetEditor& editor_;
    QListWidget* choices_;
    QListWidget* linked_;
    int chosen_ = 0;
};

}  // namespace velda::frontend::ui
