#include "frontend/units/framework/test_modules.h"

namespace velda::frontend::testing {

namespace {

UnitTables<SettlerRecord> SettlerTables(std::string name, bool masterMayBeMissing)
{
    using R = ColumnsOf<SettlerRecord>;
    using Op = ColumnsOf<SettlerOperationRow>;
    using St = ColumnsOf<SettlerState>;
    using Cal = ColumnsOf<SettlerCalibration>;

    UnitTables<SettlerRecord> tables;
    tables.moduleName = std::move(name);
    tables.typeCode = TestSettlerType;
    tables.messages = TestSettlerMessages;
    tables.master.name = "TestSettler";
    tables.master.missingTableReadsEmpty = masterMayBeMissing;
    tables.master.columns = {R::Field("Name", &SettlerRecord::Name), R::Field("Model", &SettlerRecord::Model),
                             R::Field("Area", &SettlerRecord::Area), R::Link("InletLinkID", 0),
                             R::Link("OutletLinkID", 1)};
    tables.runTables = {
        ScheduleTable<SettlerRecord>("TestSettlerOperation", "TestSettlerID", &SettlerRecord::operation,
                                     {Op::Field("RASFlow", &SettlerOperationRow::RASFlow)}),
        SlotTable<SettlerRecord>(
            "TestSettlerInitial", "TestSettlerID", &SettlerRecord::state,
            {St::Field("MLSS", &SettlerState::MLSS), St::Field("Temperature", &SettlerState::Temperature)}),
        UnitSetTable<SettlerRecord>("TestSettlerCalibSwg", "TestSettlerID", RunFamily::CalibSwg,
                                    &SettlerRecord::calibration, &SettlerRecord::CalibSwgDefault,
                                    {Cal::Field("Settle", &SettlerCalibration::Settle)}),
        RecordSetTable<SettlerRecord>("TestSettlerCalibUnit", "TestSettlerID", RunFamily::CalibUnit,
                                      &SettlerRecord::CalibUnitDefault, {R::Field("Gain", &SettlerRecord::Gain)}),
    };
    tables.processReport = true;
    return tables;
}

UnitTables<DitchRecord> DitchTables(std::string name)
{
    using R = ColumnsOf<DitchRecord>;
    using Op = ColumnsOf<DitchOperationRow>;
    using St = ColumnsOf<DitchState>;
    using Sg = ColumnsOf<DitchStage>;

    UnitTables<DitchRecord> tables;
    tables.moduleName = std::move(name);
    tables.typeCode = TestDitchType;
    tables.messages = TestDitchMessages;
    tables.master.name = "TestDitch";
    tables.master.columns = {R::Field("Name", &DitchRecord::Name),
                             R::Field("Model", &DitchRecord::Model),
                             R::Field("Volume", &DitchRecord::Volume),
                             R::Field("NumberOfStages", &DitchRecord::NumberOfStages),
                             R::Link("InletLinkID", 0),
                             R::Link("RecycleLinkID", 1),
                             R::Link("OutletLinkID", 2),
                             R::Link("WastageLinkID", 3)};
    tables.runTables = {
        ScheduleTable<DitchRecord>("TestDitchOperation", "TestDitchID", &DitchRecord::operation,
                                   {Op::Field("Aeration", &DitchOperationRow::Aeration)}),
        StagedSlotTable<DitchRecord>("TestDitchInitial", "TestDitchID", &DitchRecord::states,
                                     &DitchRecord::NumberOfStages,
                                     {St::Field("NH3", &DitchState::NH3), St::Field("NO3", &DitchState::NO3)}),
        StageTable<DitchRecord>("TestDitchDistribution", "TestDitchID", RunFamily::Distribution, &DitchRecord::stages,
                                &DitchRecord::NumberOfStages,
                                {Sg::Field("VolumeFraction", &DitchStage::VolumeFraction)}),
        RecordSetTable<DitchRecord>("TestDitchCalibSwg", "TestDitchID", RunFamily::CalibSwg,
                                    &DitchRecord::CalibSwgDefault, {R::Field("Yield", &DitchRecord::Yield)}),
        RecordSetTable<DitchRecord>("TestDitchCalibUnit", "TestDitchID", RunFamily::CalibUnit,
                                    &DitchRecord::CalibUnitDefault, {R::Field("Decay", &DitchRecord::Decay)}),
    };
    tables.processReport = true;
    return tables;
}

}  // namespace

TestSettler::TestSettler(UnitServices services, std::string name, bool masterMayBeMissing)
    : TableUnitModule<SettlerRecord>(std::move(services), SettlerTables(std::move(name), masterMayBeMissing))
{
}

bool TestSettler::SetDefaults(SettlerRecord& unit)
{
    SettlerOperationRow first;
    first.RASFlow = DefaultRASFlow;
    unit.operation.ResetTo(first);
    for (SettlerState& slot : unit.state)
        slot = {0, DefaultTemperature};
    unit.calibration.Settle = DefaultSettle;
    unit.Gain = DefaultGain;
    unit.CalibSwgDefault = FlagTrue;
    unit.CalibUnitDefault = FlagTrue;
    unit.Report = ProcessResultsOption();
    return true;
}

TestDitch::TestDitch(UnitServices services, std::string name)
    : TableUnitModule<DitchRecord>(std::move(services), DitchTables(std::move(name)))
{
}

bool TestDitch::SetDefaults(DitchRecord& unit)
{
    DitchOperationRow first;
    first.Aeration = DefaultAeration;
    unit.operation.ResetTo(first);
    for (int stage = 1; stage <= DitchRecord::MaxStages; ++stage) {
        for (int slot = StartSlot; slot <= EndSlot; ++slot)
            unit.states.At(stage, slot) = {DefaultNH3, 0};
        unit.stages[static_cast<std::size_t>(stage - 1)].VolumeFraction = 1.0f / DitchRecord::MaxStages;
    }
    unit.Yield = DefaultYield;
    unit.Decay = DefaultDecay;
    unit.CalibSwgDefault = FlagTrue;
    unit.CalibUnitDefault = FlagTrue;
    unit.Report = ProcessResultsOption();
    return true;
}

const char* const TestModuleSchema = R"sql(
CREATE TABLE ProcessReport (WorksID INTEGER, RunID INTEGER, ProcessID INTEGER, InstanceID INTEGER, Report INTEGER);

CREATE TABLE TestSettler (WorksID INTEGER, ID INTEGER, Name TEXT, Model INTEGER, Area REAL,
                          InletLinkID INTEGER, OutletLinkID INTEGER);
CREATE TABLE TestSettlerOperation (WorksID INTEGER, RunID INTEGER, TestSettlerID INTEGER, TimeIndex INTEGER,
                                   Hours REAL, RASFlow REAL);
CREATE TABLE TestSettlerInitial (WorksID INTEGER, RunID INTEGER, TestSettlerID INTEGER, StartEndRun INTEGER,
                                 MLSS REAL, Temperature REAL);
CREATE TABLE TestSettlerCalibSwg (WorksID INTEGER, RunID INTEGER, TestSettlerID INTEGER, Settle REAL);
CREATE TABLE TestSettlerCalibUnit (WorksID INTEGER, RunID INTEGER, TestSettlerID INTEGER, Gain REAL);

CREATE TABLE TestDitch (WorksID INTEGER, ID INTEGER, Name TEXT, Model INTEGER, Volume REAL, NumberOfStages INTEGER,
                        InletLinkID INTEGER, RecycleLinkID INTEGER, OutletLinkID INTEGER, WastageLinkID INTEGER);
CREATE TABLE TestDitchOperation (WorksID INTEGER, RunID INTEGER, TestDitchID INTEGER, TimeIndex INTEGER,
                                 Hours REAL, Aeration REAL);
CREATE TABLE TestDitchInitial (WorksID INTEGER, RunID INTEGER, TestDitchID INTEGER, Stage INTEGER,
                               StartEndRun INTEGER, NH3 REAL, NO3 REAL);
CREATE TABLE TestDitchDistribution (WorksID INTEGER, RunID INTEGER, TestDitchID INTEGER, Stage INTEGER,
                                    VolumeFraction REAL);
CREATE TABLE TestDitchCalibSwg (WorksID INTEGER, RunID INTEGER, TestDitchID INTEGER, Yield REAL);
CREATE TABLE TestDitchCalibUnit (WorksID INTEGER, RunID INTEGER, TestDitchID INTEGER, Decay REAL);
)sql";

}  // namespace velda::frontend::testing
