// The incinerator as declarations: its tables, dialogs, parameters and engine
// slices, and its own rules: the fuel composition and the blocks a value set by
// number makes the unit's own.

#include "units/sludge_treatment/incinerator.h"

#include "units/framework/cost_routines.h"
#include "units/framework/schedule_in_force.h"
#include "units/sludge_treatment/drier_stages.h"
#include "units/framework/flow_element.h"
#include "units/framework/common_dialogs.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace {
using R = IncineratorRecord;
using Row = IncineratorRow;
using W = IncineratorSewage;
using P = IncineratorProcess;
using Cv = Conversions;
namespace msg = incinerator_message;

// The position is the fuel code kept in the process block and stored with the run, so reordering
// the labels would change the meaning of stored data.
constexpr const char* FuelLabels[] = {"None", "Fuel oil", "Methane"};
constexpr const char* CompositionText = "The fuel composition must total 100%";
constexpr const char* CompositionCaption = "Incinerator Run Data";

// Copies the two calibration blocks without their default flags. It serves both directions:
// pushing to the master after a value is set and pulling from it before a unit is registered.
void CopyShared(const R& from, R& to)
{
    to.sewage = from.sewage;
    to.process = from.process;
}
}  // namespace

// Lays out the engine's operation values by position: index 0 is the fuel flow, 11 the fuel code,
// 14 the ambient temperature and 19 the cooling area. Three of them come from the schedule row,
// the rest from the calibration blocks except index 10, which is fixed at 0. IncinU and IncinA are
// absent because they travel as engine slots 1 and 2.
std::array<double, 20> IncineratorOperation(const R& u, const Row& row)
{
    const P& p = u.process;
    const W& w = u.sewage;
    auto d = [](float v) { return static_cast<double>(v); };
    return {d(row.FuelFlow),    d(p.C),       d(p.H),        d(p.O),      d(p.N),     d(p.S),          d(p.Heat),
            d(w.CO2perCOD),     d(w.Sulphur), d(p.FlyAsh),   0.0,         d(p.Fuel),  d(row.FuelTemp), d(p.FuelCp),
            d(row.AmbientTemp), d(w.AshCp),   d(p.O2Sludge), d(p.O2Fuel), d(p.UCool), d(p.ACool)};
}

// The five shares are entered as singles: their sum may miss 100 by a rounding of
// the last places, which is taken as 100; a tenth of a per cent short is not.
std::string FuelCompositionProblem(const DialogValues& values)
{
    // With fewer than five values there is no full composition to judge, so no problem is
    // reported.
    if (values.size() < 5)
        return {};
    float sum = 0;
    // The first five dialog values must be the shares of C, H, O, N and S, which is how the
    // process dialog orders its entries.
    for (std::size_t i = 0; i < 5; ++i)
        sum += static_cast<float>(values[i].number());
    // Neighbouring singles just below 128 and down to 64 lie about 0.0000076 apart, so the
    // tolerance of 0.0001 allows some 13 such steps around 100. Shares of 85, 11, 2, 1 and 0.9
    // total 99.9 and are refused. A sum that is not a number fails the comparison and is refused
    // too.
    return std::fabs(static_cast<double>(sum) - 100.0) <= 1e-4 ? std::string() : std::string(CompositionText);
}

// The declaration is built before the base class exists, so Declare just stores this object's
// reference in callbacks.
Incinerator::Incinerator(UnitServices services)
    : DeclaredUnitModule<IncineratorRecord, IncineratorLayer>(services, Declare(*this))
{
}

Incinerator::~Incinerator() = default;

UnitTables<IncineratorRecord> Incinerator::Tables()
{
    using Cols = ColumnsOf<R>;
    using Op = ColumnsOf<Row>;
    using Sw = ColumnsOf<W>;
    using Un = ColumnsOf<P>;
    UnitTables<R> tables;
    tables.moduleName = "Incinerator";
    tables.typeCode = IncineratorType;
    // The third number is 0 where the flotation tank gives its warm start message; no warm start
    // table is named for this unit.
    tables.messages = ModuleMessages::Block(msg::ReadUnits, msg::Initialise, 0, msg::NoStartRow);
    tables.master.name = "Incinerator";
    tables.master.columns = {Cols::Field("Name", &R::Name),
                             Cols::Link("SludgeInID", incinerator_link::SludgeIn),
                             Cols::Link("GasInID", incinerator_link::GasIn),
                             Cols::Link("CoolInID", incinerator_link::CoolIn),
                             Cols::Link("SludgeOutID", incinerator_link::SludgeOut),
                             Cols::Link("GasOutID", incinerator_link::GasOut),
                             Cols::Link("CoolOutID", incinerator_link::CoolOut)};
    // Lowers the FlagTrue that setDefaults would give, so a unit read from the master table starts
    // with both blocks marked as its own.
    tables.master.afterRead = [](R& u, const RowReader&) {
        u.CalibSwgDefault = FlagFalse;
        u.CalibUnitDefault = FlagFalse;
    };
    // The schedule read accepts rows numbered 0 to 10 and fails on 11. Each calibration block has
    // its own table and its own flag, so one can be the unit's own while the other is at its
    // defaults. No table here covers the layer.
    tables.runTables = {
        ScheduleTable<R>("IncineratorOperation", "IncineratorID", &R::operation,
                         {Op::Field("FuelFlow", &Row::FuelFlow), Op::Field("FuelTemp", &Row::FuelTemp),
                          Op::Field("AmbientTemp", &Row::AmbientTemp)},
                         RunFamily::Operation, drier::RefuseRowsBeyondRecord<R, Row>()),
        UnitSetTable<R>(
            "IncineratorCalibSwg", "IncineratorID", RunFamily::CalibSwg, &R::sewage, &R::CalibSwgDefault,
            {Sw::Field("CO2perCOD", &W::CO2perCOD), Sw::Field("Sulphur", &W::Sulphur), Sw::Field("AshCp", &W::AshCp)}),
        UnitSetTable<R>(
            "IncineratorCalibUnit", "IncineratorID", RunFamily::CalibUnit, &R::process, &R::CalibUnitDefault,
            {Un::Field("C", &P::C), Un::Field("H", &P::H), Un::Field("O", &P::O), Un::Field("N", &P::N),
             Un::Field("S", &P::S), Un::Field("Heat", &P::Heat), Un::Field("FlyAsh", &P::FlyAsh),
             Un::Field("Fuel", &P::Fuel), Un::Field("FuelCp", &P::FuelCp), Un::Field("O2Fuel", &P::O2Fuel),
             Un::Field("O2Sludge", &P::O2Sludge), Un::Field("UCool", &P::UCool), Un::Field("ACool", &P::ACool),
             Un::Field("IncinU", &P::IncinU), Un::Field("IncinA", &P::IncinA)}),
    };
    tables.processReport = false;
    return tables;
}

// Builds the whole description of the unit for the base class. The accessors made near the top are
// used by the fields set by number and by the dialogs alike, so both work on the same stored
// values in SI units.
Incinerator::Declaration Incinerator::Declare(Incinerator& self)
{
    Declaration d;
    d.tables = Tables();
    d.unknownModel = msg::Initialise;
    d.maxLayers = 1;
    // Stage and slot are ignored: there is one layer, and the start and end states share the same
    // storage.
    d.layer = [](R& u, int, int) -> IncineratorLayer& { return u.layer; };
    d.layers = [](const R&) { return 1; };
    d.inlets = {incinerator_link::SludgeIn, incinerator_link::GasIn, incinerator_link::CoolIn};
    d.outlets = {incinerator_link::SludgeOut, incinerator_link::GasOut, incinerator_link::CoolOut};
    d.descriptions = {{3500, 0}, {3500, 10}, {3500, 40}, {3500, 50}, {3500, 30}};
    d.newName = "Sludge incinerator ";
    d.copyName = "Incinerator ";
    d.newTitle = "New incinerator";
    d.notFoundName = "Sludge incinerator not found";
    // Clearing the links keeps a copy from claiming the streams of the unit it was made from; the
    // connection check then reports it until it is linked.
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };

    // A callback, so that each conversion uses the display units in force at that moment.
    const std::function<bool()> us = [&self] { return self.UsUnits(); };
    // Going through FirstRow means that even reading a value creates a default row when the
    // schedule is empty. Values set this way change the first row alone; later rows keep theirs.
    auto first = [](float Row::*member) {
        return std::function<float&(R&)>([member](R& u) -> float& { return drier::FirstRow(u.operation).*member; });
    };
    // The accessor returns a reference into the record, so one function serves for both reading
    // and writing.
    auto sewage = [](float W::*member) {
        return std::function<float&(R&)>([member](R& u) -> float& { return u.sewage.*member; });
    };
    auto process = [](float P::*member) {
        return std::function<float&(R&)>([member](R& u) -> float& { return u.process.*member; });
    };
    // A process value set by number is the unit's own from then on, so that the run stores it.
    auto own = [us](std::string name, std::function<float&(R&)> access, drier::Conversion toSi) {
        // The number arrives in display units and is converted before it is stored. The flag is
        // lowered here because beforeSet leaves the process block's flag alone.
        return Held<R>(std::move(name), access).Setter([access, toSi, us](R& u, double v) {
            access(u) = drier::Convert(toSi, static_cast<float>(v), us());
            u.CalibUnitDefault = FlagFalse;
        });
    };
    // Three numberings meet in this list: UCool, for example, is text parameter 7 and parameter 2
    // but has no engine slot, while IncinU is text parameter 6 and engine slot 1. Changing one
    // number does not move the others.
    d.fields = {
        Stored<R>("Model", &R::Model),
        drier::ConvertedField<R>("FuelFlow", first(&Row::FuelFlow), &Cv::PoundsToKilograms, us)
            .TextParameter(1)
            .Parameter(1, "Fuel flow"),
        drier::ConvertedField<R>("FuelTemp", first(&Row::FuelTemp), &Cv::FahrenheitToCelsius, us).TextParameter(2),
        Held<R>("CO2perCOD", sewage(&W::CO2perCOD)).TextParameter(3),
        Held<R>("Sulphur", sewage(&W::Sulphur)).TextParameter(4),
        drier::ConvertedField<R>("AshCp", sewage(&W::AshCp), &Cv::SpecificHeatToSI, us).TextParameter(5),
        own("IncinU", process(&P::IncinU), &Cv::HeatTransferCoefficientToSI).TextParameter(6).EngineSlot(1),
        own("UCool", process(&P::UCool), &Cv::HeatTransferCoefficientToSI).TextParameter(7).Parameter(2, "Cooling U"),
        own("IncinA", process(&P::IncinA), &Cv::SqFeetToSqMetres).TextParameter(8).EngineSlot(2),
        own("ACool", process(&P::ACool), &Cv::SqFeetToSqMetres).TextParameter(9).Parameter(3, "Cooling area"),
    };
    // Lowers the sewage flag alone. Setting the fuel flow therefore leaves the process flag as it
    // was, while the four process values lower it in their own setter.
    d.beforeSet = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    // Both blocks go to the master whichever value was set, after the setter has stored it.
    d.afterSetText = [&self](R& u) { self.PushToMaster(u, CopyShared); };

    ModelDeclaration<R, IncineratorLayer> model;
    model.model = 1;
    model.label = "";
    model.modelCode = 3501;
    // The two slots are IncinU and IncinA, bound by EngineSlot in the field list.
    model.parameterSlots = 2;
    // Each of the 20 entries builds the full array for the row in force and picks its own element,
    // so the order is written down once, in IncineratorOperation. The count must equal that
    // array's size, and the slot is captured by value because the loop variable is gone when the
    // entry runs.
    for (std::size_t slot = 0; slot < 20; ++slot)
        model.operation.push_back([slot](R& u, EnginePass& pass) {
            return IncineratorOperation(u, InForce(u.operation, pass, Row{}))[slot];
        });
    d.models = {model};

    using D = DialogDeclaration<R>;
    D staticData(UnitRole::EditStaticData, "Edit incinerator", 3500, 0, 10, 3500);
    staticData.entries = {Entry<R>(&R::Name)};
    // For values shown exactly as stored, such as percentages, whatever the display units.
    auto plain = [](std::function<float&(R&)> access) -> DialogEntry<R> {
        return {
            [access](R& u, const DialogItems&) { return DialogValue(access(u)); },
            [access](R& u, const DialogValue& v, const DialogItems&) { access(u) = static_cast<float>(v.number()); }};
    };
    D swg(UnitRole::EditCalibSwg, "Sewage calibration data", 3500, 30, 9, 3530);
    swg.entries = {plain(sewage(&W::CO2perCOD)), plain(sewage(&W::Sulphur)),
                   drier::ConvertedEntry<R>(sewage(&W::AshCp), &Cv::SpecificHeatToUS, &Cv::SpecificHeatToSI, us)};
    // The edit goes to the record CalibratedUnit returns, and afterwards the sewage block alone is
    // taken from the master, leaving the process block as it was.
    swg.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    swg.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    swg.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& f, R& t) { t.sewage = f.sewage; }); };
    D unit(UnitRole::EditCalibUnit, "Process calibration data", 3500, 40, 9, 3540);
    // The stored code is clamped for display, so 7 would show as Methane and -1 as None without an
    // index outside the labels. On entry, text that matches no label leaves the code unchanged.
    const DialogEntry<R> fuel{[](R& u, const DialogItems&) {
                                  return DialogValue(std::string(FuelLabels[std::clamp<int>(u.process.Fuel, 0, 2)]));
                              },
                              [](R& u, const DialogValue& v, const DialogItems&) {
                                  for (std::int16_t i = 0; i < 3; ++i)
                                      if (v.text() == FuelLabels[i])
                                          u.process.Fuel = i;
                              }};
    // The cooling and the incinerator coefficients share this pair of conversions, as the two
    // areas share the next one.
    auto heat = [us](std::function<float&(R&)> a) {
        return drier::ConvertedEntry<R>(a, &Cv::HeatTransferCoefficientToUS, &Cv::HeatTransferCoefficientToSI, us);
    };
    auto area = [us](std::function<float&(R&)> a) {
        return drier::ConvertedEntry<R>(a, &Cv::SqMetresToSqFeet, &Cv::SqFeetToSqMetres, us);
    };
    // The five fuel shares must stay first and in a block: the composition check adds up entries 1
    // to 5 by position, so an entry placed before or among them would be counted as a share.
    unit.entries = {plain(process(&P::C)),
                    plain(process(&P::H)),
                    plain(process(&P::O)),
                    plain(process(&P::N)),
                    plain(process(&P::S)),
                    drier::ConvertedEntry<R>(process(&P::Heat), &Cv::KilojoulesPerKgToBtuPerPound,
                                             &Cv::BtuPerPoundToKilojoulesPerKg, us),
                    plain(process(&P::FlyAsh)),
                    fuel,
                    drier::ConvertedEntry<R>(process(&P::FuelCp), &Cv::SpecificHeatToUS, &Cv::SpecificHeatToSI, us),
                    plain(process(&P::O2Fuel)),
                    plain(process(&P::O2Sludge)),
                    heat(process(&P::UCool)),
                    area(process(&P::ACool)),
                    heat(process(&P::IncinU)),
                    area(process(&P::IncinA))};
    // A fuel that does not total 100 % is told of in a box of the unit's run data,
    // and the dialog comes back as entered.
    unit.refused = [&self](const R&, const DialogValues& values, const DialogItems&) {
        // The check works on the values as entered and ignores the record, so a refused entry need
        // not be written to the record first.
        const std::string problem = FuelCompositionProblem(values);
        if (problem.empty())
            return false;
        // A user interface is preferred for the message, with the error service as the fallback.
        if (UserInterface* ui = self.Services().ui) {
            MessageBoxRequest box;
            box.caption = CompositionCaption;
            box.text = problem;
            box.buttons = box_style::Ok;
            ui->messageBox(box);
        } else if (self.Services().errors != nullptr) {
            self.Services().errors->ShowWarning(CompositionCaption, problem);
        }
        // The dialog is refused even when neither service was there to show the message.
        return true;
    };
    unit.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    unit.stored = [](R& u) { u.CalibUnitDefault = FlagFalse; };
    // Takes the process block as a whole, fuel code and both heat transfer areas included.
    unit.afterwards = [&self](R& u) { self.PullFromMaster(u, [](const R& f, R& t) { t.process = f.process; }); };
    auto connections = ConnectionsDialogOf<R>(3500, 50, 9, 3550, R::Links);
    d.dialogs = {staticData, swg, unit, connections};

    // Leaves one default operation row, so the schedule is not empty after a reset, and puts both
    // blocks back to their initial values with their flags raised to match.
    d.setDefaults = [](R& u) {
        u.operation.ResetTo(Row{});
        u.CalibSwgDefault = FlagTrue;
        u.CalibUnitDefault = FlagTrue;
        u.sewage = W{};
        u.process = P{};
        return true;
    };
    d.proposed = [](R& u) { u.Model = 1; };
    // Brings the master's two blocks into the unit before it is registered; the flags stay the
    // unit's own.
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, CopyShared); };
    // Every connection is required: one missing link on any unit that is not deleted ends the
    // search with the message. Deleted units are passed over, and 0 means nothing was found, also
    // when there are no units.
    d.checkConnections = [&self]() -> MessageNumber {
        for (const R& u : self.Units())
            if (!u.IsDeleted() && std::any_of(u.LinkIDs.begin(), u.LinkIDs.end(), [](LinkId l) { return l == NoLink; }))
                return msg::Unconnected;
        return 0;
    };
    // Values, blanks and units are parallel lists, so a new column needs an entry in each at the
    // same position. The capacity of 11 matches the limit the table read enforces.
    d.editOperation = [&self](R& u) {
        ScheduleGrid<Row> grid;
        grid.capacity = 11;
        grid.help = 3510;
        grid.values = {&Row::FuelFlow, &Row::FuelTemp, &Row::AmbientTemp};
        grid.blanks = {0.0f, 0.0f, 0.0f};
        grid.us = {UsUnit::Mass, UsUnit::Temperature, UsUnit::Temperature};
        grid.items = self.Items(3500, 10);
        // Read when the grid is opened, so the whole edit uses one set of units.
        grid.usUnits = self.UsUnits();
        return EditSchedule(u.operation, grid, self.Services(),
                            [&self](MessageNumber n) { return self.ShowMessage(n); });
    };
    // The cost takes the incinerator's area and heat transfer coefficient as stored in SI units;
    // the cooling values and the fuel do not enter it.
    d.cost = [](const R& u, std::int16_t mode, float& cost) {
        IncineratorCost(mode, cost, u.process.IncinA, u.process.IncinU);
    };
    return d;
}

}  // namespace velda::frontend
