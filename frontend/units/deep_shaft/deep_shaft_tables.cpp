// The tables of the deep shafts, as declarations for the shared readers and
// writers; the master table's columns are the declared fields'. The stages are
// stored one row per stage and state set with a column per component; the
// kinetic parameters are stored under the column prefix of the unit's model.

#include "units/deep_shaft/deep_shaft.h"

#include "units/deep_shaft/held_schedules.h"

namespace velda::frontend {

namespace {

using Rec = DEEPSHAFTRecord;
using R = ColumnsOf<DEEPSHAFTRecord>;
using Op = ColumnsOf<DeepShaftOperationRow>;
using St = ColumnsOf<DeepShaftStage>;
using T = ColumnsOf<DeepShaftTemperature>;
using Unit = ColumnsOf<DeepShaftProcessCalibration>;

// The calibration columns of a model: its prefix and how many.
std::pair<const char*, int> KineticColumns(std::int16_t model)
{
    // Three groups of models share the prefix IAWQ2Param and differ only in the count: 80 for
    // model 24, 46 for model 30, 78 for the rest. Each count equals the sum of the model's blocks
    // in DeepShaftKinetics, so a parameter added there needs its column here.
    switch (model) {
    case 3: return {"ZemParam", 30};
    case 10: return {"IAWQ1Param", 26};
    case 24: return {"IAWQ2Param", 80};
    case 30: return {"IAWQ2Param", 46};
    default: return {"IAWQ2Param", 78};
    }
}

// Every calibration column: a unit reads and writes those of its model only, the others stay Null.
std::vector<TableColumn<Rec>> CalibrationColumns()
{
    std::vector<TableColumn<Rec>> columns;
    // Lists each prefix once with its largest count, 30 + 26 + 80 = 136 columns in all.
    for (const auto& set :
         std::vector<std::pair<std::string, int>>{{"ZemParam", 30}, {"IAWQ1Param", 26}, {"IAWQ2Param", 80}}) {
        // Named copies: a lambda may not capture a structured binding on every compiler.
        const std::string prefix = set.first;
        const int count = set.second;
        for (int k = 1; k <= count; ++k) {
            const std::string name = prefix + std::to_string(k);
            // Decides by prefix and number: for model 30 IAWQ2Param46 belongs to the unit and
            // IAWQ2Param47 does not. The captures are copies, because the column functions are
            // called long after this loop has ended.
            auto mine = [prefix, k](const Rec& unit) {
                const auto [p, n] = KineticColumns(unit.Model);
                return prefix == p && k <= n;
            };
            TableColumn<Rec> column;
            column.name = name;
            column.read = [name, mine, k](Rec& unit, const RowReader& reader) {
                // All three prefixes map to the same array, so a foreign column must not be read:
                // ZemParam5 would otherwise overwrite the fifth parameter of a model 10 unit.
                if (mine(unit))
                    reader.Read(name, unit.KineticParameters[static_cast<std::size_t>(k - 1)]);
            };
            column.bind = [mine, k](SQLite::Statement& statement, int position, const Rec& unit) {
                if (mine(unit))
                    statement.bind(position,
                                   static_cast<double>(unit.KineticParameters[static_cast<std::size_t>(k - 1)]));
                else
                    statement.bind(position);
            };
            columns.push_back(std::move(column));
        }
    }
    return columns;
}

}  // namespace

UnitTables<DEEPSHAFTRecord> DEEPSHAFT::Tables(const DEEPSHAFT&)
{
    using Row = DeepShaftOperationRow;
    using P = DeepShaftProcessCalibration;

    UnitTables<Rec> tables;
    tables.moduleName = "DEEPSHAFT";
    tables.typeCode = DeepShaftType;
    tables.messages = ModuleMessages::Block(12170, 12154, 12153, 12152);
    tables.master.name = "DeepShaft";
    tables.master.columns = {
        R::Field("Name", &Rec::Name),
        R::Link("InletLinkID", deep_shaft_link::Inlet),
        R::Link("RecycleLinkID", deep_shaft_link::Recycle),
        R::Link("OutletLinkID", deep_shaft_link::Outlet),
        R::Link("WastageLinkID", deep_shaft_link::Wastage),
    };
    // The stage count is not read but derived from the five partial counts, and the stage table
    // below depends on it. It includes the degasser stages even where the engine leaves them out.
    tables.master.afterRead = [](Rec& unit, const RowReader&) {
        unit.NumberOfStages = static_cast<std::int16_t>(StoredStageCount(unit));
        // Stored calibration is no longer taken as the default set; only Defaults sets these flags
        // again.
        unit.CalibSwgDefault = FlagFalse;
        unit.CalibUnitDefault = FlagFalse;
    };

    // The stage table gets its number of stages from NumberOfStages and stores components 1 to 26,
    // whichever model the unit has.
    tables.runTables = {
        ScheduleTable<Rec>("DeepShaftOperation", "DeepShaftID", &Rec::operation,
                           {Op::Field("WastageFlow", &Row::WastageFlow),
                            Op::Field("WastagePumpsRunTime", &Row::WastagePumpsRunTime),
                            Op::Field("WastageInterval", &Row::WastageInterval),
                            Op::Field("DowncomerAir", &Row::DowncomerAir), Op::Field("RiserAir", &Row::RiserAir),
                            Op::Field("MetalDose", &Row::MetalDose), Op::Field("MetalFlow", &Row::MetalFlow)}),
        StagedSlotTable<Rec>("DeepShaftInitial", "DeepShaftID", &Rec::stages, &Rec::NumberOfStages,
                             St::Elements("Comp", &DeepShaftStage::Comp, 1, 26)),
        SlotTable<Rec>("DeepShaftTemperature", "DeepShaftID", &Rec::temperature,
                       {T::Field("Temperature", &DeepShaftTemperature::Temperature)}),
    };
    // One table serves all models, so the unit's model has to be known before its rows are read or
    // written: it selects the columns.
    tables.runTables.push_back(RecordSetTable<Rec>("DeepShaftCalibSwg", "DeepShaftID", RunFamily::CalibSwg,
                                                   &Rec::CalibSwgDefault, CalibrationColumns()));
    tables.runTables.push_back(UnitSetTable<Rec>(
        "DeepShaftCalibUnit", "DeepShaftID", RunFamily::CalibUnit, &Rec::process, &Rec::CalibUnitDefault,
        {Unit::Field("O2MoleFraction", &P::O2MoleFraction), Unit::Field("OperatingPressure", &P::OperatingPressure),
         Unit::Field("Roughness", &P::Roughness), Unit::Field("BubbleDiameter", &P::BubbleDiameter)}));
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    // Names the stage table declared above; the two names have to stay the same.
    tables.warmStartTable = "DeepShaftInitial";
    return tables;
}

MessageNumber DEEPSHAFT::ReadOperationTables(WorksId works, RunId run)
{
    // The shared read runs first, as its result is an argument here, and the schedules it filled
    // are then checked for length. A refusal uses the module's message for reading run data.
    return RefuseLongSchedules(DeclaredUnitModule::ReadOperationTables(works, run), Units(), &Rec::operation,
                               DeclaredUnitModule::Tables().messages.readRunData);
}

MessageNumber DEEPSHAFT::ReadRunData(WorksId works, RunId run)
{
    // The same check on the second way in, so a schedule that is too long is noticed whichever of
    // the two reads brought it.
    return RefuseLongSchedules(DeclaredUnitModule::ReadRunData(works, run), Units(), &Rec::operation,
                               DeclaredUnitModule::Tables().messages.readRunData);
}

}  // namespace velda::frontend
