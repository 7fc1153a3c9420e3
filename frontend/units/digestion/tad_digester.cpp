// The thermophilic aerobic digesters as declarations (tables, dialogs, the
// operation slice) and the rules that are their own: the defaults, the
// initial-conditions dialog, the operation grid and the gas-fraction check.

#include "units/digestion/tad_digester.h"

#include "shell/unit_conversions.h"
#include "units/framework/field_findings.h"
#include "units/framework/cost_routines.h"
#include "shell/program_state.h"
#include "units/framework/schedule_in_force.h"
#include "units/framework/flow_element.h"
#include "units/framework/common_dialogs.h"

#include <cmath>

namespace velda::frontend {

namespace {

using R = TADRecord;
using S = TadStateSet;
using Op = TadOperationRow;
using W = TadSewage;
using P = TadProcess;
namespace msg = tad_message;
namespace e = tad_element;
constexpr std::int16_t Key = 900;
const bool kSi = false;
const bool kUs = true;

const std::array<const char*, 42> kStateNames = {"Volume",
                                                 "BOD",
                                                 "VSolids",
                                                 "NVSolids",
                                                 "Biomass",
                                                 "NH3",
                                                 "NO3",
                                                 "PO4",
                                                 "O2",
                                                 "Temperature",
                                                 "HoldingTankVolume",
                                                 "HoldingTankBOD",
                                                 "HoldingTankVSolids",
                                                 "HoldingTankNVSolids",
                                                 "HoldingTankBiomass",
                                                 "HoldingTankNH3",
                                                 "HoldingTankNO3",
                                                 "HoldingTankPO4",
                                                 "HoldingTankO2",
                                                 "HoldingTankTemperature",
                                                 "HoldingTankFlowOut",
                                                 "InletHumidity",
                                                 "OutletHumidity",
                                                 "WaterEvaporated",
                                                 "OxygenDemand",
                                                 "DryGasFlow",
                                                 "MechanicalHeat",
                                                 "PumpPower",
                                                 "StorageVolume",
                                                 "FeedDischargeStatus",
                                                 "TimeAt55",
                                                 "O2in",
                                                 "N2in",
                                                 "CO2in",
                                                 "H2Oin",
                                                 "O2out",
                                                 "N2out",
                                                 "CO2out",
                                                 "H2Oout",
                                                 "WetGasIn",
                                                 "WetGasOut",
                                                 "TimeSinceFeed"};

Op ResetRow()
{
    Op row;
    row.FeedInterval = 24;
    return row;
}

// A float of the record shown through a conversion pair and stored through its inverse.
template <class Get>
DialogEntry<R> Converted(Get get, float (Conversions::*show)(float) const, float (Conversions::*store)(float) const,
                         std::function<bool()> us)
{
    return {[get, show, us](R& u, const DialogItems&) {
                const Conversions c(us() ? kUs : kSi);
                return DialogValue(show != nullptr ? (c.*show)(get(u)) : get(u));
            },
            [get, store, us](R& u, const DialogValue& v, const DialogItems&) {
                const Conversions c(us() ? kUs : kSi);
                get(u) = store != nullptr ? (c.*store)(static_cast<float>(v.number())) : static_cast<float>(v.number());
            }};
}

}  // namespace

void NormaliseGasFractions(P& p)
{
    const float sum = p.MolFractionO2 + p.MolFractionN2 + p.MolFractionCO2;
    if (sum == 0)
        return;
    const float inverse = 1.0f / sum;
    p.MolFractionO2 *= inverse;
    p.MolFractionN2 *= inverse;
    p.MolFractionCO2 *= inverse;
}

TAD::TAD(UnitServices services) : DeclaredUnitModule<R, S>(std::move(services), Declare(*this)) {}

TAD::~TAD() = default;

int TAD::EditInitialState(R& unit)
{
    DialogItems items = Items(Key, 20);
    if (items.size() < 24)
        return 0;
    items.resize(24);
    const bool holding = unit.process.FeedMethod == 2;
    for (std::size_t i = 10; i <= 20; ++i)
        items[i].ItemEnabled = holding;
    S& s = unit.state[StartSlot];
    const bool us = UsUnits();
    // Items in dialog order: the element each shows and its conversion.
    std::vector<std::pair<int, UsUnit>> shown = {{1, UsUnit::Volume}};
    for (int n = 2; n <= 9; ++n)
        shown.emplace_back(n, UsUnit::None);
    shown.emplace_back(10, UsUnit::Temperature);
    shown.emplace_back(11, UsUnit::Volume);
    shown.emplace_back(21, UsUnit::Flow);
    for (int n = 12; n <= 19; ++n)
        shown.emplace_back(n, UsUnit::None);
    shown.emplace_back(20, UsUnit::Temperature);
    DialogValues values;
    for (const auto& [n, u] : shown)
        values.emplace_back(ToDisplay(u, s.At(n), us));
    // The status in the engine's numbering: status s is allowable value s + 1.
    values.emplace_back(AllowableText(items, 22, static_cast<int>(s.At(e::FeedDischargeStatus)) + 1));
    values.emplace_back(static_cast<double>(s.At(31)));
    values.emplace_back(static_cast<double>(s.At(42)));
    if (Services().showDialog("TAD digester initial data", items, values, 10, 1, 920, ReadOnlyRun()) != 1)
        return 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        s.At(shown[i].first) = static_cast<float>(FromDisplay(shown[i].second, values[i].number(), us));
    if (const int p = PositionAmong(items, 22, values[21].text(), items[21].NumberOfAllowableValues); p >= 0)
        s.At(e::FeedDischargeStatus) = static_cast<float>(p);
    s.At(31) = static_cast<float>(values[22].number());
    s.At(42) = static_cast<float>(values[23].number());
    return FlagTrue;
}

int TAD::EditOperationGrid(R& unit)
{
    ScheduleGrid<Op> grid;
    grid.capacity = R::OperationRows;
    grid.help = 910;
    grid.items = Items(Key, 10);
    grid.usUnits = UsUnits();
    grid.values = {&Op::FillVolume,        &Op::DrainVolume,  &Op::InletPumpingRate,
                   &Op::OutletPumpingRate, &Op::FeedInterval, &Op::AirFlowRate};
    grid.blanks = {0, 0, 0, 0, 24, 0};
    grid.us = {UsUnit::Volume, UsUnit::Volume, UsUnit::Flow, UsUnit::Flow, UsUnit::None, UsUnit::GasFlow};
    // The fill and drain volumes are at most the tank's, in the units shown.
    const float limit = static_cast<float>(ToDisplayUnits(UsUnit::Volume, unit.Volume, grid.usUnits));
    for (std::size_t i : {std::size_t{1}, std::size_t{2}})
        if (i < grid.items.size())
            grid.items[i].UpperLimit = limit;
    return EditSchedule(unit.operation, grid, Services(), [this](MessageNumber n) { return ShowMessage(n); });
}

TAD::Declaration TAD::Declare(TAD& self)
{
    Declaration d;
    using C = ColumnsOf<R>;
    d.tables.moduleName = "TAD";
    d.tables.typeCode = msg::Type;
    d.tables.messages.readUnits = msg::ReadUnits;
    d.tables.messages.readRunData = msg::ReadRunData;
    d.tables.messages.createUnit = msg::Create;
    d.tables.messages.initialiseRunData = msg::Initialise;
    d.tables.messages.warmStartMissing = msg::WarmStartMissing;
    d.tables.messages.initialNotFound = msg::ShiftFailed;
    d.tables.master.name = "TAD";
    d.tables.master.columns = {C::Field("Name", &R::Name), C::Link("InletLinkID", tad_link::Inlet),
                               C::Link("OutletLinkID", tad_link::Outlet),
                               C::Link("InternalLinkID", tad_link::Internal)};
    d.tables.processReport = true;
    d.tables.processReportFamily = RunFamily::State;
    std::vector<TableColumn<S>> stateColumns;
    for (std::size_t i = 0; i < kStateNames.size(); ++i)
        stateColumns.push_back(ColumnsOf<S>::Element(kStateNames[i], &S::v, i));
    using WC = ColumnsOf<W>;
    using PC = ColumnsOf<P>;
    d.tables.runTables = {
        ScheduleTable<R>("TADOperation", "TADID", &R::operation,
                         {ColumnsOf<Op>::Field("FillVolume", &Op::FillVolume),
                          ColumnsOf<Op>::Field("DrainVolume", &Op::DrainVolume),
                          ColumnsOf<Op>::Field("InletPumpingRate", &Op::InletPumpingRate),
                          ColumnsOf<Op>::Field("OutletPumpingRate", &Op::OutletPumpingRate),
                          ColumnsOf<Op>::Field("FeedInterval", &Op::FeedInterval),
                          ColumnsOf<Op>::Field("AirFlowRate", &Op::AirFlowRate)},
                         RunFamily::Operation, {}, R::OperationRows),
        SlotTable<R>("TADInitial", "TADID", &R::state, stateColumns),
        UnitSetTable<R>("TADCalibSwg", "TADID", RunFamily::CalibSwg, &R::sewage, &R::SewageCalibrationIsDefault,
                        {WC::Field("GrowthPreExpFactor", &W::GrowthPreExpFactor),
                         WC::Field("GrowthArrheniusTemp", &W::GrowthArrheniusTemp),
                         WC::Field("EnzymeDecayPreExpFactor", &W::EnzymeDecayPreExpFactor),
                         WC::Field("EnzymeDecayArrheniusTemp", &W::EnzymeDecayArrheniusTemp),
                         WC::Field("DeathRatePreExpFactor", &W::DeathRatePreExpFactor),
                         WC::Field("DeathRateArrheniusTemp", &W::DeathRateArrheniusTemp),
                         WC::Field("HalfRateConstant", &W::HalfRateConstant),
                         WC::Field("BiomassYield", &W::BiomassYield), WC::Field("CO2ToO2Ratio", &W::CO2ToO2Ratio),
                         WC::Field("TADFraction", &W::TADFraction), WC::Field("HeatOfReaction", &W::HeatOfReaction)}),
        UnitSetTable<R>("TADCalibUnit", "TADID", RunFamily::CalibUnit, &R::process, &R::ProcessCalibrationIsDefault,
                        {PC::Field("FeedMethod", &P::FeedMethod), PC::Field("DischargeMethod", &P::DischargeMethod),
                         PC::Field("Pressure", &P::Pressure), PC::Field("PumpPower", &P::PumpPower),
                         PC::Field("MolFractionO2", &P::MolFractionO2), PC::Field("MolFractionN2", &P::MolFractionN2),
                         PC::Field("MolFractionCO2", &P::MolFractionCO2),
                         PC::Field("OxygenTransferEff", &P::OxygenTransferEff),
                         PC::Field("OxygenationEff", &P::OxygenationEff), PC::Field("PumpDissipEff", &P::PumpDissipEff),
                         PC::Field("UValue", &P::UValue), PC::Field("InletRelHumidity", &P::InletRelHumidity),
                         PC::Field("OutletRelHumidity", &P::OutletRelHumidity)}),
    };
    d.fields = {Stored<R>("Model", &R::Model), Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume),
                Stored<R>("SurfaceArea", &R::SurfaceArea).Us(UsUnit::Area)};
    d.inlets = {tad_link::Inlet};
    d.outlets = {tad_link::Outlet};
    d.maxLayers = 1;
    d.layer = [](R& u, int, int slot) -> S& { return u.state.at(static_cast<std::size_t>(slot)); };
    d.layers = [](const R&) { return 1; };
    ModelDeclaration<R, S> model;
    model.model = 1;
    model.label = "";
    model.modelCode = msg::Type + 1;
    // The process block and the operation row in force; a unit whose run holds no rows packs the reset row.
    auto row = [](R& u, EnginePass& pass) -> const Op& {
        static const Op reset = ResetRow();
        return InForce(u.operation, pass, reset);
    };
    using V = std::function<double(R&, EnginePass&)>;
    auto block = [](float P::*m) -> V { return [m](R& u, EnginePass&) { return double(u.process.*m); }; };
    auto of = [row](float Op::*m) -> V { return [row, m](R& u, EnginePass& p) { return double(row(u, p).*m); }; };
    model.operation = {block(&P::UValue),
                       block(&P::InletRelHumidity),
                       block(&P::OutletRelHumidity),
                       block(&P::MolFractionO2),
                       block(&P::MolFractionN2),
                       block(&P::MolFractionCO2),
                       block(&P::PumpPower),
                       block(&P::PumpDissipEff),
                       block(&P::OxygenationEff),
                       block(&P::OxygenTransferEff),
                       of(&Op::AirFlowRate),
                       block(&P::Pressure),
                       of(&Op::InletPumpingRate),
                       of(&Op::OutletPumpingRate),
                       of(&Op::FillVolume),
                       of(&Op::DrainVolume),
                       of(&Op::FeedInterval),
                       [](R& u, EnginePass&) { return double(u.process.FeedMethod); },
                       [](R& u, EnginePass&) { return double(u.process.DischargeMethod); }};
    d.models = {model};
    d.unknownModel = msg::UnknownModel;
    d.descriptions = {{Key, 0}, {Key, 10}, {Key, 20}, {Key, 30}, {Key, 40}, {Key, 50}};
    d.newName = "TAD digester ";
    d.copyName = "TAD ";
    d.newTitle = "New TAD digester";
    d.notFoundName = "TAD digester not found";
    d.resultFileName = ResultFileName;
    d.proposed = [](R& u) {
        u.Model = 1;
        u.Volume = 0;
        u.SurfaceArea = 0;
    };
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };
    d.setDefaults = [&self](R& u) {
        u.operation.ResetTo(ResetRow());
        const float ambient = self.Services().ambientTemperature();
        for (S& s : u.state) {
            s = S{};
            s.At(e::Temperature) = ambient;
            s.At(e::HoldingTankTemperature) = ambient;
        }
        u.SewageCalibrationIsDefault = FlagTrue;
        u.ProcessCalibrationIsDefault = FlagTrue;
        u.Report = self.ProcessResultsOption();
        u.sewage = W{13550, 3743, 2.115e12f, 10350, 4.221e8f, 7917, 740, 0.34f, 1.375f, 0.01f, 1.44e7f};
        u.process = P{1, 1, 1, 4, 0.21f, 0.79f, 0, 80, 2, 85, 2, 0.5f, 1};
        return true;
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.checkPlace = [&self](MessageNumber n) {
        using namespace tad_message;
        const FieldRules<R> rules{
            "Thermophilic digester",
            [](const R& u) { return !u.IsDeleted(); },
            {{ZeroArea,
              "Surface area",
              [](const R& u) { return !(u.SurfaceArea > 0); },
              {&R::SurfaceArea, UsUnit::Area, "m2"}},
             {ZeroVolume, "Volume", [](const R& u) { return !(u.Volume > 0); }, {&R::Volume, UsUnit::Volume, "m3"}}}};
        return rules.PlaceOf(self.Units(), n, self.UsUnits());
    };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) { TADCost(mode, cost, u.Volume); };

    using D = DialogDeclaration<R>;
    auto us = [&self] { return self.UsUnits(); };
    D staticData(UnitRole::EditStaticData, "Edit TAD digester", Key, 0, 9, 900);
    staticData.entries = {Entry<R>(&R::Name), Entry<R>(Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume), us),
                          Entry<R>(Stored<R>("SurfaceArea", &R::SurfaceArea).Us(UsUnit::Area), us)};
    auto connections = ConnectionsDialogOf<R>(Key, 50, 9, 950, R::Links);

    D sewage(UnitRole::EditCalibSwg, "Sewage calibration data", Key, 30, 9, 930);
    for (float W::*m : {&W::GrowthPreExpFactor, &W::GrowthArrheniusTemp, &W::EnzymeDecayPreExpFactor,
                        &W::EnzymeDecayArrheniusTemp, &W::DeathRatePreExpFactor, &W::DeathRateArrheniusTemp,
                        &W::HalfRateConstant, &W::BiomassYield, &W::CO2ToO2Ratio, &W::TADFraction})
        sewage.entries.push_back(Converted([m](R& u) -> float& { return u.sewage.*m; }, nullptr, nullptr, us));
    sewage.entries.push_back(Converted([](R& u) -> float& { return u.sewage.HeatOfReaction; },
                                       &Conversions::JoulesPerKgToBtuPerPound, &Conversions::BtuPerPoundToJoulesPerKg,
                                       us));
    sewage.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    sewage.stored = [](R& u) { u.SewageCalibrationIsDefault = FlagFalse; };
    sewage.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& f, R& t) { t.sewage = f.sewage; }); };

    D process(UnitRole::EditCalibUnit, "Process calibration data", Key, 40, 9, 940);
    auto method = [](std::int16_t P::*m, std::size_t item, int count) -> DialogEntry<R> {
        return {
            [m, item](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, item, u.process.*m)); },
            [m, item, count](R& u, const DialogValue& v, const DialogItems& items) {
                if (const int p = PositionAmong(items, item, v.text(), count); p >= 0)
                    u.process.*m = static_cast<std::int16_t>(p + 1);
            }};
    };
    auto value = [us](float P::*m, float (Conversions::*show)(float) const, float (Conversions::*store)(float) const) {
        return Converted([m](R& u) -> float& { return u.process.*m; }, show, store, us);
    };
    // The oxygen transfer efficiency is a percentage in either unit system.
    process.entries = {
        method(&P::FeedMethod, 1, 2),
        method(&P::DischargeMethod, 2, 3),
        value(&P::Pressure, &Conversions::BarToPsi, &Conversions::PsiToBar),
        value(&P::PumpPower, &Conversions::KilowattsToHorsepower, &Conversions::HorsepowerToKilowatts),
        value(&P::MolFractionO2, nullptr, nullptr),
        value(&P::MolFractionN2, nullptr, nullptr),
        value(&P::MolFractionCO2, nullptr, nullptr),
        value(&P::OxygenTransferEff, nullptr, nullptr),
        value(&P::OxygenationEff, &Conversions::KgPerKilowattToPoundsPerHorsepower,
              &Conversions::PoundsPerHorsepowerToKgPerKilowatt),
        value(&P::PumpDissipEff, nullptr, nullptr),
        value(&P::UValue, &Conversions::HeatTransferCoefficientToUS, &Conversions::HeatTransferCoefficientToSI),
        value(&P::InletRelHumidity, nullptr, nullptr),
        value(&P::OutletRelHumidity, nullptr, nullptr)};
    // Fractions not adding up to 1: OK shows the dialog again, Cancel stores nothing.
    process.refusal = [](const R&, const DialogValues& values) -> MessageNumber {
        if (values.size() < 7)
            return 0;
        const float sum = static_cast<float>(values[4].number()) + static_cast<float>(values[5].number()) +
                          static_cast<float>(values[6].number());
        return std::fabs(sum - 1.0f) > 0.01f ? msg::GasFractions : MessageNumber{0};
    };
    process.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    process.stored = [](R& u) {
        u.ProcessCalibrationIsDefault = FlagFalse;
        NormaliseGasFractions(u.process);
    };
    process.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& f, R& t) { t.process = f.process; }); };

    auto reporting = ReportingDialogOf<R>("TAD reporting", 30550);
    d.dialogs = {staticData, connections, sewage, process, reporting};
    return d;
}

}  // namespace velda::frontend
