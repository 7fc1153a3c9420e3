// Influent profiles of every kind: what the reader takes, written back by the
// writer's line format, is read again to the same records (a profile written
// is always readable).

#include "influent/profile_format.h"
#include "reader_fuzz.h"

#include <cmath>
#include <sstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend;
  if (size < 1) return 0;
  // The first byte picks the kind, the rest is the file.
  static const std::int16_t kinds[] = {0, 1, 2, 3, 10, 20, 30, 40, 50};
  const std::int16_t units = kinds[data[0] % (sizeof kinds / sizeof kinds[0])];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<InfluentRecord> records;
  reader_fuzz::Expect<std::runtime_error>("profile", [&] {
    std::istringstream in(text);
    ProfileReader reader(in, units, "profile");
    InfluentRecord record = BlankRecord(units);
    for (int n = 0; n < 100000 && reader.Next(record) == ProfileReader::Outcome::Record; ++n) {
      if (!std::isfinite(record.Time))
        reader_fuzz::Fail("profile", "a time that is not finite was read");
      records.push_back(record);
    }
  });
  // Written back and read again: every record, the same times.
  std::string written =
      DeclaredKind(std::to_string(units)) && units != 0 ? std::to_string(units) + "\r\n" : "";
  for (const InfluentRecord& r : records) written += FormatProfileLine(r, units) + "\r\n";
  std::istringstream again(written);
  ProfileReader reader(again, units, "written");
  InfluentRecord record = BlankRecord(units);
  for (const InfluentRecord& r : records) {
    if (reader.Next(record) != ProfileReader::Outcome::Record)
      reader_fuzz::Fail("profile", ("a profile written is refused: " + reader.error()).c_str());
    if (record.Time != r.Time) reader_fuzz::Fail("profile", "a time written does not read back");
  }
  return 0;
}
