#pragma once
// Key filters of numeric boxes. Each is asked on every key press with the text
// that would remain of the box (its text without the selected part) and the
// typed character; a refused key is dropped.

#include <string_view>

namespace velda::frontend {

// Real numbers with a sign and an exponent of at most two digits.
bool AcceptSignedNumberKey(std::string_view remaining, char key);
// The same, but a sign only right after the exponent's E.
bool AcceptUnsignedNumberKey(std::string_view remaining, char key);
// Whole numbers with a leading sign.
bool AcceptIntegerKey(std::string_view remaining, char key);

}  // namespace velda::frontend
