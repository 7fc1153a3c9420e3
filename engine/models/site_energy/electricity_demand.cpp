/*
 * Sums the site's electrical demand from a straight load line and the power outputs of listed
 * units, and prices it by a seasonal tariff. begin_line and begin_tables open a fresh set of
 * inputs, which add_line and add_tables fill from an electricity unit's operation values. demand
 * evaluates the sum once per time into whole_ and D_; refresh and start_pass then adjust these
 * two. usage integrates whatever D_ holds at that moment, so demand must have run for the same
 * time before it.
 */
#include "models/site_energy/electricity_demand.h"

#include <cmath>

#include "common/slices.h"
#include "models/asm/slice_checks.h"

namespace velda::engine {
namespace {

// Operation values of the electricity unit.
constexpr int kLineTime = 1, kLineLoad = 2, kNextTime = 3, kNextLoad = 4, kUserCount = 5;
constexpr int kStartYear = 106, kStartMonth = 107, kStartDay = 108, kStartWeekday = 109;
// The user list starts at value 6 and the start date at 106, so there is room for 100 users
// between them.
constexpr int kFirstCalendar = 110, kFirstTariff = 124;

// Calendar values, as indices into calendar_ (operation value 110 + index).
enum Calendar {
  kSummerStart,
  kWinterStart,
  kSummerDay,
  kWinterDay,
  kSummerNight,
  kWinterNight,
  kSummerPeakFirst,
  kWinterPeakFirst,
  kSummerPeakEnd,
  kWinterPeakEnd,
  kSummerPeakHour,
  kWinterPeakHour,
  kSummerPeakHourEnd,
  kWinterPeakHourEnd
};
// Tariff values, as indices into tariff_ (operation value 124 + index).
enum Tariff {
  kAvailability,
  kContracted,
  kExcessCharge,
  kSummerFossil,
  kWinterFossil,
  kSummerClimate,
  kWinterClimate,
  kSummerFeedIn,
  kWinterFeedIn,
  kSummerPeak,
  kWinterPeak,
  kSummerNightRate,
  kWinterNightRate,
  kSummerOther,
  kWinterOther,
  kSummerWeekend,
  kWinterWeekend
};

// Power users by their code: which output of theirs is their power in kW (0: none).
int power_output(int32_t code) {
  // The result counts outputs from 1, so users_power subtracts one to index the slice.
  switch (code) {
  case 6201:
  case 6251: return 3;
  case 6301: return 4;
  case 6401: return 1;
  default: return 0;
  }
}

int whole(double x) { return static_cast<int>(std::trunc(x)); }

void advance_day(int& year, int& month, int& day) {
  ++day;
  if (day > DAYSINMONTH(year, month)) {
    day = 1;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
}

// The calendar goes no further than this many days (some 270,000 years) from its start.
constexpr double kCalendarDays = 1e8;
constexpr long long kDaysIn400Years = 146097;

// Advances a date by n >= 0 days, a month (and 400 years) at a time where it can.
void advance_days(int& year, int& month, int& day, long long n) {
  while (n > 0) {
    if (n >= kDaysIn400Years) {
      // The Gregorian calendar repeats every 400 years.
      const long long cycles = n / kDaysIn400Years;
      // The cap on calendar days allows at most 684 cycles, or 273,600 years, which an int holds
      // with room to spare.
      year += static_cast<int>(400 * cycles);
      n -= cycles * kDaysIn400Years;
      continue;
    }
    const long long left = DAYSINMONTH(year, month) - day;  // days to the month's last
    if (n <= left) {
      day += static_cast<int>(n);
      return;
    }
    // Goes to the month's last day and spends one more day on crossing into the next. 30 January
    // plus 3 days: 1 day to the 31st, 1 to 1 February, and the last gives 2 February.
    n -= left;
    day = DAYSINMONTH(year, month);
    advance_day(year, month, day);
    --n;
  }
}

}  // namespace

int DAYSINMONTH(int year, int month) {
  switch (month) {
  case 4:
  case 6:
  case 9:
  case 11: return 30;
  case 2: {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  default: return 31;
  }
}

bool ISINMONTH(int x, int a, int b) {
  // The range includes a and excludes b. With a = 10 and b = 4 it wraps over the year's end and
  // holds October to March; equal bounds hold no month.
  if (a < b) return a <= x && x < b;
  if (a > b) return x >= a || x < b;
  return false;
}

void ElectricityDemand::begin_line() { lineStarted_ = false; }

void ElectricityDemand::add_line(const double* o) {
  const auto O = one_based(o);
  if (!lineStarted_) {
    X0_ = O(kLineTime), Y0_ = O(kLineLoad), X1_ = O(kNextTime), Y1_ = O(kNextLoad);
    lineStarted_ = true;
  } else {
    // Later lines add only their loads, so the times of the first line hold for the sum.
    Y0_ += O(kLineLoad);
    Y1_ += O(kNextLoad);
  }
  slope_ = X1_ != X0_ ? (Y1_ - Y0_) / (X1_ - X0_) : 0.0;
  // A new line holds from this call on: the demand is summed afresh at its next time.
  evaluated_ = false;
}

void ElectricityDemand::begin_tables() { tablesStarted_ = false; }

void ElectricityDemand::add_tables(const double* o) {
  const auto O = one_based(o);
  if (!tablesStarted_) {
    // Only the first table after begin_tables empties the list. Further tables append their users,
    // and a unit listed twice counts twice, but their dates, calendar and tariff replace the
    // earlier ones.
    users_.clear();
    tablesStarted_ = true;
  }
  const int n = whole(O(kUserCount));
  for (int j = 1; j <= n; ++j) users_.push_back(whole(O(kUserCount + j)));
  year_ = whole(O(kStartYear));
  month_ = whole(O(kStartMonth));
  day_ = whole(O(kStartDay));
  w0_ = whole(O(kStartWeekday)) - 1;
  for (int k = 0; k < 14; ++k) calendar_[k] = whole(O(kFirstCalendar + k));
  // The last peak month is given inclusively, while ISINMONTH excludes its upper bound. Peak
  // months 6 to 9 are kept as 6 and 10, and an end of 12 becomes 13 so that December still counts.
  calendar_[kSummerPeakEnd] += 1;
  calendar_[kWinterPeakEnd] += 1;
  for (int k = 0; k < 17; ++k) tariff_[k] = O(kFirstTariff + k);
  evaluated_ = false;
}

double ElectricityDemand::users_power(const FlowsheetBlock& fb) const {
  double sum = 0.0;
  for (const int32_t k : users_) {
    // Entries of zero or less are empty places in the list, which the start check lets through.
    if (k <= 0 || k > fb.nProcesses) continue;
    const ProcessRecord unit = fb.process(k);
    const int out = power_output(unit.model_code());
    if (out > 0) sum += output_slice(fb, unit)[out - 1];
  }
  return sum;
}

double ElectricityDemand::demand(double t, const FlowsheetBlock& fb) {
  // A repeated call at the same time returns D_ as it stands, without reading the users again;
  // refresh brings in outputs that have changed since.
  if (evaluated_ && t == lastTime_) return D_;
  evaluated_ = true;
  lastTime_ = t;
  usersPower_ = users_power(fb);
  whole_ = usersPower_ + Y0_ + (t - X0_) * slope_;
  D_ = whole_;
  return D_;
}

void ElectricityDemand::refresh(const FlowsheetBlock& fb) {
  if (!evaluated_) return;
  const double now = users_power(fb);
  // Shifting both sums by the change keeps the gap between them. If the users rise from 50 to 60,
  // a whole demand of 200 becomes 210 and a D_ of 80 becomes 90.
  whole_ += now - usersPower_;
  D_ += now - usersPower_;
  usersPower_ = now;
}

double ElectricityDemand::start_pass(double t, const FlowsheetBlock& fb) {
  demand(t, fb);
  // Needed because demand may have returned early with a D_ that no longer equals the whole
  // demand.
  D_ = whole_;
  return D_;
}

CalendarDay ElectricityDemand::calendar(double t) const {
  CalendarDay c{year_, month_, day_, 0, 0};
  // Before the start, and at a time that is not a number, the run's first day.
  const double days = t > 0.0 ? std::min(std::trunc(t / 24.0), kCalendarDays) : 0.0;
  // The cap comes before this cast, since a double beyond the range of long long has no defined
  // conversion.
  const auto ndays = static_cast<long long>(days);
  c.weekday = static_cast<int>((ndays + w0_) % 7);
  advance_days(c.year, c.month, c.day, ndays);
  double tau = t - 24.0 * days;
  // Takes in times before the start, times beyond the calendar's cap and a time that is not a
  // number; all count as the start of their day.
  if (!(tau >= 0.0 && tau <= 24.0)) tau = 0.0;
  c.hour = static_cast<int>(std::ceil(tau));
  if (c.hour > 23) {
    c.hour -= 23;
    advance_day(c.year, c.month, c.day);
    c.weekday = (c.weekday + 1) % 7;
  }
  return c;
}

void ElectricityDemand::usage(double t, double* dy) const {
  dy[0] = D_;
  const CalendarDay c = calendar(t);
  // Winter runs from its own start month up to the month in which summer starts, usually across
  // the year's end.
  const bool winter = ISINMONTH(c.month, calendar_[kWinterStart], calendar_[kSummerStart]);
  auto season = [&](int summer, int winterValue) { return winter ? winterValue : summer; };
  auto rate = [&](int summer, int winterValue) {
    return winter ? tariff_[winterValue] : tariff_[summer];
  };
  const double levies = rate(kSummerFossil, kWinterFossil) + rate(kSummerClimate, kWinterClimate);
  double r = 0.0;
  if (c.weekday <= 5) {
    const bool peakMonth = ISINMONTH(c.month, calendar_[season(kSummerPeakFirst, kWinterPeakFirst)],
                                     calendar_[season(kSummerPeakEnd, kWinterPeakEnd)]);
    const bool peakHour = ISINHOUR(c.hour, calendar_[season(kSummerPeakHour, kWinterPeakHour)],
                                   calendar_[season(kSummerPeakHourEnd, kWinterPeakHourEnd)]);
    const bool night = ISINHOUR(c.hour, calendar_[season(kSummerNight, kWinterNight)],
                                calendar_[season(kSummerDay, kWinterDay)]);
    // Peak hours outrank night hours where the two windows overlap, and they count only in the
    // season's peak months.
    if (peakMonth && peakHour) r = rate(kSummerPeak, kWinterPeak);
    else if (night) r = rate(kSummerNightRate, kWinterNightRate);
    else r = rate(kSummerOther, kWinterOther);
  } else {
    r = rate(kSummerWeekend, kWinterWeekend);
  }
  r += levies;
  if (D_ <= 0.0) {
    // D_ is zero or negative here, so a positive feed-in rate lowers the running cost; neither
    // levies nor the excess charge enter.
    dy[1] = rate(kSummerFeedIn, kWinterFeedIn) * D_ / 1000.0;
  } else {
    const double contracted = tariff_[kContracted];
    // The excess charge comes on top of the normal rate for the full demand. With D_ = 120, 100
    // contracted, a charge of 5 and r = 200, the sum is (24000 + 100) / 1000 = 24.1.
    const double q = D_ > contracted ? tariff_[kExcessCharge] * (D_ - contracted) : 0.0;
    dy[1] = (D_ * r + q) / 1000.0;
  }
}

bool electricity_demand_fits(const FlowsheetBlock& fb, ProcessRecord pr) {
  if (!checks::operations_fit(fb, pr, kElectricityOperations) || !checks::outputs_fit(fb, pr, 1) ||
      !checks::states_fit(fb, pr, 2))
    return false;
  const auto O = one_based(static_cast<const double*>(operation_slice(fb, pr)));
  // Done first, so that the truncations and casts of these values, here and in add_tables, never
  // meet an infinity or a value that is not a number.
  for (int k = 1; k <= kElectricityOperations; ++k) {
    if (!std::isfinite(O(k))) return false;
  }
  if (O(kNextTime) == O(kLineTime)) return false;
  const int64_t n = checks::whole_count(O(kUserCount), kMaxPowerUsers);
  if (n < 0) return false;
  for (int64_t j = 1; j <= n; ++j) {
    const double entry = std::trunc(O(static_cast<int>(kUserCount + j)));
    if (entry > 0.0 && entry > fb.nProcesses) return false;
  }
  // Besides the start month, these are the season starts and the first and last peak months; the
  // hours of the calendar follow below.
  for (int k : {kStartMonth, 110, 111, 116, 117, 118, 119}) {
    if (!checks::whole_in(O(k), 1, 12)) return false;
  }
  if (!checks::whole_in(O(kStartDay), 1, 31) || !checks::whole_in(O(kStartWeekday), 1, 7))
    return false;
  for (int k : {112, 113, 114, 115, 120, 121, 122, 123}) {
    if (!checks::whole_in(O(k), 0, 24)) return false;
  }
  return checks::whole_in(O(kStartYear), 1, 100000);
}

}  // namespace velda::engine
