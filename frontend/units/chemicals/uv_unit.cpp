// The ultraviolet unit as declarations: its tables (the reporting flags stored
// with the calibration rows of every run), fields, dialogs and the engine slices
// of its one model, and its rules (defaults, the schedule grid whose blank
// intensities are 5, the calibration shared with a master unit).

#include "units/chemicals/uv_unit.h"

#include "units/framework/schedule_in_force.h"

namespace velda::frontend {

namespace {

using R = UVRecord;
using Row = UvOperationRow;
using Cal = UvCalibration;

UnitTables<R> UvTables()
{
    using C = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    using K = ColumnsOf<Cal>;
    UnitTables<R> tables;
    tables.moduleName = "UV";
    tables.typeCode = UvUnitType;
    tables.messages = ModuleMessages::Block(uv_message::ReadUnits, uv_message::InitialiseFailed,
                                            uv_message::WarmStartMissing, uv_message::InitialNotFound);
    tables.master.name = "UVTank";
    tables.master.missingTableReadsEmpty = true;
    tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", contact_link::Inlet),
                             C::Link("OutletLinkID", contact_link::Outlet)};
    tables.master.afterRead = [](R& u, const RowReader&) { u.CalibrationDefault = FlagFalse; };
    tables.runTables = {
        ScheduleTable<R>("UVTankOperation", "UVTankID", &R::operation, {Op::Field("Intensity", &Row::Intensity)},
                         RunFamily::Operation, {}, R::ScheduleRows, true),
        UnitSetTable<R>("UVTankCalibSwg", "UVTankID", RunFamily::CalibSwg, &R::calibration, &R::CalibrationDefault,
                        {K::Field("log10A", &Cal::log10A), K::Field("a", &Cal::a), K::Field("b", &Cal::b),
                         K::Field("n", &Cal::n), K::Field("a1", &Cal::a1), K::Field("a2", &Cal::a2)}),
    };
    // The reporting flags are read and written with the calibration rows of the run.
    tables.processReport = true;
    tables.processReportFamily = RunFamily::CalibSwg;
    return tables;
}

void CopyCalibration(const R& from, R& to) { to.calibration = from.calibration; }

double CalibrationValue(float Cal::*member, R& u) { return static_cast<double>(u.calibration.*member); }

}  // namespace

UV::UV(UnitServices services) : DeclaredUnitModule<R, NoLayer>(services, Declare(*this)) {}

UV::~UV() = default;

std::string UV::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return DisinfectionResultFileName(UvUnitType, works, run, unit);
}

MessageNumber UV::WriteResultsLine(int)
{
    return WriteContactLines(Services(), Units(), &R::EColiCount, [this](MessageNumber n) { return ShowMessage(n); });
}

MessageNumber UV::ShowResults(UnitId id)
{
    R* unit = Units().Find(id);
    UnitResultsView view;
    if (unit == nullptr || !ResultsViewOf(*unit, view))
        return 0;
    view.noStageColumn = true;
    return Services().showResults(view);
}

UV::Declaration UV::Declare(UV& self)
{
    Declaration d;
    d.tables = UvTables();
    DeclareContactFrame(d, UvModelCode);
    d.models[0].resultsColumns = {{"E.coli count, MPN/100 ml", {}}};
    d.unknownModel = uv_message::UnknownModel;
    d.descriptions = {{UvUnitType, 0}, {UvUnitType, 10}, {UvUnitType, 30}, {UvUnitType, 50}};
    d.newName = "UV ";
    d.copyName = "UV ";
    d.newTitle = "New UV unit";
    d.notFoundName = "UV unit not found";
    d.resultFileName = ResultFileName;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume).EngineSlot(1),
        Stored<R>("NumberOfStages", &R::NumberOfStages),
    };
    // log10A, a, b, n, the intensity in force, a1, a2.
    auto value = [](float Cal::*member) { return [member](R& u, EnginePass&) { return CalibrationValue(member, u); }; };
    d.operation = {value(&Cal::log10A),
                   value(&Cal::a),
                   value(&Cal::b),
                   value(&Cal::n),
                   [](R& u, EnginePass& pass) {
                       static const Row reset{};
                       return static_cast<double>(InForce(u.operation, pass, reset).Intensity);
                   },
                   value(&Cal::a1),
                   value(&Cal::a2)};
    d.readOutputs = [](R& u, std::span<const double> outputs) {
        if (!outputs.empty())
            u.EColiCount = static_cast<float>(outputs[0]);
    };

    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    d.dialogs = ContactDialogs<R>(UvUnitType, "Edit UV unit", "UV tank reporting", d.fields[1], usUnits);
    DialogDeclaration<R> calibration(UnitRole::EditCalibSwg, "Sewage calibration data", UvUnitType, 30, 9, 4730);
    for (float Cal::*member : {&Cal::log10A, &Cal::a, &Cal::b, &Cal::n, &Cal::a1, &Cal::a2})
        calibration.entries.push_back(
            {[member](R& u, const DialogItems&) { return DialogValue(u.calibration.*member); },
             [member](R& u, const DialogValue& v, const DialogItems&) {
                 u.calibration.*member = static_cast<float>(v.number());
             }});
    calibration.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calibration.stored = [](R& u) { u.CalibrationDefault = FlagFalse; };
    calibration.afterwards = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    d.dialogs.push_back(calibration);

    d.proposed = [](R& u) {
        u.Model = 1;
        u.NumberOfStages = 1;
        u.Volume = 0;
    };
    d.setDefaults = [&self](R& u) {
        u.operation.ResetTo(Row{});
        u.CalibrationDefault = FlagTrue;
        u.Report = self.ProcessResultsOption();
        u.calibration = Cal{};
        return true;
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    d.checkConnections = [&self] {
        return CheckContactUnits(self.Units(), uv_message::VolumeNotPositive, uv_message::LinkMissing);
    };
    // A kept row without an intensity takes 5.
    d.editOperation = [&self](R& u) {
        ScheduleGrid<Row> grid;
        grid.items = self.Items(UvUnitType, 10);
        if (grid.items.size() < 2)
            return 0;
        grid.items.resize(2);
        grid.capacity = R::ScheduleRows;
        grid.help = 4710;
        grid.values = {&Row::Intensity};
        grid.blanks = {5};
        return EditSchedule(u.operation, grid, self.Services(),
                            [&self](MessageNumber n) { return self.ShowMessage(n); });
    };
    return d;
}

}  // namespace velda::frontend
