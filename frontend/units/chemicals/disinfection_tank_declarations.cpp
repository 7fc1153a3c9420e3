// The disinfection tank as declarations: its fields and the parameters it takes
// by number, its dialogs, and per model the engine slices, the results line and
// the initial-state grid.

#include "units/chemicals/disinfection_tank.h"
#include "units/framework/field_findings.h"

#include "units/chemicals/disinfection_contact.h"

#include "units/framework/schedule_in_force.h"
#include "units/framework/common_dialogs.h"

namespace velda::frontend {

namespace {

using R = DISINFECRecord;
using S = DisinfectionStageState;
using C = DisinfectionCalibration;

constexpr const char* ModelLabels[] = {
    "First order",        "Second order",       "First order, 44 components", "Second order, 44 components",
    "Steady first order", "Steady second order"};

constexpr const char* ComponentTitles[] = {"VFA (mg/l as BOD)",
                                           "Soluble BOD (mg/l)",
                                           "Inert soluble COD (mg/l)",
                                           "Particulate BOD (mg/l)",
                                           "Inert particulate COD (mg/l)",
                                           "Volatile solids (mg/l)",
                                           "Nonvolatile solids (mg/l)",
                                           "Ammonia (mg/l)",
                                           "Nitrate (mg/l)",
                                           "Soluble organic nitrogen (mg/l)",
                                           "Particulate organic nitrogen (mg/l)",
                                           "Phosphate (mg/l)",
                                           "Dissolved oxygen (mg/l)",
                                           "PHB in viable PAO (mg/l)",
                                           "PHB in nonviable PAO (mg/l)",
                                           "PolyP in viable PAO (mg/l)",
                                           "PolyP in nonviable PAO (mg/l)",
                                           "Viable autotrophs (mg/l)",
                                           "Nonviable autotrophs (mg/l)",
                                           "Viable heterotrophs (mg/l)",
                                           "Nonviable heterotrophs (mg/l)",
                                           "Viable PAOs (mg/l)",
                                           "Nonviable PAOs (mg/l)"};

// Item k of the initial-data description: 1 temperature, 2 disinfectant, 3 hydraulic age, then the components.
constexpr std::int16_t InitialItemOfComponent(int component) { return static_cast<std::int16_t>(component + 3); }

const DisinfectionOperationRow& RowInForce(const R& unit, const EnginePass& pass)
{
    static const DisinfectionOperationRow reset{};
    return InForce(unit.operation, pass, reset);
}

double DosingFlow(R& u, EnginePass& pass) { return RowInForce(u, pass).Flow; }
double DoseConcentration(R& u, EnginePass& pass) { return RowInForce(u, pass).Conc; }

ModelDeclaration<R, S> DeclareModel(std::int16_t m)
{
    ModelDeclaration<R, S> model;
    model.model = m;
    model.label = ModelLabels[m - 1];
    model.modelCode = DisinfectionTankType + m;
    model.parameterSlots = 10;
    const int n = DisinfectionComponents(m);
    model.layerStates = Values(&S::Comp, 1, n);
    if (n > 0) {
        for (auto value : {Value(&S::Disinfectant), Value(&S::Temperature), Value(&S::Coliforms)})
            model.layerStates.push_back(value);
        if (IsSecondKillLaw(m))
            model.layerStates.push_back(Value(&S::HydraulicAge));
    }
    model.outputs = {[](R&, EnginePass&, std::size_t) { return 0.0; },
                     [](R&, EnginePass&, std::size_t) { return 0.0; }};
    // The steady models read the disinfectant in contact as the first operation value.
    if (IsSteadyContact(m))
        model.operation = {DoseConcentration, DosingFlow};
    else
        model.operation = {DosingFlow, DoseConcentration};

    model.initialGrid = {DisinfectionTankType, 20, 0};
    model.initialColumns = {{Value(&S::Temperature), UsUnit::Temperature},
                            {Value(&S::Disinfectant), UsUnit::None},
                            {Value(&S::HydraulicAge), UsUnit::None}};
    for (const auto& value : Values(&S::Comp, 1, n))
        model.initialColumns.emplace_back(value, UsUnit::None);
    // Item 3, the hydraulic age, is a state of the second law's staged models only.
    model.adjustGrid = [m](DialogItems& items) {
        if (items.size() >= 3)
            items[2].ItemEnabled = m == 2 || m == 4;
    };

    if (IsSteadyContact(m)) {
        model.resultsColumns = {{"Log kill", {}}};
        return model;
    }
    for (const auto& value : Values(&S::Comp, 1, n))
        model.resultsLine.emplace_back(value, UsUnit::None);
    model.resultsLine.emplace_back(Value(&S::Temperature), UsUnit::Temperature);
    model.resultsLine.emplace_back(Value(&S::Disinfectant), UsUnit::None);
    model.resultsLine.emplace_back(Value(&S::Coliforms), UsUnit::None);
    model.resultsLine.emplace_back(Value(&S::HydraulicAge), UsUnit::None);
    for (int k = 1; k <= n; ++k)
        model.resultsColumns.push_back(
            k <= 23 ? std::pair<std::string, DialogPlace>{ComponentTitles[k - 1], {}}
                    : std::pair<std::string, DialogPlace>{"", {DisinfectionTankType, 20, InitialItemOfComponent(k)}});
    model.resultsColumns.push_back({"", {DisinfectionTankType, 20, 1}});  // the temperature in the units shown
    for (const char* title : {"Disinfectant (mg/l)", "'Coliforms'", "Hydraulic age (h)"})
        model.resultsColumns.push_back({title, {}});
    return model;
}

template <class T>
Field<R> Calibration(std::string name, T C::*member)
{
    return HeldIn<R>(std::move(name), &R::calibration, member);
}

// A value of the first schedule row (a run without rows gets its reset row first).
Field<R> FirstRow(std::string name, float DisinfectionOperationRow::*member)
{
    return Held<R>(std::move(name), [member](R& u) -> float& {
        if (u.operation.rows.empty())
            u.operation.ResetTo(DisinfectionOperationRow{});
        return u.operation.rows.front().*member;
    });
}

}  // namespace

DisinfectionCalibration DisinfectionDefaults(std::int16_t model)
{
    DisinfectionCalibration c;
    if (IsSecondKillLaw(model)) {
        c.DisinA = 7.53E+27f;
        c.DisinE = 13500;
        c.N = 3.1f;
    }
    return c;
}

std::string DISINFEC::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return DisinfectionResultFileName(DisinfectionTankType, works, run, unit);
}

DISINFEC::DISINFEC(UnitServices services)
    : DeclaredUnitModule<DISINFECRecord, DisinfectionStageState>(services, Declare(*this))
{
}

DISINFEC::~DISINFEC() = default;

DISINFEC::Declaration DISINFEC::Declare(DISINFEC& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = disinfection_message::UnknownModel;
    d.maxLayers = R::MaxStages;
    d.layer = [](R& u, int stage, int slot) -> S& { return u.stages.At(stage, slot); };
    d.layers = [](const R& u) { return std::clamp(static_cast<int>(u.NumberOfStages), 0, R::MaxStages); };
    d.inlets = {disinfection_link::Inlet};
    d.outlets = {disinfection_link::Outlet};
    d.descriptions = {{DisinfectionTankType, 0},
                      {DisinfectionTankType, 10},
                      {DisinfectionTankType, 20},
                      {DisinfectionTankType, 30},
                      {DisinfectionTankType, 50}};
    d.newName = "Disinfection tank ";
    d.copyName = "Disinfection ";
    d.newTitle = "New Disinfection tank";
    d.notFoundName = "Disinfection tank not found";
    d.resultFileName = ResultFileName;

    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Volume", &R::Volume).Us(UsUnit::Volume).Parameter(1, "Volume").EngineSlot(2),
        Stored<R>("NumberOfStages", &R::NumberOfStages).EngineSlot(1),
        FirstRow("Flow", &DisinfectionOperationRow::Flow)
            .Us(UsUnit::SmallFlow)
            .Parameter(2, "Disinfectant flow")
            .TextParameter(1),
        FirstRow("Conc", &DisinfectionOperationRow::Conc).Parameter(3, "Disinfectant concentration").TextParameter(2),
    };
    d.computedSlots = {
        {3, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.DisinA) * 3600; }},
        {4, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.DisinE); }},
        {5, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.KS2A); }},
        {6, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.KS2m); }},
        {7, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.N); }},
        {8, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.Stoic); }},
        {9, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.ABOD) * 3600; }},
        {10, [](R& u, EnginePass&) { return static_cast<double>(u.calibration.EBOD); }},
    };
    for (std::int16_t m = 1; m <= 6; ++m)
        d.models.push_back(DeclareModel(m));
    // The log kill of the steady models comes back in the first of the two slots.
    d.outputCount = [](const R&) { return 2; };
    d.readOutputs = [](R& u, std::span<const double> outputs) {
        if (IsSteadyContact(u.Model) && !outputs.empty())
            u.LogKill = static_cast<float>(outputs[0]);
    };

    // Dialogs.
    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit Disinfection tank", DisinfectionTankType, 0, 9, 1500);
    staticData.adjust = [](DialogItems& items, R& u) {
        if (items.size() >= 3)
            items[2].UpperLimit = R::MaxStages;
        u.modelShown = u.Model;
    };
    staticData.entries = {
        Entry<R>(&R::Name),
        {[](R& u, const DialogItems& items) { return DialogValue(AllowableText(items, 2, u.Model)); },
         [](R& u, const DialogValue& v, const DialogItems& items) {
             if (const int p = PositionAmong(items, 2, v.text(), 6); p >= 0)
                 u.Model = static_cast<std::int16_t>(p + 1);
         }},
        Entry<R>(&R::NumberOfStages),
        Entry(d.fields[1], usUnits),
    };
    // A new model's family brings its own run data, calibration included.
    staticData.stored = [&self](R& u) {
        u.NumberOfStages = static_cast<std::int16_t>(std::clamp<int>(u.NumberOfStages, 1, R::MaxStages));
        if (u.Model != u.modelShown)
            self.Defaults(u);
    };

    auto master = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    D calibration(UnitRole::EditCalibSwg, "Sewage calibration data", DisinfectionTankType, 30, 8, 1530);
    for (float C::*member : {&C::DisinA, &C::DisinE, &C::KS2A, &C::KS2m, &C::N, &C::Stoic, &C::ABOD, &C::EBOD})
        calibration.entries.push_back(
            {[member](R& u, const DialogItems&) { return DialogValue(u.calibration.*member); },
             [member](R& u, const DialogValue& v, const DialogItems&) {
                 u.calibration.*member = static_cast<float>(v.number());
             }});
    calibration.edits = master;
    calibration.adjust = [](DialogItems& items, R& u) {
        for (std::size_t i : {std::size_t{2}, std::size_t{3}})
            if (i < items.size())
                items[i].ItemEnabled = u.Model != 1;
    };
    calibration.stored = [](R& u) { u.CalibrationDefault = FlagFalse; };
    calibration.afterwards = [&self](R& u) {
        self.PullFromMaster(u, [](const R& m, R& to) { to.calibration = m.calibration; });
    };
    auto reporting = ReportingDialogOf<R>("Disinfection tank reporting", 30550);
    auto connections = ConnectionsDialogOf<R>(DisinfectionTankType, 50, 9, 1550, R::Links);
    d.dialogs = {staticData, calibration, reporting, connections};

    // Rules of its own.
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.proposed = [](R& u) {
        u.Model = 1;
        u.NumberOfStages = 8;
        u.Volume = 0;
    };
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };
    d.beforeRegister = [&self](R& u) {
        self.PullFromMaster(u, [](const R& m, R& to) { to.calibration = m.calibration; });
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.checkPlace = [&self](MessageNumber n) {
        const FieldRules<R> rules{"Disinfection tank",
                                  [](const R& u) { return !u.IsDeleted(); },
                                  {{disinfection_message::VolumeNotPositive,
                                    "Volume",
                                    [](const R& u) { return !(u.Volume > 0); },
                                    {&R::Volume, UsUnit::Volume, "m3"}}}};
        return rules.PlaceOf(self.Units(), n, self.UsUnits());
    };
    d.cost = [](const R& u, std::int16_t mode, float& cost) {
        const DisinfectionOperationRow first =
            u.operation.rows.empty() ? DisinfectionOperationRow{} : u.operation.rows[0];
        DisinfectionCost(mode, cost, u.Volume, first.Flow, first.Conc);
    };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditInitialData(u); };
    return d;
}

}  // namespace velda::frontend
