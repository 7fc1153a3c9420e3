#pragma once
// The window of a generated input dialog: one label and control per item where
// the model lays them out, the button row, and every action of the person
// handed to the model, which decides; the window then shows what the model holds.

#include "dialogs/generated_dialog.h"

#include <QDialog>

#include <map>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace velda::frontend::ui {

// Twips of the form's design to pixels of the screen.
int TwipsToPixels(int twips);

class GeneratedDialogView : public QDialog {
    Q_OBJECT
public:
    explicit GeneratedDialogView(GeneratedDialog& model, QWidget* parent = nullptr);

    // The widgets of a value position, for tests and for the focus.
    QLabel* promptOf(int position) const;
    QWidget* inputOf(int position) const;
    QRadioButton* optionOf(int position, int option) const;
    QPushButton* button(DialogButton which) const;

    // Shows what the model holds.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Controls {
        QLabel* prompt = nullptr;
        QLineEdit* box = nullptr;
        QComboBox* list = nullptr;
        QCheckBox* check = nullptr;
        QGroupBox* frame = nullptr;
        std::vector<QRadioButton*> options;
    };

    void build();
    int widenColumnsToTheirText();
    void fitBoxToText(Controls& w);
    void press(DialogButton which);
    void applyFocus();
    int positionOf(QObject* widget) const;

    GeneratedDialog& model_;
    std::map<int, Controls> controls_;
    std::map<QObject*, int> positions_;
    std::map<DialogButton, QPushButton*> buttons_;
    bool checking_ = false;
    bool refreshing_ = false;
};

}  // namespace velda::frontend::ui
