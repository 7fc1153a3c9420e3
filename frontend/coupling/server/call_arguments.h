#pragma once
// What the server's entries of both C APIs read from a request and write back
// alike: an optional text as the call takes it and a text buffer of the
// client's size.

#include "coupling/server/wire_format.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend::server {

inline const char* TextOrNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

// A text buffer of the client's size: there when the client gave one. The
// place has a byte more than the size so that a call never writes past it.
struct TextPlace {
    bool present = false;
    std::int32_t size = 0;
    std::vector<char> bytes;
    char* data() { return present ? bytes.data() : nullptr; }
    void WriteTo(wire::Writer& out) const
    {
        const std::size_t n = size > 0 ? static_cast<std::size_t>(size) : 0;
        out.Text(present ? std::string_view(bytes.data(), ::strnlen(bytes.data(), n)) : std::string_view());
    }
};

inline TextPlace ReadTextPlace(wire::Reader& in)
{
    TextPlace place;
    place.present = in.Flag();
    place.size = in.Int();
    if (!in.Failed() && place.present && place.size > wire::kMaxTextBuffer)
        in.Fail("the text buffer is too large");
    // Only a buffer the client gave is made: the size of an absent one is the
    // call's to judge, and it must not decide what the server allocates.
    if (!in.Failed())
        place.bytes.assign(place.present && place.size > 0 ? static_cast<std::size_t>(place.size) + 1 : 1, '\0');
    return place;
}

}  // namespace velda::frontend::server
