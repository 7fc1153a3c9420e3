// The settings file: every key of the front end read as start-up reads them.

#include "reader_fuzz.h"
#include "shell/settings.h"
#include "shell/velda_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend;
  const std::filesystem::path file = reader_fuzz::AsFile(data, size, "velda.ini");
  reader_fuzz::Expect<VeldaError>("settings", [&] {
    VeldaINI ini(file, reader_fuzz::Folder());
    ini.ReadIniSettings();
    const VeldaSettings& s = ini.Settings();
    // The default of a missing key is never taken as a name, nor a value cut short.
    for (const std::string* value : {&s.userFolder, &s.userDatabaseFile, &s.emptyDatabaseFile,
                                     &s.dialogFile, &s.americanDialogFile}) {
      if (*value == VeldaINI::NotFound)
        reader_fuzz::Fail("settings", "\"not found\" taken as a setting");
      if (value->size() > VeldaINI::MaxValueBytes)
        reader_fuzz::Fail("settings", "a value longer than 254 bytes");
    }
  });
  return 0;
}
