// The rules that are the FST tank's own: its defaults, the calibration shared
// with a master unit, the pre-run check and its warnings about sludge flows.

#include "units/plate_settlers/fst.h"

#include "units/framework/field_findings.h"
#include "shell/user_interface.h"

#include <array>

namespace velda::frontend {

namespace {
// FindingOf starts from 0 as "nothing found", so none of these numbers may be 0. CheckFindingPlace
// switches on the same numbers that Check returns, while InvalidSequence and PumpingConflict come
// up only in EditOperationGrid.
constexpr MessageNumber FeedDepthNotValid = 32626;
constexpr MessageNumber DepthNotValid = 32627;
constexpr MessageNumber AreaNotPositive = 32628;
constexpr MessageNumber StreamNotSet = 32629;
constexpr MessageNumber InvalidSequence = 32200;
constexpr MessageNumber PumpingConflict = 32633;
// Columns 0 to 6 hold the time and sludge cells that go to AcceptOperationGrid, 7 to 10 the
// dosing. ColumnUnits needs one entry for each in the same order, because show and cell index it
// by column.
constexpr std::size_t ScheduleColumns = 11;
// The columns' US conversions: the flows in million gallons a day.
constexpr UsUnit ColumnUnits[] = {UsUnit::None, UsUnit::Flow, UsUnit::None, UsUnit::Flow, UsUnit::None, UsUnit::None,
                                  UsUnit::None, UsUnit::None, UsUnit::None, UsUnit::Flow, UsUnit::None};

void CopyCalibration(const FSTRecord& from, FSTRecord& to) { to.calibration = from.calibration; }

bool IsWedge(const FSTRecord& u) { return u.Shape == static_cast<std::int16_t>(FSTShape::Wedge); }

// The checks in a unit's order; the unit's finding is the last that fails (each
// later check overrides an earlier one), the module's that of the last unit.
MessageNumber FindingOf(const FSTRecord& u)
{
    // For a Sloped or Conical tank, an area of 0 with a depth of 0 ends as DepthNotValid and the
    // feed depth is not tested. An area of 0 with a depth of 4 and a feed depth of 5 ends as
    // FeedDepthNotValid, and the area goes untold.
    MessageNumber found = 0;
    // A Wedge is measured by its diameters, tested further down, so its Area is not looked at
    // here. Because of the else, a missing link is noted only when this area test has not failed.
    if (u.Area <= 0 && !IsWedge(u))
        found = AreaNotPositive;
    else if (u.LinkIDs[fst_link::Inlet] == NoLink || u.LinkIDs[fst_link::Recycle] == NoLink ||
             u.LinkIDs[fst_link::Outlet] == NoLink || u.LinkIDs[fst_link::Waste] == NoLink)
        found = StreamNotSet;
    if (u.Depth <= 0)
        found = DepthNotValid;
    // Equal depths pass: a Sloped tank with Depth 4 and SWD 4 is accepted, with SWD 4.5 it is not.
    // A Conical tank has no test against SWD.
    if (u.Shape == static_cast<std::int16_t>(FSTShape::Sloped) && u.Depth < u.SWD)
        found = DepthNotValid;
    if (IsWedge(u)) {
        if (u.BaseInner <= 0 || u.BaseOuter <= 0 || u.InnerDiam <= 0 || u.OuterDiam <= 0)
            found = AreaNotPositive;
        else if (u.Depth < u.SWD)
            found = DepthNotValid;
    }
    // A feed depth is measured in the tank: a tank of no valid depth is told by its depth.
    if (found != DepthNotValid && (u.FeedDepth <= 0 || u.Depth < u.FeedDepth))
        found = FeedDepthNotValid;
    return found;
}

}  // namespace

// Resets the unit in place and reports true in every case. Name, links, shape and dimensions are
// not touched; the dosing and the Coag values are carried across the reset.
bool FST::Defaults(FSTRecord& unit) const
{
    FSTOperationRow first;
    if (!unit.operation.rows.empty()) {
        // The dosing of the first row stays as it was.
        const FSTOperationRow& kept = unit.operation.rows.front();
        first.DoseType = kept.DoseType;
        first.Dose = kept.Dose;
        first.DoseFlow = kept.DoseFlow;
        first.DoseConc = kept.DoseConc;
    }
    first.RASRatio = 1;
    // The new row holds copies of the dosing values, since the row they came from belongs to the
    // schedule being reset here.
    unit.operation.ResetTo(first);
    for (int layer = 1; layer <= FSTRecord::MaxLayers; ++layer)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            // Layers up to MaxLayers are cleared, not just the NumberOfStages in use, and both end
            // slots are included. Only the fields named here become 0; others of the layer state,
            // such as SolCOD, Temperature and Comp, keep their values.
            SettlerLayerState& s = unit.layers.At(layer, slot);
            s.SolBOD = s.SolNH3 = s.SolNO3 = s.SolPO4 = s.SolO2 = 0;
            s.XBOD = s.XPO4 = s.MLSS = s.NonSettlSolids = 0;
            s.VHets = s.NVHets = s.VAuto = s.NVAuto = 0;
        }
    unit.CalibSwgDefault = FlagTrue;
    unit.CalibUnitDefault = FlagTrue;
    unit.Report = ProcessResultsOption();
    // This must be a copy and not a reference: the next line overwrites the whole set, and the
    // three Coag values are then put back from it.
    const FSTCalibration kept = unit.calibration;
    unit.calibration = FSTCalibration{};
    unit.calibration.Coag1 = kept.Coag1;
    unit.calibration.Coag2 = kept.Coag2;
    unit.calibration.Coag3 = kept.Coag3;
    unit.WastageCntrlPG = 0.01f;
    unit.WastageCntrlIT = 24;
    return true;
}

void FST::WriteUnits(WorksId works)
{
    // The alignment has to come before the base class writes, because reading rebuilds the other
    // depths from Depth and SWD alone. It changes the units in memory too, not just the stored
    // rows.
    for (FSTRecord& unit : Units())
        if (!unit.IsDeleted())
            AlignFSTGeometry(unit);
    DeclaredUnitModule::WriteUnits(works);
}

void FST::PullMasterCalibration(FSTRecord& unit) { PullFromMaster(unit, CopyCalibration); }

void FST::PushMasterCalibration(const FSTRecord& unit) { PushToMaster(unit, CopyCalibration); }

MessageNumber FST::Check() const
{
    MessageNumber verdict = 0;
    // The loop does not stop at the first finding, so with findings in the second and fifth units
    // the fifth one's number is returned.
    for (const FSTRecord& unit : Units())
        if (!unit.IsDeleted())
            if (const MessageNumber found = FindingOf(unit); found != 0)
                verdict = found;
    return verdict;
}

// Finds the tank again by running FindingOf anew, so the units must not have changed since Check.
// A later match overwrites an earlier one, which names the same unit that gave Check its verdict.
// The text stays empty for 0 and for numbers without a case, such as StreamNotSet.
std::string FST::CheckFindingPlace(MessageNumber number) const
{
    std::string place;
    for (const FSTRecord& u : Units()) {
        if (u.IsDeleted() || number == 0 || FindingOf(u) != number)
            continue;
        switch (number) {
        case AreaNotPositive:
            place = "FST sedimentation tank '" + u.Name + "', field " +
                    (IsWedge(u) ? std::string("'Diameters' has one that is 0 or less.")
                                : "'Area' is " + ShortestText(u.Area) + " m2.");
            break;
        case DepthNotValid:
            place = "FST sedimentation tank '" + u.Name + "', field 'Depth' is " + ShortestText(u.Depth) +
                    " m (side-water depth " + ShortestText(u.SWD) + " m).";
            break;
        case FeedDepthNotValid:
            place = "FST sedimentation tank '" + u.Name + "', field 'Feed depth' is " + ShortestText(u.FeedDepth) +
                    " m in a tank " + ShortestText(u.Depth) + " m deep.";
            break;
        default: break;
        }
    }
    return place;
}

// The operation grid: the final settling tank's rule for the sludge columns (an
// empty cell of a kept row takes its default, the entered cells stay, and a pump
// run time longer than its interval brings the grid back as entered), and the
// dosing columns of the rows it keeps.
int FST::EditOperationGrid(FSTRecord& unit)
{
    DialogItems items = Items(FSTTankType, 10);
    if (items.size() < ScheduleColumns)
        return 0;
    items.resize(ScheduleColumns);
    const std::int16_t w = unit.WastageMethod;
    // Recycle is entered either as a flow (0) or as a ratio, so one of these two columns is open
    // at a time. WastageMethod 0 closes the wastage columns, and the setpoint column opens only
    // for methods other than 0 and 1.
    items[1].ItemEnabled = unit.RecycleRateOrRatio == 0;
    items[2].ItemEnabled = unit.RecycleRateOrRatio != 0;
    items[3].ItemEnabled = items[4].ItemEnabled = items[5].ItemEnabled = w != 0;
    items[6].ItemEnabled = w != 0 && w != 1;
    const std::size_t rows = FSTRecord::MaxOperationRows;
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    // The table has the full number of rows whatever the schedule holds; those past the stored
    // rows stay empty for new entries.
    DialogTable table(rows, DialogValues(ScheduleColumns));
    auto show = [this](std::size_t c, float value) { return DialogValue(ToDisplay(ColumnUnits[c], value, UsUnits())); };
    for (std::size_t r = 0; r < unit.operation.rows.size() && r < rows; ++r) {
        const FSTOperationRow& row = unit.operation.rows[r];
        const float values[] = {
            row.Hours,           row.RASFlow,     row.RASRatio, row.WastageFlow, row.WastagePumpRunTime,
            row.WastageInterval, row.MLSSSetpoint};
        for (std::size_t c = 0; c < 7; ++c)
            table[r][c] = show(c, values[c]);
        table[r][7] = DialogValue(row.DoseType == 1 ? "Dose" : "Flow");
        table[r][8] = show(8, row.Dose);
        table[r][9] = show(9, row.DoseFlow);
        table[r][10] = show(10, row.DoseConc);
    }
    for (;;) {
        // Any answer but 1 leaves here with the unit untouched, since its rows are replaced only
        // at the very end.
        if (Services().showGrid("Operation data", items, titles, table, 710, ReadOnlyRun()) != 1)
            return 0;
        // An empty cell gives no value, which keeps it apart from an entered 0:
        // AcceptOperationGrid has to know which cells to fill with defaults.
        auto cell = [this, &table](std::size_t r, std::size_t c) -> std::optional<float> {
            const DialogValue& v = table[r][c];
            if (v.isEmpty() || v.text().empty())
                return std::nullopt;
            return static_cast<float>(FromDisplay(ColumnUnits[c], v.number(), UsUnits()));
        };
        std::vector<OperationGridRow> grid;
        for (std::size_t r = 0; r < table.size(); ++r) {
            OperationGridRow cells;
            for (std::size_t c = 0; c < 7; ++c)
                cells[c] = cell(r, c);
            grid.push_back(cells);
        }
        OperationGridOutcome outcome = AcceptOperationGrid(grid);
        // A faulty time sequence goes first: the pumping conflict is raised only when the sequence
        // is in order.
        if (!outcome.invalidSequence && outcome.pumpingConflict) {
            if (ShowMessage(PumpingConflict) != answer::Ok)
                return 0;
            // Only cells with a value are written back, so empty ones stay empty. The dosing
            // columns are not touched and still hold what was entered when the grid is shown
            // again.
            for (std::size_t r = 0; r < grid.size(); ++r)
                for (std::size_t c = 0; c < 7; ++c)
                    if (grid[r][c])
                        table[r][c] = show(c, *grid[r][c]);
            continue;
        }
        // The message does not end the edit; the rows that were accepted are still stored below.
        if (outcome.invalidSequence)
            ShowMessage(InvalidSequence);
        // The kept rows in grid order: each is the next grid row of its time.
        std::vector<FSTOperationRow> kept;
        // Accepted rows carry no dosing, so it is fetched by matching times, moving forward only.
        // With grid times 0, 5, 3, 8 and accepted rows 0, 5, 8, the last skips the 3 and takes the
        // dosing beside 8. Stepping past each match keeps two rows of equal time from sharing one
        // grid row.
        std::size_t next = 0;
        for (const SecondaryTankOperationRow& accepted : outcome.rows) {
            FSTOperationRow row;
            static_cast<SecondaryTankOperationRow&>(row) = accepted;
            while (next < grid.size() && !(grid[next][0] && *grid[next][0] == accepted.Hours))
                ++next;
            if (next < grid.size()) {
                // Any text other than "Dose", an empty cell included, counts as type 2, and empty
                // dosing amounts become 0.
                row.DoseType = table[next][7].text() == "Dose" ? 1 : 2;
                row.Dose = cell(next, 8).value_or(0.0f);
                row.DoseFlow = cell(next, 9).value_or(0.0f);
                row.DoseConc = cell(next, 10).value_or(0.0f);
                ++next;
            }
            kept.push_back(row);
        }
        unit.operation.rows = std::move(kept);
        return FlagTrue;
    }
}

// Looks at the first operation row alone; a tank without rows is passed over, and one tank can
// give both warnings.
std::vector<std::string> FST::WarnNoSludgeFlows() const
{
    std::vector<std::string> warnings;
    for (const FSTRecord& u : Units()) {
        if (u.IsDeleted() || u.operation.rows.empty())
            continue;
        const FSTOperationRow& first = u.operation.rows.front();
        const std::string start = "Secondary settling tank '" + u.Name + "' ";
        if (first.WastageFlow == 0)
            warnings.push_back(start + "does not appear to have any wastage flow.");
        // RecycleRateOrRatio picks the column that counts: a RASFlow of 0 is no reason to warn
        // while the ratio is in use, nor the reverse.
        if ((u.RecycleRateOrRatio == 0 && first.RASFlow == 0) || (u.RecycleRateOrRatio == 1 && first.RASRatio == 0))
            warnings.push_back(start + "does not appear to have any return sludge flow.");
    }
    return warnings;
}

}  // namespace velda::frontend
