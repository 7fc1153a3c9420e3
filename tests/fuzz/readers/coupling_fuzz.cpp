// Coupling data files: the reader of the data files and the program table and
// links built from them, as a coupled run reads them before anything is run.

#include "coupling/rqm_coupling.h"
#include "reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend;
  const std::filesystem::path file = reader_fuzz::AsFile(data, size, "coupling.ini");
  reader_fuzz::Expect<CouplingFileError>("coupling", [&] {
    RqmCoupling coupling;
    coupling.ReadDataFiles({file});
    // Every stage of an item was read by the rule that checks it.
    for (const RecordData& item : coupling.Lists().outputs)
      if (item.sProcess == OwnProgramId && item.sParameter != "DISCHARGE" && item.sStage.empty())
        reader_fuzz::Fail("coupling", "an item of this program without its stage");
  });
  reader_fuzz::Expect<CouplingFileError>("coupling", [&] {
    CouplingLists lists;
    std::filesystem::path pfs;
    ReadDefinitionFile(file, "SECTION", lists, pfs);
  });
  return 0;
}
