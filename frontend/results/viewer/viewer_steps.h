#pragma once
// The steps that the unit results viewer and the layered views share: opening
// the file, the view choice, the results window, the failure path, and the
// cell writing that counts what a grid could not take.

#include "results/viewer/unit_results_viewer.h"
#include "shell/file_door.h"

#include <memory>
#include <optional>

namespace velda::frontend::viewer_steps {

struct ReadFailure {
    MessageNumber number;
};

// The statistics of one determinand at one index: sum, minimum and maximum of
// the records read (the sum in double precision).
struct Statistic {
    double sum = 0;
    double minimum = 0;
    double maximum = 0;
    bool seen = false;
    void Add(double v);
};

// The opened file, or the result to give: 32317 (said) when it cannot be
// opened, 32316 (not said) when it holds no field.
struct OpenedFile {
    std::unique_ptr<RegularFileStream> in;
    std::unique_ptr<ResultsFieldReader> fields;
    MessageNumber result = 0;
};
// The line under that message when the file is not there at all.
std::string ResultsNotProducedLine(const std::filesystem::path& file);
OpenedFile OpenResults(const std::filesystem::path& file, const ResultsViewerPorts& ports);

// The view dialog, preset to the second view: the chosen view mode, or none when cancelled.
std::optional<std::int16_t> ChooseView(const std::string& unitName, const ResultsViewerPorts& ports);

// "unit:run:works".
std::string WindowCaption(const std::string& unitName, const ResultsViewerPorts& ports);

// Writes one cell; a cell the grid cannot take is counted, not said.
void Cell(ResultsDocument& document, ResultsGrid& grid, const std::string& text, std::int32_t row, int column);
void Width(ResultsGrid& grid, int column, int width);

// The failure path: the failure's own message, then 32316; the window keeps what it holds.
MessageNumber Fail(const ReadFailure& failure, std::int16_t slot, ResultsDocument& document,
                   const ResultsViewerPorts& ports);
// The last steps: the window shown for its view, the status text "Ready" (and what was left out).
void Finish(std::int16_t slot, ResultsDocument& document, const ResultsViewerPorts& ports);

void Status(const ResultsViewerPorts& ports, const std::string& text);

constexpr int StatisticsLabelWidth = 2500 + 15;  // one screen pixel is 15 twips

}  // namespace velda::frontend::viewer_steps
