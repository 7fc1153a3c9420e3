#pragma once
// frmSelectWorks: the modal pick list of works and runs, with one list for a
// single choice and one with extended selection for choosing several to delete.

#include "works/works_windows.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

namespace velda::frontend::ui {

class SelectWorksDialog : public QDialog {
    Q_OBJECT
public:
    explicit SelectWorksDialog(const PickListRequest& request, QWidget* parent = nullptr);

    // Shows the list modally and centred; the chosen positions (from 0), none after Cancel.
    std::vector<int> pick();
    // The chosen positions as the list holds them now.
    std::vector<int> chosen() const;

    // Which list is in use.
    bool multi() const noexcept { return multi_; }
    QListWidget* list() const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void clearSelections();

    bool multi_;
    QListWidget* single_;
    QListWidget* multiple_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace velda::frontend::ui
