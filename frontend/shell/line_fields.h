#pragma once
// Fields of the lines of text files that other programs write (cost tables,
// sewer-model files): numbers and words picked out of a line by their place.

#include <string>
#include <string_view>

namespace velda::frontend {

// The n-th number of a line whose fields end at ", " or a blank, whichever
// comes first; fields that are not numbers are passed over after the first.
// The text is left beginning with that field; n of -1 gives 0.
float NthNumberInLine(std::string& text, int n);

// The n-th blank-separated field of a line; a first field in double quotes
// runs to the closing quote. With commaFlag the first ", " of what is left is
// read as ". " before each field is cut. " " for an empty line or n of -1.
std::string NthFieldInLine(std::string_view line, int n, bool commaFlag);

}  // namespace velda::frontend
