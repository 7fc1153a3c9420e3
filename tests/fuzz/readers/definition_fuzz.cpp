// A user-defined model's definition file: each of its nine dialog sections
// read as the model's dialogs read it, in SI and US units.

#include "reader_fuzz.h"
#include "units/user/user_definition.h"
#include "units/user/user_model_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend::user_model;
  const std::filesystem::path file = reader_fuzz::AsFile(data, size, "model.def");
  for (const bool us : {false, true}) {
    UserModelDefinition definition;
    for (const Section section :
         {Section::Operation, Section::InitialConditions, Section::KineticsCalibration,
          Section::UnitSpecification, Section::Distribution, Section::Recycles,
          Section::SwitchingParameters, Section::Stoichiometry, Section::DerivedParameters})
      reader_fuzz::Expect<UserModelFileError>("definition",
                                              [&] { ParseSection(file, section, definition, us); });
  }
  return 0;
}
