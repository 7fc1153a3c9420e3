#pragma once
// The services of other subsystems that start-up and exit call: catalogues read
// from the dialog database, caption languages, the audit trail, closing the open
// works, the wizard and the file-based coupling. Each subsystem plugs in its own
// operation when it is built; until then the shell uses the neutral defaults.

#include <cstdint>
#include <functional>
#include <string>

namespace velda::frontend {

struct StartupServices {
    // Clears the property table of the 20 industrial components.
    std::function<void()> clearIndustryProperties = [] {};
    // The start-up catalogues, in this order; a failure is raised as VeldaError.
    std::function<void()> loadProcessTypeCatalogue = [] {};
    std::function<bool()> loadRunDialogs = [] { return true; };
    std::function<bool()> loadNameDialog = [] { return true; };
    std::function<bool()> loadReportDialogs = [] { return true; };
    // Switches the window captions to "SWEDISH" or "CHINESE".
    std::function<void(const std::string& language)> applyLanguageCaptions = [](const std::string&) {};
    // Creates the program's single utility-tariff object.
    std::function<void()> createUtilityCosts = [] {};
    // An audit session: mode 1 asks for comments, other modes store the audit option.
    std::function<void(std::int16_t mode)> auditSession = [](std::int16_t) {};
    // Closes the open works, asking about unsaved changes unless told to discard
    // them; false when the person cancelled.
    std::function<bool(bool discard)> closeWorks = [](bool) { return true; };
    std::function<void()> showWizard = [] {};
    // The file-based coupling of a batch start (start mode 2).
    std::function<void()> runRqmExchange = [] {};
};

}  // namespace velda::frontend
