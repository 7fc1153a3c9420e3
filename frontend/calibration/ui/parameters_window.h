#pragma once
// The parameter windows of the studies: frmParameters (calibration: unit,
// stage, parameter and bounds, with the Link command that lets mirror units
// take a row's value) and frmOptimParam (the same with a cost weight), and
// frmSlavedParameters, the mirror units and stages of one row.

#include "calibration/ui/study_grids.h"

#include <QDialog>

namespace velda::frontend {
class SetterTargetForm;
}

namespace velda::frontend::calibration {

class ParametersWindow final : public QDialog {
public:
    ParametersWindow(const StudyWorks& works, UnitListFor dialog, QWidget* parent = nullptr);
    // The parameter setter's instance: three columns (unit, stage, parameter)
    // and ten rows, no Link or Help; its rows show the setter's form and pass
    // every choice on to it.
    explicit ParametersWindow(SetterTargetForm& form, QWidget* parent = nullptr);
    ParameterGrid& grid() { return *grid_; }
    // The links made so far, in the order they were made.
    const std::vector<LinkRow>& links() const noexcept { return links_; }
    // Adds the mirrors chosen for a row (from 1); a mirror and stage chosen
    // twice in one command count once, as do those the row already has.
    void AddLinks(int masterRow, const std::vector<LinkRow>& chosen);

private:
    void linkCommand();
    void showSetterRow(SetterTargetForm& form, int row);
    StudyWorks works_;
    ParameterGrid* grid_ = nullptr;
    std::vector<LinkRow> links_;
};

class SlavedParametersWindow final : public QDialog {
public:
    // The mirrors offered: the other live units of the master's type and model.
    SlavedParametersWindow(const StudyWorks& works, const FlowsheetProcess& master, QWidget* parent = nullptr);
    QTableWidget& grid() { return *grid_; }
    bool noSlaves() const noexcept { return noSlaves_; }
    std::vector<LinkRow> Chosen(int masterRow) const;

private:
    StudyWorks works_;
    QTableWidget* grid_ = nullptr;
    bool noSlaves_ = true;
};

}  // namespace velda::frontend::calibration
