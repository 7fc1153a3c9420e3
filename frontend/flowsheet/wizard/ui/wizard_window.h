#pragma once
// The treatment-works wizard's window: a thin view over WizardPages, one page shown
// at a time, with Previous, Next (Finish on the last page) and Cancel. Modeless; it
// closes itself on Cancel, "Build my own" or after Finish.

#include "shell/unit_conversions.h"
#include "flowsheet/wizard/wizard_pages.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace velda::frontend::ui {

class WizardWindow : public QDialog {
    Q_OBJECT
public:
    // finish is called with the entries when Finish is pressed, before the window closes.
    // usUnits: the unit system in force as the window opens (captions and conversions).
    WizardWindow(bool usUnits, WizardPrompts prompts, std::function<void(const WizardInputs&)> finish,
                 QWidget* parent = nullptr);
    ~WizardWindow() override;

    WizardPages& pages() noexcept { return *pages_; }
    QLineEdit* box(int n) const { return boxes_.at(static_cast<std::size_t>(n)); }
    QPushButton* nextButton() const { return next_; }
    QPushButton* previousButton() const { return previous_; }
    QRadioButton* schemeOption(int scheme) const { return schemes_.at(static_cast<std::size_t>(scheme)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeSchemePage();
    QWidget* makeBoxPage(int page);
    QWidget* makeFinishedPage();
    void addOptions(QWidget* page, WizardOptions group, const char* title, std::initializer_list<const char*> captions);
    void onNext();
    void refresh();

    bool usUnits_;
    Conversions units_{usUnits_};
    std::unique_ptr<WizardPages> pages_;
    std::function<void(const WizardInputs&)> finish_;
    QStackedWidget* stack_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QCheckBox* doNotShow_ = nullptr;
    QListWidget* media_ = nullptr;
    std::array<QRadioButton*, 8> schemes_{};
    std::array<QLineEdit*, kWizardBoxes> boxes_{};
    std::array<QLabel*, kWizardBoxes> labels_{};
    struct OptionButtons {
        WizardOptions group;
        std::vector<QRadioButton*> buttons;
    };
    std::vector<OptionButtons> options_;
};

}  // namespace velda::frontend::ui
