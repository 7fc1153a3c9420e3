// The batch file: three whole numbers a line, or no batch at all.

#include "reader_fuzz.h"
#include "run/batch_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend;
  const std::filesystem::path file = reader_fuzz::AsFile(data, size, "velda.bch");
  reader_fuzz::Expect<std::runtime_error>("batch", [&] {
    const auto jobs = ReadBatchFile(file);
    if (!jobs) return;
    // What is read is written back and read again to the same jobs (those the writer keeps).
    std::vector<BatchJob> kept;
    for (const BatchJob& job : *jobs)
      if (job.works > 0 && job.run > 0) kept.push_back(job);
    const std::filesystem::path again = reader_fuzz::Folder() / "again.bch";
    if (!WriteBatchFile(again, *jobs))
      reader_fuzz::Fail("batch", "the jobs read cannot be written");
    if (ReadBatchFile(again) != kept)
      reader_fuzz::Fail("batch", "the jobs written do not read back");
  });
  return 0;
}
