// The humus tank as declarations: its fields, its dialogs, its one model's
// engine slices, and its tables (the master table's columns are the declared
// fields'; one calibration row per unit and run once it leaves its defaults).

#include "units/secondary/humus.h"

#include "units/framework/cost_routines.h"
#include "units/framework/common_dialogs.h"

#include <stdexcept>

namespace velda::frontend {

namespace {

using R = HUMUSRecord;

template <class T>
Field<R> Calibration(std::string name, T HumusCalibration::*member)
{
    return HeldIn<R>(std::move(name), &R::calibration, member);
}

// Every connection shown and none editable.
DialogDeclaration<R> Connections()
{
    auto connections = ConnectionsDialogOf<R>(HumusTankType, 50, 9, 450, R::Links);
    return connections;
}

}  // namespace

UnitTables<HUMUSRecord> HUMUS::Tables(const HUMUS&)
{
    using Cal = ColumnsOf<HumusCalibration>;
    using C = HumusCalibration;
    using Cols = ColumnsOf<R>;
    UnitTables<R> tables;
    tables.moduleName = "HUMUS";
    tables.typeCode = HumusTankType;
    tables.messages = ModuleMessages::Block(32700, 32693, 0, 0);
    tables.master.name = "HumusTank";
    tables.master.columns = {
        Cols::Field("Name", &R::Name),
        Cols::Link("InletLinkID", humus_link::Inlet),
        Cols::Link("OutletLinkID", humus_link::Outlet),
        Cols::Link("SludgeLinkID", humus_link::Sludge),
    };
    // A unit read from the works holds what its run gives it, or the defaults.
    tables.master.afterRead = [](R& unit, const RowReader&) { unit.CalibSwgDefault = FlagFalse; };
    tables.runTables = {
        UnitSetTable<R>("HumusTankCalibSwg", "HumusTankID", RunFamily::CalibSwg, &R::calibration, &R::CalibSwgDefault,
                        {Cal::Field("PercTSInSludge", &C::PercTSInSludge),
                         Cal::Field("Flow95PercentRemoval", &C::Flow95PercentRemoval)}),
    };
    tables.processReport = false;
    return tables;
}

HUMUS::HUMUS(UnitServices services) : DeclaredUnitModule<HUMUSRecord, HumusLayer>(services, Declare(*this)) {}

HUMUS::~HUMUS() = default;

HUMUS::Declaration HUMUS::Declare(HUMUS& self)
{
    Declaration d;
    d.tables = Tables(self);
    d.unknownModel = 32097;
    d.maxLayers = 1;
    d.layer = [](R& u, int, int) -> HumusLayer& { return u.layer; };
    d.layers = [](const R&) { return 1; };
    d.inlets = {humus_link::Inlet};
    d.outlets = {humus_link::Outlet, humus_link::Sludge};
    d.descriptions = {{HumusTankType, 0}, {HumusTankType, 30}, {HumusTankType, 50}};
    d.newName = "Humus tank ";
    d.copyName = "Humus tank ";
    d.newTitle = "New humus tank";
    d.notFoundName = "Humus tank not found";
    d.resultFileName = [](WorksId, RunId, UnitId) { return std::string(); };  // no results file

    using C = HumusCalibration;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Parameter(1, "Area").EngineSlot(2),
        Calibration("PercTSInSludge", &C::PercTSInSludge).EngineSlot(1),
        Calibration("Flow95PercentRemoval", &C::Flow95PercentRemoval)
            .Us(UsUnit::Velocity)
            .TextParameter(1)
            .EngineSlot(3),
    };

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    auto shown = [&d, usUnits](const char* name) { return Entry(FieldNamed(d.fields, name), usUnits); };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit humus tank", HumusTankType, 0, 9, 400);
    staticData.entries = {Entry<R>(&R::Name), shown("Area")};

    // The calibration dialog edits a linked unit's master; the unit then takes the master's values.
    D calibration(UnitRole::EditCalibSwg, "Sewage calibration data", HumusTankType, 30, 9, 430);
    calibration.entries = {shown("PercTSInSludge"), shown("Flow95PercentRemoval")};
    calibration.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calibration.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    calibration.afterwards = [&self](R& u) { self.PullMasterCalibration(u); };
    d.dialogs = {staticData, calibration, Connections()};

    // The one model: three parameters, no states, outputs or operation values.
    ModelDeclaration<R, HumusLayer> model;
    model.model = 1;
    model.label = "";
    model.modelCode = HumusTankModelCode;
    model.parameterSlots = 3;
    d.models = {model};

    d.setDefaults = [](R& u) { return Defaults(u); };
    d.proposed = [](R& u) {
        u.Model = 1;
        u.Area = 0;
    };
    d.beforeRegister = [&self](R& u) { self.PullMasterCalibration(u); };
    d.afterSetText = [&self](R& u) {
        u.CalibSwgDefault = FlagFalse;
        self.PushMasterCalibration(u);
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) { HumusTankCost(mode, cost, u.Area); };
    return d;
}

}  // namespace velda::frontend
