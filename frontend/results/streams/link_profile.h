#pragma once
// A link's saved results profile as the summaries read it: silently, and in
// SI units (m3/h, mm/h or kg/h by the kind of stream, and deg C) whatever unit
// system the run wrote its results file in. A results file holds flows and
// temperatures in the unit system in force while it is read back (as every
// other reader of it takes them), so with US units on they are taken back to
// SI here, once; what is shown in US units is converted from SI again.

#include "run/stream_results.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace velda::frontend {

// The flow and temperature of every record from the US units in which a
// stream of that kind writes them back to SI; pH and components unchanged.
void ProfileToSi(std::vector<ProfileRecord>& profile, std::int16_t streamKind);

struct LinkProfileSource {
    std::filesystem::path folder;  // the user folder
    WorksId works = 0;
    RunId run = 0;
    bool compoundsInUse = false;
    bool usUnits = false;  // the unit system in force
};

// The profile of the link's file of the works and run: true when it was read.
bool ReadLinkProfile(const LinkProfileSource& source, LinkId link, std::int16_t streamKind,
                     std::vector<ProfileRecord>& profile);

}  // namespace velda::frontend
