// The dewatering unit as declarations (its table, dialogs, parameters and run
// defaults) and the rules that are its own: the named values of a coupled
// simulator, the results line and the results window.

#include "units/sludge_treatment/dewatering.h"

#include "shell/program_state.h"
#include "units/framework/common_dialogs.h"
#include "units/framework/results_line_writer.h"
#include "units/framework/unit_results_view.h"
#include "works/unit_result_file.h"

#include <cfloat>
#include <cmath>

namespace velda::frontend {

namespace {
using R = DEWATERRecord;
using C = SolidsSplitCalibration;

constexpr MessageNumber MissingStream = 11012;
constexpr MessageNumber CannotInitialise = 11013;
constexpr MessageNumber CannotCreate = 11014;
constexpr MessageNumber CannotReadRunData = 11017;
constexpr MessageNumber CannotReadUnits = 11020;

bool Running(const std::string& status) { return status.empty() || SameTextIgnoringCase(status, "RUNNING"); }
}  // namespace

double PolyRecoveryFactor(double dose) { return 0.6 + 0.4 * (1 - std::exp(-dose)); }

std::string DEWATER::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(DewateringType, works, run, unit);
}

DEWATER::DEWATER(UnitServices services) : DeclaredUnitModule<DEWATERRecord, ChemicalUse>(services, Declare(*this)) {}

DEWATER::~DEWATER() = default;

DEWATER::Declaration DEWATER::Declare(DEWATER& self)
{
    Declaration d;
    d.tables.moduleName = "DEWATER";
    d.tables.typeCode = DewateringType;
    d.tables.messages.readUnits = CannotReadUnits;
    d.tables.messages.readRunData = CannotReadRunData;
    d.tables.messages.createUnit = CannotCreate;
    d.tables.messages.initialiseRunData = CannotInitialise;
    d.tables.master.name = "Dewater";
    d.tables.master.columns = solids_split::MasterColumns<R>();
    d.tables.master.afterRead = [](R& u, const RowReader&) {
        u.CalibUnitDefault = FlagFalse;
        u.BeltSpeed = ReferenceBeltSpeed;
    };
    d.tables.runTables = {solids_split::CalibrationTable<R>("DewaterCalibUnit", "DewaterID")};
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::Other;
    solids_split::DeclareShared(d);
    // A belt that a coupled program stopped forms no cake and doses nothing: with no cake
    // solids to reach, the engine's split sends the whole feed on with the filtrate.
    for (auto& slot : d.models.front().operation)
        slot = [value = std::move(slot)](R& u, EnginePass& pass) { return Running(u.Status) ? value(u, pass) : 0.0; };
    d.unknownModel = CannotInitialise;
    d.descriptions = {{1600, 0}, {1600, 40}, {1600, 50}};
    d.newName = "Sludge dewatering unit ";
    d.copyName = "Dewatering ";
    d.newTitle = "New sludge dewatering unit";
    d.notFoundName = "Sludge dewatering unit not found";
    d.resultFileName = ResultFileName;

    // Solids and Recovery by number: each sets its reference too, so that a later
    // belt speed or dose scales from the value set; the unit then gives its block to its master.
    auto byNumber = [&self](std::string name, float C::*member, float R::*reference, std::int16_t number) {
        return Held<R>(std::move(name), [member](R& u) -> float& { return u.calib.*member; })
            .TextParameter(number)
            .Setter([&self, member, reference](R& u, double v) {
                if (u.IsDeleted())
                    return;
                u.calib.*member = static_cast<float>(v);
                u.*reference = static_cast<float>(v);
                self.PushToMaster(u, solids_split::CopyCalibration<R>);
            });
    };
    d.fields = {Stored<R>("Model", &R::Model), byNumber("Solids", &C::Solids, &R::ReferenceSolids, 1),
                byNumber("Recovery", &C::Recovery, &R::ReferenceRecovery, 2)};
    d.setNamed = [&self](R& u, std::int16_t, std::string_view name, std::string& text, bool read) {
        return self.SetNamed(u, name, text, read);
    };
    d.setNamedNames = d.givenNames = {"STATUS", "POLY-DOSE", "BELT-SPEED"};
    // The status takes any text (all but RUNNING stop the belt); the dose is never below 0,
    // and the cake's solids are over the belt's speed, which is above 0 (STATUS stops it).
    d.coupledInputs = {{{"STATUS"}, false, 0, 0, "", {}},
                       {{"POLY-DOSE"}, true, 0, FLT_MAX, "", {}},
                       {{"BELT-SPEED"}, true, 0, FLT_MAX, "", {}, true}};

    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit sludge dewatering unit", 1600, 0, 9, 1600);
    staticData.entries = {Entry<R>(&R::Name)};
    // Solids and recovery as they are; the doses in lb per short ton with US units.
    auto percent = [](float C::*member) -> DialogEntry<R> {
        return {[member](R& u, const DialogItems&) { return DialogValue(u.calib.*member); },
                [member](R& u, const DialogValue& v, const DialogItems&) {
                    u.calib.*member = static_cast<float>(v.number());
                }};
    };
    auto dose = [&self](float C::*member) -> DialogEntry<R> {
        return {[&self, member](R& u, const DialogItems&) {
                    return DialogValue(DoseShown(u.calib.*member, self.UsUnits()));
                },
                [&self, member](R& u, const DialogValue& v, const DialogItems&) {
                    u.calib.*member = DoseStored(v.number(), self.UsUnits());
                }};
    };
    D process(UnitRole::EditCalibUnit, "Process calibration data", 1600, 40, 9, 1640);
    process.entries = {percent(&C::Solids), percent(&C::Recovery), dose(&C::Ferric), dose(&C::Ferrous),
                       dose(&C::Lime),      dose(&C::Alum),        dose(&C::Poly)};
    process.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    process.afterwards = [&self](R& u) { self.PullFromMaster(u, solids_split::CopyCalibration<R>); };
    auto reporting = ReportingDialogOf<R>("Sludge dewatering reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(1600, 50, 9, 1650, R::Links);
    d.dialogs = {staticData, process, reporting, connections};

    // The run defaults leave the simulator's status, belt speed and references as they are.
    d.setDefaults = [&self](R& u) {
        u.CalibUnitDefault = FlagTrue;
        u.calib = C{30, 95, 0, 50, 150, 0, 0};
        u.use = ChemicalUse{};
        u.Report = self.ProcessResultsOption();
        return true;
    };
    d.proposed = [](R& u) {
        u.Model = 1;
        u.BeltSpeed = ReferenceBeltSpeed;
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, solids_split::CopyCalibration<R>); };
    d.checkConnections = [&self] { return solids_split::CheckStreams(self.Units(), MissingStream); };
    return d;
}

bool DEWATER::OffersOwn(UnitRole role) const
{
    return role == UnitRole::GetNamedValue || DeclaredUnitModule::OffersOwn(role);
}

std::string DEWATER::GetNamedValue(UnitId id, std::int16_t, std::string_view name)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return {};
    if (SameTextIgnoringCase(name, "STATUS"))
        return u->Status.empty() ? "RUNNING" : u->Status;
    if (SameTextIgnoringCase(name, "POLY-DOSE"))
        return ShortestText(u->calib.Poly);
    if (SameTextIgnoringCase(name, "BELT-SPEED")) {
        if (!Running(u->Status))
            return "0";
        return u->BeltSpeed == 0 ? ShortestText(ReferenceBeltSpeed) : ShortestText(u->BeltSpeed);
    }
    return {};
}

bool DEWATER::SetNamed(R& u, std::string_view name, std::string& text, bool read)
{
    if (read) {
        text = GetNamedValue(u.ID, 1, name);
        return true;
    }
    const float value = LeadingSingle(text);
    if (SameTextIgnoringCase(name, "STATUS")) {
        u.Status = text;
    } else if (SameTextIgnoringCase(name, "POLY-DOSE")) {
        u.calib.Poly = value;
        const double f = PolyRecoveryFactor(value);
        if (u.ReferenceRecovery == 0)
            u.ReferenceRecovery = static_cast<float>(u.calib.Recovery / f);
        u.calib.Recovery = static_cast<float>(f * u.ReferenceRecovery);
    } else if (SameTextIgnoringCase(name, "BELT-SPEED")) {
        u.BeltSpeed = value;
        if (u.ReferenceSolids == 0)
            u.ReferenceSolids = u.calib.Solids;
        // A stopped belt (no speed) leaves the cake solids as they were rather than dividing by zero.
        if (value > 0)
            u.calib.Solids = static_cast<float>(static_cast<double>(u.ReferenceSolids) * ReferenceBeltSpeed / value);
    }
    return true;  // any other name changes nothing
}

MessageNumber DEWATER::WriteResultsLine(int)
{
    static const bool si = false;
    const Conversions convert(Services().usUnits != nullptr ? *Services().usUnits : si);
    return WriteUnitFiles(
        Services(), Units(), [this](MessageNumber n) { ShowMessage(n); }, [](const R&) { return false; },
        [&](R& u, std::ostream& out) {
            ResultsLine line;
            line.Double(Services().elapsedHours());
            for (float use : u.use.kgPerHour)
                line.Single(convert.KilogramsToPounds(use));
            out << line.Text();
        });
}

MessageNumber DEWATER::ShowResults(UnitId id)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return 0;
    UnitResultsView view = UnitResultsViewOf(Services(), DewateringType, u->Name,
                                             [&](WorksId w, RunId r) { return ResultFileName(w, r, id); });
    view.stages = 1;
    view.columnNames = ChemicalUseTitles(UsUnits());
    view.formats.assign(view.columnNames.size(), "0.0");
    return Services().showResults(view);
}

}  // namespace velda::frontend
