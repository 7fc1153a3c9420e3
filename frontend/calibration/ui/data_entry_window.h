#pragma once
// The measured data of a calibration (frmDataEntry) and the constraints of an
// optimisation (frmConstraint): an output grid with OK. The data window also
// saves and opens its rows as a ".cal" file and imports a plain data file's
// times and values into the rows from the one the cursor is on.

#include "calibration/measured_data_files.h"
#include "calibration/ui/study_grids.h"

#include <QDialog>

#include <filesystem>

namespace velda::frontend::calibration {

class DataEntryWindow final : public QDialog {
public:
    DataEntryWindow(const StudyWorks& works, OutputGridFor use, QWidget* parent = nullptr);
    OutputGrid& grid() { return *grid_; }

    // The rows as .cal records (those with a time), and back.
    std::vector<CalRecord> Records() const;
    void SetRecords(const std::vector<CalRecord>& records);
    // The file commands without their file dialogs; false with a message text on failure.
    bool SaveCalFile(const std::filesystem::path& file, std::string& failure) const;
    bool OpenCalFile(const std::filesystem::path& file, std::string& failure);
    // Times and values of a data file's lines into the rows from row on,
    // taking the row above's kind, name, stage and output.
    bool ImportDataFile(const std::filesystem::path& file, int row, std::string& failure);

private:
    void fileCommand(int which);
    OutputGrid* grid_ = nullptr;
};

}  // namespace velda::frontend::calibration
