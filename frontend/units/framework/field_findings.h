#pragma once
// The checks a unit module makes of its units' fields before a run, declared
// once as rules: the module's verdict and the line that says where its finding
// lies ("Primary settling tank 'PST 1', field 'Volume' is 0 m3.") both come
// from the same rules, so that every finding a module can give also names its
// unit and field.
//
// Each unit's finding is the first rule it fails; the module's is that of the
// last unit with one. A rule without a field (a missing stream) gives no line
// here: the flowsheet names the port (check_places.h).

#include "shell/message_catalogue.h"
#include "units/framework/unit_declarations.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace velda::frontend {

// What a finding says is wrong, after "field 'Depth'": either the rule's own
// words, or a quantity of the unit (" is 0 m."), which is named in the units
// the person sees: the SI word given, or the US word of its quantity.
template <class Record>
class FindingText {
public:
    FindingText() = default;
    template <class F, std::enable_if_t<std::is_invocable_r_v<std::string, const F&, const Record&>, int> = 0>
    FindingText(F words) : words_(std::move(words))
    {
    }
    template <class Member>
    FindingText(Member member, UsUnit unit, const char* siWord)
        : value_([member](const Record& r) { return static_cast<double>(std::invoke(member, r)); }),
          unit_(unit),
          siWord_(siWord)
    {
    }

    explicit operator bool() const { return static_cast<bool>(words_) || static_cast<bool>(value_); }
    std::string operator()(const Record& r, bool usUnits) const
    {
        if (!value_)
            return words_(r);
        const double si = value_(r);
        if (!usUnits)
            return " is " + ShortestText(static_cast<float>(si)) + " " + siWord_ + ".";
        return " is " + DisplayQuantity(unit_, si, true) + ".";
    }

private:
    std::function<std::string(const Record&)> words_;
    std::function<double(const Record&)> value_;
    UsUnit unit_ = UsUnit::None;
    std::string siWord_;
};

template <class Record>
struct FieldRule {
    MessageNumber number = 0;
    std::string field;  // the field's caption as its dialog shows it; empty for a rule that is not a field's
    std::function<bool(const Record&)> fails;
    // What is wrong, after "field 'Depth'" (" is not valid." when it says nothing).
    FindingText<Record> what;
};

template <class Record>
struct FieldRules {
    std::string unitKind;  // "Secondary settling tank"
    std::function<bool(const Record&)> live;
    std::vector<FieldRule<Record>> rules;

    // The rule a unit fails first, none when it passes.
    const FieldRule<Record>* FindingOf(const Record& unit) const
    {
        for (const FieldRule<Record>& rule : rules)
            if (rule.number > 0 && rule.fails(unit))
                return &rule;
        return nullptr;
    }

    // The message of the last live unit with a finding, 0 when every one passes.
    template <class Units>
    MessageNumber Verdict(const Units& units) const
    {
        MessageNumber verdict = 0;
        for (const Record& unit : units)
            if (live(unit))
                if (const FieldRule<Record>* rule = FindingOf(unit))
                    verdict = rule->number;
        return verdict;
    }

    // The line for the last live unit whose finding is number; empty when none
    // has it or the rule names no field. Its quantities are in the units shown.
    template <class Units>
    std::string PlaceOf(const Units& units, MessageNumber number, bool usUnits = false) const
    {
        std::string place;
        for (const Record& unit : units) {
            if (!live(unit))
                continue;
            const FieldRule<Record>* rule = FindingOf(unit);
            if (rule == nullptr || rule->number != number || rule->field.empty())
                continue;
            place = unitKind + " '" + unit.Name + "', field '" + rule->field + "'" +
                    (rule->what ? rule->what(unit, usUnits) : std::string(" is not valid."));
        }
        return place;
    }
};

}  // namespace velda::frontend
