// The direct dryer as declarations: its tables, dialogs, parameters and engine
// slices, and the rules that are its own: defaults, the pre-run check and the
// operation grid.

#include "units/sludge_treatment/direct_drier.h"

#include "units/framework/cost_routines.h"
#include "units/framework/field_findings.h"
#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = DirectDrierRecord;
using C = DirectDrierCalibration;
const DrierNames Names{DirectDrierType, "Direct sludge drier", "Direct drier "};
using S = DrierStageState;
namespace msg = direct_drier_message;

// Zero volumes, cross-section or diameter make the engine divide by zero; the streams must all be set.
const FieldRules<R>& DirectDrierRules()
{
    auto zero = [](const char* field, float C::*member, const char* unit) {
        return drier::ZeroCalibration<R>(msg::ZeroCalibration, field, member, unit);
    };
    static const FieldRules<R> rules{"Direct sludge drier",
                                     [](const R& u) { return !u.IsDeleted(); },
                                     {zero("Sludge side volume", &C::Sludge, "m3"),
                                      zero("Gas side volume", &C::Gas, "m3"),
                                      zero("Gas cross-sectional area", &C::CSA, "m2"),
                                      zero("Hydraulic diameter", &C::d, "m"), drier::Unconnected<R>(msg::Unconnected)}};
    return rules;
}

}  // namespace

std::string DirectDrier::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(DirectDrierType, works, run, unit);
}

DirectDrier::DirectDrier(UnitServices services)
    : DrierModule<DirectDrierRecord, DirectDrierRow>(services, Declare(*this))
{
}

DirectDrier::~DirectDrier() = default;

UnitTables<DirectDrierRecord> DirectDrier::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<DirectDrierRow>;
    using Cal = ColumnsOf<C>;
    return drier::DrierTables<R>(
        "DirectDrier", DirectDrierType,
        ModuleMessages::Block(msg::ReadUnits, msg::Initialise, msg::WarmStartMissing, msg::NoStartRow),
        {Cols::Field("Name", &R::Name), Cols::Link("SludgeInID", direct_drier_link::SludgeIn),
         Cols::Link("GasInID", direct_drier_link::GasIn), Cols::Link("SludgeOutID", direct_drier_link::SludgeOut),
         Cols::Link("GasOutID", direct_drier_link::GasOut)},
        ScheduleTable<R>("DirectDrierOperation", "DirectDrierID", &R::operation,
                         {Op::Field("Pressure", &DirectDrierRow::Pressure)}, RunFamily::Operation,
                         drier::RefuseRowsBeyondRecord<R, DirectDrierRow>()),
        UnitSetTable<R>("DirectDrierCalibUnit", "DirectDrierID", RunFamily::CalibUnit, &R::calib, &R::CalibUnitDefault,
                        {Cal::Field("Area", &C::Area), Cal::Field("Sludge", &C::Sludge), Cal::Field("Gas", &C::Gas),
                         Cal::Field("CSA", &C::CSA), Cal::Field("d", &C::d)}));
}

DirectDrier::Declaration DirectDrier::Declare(DirectDrier& self)
{
    Declaration d;
    d.tables = Tables();
    DeclareDrier(d, self, Names, msg::UnknownModel);
    d.inlets = {direct_drier_link::SludgeIn, direct_drier_link::GasIn};
    d.outlets = {direct_drier_link::SludgeOut, direct_drier_link::GasOut};

    const std::function<bool()> us = [&self] { return self.UsUnits(); };
    auto calib = [](float C::*member) { return drier::CalibrationValue<R>(member); };
    const std::function<float&(R&)> pressure = [](R& u) -> float& { return drier::FirstRow(u.operation).Pressure; };
    using Cv = Conversions;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Stages", &R::Stages).EngineSlot(1),
        drier::ConvertedField<R>("Pressure", pressure, &Cv::PsiToBar, us).Parameter(1, "Pressure").TextParameter(1),
        drier::ConvertedField<R>("Area", calib(&C::Area), &Cv::SqFeetToSqMetres, us)
            .Parameter(2, "Surface area")
            .EngineSlot(3),
        drier::ConvertedField<R>("Sludge", calib(&C::Sludge), &Cv::GallonsToCubicMetres, us)
            .TextParameter(2)
            .EngineSlot(4),
        drier::ConvertedField<R>("Gas", calib(&C::Gas), &Cv::CubicFeetToCubicMetres, us).TextParameter(3).EngineSlot(5),
        drier::ConvertedField<R>("CSA", calib(&C::CSA), &Cv::SqFeetToSqMetres, us).TextParameter(4).EngineSlot(6),
        drier::ConvertedField<R>("d", calib(&C::d), &Cv::FeetToMetres, us).TextParameter(5).EngineSlot(7),
    };

    ModelDeclaration<R, S> model;
    model.model = 1;
    model.label = "";
    model.modelCode = 3301;
    model.parameterSlots = 7;
    drier::DeclareStates(model);
    drier::DeclareGrid(model, 3300);
    model.operation = {[](R& u, EnginePass& pass) {
        return static_cast<double>(InForce(u.operation, pass, DirectDrierRow{}).Pressure);
    }};
    d.models = {model};

    // Dialogs.
    using D = DialogDeclaration<R>;
    D process(UnitRole::EditCalibUnit, "Process calibration data", 3300, 40, 9, 3340);
    process.entries = {
        drier::ConvertedEntry<R>(calib(&C::Area), &Cv::SqMetresToSqFeet, &Cv::SqFeetToSqMetres, us),
        drier::ConvertedEntry<R>(calib(&C::Sludge), &Cv::CubicMetresToGallons, &Cv::GallonsToCubicMetres, us),
        drier::ConvertedEntry<R>(calib(&C::Gas), &Cv::CubicMetresToCubicFeet, &Cv::CubicFeetToCubicMetres, us),
        drier::ConvertedEntry<R>(calib(&C::CSA), &Cv::SqMetresToSqFeet, &Cv::SqFeetToSqMetres, us),
        drier::ConvertedEntry<R>(calib(&C::d), &Cv::MetresToFeet, &Cv::FeetToMetres, us)};
    d.dialogs = DrierDialogs(Names, process);

    d.checkConnections = [&self] { return self.Check(); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    return d;
}

MessageNumber DirectDrier::Check() const { return DirectDrierRules().Verdict(Units()); }

std::string DirectDrier::CheckFindingPlace(MessageNumber number) const
{
    return DirectDrierRules().PlaceOf(Units(), number, UsUnits());
}

int DirectDrier::EditOperationGrid(R& unit)
{
    return EditDrierGrid(unit, DirectDrierType,
                         {{&DirectDrierRow::Pressure, &Conversions::BarToPsi, &Conversions::PsiToBar}});
}

}  // namespace velda::frontend
