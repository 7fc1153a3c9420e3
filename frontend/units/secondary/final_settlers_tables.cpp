// The run tables of the final settling tanks, as declarations for the shared
// readers and writers; the master table's columns are the declared fields'.

#include "units/secondary/final_settlers.h"

#include "shell/program_state.h"

namespace velda::frontend {

namespace {

using R = ColumnsOf<SECONDRYRecord>;
using Op = ColumnsOf<SecondaryTankOperationRow>;
using L = ColumnsOf<SettlerLayerState>;
using W = ColumnsOf<WastageState>;
using Cal = ColumnsOf<SettlingCalibration>;

// Models whose layers are read back with the full set of named columns and compounds.
// EditInitialState picks its columns by the same five numbers, so a model added to one belongs in
// the other.
bool IsGenericFamily(std::int16_t model)
{
    return model == 10 || model == 11 || model == 12 || model == 30 || model == 31;
}

// The columns that every model reads back, then those its own hook reads.
std::vector<TableColumn<SettlerLayerState>> LayerColumns()
{
    using S = SettlerLayerState;
    // Columns marked WrittenOnly are saved for each model but not read back by the table itself;
    // ReadLayerByModel takes those the model uses. A new column marked this way also needs a line
    // there, or its saved value never returns to the layer.
    return Join<S>({
        {L::Field("SolBOD", &S::SolBOD), L::Field("SolNH3", &S::SolNH3), L::Field("SolNO3", &S::SolNO3),
         L::Field("SolPO4", &S::SolPO4), L::Field("SolO2", &S::SolO2), L::Field("XBOD", &S::XBOD),
         L::Field("XPO4", &S::XPO4), L::Field("MLSS", &S::MLSS), L::Field("NonSettlSolids", &S::NonSettlSolids),
         L::Field("VHets", &S::VHets), L::Field("NVHets", &S::NVHets), L::Field("VAuto", &S::VAuto),
         L::Field("NVAuto", &S::NVAuto)},
        WrittenOnly<S>({L::Field("SolCOD", &S::SolCOD), L::Field("SolVFA", &S::SolVFA),
                        L::Field("SolOrgN", &S::SolOrgN), L::Field("XCOD", &S::XCOD),
                        L::Field("PartOrgN", &S::PartOrgN), L::Field("XVIP", &S::XVIP), L::Field("XNVP", &S::XNVP),
                        L::Field("PolyP1", &S::PolyP1), L::Field("PolyP2", &S::PolyP2), L::Field("PHB1", &S::PHB1),
                        L::Field("PHB2", &S::PHB2), L::Field("VolSol", &S::VolSol),
                        L::Field("NonVolSol", &S::NonVolSol)}),
        {L::Field("Temperature", &S::Temperature)},
        // Every Comp a model carries is stored, so that no model's state is lost on saving.
        WrittenOnly(L::Elements("Comp", &S::Comp, 1, 41)),
    });
}

// Column names count from 1 and the array from 0, so Comp22 goes to element 21. Both bounds are
// included.
void ReadComps(SettlerLayerState& layer, const RowReader& reader, int first, int last)
{
    for (int n = first; n <= last; ++n)
        reader.Read("Comp" + std::to_string(n), layer.Comp[static_cast<std::size_t>(n - 1)]);
}

// The model-dependent columns of a layer row.
void ReadLayerByModel(SECONDRYRecord& unit, SettlerLayerState& layer, const RowReader& reader)
{
    using S = SettlerLayerState;
    // Three cases: the generic family reads the named columns and compounds, models 17 to 20 read
    // Comp1 to Comp18, and the rest read nothing beyond the common columns.
    const std::int16_t model = unit.Model;
    if (IsGenericFamily(model)) {
        const std::pair<const char*, float S::*> named[] = {
            {"SolCOD", &S::SolCOD},      {"SolVFA", &S::SolVFA}, {"SolOrgN", &S::SolOrgN}, {"XCOD", &S::XCOD},
            {"PartOrgN", &S::PartOrgN},  {"XVIP", &S::XVIP},     {"XNVP", &S::XNVP},       {"PolyP1", &S::PolyP1},
            {"PolyP2", &S::PolyP2},      {"PHB1", &S::PHB1},     {"PHB2", &S::PHB2},       {"VolSol", &S::VolSol},
            {"NonVolSol", &S::NonVolSol}};
        for (const auto& [name, field] : named)
            reader.Read(name, layer.*field);
        // Comp1 stands for its whole block. A row without it leaves the layer's first 21 compounds
        // as they are.
        if (reader.HasValue("Comp1"))
            ReadComps(layer, reader, 1, 21);
        // Model 30 carries compounds up to 34 and model 31 up to 41. The other generic models get
        // 0, which skips the part below.
        const int last = model == 30 ? 34 : model == 31 ? 41 : 0;
        if (last > 0) {
            if (reader.HasValue("Comp22")) {
                ReadComps(layer, reader, 22, last);
            } else {
                // When the row holds no further compounds they are set to 0, so that a layer does
                // not keep figures from before the read.
                for (int n = 22; n <= last; ++n)
                    layer.Comp[static_cast<std::size_t>(n - 1)] = 0;
            }
        }
    } else if (model >= 17 && model <= 20) {
        ReadComps(layer, reader, 1, 18);
    }
}

// A stored settling curve of 0 (or none) is the first curve, and its SSVI is not read.
void ReadSettlingCurve(SECONDRYRecord&, SettlingCalibration& set, const RowReader& reader)
{
    // The choice is read first because it decides whether the SSVI is read at all. Without a
    // usable choice the set falls back to curve 1, for which CurrentSSVI works from the velocity
    // and does not need the stored figure.
    std::int16_t choice = 0;
    if (!reader.Read("SSVIChoice", choice) || choice == 0) {
        set.SSVIChoice = 1;
        return;
    }
    set.SSVIChoice = choice;
    reader.Read("SSVI", set.SSVI);
}

}  // namespace

// Describes the storage only; no table is read or written here. The state pointer is kept by the
// read hook, so it must stay valid as long as the returned tables are in use. It may be null,
// which TakeBasis accepts.
UnitTables<SECONDRYRecord> SECONDRY::Tables(ProgramState* state)
{
    using Rec = SECONDRYRecord;
    using Row = SecondaryTankOperationRow;
    using S = SettlingCalibration;

    UnitTables<Rec> tables;
    tables.moduleName = "SECONDRY";
    tables.typeCode = SecondaryTankType;
    tables.messages = ModuleMessages::Block(32640, 32632, 32631, 32630);
    tables.master.name = "SecondaryTank";
    tables.master.columns = {
        R::Field("Name", &Rec::Name),
        R::Link("InletLinkID", secondary_link::Inlet),
        R::Link("OutletLinkID", secondary_link::Outlet),
        R::Link("RecycleLinkID", secondary_link::Recycle),
        R::Link("WasteLinkID", secondary_link::Waste),
    };
    // Runs for a unit after its master row. The default flags are cleared, and the basis flags are
    // set here because a model that comes from the table does not pass through TakeModel.
    tables.master.afterRead = [state](Rec& unit, const RowReader&) {
        unit.CalibSwgDefault = FlagFalse;
        unit.CalibUnitDefault = FlagFalse;
        SECONDRY::TakeBasis(unit, state);
    };
    // The table layouts come from shared helpers, and two of them are given a hook for what plain
    // columns cannot express: ReadLayerByModel for the layers and ReadSettlingCurve for the
    // calibration. SSVI and SSVIChoice are marked WrittenOnly because that second hook reads them
    // itself, in the order it needs.
    tables.runTables = {
        ScheduleTable<Rec>(
            "SecondaryTankOperation", "SecondaryTankID", &Rec::operation,
            {Op::Field("RASFlow", &Row::RASFlow), Op::Field("RASRatio", &Row::RASRatio),
             Op::Field("WastageFlow", &Row::WastageFlow), Op::Field("WastagePumpRunTime", &Row::WastagePumpRunTime),
             Op::Field("WastageInterval", &Row::WastageInterval), Op::Field("MLSSSetpoint", &Row::MLSSSetpoint)}),
        SlotTable<Rec>("SecondaryTankWastage", "SecondaryTankID", &Rec::wastage,
                       {W::Field("IntegralWastageError", &WastageState::IntegralWastageError)}),
        StagedSlotTable<Rec>("SecondaryTankInitial", "SecondaryTankID", &Rec::layers, &Rec::NumberOfStages,
                             LayerColumns(),
                             std::function<void(Rec&, SettlerLayerState&, const RowReader&)>(ReadLayerByModel)),
        UnitSetTable<Rec>(
            "SecondaryTankCalibSwg", "SecondaryTankID", RunFamily::CalibSwg, &Rec::calibration, &Rec::CalibSwgDefault,
            {Cal::Field("Settleability", &S::Settleability), Cal::Field("VesilindVelocity", &S::VesilindVelocity),
             Cal::Field("MaximumVelocity", &S::MaximumVelocity), Cal::Field("HinderedParam", &S::HinderedParam),
             Cal::Field("DiscreteParam", &S::DiscreteParam), Cal::Field("FlocOnset", &S::FlocOnset),
             Cal::Field("NSettlFraction", &S::NSettlFraction), Cal::Field("NH3", &S::NH3), Cal::Field("kh1", &S::kh1),
             Cal::Field("kh2", &S::kh2), Cal::Field("P", &S::P), WrittenOnly(Cal::Field("SSVI", &S::SSVI)),
             WrittenOnly(Cal::Field("SSVIChoice", &S::SSVIChoice))},
            std::function<void(Rec&, S&, const RowReader&)>(ReadSettlingCurve)),
        RecordSetTable<Rec>("SecondaryTankCalibUnit", "SecondaryTankID", RunFamily::CalibUnit, &Rec::CalibUnitDefault,
                            {R::Field("Gain", &Rec::WastageCntrlPG), R::Field("IntegralTime", &Rec::WastageCntrlIT)}),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    // Must be the same name as that of the layer table declared above, since it is matched to it
    // by text alone.
    tables.warmStartTable = "SecondaryTankInitial";
    return tables;
}

}  // namespace velda::frontend
