#pragma once
// Program-wide flags of the start-up module, read and set by every subsystem of
// the front end through the one ProgramState that the shell owns.

#include <array>
#include <cstdint>
#include <string>

namespace velda::frontend {

enum class StartMode : std::int16_t {
    Interactive = 0,
    CoupledBatch = 2,    // FILE= without MEMORY, RTC1 or RTC2
    MemoryCoupling = 3,  // automation server, or FILE= with MEMORY
    Rtc1 = 4,
    Rtc2 = 5,
};

struct ProgramState {
    StartMode startMode = StartMode::Interactive;
    bool debugMode = false;
    bool reportRunMessages = false;
    bool automationServer = false;
    // Set by the coupling: the front end runs hidden for an external caller.
    bool runHidden = false;
    // Set by the coupling from its run file: exit after a coupled run without asking.
    bool exitAfterRun = false;
    // Set when the orderly exit has closed everything and the process is to end.
    bool exitRequested = false;

    bool databaseReadOnly = false;
    bool compoundsInUse = false;
    bool codModelsInUse = false;
    bool stiffModelsInUse = false;

    // Program-wide options of the main window (a works database carries the audit flag).
    bool auditEnabled = false;
    bool editNewProcess = false;
    bool popupTips = true;
    int processResults = 1;

    std::int16_t currentWorksId = 0;
    std::int16_t currentRunId = 0;

    std::string dateFormat = "dd/mm/yyyy hh:nn";
    std::array<std::string, 20> compoundNames{};
};

}  // namespace velda::frontend
