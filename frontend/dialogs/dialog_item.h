#pragma once
// The in-memory description of one item of a database-described dialog, the
// values that the dialogs edit, and the code sets that name control types and
// dialog numbers. Unit modules read their descriptions once from the dialog
// database, adjust them in code and hand them to the generated input dialog or
// the grid editor together with a list of values.

#include "shell/numeric.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velda::frontend {

// The texts of DialogInfo.ControlType; dialogs built in code use the same texts.
namespace DialogControlType {
inline constexpr std::string_view EditboxStandard = "EDITBOX_STANDARD";
inline constexpr std::string_view EditboxDate = "EDITBOX_DATE";
inline constexpr std::string_view EditboxInteger = "EDITBOX_INTEGER";
inline constexpr std::string_view EditboxReal = "EDITBOX_REAL";
inline constexpr std::string_view Combobox = "COMBOBOX";
inline constexpr std::string_view ComboboxProcess = "COMBOBOX_PROCESS";
inline constexpr std::string_view ComboboxLink = "COMBOBOX_LINK";
inline constexpr std::string_view ComboboxAsod = "COMBOBOX_ASOD";
inline constexpr std::string_view Checkbox = "CHECKBOX";
inline constexpr std::string_view OptionButton = "OPTIONBUTTON";

inline constexpr std::array<std::string_view, 10> All = {EditboxStandard, EditboxDate,     EditboxInteger, EditboxReal,
                                                         Combobox,        ComboboxProcess, ComboboxLink,   ComboboxAsod,
                                                         Checkbox,        OptionButton};

bool IsKnown(std::string_view type);
}  // namespace DialogControlType

// DialogInfoMenu: which of an owner's dialogs.
namespace DialogNumber {
inline constexpr std::int16_t Definition = 0;
inline constexpr std::int16_t OperationData = 10;
inline constexpr std::int16_t InitialData = 20;
inline constexpr std::int16_t SewageCalibration = 30;
inline constexpr std::int16_t ProcessCalibration = 40;
inline constexpr std::int16_t Connections = 50;
inline constexpr std::int16_t FlowDistribution = 60;
inline constexpr std::int16_t MlssRecycle = 70;
inline constexpr std::int16_t SwitchingCoefficients = 80;
inline constexpr std::int16_t SewageStoichiometry = 90;
}  // namespace DialogNumber

// Owners of dialogs that are not process types.
namespace dialog_owner {
inline constexpr std::int16_t Influent = 0;
inline constexpr std::int16_t ProcessName = 10800;
inline constexpr std::int16_t Flowstream = 15030;
inline constexpr std::int16_t Reporting = 16000;  // 0 reporting, 10 results view
inline constexpr std::int16_t RunDefinition = 20000;
inline constexpr std::int16_t SolverSettings = 20010;
inline constexpr std::int16_t NewRun = 20100;
}  // namespace dialog_owner

// A value of a dialog: empty, a text or a number. Values go in as texts or
// numbers and mostly come back as the texts that the controls show.
class DialogValue {
public:
    DialogValue() = default;
    DialogValue(std::string text) : value_(std::move(text)) {}
    DialogValue(const char* text) : value_(std::string(text)) {}
    DialogValue(std::string_view text) : value_(std::string(text)) {}
    DialogValue(double number) : value_(number) {}
    // A single is shown at the precision it holds: the shortest text that reads
    // back to it (2.2f as 2.2, not 2.20000004768372).
    DialogValue(float number) : value_(SingleToDouble(number)) {}
    DialogValue(int number) : value_(static_cast<double>(number)) {}
    DialogValue(std::int16_t number) : value_(static_cast<double>(number)) {}
    DialogValue(long number) : value_(static_cast<double>(number)) {}

    bool isEmpty() const noexcept { return std::holds_alternative<std::monostate>(value_); }
    bool isText() const noexcept { return std::holds_alternative<std::string>(value_); }
    bool isNumber() const noexcept { return std::holds_alternative<double>(value_); }

    // A number as its shortest decimal text; empty for an empty value.
    std::string text() const;
    // A text's leading number (0 when it starts with none); 0 for an empty value.
    double number() const;

    // Two numbers compare as numbers, anything else by its text.
    bool sameAs(const DialogValue& other) const;
    bool operator==(const DialogValue& other) const { return value_ == other.value_; }

private:
    std::variant<std::monostate, std::string, double> value_;
};

using DialogValues = std::vector<DialogValue>;

// One entry of a choice list of links or activated-sludge units; entry 0 of a
// list stands for no selection and has ID 0.
struct NameIdEntry {
    std::string Name;
    std::int16_t ID = 0;
    bool operator==(const NameIdEntry&) const = default;
};

// A fixed-size array that takes its memory only once an element is written:
// until then every element reads as a value-initialised T. Most dialog items
// have no choice list and no rules, and a long dialog (a user model's section of
// hundreds of lines) would otherwise carry kilobytes of empty tables per item.
template <class T, std::size_t N>
class OnDemandArray {
public:
    using Whole = std::array<T, N>;

    OnDemandArray() = default;
    OnDemandArray(const Whole& values) : values_(std::make_unique<Whole>(values)) {}
    OnDemandArray(const OnDemandArray& other)
        : values_(other.values_ ? std::make_unique<Whole>(*other.values_) : nullptr)
    {
    }
    OnDemandArray(OnDemandArray&&) noexcept = default;
    OnDemandArray& operator=(const OnDemandArray& other)
    {
        if (this != &other)
            values_ = other.values_ ? std::make_unique<Whole>(*other.values_) : nullptr;
        return *this;
    }
    OnDemandArray& operator=(OnDemandArray&&) noexcept = default;
    OnDemandArray& operator=(const Whole& values)
    {
        values_ = std::make_unique<Whole>(values);
        return *this;
    }

    T& operator[](std::size_t i) { return Written()[i]; }
    const T& operator[](std::size_t i) const { return Read()[i]; }
    static constexpr std::size_t size() noexcept { return N; }
    auto begin() { return Written().begin(); }
    auto end() { return Written().end(); }
    auto begin() const { return Read().begin(); }
    auto end() const { return Read().end(); }
    operator const Whole&() const { return Read(); }
    // Whether any element has been written (its memory taken).
    bool Taken() const noexcept { return values_ != nullptr; }
    bool operator==(const OnDemandArray& other) const { return Read() == other.Read(); }

private:
    const Whole& Read() const
    {
        static const Whole empty{};
        return values_ ? *values_ : empty;
    }
    Whole& Written()
    {
        if (!values_)
            values_ = std::make_unique<Whole>();
        return *values_;
    }

    std::unique_ptr<Whole> values_;
};

struct DialogItem {
    static constexpr int MaxAllowableValues = 40;
    static constexpr int MaxRuleTargets = 18;

    using Targets = OnDemandArray<std::array<std::int16_t, MaxRuleTargets + 1>, MaxAllowableValues + 1>;

    std::int16_t Order = 0;
    std::string ControlType;
    std::string Prompt;
    std::int16_t Chars = 0;
    std::int16_t NumberOfAllowableValues = 0;
    // Positions 1 to 40; position 0 stays empty.
    OnDemandArray<DialogValue, MaxAllowableValues + 1> AllowableValues{};
    std::array<bool, MaxAllowableValues + 1> ValueEnabled{};
    // Why a value that is not enabled is not offered (by position, as the values;
    // empty when nothing is said); the dialog shows it on the greyed choice.
    std::vector<std::string> ValueWhy;
    // What choosing an offered value does, where the caller says (by position, as the
    // values; empty when nothing is said); the dialog shows it on the choice.
    std::vector<std::string> ValueNote;
    // (value 0 to 40, slot 0 to 18): slots 1 to 18 hold the Orders of the items
    // that choosing the value enables (disables); 0 ends the list.
    Targets EnableItems{};
    Targets DisableItems{};
    std::int16_t DecimalPlaces = 0;
    std::int16_t Validate = 0;
    double LowerLimit = 0;
    double UpperLimit = 0;
    bool ItemEnabled = true;
    std::int16_t UserFlag = 0;
    bool ItemHidden = false;
    // A text entry that may not be left blank (a unit's name): OK keeps the
    // dialog open on it, saying so, until something is typed there.
    bool NotEmpty = false;

    bool operator==(const DialogItem&) const = default;
};

using DialogItems = std::vector<DialogItem>;

// The shortest decimal text of a double as the dialogs show it: up to 15
// significant digits, "E" notation only for very small or very large numbers.
std::string NumberText(double value);
// The number that a text starts with, blanks ignored, as a numeric box reads
// its text: "12.5 m" gives 12.5, "abc" and "" give 0.
double LeadingNumber(std::string_view text);
// True when the whole text (blanks around it aside) is one number.
bool IsNumericText(std::string_view text);
// A number rounded to whole units, halves away from zero, as the format "0" shows it.
std::string WholeNumberText(double value);

}  // namespace velda::frontend
