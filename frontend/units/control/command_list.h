#pragma once
// Command lists: a value text holding "{" that a controller walks instead of
// taking it as a number ({add; 0.5; max; 3} or {process; Tank A; send; 12;
// parameter; PUMP_RATE; act}). The first and last characters are dropped, the
// rest split at ";" and trimmed; every element, an argument too, is tested as
// a keyword, without regard to case.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// A named value passed on by "act": the units of that name take the value text under the parameter name.
struct PassedValue {
    std::string process, parameter, value;
};

bool IsCommandList(const std::string& text);

// The text trimmed of blanks and tabs, as a number; none when it is not wholly one.
std::optional<float> CommandNumber(const std::string& text);

// Walks the list: "add" and "max" hand their number on, "process", the value
// keyword ("send" for the PID, "value" for the setter) and "parameter"
// remember their argument, and "act" records what is remembered. Raises
// std::invalid_argument when "add" or "max" is followed by no number.
std::vector<PassedValue> WalkCommandList(const std::string& text, std::string_view valueKeyword,
                                         const std::function<void(float)>& add, const std::function<void(float)>& max);

}  // namespace velda::frontend
