// The chemically assisted sedimentation tank as declarations: its tables,
// fields, dialogs and the engine slices of its two models.

#include "units/chemicals/sedimentation.h"

#include "units/framework/cost_routines.h"
#include "units/framework/schedule_in_force.h"
#include "works/unit_result_file.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = ChemSedRecord;
using L = ChemSedLayer;
using Row = ChemSedRow;
using W = ChemSedSewageCalibration;
using P = ChemSedProcessCalibration;
namespace msg = chemsed_message;

constexpr const char* ModelLabels[] = {"Standard", "Industrial determinands"};

int LayersOf(const R& u) { return std::clamp(static_cast<int>(u.NumberOfStages), 1, ChemSedMaxLayers); }

// A run whose tables held no row for the unit packs the reset row.
const Row& RowFor(const R& u, const EnginePass& pass)
{
    static const Row reset{};
    return InForce(u.operation, pass, reset);
}

using Slice = std::function<double(R&, EnginePass&)>;
Slice Constant(double v)
{
    return [v](R&, EnginePass&) { return v; };
}
Slice Scheduled(float Row::*member)
{
    return [member](R& u, EnginePass& pass) { return static_cast<double>(RowFor(u, pass).*member); };
}
template <class T>
Slice Sewage(T W::*member)
{
    return [member](R& u, EnginePass&) { return static_cast<double>(u.sewage.*member); };
}
template <class T>
Slice Process(T P::*member)
{
    return [member](R& u, EnginePass&) { return static_cast<double>(u.process.*member); };
}

// The 34 operation values in the engine's order.
std::vector<Slice> OperationSlice()
{
    return {Constant(0),
            Scheduled(&Row::CoagulantDose),
            Scheduled(&Row::PolyDose),
            [](R& u, EnginePass& pass) {
                const Row& row = RowFor(u, pass);
                return static_cast<double>(u.process.UsepHControl == 1 ? row.TargetpH : row.pHAdjusterDose);
            },
            Scheduled(&Row::MaximumpHDose),
            Process(&P::pHTolerance),
            Process(&P::Gain),
            Process(&P::IntegralTime),
            Constant(0),
            Sewage(&W::A1),
            Sewage(&W::A2),
            Sewage(&W::B1),
            Sewage(&W::B2),
            Sewage(&W::C1),
            Sewage(&W::C2),
            Sewage(&W::Alpha),
            Sewage(&W::Beta),
            Sewage(&W::NonSettFraction),
            Process(&P::DesludgeMethod),
            Process(&P::DesludgeFrequency),
            Process(&P::DesludgeDuration),
            Constant(0),
            Scheduled(&Row::DesludgeRate),
            Constant(2),
            [](R& u, EnginePass&) { return static_cast<double>(LayersOf(u)); },
            Constant(0),
            Sewage(&W::MaxVel),
            Sewage(&W::MinBlanketConc),
            Sewage(&W::RefTemp),
            Sewage(&W::FLocFactor),
            Sewage(&W::Shape),
            Sewage(&W::ExpFactor),
            Sewage(&W::FlocRho),
            Sewage(&W::WetToDry)};
}

ModelDeclaration<R, L> DeclareModel(std::int16_t m)
{
    ModelDeclaration<R, L> model;
    model.model = m;
    model.label = ModelLabels[m - 1];
    model.modelCode = ChemSedType + m;
    model.parameterSlots = ChemSedParameters;
    model.leadingStates.push_back(
        [](R& u, int slot) -> float& { return u.state.at(static_cast<std::size_t>(slot)).Integral; });
    for (int i = 0; i < ChemSedBulkValues(m); ++i)
        model.leadingStates.push_back([i](R& u, int slot) -> float& {
            return u.state.at(static_cast<std::size_t>(slot)).Comp[static_cast<std::size_t>(i)];
        });
    model.layerStates = {[](L& l) -> float& { return l.values[0]; }, [](L& l) -> float& { return l.values[1]; }};
    model.initialGrid = {static_cast<std::int16_t>(m == 1 ? 2400 : 2402), 20, 0};
    return model;
}

void CopyCalibration(const R& from, R& to)
{
    to.sewage = from.sewage;
    to.process = from.process;
}

template <class T, class Set>
DialogEntry<R> Plain(T Set::*member, Set R::*set, UsUnit us, std::function<bool()> usUnits)
{
    return {[=](R& u, const DialogItems&) { return DialogValue(ToDisplay(us, (u.*set).*member, usUnits())); },
            [=](R& u, const DialogValue& v, const DialogItems&) {
                (u.*set).*member = static_cast<T>(FromDisplay(us, v.number(), usUnits()));
            }};
}

// A list item whose text is allowable value n; the position of the chosen text, from 1, is stored.
DialogEntry<R> Listed(std::int16_t P::*member, std::size_t item, int count)
{
    return {[=](R& u, const DialogItems& items) {
                const std::string text = AllowableText(items, item, u.process.*member);
                return DialogValue(!text.empty() ? text : AllowableText(items, item, 1));
            },
            [=](R& u, const DialogValue& v, const DialogItems& items) {
                if (const int p = PositionAmong(items, item, v.text(), count); p >= 0)
                    u.process.*member = static_cast<std::int16_t>(p + 1);
            }};
}

Field<R> SewageText(std::string name, float W::*member, std::int16_t number, UsUnit us = UsUnit::None)
{
    return std::move(Held<R>(std::move(name), [member](R& u) -> float& { return u.sewage.*member; }).Us(us))
        .TextParameter(number);
}

}  // namespace

int ChemSedStates(const R& unit) { return ChemSedBulkValues(unit.Model) + 2 * LayersOf(unit); }

std::string ChemicalSed::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return UnitResultFileName(ChemSedType, works, run, unit);
}

ChemicalSed::ChemicalSed(UnitServices services)
    : DeclaredUnitModule<ChemSedRecord, ChemSedLayer>(services, Declare(*this))
{
}

ChemicalSed::~ChemicalSed() = default;

UnitTables<ChemSedRecord> ChemicalSed::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    using St = ColumnsOf<ChemSedState>;
    using Sw = ColumnsOf<W>;
    using Pc = ColumnsOf<P>;
    UnitTables<R> tables;
    tables.moduleName = "ChemicalSed";
    tables.typeCode = ChemSedType;
    tables.messages = ModuleMessages::Block(msg::ReadUnits, msg::Initialise, msg::WarmStartMissing, msg::NoStartRow);
    tables.master.name = "ChemicalSed";
    tables.master.columns = {Cols::Field("Name", &R::Name), Cols::Link("InletLinkID", chemsed_link::Inlet),
                             Cols::Link("OutletLinkID", chemsed_link::Outlet),
                             Cols::Link("SludgeLinkID", chemsed_link::Sludge)};
    tables.master.afterRead = [](R& u, const RowReader&) {
        u.CalibSwgDefault = FlagFalse;
        u.CalibUnitDefault = FlagFalse;
    };
    std::vector<TableColumn<ChemSedState>> state = St::Elements("Comp", &ChemSedState::Comp, 1, ChemSedStateValues);
    state.push_back(St::Field("Integral", &ChemSedState::Integral));
    tables.runTables = {
        ScheduleTable<R>("ChemicalSedOperation", "ChemicalSedID", &R::operation,
                         {Op::Field("CoagulantDose", &Row::CoagulantDose), Op::Field("PolyDose", &Row::PolyDose),
                          Op::Field("TargetpH", &Row::TargetpH), Op::Field("pHAdjusterDose", &Row::pHAdjusterDose),
                          Op::Field("MaximumpHDose", &Row::MaximumpHDose),
                          Op::Field("DesludgeRate", &Row::DesludgeRate)},
                         RunFamily::Operation, {}, ChemSedScheduleCapacity, true),
        SlotTable<R>("ChemicalSedInitial", "ChemicalSedID", &R::state, state),
        UnitSetTable<R>("ChemicalSedCalibSwg", "ChemicalSedID", RunFamily::CalibSwg, &R::sewage, &R::CalibSwgDefault,
                        {Sw::Field("Alpha", &W::Alpha), Sw::Field("Beta", &W::Beta), Sw::Field("A1", &W::A1),
                         Sw::Field("A2", &W::A2), Sw::Field("B1", &W::B1), Sw::Field("B2", &W::B2),
                         Sw::Field("C1", &W::C1), Sw::Field("C2", &W::C2),
                         Sw::Field("NonSettFraction", &W::NonSettFraction), Sw::Field("MaxVel", &W::MaxVel),
                         Sw::Field("RefTemp", &W::RefTemp), Sw::Field("FLocFactor", &W::FLocFactor),
                         Sw::Field("Shape", &W::Shape), Sw::Field("ExpFactor", &W::ExpFactor),
                         Sw::Field("FlocRho", &W::FlocRho), Sw::Field("WetToDry", &W::WetToDry),
                         Sw::Field("MinBlanketConc", &W::MinBlanketConc)}),
        UnitSetTable<R>(
            "ChemicalSedCalibUnit", "ChemicalSedID", RunFamily::CalibUnit, &R::process, &R::CalibUnitDefault,
            {Pc::Field("CoagType", &P::CoagType), Pc::Field("UsePoly", &P::UsePoly), Pc::Field("pHType", &P::pHType),
             Pc::Field("UsepHControl", &P::UsepHControl), Pc::Field("ControlMethod", &P::ControlMethod),
             Pc::Field("pHTolerance", &P::pHTolerance), Pc::Field("Gain", &P::Gain),
             Pc::Field("IntegralTime", &P::IntegralTime), Pc::Field("DesludgeMethod", &P::DesludgeMethod),
             Pc::Field("DesludgeFrequency", &P::DesludgeFrequency),
             Pc::Field("DesludgeDuration", &P::DesludgeDuration)}),
    };
    tables.processReport = true;
    tables.processReportFamily = RunFamily::State;
    tables.warmStartTable = "ChemicalSedInitial";
    return tables;
}

ChemicalSed::Declaration ChemicalSed::Declare(ChemicalSed& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = msg::UnknownModel;
    d.maxLayers = ChemSedMaxLayers;
    d.layer = [](R& u, int layer, int slot) -> L& {
        L& view = u.layerViews.at(static_cast<std::size_t>(slot)).at(static_cast<std::size_t>(layer - 1));
        const std::size_t first = static_cast<std::size_t>(ChemSedBulkValues(u.Model) + 2 * (layer - 1));
        view.values = u.state.at(static_cast<std::size_t>(slot)).Comp.data() + first;
        return view;
    };
    d.layers = [](const R& u) { return LayersOf(u); };
    d.inlets = {chemsed_link::Inlet};
    d.outlets = {chemsed_link::Outlet, chemsed_link::Sludge};
    d.descriptions = {{2400, 0}, {2400, 10}, {2400, 20}, {2400, 30}, {2400, 40}, {2400, 50}, {2402, 20}};
    d.newName = "Chemically assisted sedimentation tank ";
    d.copyName = "Chemical sedimentation ";
    d.newTitle = "New ChemicalSed Tank";
    d.notFoundName = "Chemically assisted sedimentation tank not found";
    d.resultFileName = ResultFileName;
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };

    d.fields = {
        Stored<R>("Model", &R::Model),
        Stored<R>("Area", &R::Area).Us(UsUnit::Area).Parameter(1, "Area"),
        Stored<R>("Depth", &R::Depth).Us(UsUnit::Length).Parameter(2, "Depth"),
        Stored<R>("TakeOff", &R::TakeOff).Us(UsUnit::Length),
        Stored<R>("NumberOfStages", &R::NumberOfStages),
        SewageText("Alpha", &W::Alpha, 1),
        SewageText("Beta", &W::Beta, 2),
        SewageText("A1", &W::A1, 3),
        SewageText("A2", &W::A2, 4),
        SewageText("B1", &W::B1, 5),
        SewageText("B2", &W::B2, 6),
        SewageText("C1", &W::C1, 7),
        SewageText("C2", &W::C2, 8),
        SewageText("NonSettFraction", &W::NonSettFraction, 9),
        SewageText("MaxVel", &W::MaxVel, 10, UsUnit::Velocity),
        SewageText("FLocFactor", &W::FLocFactor, 11),
        SewageText("Shape", &W::Shape, 12),
        SewageText("ExpFactor", &W::ExpFactor, 13),
        SewageText("FlocRho", &W::FlocRho, 14),
        SewageText("WetToDry", &W::WetToDry, 15),
    };
    // Read by number, the tank answers an empty value whatever the number.
    d.outputs.push_back({0, {}, [](R&, std::int16_t) { return std::string(); }});
    d.computedSlots = {
        {1, [](R& u, EnginePass&) { return static_cast<double>(u.process.CoagType + 7); }},
        {2, [](R& u, EnginePass&) { return u.process.UsePoly == 1 ? 1.0 : 0.0; }},
        {3, [](R& u, EnginePass&) { return static_cast<double>(u.process.pHType - 1); }},
        {4, [](R& u, EnginePass&) { return u.process.UsepHControl == 1 ? 1.0 : 0.0; }},
        {5, [](R& u, EnginePass&) { return static_cast<double>(u.process.ControlMethod - 1); }},
        {6, [](R& u, EnginePass&) { return static_cast<double>(u.Depth); }},
        {7, [](R& u, EnginePass&) { return static_cast<double>(u.Area); }},
        {8, [](R& u, EnginePass&) { return static_cast<double>(u.TakeOff); }},
    };
    d.operation = OperationSlice();
    d.outputCount = [](const R&) { return 3; };
    d.outputStart = [](R& u, EnginePass&, std::size_t) {
        return std::vector<double>(u.DoseRates.begin(), u.DoseRates.end());
    };
    d.readOutputs = [](R& u, std::span<const double> out) {
        for (std::size_t i = 0; i < u.DoseRates.size() && i < out.size(); ++i)
            u.DoseRates[i] = static_cast<float>(out[i]);
    };
    for (std::int16_t m = 1; m <= 2; ++m)
        d.models.push_back(DeclareModel(m));

    // Dialogs.
    const std::function<bool()> usUnits = [&self] { return self.UsUnits(); };
    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit Chemically assisted sedimentation tank", 2400, 0, 9, 2400);
    const DialogEntry<R> modelText{[](R& u, const DialogItems& items) {
                                       const std::string text = AllowableText(items, 2, u.Model);
                                       return DialogValue(!text.empty() ? text : std::string(ModelLabels[0]));
                                   },
                                   [](R& u, const DialogValue& v, const DialogItems& items) {
                                       if (const int p = PositionAmong(items, 2, v.text(), 2); p >= 0)
                                           u.Model = static_cast<std::int16_t>(p + 1);
                                   }};
    auto length = [usUnits](float R::*member, UsUnit us) -> DialogEntry<R> {
        return {[=](R& u, const DialogItems&) { return DialogValue(ToDisplay(us, u.*member, usUnits())); },
                [=](R& u, const DialogValue& v, const DialogItems&) {
                    u.*member = static_cast<float>(FromDisplay(us, v.number(), usUnits()));
                }};
    };
    staticData.entries = {Entry<R>(&R::Name),
                          modelText,
                          Entry<R>(&R::NumberOfStages),
                          length(&R::Area, UsUnit::Area),
                          length(&R::Depth, UsUnit::Length),
                          length(&R::TakeOff, UsUnit::Length)};
    staticData.adjust = [](DialogItems& items, R&) {
        if (items.size() >= 3)
            items[2].UpperLimit = ChemSedMaxLayers;
    };
    // A take-off above the floor of a tank less deep than it is no feed the
    // blanket can have: an edit's dialog comes back with the entries; a new unit
    // is made as entered after the message, and the start checks name the take-off.
    staticData.refusalWarnsNewUnit = true;
    staticData.refusal = [](const R&, const DialogValues& values) -> MessageNumber {
        // The window hands its boxes back as the texts typed, a caller of its own as numbers.
        const auto given = [](const DialogValue& v) {
            return v.isNumber() || (v.isText() && v.text().find_first_not_of(' ') != std::string::npos);
        };
        if (values.size() < 6 || !given(values[4]) || !given(values[5]))
            return 0;
        return values[5].number() > values[4].number() ? msg::TakeOffAboveDepth : MessageNumber{0};
    };
    staticData.stored = [](R& u) { u.NumberOfStages = static_cast<std::int16_t>(LayersOf(u)); };

    auto master = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    D sewage(UnitRole::EditCalibSwg, "Sewage calibration data", 2400, 30, 9, 2430);
    const auto none = UsUnit::None;
    for (float W::*member : {&W::Alpha, &W::Beta, &W::A1, &W::B1, &W::C1, &W::A2, &W::B2, &W::C2, &W::NonSettFraction})
        sewage.entries.push_back(Plain(member, &R::sewage, none, usUnits));
    sewage.entries.push_back(Plain(&W::MaxVel, &R::sewage, UsUnit::Velocity, usUnits));
    sewage.entries.push_back(Plain(&W::RefTemp, &R::sewage, UsUnit::Temperature, usUnits));
    for (float W::*member : {&W::FLocFactor, &W::Shape, &W::ExpFactor, &W::FlocRho, &W::WetToDry, &W::MinBlanketConc})
        sewage.entries.push_back(Plain(member, &R::sewage, none, usUnits));
    sewage.edits = master;
    sewage.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    sewage.afterwards = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    D process(UnitRole::EditCalibUnit, "Process calibration data", 2400, 40, 9, 2440);
    process.entries = {Listed(&P::CoagType, 1, 5),
                       Listed(&P::UsePoly, 2, 2),
                       Listed(&P::pHType, 3, 8),
                       Listed(&P::UsepHControl, 4, 2),
                       Listed(&P::ControlMethod, 5, 2),
                       Plain(&P::pHTolerance, &R::process, none, usUnits),
                       Plain(&P::Gain, &R::process, none, usUnits),
                       Plain(&P::IntegralTime, &R::process, none, usUnits),
                       Listed(&P::DesludgeMethod, 9, 3),
                       Plain(&P::DesludgeFrequency, &R::process, none, usUnits),
                       Plain(&P::DesludgeDuration, &R::process, none, usUnits)};
    process.edits = master;
    process.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    process.afterwards = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    D reporting(UnitRole::EditReporting, "Chemically assisted sedimentation tank reporting", dialog_owner::Reporting, 0,
                10, 30550);
    reporting.entries = {
        {[](R& u, const DialogItems&) { return DialogValue(u.Report != 0 ? FlagTrue : FlagFalse); },
         [](R& u, const DialogValue& v, const DialogItems&) { u.Report = v.number() != 0 ? FlagTrue : FlagFalse; }}};
    auto connections = ConnectionsDialogOf<R>(2400, 50, 9, 2450, R::Links);
    d.dialogs = {staticData, sewage, process, reporting, connections};

    // Rules of its own.
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.proposed = [](R& u) {
        u.Model = 1;
        u.NumberOfStages = 10;
        u.Area = 0;
        u.Depth = 0;
        u.TakeOff = 0;
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    // Every sensitivity step stores both sets, whether or not its number names a value.
    d.afterSetText = [&self](R& u) {
        u.CalibSwgDefault = FlagFalse;
        u.CalibUnitDefault = FlagFalse;
        self.PushToMaster(u, CopyCalibration);
    };
    d.checkConnections = [&self] { return self.Check(); };
    d.cost = [](const R& u, std::int16_t mode, float& cost) {
        ChemicalSedCost(mode, cost, u.Depth, u.Area, u.DoseRates[0], u.DoseRates[1], u.DoseRates[2]);
    };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };
    d.editInitial = [&self](R& u) { return self.EditInitialState(u); };
    return d;
}

std::unique_ptr<ChemicalSed> MakeChemicalSed(UnitServices services)
{
    return std::make_unique<ChemicalSed>(std::move(services));
}

}  // namespace velda::frontend
