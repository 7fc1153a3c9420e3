#pragma once
// The generated input dialog as a model without widgets: the controls that a
// list of DialogItem records and values give (laid out in columns and pages in
// the twips of the host form's design), what the person does to them (typing
// through the key filters, choosing, leaving a box, the buttons), the limit and
// date checks, the enabling rules and the values handed back. A view draws it
// and forwards the person's actions; tests drive it directly.

#include "dialogs/dialog_choices.h"
#include "dialogs/dialog_item.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

class bError;

// Figures of the host form's design, in twips.
namespace dialog_layout {
inline constexpr int MarginLeft = 120;  // left of the prompts
inline constexpr int MarginTop = 240;   // top of the first row
inline constexpr int RowHeight = 495;   // a prompt, a check box
inline constexpr int InputLeft = 3495;
inline constexpr int InputWidth = 885;
inline constexpr int ColumnWidth = InputLeft + InputWidth - MarginLeft;  // 4260
inline constexpr int CharWidth = 120;
inline constexpr int InputOffset = 20;  // an input sits this far below its prompt
inline constexpr int InputHeight = 315;
inline constexpr int OptionFrameHeight = 615;
inline constexpr int OptionTop = 240;
inline constexpr int OptionHeight = 255;
inline constexpr int OptionFrameGap = 100;
inline constexpr int ButtonWidth = 810;
inline constexpr int ButtonHeight = 375;
inline constexpr int ButtonGap = 60;
inline constexpr int ButtonFrameWidth = 5 * ButtonWidth + 6 * ButtonGap;
inline constexpr int ButtonFrameHeight = ButtonHeight + 2 * ButtonGap;
}  // namespace dialog_layout

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int bottom() const { return top + height; }
    bool operator==(const TwipRect&) const = default;
};

// The captions of the buttons of the generated dialog and of the grid editor.
struct ButtonCaptions {
    std::string ok = "&OK";
    std::string cancel = "&Cancel";
    std::string reset = "&Reset";
    std::string more = "&More";
    std::string help = "&Help";
    bool operator==(const ButtonCaptions&) const = default;
};

// What a dialog needs of the program around it.
struct DialogEnvironment {
    bError* errors = nullptr;                     // warnings and numbered messages
    std::string language = "ENGLISH";             // the settings' LANGUAGE
    std::string dateFormat = "dd/mm/yyyy hh:nn";  // the program's date format
    ButtonCaptions buttons;                       // as the language switching left them
    std::function<void(std::int32_t topic)> showHelp;
};

struct OptionControl {
    std::string caption;
    DialogValue value;
    bool enabled = true;
    bool selected = false;
    std::string why;   // why it is greyed, when it is and the caller said
    std::string note;  // what choosing it does, where the caller said
    TwipRect rect;     // inside its frame
    int tabIndex = 0;
};

// The controls of one value position.
struct DialogControl {
    std::string type;
    bool placed = false;  // false: hidden item or position beyond the items; no controls
    int page = 0;
    int column = 0;
    bool visible = false;
    // Prompt & ":" of a box or list, the caption of a check box, the heading of an option group.
    std::string caption;
    TwipRect promptRect;
    bool promptEnabled = true;
    // The box, list, check box or option frame.
    TwipRect inputRect;
    bool enabled = true;
    std::string tag;
    std::string text;               // boxes; a list's chosen entry
    std::vector<std::string> list;  // entries of a list
    int listIndex = -1;             // -1: nothing chosen
    int checked = 0;
    std::vector<OptionControl> options;
    bool validated = true;  // the last check of the box passed
    std::string dateMin;
    std::string dateMax;
    int tabIndex = 0;
};

enum class DialogButton { Ok, Cancel, Reset, More, Help };

struct DialogFocus {
    enum class Kind { None, Item, Option, Button };
    Kind kind = Kind::None;
    int position = 0;  // Item, Option
    int option = 0;    // Option, 1-based
    DialogButton button = DialogButton::Ok;
    bool operator==(const DialogFocus&) const = default;
};

class GeneratedDialog {
public:
    // Values are positions 1 to n (index 0 holds position 1); position i belongs
    // to item i, positions beyond the items pass through unchanged.
    GeneratedDialog(const std::string& title, const DialogItems& items, const DialogValues& values, int rowsPerColumn,
                    int columnsPerPage, std::int32_t helpContext, bool changed, bool readOnly, DialogChoices choices,
                    DialogEnvironment environment);

    // The form.
    const std::string& title() const noexcept { return title_; }
    const std::string& caption() const noexcept { return caption_; }
    int clientWidth() const noexcept { return clientWidth_; }
    int clientHeight() const noexcept { return clientHeight_; }
    TwipRect buttonFrame() const noexcept { return buttonFrame_; }
    const ButtonCaptions& buttonCaptions() const noexcept { return buttons_; }
    std::int32_t helpContext() const noexcept { return helpContext_; }
    int pageCount() const noexcept { return static_cast<int>(pageStarts_.size()) - 1; }
    int currentPage() const noexcept { return page_; }
    // Positions at which the pages start, then the number of values + 1.
    const std::vector<int>& pageStarts() const noexcept { return pageStarts_; }
    bool moreEnabled() const noexcept { return pageCount() > 1; }
    int positions() const noexcept { return static_cast<int>(controls_.size()); }
    const DialogControl& control(int position) const { return controls_.at(static_cast<std::size_t>(position - 1)); }
    bool readOnly() const noexcept { return readOnly_; }
    bool changed() const noexcept { return changed_; }
    bool cancelled() const noexcept { return cancelled_; }
    bool hidden() const noexcept { return hidden_; }
    // The last OK was refused (an entry that may not be blank was): the dialog
    // is still up, as typed.
    bool okRefused() const noexcept { return okRefused_; }
    const DialogFocus& focus() const noexcept { return focus_; }

    // The form is shown (again); the focus goes where the page puts it.
    void show();
    int timesShown() const noexcept { return timesShown_; }

    // What the person does.
    void focusItem(int position);  // a box gets the focus: its whole text is selected
    void keyDown(int position);    // any key in a box or list
    // A character typed into a box with the given selection (in characters):
    // false when the box's key filter drops it.
    bool keyPress(int position, char key, int selectionStart, int selectionLength);
    // The box's text as it stands after an edit.
    void editText(int position, const std::string& text);
    // Focus, then every key as typed over the selected text; "\b" is backspace.
    void type(int position, std::string_view keys);
    // The box loses the focus: a numeric box checks its limits, a date box its date.
    void leave(int position);
    void chooseEntry(int position, int listIndex);  // the person picks an entry of a list
    void setChecked(int position, bool checked);
    void clickOption(int position, int option);  // option 1 to n of the group
    void press(DialogButton button);

    // After the form is hidden by OK: writes the controls' values into the
    // values. False when a date item does not read as a date; the form is then
    // to be shown again (the values already written stay).
    bool collect(DialogValues& values);

private:
    struct DialogWorkItem {
        std::string type;
        int count = 0;
        bool hidden = false;
        int decimalPlaces = 0;
        std::array<DialogValue, DialogItem::MaxAllowableValues + 1> values{};
        std::array<bool, DialogItem::MaxAllowableValues + 1> valueEnabled{};
        DialogItem::Targets enable{};
        DialogItem::Targets disable{};
    };

    DialogControl& at(int position) { return controls_.at(static_cast<std::size_t>(position - 1)); }
    bool hasControl(int position) const;
    bool isBox(int position) const;
    void layout(int rowsPerColumn, int columnsPerPage);
    void PlaceItem(int position, const DialogItem& item, int& halfRows, int& tabIndex, int& y, int left, int right,
                   int& lowestBottom);
    void applyReadOnly();
    void ShowNextPage();
    void placeFocus();
    void LoadValues();
    void ApplyEnableRules(int position, const std::string& text);
    void selectListEntry(int position, int listIndex);
    void selectOption(int position, int option);
    void checkLimits(int position);
    void checkDate(int position);
    void warn(const std::string& text);
    // The first entry marked not to be left blank that is blank; 0 when none is.
    int BlankRequiredEntry() const;

    std::string title_;
    std::string caption_;
    DialogItems items_;
    std::vector<DialogWorkItem> work_;
    DialogValues initial_;
    // The real boxes the person has not edited since they were loaded: such a
    // box hands back the value it was given, not the rounding it showed.
    std::vector<bool> untouched_;
    DialogChoices choices_;
    DialogEnvironment environment_;
    ButtonCaptions buttons_;
    std::vector<DialogControl> controls_;
    std::vector<int> pageStarts_{1};
    int page_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TwipRect buttonFrame_;
    std::int32_t helpContext_ = 0;
    bool readOnly_ = false;
    bool changed_ = false;
    bool cancelled_ = false;
    bool hidden_ = true;
    bool okRefused_ = false;
    int timesShown_ = 0;
    DialogFocus focus_;
};

// Titles that the dialog shows in Swedish or Chinese; others stay English.
std::string TranslatedDialogTitle(const std::string& title, const std::string& language);

}  // namespace velda::frontend
