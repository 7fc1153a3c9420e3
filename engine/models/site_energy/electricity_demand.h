#pragma once
// The works' electricity balance: one site demand D (kW) built from the power that the
// listed power users (pumps, blowers, surface aerators) report plus a base load, which
// combined heat and power units may lower by their generation, and which every
// electricity-demand unit (code 6001) integrates into energy and cost by a tariff
// calendar. The tables belong to the run that loaded them.

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int32_t kElectricityDemandModel = 6001;
// The electricity unit's operation slice: line, power-user list, calendar and tariffs.
inline constexpr int kElectricityOperations = 140;
inline constexpr int kMaxPowerUsers = 100;

// The calendar day of a run's clock.
struct CalendarDay {
  int year = 0, month = 1, day = 1;
  int weekday = 0;  // 0 Monday to 6 Sunday
  int hour = 0;     // the tariff hour, 1 to 23 or 0
};

int DAYSINMONTH(int year, int month);
// Whether x lies in the range from a to before b, wrapping past the end when a > b; an
// empty range (a = b) holds nothing.
bool ISINMONTH(int x, int a, int b);
inline bool ISINHOUR(int x, int a, int b) { return ISINMONTH(x, a, b); }

class ElectricityDemand {
public:
  // The base-load line of the first 6001 unit, with each further unit's loads added.
  void begin_line();
  void add_line(const double* O);
  // The power-user list, calendar start and tariffs; the first unit replaces what was
  // loaded before, the others append their lists and overwrite calendar and tariffs.
  void begin_tables();
  void add_tables(const double* O);

  // GETELECTRICITYDEMAND: the demand at time t that the generating units have not yet
  // covered in this output pass. The power users and the base load are summed once per
  // time value.
  double demand(double t, const FlowsheetBlock& fb);
  // The electricity unit's call, which comes ahead of the generating units in every
  // output pass: the whole demand at t, which the pass's generation then lowers. A pass
  // repeated at one time (an integrator's second evaluation, the final pass) so starts
  // from the whole demand again and never subtracts a unit's generation twice.
  double start_pass(double t, const FlowsheetBlock& fb);
  // Once an output pass is over every power user's output is current, also those the
  // pass computed after the electricity unit: the demand takes their power from there,
  // keeping what generation took off it. Called ahead of the rates and of the unmet
  // demand's report.
  void refresh(const FlowsheetBlock& fb);
  // UPDATESITEDEMAND and UNSATISFIEDDEMAND.
  void update(double x) { D_ = x; }
  double unsatisfied() const { return D_; }
  // ELECTRICITYUSAGE: the derivatives of energy (kWh) and cost.
  void usage(double t, double* dy) const;

  CalendarDay calendar(double t) const;
  const std::vector<int32_t>& power_users() const { return users_; }

private:
  bool lineStarted_ = false, tablesStarted_ = false;
  double X0_ = 0.0, Y0_ = 0.0, X1_ = 0.0, Y1_ = 0.0, slope_ = 0.0;
  std::vector<int32_t> users_;
  int year_ = 2000, month_ = 1, day_ = 1, w0_ = 0;
  int calendar_[14] = {};   // operation values 110 to 123, the last peak months end-exclusive
  double tariff_[17] = {};  // operation values 124 to 140
  double users_power(const FlowsheetBlock& fb) const;

  double whole_ = 0.0;       // power users and base load at lastTime_
  double usersPower_ = 0.0;  // the power users' part of whole_
  double D_ = 0.0;           // what generation has left of it
  bool evaluated_ = false;
  double lastTime_ = 0.0;
};

// The start check of an electricity-demand unit: its 140 operation values, a list of at
// most 100 entries that are empty or name a unit of the table, months and hours of the
// calendar in range, and two distinct line times; one output and two states.
bool electricity_demand_fits(const FlowsheetBlock& fb, ProcessRecord pr);

}  // namespace velda::engine
