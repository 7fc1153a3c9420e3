#pragma once
// The site's weather at any simulation time: air temperature, relative humidity and
// ground temperature, from the table of rows that the works' ambient unit packs into
// its parameters. The rows are interpolated linearly over a cyclic year of 8760 hours
// to give the day's low and high value, and a 24-hour sinusoid is laid between the
// two, at the mean rising at 05:00, at the high at 11:00 and at the low at 23:00.
//
// The tables are loaded once at the first call of a run and kept until the call that
// ends it. They belong to the calling thread, so two runs on two threads never share
// them. While no tables are loaded, every query returns 0.0.

#include <cstdint>
#include <span>

namespace velda::engine {

// Loads the tables from the ambient unit's parameters, which begin at element 1 of
// parameterArray: N rows, the run's start and 1 January of its year as day numbers
// (time of day as the fraction), then HOURS, MINTEMP, MAXTEMP, RHAM, RHPM,
// MINGROUNDTEMP and MAXGROUNDTEMP, N values each (7N + 3 values in all). Tables loaded
// before are replaced. processTable is not read. The caller has checked that N >= 1
// and that the array holds 7N + 3 values.
void INITIALISEAMBIENTDATA(const int32_t* processTable, const double* parameterArray);

// Releases the tables; harmless when none are loaded.
void CLOSEAMBIENTDATA();

// Values at simulation time t (hours since the start of the run), in the units in
// which they were packed.
double AIRTEMP(double t);      // between MINTEMP and MAXTEMP
double RELHUMIDITY(double t);  // RHAM at 23:00, RHPM at 11:00
double GROUNDTEMP(double t);   // between MINGROUNDTEMP and MAXGROUNDTEMP

namespace AMBIENTDATA {

// The common routine of the three queries: interpolates the low column lo and the
// high column hi against the hours column at the hour of the year of t, and applies
// the daily cycle, with the start day numbers of the loaded tables. The three columns
// have the same length; with none loaded (or empty columns) it returns 0.0.
double GETVALUE(double t, std::span<const double> hours, std::span<const double> lo,
                std::span<const double> hi);

}  // namespace AMBIENTDATA

}  // namespace velda::engine
