// The thickener as declarations: its table, its three dialogs, its two
// parameters by number and its run defaults; the engine slices are those of
// the dewatering routine that it shares with the dewatering unit.

#include "units/sludge_treatment/thickener.h"

#include "units/framework/common_dialogs.h"

namespace velda::frontend {

namespace {
using R = ThickenerRecord;
}  // namespace

Thickener::Thickener(UnitServices services) : DeclaredUnitModule<ThickenerRecord, ChemicalUse>(services, Declare(*this))
{
}

Thickener::~Thickener() = default;

Thickener::Declaration Thickener::Declare(Thickener& self)
{
    namespace msg = thickener_message;
    Declaration d;
    d.tables.moduleName = "Thickener";
    d.tables.typeCode = ThickenerType;
    d.tables.messages.readUnits = msg::ReadUnits;
    d.tables.messages.readRunData = msg::ReadRunData;
    d.tables.messages.createUnit = msg::Create;
    d.tables.messages.initialiseRunData = msg::Initialise;
    d.tables.master.name = "Thickener";
    d.tables.master.columns = solids_split::MasterColumns<R>();
    // Works saved before thickeners existed have no table: they hold none.
    d.tables.master.missingTableReadsEmpty = true;
    d.tables.master.afterRead = [](R& u, const RowReader&) { u.CalibUnitDefault = FlagFalse; };
    d.tables.runTables = {solids_split::CalibrationTable<R>("ThickenerCalibUnit", "ThickenerID")};
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::Other;
    solids_split::DeclareShared(d);
    d.unknownModel = msg::Initialise;
    d.descriptions = {{5700, 0}, {5700, 40}, {5700, 50}};
    d.newName = "Thickener ";
    d.copyName = "Thickener ";
    d.newTitle = "New Thickener";
    d.notFoundName = "Thickener not found";

    // By number, as text: the value is set on a live unit, which then gives its block to its master.
    auto calibration = [&self](std::string name, float SolidsSplitCalibration::*member, std::int16_t number) {
        return Held<R>(std::move(name), [member](R& u) -> float& { return u.calib.*member; })
            .TextParameter(number)
            .Setter([&self, member](R& u, double v) {
                if (u.IsDeleted())
                    return;
                u.calib.*member = static_cast<float>(v);
                self.PushToMaster(u, solids_split::CopyCalibration<R>);
            });
    };
    const Field<R> solids = calibration("Solids", &SolidsSplitCalibration::Solids, 1);
    const Field<R> recovery = calibration("Recovery", &SolidsSplitCalibration::Recovery, 2);
    d.fields = {Stored<R>("Model", &R::Model), solids, recovery};

    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit Thickener", 5700, 0, 9, 5700);
    staticData.entries = {Entry<R>(&R::Name)};
    D process(UnitRole::EditCalibUnit, "Process calibration data", 5700, 40, 9, 5740);
    // No value of the thickener is converted for US units.
    const std::function<bool()> si = [] { return false; };
    process.entries = {Entry(solids, si), Entry(recovery, si)};
    process.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    process.afterwards = [&self](R& u) { self.PullFromMaster(u, solids_split::CopyCalibration<R>); };
    auto connections = ConnectionsDialogOf<R>(5700, 50, 9, 5750, R::Links);
    d.dialogs = {staticData, process, connections};

    d.setDefaults = [&self](R& u) {
        u.CalibUnitDefault = FlagTrue;
        u.calib = SolidsSplitCalibration{};
        u.calib.Solids = 7.0f;
        u.calib.Recovery = 98.0f;
        u.use = ChemicalUse{};
        u.Report = self.ProcessResultsOption();
        return true;
    };
    d.proposed = [](R& u) { u.Model = 1; };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, solids_split::CopyCalibration<R>); };
    d.checkConnections = [&self] { return solids_split::CheckStreams(self.Units(), msg::Unconnected); };
    return d;
}

}  // namespace velda::frontend
