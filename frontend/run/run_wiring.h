#pragma once
// The run loop's services on the program's parts: the engine passes, the
// influent inputs, the unit modules with their results files and the streams
// with theirs. The unit modules' clock follows the run after every interval,
// so that their results lines carry the time of their values.

#include "run/run_checks.h"
#include "run/run_loop.h"
#include "run/stream_results.h"

#include <functional>
#include <string>

namespace velda::frontend {

class DLL;
class FLOWSTRM;
class INFLUENT;
class UnitModuleRegistry;
class ResultsFiles;
struct RunClock;

struct RunParts {
    CurrentRun& run;
    DLL& dll;
    UnitModuleRegistry& modules;
    FLOWSTRM& streams;
    ResultsFiles& files;
    RunClock& clock;
    WorksId works = 0;
    INFLUENT* influents = nullptr;  // none: a works fed from outside
    StreamLineSettings streamLines{};
    GoCheckServices checks{};
    std::function<void(MessageNumber, const std::string& detail)> showStatus = [](MessageNumber, const std::string&) {};
};

RunLoopServices RunLoopServicesOf(RunParts parts);

}  // namespace velda::frontend
