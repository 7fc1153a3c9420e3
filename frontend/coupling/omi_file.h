#pragma once
// The OMI composition file: the short XML text that places the open works in
// an OpenMI composition, naming the wrapper to load and the arguments with
// which the linkable component is initialised (database, works, runs, run
// creation) and the fractions its exchange items convert with.

#include <array>
#include <filesystem>
#include <string>

namespace velda::frontend {

// The schema namespace of OpenMI linkable components.
inline constexpr const char* OmiNamespace = "http://www.openmi.org/LinkableComponent.xsd";

struct OmiFractions {
    // SS, SI, XS, XI, SA: the split of COD into its components.
    std::array<double, 5> cod{0.36, 0.04, 0.56, 0.04, 0.0};
    // SS, SI, SNS, SNI, SPS, SPI: the true soluble fractions.
    std::array<double, 6> trueSoluble{1, 1, 1, 1, 1, 1};
    // XS, XI, XNS, XNI, XPS, XPI: the apparent soluble fractions.
    std::array<double, 6> apparentSoluble{0, 0, 0, 0, 0, 0};
    // sBOD:sdCOD, pBOD:pdCOD, degradable COD, soluble BOD, degradable soluble COD, degradable particulate COD.
    std::array<double, 6> bod{0.68, 0.68, 0.9, 0.4, 0.9, 0.9};
};

struct OmiComposition {
    std::filesystem::path database;
    int worksId = 0;
    int runId = 0;
    int oldRunId = 0;
    int startCondition = 0;  // 0 start of the base run, 1 its end, 2 its end with the schedule kept
    bool reuseExistingRun = false;
    std::string runName;
    OmiFractions fractions;
};

// The checks of the composition window's OK, in their order: empty when every
// one passes, else the message of the first that fails.
std::string CheckOmiComposition(const OmiComposition& composition);

// The chosen file name with ".omi" appended unless it ends so (in any case).
std::filesystem::path OmiFileName(const std::filesystem::path& chosen);

// The file's text. Run names and paths are escaped for XML and paths are
// written in the platform's form.
std::string OmiFileText(const OmiComposition& composition, const std::filesystem::path& programFolder);

// Writes the file (replacing one that is there) as a regular file in an
// existing folder, through a temporary file beside it. False with the reason.
bool WriteOmiFile(const std::filesystem::path& file, const OmiComposition& composition,
                  const std::filesystem::path& programFolder, std::string& why);

}  // namespace velda::frontend
