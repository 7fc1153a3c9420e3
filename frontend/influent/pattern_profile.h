#pragma once
// A profile made from the current pattern: the records from hour 0 to the end
// time at a fixed step, the check that ties the step to the run's input step,
// the time dialog's round of asking, and the name under which the file goes.

#include "influent/influent_ports.h"
#include "influent/influent_records.h"
#include "influent/pattern.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr MessageNumber ProfileStepNotMultiple = 32273;

// The pattern evaluated at t = 0, D, 2D, ... while t <= E (t a running sum);
// the progress, in whole percent of the end time, each time it changes.
std::vector<InfluentRecord> GenerateRecords(const InfluentPatternRecord& pattern, double endTime, double step,
                                            const std::function<void(int)>& progress = {});

// Whether a profile step is a whole multiple of the run's input step. With no
// run (an input step of 0 or less) any step that is not negative passes.
bool StepFitsRun(double step, double inputStep);

// The time step and end time asked for, both above 0 with the step not past the
// end; nothing when the person cancelled or gave a range that makes no profile.
struct ProfileTimes {
    double step = 0;
    double endTime = 0;
};
// The dialog: shown with the texts, which it may change (Cancel empties both).
using ProfileTimeDialog = std::function<void(std::string& stepText, std::string& endText)>;
// Defaults: step 1, end time the run's length in whole input steps. A step that
// does not fit the run gives message 32273 and the dialog again, as left.
std::optional<ProfileTimes> AskProfileTimes(const ProfileTimeDialog& dialog,
                                            const std::function<void(MessageNumber)>& showMessage, double inputStep,
                                            std::int32_t inputSteps);

// The extension the pattern window gives a name without one (".INF", ".BOD", ...).
std::string PatternProfileExtension(std::int16_t units);
// The name with the kind's extension appended unless a "." stands among its
// last four characters (five for the food kind).
std::filesystem::path PatternProfileName(const std::filesystem::path& name, std::int16_t units);
// The Save dialog's pattern for the kind, matching its extension in either case.
std::string PatternProfileFilter(std::int16_t units);

// Writes the profile of the pattern; 0, or 32279 when the writer failed (it has
// said why). The name may gain the kind's extension and is given back.
MessageNumber GenerateProfileFromPattern(const InfluentPorts& ports, const InfluentPatternRecord& pattern,
                                         double endTime, double step, std::filesystem::path& fileName,
                                         std::int16_t units);

}  // namespace velda::frontend
