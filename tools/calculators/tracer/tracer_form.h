#pragma once
// The tracer-test calculator's window as a model without widgets: the data grid's
// texts, the residence-time moments with their tail handling, the grid's keys and
// the data files.

#include "common/calculator_text.h"

#include <array>
#include <string>
#include <vector>

namespace velda::calculators {

constexpr int kTracerRows = 99;  // data rows 1 to 99

enum class TailMode { UseAll = 1, TruncateOnce = 2, TruncateIteratively = 3 };

struct TracerRow {
    std::string time;
    std::string concentration;
};

struct Moments {
    bool sufficient = false;  // false: fewer than 3 points, nothing computed
    bool solvable = false;    // false: no concentration (M0 = 0) or a negative variance
    int lastRow = 0;          // n, the last data row taken
    float m0 = 0;
    float tau = 0;
    float sigma = 0;
};

class TracerForm {
public:
    TracerForm();

    std::string works;
    std::array<TracerRow, kTracerRows + 1> rows;  // rows[0] unused: rows are numbered from 1
    TailMode mode = TailMode::UseAll;
    std::string meanTimePanel;
    std::string deviationPanel;
    std::string stagesPanel;
    float tau = 0;
    float sigma = 0;

    // The moments of the rows whose time does not exceed tmax.
    Moments computeMoments(float tmax) const;
    // "&Calculate": fills the three panels, or gives the messages to show.
    std::vector<CalculatorMessage> calculate();
    // "&New".
    void clear();
    // A key typed on a data cell's text.
    static std::string TypeKey(const std::string& text, char key);

    // The data file's text of the works name and the rows up to the first empty time.
    std::string fileText() const;
    // Reads a data file's text ("&New" first); false when it could not be read whole
    // (the rows read up to the fault stay).
    bool loadText(const std::string& text);
    bool loadFile(const std::string& path);
    bool saveFile(const std::string& path) const;
    // Why the last load or save failed, in words with the file and row ("" after a success).
    mutable std::string problem;
    // A read or save error's message with that reason below its text.
    CalculatorMessage failureMessage(const CalculatorMessage& message) const;
};

extern const char* const kTracerHelpText;
extern const char* const kTracerAboutText;
extern const CalculatorMessage kTracerReadError;
extern const CalculatorMessage kTracerSaveError;

}  // namespace velda::calculators
