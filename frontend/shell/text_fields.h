#pragma once
// Text helpers of the utilities.

#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend {

// The value after the key's first occurrence: a double-quoted text without its
// quotes, else the text up to the first ", " (or the rest); "0" when the key does not occur.
std::string ExtractKeyedValue(std::string_view text, std::string_view key);

// Splits a line at the separator outside double quotes; the quotes are dropped
// and each field is trimmed. The list is left alone when the line has no field.
void SplitQuotedFields(std::string_view line, char separator, std::vector<std::string>& fields);

}  // namespace velda::frontend
