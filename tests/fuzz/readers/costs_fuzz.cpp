// The cost model's file (costs.dat): its settings lines and its table rows of
// capital and operating curves, then every curve priced once.

#include "reader_fuzz.h"
#include "shell/velda_error.h"
#include "units/framework/cost_model.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend;
  const std::string text(reinterpret_cast<const char*>(data), size);
  reader_fuzz::Expect<VeldaError>("costs", [&] {
    CostModel model;
    model.LoadText(text);
    for (int row = 1; row <= 39; ++row) {
      for (int item = 1; item <= 2; ++item) model.CapitalItem(row, item, 10.0f, 2.0f, 1.0f);
      for (int item = 3; item <= 5; ++item) model.OperatingItem(row, item, 100.0f, 1.0f);
    }
    model.WholeLifeCost(1e6f, 1e5f, 1e4f, model.Settings().discountRate);
  });
  return 0;
}
