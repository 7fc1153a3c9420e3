#pragma once
// The treatment-works wizard's eleven pages as a model without widgets: the scheme
// and its pages, the 48 numeric boxes with their marks and value lists, the checks
// made on leaving a box and a page, the key filters, and what Finish hands on. The
// window (works/ui/wizard_window) shows it; the questions and messages go through
// WizardPrompts so that a test answers them.

#include "flowsheet/wizard/wizard_inputs.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

class Conversions;

constexpr int kWizardPages = 11;
constexpr int kWizardBoxes = 48;
inline constexpr const char* kWizardTitle = "Treatment Works Designer";

struct WizardPrompts {
    // An OK box; an empty title leaves the window's own.
    std::function<void(const std::string& title, const std::string& text)> message = [](const std::string&,
                                                                                        const std::string&) {};
    // A Yes/No box: true for Yes.
    std::function<bool(const std::string& title, const std::string& text)> askYesNo =
        [](const std::string&, const std::string&) { return false; };
    // The show-wizard setting goes off, written to the settings file at once or not.
    std::function<void(bool write)> wizardSettingOff = [](bool) {};
};

// The option groups of the pages.
enum class WizardOptions { PrimaryBasis, TankShape, Aeration, Filter, Contactor, Batch };

enum class WizardStep {
    Moved,   // another page is shown
    Stayed,  // a check kept the page
    Closed,  // "Build my own": the dialog closes, nothing is made
    Finish,  // the last page: build the works, then close
};

class WizardPages {
public:
    WizardPages(const Conversions& units, WizardPrompts prompts);

    int Page() const noexcept { return page_; }
    static const char* PageCaption(int page);
    // The boxes of a page, in their order; none on pages 1 and 11.
    static std::vector<int> BoxesOfPage(int page);

    WizardScheme Scheme() const noexcept { return inputs_.scheme; }
    void SelectScheme(WizardScheme scheme) { inputs_.scheme = scheme; }
    int Option(WizardOptions group) const;
    void SelectOption(WizardOptions group, int index);
    bool OptionEnabled(WizardOptions group, int index) const;
    int Media() const noexcept { return inputs_.media; }
    void SelectMedia(int item) { inputs_.media = item; }
    // A click on "Do not show this again", ticking or unticking it.
    void ClickDoNotShow();
    bool DoNotShowTicked() const noexcept { return doNotShow_; }

    // The boxes: text, mark ("Y" true), caption, tooltip, and whether shown.
    const std::string& Text(int box) const { return text_.at(static_cast<std::size_t>(box)); }
    bool Marked(int box) const { return marked_.at(static_cast<std::size_t>(box)); }
    std::string Caption(int box) const;
    std::string Tooltip(int box) const;
    bool BoxShown(int box) const;
    // A changed text: the box's mark follows it.
    void SetText(int box, const std::string& text);
    // The box is left: its value is checked and, when it passes, stored in SI units
    // in the current page's value list.
    void LeaveBox(int box);
    // Whether a typed character goes into the box holding `text` (its whole text).
    static bool KeyAccepted(int box, const std::string& text, char key);

    bool NextEnabled() const;
    bool PreviousEnabled() const noexcept { return page_ > 1; }
    const char* NextCaption() const noexcept { return page_ == kWizardPages ? "&Finish" : "&Next"; }
    WizardStep Next();
    void Previous();

    const WizardInputs& Inputs() const noexcept { return inputs_; }

    // The message texts of the entry checks, by number.
    static std::string EntryMessage(int number);

private:
    void SetUpSewagePage();
    bool AerationCheckPasses(float volume, float power, float efficiency);
    bool DiscCheckPasses();
    bool BatchVolumesPass();
    float* StoredValue(int box);
    void MoveTo(int page);
    void Refuse(int box, int message);

    const Conversions& units_;
    WizardPrompts prompts_;
    int page_ = 1;
    bool doNotShow_ = false;
    bool sewageSetUp_ = false;
    WizardInputs inputs_;
    std::array<std::string, kWizardBoxes> text_{};
    std::array<bool, kWizardBoxes> marked_{};
    // Options that page 2 has disabled: [group][index].
    std::array<std::array<bool, 3>, 6> disabled_{};
};

}  // namespace velda::frontend
