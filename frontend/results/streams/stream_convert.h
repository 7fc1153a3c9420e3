#pragma once
// A stream's results file made into an influent profile: the lines copied as
// they stand, their flow and temperature taken back to SI units first when the
// file was written in US units, so that another works can read them as the
// profile of an influent (time, flow, temperature, pH, determinands).

#include "run/flowstream.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace velda::frontend {

class ShellContext;

// The target of Convert: ".INF" is appended when the file part holds no dot.
std::filesystem::path ShapedInfluentTarget(const std::filesystem::path& chosen);

// One results line with fields 2 (the flow of the stream's kind) and 3 (the
// temperature) from US units back to SI; the rest of the line as it stands.
// The line unchanged when it has fewer than three fields or they are not numbers.
std::string InfluentLineFromUs(const std::string& line, std::int16_t kind);

// Asks for the target ("Save As VELDA file") and copies the stream's results
// file of the run (in the user folder) into it. Cancel writes nothing; a
// missing or unreadable results file gives 32316, a target that cannot be
// written 32317, and no partial target is left.
void ConvertStreamResultsToInfluent(ShellContext& shell, std::int16_t worksId, std::int16_t runId,
                                    const Flowstream& stream);

}  // namespace velda::frontend
