// The tracer calculator's data file: the works name, then times and
// concentrations in pairs. What is read saves to a file that reads back to the
// same rows, and the calculation shows numbers or says why not.

#include "reader_fuzz.h"
#include "tracer/tracer_form.h"

#include <stdexcept>
#include <string>

namespace {

bool NoNumber(const std::string& text) {
  for (const char* word : {"nan", "inf", "NAN", "INF", "Inf", "NaN"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::calculators;
  const std::string text(reinterpret_cast<const char*>(data), size);
  reader_fuzz::Expect<std::runtime_error>("tracer", [&] {
    TracerForm form;
    if (!form.loadText(text)) return;
    TracerForm again;
    if (!again.loadText(form.fileText()))
      reader_fuzz::Fail("tracer", "a file read in full saves to one that does not read");
    for (int row = 1; row <= kTracerRows; ++row)
      if (again.rows[row].time != form.rows[row].time ||
          again.rows[row].concentration != form.rows[row].concentration)
        reader_fuzz::Fail("tracer", "a row read back differs");
    for (const TailMode mode :
         {TailMode::UseAll, TailMode::TruncateOnce, TailMode::TruncateIteratively}) {
      form.mode = mode;
      form.calculate();
      for (const std::string* panel :
           {&form.meanTimePanel, &form.deviationPanel, &form.stagesPanel})
        if (NoNumber(*panel)) reader_fuzz::Fail("tracer", "a panel shows no number");
    }
  });
  return 0;
}
