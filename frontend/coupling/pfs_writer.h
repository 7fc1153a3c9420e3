#pragma once
// The PFS project file that a co-simulation manager hands back to the program
// for a coupled run: the header block of the open works and run as the
// coupled run reads it back line by line, then the flowsheet's inlets,
// outlets, processes, streams and nodes for the other programs.

#include "run/current_run.h"
#include "units/framework/unit_ids.h"
#include "works/flowsheet_lists.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {

// What the PFS window chose.
struct PfsChoices {
    RunId baseRun = 0;
    bool startOfBaseRun = true;      // START_CODE 0; else -1 (from the end of the base run)
    bool runImmediately = true;      // RUN_ACTION -1; else 0 (the person presses Run)
    bool closeAutomatically = true;  // CLOSE_ACTION -1; else 0 (the person closes the program)
};

// The open works and run.
struct PfsRunFacts {
    std::filesystem::path database;
    WorksId works = 0;
    RunId run = 0;
    DateTimeSerial start = 0;
    DateTimeSerial end = 0;
    double inputInterval = 0;  // hours
    double outputInterval = 0;
};

// One message per live process or stream name that an earlier one already
// used, ignoring case (processes first, then streams); the file is written all the same.
std::vector<std::string> DuplicateNameMessages(const Flowsheet& flowsheet);

std::string PfsFileText(const PfsRunFacts& run, const PfsChoices& choices, const Flowsheet& flowsheet);

// Writes the file (replacing one that is there) as a regular file in an
// existing folder, through a temporary file beside it. False with the reason.
bool WritePfsFile(const std::filesystem::path& file, const PfsRunFacts& run, const PfsChoices& choices,
                  const Flowsheet& flowsheet, std::string& why);

}  // namespace velda::frontend
