// The header block of a PFS project file: the database, works and run a
// coupled run prepares, each value checked with its line.

#include "coupling/rqm_files.h"
#include "reader_fuzz.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend;
  const std::filesystem::path file = reader_fuzz::AsFile(data, size, "run.pfs");
  reader_fuzz::Expect<CouplingFileError>("PFS", [&] {
    const PfsHeader h = ReadPfsHeader(file);
    if (h.works <= 0 || h.run <= 0)
      reader_fuzz::Fail("PFS", "a works or run ID not above 0 was taken");
    if (!(h.inputInterval > 0) || !(h.outputInterval > 0) || !std::isfinite(h.inputInterval))
      reader_fuzz::Fail("PFS", "an interval that is not a number above 0 was taken");
    if (h.end < h.start) reader_fuzz::Fail("PFS", "a run that ends before it starts was taken");
  });
  return 0;
}
