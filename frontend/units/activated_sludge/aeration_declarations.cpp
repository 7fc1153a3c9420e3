// AerationModule's declarations: what its units hold and how the shared
// machinery reads, writes and shows them, and its run tables.

#include "units/activated_sludge/aeration_detail.h"
#include "units/activated_sludge/aeration_tables.h"

namespace velda::frontend {

// Builds the declaration that the base class works from: the columns, fields, callbacks, dialogs
// and run tables of one kind of tank. Declare fills it while the base is being constructed and
// calls RunTables for the tables kept with a run. The base is initialised before kind_, so Declare
// reads its kind argument, and only the callbacks, which run later, go through self.kind_. Those
// callbacks hold a reference to the module, so it must stay at its address as long as they are in
// use. Differences between the kinds come from AerationKind, not from separate classes.
template <class Record>
AerationModule<Record>::AerationModule(UnitServices services, AerationKind kind)
    : Base(services, Declare(*this, kind)), kind_(std::move(kind))
{
}

// Fills the declaration from kind. It must not call anything on self that needs kind_ or the
// finished base, since neither exists yet; self is only captured here for later use.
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
    const std::size_t shift = kind.twoFeed ? 1 : 0;  // the second feed has no column
    // The column names are the same for every kind, but the link slots are not. In a two-feed tank
    // the recycle, outlet and wastage slots each lie one higher, while the inlet keeps its slot.
    t.master.columns = {
        Col::Field("Name", &R::Name),
        Col::Link("InletLinkID", aeration_link::Inlet),
        Col::Link("RecycleLinkID", aeration_link::Recycle + shift),
        Col::Link("OutletLinkID", aeration_link::Outlet + shift),
        Col::Link("WastageLinkID", aeration_link::Wastage + shift),
    };
    // Tells whether a unit's model works on a COD basis, or gives no answer for a kind that does
    // not set the flag. The ditch goes by model number: 2 gives false, 10 gives true. The other
    // kinds look the model up in their list, and an unlisted model counts as false.
    d.codBasis = [&self](const R& unit) -> std::optional<bool> {
        if (!self.kind_.setsCodFlag)
            return std::nullopt;
        const std::int16_t m = unit.Model;
        if (self.kind_.ditch)
            return !(m == 1 || m == 2 || m == 3 || m == 5);
        const ModelEntry* entry = FindModel(self.kind_.models, m);
        return entry != nullptr && entry->codDeterminands;
    };
    // Runs for a unit after its master row is read. The two default flags are cleared first, ahead
    // of the early return, so this happens even without a program state or for a kind that leaves
    // the COD flag alone.
    t.master.afterRead = [&self](R& unit, const RowReader&) {
        unit.DefaultSewageCalibration = FlagFalse;
        unit.DefaultProcessCalibration = FlagFalse;
        ProgramState* state = self.Services().state;
        if (state == nullptr || !self.kind_.setsCodFlag)
            return;
        const std::int16_t m = unit.Model;
        if (self.kind_.ditch) {
            // This is the same model test as in codBasis above; a change to one must be made in
            // the other.
            state->codModelsInUse = !(m == 1 || m == 2 || m == 3 || m == 5);
        } else {
            // A model that is not in the list sets the flag to false instead of failing the load.
            const ModelEntry* entry = FindModel(self.kind_.models, m);
            state->codModelsInUse = entry != nullptr && entry->codDeterminands;
            // Loading puts the compounds in use for the AOX and industrial models, not for metal adsorption.
            if (m == 40 || m == 41)
                state->compoundsInUse = true;
        }
    };

    // RunTables depends on kind alone, so it can be called before the module is complete.
    t.runTables = RunTables(kind);
    // Every kind keeps its units' reporting flags with the run, the two-feed tank too.
    t.processReport = true;
    t.processReportFamily = RunFamily::State;
    // The warm start names the same table that RunTables declares for the stage state, so both
    // work on one layout.
    t.warmStartTable = kind.stateTable;

    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("WastageMethod", &R::WastageMethod),
        Stored<R>("WastageTank", &R::WastageTank),
        Stored<R>("MLSSControlTank", &R::MLSSControlTank),
        Stored<R>("Volume", &R::Volume),
        Stored<R>("NumberOfStages", &R::NumberOfStages),
    };
    // The ditch stores a recirculation flow where the other kinds store their number of MLSS
    // recycles.
    if (kind.ditch)
        d.fields.push_back(Stored<R>("RecirculationFlow", &R::RecirculationFlow));
    else
        d.fields.push_back(Stored<R>("NumberOfMLSSRecycles", &R::NumberOfMLSSRecycles));

    d.maxLayers = MaxAerationStages;
    // A layer is one stage of the tank: this callback reaches the state of a stage in a given
    // slot, and the next one gives the number of stages the unit has.
    d.layer = [](R& u, int stage, int slot) -> State& { return u.StageState.At(stage, slot); };
    d.layers = [](const R& u) { return static_cast<int>(u.NumberOfStages); };
    d.newName = kind.newName;
    d.copyName = kind.copyName;
    d.newTitle = kind.newTitle;
    d.notFoundName = kind.notFoundName;
    // Defaults and CheckUnits are wrapped in lambdas because they need the finished module; they
    // run only when the callback is called.
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.checkConnections = [&self] { return self.CheckUnits(); };

    // Whether a unit writes results, and its four links shown greyed (a
    // two-feed tank's second feed is not among them).
    using D = DialogDeclaration<R>;
    // This dialog has one entry, the unit's Report value.
    D reporting(UnitRole::EditReporting, kind.ditch ? "Oxidation ditch reporting" : "Activated sludge reporting",
                dialog_owner::Reporting, 0, 10, 30550);
    reporting.entries = {{[](R& u, const DialogItems&) { return DialogValue(u.Report); },
                          [](R& u, const DialogValue& v, const DialogItems&) {
                              // The entry is rounded and then limited to the 16-bit range before
                              // the cast, which could otherwise change its value: 1.5 is stored as
                              // 2, and 40000 as 32767.
                              u.Report =
                                  static_cast<std::int16_t>(std::clamp(std::lround(v.number()), -32768L, 32767L));
                          }}};
    D connections(UnitRole::ShowConnections, "Connections", kind.ditch ? 600 : 500, 50, 9, kind.ditch ? 650 : 550);
    connections.showOnly = true;
    // Greys every item, whatever state it came with.
    connections.adjust = [](DialogItems& items, R&) {
        for (DialogItem& item : items)
            item.ItemEnabled = false;
    };
    // The loop takes the same four slots as the master columns, with the same shift. Each lambda
    // copies its own link, since the loop variable is gone by the time the dialog is shown. The
    // second function of the entry is left empty because nothing is written back.
    for (std::size_t link : {aeration_link::Inlet, aeration_link::Recycle + shift, aeration_link::Outlet + shift,
                             aeration_link::Wastage + shift})
        connections.entries.push_back({[link](R& u, const DialogItems&) { return DialogValue(u.LinkIDs[link]); }, {}});
    d.dialogs = {reporting, connections};
    return d;
}

// Declares the tables stored with a run. Optional tables and columns depend on kind. Lambdas made
// here must copy what they need from kind, because the reference does not outlive the construction
// while the tables do.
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

    // One row per stage, with NumberOfStages giving how many of the unit's stages count.
    tables.push_back(StageTable<R>(kind.distributionTable, kind.unitKey, RunFamily::Distribution, &R::Stages,
                                   &R::NumberOfStages,
                                   {Stage::Field("FractionalVolumeOfStage", &S::FractionalVolumeOfStage),
                                    Stage::Field("FractionOfFeedToStage", &S::FractionOfFeedToStage),
                                    Stage::Field("FractionOfRASToStage", &S::FractionOfRASToStage),
                                    Stage::Field("MinimumKLaOfStage", &S::MinimumKLaOfStage),
                                    Stage::Field("MaximumKLaOfStage", &S::MaximumKLaOfStage),
                                    Stage::Field("DOSetPoint", &S::DOSetPoint),
                                    Stage::Field("DOControlStage", &S::DOControlStage),
                                    Stage::Field("Controller", &S::Controller),
                                    Stage::Field("KLA1", &S::KLA1),
                                    Stage::Field("KLA2", &S::KLA2),
                                    Stage::Field("NO3on", &S::NO3on),
                                    Stage::Field("NO3off", &S::NO3off),
                                    Stage::Field("DOon", &S::DOon),
                                    Stage::Field("DOoff", &S::DOoff),
                                    Stage::Field("DO1", &S::DO1),
                                    Stage::Field("DO2", &S::DO2),
                                    Stage::Field("DO3", &S::DO3),
                                    Stage::Field("TimeOn", &S::TimeOn),
                                    Stage::Field("CycleTime", &S::CycleTime),
                                    Stage::Field("Gain", &S::Gain),
                                    Stage::Field("IntegralTime", &S::IntegralTime)}));
    // An empty table name means that the kind has no recycle table.
    if (!kind.recycleTable.empty())
        tables.push_back(std::make_shared<aeration_tables::RecycleTable<R>>(kind.recycleTable, kind.unitKey));

    std::vector<TableColumn<Row>> operation = {Op::Field("MLSSSetPoint", &Row::MLSSSetPoint),
                                               Op::Field("WastageFlow", &Row::WastageFlow),
                                               Op::Field("WastagePumpsRunTime", &Row::WastagePumpsRunTime),
                                               Op::Field("WastageInterval", &Row::WastageInterval)};
    // The dose columns are added in two steps to keep the column order: DoseType comes before
    // Stage and Dose after it. With doses the table has nine value columns, without them seven.
    if (kind.operationDoses)
        operation.push_back(Op::Field("DoseType", &Row::DoseType));
    operation.push_back(Op::Field("Stage", &Row::Stage));
    if (kind.operationDoses)
        operation.push_back(Op::Field("Dose", &Row::Dose));
    operation.push_back(Op::Field("CMetal", &Row::CMetal));
    operation.push_back(Op::Field("QMetal", &Row::QMetal));
    tables.push_back(ScheduleTable<R>(kind.operationTable, kind.unitKey, &R::Operation, operation));

    tables.push_back(std::make_shared<aeration_tables::WastageSlotsTable<R>>(kind.wastageTable, kind.unitKey));
    // These fifteen columns are common to all models; the numbered component columns are added
    // further down.
    std::vector<TableColumn<State>> state = {St::Field("BOD", &State::BOD),
                                             St::Field("NH3", &State::NH3),
                                             St::Field("NO3", &State::NO3),
                                             St::Field("PO4", &State::PO4),
                                             St::Field("O2", &State::O2),
                                             St::Field("MLSS", &State::MLSS),
                                             St::Field("XVIA", &State::XVIA),
                                             St::Field("XNVA", &State::XNVA),
                                             St::Field("XVIH", &State::XVIH),
                                             St::Field("XNVH", &State::XNVH),
                                             St::Field("XBOD", &State::XBOD),
                                             St::Field("XPO4", &State::XPO4),
                                             St::Field("DOError", &State::DOError),
                                             St::Field("KLa", &State::KLa),
                                             St::Field("OxygenDemand", &State::OxygenDemand)};
    // The smaller of the two counts is used, so a kind cannot ask for more components than the
    // record has room for.
    const int components = std::min<int>(kind.stateComponents, static_cast<int>(Record::ComponentCount));
    // A span does not own its entries, so the model list must outlive the tables that keep this
    // copy.
    const std::span<const ModelEntry> models = kind.models;
    // Only the tank tolerates a state table with fewer component columns: the row's
    // remaining components keep their values. Elsewhere a missing column is a failure.
    const bool tolerant = !kind.twoFeed && !kind.ditch;
    // Reads a state row's component columns by name, as their number can differ from table to
    // table. An unlisted model is treated like one without components: its row is accepted and the
    // block's components are left alone.
    std::function<void(R&, State&, const RowReader&)> componentsOf =
        [models, tolerant, components](R& unit, State& block, const RowReader& reader) {
            const ModelEntry* entry = FindModel(models, unit.Model);
            if (entry == nullptr || entry->components == 0)
                return;  // the own models keep no component state
            // Column names count from 1 and the array from 0, so Comp1 goes to Comp[0]. Reading
            // stops at the first missing column: in a tolerant table that ends at Comp20, elements
            // 0 to 19 are filled and the later ones stay.
            for (int n = 1; n <= components; ++n) {
                const std::string name = "Comp" + std::to_string(n);
                if (!reader.Find(name)) {
                    if (tolerant)
                        return;
                    throw std::runtime_error("the state table lacks its column " + name);
                }
                reader.Read(name, block.Comp[static_cast<std::size_t>(n - 1)]);
            }
        };
    // Holds the state table in variants, where the index is the number of component columns
    // written.
    std::vector<RunTablePtr<R>> byCount;
    // The tolerant kinds get a variant for each count from 0 up, so 30 components make 31
    // variants. The other kinds go round once and always take all the components.
    for (int n = 0; n <= (tolerant ? components : 0); ++n) {
        std::vector<TableColumn<State>> columns = state;
        // The component columns are declared for writing only, since componentsOf does the reading
        // and decides what a missing column means.
        for (TableColumn<State>& column : WrittenOnly(St::Elements("Comp", &State::Comp, 1, tolerant ? n : components)))
            columns.push_back(std::move(column));
        // The list is moved into the table, which is why each pass starts from a fresh copy of the
        // common columns.
        byCount.push_back(StagedSlotTable<R>(kind.stateTable, kind.unitKey, &R::StageState, &R::NumberOfStages,
                                             std::move(columns), componentsOf));
    }
    // The tolerant kinds hand over all the variants under one table name. The order of byCount
    // matters here, because a variant's place is its component count.
    if (tolerant)
        tables.push_back(std::make_shared<aeration_tables::ComponentStateTable<R>>(kind.stateTable, kind.unitKey,
                                                                                   std::move(byCount)));
    else
        tables.push_back(byCount.front());

    // Holds only the four values of the own models; the kinetic parameters have their own table
    // below. The default flag passed here is the one the sewage and kinetic dialogs clear.
    tables.push_back(RecordSetTable<R>(kind.calibSwgTable, kind.unitKey, RunFamily::CalibSwg,
                                       &R::DefaultSewageCalibration,
                                       {Col::Field("NitrificationRate", &R::NitrificationRate),
                                        Col::Field("SolidsDegradationRate", &R::SolidsDegradationRate),
                                        Col::Field("SolidsHalfRateConstant", &R::SolidsHalfRateConstant),
                                        Col::Field("PercPInBiomass", &R::PercPInBiomass)}));
    // This table also receives the model list, as the parameters that matter differ by model.
    tables.push_back(std::make_shared<aeration_tables::KineticTable<R>>(kind.kineticTable, kind.unitKey, kind.models));
    // Holds the process calibration, tied to the flag that EditCalibUnit clears. The function at
    // the end adjusts the controller values of a set that was read without them.
    tables.push_back(RecordSetTable<R>(
        kind.calibUnitTable, kind.unitKey, RunFamily::CalibUnit, &R::DefaultProcessCalibration,
        {Col::Field("CalculateSaturationDO", &R::CalculateSaturationDO), Col::Field("SaturationDO", &R::SaturationDO),
         Col::Field("Gain", &R::Gain), Col::Field("IntegralTime", &R::IntegralTime)},
        std::function<void(R&, R&, const RowReader&)>(
            [keep = kind.emptyGainKeepsDefaults](R& unit, R&, const RowReader& reader) {
                // Gain alone decides for both controller values: if it is present, the integral
                // time stays as it was read; if it is empty, both are replaced below.
                if (reader.HasValue("Gain"))
                    return;
                // A set stored without the controller's values: the pure-oxygen tanks keep
                // the defaults (0 would switch the wastage control off), the others hold none.
                if (keep) {
                    unit.Gain = AerationDefaultGain;
                    unit.IntegralTime = AerationDefaultIntegralTime;
                } else {
                    unit.Gain = unit.IntegralTime = 0;
                }
            })));
    return tables;
}

// Each role file instantiates the members it defines for the four records.
template class AerationModule<ACTSLDGERecord>;
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend
