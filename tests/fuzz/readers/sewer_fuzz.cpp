// The sewer model's hydrograph file converted into an influent profile: every
// header value and data field as the import dialog's conversion reads them.

#include "reader_fuzz.h"
#include "results/streams/sewer_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend;
  const std::filesystem::path file = reader_fuzz::AsFile(data, size, "sewer.hyq");
  reader_fuzz::Expect<std::runtime_error>("sewer", [&] {
    SewerImportServices services;
    services.choose = [](const std::vector<std::string>& pipes, int sediments) -> std::optional<SewerImportChoices> {
      SewerImportChoices c;
      if (!pipes.empty()) c.pipe = pipes.front();
      c.sedimentFiles = sediments;
      return c;
    };
    services.warn = [](const std::string&, const std::string&) {};
    ImportSewerModelFile(file, HydroWorksSet, reader_fuzz::Folder() / "sewer.inf", services);
  });
  return 0;
}
