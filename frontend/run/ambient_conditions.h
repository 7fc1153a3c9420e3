#pragma once
// AmbientConditions: the weather table of the open run (records over the year
// with the air temperature range, the morning and afternoon humidity and the
// ground temperature range), kept in memory, stored per run in "Ambient Data",
// edited in the "Ambient conditions" window, and handed to the engine as the
// parameters of the ambient unit, which is always process 1.

#include "run/current_run.h"
#include "shell/message_catalogue.h"
#include "units/framework/engine_arrays.h"
#include "units/framework/unit_ids.h"

#include <SQLiteCpp/Database.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr std::int32_t AmbientModelCode = VELDA_MODEL_AMBIENT;
inline constexpr int AmbientColumns = 7;
inline constexpr int AmbientDefaultRecords = 12;

// A value of the rows in use that is not a number, on OK of the window.
inline constexpr MessageNumber AmbientValueNotNumber = 32304;

// One record: hours from 1 January 00:00, then the six values of the window's columns.
struct AmbientRecord {
    double ElapsedHours = 0;
    double MinTemp = 0;
    double MaxTemp = 0;
    double RelHumidAM = 0;
    double RelHumidPM = 0;
    double GroundTempMin = 0;
    double GroundTempMax = 0;

    // Column c, 1 to 7, in the order of the window and the engine block.
    double& Column(int c);
    double Column(int c) const;
    bool operator==(const AmbientRecord&) const = default;
};

// The window's grid: one row of seven texts per line, empty cells as "".
using AmbientGrid = std::vector<std::array<std::string, AmbientColumns>>;

// The headings of the window's seven columns.
const std::array<std::string, AmbientColumns>& AmbientHeadings();

class AmbientConditions {
public:
    // Shows the window modally with the grid; true on OK (the grid then holds what was typed).
    using ShowWindow = std::function<bool(AmbientGrid& grid)>;

    explicit AmbientConditions(std::function<SQLite::Database&()> worksDatabase);

    // N; 0 while no table is loaded.
    int Count() const noexcept { return static_cast<int>(records_.size()); }
    const std::vector<AmbientRecord>& Records() const noexcept { return records_; }
    void SetRecords(std::vector<AmbientRecord> records) { records_ = std::move(records); }

    // The twelve records of the default year.
    void SetDefaults();
    // The run's rows in ID order; no row, or any failure, gives the defaults.
    void ReadRunData(WorksId works, RunId run);
    // Replaces the run's rows by one row per record. A failure stops the writing
    // without a message (the old rows are gone by then, as the writer always was).
    void WriteRunData(WorksId works, RunId run);
    // Failures reach the caller.
    void DeleteRunData(WorksId works, RunId run);
    void DeleteWorksData(WorksId works);

    // The grid the window opens with: the defaults first when nothing is loaded.
    AmbientGrid EditGrid();
    // OK of the window: N becomes the last row that holds any text, and rows 1
    // to N become the records (the lists grow to hold them). A cell of those rows
    // that is not a number refuses the whole grid with AmbientValueNotNumber and
    // leaves the records as they were.
    MessageNumber AcceptEdit(const AmbientGrid& grid);
    // The "&Ambient" command of the flowsheet: the window until OK is accepted or
    // Cancel is pressed; a refused grid shows its message and the window again.
    // True when the records changed.
    bool Edit(const ShowWindow& window, const std::function<void(MessageNumber)>& showMessage);

    // The engine block: N, the start as a day number, 1 January 00:00 of its year
    // as a day number, then the seven columns of N values each.
    std::vector<double> EngineBlock(DateTimeSerial runStart) const;
    // Pass 1: process 1 (no streams, ModelCode 30000) with its parameter block;
    // the defaults first when nothing is loaded. No process-map entry.
    void RegisterProcesses(EnginePass& pass, DateTimeSerial runStart);
    // Pass 2: the counter moves to the ambient unit, whose first operation value is 1.
    void PackOperation(EnginePass& pass);

private:
    std::function<SQLite::Database&()> worksDatabase_;
    std::vector<AmbientRecord> records_;
};

}  // namespace velda::frontend
