#pragma once
// The third sewer-model file set (InfoWorks): a hydrograph (".hyq") and up to
// fifteen pollutant files, dissolved and per sediment fraction, read for one
// pipe into an influent profile; and the results of one stream written as
// eleven files for one pipe. The fixed-width layout is the other two sets'.
//
// As with those, nothing is left half written: the files are made in memory
// and written only once everything has been read.

#include "results/streams/sewer_exchange.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr int InfoWorksSet = 0;

// The sixteen files of an import, in their order, and the eleven of an export.
const std::array<const char*, 16>& InfoWorksImportExtensions();
const std::array<const char*, 11>& InfoWorksExportExtensions();

// A value in the fixed fields of the exported files: three decimals right-aligned
// in 8 (at least "0.000") or 7 characters; the field of asterisks when it does
// not fit.
std::string InfoWorksField8(double value);
std::string InfoWorksField7(double value);

struct InfoWorksExportSettings {
    std::string title = "VELDA Export file";
    double bodFraction = 0.5;  // f_BOD: the share of the particulate loads moved to the dissolved
    std::string startDate;     // as written: "dd/mm/yy hh:nn"
    std::string pipe;          // the pipe reference
    double bodCodRatio = 0.5;  // r
    bool codData = false;      // the stream's organic columns are biodegradable COD, not BOD
};

// Writes the eleven files beside the chosen name, one record per results
// line; the time step is the run's output step (hours), in whole seconds. 0,
// or the failure's number (32316 when the results cannot be read: then the
// eleven files hold only "END"; 32317, 52, 57 when a target cannot be written,
// and nothing is left written).
MessageNumber ExportInfoWorksFiles(const SewerExportSource& source, const std::filesystem::path& target,
                                   double outputStepHours, const InfoWorksExportSettings& settings);

// What the import dialog is shown and what it gives back.
struct InfoWorksImportOffer {
    std::vector<std::string> pipes;
    int sedimentFiles = 0;  // found: 0, 1 or 2
    bool bodAvailable = false;
    bool codAvailable = false;
};

struct InfoWorksImportChoices {
    std::string pipe;
    int sedimentFiles = 1;  // chosen: 1 (".sf1") or 2 (".sf2"); no more than were found are used
    double soluble = 1.0;   // p_s
    double volatile1 = 0.75;
    double volatile2 = 0.75;
    bool cod = false;  // "Use COD"
    double degradableSoluble = 1.0;
    double degradableParticulate = 1.0;
};

struct InfoWorksImportServices {
    std::function<std::optional<InfoWorksImportChoices>(const InfoWorksImportOffer&)> choose;  // empty: Cancel
    std::function<void(const std::string& text, const std::string& title)> warn;
};

// Converts the set into an influent profile of the INF kind (48 columns:
// time, flow, the ambient temperature, pH 7 and the 44 determinands), by
// record when the time step is a multiple of 15 minutes and otherwise as
// flow-weighted means at the quarter hours.
SewerImportOutcome ImportInfoWorksFiles(const std::filesystem::path& hydrograph, const std::filesystem::path& target,
                                        float ambientTemperature, const InfoWorksImportServices& services);

}  // namespace velda::frontend
