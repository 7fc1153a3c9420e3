/*
 * Composes the version texts from constants and literals.
 */
#include "shell/version.h"

namespace velda::frontend {

std::string VersionText()
{
    return "Version " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor) + "." +
           std::to_string(VersionRevision) + " (" + std::string(VersionDate) + ")";
}

// The 5.0 is written out here; changing VersionMajor does not alter it.
std::string MainWindowCaption() { return std::string("Zem ") + "VELDA" + " (version " + "5.0" + ")"; }

}  // namespace velda::frontend
