#pragma once
// Which unit module serves each process type, and which connector's link goes
// into each link argument of that module's SetLinks.

#include <cstdint>
#include <string_view>
#include <vector>

namespace velda::frontend {

struct LinkArgumentLayout {
    std::string_view module;
    // Per link argument in order, the connector (1-3 inlets, 4-6 outlets) whose
    // link goes into it; 0 for an argument that always stays -1.
    std::vector<int> connectors;
};

// The layout of a type code; nullptr for types that carry no streams (the
// controllers and probes, the outlets and the other types without a module
// that takes links).
const LinkArgumentLayout* LinkArgumentsOf(std::int16_t typeCode);

// The link arguments for attaching a link at a connector: the link ID at the
// connector's argument position and -1 everywhere else; empty when the layout
// does not list the connector.
std::vector<std::int16_t> LinkArgumentsFor(const LinkArgumentLayout& layout, int connector, std::int16_t linkId);

}  // namespace velda::frontend
