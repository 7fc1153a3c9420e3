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

UV::UV(UnitServices services) : ContactUnitModule<R>(services, Declare(*this)) {}

UV::~UV() = default;

std::string UV::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return DisinfectionResultFileName(UvUnitType, works, run, unit);
}

MessageNumber UV::WriteResultsLine(int)
{
    return WriteContactLines(Services(), Units(), &R::EColiCount, [this](MessageNumber n) { return ShowMessage(n); });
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

    std::vector<DialogEntry<R>> calibration;
    for (float Cal::*member : {&Cal::log10A, &Cal::a, &Cal::b, &Cal::n, &Cal::a1, &Cal::a2})
        calibration.push_back({[member](R& u, const DialogItems&) { return DialogValue(u.calibration.*member); },
                               [member](R& u, const DialogValue& v, const DialogItems&) {
                                   u.calibration.*member = static_cast<float>(v.number());
                               }});
    DeclareContactUnit(d, self,
                       {.type = UvUnitType,
                        .editTitle = "Edit UV unit",
                        .reportingTitle = "UV tank reporting",
                        .calibrationHelp = 4730,
                        .gridHelp = 4710,
                        .volumeNotPositive = uv_message::VolumeNotPositive,
                        .linkMissing = uv_message::LinkMissing,
                        .unitKind = "UV unit"},
                       &Row::Intensity, std::move(calibration), CopyCalibration, [](R& u) { u.calibration = Cal{}; });
    return d;
}

}  // namespace velda::frontend
