// Stream results files as the results windows, the conversions and the
// sewer-model export read them.

#include "reader_fuzz.h"
#include "run/stream_results.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend;
  if (size < 1) return 0;
  // The first byte says whether the works uses compounds, the rest is the file.
  const std::filesystem::path file = reader_fuzz::AsFile(data + 1, size - 1, "00101001.fl5");
  reader_fuzz::Expect<std::runtime_error>("results", [&] {
    std::vector<ProfileRecord> profile;
    std::string why;
    if (ReadStreamResultsProfile(file, (data[0] & 1) != 0, profile, &why) != 0) return;
    for (const ProfileRecord& r : profile)
      if (!std::isfinite(r.time) || !std::isfinite(r.values.Flow))
        reader_fuzz::Fail("results", "a value that is not finite was read");
  });
  return 0;
}
