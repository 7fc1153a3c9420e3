#pragma once
// The graph windows of a sensitivity study: one results window per collected
// output, opened as the study lays out its tables and drawn again after every
// point, so the person watches the series grow. A window closed while the
// study runs is no longer written to; the others stay open afterwards.

#include "calibration/sensitivity_study.h"
#include "results/viewer/ui/unit_results_commands.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class QChart;

namespace velda::frontend::calibration {

// The results grid (date, elapsed time and one column per title) and the
// statistics grid (mean, minimum, maximum, standard deviation per column).
ResultsGrid SensitivityResultsGrid(const SensitivityTable& table, DateTimeSerial start, const std::string& dateFormat);
ResultsGrid SensitivityStatisticsGrid(const SensitivityTable& table);

// A table's chart as its graph window shows it: one line series per run (or
// per value of the second parameter) in the chart's own colours, with their
// legend, the output as the y-axis title and the study's footer as the title;
// a time series runs from the run's start in hours on round steps.
QChart* SensitivityChart(const SensitivityTable& table);
// That chart drawn into a PNG file; false when it could not be written.
bool WriteSensitivityChartImage(const SensitivityTable& table, const QString& file);

// Draws a table into a results window: its two grids and its chart, one line
// series per run (or per value of the second parameter), with the study's footer.
void PresentSensitivityTable(ui::ResultsWindow& window, const SensitivityTable& table, DateTimeSerial start,
                             const std::string& dateFormat);

class SensitivityGraphWindows {
public:
    SensitivityGraphWindows(ui::ViewerWindows windows, DateTimeSerial start, std::string dateFormat);
    // What SensitivityInput::tableChanged calls: the window opens at once and
    // is drawn again at most a few times a second, since every drawing redoes
    // the whole grids and chart.
    void Show(std::size_t output, const SensitivityTable& table);
    // After the study: every window drawn with its table as the study left it.
    void Finish(const std::vector<SensitivityTable>& tables);
    // The slot of an output's window; 0 when it has none (never opened, or closed).
    std::int16_t Slot(std::size_t output) const;

private:
    void draw(std::size_t output, const SensitivityTable& table);
    ui::ViewerWindows windows_;
    DateTimeSerial start_;
    std::string dateFormat_;
    std::map<std::size_t, std::int16_t> slots_;
    std::map<std::size_t, QElapsedTimer> drawn_;
    // Outputs whose window has gone; shared with the windows' detach, which may come after the study.
    std::shared_ptr<std::map<std::size_t, bool>> closed_;
};

}  // namespace velda::frontend::calibration
