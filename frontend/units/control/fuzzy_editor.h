#pragma once
// The fuzzy-logic editor (frmFuzzy) as a model without widgets: the inputs,
// outputs and rules grids with the lists of their cells, the settings, and the
// steps that the grids' events take. A view shows the cells and hands every
// choice, text, click and Delete key to the model; loading from and storing into
// a controller's record are the model's too.

#include "units/control/fuzzy_logic.h"

#include <string>
#include <vector>

namespace velda::frontend {

// A grid cell: a number cell has no list; a list cell's text is its chosen
// entry, empty while none is chosen.
struct FuzzyCell {
    std::vector<std::string> list;
    std::string text;

    // The chosen entry's position in the list, -1 when none is chosen.
    int Choice() const;
    bool operator==(const FuzzyCell&) const = default;
};

using FuzzyGridRow = std::vector<FuzzyCell>;

enum class FuzzyGrid { Inputs, Outputs, Rules };

inline constexpr int FuzzyInputColumns = 14;     // type, name, stage, determinand, min, max, 8 set bounds
inline constexpr int FuzzyOutputColumns = 9;     // name, stage, parameter, min, max, 4 changes
inline constexpr int FuzzyRuleFixedColumns = 2;  // output, change; then one per input

// The nine quantities a stream input offers, in their codes' order.
const std::vector<std::string>& FuzzyStreamDeterminands();

class FuzzyEditor {
public:
    FuzzyEditor(const Flowsheet& flowsheet, bool readOnly);

    // LoadEditor: the form filled from the record, the rules grid built from
    // the inputs and outputs loaded.
    void Load(const FuzzyLogicRecord& unit);
    // StoreEditor: the form read back into the record.
    void Store(FuzzyLogicRecord& unit) const;

    // Rows and columns from 0. Choices in list cells run the grid's steps: a
    // type change in the inputs grid, a name change in either.
    void Choose(FuzzyGrid grid, int row, int column, int position);
    // A number cell's text (a list cell takes it as its choice when the list holds it).
    void SetText(FuzzyGrid grid, int row, int column, const std::string& text);
    // A click: a row below the first whose first cell is empty becomes a copy of the row above.
    void Click(FuzzyGrid grid, int row);
    // The Delete key: every cell of the rows first to last is emptied.
    void ClearRows(FuzzyGrid grid, int first, int last);

    // Builds the rules grid's columns and lists from the inputs rows with a
    // type and the outputs rows with a name; the view calls nothing else to
    // change the columns, so inputs added while the editor is open get their
    // columns the next time it opens.
    void UpdateRules();

    const std::vector<FuzzyGridRow>& Rows(FuzzyGrid grid) const;
    // The inputs-grid row (from 0) behind each rule input column.
    const std::vector<int>& RuleInputRows() const noexcept { return ruleInputRows_; }
    // "Input #" and the inputs-grid row number, for each rule input column.
    std::vector<std::string> RuleInputTitles() const;

    std::string samplingInterval;
    int domainMethod = 0;  // 0 "Triangular", 1 "Rectangular"
    int outputRule = 1;    // 0 "Relative", 1 "Absolute"
    bool ReadOnly() const noexcept { return readOnly_; }
    bool Cancelled() const noexcept { return cancelled_; }
    void Close(bool cancelled) { cancelled_ = cancelled; }

    // The units the grids offer: live processes of the types a controller can
    // measure and drive, in flowsheet order; and the live liquid streams.
    const std::vector<std::string>& EligibleUnits() const noexcept { return units_; }
    const std::vector<std::string>& Streams() const noexcept { return streams_; }

private:
    std::vector<FuzzyGridRow>& Grid(FuzzyGrid grid);
    void InputTypeChanged(int row);
    void NameChanged(FuzzyGrid grid, int row);
    const FlowsheetProcess* ProcessNamed(const std::string& name) const;

    const Flowsheet& flowsheet_;
    bool readOnly_ = false;
    bool cancelled_ = true;
    std::vector<std::string> units_;
    std::vector<std::string> streams_;
    std::vector<FuzzyGridRow> inputs_;
    std::vector<FuzzyGridRow> outputs_;
    std::vector<FuzzyGridRow> rules_;
    std::vector<int> ruleInputRows_;
};

}  // namespace velda::frontend
