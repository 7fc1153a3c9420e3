#pragma once
// The grids of the study windows: a parameter grid (a unit, its stage, the
// parameter and its bounds, in optimisation a cost weight) and an output grid
// (a stream or process output, with measured values or constraint bounds).
// Each row's lists follow the unit or stream chosen in it; the rows are handed
// to the studies as cell texts and list positions.

#include "units/framework/study_lists.h"
#include "calibration/study_messages.h"
#include "calibration/study_rows.h"

#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QDialogButtonBox;

namespace velda::frontend::calibration {

struct StudyWorks {
    const PositionList<FlowsheetProcess>* processes = nullptr;
    const PositionList<FlowstreamLink>* links = nullptr;
    bool usUnits = false;
    // The windows' messages by catalogue number (the answer) and their Help topics; none when not given.
    std::function<int(MessageNumber)> ask;
    std::function<void(int topic)> help;
    WorksNames Names() const { return {processes, links}; }
};

// The text of a cell: a list cell's chosen item or a text cell's text.
std::string CellText(const QTableWidget& grid, int row, int column);
// A list cell's chosen position (0 when nothing is chosen or the cell holds text).
int CellIndex(const QTableWidget& grid, int row, int column);
QComboBox* ListCell(QTableWidget& grid, int row, int column, const std::vector<std::string>& items);
void SetCellText(QTableWidget& grid, int row, int column, const std::string& text);

// A Help button in the box that opens the topic through the works' help, when it has one.
void OfferHelp(QDialogButtonBox& box, const StudyWorks& works, int topic);

// A grid of the study windows: entering an unused row below a used one (a
// click in it, or the start of editing one of its cells, not the cursor passing
// through it with Tab or the arrows), and the Delete key in a row, are told to
// the grid, whether the cell is a list or a text.
class StudyGrid : public QTableWidget {
public:
    using QTableWidget::edit;
    using QTableWidget::QTableWidget;

protected:
    // The lists of the row's cells tell the grid of entering and of Delete.
    void watch(int row, int column);
    virtual void rowEntered(int row) = 0;
    virtual void deleteKey(int row, int column) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};

class ParameterGrid final : public StudyGrid {
public:
    ParameterGrid(const StudyWorks& works, UnitListFor dialog, int rows, QWidget* parent = nullptr);
    std::vector<ParameterRow> Rows() const;
    // Fills a row as a person would: the unit, then its stage and parameter by position.
    void SetRow(int row, const ParameterRow& values);
    // When set, a unit chosen in a row is told here instead of filling the row's lists from the works.
    std::function<void(int row)> unitChosenElsewhere;

private:
    void unitChosen(int row);
    // An unused row below a used one takes its unit, stage and parameter (not its bounds).
    void rowEntered(int row) override;
    // Delete in the unit, stage or parameter empties the row.
    void deleteKey(int row, int column) override;
    StudyWorks works_;
    UnitListFor dialog_;
    bool weight_;
};

// The output grid of the data entry (time and observed value first) or
// constraint window (bounds and weight last), or the sensitivity outputs
// (no numbers).
enum class OutputGridFor { Data, Constraint, Sensitivity };

class OutputGrid final : public StudyGrid {
public:
    OutputGrid(const StudyWorks& works, OutputGridFor use, int rows, QWidget* parent = nullptr);
    std::vector<OutputRow> Rows() const;
    void SetRow(int row, const OutputRow& values);
    // The names of a kind (0 streams, 1 processes), as its name lists offer them.
    std::vector<std::string> Names(int kind) const;
    int kindColumn() const noexcept { return first_; }

private:
    void kindChosen(int row);
    void nameChosen(int row);
    // A row without numbers and with its lists untouched takes the kind, name, stage and output of the row above.
    void rowEntered(int row) override;
    // Delete in the lists (data) or in the kind, name or stage (constraints) empties the row.
    void deleteKey(int row, int column) override;
    bool unused(int row) const;
    int numberColumn(const char* which) const;
    StudyWorks works_;
    OutputGridFor use_;
    int first_;  // the kind column; name, stage and output follow it
};

}  // namespace velda::frontend::calibration
