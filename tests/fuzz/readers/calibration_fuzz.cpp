// The measured-data dialog's files: calibration data files (nine values a
// line) and plain data files (the first five numbers of each line). A
// calibration file's records write back to a file that reads to the same text.

#include "calibration/measured_data_files.h"
#include "reader_fuzz.h"

#include <sstream>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend::calibration;
  const std::string text(reinterpret_cast<const char*>(data), size);
  reader_fuzz::Expect<std::runtime_error>("calibration", [&] {
    const auto records = ReadCalFileText(text, "fuzz.cal");
    if (!records) return;
    const std::string written = CalFileText(*records);
    const auto again = ReadCalFileText(written, "again.cal");
    if (!again || CalFileText(*again) != written)
      reader_fuzz::Fail("calibration", "records written do not read back");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) DataFileNumbers(line);
  });
  return 0;
}
