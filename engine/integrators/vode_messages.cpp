#include "integrators/vode_messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/run_diagnostics.h"

namespace velda::engine {
namespace {

constexpr int32_t kRecordCharacters = 80;
constexpr int32_t kFatalLevel = 2;

std::string right(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

std::string integer10(int32_t v) { return right(std::to_string(v), 10); }

}  // namespace

std::string message_real(double v) {
  if (std::isnan(v)) return right("NaN", 21);
  if (std::isinf(v)) return right(v < 0 ? "-Infinity" : "Infinity", 21);
  // d.dddddddddddde+XX carries the same 13 rounded digits as 0.ddddddddddddd times
  // ten to one more.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.12e", std::fabs(v));
  const std::string s(buf);
  const size_t e = s.find('e');
  const std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  const int exponent = v == 0.0 ? 0 : std::atoi(s.c_str() + e + 1) + 1;
  char ex[12];
  if (std::abs(exponent) <= 99) {
    std::snprintf(ex, sizeof ex, "D%+03d", exponent);
  } else {
    std::snprintf(ex, sizeof ex, "%+04d", exponent);
  }
  return right(std::string(std::signbit(v) && v != 0.0 ? "-" : "") + "0." + digits + ex, 21);
}

int32_t MFLGSV(int32_t VALUE, bool SET) {
  RunDiagnostics& d = run_diagnostics();
  const int32_t old = d.printFlag;
  if (SET) d.printFlag = VALUE;
  return old;
}

int32_t LUNSAV(int32_t VALUE, bool SET) {
  RunDiagnostics& d = run_diagnostics();
  const int32_t old = d.outputUnit;
  if (SET) d.outputUnit = VALUE;
  return old;
}

void XSETF(int32_t FLAG) {
  if (FLAG == 0 || FLAG == 1) MFLGSV(FLAG, true);
}

void XSETUN(int32_t LUN) {
  if (LUN > 0) LUNSAV(LUN, true);
}

void XERRWV(const char* MSG, int32_t NMES, int32_t /*NERR*/, int32_t LEVEL, int32_t NI, int32_t I1,
            int32_t I2, int32_t NR, double R1, double R2) {
  // A fatal message counts whether or not it is written.
  if (LEVEL == kFatalLevel) ++run_diagnostics().fatal;
  LUNSAV(0, false);  // the unit is a setting only: the records go to the diagnostics
  if (MFLGSV(0, false) == 0) return;
  for (int32_t k = 0; MSG && k < NMES; k += kRecordCharacters) {
    std::string record(" ");
    record.append(MSG + k, static_cast<size_t>(std::min(kRecordCharacters, NMES - k)));
    add_diagnostic(record);
  }
  const std::string indent(6, ' ');
  if (NI == 1) add_diagnostic(indent + "In above message,  I1 =" + integer10(I1));
  if (NI == 2)
    add_diagnostic(indent + "In above message,  I1 =" + integer10(I1) + "   I2 =" + integer10(I2));
  if (NR == 1) add_diagnostic(indent + "In above message,  R1 =" + message_real(R1));
  if (NR == 2)
    add_diagnostic(indent + "In above,  R1 =" + message_real(R1) + "   R2 =" + message_real(R2));
}

}  // namespace velda::engine
