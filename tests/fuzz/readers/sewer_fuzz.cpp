// The sewer model's hydrograph file converted into an influent profile: every
// header value and data field as the import dialog's conversion reads them,
// for the HydroWorks QM and the InfoWorks sets.

#include "reader_fuzz.h"
#include "results/streams/sewer_exchange.h"
#include "results/streams/sewer_infoworks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend;
  const std::filesystem::path file = reader_fuzz::AsFile(data, size, "sewer.hyq");
  reader_fuzz::Expect<std::runtime_error>("sewer", [&] {
    SewerImportServices services;
    services.choose = [](const std::vector<std::string>& pipes,
                         int sediments) -> std::optional<SewerImportChoices> {
      SewerImportChoices c;
      if (!pipes.empty()) c.pipe = pipes.front();
      c.sedimentFiles = sediments;
      return c;
    };
    services.warn = [](const std::string&, const std::string&) {};
    ImportSewerModelFile(file, HydroWorksSet, reader_fuzz::Folder() / "sewer.inf", services);
  });
  // The same hydrograph read as the InfoWorks set.
  reader_fuzz::Expect<std::runtime_error>("sewer", [&] {
    InfoWorksImportServices services;
    services.choose =
        [](const InfoWorksImportOffer& offer) -> std::optional<InfoWorksImportChoices> {
      InfoWorksImportChoices c;
      if (!offer.pipes.empty()) c.pipe = offer.pipes.front();
      c.sedimentFiles = offer.sedimentFiles;
      return c;
    };
    services.warn = [](const std::string&, const std::string&) {};
    ImportInfoWorksFiles(file, reader_fuzz::Folder() / "sewer.inf", 15.0f, services);
  });
  return 0;
}
