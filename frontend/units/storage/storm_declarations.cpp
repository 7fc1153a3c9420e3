// The declarations that the storm tank and the blind storm tank share.

#include "units/storage/storm_declarations.h"

#include "units/framework/named_values.h"
#include "units/framework/schedule_in_force.h"

#include <limits>

namespace velda::frontend {

namespace {

using R = STORMRecord;
using S = StormState;

// Supplies what both storm tanks are built from: lists of state values for the engine, the results
// line and the initial grid, the run's tables, and the numbers packed for a run. The lists are
// made of accessors that take a unit and a slot and return a reference into that state, so one
// list serves reading and writing. Models 1 and 2 use named members, models 3 and 4 values by
// number, and NumberedValues tells how many. Order carries meaning in these lists, as callers and
// the grid's unit marking go by position. ResetStormRunData gives a new run its starting data.
StormValue Named(float S::*member)
{
    return [member](R& unit, int slot) -> float& { return unit.states.at(static_cast<std::size_t>(slot)).*member; };
}
// The number is captured by value and counts from 1. The slot goes through a checked at, so one
// out of range throws instead of reading beyond the states.
StormValue Numbered(int j)
{
    return [j](R& unit, int slot) -> float& { return unit.states.at(static_cast<std::size_t>(slot)).V(j); };
}

// Models 1 and 2 as the results line and the initial-state grid show them.
std::vector<StormColumn> NamedColumns()
{
    using U = UsUnit;
    // Model 1 shares this list with model 2, so it also shows the COD, VFA and organic nitrogen
    // columns that its own state slice does not carry. For model 2 these are the same 26 values as
    // in its slice but in another order, so a position in one list cannot be used in the other.
    return {{Named(&S::SolBOD), U::None},
            {Named(&S::SolCOD), U::None},
            {Named(&S::SolNH3), U::None},
            {Named(&S::SolNO3), U::None},
            {Named(&S::SolOrganicN), U::None},
            {Named(&S::SolPO4), U::None},
            {Named(&S::SolO2), U::None},
            {Named(&S::VFA), U::None},
            {Named(&S::SettlPartBOD), U::None},
            {Named(&S::NonsettlPartBOD), U::None},
            {Named(&S::SettlXCOD), U::None},
            {Named(&S::NonSettlXCOD), U::None},
            {Named(&S::SettlVS), U::None},
            {Named(&S::NonsettlVS), U::None},
            {Named(&S::SettlNVS), U::None},
            {Named(&S::NonsettlNVS), U::None},
            {Named(&S::SettlXON), U::None},
            {Named(&S::NonsettlXON), U::None},
            {Named(&S::SldgPartBOD), U::Mass},
            {Named(&S::SldgXCOD), U::Mass},
            {Named(&S::SldgVS), U::Mass},
            {Named(&S::SldgNVS), U::Mass},
            {Named(&S::SldgXON), U::Mass},
            {Named(&S::VolumeInTank), U::Volume},
            {Named(&S::Temperature), U::Temperature},
            {Named(&S::HydraulicAge), U::None}};
}

// Gives 0 for the named models and for unknown ones, which leaves the loops and table accesses
// that use it with nothing to do.
int NumberedValues(std::int16_t model) { return model == 3 ? 100 : model == 4 ? 120 : 0; }

}  // namespace

// The sequence is what declare passes on as the model's leading states, so moving an entry hands
// its value to another state. It differs from the display order: non-volatile solids come before
// volatile ones here, after them in NamedColumns.
std::vector<StormValue> StormStateSlice(std::int16_t model)
{
    switch (model) {
    case 1:
        // The sludge masses follow the solids in the engine's order: BOD, non-volatile, volatile.
        return {Named(&S::SolBOD),      Named(&S::SettlPartBOD), Named(&S::NonsettlPartBOD), Named(&S::SolNH3),
                Named(&S::SolNO3),      Named(&S::SolO2),        Named(&S::SettlNVS),        Named(&S::NonsettlNVS),
                Named(&S::SettlVS),     Named(&S::NonsettlVS),   Named(&S::SolPO4),          Named(&S::VolumeInTank),
                Named(&S::SldgPartBOD), Named(&S::SldgNVS),      Named(&S::SldgVS),          Named(&S::Temperature),
                Named(&S::HydraulicAge)};
    case 2:
        // Model 2 adds soluble and particulate COD, VFA and organic nitrogen to model 1's states,
        // which makes 26 values against 17. They are placed among the others and not appended, so
        // model 1's positions do not hold here.
        return {Named(&S::SolBOD),      Named(&S::SolCOD),       Named(&S::SettlPartBOD), Named(&S::NonsettlPartBOD),
                Named(&S::SettlXCOD),   Named(&S::NonSettlXCOD), Named(&S::SolNH3),       Named(&S::SolNO3),
                Named(&S::SolO2),       Named(&S::SettlNVS),     Named(&S::NonsettlNVS),  Named(&S::SettlVS),
                Named(&S::NonsettlVS),  Named(&S::SolPO4),       Named(&S::VFA),          Named(&S::SolOrganicN),
                Named(&S::SettlXON),    Named(&S::NonsettlXON),  Named(&S::VolumeInTank), Named(&S::SldgPartBOD),
                Named(&S::SldgXCOD),    Named(&S::SldgNVS),      Named(&S::SldgVS),       Named(&S::SldgXON),
                Named(&S::Temperature), Named(&S::HydraulicAge)};
    case 3:
    case 4: {
        // Three values stand ahead of the numbered ones, so number j sits at index j + 2. Model 3
        // has 103 entries and model 4 has 123. Age comes before temperature here, the reverse of
        // models 1 and 2.
        std::vector<StormValue> slice = {Named(&S::VolumeInTank), Named(&S::HydraulicAge), Named(&S::Temperature)};
        for (int j = 1; j <= NumberedValues(model); ++j)
            slice.push_back(Numbered(j));
        return slice;
    }
    // An unknown model gives an empty list, not an error, so a caller looping over it does
    // nothing.
    default: return {};
    }
}

std::vector<StormColumn> StormResultsValues(std::int16_t model)
{
    if (model == 1 || model == 2)
        return NamedColumns();
    if (model != 3 && model != 4)
        return {};
    // The same three leading values in the same order as in StormStateSlice. StormInitialItems
    // counts on there being three of them when it marks the sludge masses.
    std::vector<StormColumn> values = {{Named(&S::VolumeInTank), UsUnit::Volume},
                                       {Named(&S::HydraulicAge), UsUnit::None},
                                       {Named(&S::Temperature), UsUnit::Temperature}};
    for (int j = 1; j <= NumberedValues(model); ++j)
        values.emplace_back(Numbered(j), UsUnit::None);
    return values;
}

// Starts from the results columns and changes units in place. With volume, age and temperature at
// 0 to 2, number 46 is found at index 48 and number 100 at 102, the last entry of model 3. Another
// leading column would move the mass unit onto the wrong values unless the offset of 2 changed
// with it.
std::vector<StormColumn> StormInitialItems(std::int16_t model)
{
    std::vector<StormColumn> items = StormResultsValues(model);
    // The sludge masses of the long models (the even values from 46 to 100) show in the display mass unit.
    if (model == 3 || model == 4)
        for (int j = 46; j <= 100; j += 2)
            items[static_cast<std::size_t>(j + 2)].second = UsUnit::Mass;
    return items;
}

// Table names are the prefix plus a fixed ending, so the prefix StormTank gives StormTankOperation
// and StormTankCalibSwg. The operation and calibration tables serve every model, while the initial
// state is split: one table for models 1 and 2, two for models 3 and 4.
std::vector<RunTablePtr<R>> StormRunTables(const StormTableNames& n)
{
    using Op = StormOperationRow;
    using SC = StormSewageCalibration;
    using PC = StormProcessCalibration;
    // The two tests exclude each other, and both are false for a model outside 1 to 4, to which
    // none of the initial-state tables then applies.
    auto named = [](const R& u) { return u.Model == 1 || u.Model == 2; };
    auto numbered = [](const R& u) { return u.Model == 3 || u.Model == 4; };

    auto operation = ScheduleTable<R>(n.prefix + "Operation", n.unitColumn, &R::operation,
                                      {ColumnsOf<Op>::Field("PumpRate", &Op::PumpRate),
                                       ColumnsOf<Op>::Field("ControlFlowForReturns", &Op::ControlFlowForReturns)},
                                      RunFamily::Operation, {}, StormScheduleCapacity);

    using C = ColumnsOf<S>;
    // The texts are the names of the table's columns and the members are where they go, so
    // renaming a member is harmless but changing a text loses touch with saved rows. The list
    // holds the same 26 values as NamedColumns; one added there must also be added here to be
    // kept.
    std::vector<TableColumn<S>> initial = {C::Field("SolBOD", &S::SolBOD),
                                           C::Field("SolNH3", &S::SolNH3),
                                           C::Field("SolNO3", &S::SolNO3),
                                           C::Field("SolOrganicN", &S::SolOrganicN),
                                           C::Field("SolPO4", &S::SolPO4),
                                           C::Field("SolO2", &S::SolO2),
                                           C::Field("VFA", &S::VFA),
                                           C::Field("SettlPartBOD", &S::SettlPartBOD),
                                           C::Field("NonsettlPartBOD", &S::NonsettlPartBOD),
                                           C::Field("SettlVS", &S::SettlVS),
                                           C::Field("NonsettlVS", &S::NonsettlVS),
                                           C::Field("SettlNVS", &S::SettlNVS),
                                           C::Field("NonsettlNVS", &S::NonsettlNVS),
                                           C::Field("SettlXON", &S::SettlXON),
                                           C::Field("NonsettlXON", &S::NonsettlXON),
                                           C::Field("SldgPartBOD", &S::SldgPartBOD),
                                           C::Field("SldgVS", &S::SldgVS),
                                           C::Field("SldgNVS", &S::SldgNVS),
                                           C::Field("SldgXON", &S::SldgXON),
                                           C::Field("VolumeInTank", &S::VolumeInTank),
                                           C::Field("Temperature", &S::Temperature),
                                           C::Field("SolCOD", &S::SolCOD),
                                           C::Field("SettlXCOD", &S::SettlXCOD),
                                           C::Field("NonSettlXCOD", &S::NonSettlXCOD),
                                           C::Field("SldgXCOD", &S::SldgXCOD),
                                           C::Field("HydraulicAge", &S::HydraulicAge)};
    // A row saved before the COD values were kept has no soluble COD: its COD values and age read as 0.
    auto initialTable =
        OnlyFor<R>(SlotTable<R>(n.prefix + "Initial", n.unitColumn, &R::states, initial,
                                std::function<void(R&, S&, const RowReader&)>([](R&, S& s, const RowReader& reader) {
                                    // SolCOD alone decides for the group of five: where it has a
                                    // value the row stands as read, and where it has none the
                                    // other COD values and the age are set to 0 along with it.
                                    if (reader.HasValue("SolCOD"))
                                        return;
                                    s.SolCOD = s.SettlXCOD = s.NonSettlXCOD = s.SldgXCOD = 0;
                                    s.HydraulicAge = 0;
                                })),
                   named);

    typename ValueRowsTable<R>::Access values;
    // Returning null for a number outside the model's range keeps V from being asked for it:
    // number 101 gives null in model 3 but a value in model 4, which goes up to 120. The stage
    // argument is ignored, as the tank has one.
    values.value = [](R& unit, int, int slot, int j) -> float* {
        const int count = NumberedValues(unit.Model);
        return j >= 1 && j <= count ? &unit.states.at(static_cast<std::size_t>(slot)).V(j) : nullptr;
    };
    values.valuesPerStage = [](const R& unit) { return NumberedValues(unit.Model); };
    values.stages = [](const R&) { return 1; };
    values.staged = false;
    // Keyed by longUnitColumn, not the unitColumn of the other tables; the two names may differ,
    // as they do in letter case for the ordinary storm tank. The access functions are moved into
    // the table, so values must not be used after this.
    auto longTable = OnlyFor<R>(
        std::make_shared<ValueRowsTable<R>>(n.prefix + "InitialV3", n.longUnitColumn, std::move(values)), numbered);
    // Volume, temperature and age are named members and lie outside the numbered values, so the
    // long models keep them in this table of their own. Both tables are needed to restore such a
    // state.
    auto volumes =
        OnlyFor<R>(SlotTable<R>(n.prefix + "InitialVols", n.unitColumn, &R::states,
                                {C::Field("VolumeInTank", &S::VolumeInTank), C::Field("Temperature", &S::Temperature),
                                 C::Field("HydraulicAge", &S::HydraulicAge)}),
                   numbered);

    // The block is passed together with its own default flag, separate from that of the process
    // block below, so the two sets can be the unit's own or the defaults independently.
    auto sewage =
        UnitSetTable<R>(n.prefix + "CalibSwg", n.unitColumn, RunFamily::CalibSwg, &R::sewage, &R::CalibSwgDefault,
                        {ColumnsOf<SC>::Field("SettlFractParticBOD", &SC::SettlFractParticBOD),
                         ColumnsOf<SC>::Field("SettlFractVS", &SC::SettlFractVS),
                         ColumnsOf<SC>::Field("SettlFractNVS", &SC::SettlFractNVS),
                         ColumnsOf<SC>::Field("SettlFractXON", &SC::SettlFractXON),
                         ColumnsOf<SC>::Field("SettlingVelocityBOD", &SC::SettlingVelocityBOD),
                         ColumnsOf<SC>::Field("SettlingVelocityVS", &SC::SettlingVelocityVS),
                         ColumnsOf<SC>::Field("SettlingVelocityNVS", &SC::SettlingVelocityNVS),
                         ColumnsOf<SC>::Field("SettlingVelocityXON", &SC::SettlingVelocityXON),
                         ColumnsOf<SC>::Field("RateRemovalPBOD", &SC::RateRemovalPBOD),
                         ColumnsOf<SC>::Field("RateRemovalVS", &SC::RateRemovalVS),
                         ColumnsOf<SC>::Field("RateRemovalNVS", &SC::RateRemovalNVS),
                         ColumnsOf<SC>::Field("RateRemovalXON", &SC::RateRemovalXON)});
    // The block's Spare member has no column here, so this table does not carry it;
    // ResetStormRunData takes care to keep it.
    auto process =
        UnitSetTable<R>(n.prefix + "CalibUnit", n.unitColumn, RunFamily::CalibUnit, &R::process, &R::CalibUnitDefault,
                        {ColumnsOf<PC>::Field("MixingPropnFill", &PC::MixingPropnFill),
                         ColumnsOf<PC>::Field("MixingPropnDraw", &PC::MixingPropnDraw),
                         ColumnsOf<PC>::Field("ScouringParameter", &PC::ScouringParameter)});
    return {operation, initialTable, longTable, volumes, sewage, process};
}

// Pairs a slot number with the function that gets its value when a run is packed. These numbers
// are not those of StormFields: ScouringParameter is slot 2 here but text parameter 17 there.
std::vector<std::pair<int, std::function<double(R&, EnginePass&)>>> StormParameters()
{
    using Slot = std::function<double(R&, EnginePass&)>;
    auto of = [](auto get) -> Slot { return [get](R& u, EnginePass&) { return static_cast<double>(get(u)); }; };
    // For the organic nitrogen slots, 16 to 18. Model 1 has no such solids among its states, so it
    // packs 0 whatever the record holds: a SettlFractXON of 0.5 goes out as 0 in model 1 and as
    // 0.5 in model 2.
    auto nitrogen = [](auto get) -> Slot {
        return [get](R& u, EnginePass&) { return u.Model == 1 ? 0.0 : static_cast<double>(get(u)); };
    };
    return {
        {1,
         [](R& u, EnginePass& pass) {
             MessageNumber status = 0;
             // Set before the lookup, so that the pass already says which link was being handled
             // if the lookup fails.
             pass.linkInHand = "control stream";
             // A nonzero status stops the packing by an exception, so a stream number from a
             // failed lookup is not packed. The double in the result holds any 32-bit stream
             // number exactly.
             const std::int32_t stream = pass.streamOfLink(u.LinkIDs[storm_link::Control], status);
             if (status != 0)
                 throw PackingFailure{status};
             return static_cast<double>(stream);
         }},
        {2, of([](const R& u) { return u.process.ScouringParameter; })},
        {3, of([](const R& u) { return u.sewage.SettlFractParticBOD; })},
        {4, of([](const R& u) { return u.sewage.SettlFractVS; })},
        {5, of([](const R& u) { return u.sewage.SettlFractNVS; })},
        {6, of([](const R& u) { return u.sewage.SettlingVelocityBOD; })},
        {7, of([](const R& u) { return u.sewage.SettlingVelocityVS; })},
        {8, of([](const R& u) { return u.sewage.SettlingVelocityNVS; })},
        {9, of([](const R& u) { return u.sewage.RateRemovalPBOD; })},
        {10, of([](const R& u) { return u.sewage.RateRemovalVS; })},
        {11, of([](const R& u) { return u.sewage.RateRemovalNVS; })},
        {12, of([](const R& u) { return u.process.MixingPropnFill; })},
        {13, of([](const R& u) { return u.process.MixingPropnDraw; })},
        {14, of([](const R& u) { return u.Volume; })},
        {15, of([](const R& u) { return u.Area; })},
        {16, nitrogen([](const R& u) { return u.sewage.SettlFractXON; })},
        {17, nitrogen([](const R& u) { return u.sewage.SettlingVelocityXON; })},
        {18, nitrogen([](const R& u) { return u.sewage.RateRemovalXON; })},
    };
}

// No value means that the model has no COD, which differs from a COD of 0: callers then show empty
// text or decline the name.
std::optional<float> StormSolubleCOD(const R& unit, int slot)
{
    const S& s = unit.states.at(static_cast<std::size_t>(slot));
    // SolCOD is one part of the sum and not the whole: with SolBOD 100, SolCOD 30 and VFA 20 the
    // soluble COD is 150.
    if (unit.Model == 2)
        return s.SolBOD + s.SolCOD + s.VFA;
    if (unit.Model == 3 || unit.Model == 4)
        return s.V(1) + s.V(2) + s.V(3);
    return std::nullopt;
}

std::optional<float> StormTotalCOD(const R& unit, int slot)
{
    // Starting from the soluble sum also settles which models qualify, so the two functions cannot
    // disagree on whether a unit has COD.
    const std::optional<float> soluble = StormSolubleCOD(unit, slot);
    if (!soluble)
        return std::nullopt;
    const S& s = unit.states.at(static_cast<std::size_t>(slot));
    // Continuing with a soluble 150, particulate BOD of 40 and 60 and particulate COD of 20 and 30
    // give 300. The sludge masses are left out, being masses and not concentrations in the water.
    // Past this return the model can be 3 or 4 alone.
    if (unit.Model == 2)
        return *soluble + s.SettlPartBOD + s.NonsettlPartBOD + s.SettlXCOD + s.NonSettlXCOD;
    // Particulate BOD and inert COD: the settleable part and that of their pairs.
    return *soluble + s.V(4) + s.V(45) + s.V(5) + s.V(47);
}

// Resets what belongs to a run and leaves the model, volume, area and links alone. The default
// flags go up together with fresh calibration blocks, so that flag and contents agree.
void ResetStormRunData(R& unit, float ambient, std::int16_t report)
{
    unit.operation.ResetTo(StormOperationRow{});
    unit.PumpStatus.clear();
    for (S& s : unit.states) {
        // Clears the whole slot first and sets the temperature after; the other way round the
        // ambient value would be wiped. The loop covers every slot, not just the starting state.
        s = S{};
        s.Temperature = ambient;
    }
    unit.CalibSwgDefault = FlagTrue;
    unit.sewage = StormSewageCalibration{};
    unit.CalibUnitDefault = FlagTrue;
    // Saved across the assignment below, which would otherwise overwrite it with the block's
    // initial value.
    const float spare = unit.process.Spare;
    unit.process = StormProcessCalibration{};
    unit.process.Spare = spare;
    unit.Report = report;
}

// Returns the control flow first and the pump rate second, the reverse of their order in the
// schedule's table and grid; StormSpec packs them in this order as two separate functions, so the
// row in force is looked up once for each.
std::pair<double, double> StormOperationValues(const R& unit, const EnginePass& pass, bool withPumpStatus)
{
    static const StormOperationRow none{};
    const StormOperationRow& row = InForce(unit.operation, pass, none);
    double control = row.ControlFlowForReturns;
    double pump = row.PumpRate;
    // Leaves before the status is looked at, so a text in PumpStatus has no effect on a blind
    // tank.
    if (!withPumpStatus)
        return {control, pump};
    // With a row of control flow 100 and pump rate 20, ON gives the float maximum and 20, OFF or
    // FAULT gives 100 and 0, and AUTO or an empty status gives 100 and 20. ON lifts the threshold
    // and not the rate, so a scheduled rate of 0 still returns nothing. Letter case does not
    // matter.
    if (SameTextIgnoringCase(unit.PumpStatus, "ON"))
        control = std::numeric_limits<float>::max();  // above any control-link flow: the pump runs
    else if (SameTextIgnoringCase(unit.PumpStatus, "OFF") || SameTextIgnoringCase(unit.PumpStatus, "FAULT"))
        pump = 0;
    return {control, pump};
}

}  // namespace velda::frontend
