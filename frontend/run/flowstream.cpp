/*
 * Gives the stream tables' column names by number and puts a stream back to the defaults of a new
 * run.
 */
#include "run/flowstream.h"

namespace velda::frontend {

namespace {

// The position is the determinand's number, so the order must agree with the constants of the
// header: SolPO4 stands twelfth, MeOH twenty-fourth.
constexpr std::array<std::string_view, DeterminandCount> DeterminandColumns = {
    "VFA",          "SolBOD",       "SolInertCOD",   "PartBOD",    "PartInertCOD", "VolS",  "NonVolS",
    "SolNH3",       "SolNO3",       "SolOrgN",       "PartOrgN",   "SolPO4",       "SolO2", "PHBInVPRem",
    "PHBInNVPRem",  "PolyPInVPRem", "PolyPInNVPRem", "VAuto",      "NVAuto",       "VHet",  "NVHet",
    "VPRem",        "NVPRem",       "MeOH",          "MeP",        "Alkalinity",   "tds",   "NO2",
    "SolubleMetal", "GlyViaPAO",    "GlyNViaPAO",    "GlyViaGBac", "GlyNViaGBac",  "XVIG",  "XNVG",
    "PHVG",         "PHNG",         "DOC",           "sndon",      "xndon",        "xpo4",  "xndpo4",
    "sorgpo4",      "sorgndpo4"};

constexpr std::array<std::string_view, TotalsCount> TotalsColumns = {
    "TotalSS", "TotalBOD", "TotalCOD", "TotalAmmonia", "TotalNitrate", "TotalPhosphate", "TotalP", "TotalN"};

}  // namespace

// Numbers count from 1. A k of 0 becomes a huge index after the cast, so at() throws
// std::out_of_range, as it does for 45.
std::string_view DeterminandColumn(int k) { return DeterminandColumns.at(static_cast<std::size_t>(k - 1)); }

std::string_view TotalsColumn(int t) { return TotalsColumns.at(static_cast<std::size_t>(t - 1)); }

void ResetStream(Flowstream& stream, const StreamDefaults& defaults)
{
    for (StreamValues& values : stream.Values) {
        // The fresh value set also zeroes the mean flow and its count, so the running mean starts
        // again.
        values = StreamValues{};
        values.Temperature = defaults.ambientTemperature;
        values.pH = 7;
    }

    StreamReportSettings& report = stream.Report;
    report.Profile = -1;
    report.InSimGraph = 0;
    report.GraphFormView = 1;
    report.GraphFlowScaleFactor = defaults.usUnits ? "x10" : "/10";
    report.GraphMaxYScale = 100;
    report.Flow = -1;
    report.Temperature = 0;
    report.pH = 0;
    // Clearing must come before the flags below are set, or it would turn them off again.
    report.Totals.fill(0);
    report.Totals[1] = -1;                          // TotalSS
    // With the COD basis total 3 is reported and total 2 stays off; otherwise the reverse.
    report.Totals[defaults.codBasis ? 3 : 2] = -1;  // TotalCOD or TotalBOD
    report.Totals[4] = -1;                          // TotalAmmonia
    report.Totals[5] = -1;                          // TotalNitrate
    report.Component.fill(0);
    if (defaults.compoundsInUse)
        report.Ind.fill(0);
    report.ADM.fill(0);
}

}  // namespace velda::frontend
