#pragma once
// The roles both pumps share, defined out of the class (included by pumps.h).

#include "units/energy/pumps.h"

#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "works/works_results_files.h"

namespace velda::frontend {

template <class Record>
void PumpModule<Record>::TakeMasterBlock(Record& unit)
{
    this->PullFromMaster(unit, [](const Record& master, Record& to) {
        to.calibration = master.calibration;
        if constexpr (requires { to.tank; })
            to.tank = master.tank;
    });
}

template <class Record>
std::string PumpModule<Record>::ResultFileName(WorksId works, RunId run, UnitId unit) const
{
    const auto worksCode = ThreeDigitCode(works);
    const auto runCode = RunCode(run);
    const auto unitCode = ThreeDigitCode(unit);
    if (!worksCode || !runCode || !unitCode)
        return {};
    return *worksCode + *runCode + *unitCode + "." + ResultFileCode(this->TypeCode());
}

template <class Record>
MessageNumber PumpModule<Record>::WriteResultsLine(int)
{
    for (Record& unit : this->Units()) {
        if (unit.IsDeleted() || unit.ResultsFileNumber <= 0)
            continue;
        std::ostream* out = this->Services().resultsFile(unit.ResultsFileNumber);
        if (out == nullptr) {
            this->ShowMessage(error_numbers::BadFileNameOrNumber);
            return error_numbers::BadFileNameOrNumber;
        }
        *out << PumpResultsLine(unit, this->Services().elapsedHours());
        out->flush();
        if (!*out) {
            this->ShowMessage(error_numbers::DiskFull);
            return error_numbers::DiskFull;
        }
    }
    return 0;
}

template <class Record>
MessageNumber PumpModule<Record>::ShowResults(UnitId id)
{
    const Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return 0;
    const ProgramState* state = this->Services().state;
    UnitResultsView view;
    view.typeCode = this->TypeCode();
    view.unitName = unit->Name;
    view.stages = 1;
    view.file =
        this->Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                        state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    view.columnNames = PumpResultsTitles();
    view.formats.assign(view.columnNames.size(), "0.0");
    return this->Services().showResults(view);
}

template <class Record>
int PumpModule<Record>::EditCurve(Record& edited, const std::string& title, std::int16_t owner, std::int16_t help)
{
    DialogItems items = this->Items(owner, 10);
    if (items.size() < 3)
        return 0;
    items.resize(3);
    std::vector<std::string> titles;
    for (std::size_t r = 1; r <= PumpCurveCapacity; ++r)
        titles.push_back("Setting" + std::to_string(r));
    DialogTable table(PumpCurveCapacity, DialogValues(3, DialogValue(std::string())));
    const int count = std::clamp(static_cast<int>(edited.CurvePointCount), 0, static_cast<int>(PumpCurveCapacity));
    for (int k = 0; k < count; ++k) {
        const PumpCurvePoint& p = edited.CurvePoints[static_cast<std::size_t>(k)];
        table[static_cast<std::size_t>(k)] = {DialogValue(p.Flow), DialogValue(p.Head), DialogValue(p.Eff)};
    }
    auto blank = [](const DialogValue& v) { return v.isEmpty() || v.text().empty(); };
    for (;;) {
        if (this->Services().showGrid(title, items, titles, table, help, this->ReadOnlyRun()) != 1)
            return 0;
        std::vector<PumpCurveGridRow> grid;
        for (const DialogValues& row : table) {
            PumpCurveGridRow cells;
            for (std::size_t c = 0; c < 3 && c < row.size(); ++c)
                if (!blank(row[c]))
                    cells[c] = static_cast<float>(row[c].number());
            grid.push_back(cells);
        }
        const PumpCurveOutcome outcome = AcceptPumpCurve(std::move(grid), edited);
        if (!outcome.invalidSequence)
            return FlagTrue;
        this->ShowMessage(pump_message::InvalidSequence);
        for (std::size_t r = 0; r < outcome.grid.size() && r < table.size(); ++r)
            for (std::size_t c = 0; c < 3; ++c)
                if (outcome.grid[r][c])
                    table[r][c] = DialogValue(*outcome.grid[r][c]);
    }
}

}  // namespace velda::frontend
