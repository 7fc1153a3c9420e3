// The indirect dryer as declarations: its tables, dialogs, parameters and engine
// slices, and the rules that are its own: defaults, the pre-run check, the
// heating medium and the operation grid.

#include "units/sludge_treatment/indirect_drier.h"

#include "units/framework/cost_routines.h"
#include "units/framework/field_findings.h"
#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"

#include <algorithm>

namespace velda::frontend {

std::array<double, 6> IndirectDrierOperation(const IndirectDrierCalibration& calib, const IndirectDrierRow& row)
{
    const bool steam = calib.Medium != IndirectDrierOil;
    return {steam ? 1.0 : 0.0,
            static_cast<double>(row.MassFlow),
            static_cast<double>(row.OilTemp),
            static_cast<double>(steam ? row.SteamPressure : calib.Cp),
            static_cast<double>(row.Pressure),
            static_cast<double>(calib.Rho)};
}

namespace {

using R = IndirectDrierRecord;
using C = IndirectDrierCalibration;
const DrierNames Names{IndirectDrierType, "Indirect sludge drier", "Indirect drier "};
using S = DrierStageState;
using Row = IndirectDrierRow;
namespace msg = indirect_drier_message;

constexpr const char* OilText = "Oil";
constexpr const char* SteamText = "Saturated steam";

// Zero volumes make the engine divide by zero, and so do a zero specific heat or
// density of the oil when oil heats; the three streams must all be set.
const FieldRules<R>& IndirectDrierRules()
{
    auto zero = [](const char* field, float C::*member, const char* unit, bool oilOnly) {
        return drier::ZeroCalibration<R>(msg::ZeroCalibration, field, member, unit, [oilOnly](const R& u) {
            return !oilOnly || u.calib.Medium == IndirectDrierOil;
        });
    };
    static const FieldRules<R> rules{
        "Indirect sludge drier",
        [](const R& u) { return !u.IsDeleted(); },
        {zero("Sludge side volume", &C::Sludge, "m³", false), zero("Heating side volume", &C::Heat, "m³", false),
         zero("Oil specific heat", &C::Cp, "kJ/(kg K)", true), zero("Oil density", &C::Rho, "kg/m³", true),
         drier::Unconnected<R>(msg::Unconnected)}};
    return rules;
}

}  // namespace

std::string IndirectDrier::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(IndirectDrierType, works, run, unit);
}

IndirectDrier::IndirectDrier(UnitServices services)
    : DrierModule<IndirectDrierRecord, IndirectDrierRow>(services, Declare(*this))
{
}

IndirectDrier::~IndirectDrier() = default;

UnitTables<IndirectDrierRecord> IndirectDrier::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    using Cal = ColumnsOf<C>;
    return drier::DrierTables<R>(
        "IndirectDrier", IndirectDrierType,
        {.readUnits = msg::ReadUnits,
         .readRunData = msg::ReadRunData,
         .createUnit = msg::Create,
         .initialiseRunData = msg::Initialise,
         .warmStartMissing = msg::WarmStartMissing,
         .initialNotFound = msg::NoStartRow},
        {Cols::Field("Name", &R::Name), Cols::Link("SludgeInID", indirect_drier_link::SludgeIn),
         Cols::Link("SludgeOutID", indirect_drier_link::SludgeOut),
         Cols::Link("GasOutID", indirect_drier_link::GasOut)},
        ScheduleTable<R>("IndirectDrierOperation", "IndirectDrierID", &R::operation,
                         {Op::Field("Pressure", &Row::Pressure), Op::Field("SteamPressure", &Row::SteamPressure),
                          Op::Field("OilTemp", &Row::OilTemp), Op::Field("MassFlow", &Row::MassFlow)},
                         RunFamily::Operation, drier::RefuseRowsBeyondRecord<R, Row>()),
        UnitSetTable<R>("IndirectDrierCalibUnit", "IndirectDrierID", RunFamily::CalibUnit, &R::calib,
                        &R::CalibUnitDefault,
                        {Cal::Field("U", &C::U), Cal::Field("Area", &C::Area), Cal::Field("Sludge", &C::Sludge),
                         Cal::Field("Heat", &C::Heat), Cal::Field("Cp", &C::Cp), Cal::Field("Rho", &C::Rho),
                         Cal::Field("Medium", &C::Medium)}));
}

IndirectDrier::Declaration IndirectDrier::Declare(IndirectDrier& self)
{
    Declaration d;
    d.tables = Tables();
    DeclareDrier(d, self, Names, msg::UnknownModel);
    d.inlets = {indirect_drier_link::SludgeIn};
    d.outlets = {indirect_drier_link::SludgeOut, indirect_drier_link::GasOut};

    const std::function<bool()> us = [&self] { return self.UsUnits(); };
    auto calib = [](float C::*member) { return drier::CalibrationValue<R>(member); };
    auto first = [](float Row::*member) {
        return std::function<float&(R&)>([member](R& u) -> float& { return drier::FirstRow(u.operation).*member; });
    };
    using Cv = Conversions;
    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Stages", &R::Stages).EngineSlot(1),
        drier::ConvertedField<R>("Pressure", first(&Row::Pressure), &Cv::PsiToBar, us)
            .Parameter(1, "Pressure")
            .TextParameter(1),
        drier::ConvertedField<R>("Cp", calib(&C::Cp), &Cv::SpecificHeatToSI, us).TextParameter(2),
        drier::ConvertedField<R>("Sludge", calib(&C::Sludge), &Cv::GallonsToCubicMetres, us)
            .TextParameter(3)
            .EngineSlot(4),
        drier::ConvertedField<R>("Heat", calib(&C::Heat), &Cv::GallonsToCubicMetres, us).TextParameter(4).EngineSlot(5),
        drier::ConvertedField<R>("U", calib(&C::U), &Cv::HeatTransferCoefficientToSI, us)
            .TextParameter(5)
            .Parameter(3, "U value")
            .EngineSlot(2),
        drier::ConvertedField<R>("Area", calib(&C::Area), &Cv::SqFeetToSqMetres, us)
            .Parameter(2, "Surface area")
            .EngineSlot(3),
        drier::ConvertedField<R>("MassFlow", first(&Row::MassFlow), &Cv::PoundsToKilograms, us)
            .Parameter(4, "Oil/steam flow"),
        drier::ConvertedField<R>("OilTemp", first(&Row::OilTemp), &Cv::FahrenheitToCelsius, us)
            .Parameter(5, "Oil temperature"),
        drier::ConvertedField<R>("SteamPressure", first(&Row::SteamPressure), &Cv::PsiToBar, us)
            .Parameter(6, "Steam pressure"),
    };

    ModelDeclaration<R, S> model;
    model.model = 1;
    model.label = "";
    model.modelCode = 3401;
    model.parameterSlots = 5;
    drier::DeclareStates(model);
    drier::DeclareGrid(model, 3400);
    for (std::size_t slot = 0; slot < 6; ++slot)
        model.operation.push_back([slot](R& u, EnginePass& pass) {
            return IndirectDrierOperation(u.calib, InForce(u.operation, pass, Row{}))[slot];
        });
    d.models = {model};

    // Dialogs.
    using D = DialogDeclaration<R>;
    D process(UnitRole::EditCalibUnit, "Process calibration data", 3400, 40, 9, 3440);
    process.entries = {
        drier::ConvertedEntry<R>(calib(&C::U), &Cv::HeatTransferCoefficientToUS, &Cv::HeatTransferCoefficientToSI, us),
        drier::ConvertedEntry<R>(calib(&C::Area), &Cv::SqMetresToSqFeet, &Cv::SqFeetToSqMetres, us),
        drier::ConvertedEntry<R>(calib(&C::Sludge), &Cv::CubicMetresToGallons, &Cv::GallonsToCubicMetres, us),
        drier::ConvertedEntry<R>(calib(&C::Heat), &Cv::CubicMetresToGallons, &Cv::GallonsToCubicMetres, us),
        {[](R& u, const DialogItems&) {
             return DialogValue(std::string(u.calib.Medium == IndirectDrierOil ? OilText : SteamText));
         },
         [](R& u, const DialogValue& v, const DialogItems&) {
             u.calib.Medium = v.text() == OilText ? IndirectDrierOil : IndirectDrierSteam;
         }},
        drier::ConvertedEntry<R>(calib(&C::Cp), &Cv::SpecificHeatToUS, &Cv::SpecificHeatToSI, us),
        drier::ConvertedEntry<R>(calib(&C::Rho), &Cv::KgPerCubicMetreToPoundsPerCubicFoot,
                                 &Cv::PoundsPerCubicFootToKgPerCubicMetre, us)};
    d.dialogs = DrierDialogs(Names, process);

    d.checkConnections = [&self] { return self.Check(); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    return d;
}

MessageNumber IndirectDrier::Check() const { return IndirectDrierRules().Verdict(Units()); }

std::string IndirectDrier::CheckFindingPlace(MessageNumber number) const
{
    return IndirectDrierRules().PlaceOf(Units(), number, UsUnits());
}

// The grid shows Hours, Pressure, OilTemp, SteamPressure and MassFlow, converted with US units.
int IndirectDrier::EditOperationGrid(R& unit)
{
    using Cv = Conversions;
    return EditDrierGrid(unit, IndirectDrierType,
                         {{&Row::Pressure, &Cv::BarToPsi, &Cv::PsiToBar},
                          {&Row::OilTemp, &Cv::CelsiusToFahrenheit, &Cv::FahrenheitToCelsius},
                          {&Row::SteamPressure, &Cv::BarToPsi, &Cv::PsiToBar},
                          {&Row::MassFlow, &Cv::KilogramsToPounds, &Cv::PoundsToKilograms}});
}

}  // namespace velda::frontend
