// The contactors' engine slices, their operation values in force, their
// results lines and view, and the operation grid.

#include "units/biofilm/contactor.h"

#include "units/biofilm/biofilm_schedule.h"
#include "units/framework/results_line_writer.h"

#include "shell/program_state.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/biofilm_tables.h"
#include "units/framework/schedule_in_force.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace velda::frontend {

namespace {

using R = BiofilmRecord;

// Only codes 10 and 11 select the ASM1 layout. Any other number, even an unknown one, falls
// through to the own kinetics' counts in the two functions below, so RegisterProcesses and
// UnpackResults first turn away models for which ModelCode gives 0.
bool Asm1(std::int16_t model) { return model == 10 || model == 11; }
int LayerValues(std::int16_t model) { return Asm1(model) ? 13 : 9; }
int BulkValues(std::int16_t model) { return Asm1(model) ? 13 : 12; }

// The counts a unit's slices are laid out by; none when they fall outside what the record holds.
bool CountsFit(const R& u)
{
    // The lower bounds are needed as well as the product's limit: -2 stages of -3 sectors would
    // multiply to 6 and look acceptable. StateSlice and ResultsBlock index the record by these
    // counts without a test of their own inside the loops.
    return u.NumberOfStages >= 1 && u.SectorsPerDisc >= 1 && u.NumberOfStages * u.SectorsPerDisc <= BiofilmMaxStages &&
           u.BiofilmLayers >= 1 && u.BiofilmLayers <= BiofilmMaxLayers;
}

// Upper and lower case are treated alike, so "Stopped" halts the drive just as "STOPPED" does. Any
// other text, an empty one included, counts as turning.
bool DriveTurns(const R& u)
{
    // A copy is folded to upper case, which leaves the spelling in the record alone. The cast to
    // unsigned char below is required because toupper is undefined for negative char values.
    std::string state = u.DriveState;
    for (char& c : state)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return state != "STOPPED" && state != "FAULT";
}

// The row a unit's reset gives it: what a run without stored rows operates by.
BiofilmOperationRow ResetRow(BiofilmKind kind)
{
    BiofilmOperationRow row;
    row.RPM = 1;
    row.KLa = kind == BiofilmKind::Sbc ? 10.0f : 0.0f;
    return row;
}

}  // namespace

// The engine's code is the kind's type code plus an offset for the model, so model 3 gives type +
// 3. Zero means that the engine has no routine for the model, and callers report it as
// unknownModel.
std::int32_t Contactor::ModelCode(BiofilmKind kind, std::int16_t model)
{
    const std::int32_t type = BiofilmTypeCode(kind);
    switch (model) {
    case 1:
    case 3:
    case 10: return type + model;
    // The collocation form on ASM1 is the second-generation routine, which reads the slice packed here.
    case 11: return type + 12;
    default: return 0;
    }
}

// The engine gets these values by position: nine for the geometry and counts, then the sewage
// parameters from number 1 up. With 20 parameters for the model the slice holds 29 values. A value
// inserted in the middle would shift all those after it.
std::vector<double> Contactor::ParameterSlice(const BiofilmRecord& u)
{
    std::vector<double> p = {static_cast<double>(u.NumberOfStages),
                             u.Diameter,
                             u.Area,
                             u.Submergence,
                             u.TroughVolume,
                             u.TroughArea,
                             static_cast<double>(u.DiscsPerStage),
                             static_cast<double>(u.SectorsPerDisc),
                             static_cast<double>(u.BiofilmLayers)};
    const int n = CalibSwgParamsOfModel(BiofilmKind::Rbc, u.Model);
    for (int i = 1; i <= n; ++i)
        p.push_back(u.Swg(i));
    return p;
}

// Returns pointers into the record instead of values, so that one walk fixes the order both for
// packing the states and for writing the results back. The pointers hold only while the stage
// storage stays in place, and the counts must have passed CountsFit. With the own kinetics, 2
// stages, 1 sector and 5 layers give 2 + 2 * (5 * 9 + 1 + 12) = 118 entries.
std::vector<float*> Contactor::StateSlice(BiofilmRecord& u, int slot)
{
    std::vector<float*> values;
    // Temperature belongs to a stage, not to a compartment: it sits at the index equal to the
    // stage number, and all of them precede the compartments' values. The loop further down reads
    // the same array by compartment number.
    for (int k = 1; k <= u.NumberOfStages; ++k)
        values.push_back(&u.stages.At(k, slot).Temperature);
    const int L = LayerValues(u.Model), B = BulkValues(u.Model);
    for (int k = 1; k <= u.NumberOfStages * u.SectorsPerDisc; ++k) {
        BiofilmStageState& s = u.stages.At(k, slot);
        for (int layer = 1; layer <= u.BiofilmLayers; ++layer)
            for (int n = 1; n <= L; ++n)
                values.push_back(&s.L(layer, n));
        // One film thickness per compartment, between its layers and its bulk liquid.
        values.push_back(&s.Biofilm);
        for (int n = 1; n <= B; ++n)
            values.push_back(&s.C(n));
    }
    return values;
}

// Builds the values that apply at the pass's moment: Unit(1), the speed, four zeros, the remaining
// process parameters and, for the submerged kind, KLa. The length is 6 + 19 = 25 for the own
// kinetics and 6 + 21 = 27 for ASM1, with one more for KLa.
std::vector<double> Contactor::OperationSlice(BiofilmKind kind, const BiofilmRecord& u, const EnginePass& pass)
{
    // Kept as a named local because the reference taken on the next line may be bound to it and
    // has to stay valid until the slice is complete.
    const BiofilmOperationRow fallback = ResetRow(kind);
    const BiofilmOperationRow& row = InForce(u.operation, pass, fallback);
    const bool own = !Asm1(u.Model);
    // The drive state counts for the rotating kind only. A halted drive sends speed 0 to the
    // engine while the schedule row keeps its RPM, so the speed returns once the state changes.
    const bool turns = kind == BiofilmKind::Sbc || DriveTurns(u);
    std::vector<double> values = {u.Unit(1), turns ? row.RPM : 0.0, 0, 0, 0, 0};
    // The own kinetics take no parameters 8 and 14, and no gap is left for them: Unit(9) directly
    // follows Unit(7). ASM1 sends all 21.
    for (int n = 2; n <= 22; ++n)
        if (!own || (n != 8 && n != 14))
            values.push_back(u.Unit(n));
    // Appended last so that the positions before it are the same for both kinds.
    if (kind == BiofilmKind::Sbc)
        values.push_back(row.KLa);
    return values;
}

// Registers the units that are not deleted in record order and stops at the first one that fails,
// returning its message. Zero means that all were accepted.
MessageNumber Contactor::RegisterProcesses(EnginePass& pass)
{
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        // The hook receives the unit itself and may change it, so it has to run before the model
        // code, the counts and the parameters are read.
        Declared().beforeRegister(unit);
        const std::int32_t code = ModelCode(kind_, unit.Model);
        if (code == 0 || !CountsFit(unit))
            return Declared().unknownModel;
        std::vector<double> states;
        // Any state set other than EndSlot starts from the StartSlot values. The pointers are read
        // out into doubles here, in the order in which UnpackResults later writes them back.
        for (const float* value : StateSlice(unit, pass.stateSet == EndSlot ? EndSlot : StartSlot))
            states.push_back(*value);
        // Three output places, zero at the start; UnpackResults takes the same number back.
        const std::vector<double> outputs(3, 0.0);
        const LinkId inlets[] = {unit.LinkIDs[biofilm_link::Inlet]};
        const LinkId outlets[] = {unit.LinkIDs[biofilm_link::Outlet]};
        if (MessageNumber status =
                RegisterUnit(pass, unit.ID, TypeCode(), inlets, outlets, code, ParameterSlice(unit), states, outputs))
            return status;
    }
    return 0;
}

// PackUnitOperation is passed no unit ID here, so the walk and the skipping of deleted units
// should stay the same as in RegisterProcesses.
MessageNumber Contactor::PackOperation(EnginePass& pass)
{
    for (R& unit : Units())
        if (!unit.IsDeleted())
            PackUnitOperation(pass, OperationSlice(kind_, unit, pass));
    return 0;
}

// The reverse of registration: the engine's states go into each unit's EndSlot, whatever slot the
// pass started from. StartSlot is left as it was.
MessageNumber Contactor::UnpackResults(EnginePass& pass)
{
    for (R& unit : Units()) {
        if (unit.IsDeleted())
            continue;
        // Tested again because StateSlice is about to index by the counts, and a wrong count would
        // also ask for the wrong number of states.
        if (ModelCode(kind_, unit.Model) == 0 || !CountsFit(unit))
            return Declared().unknownModel;
        // The three outputs are taken from the results, but their values are not stored in the
        // unit.
        pass.ResultsOf(unit.ID, TypeCode()).outputs.Take(3);
        const std::vector<float*> targets = StateSlice(unit, EndSlot);
        const std::span<const double> states =
            pass.ResultsOf(unit.ID, TypeCode()).states.Take(static_cast<std::int32_t>(targets.size()));
        // Bounded by both sizes: if fewer states arrive than there are targets, the remaining
        // fields keep what they held.
        for (std::size_t i = 0; i < targets.size() && i < states.size(); ++i)
            *targets[i] = static_cast<float>(states[i]);
    }
    return 0;
}

std::string Contactor::ResultsBlock(const BiofilmRecord& u, int slot, double elapsedHours)
{
    std::string text;
    if (!CountsFit(u))
        return text;
    const int L = LayerValues(u.Model), B = BulkValues(u.Model);
    for (int k = 1; k <= u.NumberOfStages; ++k)
        for (int sector = 1; sector <= u.SectorsPerDisc; ++sector) {
            const BiofilmStageState& s = u.stages.At(ContactorCompartment(k, sector, u.SectorsPerDisc), slot);
            ResultsLine bulk;
            bulk.Double(elapsedHours).Integer(k).Integer(sector).Integer(1);
            for (int n = 1; n <= B; ++n)
                bulk.Single(s.C(n));
            bulk.Single(s.Biofilm);
            text += bulk.Text();
            for (int layer = 1; layer <= u.BiofilmLayers; ++layer) {
                ResultsLine line;
                line.Double(elapsedHours).Integer(k).Integer(sector).Integer(layer + 1);
                for (int n = 1; n <= L; ++n)
                    line.Single(s.L(layer, n));
                // The own kinetics' layers hold 9 values against 12 in the bulk: the columns line up.
                if (L < B)
                    line.Item("0,0,0");
                // The thickness is repeated on each layer's line, which gives it as many columns
                // as the bulk line: 4 + 9 + 3 + 1 = 17 for the own kinetics, as in 4 + 12 + 1.
                line.Single(s.Biofilm);
                text += line.Text();
            }
        }
    return text;
}

MessageNumber Contactor::WriteResultsLine(int slot)
{
    // Any slot other than StartSlot is read as EndSlot, so the stage array is indexed with one of
    // these two only.
    const int block = slot == StartSlot ? StartSlot : EndSlot;
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const R&) { return false; },
        [&](R& unit, std::ostream& out) { out << ResultsBlock(unit, block, Services().elapsedHours()); });
}

// Gives 0 without opening a view when the unit is not found or its model is not declared.
MessageNumber Contactor::ShowResults(UnitId id)
{
    R* unit = Units().Find(id);
    const auto* model = unit != nullptr ? ModelOf(unit->Model) : nullptr;
    if (model == nullptr)
        return 0;
    const ProgramState* state = Services().state;
    UnitResultsView view;
    view.typeCode = TypeCode();
    view.unitName = unit->Name;
    view.file = Services().resultsFilePath(
        Declared().resultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                  state != nullptr ? state->currentRunId : RunId{0}, unit->ID));
    view.layout = UnitResultsView::Layout::Sector;
    view.stages = unit->NumberOfStages;
    view.sectors = unit->SectorsPerDisc;
    view.layers = unit->BiofilmLayers + 1;
    // Items are numbered from 1. A place of 0 or beyond the list falls back to the text declared
    // with the column.
    for (const auto& [text, place] : model->resultsColumns) {
        const DialogItems& items = Items(place.owner, place.number);
        view.columnNames.push_back(place.item >= 1 && static_cast<std::size_t>(place.item) <= items.size()
                                       ? items[static_cast<std::size_t>(place.item - 1)].Prompt
                                       : text);
    }
    view.formats.assign(view.columnNames.size(), "0.00");
    return Services().showResults(view);
}

// Works on a table copied from the schedule and writes the record only at the end, so every exit
// with 0 leaves the rows untouched. FlagTrue means that they were replaced.
int Contactor::EditOperationGrid(BiofilmRecord& unit, BiofilmKind kind)
{
    const bool sbc = kind == BiofilmKind::Sbc;
    const std::size_t columns = sbc ? 5 : 4;
    DialogItems items = Items(static_cast<std::int16_t>(TypeCode()), 10);
    // Checked before the resize, which would otherwise pad a short list with empty items and hide
    // the shortfall.
    if (items.size() < columns)
        return 0;
    items.resize(columns);
    constexpr std::size_t GridRows = 11;
    // Offers at least 11 rows but never fewer than are stored: 3 rows give a grid of 11 with 8
    // blank ones, 15 rows give 15.
    const std::size_t rows = std::max(GridRows, unit.operation.rows.size());
    std::vector<std::string> titles = ScheduleRowTitles(rows);
    // The column order here has to match the dialog items and the reading back below; both checks
    // on the speed rely on RPM being column 1.
    auto cellsOf = [sbc](const BiofilmOperationRow& row) {
        return sbc ? std::vector<float>{row.Hours, row.RPM, row.KLa, row.MetalDose, row.MetalFlow}
                   : std::vector<float>{row.Hours, row.RPM, row.MetalDose, row.MetalFlow};
    };
    DialogTable table(rows, DialogValues(columns));
    for (std::size_t r = 0; r < unit.operation.rows.size(); ++r) {
        const std::vector<float> cells = cellsOf(unit.operation.rows[r]);
        for (std::size_t c = 0; c < columns; ++c)
            table[r][c] = DialogValue(cells[c]);
    }
    // A rotating contactor turns at 0 or more, a submerged one's speed is above 0.
    const auto refuses = [sbc](const DialogValues& record) {
        const float rpm = ScheduleCell(record, 1);
        return sbc ? rpm <= 0 : rpm < 0;
    };
    const MessageNumber speedRefused = sbc ? 12288 : 12258;
    ScheduleTableCheck check;
    for (;;) {
        if (Services().showGrid("Operation data", items, titles, table, static_cast<std::int16_t>(TypeCode() + 10),
                                ReadOnlyRun()) != 1)
            return 0;
        check = CheckScheduleTable(table, columns, refuses);
        if (check.orderError) {
            ShowMessage(32200);  // the records out of order are left out, the rest is stored
            break;
        }
        if (!check.valueError)
            break;
        // The grid comes back as corrected, until the speed is right or the person cancels.
        if (ShowMessage(speedRefused) != 1)
            return 0;
    }
    const BiofilmOperationRow reset = ResetRow(kind);
    std::vector<BiofilmOperationRow> accepted;
    // The kept entries are row numbers of the grid, and the rows are packed together as they are
    // stored: kept rows 0, 2 and 3 get the time indices 0, 1 and 2.
    for (std::size_t r : check.kept) {
        const DialogValues& record = table[r];
        // A row slot keeps what the grid does not show of it.
        const std::size_t slot = accepted.size();
        BiofilmOperationRow row = slot < unit.operation.rows.size() ? unit.operation.rows[slot] : reset;
        row.TimeIndex = static_cast<std::int16_t>(slot);
        row.Hours = ScheduleCell(record, 0);
        row.RPM = ScheduleCell(record, 1);
        // KLa takes column 2 for the submerged kind and moves the dose and the flow to 3 and 4;
        // without it they are read from 2 and 3.
        std::size_t next = 2;
        if (sbc)
            row.KLa = ScheduleCell(record, next++);
        row.MetalDose = ScheduleCell(record, next++);
        row.MetalFlow = ScheduleCell(record, next);
        accepted.push_back(row);
    }
    unit.operation.rows = std::move(accepted);
    return FlagTrue;
}

}  // namespace velda::frontend
