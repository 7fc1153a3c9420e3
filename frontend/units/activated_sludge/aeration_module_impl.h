/*
 * Carries aeration units between their database tables, the name and dimensions dialog, the
 * engine's arrays and the results files. Declare and RunTables describe the stored data to the
 * base class; NewUnit and EditStaticData pass dialog values through ShowChecked before they touch
 * a record. In a run, RegisterProcesses packs parameters, states and outputs, PackOperation packs
 * the schedule row in force, and UnpackResults reads the arrays back. These three must walk the
 * units in the same order and use the same layout, and they share the start indices kept by array
 * position. OpenResultsFiles must precede WriteResultsLine, which skips units without a file
 * number.
 */
#pragma once
// The definitions of AerationModule, included by the three module files, each
// of which instantiates it for its record.

#include "units/activated_sludge/aeration_module.h"
#include "units/activated_sludge/aeration_engine.h"
#include "units/activated_sludge/aeration_results.h"
#include "units/activated_sludge/aeration_tables.h"
#include "units/engine_arrays.h"
#include "units/activated_sludge/initial_components.h"

#include "influent/industry.h"
#include "shell/menus/conversions.h"
#include "shell/program_state.h"
#include "units/named_values.h"
#include "works/works_results_files.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace aeration_detail {

// (stages + 1) / 2 taken as a real and rounded half to even, as the stage fields store it.
inline std::int16_t MiddleStage(int stages)
{
    // The halves go to the even neighbour under the default rounding mode: 12 stages give 6.5 and
    // so 6, 4 stages give 2.5 and so 2, but 2 stages give 1.5 and so 2. A single stage gives 1.
    return static_cast<std::int16_t>(std::nearbyint((static_cast<double>(stages) + 1.0) / 2.0));
}

inline bool SameText(std::string_view a, std::string_view b, bool ignoringCase)
{
    return ignoringCase ? SameTextIgnoringCase(a, b) : a == b;
}

// The item's allowable values 1..count as texts.
inline int AllowableCount(const DialogItems& items, std::size_t item)
{
    // Items are counted from 1. An item outside the description answers 0, which ModelOfText takes
    // as a list that was not read.
    return item >= 1 && item <= items.size() ? items[item - 1].NumberOfAllowableValues : 0;
}

}  // namespace aeration_detail

// The base is built before kind_, so Declare works on the argument while it is still whole, and
// the move comes after. Inside Declare the module's own members do not exist yet: self may be
// captured for later calls but not read. The captured reference also means that the module must
// stay at its address.
template <class Record>
AerationModule<Record>::AerationModule(UnitServices services, AerationKind kind)
    : Base(services, Declare(*this, kind)), kind_(std::move(kind))
{
}

// Builds the description from which the base loads, stores and shows the units. The functions
// stored in it run later, when the module is complete, which is why they may use self.kind_ while
// the code around them uses the kind argument.
template <class Record>
typename AerationModule<Record>::Base::Declaration AerationModule<Record>::Declare(AerationModule& self,
                                                                                   const AerationKind& kind)
{
    using R = Record;
    using Col = ColumnsOf<R>;
    typename Base::Declaration d;
    UnitTables<R>& t = d.tables;
    t.moduleName = kind.moduleName;
    t.typeCode = kind.typeCode;
    t.messages = kind.messages;
    t.master.name = kind.masterTable;
    t.master.missingTableReadsEmpty = kind.missingMasterReadsEmpty;
    // In a two-feed record the return sludge, outlet and wastage links sit one place further along
    // than in the other records. Each use of those three links must add this shift, here as in the
    // engine and results code.
    const std::size_t shift = kind.twoFeed ? 1 : 0;  // the second feed has no column
    t.master.columns = {
        Col::Field("Name", &R::Name),
        Col::Link("InletLinkID", aeration_link::Inlet),
        Col::Link("RecycleLinkID", aeration_link::Recycle + shift),
        Col::Link("OutletLinkID", aeration_link::Outlet + shift),
        Col::Link("WastageLinkID", aeration_link::Wastage + shift),
    };
    // Runs for each unit read. Both calibration flags start as false, and the COD flag is
    // overwritten each time, so the last unit read decides it.
    t.master.afterRead = [&self](R& unit, const RowReader&) {
        unit.DefaultSewageCalibration = FlagFalse;
        unit.DefaultProcessCalibration = FlagFalse;
        ProgramState* state = self.Services().state;
        if (state == nullptr || !self.kind_.setsCodFlag)
            return;
        const std::int16_t m = unit.Model;
        if (self.kind_.ditch) {
            // The ditch names the models that do not use COD, so a number outside this list sets
            // the flag. The other kinds look in their catalogue, where an unknown model clears it.
            state->codModelsInUse = !(m == 1 || m == 2 || m == 3 || m == 5);
        } else {
            const ModelEntry* entry = FindModel(self.kind_.models, m);
            state->codModelsInUse = entry != nullptr && entry->codDeterminands;
            // Loading puts the compounds in use for the AOX and industrial models, not for metal adsorption.
            if (m == 40 || m == 41)
                state->compoundsInUse = true;
        }
    };

    t.runTables = RunTables(kind);
    // Every kind keeps its units' reporting flags with the run, the two-feed tank too.
    t.processReport = true;
    t.processReportFamily = RunFamily::State;
    t.warmStartTable = kind.stateTable;

    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("WastageMethod", &R::WastageMethod),
        Stored<R>("WastageTank", &R::WastageTank),
        Stored<R>("MLSSControlTank", &R::MLSSControlTank),
        Stored<R>("Volume", &R::Volume),
        Stored<R>("NumberOfStages", &R::NumberOfStages),
    };
    if (kind.ditch)
        d.fields.push_back(Stored<R>("RecirculationFlow", &R::RecirculationFlow));
    else
        d.fields.push_back(Stored<R>("NumberOfMLSSRecycles", &R::NumberOfMLSSRecycles));

    d.maxLayers = MaxAerationStages;
    d.layer = [](R& u, int stage, int slot) -> State& { return u.StageState.At(stage, slot); };
    d.layers = [](const R& u) { return static_cast<int>(u.NumberOfStages); };
    d.newName = kind.newName;
    d.copyName = kind.copyName;
    d.newTitle = kind.newTitle;
    d.notFoundName = kind.notFoundName;
    // Calls Defaults with its second argument left at true, so defaults set through the base also
    // fill the works' industrial compounds.
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.checkConnections = [&self] { return self.CheckUnits(); };

    // Whether a unit writes results, and its four links shown greyed (a
    // two-feed tank's second feed is not among them).
    using D = DialogDeclaration<R>;
    D reporting(UnitRole::EditReporting, kind.ditch ? "Oxidation ditch reporting" : "Activated sludge reporting",
                dialog_owner::Reporting, 0, 10, 30550);
    reporting.entries = {{[](R& u, const DialogItems&) { return DialogValue(u.Report); },
                          [](R& u, const DialogValue& v, const DialogItems&) {
                              // The number is rounded and held within 16 bits before the cast, so
                              // that a large entry ends at the limit and does not wrap to another
                              // value.
                              u.Report = static_cast<std::int16_t>(std::clamp(std::lround(v.number()), -32768L, 32767L));
                          }}};
    D connections(UnitRole::ShowConnections, "Connections", kind.ditch ? 600 : 500, 50, 9, kind.ditch ? 650 : 550);
    connections.showOnly = true;
    // Greys out each item. Together with showOnly and the empty setters below, the dialog has no
    // way to write a link back.
    connections.adjust = [](DialogItems& items, R&) {
        for (DialogItem& item : items)
            item.ItemEnabled = false;
    };
    // The link index is captured by value, because the loop variable is gone by the time the
    // dialog asks for the link.
    for (std::size_t link : {aeration_link::Inlet, aeration_link::Recycle + shift, aeration_link::Outlet + shift,
                             aeration_link::Wastage + shift})
        connections.entries.push_back({[link](R& u, const DialogItems&) { return DialogValue(u.LinkIDs[link]); }, {}});
    d.dialogs = {reporting, connections};
    return d;
}

// Lists the tables a unit's run data live in, with the record fields behind their columns. It is
// static because Declare calls it while the module is still being built, so the kind argument is
// all it can rely on.
template <class Record>
std::vector<RunTablePtr<Record>> AerationModule<Record>::RunTables(const AerationKind& kind)
{
    using R = Record;
    using Stage = ColumnsOf<StageData>;
    using Op = ColumnsOf<AerationOperationRow>;
    using St = ColumnsOf<State>;
    using Col = ColumnsOf<R>;
    using Row = AerationOperationRow;
    using S = StageData;
    std::vector<RunTablePtr<R>> tables;

    tables.push_back(StageTable<R>(
        kind.distributionTable, kind.unitKey, RunFamily::Distribution, &R::Stages, &R::NumberOfStages,
        {Stage::Field("FractionalVolumeOfStage", &S::FractionalVolumeOfStage),
         Stage::Field("FractionOfFeedToStage", &S::FractionOfFeedToStage),
         Stage::Field("FractionOfRASToStage", &S::FractionOfRASToStage),
         Stage::Field("MinimumKLaOfStage", &S::MinimumKLaOfStage),
         Stage::Field("MaximumKLaOfStage", &S::MaximumKLaOfStage), Stage::Field("DOSetPoint", &S::DOSetPoint),
         Stage::Field("DOControlStage", &S::DOControlStage), Stage::Field("Controller", &S::Controller),
         Stage::Field("KLA1", &S::KLA1), Stage::Field("KLA2", &S::KLA2), Stage::Field("NO3on", &S::NO3on),
         Stage::Field("NO3off", &S::NO3off), Stage::Field("DOon", &S::DOon), Stage::Field("DOoff", &S::DOoff),
         Stage::Field("DO1", &S::DO1), Stage::Field("DO2", &S::DO2), Stage::Field("DO3", &S::DO3),
         Stage::Field("TimeOn", &S::TimeOn), Stage::Field("CycleTime", &S::CycleTime), Stage::Field("Gain", &S::Gain),
         Stage::Field("IntegralTime", &S::IntegralTime)}));
    // A kind without a recycle table leaves the name empty, and no table is declared for it.
    if (!kind.recycleTable.empty())
        tables.push_back(std::make_shared<aeration_tables::RecycleTable<R>>(kind.recycleTable, kind.unitKey));

    std::vector<TableColumn<Row>> operation = {
        Op::Field("MLSSSetPoint", &Row::MLSSSetPoint), Op::Field("WastageFlow", &Row::WastageFlow),
        Op::Field("WastagePumpsRunTime", &Row::WastagePumpsRunTime),
        Op::Field("WastageInterval", &Row::WastageInterval)};
    // The two dose columns are added only for schedules that have them. The checks stand apart
    // because Stage belongs between DoseType and Dose.
    if (kind.operationDoses)
        operation.push_back(Op::Field("DoseType", &Row::DoseType));
    operation.push_back(Op::Field("Stage", &Row::Stage));
    if (kind.operationDoses)
        operation.push_back(Op::Field("Dose", &Row::Dose));
    operation.push_back(Op::Field("CMetal", &Row::CMetal));
    operation.push_back(Op::Field("QMetal", &Row::QMetal));
    tables.push_back(ScheduleTable<R>(kind.operationTable, kind.unitKey, &R::Operation, operation));

    tables.push_back(std::make_shared<aeration_tables::WastageSlotsTable<R>>(kind.wastageTable, kind.unitKey));
    std::vector<TableColumn<State>> state = {
        St::Field("BOD", &State::BOD),   St::Field("NH3", &State::NH3),
        St::Field("NO3", &State::NO3),   St::Field("PO4", &State::PO4),
        St::Field("O2", &State::O2),     St::Field("MLSS", &State::MLSS),
        St::Field("XVIA", &State::XVIA), St::Field("XNVA", &State::XNVA),
        St::Field("XVIH", &State::XVIH), St::Field("XNVH", &State::XNVH),
        St::Field("XBOD", &State::XBOD), St::Field("XPO4", &State::XPO4),
        St::Field("DOError", &State::DOError), St::Field("KLa", &State::KLa),
        St::Field("OxygenDemand", &State::OxygenDemand)};
    // Limited by the kind's columns and by the record's components, whichever is smaller, so that
    // the index n - 1 in the reader below stays within the record.
    const int components = std::min<int>(kind.stateComponents, static_cast<int>(Record::ComponentCount));
    const std::span<const ModelEntry> models = kind.models;
    // Only the tank tolerates a state table with fewer component columns: the row's
    // remaining components keep their values. Elsewhere a missing column is a failure.
    const bool tolerant = !kind.twoFeed && !kind.ditch;
    std::function<void(R&, State&, const RowReader&)> componentsOf =
        [models, tolerant, components](R& unit, State& block, const RowReader& reader) {
            // The unit's model decides whether a row has components at all, so it must be loaded
            // before the states are.
            const ModelEntry* entry = FindModel(models, unit.Model);
            if (entry == nullptr || entry->components == 0)
                return;  // the own models keep no component state
            for (int n = 1; n <= components; ++n) {
                const std::string name = "Comp" + std::to_string(n);
                // Reading stops at the first column that is not there. With 26 components wanted
                // and columns up to Comp20, components 21 to 26 keep what they held.
                if (!reader.Find(name)) {
                    if (tolerant)
                        return;
                    throw std::runtime_error("the state table lacks its column " + name);
                }
                reader.Read(name, block.Comp[static_cast<std::size_t>(n - 1)]);
            }
        };
    // For the tolerant kinds this holds one table description per possible number of component
    // columns, so entry n writes Comp1 to Comp n and entry 0 writes none. The other kinds go round
    // the loop once, with n at 0, and that single description writes all the components.
    std::vector<RunTablePtr<R>> byCount;
    for (int n = 0; n <= (tolerant ? components : 0); ++n) {
        std::vector<TableColumn<State>> columns = state;
        // These columns serve writing; reading the components is left to componentsOf, which can
        // cope with the ones that are absent.
        for (TableColumn<State>& column : WrittenOnly(St::Elements("Comp", &State::Comp, 1, tolerant ? n : components)))
            columns.push_back(std::move(column));
        byCount.push_back(StagedSlotTable<R>(kind.stateTable, kind.unitKey, &R::StageState, &R::NumberOfStages,
                                             std::move(columns), componentsOf));
    }
    if (tolerant)
        tables.push_back(
            std::make_shared<aeration_tables::ComponentStateTable<R>>(kind.stateTable, kind.unitKey, std::move(byCount)));
    else
        tables.push_back(byCount.front());

    tables.push_back(RecordSetTable<R>(
        kind.calibSwgTable, kind.unitKey, RunFamily::CalibSwg, &R::DefaultSewageCalibration,
        {Col::Field("NitrificationRate", &R::NitrificationRate),
         Col::Field("SolidsDegradationRate", &R::SolidsDegradationRate),
         Col::Field("SolidsHalfRateConstant", &R::SolidsHalfRateConstant),
         Col::Field("PercPInBiomass", &R::PercPInBiomass)}));
    tables.push_back(std::make_shared<aeration_tables::KineticTable<R>>(kind.kineticTable, kind.unitKey, kind.models));
    tables.push_back(RecordSetTable<R>(
        kind.calibUnitTable, kind.unitKey, RunFamily::CalibUnit, &R::DefaultProcessCalibration,
        {Col::Field("CalculateSaturationDO", &R::CalculateSaturationDO),
         Col::Field("SaturationDO", &R::SaturationDO), Col::Field("Gain", &R::Gain),
         Col::Field("IntegralTime", &R::IntegralTime)},
        std::function<void(R&, R&, const RowReader&)>([](R& unit, R&, const RowReader& reader) {
            // A set stored without the controller's values holds none: both are 0.
            if (!reader.HasValue("Gain"))
                unit.Gain = unit.IntegralTime = 0;
        })));
    return tables;
}

// Answers the kind's text for an unknown unit, never an empty string of its own making. A unit
// that is found but not stored counts as unknown too.
template <class Record>
std::string AerationModule<Record>::UnitName(UnitId id) const
{
    for (const Record& unit : this->Units())
        if (unit.ID == id && unit.IsStored())
            return unit.Name;
    return kind_.notFoundName;
}

template <class Record>
int AerationModule<Record>::StateComponentColumns() const
{
    return InitialComponentColumns(this->Services().worksDatabase(), kind_.masterTable + "Initial",
                                   kind_.stateComponents);
}

// An unknown unit gives -1, which cannot be mistaken for a wastage method, as those are counted
// from 0.
template <class Record>
std::int16_t AerationModule<Record>::GetWastageMethod(UnitId id) const
{
    const Record* unit = this->Units().Find(id);
    return unit != nullptr ? unit->WastageMethod : std::int16_t{-1};
}

template <class Record>
bool AerationModule<Record>::HasMLSSRecycles(UnitId id) const
{
    const std::int32_t index = FindUnit(id);
    return index >= 1 && this->Units().At(index).NumberOfMLSSRecycles > 0;
}

// Gives added recycles a route and pulls the routes of the remaining ones back within the stages.
// It works on the unit in the array, by its index from 1, and does not store the new count: the
// caller does that afterwards, because the old count is needed here.
template <class Record>
void AerationModule<Record>::AdjustRecycles(std::int32_t index, int oldCount, int newCount, int stages)
{
    if (index < 1 || index > this->Units().Count())
        return;
    auto& recycles = this->Units().At(index).MLSSRecycles;
    const int capacity = static_cast<int>(recycles.size());
    // Both loops below index the recycle array up to this count, so it may not exceed the slots of
    // the record.
    newCount = std::min(newCount, capacity);
    // After a cut to 3 stages a recycle from 5 to 4 becomes one from 3 to 2. With one stage left,
    // stages - 1 is 0, and the last test lifts it to 1; that test must therefore come after the
    // others.
    auto clamp = [stages](MLSSRecycleData& r) {
        if (r.FromStage > stages)
            r.FromStage = static_cast<std::int16_t>(stages);
        if (r.ToStage > stages)
            r.ToStage = static_cast<std::int16_t>(stages - 1);
        if (r.ToStage == 0)
            r.ToStage = 1;
    };
    if (newCount > oldCount) {
        // With 3 stages, recycle 2 runs from 3 to 2, recycle 3 from 4, cut to 3, to 3, and recycle
        // 4 from 3 to 2. A negative old count is taken as 0, so that the slot index does not fall
        // below the array.
        for (int i = std::max(oldCount, 0) + 1; i <= newCount; ++i) {
            MLSSRecycleData& r = recycles[static_cast<std::size_t>(i - 1)];
            r.FromStage = static_cast<std::int16_t>(stages < i ? stages : i + 1);
            r.ToStage = static_cast<std::int16_t>(stages < i ? stages - 1 : i);
            r.StageFlow = 0;
            if (r.ToStage == 0)
                r.ToStage = 1;
            if (r.FromStage > stages)
                r.FromStage = static_cast<std::int16_t>(stages);
        }
    } else {
        for (int j = 1; j <= newCount; ++j)
            clamp(recycles[static_cast<std::size_t>(j - 1)]);
    }
}

// Rescales the volume, feed and return-sludge fractions so that each sums to 1 over the stages in
// use. When the last of four equal stages is removed, 0.25 three times sums to 0.75, and the scale
// of 1.333 makes each a third.
template <class Record>
void AerationModule<Record>::NormaliseDistribution(UnitId id)
{
    Record* unit = this->Units().Find(id);
    if (unit == nullptr)
        return;
    const int n = std::clamp<int>(unit->NumberOfStages, 1, MaxAerationStages);
    float StageData::*const columns[] = {&StageData::FractionalVolumeOfStage, &StageData::FractionOfFeedToStage,
                                         &StageData::FractionOfRASToStage};
    for (float StageData::*column : columns) {
        float sum = 0;
        for (int i = 0; i < n; ++i)
            sum += unit->Stages[static_cast<std::size_t>(i)].*column;
        // The test also sends a negative sum to the even split below, where dividing by it would
        // have turned the signs of the fractions.
        if (sum > 0) {
            const float scale = 1.0f / sum;
            for (int i = 0; i < n; ++i)
                unit->Stages[static_cast<std::size_t>(i)].*column *= scale;
            continue;
        }
        // Nothing left in the stages in use (all of it went to a stage removed): the
        // volume is shared equally, feed and returned sludge go to stage 1, as in a new unit.
        for (int i = 0; i < n; ++i)
            unit->Stages[static_cast<std::size_t>(i)].*column =
                column == &StageData::FractionalVolumeOfStage ? 1.0f / static_cast<float>(n) : (i == 0 ? 1.0f : 0.0f);
    }
}

// The result is the last index of the list, counting entries that were there before the call; it
// is -1 when the list is still empty.
template <class Record>
int AerationModule<Record>::AppendAerationTanks(std::vector<NameIdEntry>& list) const
{
    for (const Record& unit : this->Units())
        if (unit.IsStored())
            list.push_back({unit.Name, static_cast<std::int16_t>(kind_.ditch ? -unit.ID : unit.ID)});
    return static_cast<int>(list.size()) - 1;
}

// Fills a record's run data and calibration from its model and number of stages, so both must be
// set before the call. Name, volume, links, wastage settings and recycle count stay as they are.
// The answer is true whenever it returns; a failure in a service arrives as an exception.
template <class Record>
bool AerationModule<Record>::Defaults(Record& unit, bool worksCompounds)
{
    const int n = std::clamp<int>(unit.NumberOfStages, 1, MaxAerationStages);
    // When all stages are filled, the volume share is still 1 / n. With 4 stages in use each gets
    // 0.25, and only those 4 sum to 1.
    const int stagesSet = kind_.allStagesDefault ? MaxAerationStages : n;
    for (int i = 1; i <= stagesSet; ++i) {
        StageData s;
        s.FractionalVolumeOfStage = 1.0f / static_cast<float>(n);
        s.FractionOfFeedToStage = i == 1 ? 1.0f : 0.0f;
        s.FractionOfRASToStage = i == 1 ? 1.0f : 0.0f;
        s.MinimumKLaOfStage = 2;
        s.MaximumKLaOfStage = 10;
        s.DOSetPoint = 2;
        s.DOControlStage = static_cast<std::int16_t>(i);
        s.Controller = 4;
        s.KLA1 = 7;
        s.KLA2 = 4;
        s.NO3on = 5;
        s.NO3off = 20;
        s.DOon = 1;
        s.DOoff = 3;
        s.DO1 = 1;
        s.DO2 = 2;
        s.DO3 = 3;
        s.TimeOn = 0.8f;
        s.CycleTime = 1;
        s.Gain = 1.3f;
        s.IntegralTime = 0.5f;
        unit.Stages[static_cast<std::size_t>(i - 1)] = s;
    }
    // Recycle i from the stage after it (within the stages) back to stage i; in a
    // two-feed tank the slots past the eleventh from stage 12 to 11.
    auto& recycles = unit.MLSSRecycles;
    // In the kinds with one feed only the first n slots are set and later ones keep their content.
    // With 3 stages the routes are 2 to 1, 3 to 2 and 3 to 3, the last held back by the number of
    // stages.
    for (std::size_t i = 1; i <= recycles.size(); ++i) {
        MLSSRecycleData& r = recycles[i - 1];
        if (kind_.twoFeed) {
            r = i <= 11 ? MLSSRecycleData{static_cast<std::int16_t>(i + 1), static_cast<std::int16_t>(i), 0}
                        : MLSSRecycleData{12, 11, 0};
        } else if (static_cast<int>(i) <= n) {
            r = {static_cast<std::int16_t>(std::min<int>(static_cast<int>(i) + 1, n)), static_cast<std::int16_t>(i), 0};
        }
    }
    unit.Operation.ResetTo(DefaultOperationRow());

    const std::int16_t m = unit.Model;
    // RegisterProcesses may start from either slot, so both receive the same start values.
    for (int stage = 1; stage <= n; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            State& b = unit.StageState.At(stage, slot);
            // The state is replaced as a whole, so the outputs to be kept are set aside first and
            // put back after.
            const auto auxiliary = b.AuxiliaryOutputs;  // the engine's last outputs stay
            b = State{};
            b.AuxiliaryOutputs = auxiliary;
            b.MLSS = 3000;
            b.XVIA = 1;
            b.XVIH = 100;
            // Components are numbered from 1. A number beyond the record's array is passed over,
            // so the lists below can serve records of different sizes.
            auto comp = [&b](std::size_t number, float value) {
                if (number >= 1 && number <= b.Comp.size())
                    b.Comp[number - 1] = value;
            };
            if (m == 3 || m == 9 || m == 60 || m == 61) {
                // In the third generation's layout components 7, 8 and 10 stand where the own
                // models send MLSS, XVIA and XVIH, so these are the same start values as the three
                // set above.
                comp(7, 3000), comp(8, 1), comp(10, 100);
            } else if ((m >= 10 && m <= 13) || m == 40) {
                comp(5, 50), comp(6, 1);
            } else if (m >= 20 && m <= 28) {
                comp(10, 50), comp(11, 5), comp(14, 1), comp(15, 3000);
            } else if (m == 30) {
                comp(9, 50), comp(10, 50), comp(11, 1), comp(13, 3000);
            } else if (m == 41) {
                comp(11, 50), comp(12, 50), comp(13, 1), comp(14, 1), comp(15, 3000);
            }
        }
    unit.Temperature[StartSlot] = this->Services().ambientTemperature();
    unit.DefaultSewageCalibration = FlagTrue;
    unit.Report = this->ProcessResultsOption();
    unit.NitrificationRate = 2;
    unit.SolidsDegradationRate = 0.125f;
    unit.SolidsHalfRateConstant = 0.03f;
    unit.PercPInBiomass = 3;
    // A model outside the catalogue gets no kinetic set, and the parameters stay as they were.
    if (const ModelEntry* entry = FindModel(kind_.models, m)) {
        CompoundTable compounds;
        ProgramState* state = this->Services().state;
        // A record made only to be compared with (the report's defaults) fills a
        // compound table of its own, so that the works' compounds stay as they are.
        Industry::Names scratchNames;
        std::optional<Industry> scratch;
        // Only this set needs somewhere to put compound properties and names. For the other sets
        // the compound table is passed on with nothing attached.
        if (entry->set == KineticSet::Industrial1) {
            if (worksCompounds) {
                compounds.properties = &this->Services().industrialCompounds();
                compounds.names = state != nullptr ? &state->compoundNames : nullptr;
            } else {
                // The temporary table gets a change callback that does nothing and a database
                // function that throws. Should filling the set ever ask for the database, it fails
                // visibly and does not touch the works.
                scratch.emplace(scratchNames, [] {}, []() -> SQLite::Database& {
                    throw std::logic_error("a scratch compound table has no works database");
                });
                compounds.properties = &*scratch;
                compounds.names = &scratchNames;
            }
            compounds.language = this->Services().language != nullptr ? *this->Services().language : "";
        }
        // The second set goes in after the first, from its own start position, so where the two
        // overlap the second one's values stand.
        WriteKineticSet(entry->set, 1, unit.KineticParameters, compounds);
        WriteKineticSet(entry->secondSet, entry->secondStart, unit.KineticParameters, compounds);
        if (entry->metalNames && state != nullptr && worksCompounds)
            SetMetalCompoundNames(state->compoundNames);
    }
    unit.DefaultProcessCalibration = FlagTrue;
    // While this flag is set ParameterSlice sends -1 for the saturation DO, so the 0 stored next
    // to it is not used as a concentration.
    unit.CalculateSaturationDO = FlagTrue;
    unit.SaturationDO = 0;
    unit.IntegralTime = 24;
    unit.Gain = 0.01f;
    return true;
}

// Sets program-wide flags after one unit's choice of model. The COD flag follows the latest
// choice, and a model outside the catalogue clears it; the compounds flag is only raised here and
// never cleared.
template <class Record>
void AerationModule<Record>::ChooseModel(std::int16_t model)
{
    ProgramState* state = this->Services().state;
    if (state == nullptr || !kind_.setsCodFlag)
        return;
    const ModelEntry* entry = FindModel(kind_.models, model);
    state->codModelsInUse = entry != nullptr && entry->codDeterminands;
    if (entry != nullptr && entry->compounds)
        state->compoundsInUse = true;
}

// Finds the model by the place of the text in the dialog's list: the third allowable text stands
// for the third catalogue entry, even if their names differ. This holds only while list and
// catalogue are in the same order.
template <class Record>
std::int16_t AerationModule<Record>::ModelOfText(const DialogItems& items, const std::string& text,
                                                 std::int16_t old) const
{
    using aeration_detail::SameText;
    if (kind_.modelByPosition) {
        // The smaller of the two lengths keeps the index below within the catalogue when the
        // dialog lists more texts than there are models.
        const int count =
            std::min<int>(aeration_detail::AllowableCount(items, 2), static_cast<int>(kind_.models.size()));
        for (int n = 1; n <= count; ++n)
            if (SameText(AllowableText(items, 2, n), text, kind_.modelIgnoringCase))
                return kind_.models[static_cast<std::size_t>(n - 1)].model;
        // A list that was read but holds no such text keeps the old model. The search by name
        // further down is then not tried.
        if (count > 0)
            return old;
    }
    // The ditch matches the display names; so does a tank whose list was not read.
    for (const ModelEntry& entry : kind_.models)
        if (SameText(entry.name, text, kind_.modelIgnoringCase))
            return entry.model;
    return old;
}

// The order of the checks decides which message the user sees when several values are wrong.
// Nothing is changed here, so ShowChecked can repeat the check after each entry.
template <class Record>
MessageNumber AerationModule<Record>::CheckDimensions(const StaticDialogValues& v, const DialogItems& items) const
{
    if (!kind_.ditch) {
        // Each pair of stages may have one recycle, so 3 stages allow 9 and a tenth is refused.
        if (v.stages * v.stages < v.recycles)
            return kind_.tooManyRecycles;
        // The limit above grows with the square of the stages and reaches 144 for 12, so the slots
        // in the record need a check of their own.
        if (v.recycles > static_cast<int>(Record::RecycleSlots))
            return kind_.recycleCapacity;
        if (v.stages < v.wastageTank)
            return kind_.wastageStage;
        if (v.stages < v.controlTank)
            return kind_.controlStage;
        return 0;
    }
    // The method is known here only by its text, so it is compared with the first allowable text
    // of the ditch's wastage item. With that method the two stage numbers are not checked.
    const bool firstMethod = v.wastageMethod == AllowableText(items, 5, 1);
    if (!firstMethod && v.stages < v.wastageTank)
        return kind_.wastageStage;
    if (!firstMethod && v.stages < v.controlTank)
        return kind_.controlStage;
    return 0;
}

namespace aeration_detail {

// The layout of a unit's model, when the module's catalogue offers the model.
template <class Record>
std::optional<AerationLayout> LayoutOf(const AerationKind& kind, const Record& unit)
{
    // AerationLayoutOf knows the models of all modules, so the module's own catalogue is asked
    // first. Without this a record could get a layout with more components than it holds, and
    // LaneStates would throw.
    const ModelEntry* entry = FindModel(kind.models, unit.Model);
    if (entry == nullptr)
        return std::nullopt;
    return AerationLayoutOf(unit.Model);
}

// The one stage count for all slices. If one slice clamped and another did not, the blocks of a
// unit with a bad count would no longer fit its layout.
template <class Record>
int StagesOf(const Record& unit)
{
    return std::clamp<int>(unit.NumberOfStages, 1, MaxAerationStages);
}

// A ditch counts as having no recycles, so its slices hold no recycle lists or flows.
template <class Record>
int RecyclesOf(const AerationKind& kind, const Record& unit)
{
    return kind.ditch ? 0 : std::clamp<int>(unit.NumberOfMLSSRecycles, 0, static_cast<int>(Record::RecycleSlots));
}

// The state slice of a slot in the engine's order, as references into the record.
template <class Record>
std::vector<float*> LaneStates(Record& unit, int slot, const AerationLayout& layout)
{
    using Extra = AerationLayout::OwnExtra;
    // One function gives the order for both directions: RegisterProcesses reads through these
    // pointers and UnpackResults writes through them. The length equals StateCount: 4 stages of an
    // own model without an extra value give 4 * 11 + 1 = 45, and 4 stages with 13 components give
    // 4 * 14 + 2 = 58. The pointers hold only while the record stays where it is.
    std::vector<float*> values;
    const std::size_t s = static_cast<std::size_t>(slot);
    if (layout.HasTemperature())
        values.push_back(&unit.Temperature[s]);
    for (int stage = 1; stage <= StagesOf(unit); ++stage) {
        auto& b = unit.StageState.At(stage, slot);
        if (layout.family == AerationFamily::Own) {
            // This is the engine's order, not that of the stored columns: O2 goes before PO4, and
            // MLSS comes last.
            for (float* v : {&b.BOD, &b.NH3, &b.NO3, &b.O2, &b.PO4, &b.XVIA, &b.XNVA, &b.XVIH, &b.XNVH, &b.MLSS})
                values.push_back(v);
            if (layout.ownExtra == Extra::XBOD)
                values.push_back(&b.XBOD);
            else if (layout.ownExtra == Extra::XPO4)
                values.push_back(&b.XPO4);
        } else {
            // A record with fewer components than the model never reaches here: the
            // catalogues offer each module only the models its records hold.
            for (int c : layout.components)
                values.push_back(&b.Comp.at(static_cast<std::size_t>(c - 1)));
        }
        values.push_back(&b.DOError);
    }
    values.push_back(&unit.IntegralWastageError[s]);
    return values;
}

// The output slice of a slot: KLa, oxygen transferred, then the further outputs, N each.
template <class Record>
std::vector<float*> LaneOutputs(Record& unit, int slot, const AerationLayout& layout)
{
    // As with the states, the same pointers serve packing and unpacking. The list always has
    // outputBlocks * n entries, because the next unit's outputs begin right after it.
    std::vector<float*> values;
    const int n = StagesOf(unit);
    for (int block = 0; block < layout.outputBlocks; ++block)
        for (int stage = 1; stage <= n; ++stage) {
            auto& b = unit.StageState.At(stage, slot);
            // For blocks 0 and 1 the subtraction wraps to a very large number, which does no harm
            // because those blocks are chosen before aux is looked at. A block beyond the
            // auxiliary outputs points to the first of them, which keeps the length of the slice.
            const std::size_t aux = static_cast<std::size_t>(block - 2);
            values.push_back(block == 0 ? &b.KLa
                             : block == 1 ? &b.OxygenDemand
                             : aux < b.AuxiliaryOutputs.size() ? &b.AuxiliaryOutputs[aux]
                                                               : &b.AuxiliaryOutputs[0]);
        }
    return values;
}

// The blower factor of a run as an automation server: half the number of the
// first tank's blowers that run (an empty status counts as running).
template <class Record>
double BlowerFactor(const AerationKind& kind, const Record* first, const ProgramState* state)
{
    // Outside an automation run, and for ditches and two-feed tanks, the highest KLa is sent
    // unscaled.
    if (kind.twoFeed || kind.ditch || state == nullptr || !state->automationServer || first == nullptr)
        return 1.0;
    int running = 0;
    for (const std::string& status : first->BlowerStatus)
        if (status.empty() || SameTextIgnoringCase(status, "RUNNING"))
            ++running;
    // Two running blowers give 1.0, one gives 0.5, three give 1.5, and none gives 0, which sets
    // the highest KLa to 0.
    return running / 2.0;
}

}  // namespace aeration_detail

// Lays out a unit's parameters in the order the header describes. The length must equal
// ParameterCount: an IWA tank with 4 stages, 2 recycles and 26 kinetic parameters gives 7 + 16 + 4
// + 26 = 53. A value added here without changing the layout shifts what follows it for the engine
// and for UnpackResults.
template <class Record>
std::vector<double> AerationModule<Record>::ParameterSlice(const Record& unit, const AerationLayout& layout) const
{
    using namespace aeration_detail;
    const int n = StagesOf(unit);
    const int r = RecyclesOf(kind_, unit);
    // A negative value stands for a saturation DO that the engine computes; otherwise the stored
    // one goes out as it is.
    const double saturation =
        unit.CalculateSaturationDO != FlagFalse ? -1.0 : static_cast<double>(unit.SaturationDO);
    // The recycle count's place holds the ditch's recirculation flow.
    const double recycles = kind_.ditch ? static_cast<double>(unit.RecirculationFlow) : static_cast<double>(r);
    std::vector<double> p = {static_cast<double>(n), unit.Volume, static_cast<double>(unit.WastageMethod),
                             static_cast<double>(unit.WastageTank), static_cast<double>(unit.MLSSControlTank)};
    // With the five values above, these make 8, 10 or 7, the number ParameterHeader gives. IWA
    // models take the recycles before the saturation DO, the other two families after it.
    switch (layout.family) {
    case AerationFamily::Own:
        p.insert(p.end(), {static_cast<double>(unit.NitrificationRate), saturation, recycles});
        break;
    case AerationFamily::ThirdGeneration:
        p.insert(p.end(), {0.0, saturation, recycles, static_cast<double>(unit.Gain),
                           static_cast<double>(unit.IntegralTime)});
        break;
    case AerationFamily::Iwa: p.insert(p.end(), {recycles, saturation}); break;
    }
    // Writes one value for all stages in use, so each call adds a list of n.
    auto stages = [&](auto value) {
        for (int i = 0; i < n; ++i)
            p.push_back(static_cast<double>(value(unit.Stages[static_cast<std::size_t>(i)])));
    };
    stages([](const StageData& s) { return s.FractionalVolumeOfStage; });
    stages([](const StageData& s) { return s.FractionOfFeedToStage; });
    // The lane with two feeds splits its second feed after the first. The stage data
    // keep one feed split, which both feeds follow.
    if (kind_.twoFeed)
        stages([](const StageData& s) { return s.FractionOfFeedToStage; });
    stages([](const StageData& s) { return s.FractionOfRASToStage; });
    stages([](const StageData& s) { return s.DOControlStage; });
    // All the from stages go before all the to stages, not in pairs. UnpackResults relies on this
    // when it looks r places further for the to stage.
    for (int j = 0; j < r; ++j)
        p.push_back(unit.MLSSRecycles[static_cast<std::size_t>(j)].FromStage);
    for (int j = 0; j < r; ++j)
        p.push_back(unit.MLSSRecycles[static_cast<std::size_t>(j)].ToStage);
    // These three lists come after the recycles, so in this family too the recycle lists start
    // four stage lists after the header.
    if (layout.family == AerationFamily::ThirdGeneration) {
        stages([](const StageData& s) { return s.Gain; });
        stages([](const StageData& s) { return s.IntegralTime; });
        stages([](const StageData& s) { return s.Controller; });
    }
    // Own models always take exactly two values here, zeros where the model has no use for them,
    // so that their count does not depend on the model.
    if (layout.family == AerationFamily::Own) {
        const std::int16_t m = unit.Model;
        if (m == 2 || m == 7)
            p.insert(p.end(), {static_cast<double>(unit.SolidsDegradationRate),
                               static_cast<double>(unit.SolidsHalfRateConstant)});
        else if (m == 5 || m == 8)
            p.insert(p.end(), {static_cast<double>(unit.PercPInBiomass), 0.0});
        else
            p.insert(p.end(), {0.0, 0.0});
    } else {
        // Parameters beyond what the record holds (the two-feed tank's ASM2d lane has two
        // more than its table stores) are the model's defaults, never 0.
        std::vector<float> defaults;
        for (int k = 0; k < layout.kinetics; ++k) {
            if (k < static_cast<int>(unit.KineticParameters.size())) {
                p.push_back(static_cast<double>(unit.KineticParameters[static_cast<std::size_t>(k)]));
                continue;
            }
            // The defaults are written once, when the first parameter is found to be absent. If a
            // record held 78 of 80 parameters, indices 78 and 79 would come from here and the
            // others from the record.
            if (defaults.empty()) {
                defaults.assign(static_cast<std::size_t>(layout.kinetics), 0.0f);
                if (const ModelEntry* entry = FindModel(kind_.models, unit.Model))
                    WriteKineticSet(entry->set, 1, defaults);
            }
            p.push_back(static_cast<double>(defaults[static_cast<std::size_t>(k)]));
        }
    }
    return p;
}

// Lays out what may change during a run, from the schedule row in force at the given hours. The
// length must equal OperationCount: an IWA tank with 4 stages and 2 recycles gives 6 + 32 + 2 =
// 40.
template <class Record>
std::vector<double> AerationModule<Record>::OperationSlice(const Record& unit, const AerationLayout& layout,
                                                           double hours, double blowerFactor) const
{
    using namespace aeration_detail;
    const int n = StagesOf(unit);
    const int r = RecyclesOf(kind_, unit);
    // A unit whose run table held no rows runs on the default row of a new unit.
    const AerationOperationRow row = unit.Operation.rows.empty() ? DefaultOperationRow()
                                                                 : unit.Operation.RowInForce(hours);
    std::vector<double> v;
    // Only the IWA models take the unit's controller values here. The third generation has them
    // among its parameters, and the own models are not sent any.
    if (layout.family == AerationFamily::Iwa)
        v.insert(v.end(), {static_cast<double>(unit.Gain), static_cast<double>(unit.IntegralTime)});
    v.insert(v.end(), {static_cast<double>(row.MLSSSetPoint), static_cast<double>(row.WastageFlow),
                       static_cast<double>(row.WastagePumpsRunTime), static_cast<double>(row.WastageInterval)});
    // The two dose forms have different orders: the metal dose ends with the stage and has
    // concentration before flow, while the industrial one begins with the stage and has flow
    // before concentration.
    if (layout.dose == AerationLayout::Dose::Metal)
        v.insert(v.end(), {static_cast<double>(row.CMetal), static_cast<double>(row.QMetal),
                           static_cast<double>(row.Stage)});
    else if (layout.dose == AerationLayout::Dose::Industrial)
        v.insert(v.end(), {static_cast<double>(row.Stage), static_cast<double>(row.DoseType),
                           static_cast<double>(row.Dose), static_cast<double>(row.QMetal),
                           static_cast<double>(row.CMetal)});
    const StageData* stages = unit.Stages.data();
    switch (layout.family) {
    case AerationFamily::Own:
        for (int i = 0; i < n; ++i)
            v.push_back(stages[i].DOSetPoint);
        for (int i = 0; i < n; ++i)
            v.push_back(stages[i].MinimumKLaOfStage);
        // The blower factor scales the highest KLa alone; the set points and the lowest KLa go out
        // as stored.
        for (int i = 0; i < n; ++i)
            v.push_back(static_cast<double>(stages[i].MaximumKLaOfStage) * blowerFactor);
        break;
    case AerationFamily::ThirdGeneration: AppendThirdGenerationBlocks(v, stages, n, blowerFactor); break;
    case AerationFamily::Iwa: AppendAerationBlocks(v, stages, n, blowerFactor); break;
    }
    // The flows come right after the stage blocks, where UnpackResults looks for them again.
    for (int j = 0; j < r; ++j)
        v.push_back(unit.MLSSRecycles[static_cast<std::size_t>(j)].StageFlow);
    if (layout.operationTail > 0) {
        v.insert(v.end(), {static_cast<double>(row.Stage), static_cast<double>(row.CMetal),
                           static_cast<double>(row.QMetal)});
        // Counted from 0, these are kinetic parameters 31 to 36. A record that holds fewer sends 0
        // for the rest, so the tail keeps its 11 values.
        for (std::size_t k = 30; k < 36; ++k)
            v.push_back(k < unit.KineticParameters.size() ? static_cast<double>(unit.KineticParameters[k]) : 0.0);
        v.insert(v.end(), {0.0, 0.0});
    }
    return v;
}

template <class Record>
AerationOperationRow AerationModule<Record>::DefaultOperationRow()
{
    AerationOperationRow first;
    first.MLSSSetPoint = 3000;
    first.WastagePumpsRunTime = 24;
    first.WastageInterval = 24;
    first.Stage = 1;
    return first;
}

// Adds each live unit to the engine's arrays with its parameters, start states, outputs and links.
// The first unit that cannot be registered ends the pass with its message number, and the units
// after it are not looked at.
template <class Record>
MessageNumber AerationModule<Record>::RegisterProcesses(EnginePass& pass)
{
    using namespace aeration_detail;
    const std::size_t count = static_cast<std::size_t>(this->Units().Count());
    // Each array position gets an entry, deleted units included, and 0 means that no slice was
    // packed for it.
    parameterStart_.assign(count, 0);
    operationStart_.assign(count, 0);
    std::size_t position = 0;
    for (Record& unit : this->Units()) {
        // Counted before deleted units are skipped, so that the number stays the unit's place in
        // the array and not its place among the live ones.
        ++position;
        if (unit.IsDeleted())
            continue;
        const auto layout = LayoutOf(kind_, unit);
        if (!layout)
            return kind_.unknownModel;
        const std::vector<double> p = ParameterSlice(unit, *layout);
        // Any state set other than the end slot starts from the start slot.
        const int slot = pass.stateSet == EndSlot ? EndSlot : StartSlot;
        std::vector<double> states;
        for (float* v : LaneStates(unit, slot, *layout))
            states.push_back(*v);
        std::vector<double> outputs;
        for (float* v : LaneOutputs(unit, slot, *layout))
            outputs.push_back(*v);
        const std::size_t shift = kind_.twoFeed ? 1 : 0;
        // A lane with two feeds takes feed 2 at inlet 2 (none when not connected) and the
        // return sludge at inlet 3.
        std::vector<LinkId> inlets = {unit.LinkIDs[aeration_link::Inlet], unit.LinkIDs[aeration_link::Recycle + shift]};
        if (kind_.twoFeed)
            inlets = {unit.LinkIDs[aeration_link::Inlet], unit.LinkIDs[two_feed_link::SecondFeed],
                      unit.LinkIDs[aeration_link::Recycle + shift]};
        const std::vector<LinkId> outlets = {unit.LinkIDs[aeration_link::Outlet + shift],
                                             unit.LinkIDs[aeration_link::Wastage + shift]};
        // The hundreds tell the engine the kind of unit: model 11 becomes 511 in a tank, model 3
        // becomes 603 in a ditch, and model 20 becomes 4520 in a two-feed tank.
        const std::int32_t modelCode = (kind_.twoFeed ? 4500 : kind_.ditch ? 600 : 500) + unit.Model;
        // Taken before RegisterUnit, since the count then still ends with the previous unit.
        // Indices count from 1. The value is stored only once registration has worked, so a
        // refused unit keeps 0.
        const std::int32_t first = pass.arrays.parameters.count + 1;
        if (MessageNumber status =
                RegisterUnit(pass, unit.ID, kind_.typeCode, inlets, outlets, modelCode, p, states, outputs))
            return status;
        parameterStart_[position - 1] = first;
    }
    return 0;
}

// Packs the operation values of the live units for the pass's simulated hours, in the order in
// which they were registered.
template <class Record>
MessageNumber AerationModule<Record>::PackOperation(EnginePass& pass)
{
    using namespace aeration_detail;
    // The blowers of the first unit in the array set the factor for all units of the module.
    const double blowerFactor = BlowerFactor(
        kind_, this->Units().Count() > 0 ? &this->Units().At(1) : static_cast<const Record*>(nullptr), this->Services().state);
    // The hours go through single precision, so a time such as 0.1 reaches the schedule as the
    // nearest float and not as the double.
    const double hours = static_cast<double>(static_cast<float>(pass.simulatedHours));
    operationStart_.resize(static_cast<std::size_t>(this->Units().Count()), 0);
    std::size_t position = 0;
    for (Record& unit : this->Units()) {
        ++position;
        if (unit.IsDeleted())
            continue;
        const auto layout = LayoutOf(kind_, unit);
        if (!layout)
            continue;  // registration has refused it
        const std::vector<double> v = OperationSlice(unit, *layout, hours, blowerFactor);
        // Noted before packing, while the count still ends with the previous unit; afterwards it
        // would point past this unit's values.
        operationStart_[position - 1] = pass.arrays.operation.count + 1;
        PackUnitOperation(pass, v);
    }
    return 0;
}

// Copies the engine's states and outputs into the end slot of each live unit. Take is given only a
// length, so each unit's share depends on what was taken before it. That is why a live unit
// without a layout ends the pass: passing over it would give its values to the next unit.
template <class Record>
MessageNumber AerationModule<Record>::UnpackResults(EnginePass& pass)
{
    using namespace aeration_detail;
    std::size_t position = 0;
    for (Record& unit : this->Units()) {
        ++position;
        if (unit.IsDeleted())
            continue;
        const auto layout = LayoutOf(kind_, unit);
        if (!layout)
            return kind_.unknownModel;
        const std::vector<float*> states = LaneStates(unit, EndSlot, *layout);
        const std::span<const double> s = pass.arrays.states.Take(static_cast<std::int32_t>(states.size()));
        // Stops at the shorter of the two, so if fewer values come back, the remaining fields keep
        // their former content.
        for (std::size_t i = 0; i < states.size() && i < s.size(); ++i)
            *states[i] = static_cast<float>(s[i]);
        const std::vector<float*> outputs = LaneOutputs(unit, EndSlot, *layout);
        const std::span<const double> o = pass.arrays.outputs.Take(static_cast<std::int32_t>(outputs.size()));
        for (std::size_t i = 0; i < outputs.size() && i < o.size(); ++i)
            *outputs[i] = static_cast<float>(o[i]);
        // The tank's recycles as the engine arrays hold them after the interval.
        if (kind_.twoFeed || kind_.ditch)
            continue;
        const int n = StagesOf(unit);
        const int r = RecyclesOf(kind_, unit);
        const std::int32_t q0 = position <= parameterStart_.size() ? parameterStart_[position - 1] : 0;
        const std::int32_t p0 = position <= operationStart_.size() ? operationStart_[position - 1] : 0;
        // A start of 0 means that the unit has no slice in the arrays, so there is nothing to read
        // its recycles from.
        if (r == 0 || q0 < 1 || p0 < 1)
            continue;
        // Turns the start, counted from 1, into an index from 0 and steps over the header and four
        // stage lists. With a start of 101, 4 stages and an IWA header of 7 this is 100 + 7 + 16 =
        // 123, the first from stage. Two-feed tanks, with their fifth list, do not get this far.
        const std::int64_t q = q0 - 1 + layout->ParameterHeader() + 4 * n;
        // The same step for the flows: with a start of 41, 4 stages and an IWA layout it is 40 + 6
        // + 32 = 78.
        const std::int64_t p = p0 - 1 + layout->operationHeader + layout->operationBlocks * n;
        const std::vector<double>& parameters = pass.arrays.parameters.values;
        const std::vector<double>& operation = pass.arrays.operation.values;
        for (int k = 1; k <= r; ++k) {
            MLSSRecycleData& recycle = unit.MLSSRecycles[static_cast<std::size_t>(k - 1)];
            const std::size_t flow = static_cast<std::size_t>(p + k - 1);
            const std::size_t from = static_cast<std::size_t>(q + k - 1);
            const std::size_t to = static_cast<std::size_t>(q + r + k - 1);
            if (flow < operation.size())
                recycle.StageFlow = static_cast<float>(operation[flow]);
            // The to stage lies r places after the from stage, so this one test covers both reads.
            if (to < parameters.size()) {
                // Stage numbers travel as reals, so they are rounded; a plain cast would turn
                // 2.9999 into 2.
                recycle.FromStage = static_cast<std::int16_t>(std::nearbyint(parameters[from]));
                recycle.ToStage = static_cast<std::int16_t>(std::nearbyint(parameters[to]));
            }
        }
    }
    return 0;
}

// Joins the codes of works, run and unit with a type ending. If one of them has no code the name
// is empty, and callers must not open a file then.
template <class Record>
std::string AerationModule<Record>::ResultFileName(WorksId works, RunId run, UnitId unit, bool mlss) const
{
    const auto worksCode = ThreeDigitCode(works);
    const auto runCode = RunCode(run);
    const auto unitCode = ThreeDigitCode(unit);
    if (!worksCode || !runCode || !unitCode)
        return {};
    // The two-feed tank's own code keeps its files apart from a tank's of the same ID.
    return *worksCode + *runCode + *unitCode + "." + (mlss ? std::string("MLSS") : ResultFileCode(kind_.typeCode));
}

template <class Record>
void AerationModule<Record>::OpenResultsFiles()
{
    const ProgramState* state = this->Services().state;
    for (Record& unit : this->Units()) {
        // Cleared before the tests, so that a unit no longer reported does not keep the number of
        // a file from an earlier run. WriteResultsLine goes by these numbers alone.
        unit.ResultsFileNumber = 0;
        unit.MLSSResultsFileNumber = 0;
        if (unit.IsDeleted() || unit.Report == 0 || state == nullptr)
            continue;
        const std::string name = ResultFileName(state->currentWorksId, state->currentRunId, unit.ID);
        if (name.empty())
            continue;
        unit.ResultsFileNumber = this->Services().openResultsFile(name);
        // This name is made from the same three identifiers as the one tested above, so it cannot
        // be empty here.
        if (!kind_.twoFeed && !kind_.ditch)
            unit.MLSSResultsFileNumber =
                this->Services().openResultsFile(ResultFileName(state->currentWorksId, state->currentRunId, unit.ID, true));
    }
}

template <class Record>
MessageNumber AerationModule<Record>::ShowRecycleResults(UnitId id)
{
    if (kind_.ditch)
        this->NotOffered(UnitRole::ShowRecycleResults);
    const Record* unit = this->Units().Find(id);
    if (kind_.twoFeed || unit == nullptr)
        return 0;
    const ProgramState* state = this->Services().state;
    UnitResultsView view;
    view.typeCode = kind_.typeCode;
    view.unitName = unit->Name;
    view.file = this->Services().resultsFilePath(ResultFileName(state != nullptr ? state->currentWorksId : WorksId{0},
                                                                state != nullptr ? state->currentRunId : RunId{0},
                                                                unit->ID, true));
    // A line per recycle in use and interval.
    view.stages = aeration_detail::RecyclesOf(kind_, *unit);
    view.columnNames = {"From", "To", "Flow (m3/h)"};
    view.formats = {"0", "0", "0.0"};
    return this->Services().showResults(view);
}

// Writes one interval for each unit with an open file: a line per recycle first, where there is a
// recycle file, then a line per stage. The first failure shows its message and ends the call, so
// later units get no lines for that interval.
template <class Record>
MessageNumber AerationModule<Record>::WriteResultsLine(int)
{
    using namespace aeration_results;
    const bool us = this->UsUnits();
    const Conversions convert(us);
    bool read = false;
    double hours = 0;
    float rV = 0, rB = 0;
    auto fail = [this](MessageNumber number) {
        this->ShowMessage(number);
        return number;
    };
    const std::size_t shift = kind_.twoFeed ? 1 : 0;
    for (Record& unit : this->Units()) {
        if (unit.ResultsFileNumber <= 0)
            continue;
        // Time and solids ratios are fetched once, at the first unit with a file, and shared by
        // the rest. Without such a unit the services are not asked.
        if (!read) {
            hours = this->Services().elapsedHours();
            std::tie(rV, rB) = this->Services().solidsRatios();
            read = true;
        }
        if (!kind_.twoFeed && !kind_.ditch && unit.MLSSResultsFileNumber > 0) {
            std::ostream* recycles = this->Services().resultsFile(unit.MLSSResultsFileNumber);
            if (recycles == nullptr)
                return fail(error_numbers::BadFileNameOrNumber);
            const int r = aeration_detail::RecyclesOf(kind_, unit);
            for (int k = 1; k <= r; ++k) {
                const MLSSRecycleData& recycle = unit.MLSSRecycles[static_cast<std::size_t>(k - 1)];
                ResultsLine line;
                line.Double(hours).Integer(k).Integer(recycle.FromStage).Integer(recycle.ToStage).Single(
                    recycle.StageFlow);
                *recycles << line.Text();
            }
            // Flushed before the test, because output may wait in a buffer and a failed write
            // would otherwise not show until later.
            recycles->flush();
            if (!*recycles)
                return fail(error_numbers::DiskFull);
        }
        std::ostream* out = this->Services().resultsFile(unit.ResultsFileNumber);
        if (out == nullptr)
            return fail(error_numbers::BadFileNameOrNumber);
        UnitStreams streams;
        streams.in.v = this->Services().linkValues(unit.LinkIDs[aeration_link::Inlet]);
        streams.r.v = this->Services().linkValues(unit.LinkIDs[aeration_link::Recycle + shift]);
        streams.out.v = this->Services().linkValues(unit.LinkIDs[aeration_link::Outlet + shift]);
        streams.w.v = this->Services().linkValues(unit.LinkIDs[aeration_link::Wastage + shift]);
        // The unit's figures are worked out once from its four streams and passed to each of its
        // stage lines.
        const Indicators indicators = IndicatorsOf(kind_, unit, streams, rV, rB);
        for (int stage = 1; stage <= aeration_detail::StagesOf(unit); ++stage)
            *out << StageLine(kind_, unit, stage, hours, indicators, convert);
        out->flush();
        if (!*out)
            return fail(error_numbers::DiskFull);
    }
    return 0;
}

template <class Record>
StaticDialogValues AerationModule<Record>::ValuesOf(const Record& unit, const DialogItems& items) const
{
    // The tank kinds have an item for the recycles before this one, and the ditch has none.
    const std::size_t wastageItem = kind_.ditch ? 5 : 6;
    StaticDialogValues v;
    v.name = unit.Name;
    v.model = ModelName(unit.Model);
    v.volume = unit.Volume;
    v.stages = unit.NumberOfStages;
    v.recycles = unit.NumberOfMLSSRecycles;
    // Methods are stored from 0 and allowable texts counted from 1, so method 0 shows the first
    // text.
    v.wastageMethod = AllowableText(items, wastageItem, unit.WastageMethod + 1);
    v.wastageTank = unit.WastageTank;
    v.controlTank = unit.MLSSControlTank;
    v.recirculation = unit.RecirculationFlow;
    return v;
}

// Entries go straight into v, so after a failed check the dialog comes back with what was typed.
// When it is cancelled v may already hold refused entries, and the caller must drop it.
template <class Record>
bool AerationModule<Record>::ShowChecked(const std::string& title, DialogItems& items, StaticDialogValues& v,
                                         bool newUnit, int& answer)
{
    const bool us = this->UsUnits();
    const Conversions convert(us);
    // On a ditch these are the stages, the wastage stage and the control stage. The items are the
    // caller's own, so the new limit stays after the call.
    if (kind_.ditch && items.size() >= 7)
        for (std::size_t item : {4u, 6u, 7u})
            items[item - 1].UpperLimit = MaxAerationStages;
    for (;;) {
        DialogValues values;
        values.emplace_back(v.name);
        values.emplace_back(v.model);
        // A ditch's volume is shown as stored, the others' in the user's units. Reading it back
        // below must make the same distinction, or each OK would change the volume.
        values.emplace_back(static_cast<double>(
            kind_.ditch ? static_cast<float>(v.volume) : convert.CubicMetresToGallons(static_cast<float>(v.volume))));
        values.emplace_back(v.stages);
        if (kind_.ditch) {
            values.emplace_back(v.wastageMethod);
            values.emplace_back(v.wastageTank);
            values.emplace_back(v.controlTank);
            values.emplace_back(static_cast<double>(
                convert.CubicMetresPerHourToMillionGallonsPerDay(static_cast<float>(v.recirculation))));
        } else {
            values.emplace_back(v.recycles);
            values.emplace_back(v.wastageMethod);
            values.emplace_back(v.wastageTank);
            values.emplace_back(v.controlTank);
        }
        // The dialog gets a copy cut to one item per value, while the full list stays available
        // for the lookups by text.
        DialogItems shown = items;
        shown.resize(values.size());
        answer = this->Services().showDialog(title, shown, values, 10, 1, kind_.helpContext, this->ReadOnlyRun());
        if (newUnit ? answer == 0 : answer != 1)
            return false;
        // The dialog gives its numbers as reals, so they are rounded and not cut off.
        auto whole = [&values](std::size_t i) { return static_cast<int>(std::lround(values[i].number())); };
        v.name = values[0].text();
        v.model = values[1].text();
        v.volume =
            kind_.ditch ? values[2].number() : convert.GallonsToCubicMetres(static_cast<float>(values[2].number()));
        v.stages = whole(3);
        if (kind_.ditch) {
            v.wastageMethod = values[4].text();
            v.wastageTank = whole(5);
            v.controlTank = whole(6);
            v.recirculation = convert.MillionGallonsPerDayToCubicMetresPerHour(static_cast<float>(values[7].number()));
        } else {
            v.recycles = whole(4);
            v.wastageMethod = values[5].text();
            v.wastageTank = whole(6);
            v.controlTank = whole(7);
        }
        const MessageNumber failed = CheckDimensions(v, items);
        if (failed == 0)
            return true;
        // OK shows the dialog again with the values entered; Cancel abandons it.
        if (this->ShowMessage(failed) != answer::Ok)
            return false;
    }
}

// Moves checked dialog values into a new record. Model and number of stages must be in place
// before Defaults, which NewUnit calls next.
template <class Record>
void AerationModule<Record>::TakeNewValues(Record& unit, const StaticDialogValues& v, const DialogItems& items)
{
    unit.Name = v.name;
    unit.Model = ModelOfText(items, v.model, kind_.defaultModel);
    unit.Volume = static_cast<float>(v.volume);
    unit.NumberOfStages = static_cast<std::int16_t>(v.stages);
    if (!kind_.ditch)
        unit.NumberOfMLSSRecycles = static_cast<std::int16_t>(v.recycles);
    // The position counts from 0, as the stored method does. A text that is not in the list gives
    // a negative position, and the method then stays as it is.
    if (const int p = PositionAmong(items, kind_.ditch ? 5 : 6, v.wastageMethod, 4); p >= 0)
        unit.WastageMethod = static_cast<std::int16_t>(p);
    unit.WastageTank = static_cast<std::int16_t>(v.wastageTank);
    unit.MLSSControlTank = static_cast<std::int16_t>(v.controlTank);
    if (kind_.ditch)
        unit.RecirculationFlow = static_cast<float>(v.recirculation);
    // Both slots begin without an accumulated error in the wastage controller.
    unit.IntegralWastageError = {0, 0};
    ChooseModel(unit.Model);
}

template <class Record>
DialogItems AerationModule<Record>::StaticItems()
{
    DialogItems items = this->Items(kind_.dialogOwner, 0);
    // The two-feed tank shares the tank's description but offers only its own
    // models: the tank's list at the same positions names other models.
    if (kind_.twoFeed && items.size() >= 2) {
        DialogItem& model = items[1];
        const int n = std::min<int>(static_cast<int>(kind_.models.size()), DialogItem::MaxAllowableValues);
        model.NumberOfAllowableValues = static_cast<std::int16_t>(n);
        // Goes through all places, not only the n in use, so that none of the tank's models
        // remains behind the last one. Writing the names in catalogue order is also what lets
        // ModelOfText map them by position.
        for (int i = 1; i <= DialogItem::MaxAllowableValues; ++i) {
            model.AllowableValues[static_cast<std::size_t>(i)] =
                i <= n ? DialogValue(std::string(kind_.models[static_cast<std::size_t>(i - 1)].name)) : DialogValue();
            model.ValueEnabled[static_cast<std::size_t>(i)] = i <= n;
        }
    }
    return items;
}

// Makes a unit as a copy when source is 1 or more, and otherwise a fresh one; only a source of 0
// can bring up the dialog. The id and name of the caller are set only on success. If there is no
// free ID, or the source is not found, the create message is shown.
template <class Record>
bool AerationModule<Record>::NewUnit(WorksId, UnitId& id, std::string& name, UnitId source)
{
    const DialogItems items = StaticItems();
    const UnitId free = NewUnitID();
    Record unit;
    bool made = false;
    if (free != 0) {
        if (source >= 1) {
            if (const Record* copied = this->Units().Find(source)) {
                unit = *copied;
                unit.ID = free;
                unit.Name = kind_.copyName + std::to_string(free);
                unit.Deleted = FlagFalse;
                unit.LinkIDs.fill(NoLink);  // a copy starts unconnected
                made = true;
            }
        } else {
            unit.ID = free;
            unit.Deleted = FlagFalse;
            StaticDialogValues v;
            v.name = kind_.newName + std::to_string(free);
            v.model = ModelName(kind_.defaultModel);
            v.volume = 0;
            // A ditch starts with all 12 stages, so its wastage and control stages start at 6; a
            // tank starts with a single stage, and both are 1.
            v.stages = kind_.ditch ? MaxAerationStages : 1;
            v.recycles = 0;
            v.wastageMethod = AllowableText(items, kind_.ditch ? 5 : 6, 1);
            v.wastageTank = aeration_detail::MiddleStage(v.stages);
            v.controlTank = aeration_detail::MiddleStage(v.stages);
            v.recirculation = 0;
            const ProgramState* state = this->Services().state;
            if (source == 0 && state != nullptr && state->editNewProcess && !items.empty()) {
                DialogItems shown = items;
                int answer = 0;
                if (!ShowChecked(kind_.newTitle, shown, v, true, answer))
                    return false;  // cancelled: no unit and no message
            }
            TakeNewValues(unit, v, items);
            // A service that is not connected is passed on to the caller, since it is no fault of
            // the unit. Other exceptions end in the create message, and the record is never added.
            try {
                made = Defaults(unit);
            } catch (const ServiceNotWired&) {
                throw;
            } catch (const std::exception&) {
                made = false;
            }
        }
    }
    if (!made) {
        this->ShowMessage(kind_.messages.createUnit);
        return false;
    }
    this->Units().Append(unit);
    // AdjustRecycles works on the unit in the array, so it has to follow Append, and the new
    // unit's index is the count. The old count of 0 makes it treat each recycle as added.
    if (!kind_.ditch)
        AdjustRecycles(this->Units().Count(), 0, unit.NumberOfMLSSRecycles, unit.NumberOfStages);
    this->Services().setCurrentProcess(unit.Model, unit.NumberOfStages);
    id = unit.ID;
    name = unit.Name;
    return true;
}

// Returns 0 with the record unchanged when the unit is unknown, the description is too short or
// the dialog is cancelled. Once the values have passed, the order of the steps matters, because
// several of them compare old and new dimensions.
template <class Record>
int AerationModule<Record>::EditStaticData(UnitId id, std::string& name)
{
    const std::int32_t index = FindUnit(id);
    if (index < 1)
        return 0;
    Record& unit = this->Units().At(index);
    name = unit.Name;
    DialogItems items = StaticItems();
    if (items.size() < 8)
        return 0;
    StaticDialogValues v = ValuesOf(unit, items);
    int answer = 0;
    if (!ShowChecked(kind_.editTitle, items, v, false, answer))
        return 0;

    // Kept before the record is overwritten; the later steps use them to tell a changed model and
    // added stages.
    const int oldStages = unit.NumberOfStages;
    const std::int16_t oldModel = unit.Model;
    unit.Name = v.name;
    // A text that names no model leaves the unit on its old one.
    unit.Model = ModelOfText(items, v.model, oldModel);
    ChooseModel(unit.Model);
    // A new model gets its run data before the new dimensions: for the old number of stages.
    if (!kind_.ditch && unit.Model != oldModel)
        Defaults(unit);
    unit.Volume = static_cast<float>(v.volume);
    unit.NumberOfStages = static_cast<std::int16_t>(v.stages);
    if (!kind_.ditch) {
        // The unit still has its old recycle count at this point, and the next line replaces it.
        // In the other order both counts would be equal, and added recycles would get no route.
        AdjustRecycles(index, unit.NumberOfMLSSRecycles, v.recycles, v.stages);
        unit.NumberOfMLSSRecycles = static_cast<std::int16_t>(v.recycles);
    }
    if (const int p = PositionAmong(items, kind_.ditch ? 5 : 6, v.wastageMethod, 4); p >= 0)
        unit.WastageMethod = static_cast<std::int16_t>(p);
    unit.WastageTank = static_cast<std::int16_t>(v.wastageTank);
    unit.MLSSControlTank = static_cast<std::int16_t>(v.controlTank);
    if (kind_.ditch)
        unit.RecirculationFlow = static_cast<float>(v.recirculation);
    this->Services().setCurrentProcess(unit.Model, unit.NumberOfStages);
    // A ditch takes its new model's data only now, so they are made for the new number of stages.
    if (kind_.ditch && unit.Model != oldModel)
        Defaults(unit);

    // Added stages begin without a share of volume, feed or return sludge, to be given one later.
    // If no stage was added, the shares are scaled to 1 again, which matters when a removed stage
    // held some of them.
    if (unit.NumberOfStages > oldStages) {
        for (int i = oldStages + 1; i <= unit.NumberOfStages && i <= MaxAerationStages; ++i) {
            StageData& s = unit.Stages[static_cast<std::size_t>(i - 1)];
            s.FractionalVolumeOfStage = s.FractionOfFeedToStage = s.FractionOfRASToStage = 0;
            // Only units with this type code also get fresh control settings for the added stages;
            // in the others those stages keep what the record held.
            if (kind_.typeCode == 500) {
                s.DOControlStage = static_cast<std::int16_t>(i);
                s.Gain = 1.3f;
                s.IntegralTime = 0.25f;
                s.MaximumKLaOfStage = 10;
                s.MinimumKLaOfStage = 2;
                s.DOSetPoint = 2;
                s.Controller = 4;
            }
        }
    } else {
        NormaliseDistribution(id);
    }
    name = unit.Name;
    return FlagTrue;
}

// Stops at the first schedule that cannot be shifted. The units before it in the array have been
// shifted by then.
template <class Record>
MessageNumber AerationModule<Record>::ShiftOperationData(float offset)
{
    // A schedule without a row at or before the offset stays as it was.
    for (Record& unit : this->Units())
        if (!unit.Operation.Shift(offset))
            return kind_.shiftFailed;
    return 0;
}

// Removes all rows of a works from the kind's tables, and the units themselves with them.
template <class Record>
void AerationModule<Record>::DeleteWorksData(WorksId works)
{
    SQLite::Database& db = this->Services().worksDatabase();
    // Runs one delete. For a kind whose deletes go on, a failure is dropped and the next table
    // follows; for the others the exception leaves the method and the tables after it are not
    // reached.
    auto run = [this](auto&& statement) {
        if (!kind_.deletesGoOn) {
            statement();
            return;
        }
        try {
            statement();
        } catch (const std::exception&) {
            // An older database without one of the tables: the others are still emptied.
        }
    };
    // The reporting flags of different kinds of unit share a table, so the type code has to narrow
    // the delete. The values are bound in the order of the key columns.
    run([&] {
        SQLite::Statement remove(
            db, DeleteStatement(process_report::Table, {key_column::WorksID, process_report::ProcessID}));
        remove.bind(1, works);
        remove.bind(2, kind_.typeCode);
        remove.exec();
    });
    // The master table joins a copy of the list, at its end, so the run data go before the units
    // they belong to.
    std::vector<std::string> tables = kind_.runTables;
    tables.push_back(kind_.masterTable);
    for (const std::string& table : tables)
        run([&] {
            SQLite::Statement remove(db, DeleteStatement(table, {key_column::WorksID}));
            remove.bind(1, works);
            remove.exec();
        });
}

// Removes the data of one run. The master table is left alone, because the units belong to the
// works and its other runs still need them.
template <class Record>
void AerationModule<Record>::DeleteRunData(WorksId works, RunId runId)
{
    SQLite::Database& db = this->Services().worksDatabase();
    // As in DeleteWorksData, the kind decides whether a failing table ends the deletes or is
    // passed over.
    auto run = [this](auto&& statement) {
        if (!kind_.deletesGoOn) {
            statement();
            return;
        }
        try {
            statement();
        } catch (const std::exception&) {
        }
    };
    // Works, run and type code together pick out this kind's flags, so those of other kinds and
    // other runs stay.
    run([&] {
        SQLite::Statement remove(db, DeleteStatement(process_report::Table, {key_column::WorksID, key_column::RunID,
                                                                             process_report::ProcessID}));
        remove.bind(1, works);
        remove.bind(2, runId);
        remove.bind(3, kind_.typeCode);
        remove.exec();
    });
    for (const std::string& table : kind_.runTables)
        run([&] {
            SQLite::Statement remove(db, DeleteStatement(table, {key_column::WorksID, key_column::RunID}));
            remove.bind(1, works);
            remove.bind(2, runId);
            remove.exec();
        });
}

}  // namespace velda::frontend

// The run-data grids, which use the engine helpers above.
#include "units/activated_sludge/aeration_edits.h"
#include "units/activated_sludge/aeration_calibration.h"
#include "units/activated_sludge/aeration_access.h"
#include "units/activated_sludge/aeration_views.h"
#include "units/activated_sludge/aeration_report.h"
#include "units/activated_sludge/aeration_checks.h"
