#pragma once
// The stream summary of a finished run (Tools / Stream reports / Mass
// balance): for every live link whose results profile was saved, one column
// of the mean, least and greatest flow, temperature and concentrations of the
// main determinands and of their loads, record 1 (the run's start) left out.

#include "run/flowstream.h"
#include "run/stream_results.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr int StreamSummaryRows = 49;

// A gas link's column stands in rows of its own below the liquids' (after an
// empty row), shown only when a gas link has a column: its mass flow and
// temperature, the mass fractions (kg/kg, weighted by the mass flow) and mass
// flows (kg/h) of its eight gases, and on a gas holder's outlet the gas held
// (kg) and the holder's inflow less its flare (kg/h). A liquid's column is
// empty there, a gas link's in the liquids' rows.
inline constexpr int GasSummaryGases = 8;
inline constexpr int GasSummaryRows = 1 + 6 + 3 * GasSummaryGases + 1 + 3 * GasSummaryGases + 6;

// The statistics of one link's profile: elements 1 to 45 (index 0 unused) in
// seven concentration groups after the temperature's, then seven load groups,
// each (weighted sum or sum, least, greatest).
struct LinkProfileStatistics {
    std::array<double, 46> s{};
    double flowSum = 0;
    double greatestFlow = 0;
    double leastFlow = 0;
    int records = 0;  // the records taken (record 1 left out)
};

// The summary's determinands of a record in mg/l: BOD, COD, SS, NH3, NO3, TN, PO4.
std::array<double, 7> SummaryConcentrations(const StreamValues& values);

LinkProfileStatistics AccumulateProfile(const std::vector<ProfileRecord>& profile);

struct StreamSummary {
    std::string caption;
    std::vector<std::string> headings;  // one per column shown, the link's as a user picks it, or "(none)"
    std::vector<std::string> labels;    // rows 1 to 49
    // columns[c][r - 1]: the value of row r; row 28 holds none.
    std::vector<std::vector<std::optional<double>>> columns;
};

struct StreamSummaryInput {
    std::string worksName;
    std::string runName;
    bool usUnits = false;
    // The works' flowsheet, for the processes a stream joins (none: the bare names).
    const Flowsheet* flowsheet = nullptr;
    // Reads a link's saved profile (no message) in SI units: true when read.
    std::function<bool(std::int16_t linkId, std::vector<ProfileRecord>& profile)> readProfile;
    std::function<void(float percent)> progress;
};

// The summary of the links in list order; a deleted link, or one whose
// profile is not saved or cannot be read, has no column. In US units the flow
// rows are in MGD and the load rows in lb/d; the gas rows in lb/h and lb.
StreamSummary BuildStreamSummary(const Flowstreams& streams, const StreamSummaryInput& input);

// A value as the summary shows it: four significant figures in plain decimals
// (299.6 beside 0.05781), whole numbers with all their digits, so that
// single-precision noise does not show; an exponent only below 0.0001 or from
// ten million up.
std::string SummaryNumberText(double value);

}  // namespace velda::frontend
