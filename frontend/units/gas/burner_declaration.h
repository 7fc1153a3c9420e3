#pragma once
// What the boiler and the combined heat and power unit declare alike: the master
// table of their four links, one model and no layers, the gas train's results
// file, their names, the links check, and the static-data, reporting and
// connections dialogs; and the run that starts from no gas bought. Each keeps its
// own operation and calibration tables, its calibration dialog and its slice.

#include "units/gas/gas_common.h"
#include "units/framework/common_dialogs.h"

#include <span>
#include <string>

namespace velda::frontend::gas_detail {

struct BurnerNames {
    std::string module;  // the module, its master table and its units' names ("Boiler", "CHP")
    ProcessTypeCode type = 0;
    std::string kind;  // what its messages call a unit
    std::int16_t staticHelp = 0, linksHelp = 0;
};

struct BurnerMessages {
    MessageNumber readUnits = 0, readRunData = 0, create = 0, initialise = 0, shiftFailed = 0, unconnected = 0,
                  unknownModel = 0;
};

template <class Module, class R>
void DeclareBurner(UnitDeclaration<R, GasLayer>& d, Module& self, const BurnerNames& names, const BurnerMessages& msg)
{
    using C = ColumnsOf<R>;
    d.tables.moduleName = names.module;
    d.tables.typeCode = names.type;
    d.tables.messageKind = names.kind;
    d.tables.messages.readUnits = msg.readUnits;
    d.tables.messages.readRunData = msg.readRunData;
    d.tables.messages.createUnit = msg.create;
    d.tables.messages.initialiseRunData = msg.initialise;
    d.tables.messages.initialNotFound = msg.shiftFailed;
    d.tables.master.name = names.module;
    d.tables.master.columns = {
        C::Field("Name", &R::Name), C::Link("FuelID", burner_link::Fuel), C::Link("GasOutletID", burner_link::GasOut),
        C::Link("InletWaterID", burner_link::WaterIn), C::Link("OutletWaterID", burner_link::WaterOut)};
    d.tables.master.missingTableReadsEmpty = true;
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::CalibUnit;

    d.fields = {Stored<R>("MODEL", &R::Model)};
    d.inlets = {burner_link::WaterIn, burner_link::Fuel};
    d.outlets = {burner_link::WaterOut, burner_link::GasOut};
    d.maxLayers = 1;
    d.layer = [](R&, int, int) -> GasLayer& {
        static GasLayer none;
        return none;
    };
    d.layers = [](const R&) { return 1; };
    d.unknownModel = msg.unknownModel;
    const ProcessTypeCode type = names.type;
    d.resultFileName = [type](WorksId w, RunId r, UnitId u) { return GasResultFileName(type, w, r, u); };

    d.descriptions = {{type, 0}, {type, 10}, {type, 40}, {type, 50}};
    d.newName = names.module + " ";
    d.copyName = names.module + " ";
    d.newTitle = "New " + names.module;
    d.notFoundName = names.module + " not found";
    d.proposed = [](R& u) { u.Model = 1; };
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };
    const MessageNumber unconnected = msg.unconnected;
    d.checkConnections = [&self, unconnected] { return AllLinked(self.Units(), unconnected); };
}

// The static-data dialog, then the calibration dialog the module gives, the
// reporting dialog and the connections.
template <class R>
std::vector<DialogDeclaration<R>> BurnerDialogs(const BurnerNames& names, DialogDeclaration<R> calib)
{
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit " + names.module + " unit", names.type, 0, 9, names.staticHelp);
    staticData.entries = {Entry<R>(&R::Name)};
    auto reporting = ReportingDialogOf<R>(names.module + " reporting", 30550);
    return {
        staticData, std::move(calib), reporting,
        ConnectionsDialog<R>(names.type, 50, names.linksHelp,
                             {burner_link::Fuel, burner_link::WaterIn, burner_link::GasOut, burner_link::WaterOut})};
}

// A run starts from no gas bought, whatever an earlier run left in the unit.
template <class Units>
void StartFromNoGasBought(Units& units, const EnginePass& pass)
{
    if (pass.stateSet == StartSlot)
        for (auto& u : units) {
            u.ImportedGas = 0;
            u.ImportedGasHeld = 0;
            u.PreviousImportedGas = 0;
        }
}

// The gas bought since the run's start as the engine holds it, its slice's last state: the
// results line's purchase is its difference from the last line's, which the float field
// would round to a ten-thousandth of a cubic metre once thousands are bought.
template <class R>
void ReadImportedGas(R& u, std::span<const double> states)
{
    if (!states.empty())
        u.ImportedGasHeld = states.back();
}

// The gas bought since the run's start: as the engine holds it while the unit's field is
// still its rounding, else the field (set since by a load or a coupling).
template <class R>
double ImportedGasHeld(const R& u)
{
    return static_cast<float>(u.ImportedGasHeld) == u.ImportedGas ? u.ImportedGasHeld
                                                                  : static_cast<double>(u.ImportedGas);
}

}  // namespace velda::frontend::gas_detail
