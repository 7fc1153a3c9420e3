/*
 * Builds and runs an input dialog from a list of item descriptions and a parallel list of values.
 * The constructor copies the rule tables into working items, layout places the controls in columns
 * and pages, and LoadValues fills them, running enable rules as it selects entries. User actions
 * then change the controls; leaving a box checks its value, and OK hides the dialog only when no
 * placed control stands as invalid and no required entry is blank. The caller's values are written
 * only by collect. Positions count from 1, while the vectors behind them count from 0.
 */
#include "dialogs/generated_dialog.h"

#include "dialogs/dialog_dates.h"
#include "dialogs/dialog_display.h"
#include "shell/error_messages.h"
#include "shell/key_filters.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace ct = DialogControlType;
using namespace dialog_layout;

namespace {

const char* const ValidationHeading = "DATA VALIDATION ERROR";

// Both kinds go to checkDate when they are left; the tag set in PlaceItem tells them apart there.
bool IsTextType(std::string_view t) { return t == ct::EditboxStandard || t == ct::EditboxDate; }
bool IsNumericType(std::string_view t) { return t == ct::EditboxInteger || t == ct::EditboxReal; }
// The four kinds are laid out and chosen from alike, but a rule that enables one runs that list's
// own rules only for the first two.
bool IsListType(std::string_view t)
{
    return t == ct::Combobox || t == ct::ComboboxProcess || t == ct::ComboboxLink || t == ct::ComboboxAsod;
}

struct TitleRow {
    const char* english;
    const char* swedish;
    const char* chinese;
};

// Looked up by the whole English title, case included, so a changed English title needs its row
// changed too.
const TitleRow Titles[] = {
    {"Connections", "Förbindelser", "连接"},
    {"New run (warm start)", "Ny beräkning (varmstart)", "新运行 (热启动)"},
    {"New run", "Ny beräkning", "新运行"},
    {"Edit storm tank", "Redigera regnvädersbassäng", "编辑雨水池"},
    {"Edit ChemRem tank", "Redigera fällningstank", "编辑"},
    {"Sewage calibration data", "Kalibreringsdata avloppsvatten", "污水校准数据"},
    {"Process calibration data", "Kalibreringsdata process", "工艺校准数据"},
    {"Edit secondary tank", "Redigera mellansedimentering", "编辑二级处理池"},
    {"Edit activated sludge aeration tank", "Redigera aktivslambassäng", "编辑活性污泥池"},
};

// The text with one UTF-8 character taken off its end.
void RemoveLastCharacter(std::string& text)
{
    if (text.empty())
        return;
    // The empty text has returned above; without that, size() - 1 would wrap round.
    std::size_t i = text.size() - 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the loop steps back to its first
    // byte. For "ä" (C3 A4) it moves from A4 to C3, and both are erased.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    text.erase(i);
}

}  // namespace

// English titles are the keys: any other language, and a title without a row, gives the title back
// unchanged.
std::string TranslatedDialogTitle(const std::string& title, const std::string& language)
{
    if (language != "SWEDISH" && language != "CHINESE")
        return title;
    for (const TitleRow& row : Titles)
        if (title == row.english)
            return language == "SWEDISH" ? row.swedish : row.chinese;
    return title;
}

namespace {

// The text box that names a unit or a run ("Name", "Run name").
bool IsNameItem(const DialogItem& item)
{
    if (item.ControlType != ct::EditboxStandard)
        return false;
    std::string prompt = item.Prompt;
    // Blanks and colons at the end do not count, so "Run name: " is recognised like "Run name".
    // The comparison itself is case-sensitive.
    while (!prompt.empty() && (prompt.back() == ' ' || prompt.back() == ':'))
        prompt.pop_back();
    return prompt == "Name" || prompt == "Run name";
}

}  // namespace

// Members are initialised in the order in which the class declares them. title_ reads
// environment.language, so it must stay declared ahead of environment_, whose initialiser moves
// that text away.
GeneratedDialog::GeneratedDialog(const std::string& title, const DialogItems& items, const DialogValues& values,
                                 int rowsPerColumn, int columnsPerPage, std::int32_t helpContext, bool changed,
                                 bool readOnly, DialogChoices choices, DialogEnvironment environment)
    : title_(TranslatedDialogTitle(title, environment.language)),
      items_(items),
      initial_(values),
      choices_(std::move(choices)),
      environment_(std::move(environment)),
      helpContext_(helpContext),
      readOnly_(readOnly)
{
    // A unit's or a run's name is what the works, its lists and its files know it
    // by: whichever dialog asks it, a blank one is refused and the dialog stays open.
    for (DialogItem& item : items_)
        if (IsNameItem(item))
            item.NotEmpty = true;

    // The host form's Load event: the Chinese buttons.
    buttons_ = environment_.buttons;
    if (environment_.language == "CHINESE")
        buttons_ = ButtonCaptions{"确定", "取消", "重设置", "更多", "帮助"};

    // The working copy: positions beyond the items are hidden check boxes.
    const int n = static_cast<int>(values.size());
    // The number of values, not of items, sets the number of positions: items beyond the last
    // value get no control.
    work_.resize(static_cast<std::size_t>(n));
    controls_.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        DialogWorkItem& w = work_[static_cast<std::size_t>(i - 1)];
        // A value without an item still needs its place, so that positions and values stay in
        // step. Being hidden, it is passed over by layout, which therefore never looks for its
        // missing item.
        if (i > static_cast<int>(items_.size())) {
            w.type = std::string(ct::Checkbox);
            w.hidden = true;
            continue;
        }
        const DialogItem& item = items_[static_cast<std::size_t>(i - 1)];
        w.type = item.ControlType;
        // The value tables have places 0 to 40, so the count is held to that range before loops
        // index with it: 55 becomes 40 and -1 becomes 0.
        w.count = std::clamp<int>(item.NumberOfAllowableValues, 0, DialogItem::MaxAllowableValues);
        w.hidden = item.ItemHidden;
        w.decimalPlaces = item.DecimalPlaces;
        w.values = item.AllowableValues;
        w.valueEnabled = item.ValueEnabled;
        w.enable = item.EnableItems;
        w.disable = item.DisableItems;
    }

    // The order matters from here on. Controls must be placed before values can be loaded, and the
    // read-only state must be set before the load, because a list that is disabled then does not
    // run its rules and so enables no other control.
    layout(rowsPerColumn, columnsPerPage);
    if (readOnly_)
        applyReadOnly();
    // ShowNextPage counts up first, so starting from 0 shows page 1.
    page_ = 0;
    ShowNextPage();
    LoadValues();
    // Set after LoadValues, because selecting an option button there marks the dialog as changed.
    changed_ = changed;
    cancelled_ = false;
}

// The common guard of the methods below: false for a position out of range and for an item that
// got no control, being hidden or of an unknown type.
bool GeneratedDialog::hasControl(int position) const
{
    return position >= 1 && position <= positions() && control(position).placed;
}

bool GeneratedDialog::isBox(int position) const
{
    return hasControl(position) && (IsTextType(control(position).type) || IsNumericType(control(position).type));
}

// Walks the visible items once, filling a column downwards, then the next column, then a new page.
// Height is counted in half rows because an option group does not come out at whole rows.
void GeneratedDialog::layout(int rowsPerColumn, int columnsPerPage)
{
    const int L = MarginLeft;
    const int T = MarginTop;
    const int W = ColumnWidth;
    int column = 1;
    int widestColumn = 1;
    int halfRows = 1;
    int tabIndex = 1;
    int y = T;
    int lowestBottom = T;
    pageStarts_ = {1};

    const int n = positions();
    for (int i = 1; i <= n; ++i) {
        const DialogWorkItem& w = work_[static_cast<std::size_t>(i - 1)];
        if (w.hidden)
            continue;
        // Tested before an item is placed, so a tall option group that starts within the column is
        // not split. With 10 rows per column, ten ordinary items bring halfRows from 1 to 21, and
        // the eleventh opens a new column.
        if (halfRows > 2 * rowsPerColumn) {
            ++column;
            if (column > columnsPerPage) {
                column = 1;
                // Each page is remembered by the position of its first visible item.
                pageStarts_.push_back(i);
            }
            halfRows = 1;
            y = T;
        }
        // Columns are one column width plus two margins apart: column 1 starts at L, column 2 at
        // 3L + W.
        const int left = L + (L + W + L) * (column - 1);
        const int right = left + W;
        DialogControl& c = at(i);
        c.type = w.type;
        c.page = static_cast<int>(pageStarts_.size());
        c.column = column;
        PlaceItem(i, items_[static_cast<std::size_t>(i - 1)], halfRows, tabIndex, y, left, right, lowestBottom);
        // An item of an unknown type gets no control and must not widen the form.
        if (c.placed)
            widestColumn = std::max(widestColumn, column);
    }
    // A closing entry one past the last position, so that each page ends where the next entry
    // begins.
    pageStarts_.push_back(n + 1);

    // The form is as wide as the most columns that any page uses, so that no
    // column of an earlier page lies outside it.
    clientWidth_ = L * (widestColumn + 2) + W * widestColumn;
    // The button row must fit even under a single narrow column.
    clientWidth_ = std::max(clientWidth_, ButtonFrameWidth + 2 * L);
    // lowestBottom is the lowest edge on any page, so the form keeps one height and the buttons
    // stay put while paging.
    clientHeight_ = lowestBottom + T + ButtonFrameHeight + T;
    buttonFrame_ = TwipRect{(clientWidth_ - ButtonFrameWidth) / 2, clientHeight_ - T - ButtonFrameHeight,
                            ButtonFrameWidth, ButtonFrameHeight};
}

void GeneratedDialog::PlaceItem(int position, const DialogItem& item, int& halfRows, int& tabIndex, int& y, int left,
                                int right, int& lowestBottom)
{
    DialogControl& c = at(position);
    // A control counts as valid until a check says otherwise; OK looks at this flag and does not
    // check every box again.
    c.validated = true;
    const std::string& type = item.ControlType;

    if (IsTextType(type) || IsNumericType(type) || IsListType(type)) {
        c.placed = true;
        c.caption = item.Prompt + ":";
        // Inputs end at the column's right edge and grow leftwards with Chars; the prompt gets
        // what is left, which is nothing when the input is as wide as the column.
        const int width = item.Chars * CharWidth;
        const int inputLeft = right - width;
        c.inputRect = TwipRect{inputLeft, y + InputOffset, width, InputHeight};
        c.promptRect = TwipRect{left, y, std::max(0, inputLeft - left), RowHeight};
        c.tabIndex = tabIndex++;
        c.enabled = item.ItemEnabled;
        // Only standard and real boxes grey their prompt together with the input; the prompts of
        // the other types start enabled.
        c.promptEnabled = (type == ct::EditboxStandard || type == ct::EditboxReal) ? item.ItemEnabled : true;

        if (type == ct::EditboxStandard) {
            c.tag = item.Validate != 0 ? "VALIDATION" : "NO_VALIDATION";
        } else if (type == ct::EditboxDate) {
            c.dateMin = FormatDateSerial(item.LowerLimit, environment_.dateFormat);
            c.dateMax = FormatDateSerial(item.UpperLimit, environment_.dateFormat);
            c.tag = item.Validate != 0 ? "VALIDATION_DATE" : "NO_VALIDATION_DATE";
        } else if (IsNumericType(type)) {
            // The tag carries the limits to checkLimits, upper limit first: limits of 0 and 100
            // give "V100, 0". The leading V is what turns the check on.
            c.tag = item.Validate != 0 ? "V" + NumberText(item.UpperLimit) + ", " + NumberText(item.LowerLimit)
                                       : "NO_VALIDATION";
        } else {
            c.tag = std::to_string(position);
            if (type == ct::Combobox) {
                const DialogWorkItem& w = work_[static_cast<std::size_t>(position - 1)];
                for (int k = 1; k <= w.count; ++k)
                    c.list.push_back(w.values[static_cast<std::size_t>(k)].text());
            } else if (type == ct::ComboboxProcess) {
                c.list = choices_.processNames;
            } else {
                // Entry 0 stands for no selection and is not listed, so list index n belongs to
                // entry n + 1. LoadValues and collect make the same shift.
                const auto& entries = type == ct::ComboboxLink ? choices_.links : choices_.activatedSludge;
                for (std::size_t e = 1; e < entries.size(); ++e)
                    c.list.push_back(entries[e].Name);
            }
        }
        // An ordinary item takes one full row, that is two half rows.
        halfRows += 2;
        lowestBottom = std::max({lowestBottom, c.promptRect.bottom(), c.inputRect.bottom()});
        y += RowHeight;
    } else if (type == ct::Checkbox) {
        c.placed = true;
        c.caption = item.Prompt;
        c.inputRect = TwipRect{left, y, right - left, RowHeight};
        c.tabIndex = tabIndex++;
        c.enabled = item.ItemEnabled;
        halfRows += 2;
        lowestBottom = std::max(lowestBottom, c.inputRect.bottom());
        y += RowHeight;
    } else if (type == ct::OptionButton) {
        c.placed = true;
        const DialogWorkItem& w = work_[static_cast<std::size_t>(position - 1)];
        const int n = w.count;
        c.caption = item.Prompt;
        // The frame's own height already holds the first button, so three buttons add only two
        // option heights.
        c.inputRect = TwipRect{left, y, right - left, std::max(0, n - 1) * OptionHeight + OptionFrameHeight};
        c.enabled = true;
        // A group costs 1 + n + 2 half rows in all: three buttons take 6, as much as three
        // ordinary items.
        halfRows += 1;
        for (int j = 1; j <= n; ++j) {
            OptionControl o;
            o.caption = w.values[static_cast<std::size_t>(j)].text();
            o.value = w.values[static_cast<std::size_t>(j)];
            // The button's rectangle is measured from the frame's corner, not from the form's.
            o.rect =
                TwipRect{MarginLeft, (j - 1) * OptionHeight + OptionTop, right - left - 2 * MarginLeft, OptionHeight};
            o.tabIndex = tabIndex++;
            // A button is available only when both its value and the whole item are enabled. The
            // frame itself stays enabled, and the rules do not touch option groups.
            o.enabled = w.valueEnabled[static_cast<std::size_t>(j)] && item.ItemEnabled;
            if (!o.enabled && static_cast<std::size_t>(j) < item.ValueWhy.size())
                o.why = item.ValueWhy[static_cast<std::size_t>(j)];
            if (static_cast<std::size_t>(j) < item.ValueNote.size())
                o.note = item.ValueNote[static_cast<std::size_t>(j)];
            c.options.push_back(o);
            halfRows += 1;
        }
        halfRows += 2;
        lowestBottom = std::max(lowestBottom, c.inputRect.bottom());
        y += c.inputRect.height + OptionFrameGap;
    }
    // Any other control type gets nothing; y and the half rows stay.
}

// Disables every placed control together with its prompt and its option buttons.
void GeneratedDialog::applyReadOnly()
{
    for (DialogControl& c : controls_) {
        if (!c.placed)
            continue;
        c.promptEnabled = false;
        c.enabled = false;
        for (OptionControl& o : c.options)
            o.enabled = false;
    }
}

void GeneratedDialog::ShowNextPage()
{
    ++page_;
    // After the last page the first one follows, so More goes round.
    if (page_ >= pageCount() + 1)
        page_ = 1;
    caption_ = title_ + " : Page " + std::to_string(page_) + " of " + std::to_string(pageCount());
    for (DialogControl& c : controls_)
        c.visible = c.placed && (pageCount() == 1 || c.page == page_);
    if (!hidden_)
        placeFocus();
}

// Gives the focus to the first control on the visible page that can take it. In a read-only dialog
// that is the OK button.
void GeneratedDialog::placeFocus()
{
    if (readOnly_) {
        focus_ = DialogFocus{DialogFocus::Kind::Button, 0, 0, DialogButton::Ok};
        return;
    }
    for (int i = 1; i <= positions(); ++i) {
        const DialogControl& c = control(i);
        if (!c.placed || !c.visible)
            continue;
        if (c.type == ct::OptionButton) {
            int chosen = 0;
            // The first enabled button is taken provisionally, and an enabled button that is
            // selected replaces it. A group with no enabled button is passed over.
            for (std::size_t j = 0; j < c.options.size(); ++j)
                if (c.options[j].enabled && (chosen == 0 || c.options[j].selected))
                    chosen = static_cast<int>(j) + 1;
            if (chosen != 0) {
                focus_ = DialogFocus{DialogFocus::Kind::Option, i, chosen, DialogButton::Ok};
                return;
            }
            continue;
        }
        if (c.enabled) {
            if (isBox(i))
                focusItem(i);
            else
                focus_ = DialogFocus{DialogFocus::Kind::Item, i, 0, DialogButton::Ok};
            return;
        }
    }
    // Nothing on the page can take the focus, so it goes to a button.
    focus_ = DialogFocus{DialogFocus::Kind::Button, 0, 0, moreEnabled() ? DialogButton::More : DialogButton::Cancel};
}

// Used both for the first filling and for Reset. Items are loaded in position order, and the rules
// of a chosen entry run at once, so an earlier item can enable or disable a later one before that
// one is loaded.
void GeneratedDialog::LoadValues()
{
    untouched_.assign(static_cast<std::size_t>(std::max(positions(), 0)), false);
    for (int i = 1; i <= positions(); ++i) {
        if (!hasControl(i))
            continue;
        DialogControl& c = at(i);
        DialogWorkItem& w = work_[static_cast<std::size_t>(i - 1)];
        DialogValue& value = initial_[static_cast<std::size_t>(i - 1)];
        const std::string& type = c.type;
        if (type == ct::EditboxStandard || type == ct::EditboxInteger) {
            c.text = value.text();
        } else if (type == ct::EditboxDate) {
            c.text = FormatDateValue(value, environment_.dateFormat);
        } else if (type == ct::EditboxReal) {
            c.text = RealDisplayText(value, w.decimalPlaces);
            // Only a value that came in as a number is marked. collect then returns it unrounded
            // as long as the text is not altered: 2.34567 shown as 2.35 goes back as 2.34567.
            untouched_[static_cast<std::size_t>(i - 1)] = value.isNumber();
        } else if (type == ct::Combobox) {
            // The last matching value wins when several are the same; without a match nothing is
            // selected here.
            int last = 0;
            for (int k = 1; k <= w.count; ++k)
                if (w.values[static_cast<std::size_t>(k)].sameAs(value))
                    last = k;
            if (last > 0)
                selectListEntry(i, last - 1);
        } else if (type == ct::ComboboxProcess) {
            // Process names are compared as texts and the first match is taken. Without a match -1
            // is passed on, which empties the box and still lets the rules run on an empty text.
            int found = -1;
            for (std::size_t e = 0; e < c.list.size() && found < 0; ++e)
                if (c.list[e] == value.text())
                    found = static_cast<int>(e);
            selectListEntry(i, found);
        } else if (type == ct::ComboboxLink || type == ct::ComboboxAsod) {
            const auto& entries = type == ct::ComboboxLink ? choices_.links : choices_.activatedSludge;
            const double id = value.number();
            // The search starts at entry 1, so an ID of 0 selects nothing.
            for (std::size_t e = 1; e < entries.size(); ++e)
                if (entries[e].ID == id) {
                    selectListEntry(i, static_cast<int>(e) - 1);
                    break;
                }
        } else if (type == ct::OptionButton) {
            // The first enabled button from the value's position on is selected.
            for (int j = 1; j <= static_cast<int>(c.options.size()); ++j) {
                if (!w.values[static_cast<std::size_t>(j)].sameAs(value))
                    continue;
                if (c.options[static_cast<std::size_t>(j - 1)].enabled) {
                    selectOption(i, j);
                    break;
                }
                // The next value takes the place of a disabled one, and the loop goes on comparing
                // with it. With values 1, 2, 3, the value 2 and its button disabled, the value
                // becomes 3 and the third button is selected. The bound keeps j + 1 within the
                // table of 41 places.
                value = j < DialogItem::MaxAllowableValues ? w.values[static_cast<std::size_t>(j + 1)] : DialogValue();
            }
        } else if (type == ct::Checkbox) {
            // An empty value leaves the box as it stands; any number other than 0 checks it.
            if (!value.isEmpty())
                c.checked = value.number() != 0 ? 1 : 0;
        }
    }
}

// Index -1 means no entry and clears the text; an index beyond the list is ignored. The rules run
// only for an enabled list, since a disabled one has no say over other items.
void GeneratedDialog::selectListEntry(int position, int listIndex)
{
    DialogControl& c = at(position);
    if (listIndex < -1 || listIndex >= static_cast<int>(c.list.size()))
        return;
    c.listIndex = listIndex;
    c.text = listIndex >= 0 ? c.list[static_cast<std::size_t>(listIndex)] : std::string();
    // The list's Click: the rules of the chosen value.
    if (c.enabled)
        ApplyEnableRules(position, c.text);
}

void GeneratedDialog::selectOption(int position, int option)
{
    DialogControl& c = at(position);
    // Selecting one button clears the others of its group.
    for (std::size_t j = 0; j < c.options.size(); ++j)
        c.options[j].selected = static_cast<int>(j) + 1 == option;
    // The button's Click.
    const OptionControl& o = c.options[static_cast<std::size_t>(option - 1)];
    // The caption is the text of the button's value, which is what ApplyEnableRules looks for.
    if (o.enabled) {
        changed_ = true;
        ApplyEnableRules(position, o.caption);
    }
}

// Finds the value that shows the given text and applies its two target lists to the other
// controls. Targets are named by position in the dialog.
void GeneratedDialog::ApplyEnableRules(int position, const std::string& text)
{
    const DialogWorkItem& w = work_[static_cast<std::size_t>(position - 1)];
    // A text that matches no value leaves k at 0 and uses row 0 of the tables, which
    // ReadDialogItems does not fill. Of several equal texts the last one counts.
    int k = 0;
    for (int v = 1; v <= w.count; ++v)
        if (w.values[static_cast<std::size_t>(v)].text() == text)
            k = v;
    const auto row = static_cast<std::size_t>(k);
    // All 18 slots are gone through and those holding 0 are skipped. Within a slot enabling comes
    // before disabling, so an item named in both at the same slot ends disabled.
    for (int s = 1; s <= DialogItem::MaxRuleTargets; ++s) {
        const int e = w.enable[row][static_cast<std::size_t>(s)];
        // A rule that points at an item without controls (hidden, or beyond the
        // list) has nothing to act on.
        if (e > 0 && hasControl(e)) {
            DialogControl& target = at(e);
            if (target.type == ct::Combobox || target.type == ct::ComboboxProcess) {
                // A list that was disabled has held its own rules back, so they are applied now
                // for the entry it shows. One that is already enabled is left alone, which keeps
                // its rules from running again.
                if (!target.enabled) {
                    target.enabled = true;
                    ApplyEnableRules(e, target.text);
                }
            } else if (target.type != ct::OptionButton) {
                target.enabled = true;
            }
        }
        const int d = w.disable[row][static_cast<std::size_t>(s)];
        // Disabling does not run or undo any rules of the target; its text and selection stay as
        // they are.
        if (d >= 1 && hasControl(d) && at(d).type != ct::OptionButton)
            at(d).enabled = false;
    }
}

// Makes the dialog answer buttons again without reloading anything, so entries typed before it was
// hidden are still there.
void GeneratedDialog::show()
{
    hidden_ = false;
    ++timesShown_;
    placeFocus();
}

void GeneratedDialog::focusItem(int position)
{
    if (!hasControl(position))
        return;
    focus_ = DialogFocus{DialogFocus::Kind::Item, position, 0, DialogButton::Ok};
}

// Any key in an enabled box or list counts as a change, even one that keyPress then turns down.
void GeneratedDialog::keyDown(int position)
{
    if (hasControl(position) && control(position).enabled && (isBox(position) || IsListType(control(position).type)))
        changed_ = true;
}

// Tells whether the key may be typed. Text and date boxes take every key, as their content is
// judged only on leaving; numeric boxes ask the key filters.
bool GeneratedDialog::keyPress(int position, char key, int selectionStart, int selectionLength)
{
    if (!isBox(position))
        return false;
    const DialogControl& c = control(position);
    if (!IsNumericType(c.type))
        return true;
    const std::string& text = c.text;
    // Start and length are held within the text, since substr throws when it starts past the end.
    const auto start = static_cast<std::size_t>(std::clamp(selectionStart, 0, static_cast<int>(text.size())));
    const auto length = std::min(static_cast<std::size_t>(std::max(selectionLength, 0)), text.size() - start);
    // The filter judges the key against the text that remains once the selection is replaced. With
    // "12.5" and two characters selected from position 1, that is "15".
    const std::string remaining = text.substr(0, start) + text.substr(start + length);
    return c.type == ct::EditboxReal ? AcceptSignedNumberKey(remaining, key) : AcceptIntegerKey(remaining, key);
}

void GeneratedDialog::editText(int position, const std::string& text)
{
    if (!isBox(position))
        return;
    // Only a real difference ends the untouched state; setting the same text again keeps the
    // stored value for collect.
    if (const auto k = static_cast<std::size_t>(position - 1); k < untouched_.size() && at(position).text != text)
        untouched_[k] = false;
    at(position).text = text;
}

// Plays typed keys into a box as a user would, one byte at a time, through the same change mark,
// filter and text update.
void GeneratedDialog::type(int position, std::string_view keys)
{
    if (!isBox(position) || !control(position).enabled)
        return;
    focusItem(position);
    // The focus selects the whole text; typing replaces it.
    bool selected = true;
    for (char key : keys) {
        keyDown(position);
        std::string text = control(position).text;
        const int selectionLength = selected ? static_cast<int>(text.size()) : 0;
        // A refused key is dropped and leaves the selection standing, so the next accepted key
        // still replaces the old text. Backspace passes whatever the filter says.
        if (!keyPress(position, key, 0, selectionLength) && key != '\b')
            continue;
        // While the whole text is selected, Backspace only clears it; afterwards it takes off one
        // character at a time.
        if (selected)
            text.clear();
        else if (key == '\b')
            RemoveLastCharacter(text);
        if (key != '\b')
            text += key;
        selected = false;
        editText(position, text);
    }
}

// Checking happens here and not during typing, so a half-typed number or date raises no warning.
void GeneratedDialog::leave(int position)
{
    if (focus_.kind == DialogFocus::Kind::Item && focus_.position == position)
        focus_ = DialogFocus{};
    if (!isBox(position))
        return;
    if (IsNumericType(control(position).type))
        checkLimits(position);
    else
        checkDate(position);
}

void GeneratedDialog::checkLimits(int position)
{
    DialogControl& c = at(position);
    // "NO_VALIDATION" begins with N, so a numeric box without limits stops here and keeps its
    // valid state.
    if (c.tag.empty() || c.tag.front() != 'V')
        return;
    const std::size_t comma = c.tag.find(", ");
    double upper =
        LeadingNumber(std::string_view(c.tag).substr(1, comma == std::string::npos ? std::string::npos : comma - 1));
    double lower = comma == std::string::npos ? 0 : LeadingNumber(std::string_view(c.tag).substr(comma + 2));
    // An integer box is also held to the 16-bit range: an upper limit of 100000 becomes 32767.
    if (c.type == ct::EditboxInteger) {
        upper = std::min(upper, 32767.0);
        lower = std::max(lower, -32768.0);
    }
    // An empty box reads as 0, so it is refused when the limits are 1 to 10 and accepted when they
    // are 0 to 10. Both limits are themselves allowed.
    const double value = LeadingNumber(c.text);
    if (value < lower || value > upper) {
        // The limits as they are: a lower limit of 0.001 is never told as 0, which the box refuses.
        warn(c.caption + "\r\n" + "Please enter a value between " + NumberText(lower) + " and " + NumberText(upper) +
             ".");
        c.validated = false;
    } else {
        c.validated = true;
    }
}

void GeneratedDialog::checkDate(int position)
{
    DialogControl& c = at(position);
    c.validated = true;
    // A standard box's tag does not end in DATE, so its text is accepted as it is.
    if (c.tag.size() < 4 || c.tag.compare(c.tag.size() - 4, 4, "DATE") != 0)
        return;
    const std::optional<double> date = ParseDateText(c.text, environment_.dateFormat);
    if (date) {
        // "VALIDATION_DATE" is checked for its range as well; "NO_VALIDATION_DATE" only has to be
        // a readable date.
        if (c.tag.rfind("VALID", 0) == 0) {
            const std::optional<double> low = ParseDateText(c.dateMin, environment_.dateFormat);
            const std::optional<double> high = ParseDateText(c.dateMax, environment_.dateFormat);
            // A limit whose text cannot be read as a date is not applied, and a date equal to a
            // limit is accepted.
            if ((low && *date < *low) || (high && *date > *high)) {
                warn(c.caption + "\r\n" + "Please enter a date and time between " + c.dateMin + " and " + c.dateMax +
                     ".");
                c.validated = false;
            }
        }
        return;
    }
    // The format named is the one the field shows and reads.
    warn(c.caption + "\r\n" + "Please enter the date and time in the format '" +
         DateFormatAsRead(environment_.dateFormat) + "'" + "\r\n" +
         "The most common cause of this error is an invalid date, " + "e.g. 29 February in non-leap years or 31 June.");
    c.validated = false;
}

// Gives the position of the first required entry that is empty or holds only blanks and tabs, or 0
// when there is none.
int GeneratedDialog::BlankRequiredEntry() const
{
    for (int i = 1; i <= positions(); ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        if (k >= items_.size() || !items_[k].NotEmpty || !hasControl(i))
            continue;
        const DialogControl& c = control(i);
        // A disabled entry is passed over, because the user could not fill it in.
        if (c.placed && c.enabled && c.text.find_first_not_of(" \t") == std::string::npos)
            return i;
    }
    return 0;
}

void GeneratedDialog::warn(const std::string& text)
{
    // Without an error reporter the checks still mark their controls; only the message is left
    // out.
    if (environment_.errors != nullptr)
        environment_.errors->ShowWarning(ValidationHeading, text);
}

void GeneratedDialog::chooseEntry(int position, int listIndex)
{
    if (!hasControl(position) || !IsListType(control(position).type) || !control(position).enabled)
        return;
    // Opening the list counts as a change; the choice is the list's Click.
    changed_ = true;
    selectListEntry(position, listIndex);
}

void GeneratedDialog::setChecked(int position, bool checked)
{
    if (!hasControl(position) || control(position).type != ct::Checkbox || !control(position).enabled)
        return;
    changed_ = true;
    at(position).checked = checked ? 1 : 0;
}

void GeneratedDialog::clickOption(int position, int option)
{
    // Nothing happens for a disabled group or button, so selectOption can rely on a valid, enabled
    // choice.
    if (!hasControl(position) || control(position).type != ct::OptionButton || !control(position).enabled)
        return;
    DialogControl& c = at(position);
    if (option < 1 || option > static_cast<int>(c.options.size()) ||
        !c.options[static_cast<std::size_t>(option - 1)].enabled)
        return;
    focus_ = DialogFocus{DialogFocus::Kind::Option, position, option, DialogButton::Ok};
    selectOption(position, option);
}

void GeneratedDialog::press(DialogButton button)
{
    // Once OK or Cancel has hidden the dialog, further presses are ignored until show is called.
    if (hidden_)
        return;
    okRefused_ = false;
    switch (button) {
    case DialogButton::Ok: {
        // OK taken by the Enter key leaves the box that has the focus as a
        // click would, so its value is checked too.
        if (focus_.kind == DialogFocus::Kind::Item && isBox(focus_.position))
            leave(focus_.position);
        // Controls on all pages count, including those not visible now, and the result rests on
        // the checks made when each box was left.
        const bool invalid = std::any_of(controls_.begin(), controls_.end(),
                                         [](const DialogControl& c) { return c.placed && !c.validated; });
        if (invalid) {
            warn("Sorry, can't accept changes to data. Please enter valid data or cancel.");
            return;
        }
        // Comes after the validity test, so only one of the two refusals is told at a time.
        if (const int blank = BlankRequiredEntry(); blank > 0) {
            // The dialog stays open on the entry, with everything typed as it was.
            if (environment_.errors != nullptr)
                environment_.errors->ShowWarning("INPUT ERROR",
                                                 "'" + items_[static_cast<std::size_t>(blank - 1)].Prompt +
                                                     "' must not be empty: type one, or Cancel to keep what it was.");
            focus_ = DialogFocus{DialogFocus::Kind::Item, blank, 0, DialogButton::Ok};
            okRefused_ = true;
            return;
        }
        hidden_ = true;
        break;
    }
    case DialogButton::Cancel:
        // Cancel skips every check, so a dialog with an invalid entry can still be closed.
        cancelled_ = true;
        changed_ = false;
        hidden_ = true;
        break;
    case DialogButton::Reset:
        LoadValues();
        // Cleared after the load, because selecting an option button during it sets the mark.
        changed_ = false;
        // The values are the caller's again: no check of an earlier entry stands.
        for (DialogControl& c : controls_)
            c.validated = true;
        break;
    case DialogButton::More: ShowNextPage(); break;
    case DialogButton::Help:
        if (environment_.showHelp)
            environment_.showHelp(helpContext_);
        break;
    }
}

// Writes what the controls hold into the list, position by position. A position without a control
// keeps the value the caller passed, and a longer list is not cut.
bool GeneratedDialog::collect(DialogValues& values)
{
    if (values.size() < controls_.size())
        values.resize(controls_.size());
    bool allRead = true;
    for (int i = 1; i <= positions(); ++i) {
        if (!hasControl(i))
            continue;
        const DialogControl& c = control(i);
        DialogValue& value = values[static_cast<std::size_t>(i - 1)];
        const std::string& type = c.type;
        const auto k = static_cast<std::size_t>(i - 1);
        if (type == ct::EditboxReal && k < untouched_.size() && untouched_[k] && k < initial_.size()) {
            value = initial_[k];  // untouched: the stored value, never the rounding it was shown with
        } else if (type == ct::EditboxStandard || type == ct::EditboxInteger || type == ct::EditboxReal) {
            value = DialogValue(c.text);
        } else if (type == ct::EditboxDate) {
            // An unreadable date keeps the caller's value and makes the answer false, while the
            // remaining positions are still collected.
            if (ParseDateText(c.text, environment_.dateFormat))
                value = DialogValue(c.text);
            else
                allRead = false;
        } else if (type == ct::Combobox || type == ct::ComboboxProcess) {
            value = DialogValue(c.text);
        } else if (type == ct::ComboboxLink || type == ct::ComboboxAsod) {
            const auto& entries = type == ct::ComboboxLink ? choices_.links : choices_.activatedSludge;
            // The shift back from list index to entry: index 2 is entry 3, and index -1 becomes
            // entry 0, no selection. An entry outside the list gives ID 0.
            const auto entry = static_cast<std::size_t>(c.listIndex + 1);
            value = DialogValue(static_cast<int>(entry < entries.size() ? entries[entry].ID : 0));
        } else if (type == ct::Checkbox) {
            value = DialogValue(c.checked);
        } else if (type == ct::OptionButton) {
            // The button's stored value is returned rather than its caption, so a number stays a
            // number. With no button selected the caller's value stays.
            for (const OptionControl& o : c.options)
                if (o.selected)
                    value = o.value;
        }
    }
    return allRead;
}

}  // namespace velda::frontend
