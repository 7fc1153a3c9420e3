#include "models/sludge_energy/ambient_data.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "common/one_based.h"

namespace velda::engine {

namespace {

constexpr double kHoursPerYear = 8760.0;  // leap days are not counted
// The daily cycle takes pi to ten decimals, not the full double value.
constexpr double kPi = 3.1415926535;

struct AmbientState {
  bool loaded = false;
  double startDay = 0.0;      // the run's start as a day number
  double yearStartDay = 0.0;  // 00:00 on 1 January of the start's year
  std::vector<double> HOURS, MINTEMP, MAXTEMP, RHAM, RHPM, MINGROUNDTEMP, MAXGROUNDTEMP;
};

thread_local AmbientState ambient;

void release_tables() {
  // A fresh state frees the old tables' memory, not just their sizes.
  ambient = AmbientState{};
}

}  // namespace

void INITIALISEAMBIENTDATA(const int32_t* /*processTable*/, const double* parameterArray) {
  const OneBased<const double> P(parameterArray);
  const auto n = static_cast<std::ptrdiff_t>(std::trunc(P(1)));
  const double startDay = P(2);
  const double yearStartDay = P(3);

  release_tables();

  // Column c (0 for HOURS ... 6 for MAXGROUNDTEMP) occupies elements c*N + 4 to (c+1)*N + 3.
  auto column = [&](std::ptrdiff_t c) {
    const double* first = P.at(c * n + 4);
    return std::vector<double>(first, first + n);
  };
  ambient.HOURS = column(0);
  ambient.MINTEMP = column(1);
  ambient.MAXTEMP = column(2);
  ambient.RHAM = column(3);
  ambient.RHPM = column(4);
  ambient.MINGROUNDTEMP = column(5);
  ambient.MAXGROUNDTEMP = column(6);
  ambient.startDay = startDay;
  ambient.yearStartDay = yearStartDay;
  ambient.loaded = true;
}

void CLOSEAMBIENTDATA() { release_tables(); }

namespace AMBIENTDATA {

double GETVALUE(double t, std::span<const double> hours, std::span<const double> lo,
                std::span<const double> hi) {
  const auto n = static_cast<std::ptrdiff_t>(hours.size());
  if (!ambient.loaded || n == 0 || lo.size() != hours.size() || hi.size() != hours.size()) {
    return 0.0;
  }
  const OneBased<const double> H(hours.data());
  const OneBased<const double> LO(lo.data());
  const OneBased<const double> HI(hi.data());

  const double h = std::fmod(t + 24.0 * (ambient.startDay - ambient.yearStartDay), kHoursPerYear);

  std::ptrdiff_t i = 1;
  while (i <= n && !(h <= H(i))) ++i;

  // The rows form a cycle: row N is followed by row 1 of the next year.
  const double acrossYearEnd = H(1) + kHoursPerYear - H(n);
  double low = 0.0;
  double high = 0.0;
  if (i > n) {
    const double f = (h - H(n)) / acrossYearEnd;
    low = LO(n) + f * (LO(1) - LO(n));
    high = HI(n) + f * (HI(1) - HI(n));
  } else if (i == 1) {
    const double f = (H(1) - h) / acrossYearEnd;
    low = LO(1) + f * (LO(n) - LO(1));
    high = HI(1) + f * (HI(n) - HI(1));
  } else {
    const double f = (H(i) - h) / (H(i) - H(i - 1));
    low = LO(i) + f * (LO(i - 1) - LO(i));
    high = HI(i) + f * (HI(i - 1) - HI(i));
  }

  const double phase = (24.0 * ambient.startDay + std::fmod(t, 24.0) - 5.0) * kPi / 12.0;
  return (low + high) / 2.0 + std::sin(phase) * (high - low) / 2.0;
}

}  // namespace AMBIENTDATA

double AIRTEMP(double t) {
  return AMBIENTDATA::GETVALUE(t, ambient.HOURS, ambient.MINTEMP, ambient.MAXTEMP);
}

double RELHUMIDITY(double t) {
  return AMBIENTDATA::GETVALUE(t, ambient.HOURS, ambient.RHAM, ambient.RHPM);
}

double GROUNDTEMP(double t) {
  return AMBIENTDATA::GETVALUE(t, ambient.HOURS, ambient.MINGROUNDTEMP, ambient.MAXGROUNDTEMP);
}

}  // namespace velda::engine
