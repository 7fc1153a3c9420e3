#pragma once
// The grid of the blower's and the surface aerator's forms: one row per
// aeration row, its first columns drop-down lists (the works' aeration units,
// the stages of the unit chosen, a fixed list), switches shown as check boxes,
// number cells; the Delete key removes the current row and the rows below move up.

#include "units/energy/aeration_rows.h"

#include <QTableWidget>

#include <string>
#include <vector>

namespace velda::frontend {

struct AerationGridColumn {
    enum class Kind { Number, Units, Stages, List, Switch };
    QString heading;
    Kind kind = Kind::Number;
    QStringList list;  // the entries of a List column
};

class AerationRowGrid final : public QTableWidget {
public:
    AerationRowGrid(int rows, std::vector<AerationGridColumn> columns, AerationChoices units, QWidget* parent);

    // A row's cells as the form's text: a list cell its entry, empty when none is
    // chosen; a switch "1" when on, else empty.
    std::vector<std::string> RowTexts(int row) const;
    void SetRowTexts(int row, const std::vector<std::string>& texts);
    // Removes the row; the rows below move up and the last row is empty.
    void DeleteRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetCell(int row, int column, const std::string& text);
    // Gives the row's stage list the stages of the unit chosen in it, keeping a stage still offered.
    void UpdateStages(int row);

    std::vector<AerationGridColumn> columns_;
    AerationChoices units_;
};

}  // namespace velda::frontend
