#pragma once
// The names under which a module answers the coupling and the control units:
// each entry lists the names (aliases) of one quantity and the module's number
// for it. Whether names are compared without regard to case is the module's
// own; most modules ignore case.

#include <cfloat>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

enum class NameCase { Ignored, Exact };

class NamedValueTable {
public:
    struct Entry {
        std::vector<std::string> names;
        std::int16_t number = 0;
    };

    NamedValueTable(NameCase nameCase, std::initializer_list<Entry> entries) : case_(nameCase), entries_(entries) {}

    // The number of the first entry that lists the name; none for an unknown name.
    std::optional<std::int16_t> NumberOf(std::string_view name) const;

private:
    NameCase case_;
    std::vector<Entry> entries_;
};

// Texts compared without regard to (ASCII) case, as models, statuses and named values are.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// The whole text, blanks around it and a leading "+" aside, as a finite number.
bool FiniteNumber(std::string_view text, double& value);

// What a unit takes under input names of the coupling, declared once with the unit's kind,
// so that one check refuses, with what would be taken, a value the unit would not act on: a
// text where it takes numbers, a number out of its range, or a word it does not know.
struct CoupledInput {
    std::vector<std::string> names;  // any case; none: every name the unit takes
    bool number = true;              // a number is taken, within the range
    double lowest = -FLT_MAX;
    double highest = FLT_MAX;
    std::string unit;                // of the range, for the message ("m3/h"); "" for a plain number
    std::vector<std::string> texts;  // the words taken (any case); with no number and none, any text (an action)
    bool aboveLowest = false;        // the lowest is excluded: a period or a speed that divides
    // Held and read back only: no pass of the unit reads it, so a change of it leaves the works
    // as they were and the integration goes on undisturbed.
    bool heldOnly = false;

    bool Lists(std::string_view name) const;
};
// The stages at which a named value is addressed, first to last, and what each is (a
// "stage", an "outlet", a "blower"), where they are not the unit's own stages.
struct NamedValueStages {
    int first = 1;
    int last = 1;
    std::string word = "stage";
    std::string words = "stages";
};

// The first declaration that lists the name; none when none does.
const CoupledInput* CoupledInputNamed(const std::vector<CoupledInput>& inputs, std::string_view name);
// Why the text cannot be handed to the input of that name; "" when it can.
std::string CoupledInputRefusal(const CoupledInput& input, std::string_view name, const std::string& text);

}  // namespace velda::frontend
