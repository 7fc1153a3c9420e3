// The combined heat and power unit as declarations: its tables (the curve in a
// table of its own), dialogs, the operation slice with its efficiency curve,
// and the results line of the gas bought since the line before.

#include "units/gas/burner_declaration.h"

#include "units/framework/utility_costs.h"
#include "shell/program_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velda::frontend {

namespace {

using R = ChpRecord;
using Row = ChpOperationRow;
using Cal = ChpCalibration;
using Point = ChpCurvePoint;

namespace msg {
constexpr MessageNumber ReadUnits = 12197;
constexpr MessageNumber ReadRunData = 12200;
constexpr MessageNumber Create = 12202;
constexpr MessageNumber Initialise = 12203;
constexpr MessageNumber ShiftFailed = 12205;
constexpr MessageNumber Unconnected = 12206;
constexpr MessageNumber UnknownModel = 32076;
}  // namespace msg

// Names holds strings, so it is set up at program start: a Chp built by a global object of another
// source could meet it before it is filled.
const gas_detail::BurnerNames Names{"CHP", ChpType, "CHP unit", 890, 940};
// The numbers go in by position, in the order of the fields of BurnerMessages. All are of one
// type, so two swapped would still compile and show the wrong message.
const gas_detail::BurnerMessages Messages{msg::ReadUnits,   msg::ReadRunData, msg::Create,      msg::Initialise,
                                          msg::ShiftFailed, msg::Unconnected, msg::UnknownModel};

// The efficiency curve's points of a run, one row a point numbered from 1, of
// the units whose calibration was entered or read.
class CurveTable final : public RunTable<R> {
public:
    CurveTable() : RunTable<R>("CHPEfficiency", "CHPID", RunFamily::CalibUnit) {}

    // Copies the whole array, points beyond the count included. The count itself is not copied
    // here; it belongs to the calibration's own table.
    void CopyValues(R& from, R& to) const override
    {
        to.calibration.EfficiencyCurve = from.calibration.EfficiencyCurve;
    }

    // Fills the curve from the stored rows and returns how many points it took. It relies on
    // CalibUnitDefault and NumberOfDataPoints being set for this run already; both belong to
    // CHPCalibUnit, which stands before this table in Declare.
    int Read(SQLite::Database& db, WorksId works, RunId run, R& unit, bool) const override
    {
        // Without a calibration row the unit keeps its default curve.
        if (unit.CalibUnitDefault == FlagTrue)
            return 0;
        SQLite::Statement query = UnitRowsQuery(db, works, run, unit.ID, false, "Index");
        const RowReader reader(query);
        int taken = 0;
        // The count was clamped to the curve's size when the calibration row was read, which keeps
        // the index inside the array. With fewer rows than the count, the remaining points stay as
        // they were.
        while (query.executeStep() && taken < unit.calibration.NumberOfDataPoints) {
            // A point's place comes from the order of the rows, not from the value of their Index
            // column.
            Point& p = unit.calibration.EfficiencyCurve[static_cast<std::size_t>(taken)];
            reader.Read("Load", p.Load);
            reader.Read("RelElectrical Eff", p.RelElectricalEff);
            reader.Read("RelThermalEff", p.RelThermalEff);
            ++taken;
        }
        return taken;
    }

    void Write(SQLite::Database& db, WorksId works, RunId run, const UnitArray<R>& units) const override
    {
        // Deleting the run's rows first removes points that a shortened curve no longer has, and
        // the rows of units that have gone back to the default calibration.
        DeleteRun(db, works, run);
        SQLite::Statement insert(db, InsertStatement(Name(), {"WorksID", "RunID", "CHPID", "Index", "Load",
                                                              "RelElectrical Eff", "RelThermalEff"}));
        for (const R& u : units) {
            // A unit on the default calibration gets no rows, and Read returns before querying for
            // it, so the two conditions must stay in step.
            if (!u.IsStored() || u.CalibUnitDefault == FlagTrue)
                continue;
            const int n = std::clamp<std::int32_t>(u.calibration.NumberOfDataPoints, 0,
                                                   static_cast<std::int32_t>(Cal::MaxPoints));
            for (int i = 0; i < n; ++i) {
                const Point& p = u.calibration.EfficiencyCurve[static_cast<std::size_t>(i)];
                insert.bind(1, works);
                insert.bind(2, run);
                insert.bind(3, u.ID);
                insert.bind(4, i + 1);
                insert.bind(5, static_cast<double>(p.Load));
                insert.bind(6, static_cast<double>(p.RelElectricalEff));
                insert.bind(7, static_cast<double>(p.RelThermalEff));
                insert.exec();
                // The one statement serves every point; without the reset it could not be bound
                // and run again for the next.
                insert.reset();
            }
        }
    }
};

// Whether a cell holds a number: a number, or a text that is one whole.
bool HoldsNumber(const DialogValue& v)
{
    // An infinite or undefined number counts as no number, so it cannot become a load.
    if (v.isNumber())
        return std::isfinite(v.number());
    if (!v.isText())
        return false;
    const std::string t = v.text();
    const std::size_t first = t.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const std::size_t last = t.find_last_not_of(" \t");
    // strtod skips leading blanks but stops at trailing ones, so without the trim "50 " would fail
    // the test for the end of the text.
    const std::string trimmed = t.substr(first, last - first + 1);
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    // The number must reach the end of the text: "50" passes, "50x" stops at the x and fails. A
    // text too large for a double, such as "1e999", gives infinity and fails too.
    return end != nullptr && *end == '\0' && std::isfinite(value);
}

}  // namespace

// Lays the values out by position for the engine, so their order must not change. The default
// curve of 8 points gives 11 + 24 + 2 = 37 values.
std::vector<double> ChpOperationSlice(const ChpRecord& u, const ChpOperationRow& row, double calorificValue)
{
    const Cal& c = u.calibration;
    const int n = std::clamp<std::int32_t>(c.NumberOfDataPoints, 0, static_cast<std::int32_t>(Cal::MaxPoints));
    std::vector<double> v = {row.ElectricalDemand,
                             c.SiteDemand != 0 ? 1.0 : 0.0,
                             calorificValue,
                             row.WaterFlowrate,
                             c.MaximumElectricalOutput,
                             c.MaximumElectricalEfficiency,
                             c.MaximumThermalEfficiency,
                             c.AirFuelRatio,
                             c.MaximiseGeneration != 0 ? 1.0 : 0.0,
                             row.RelativeHumidity,
                             static_cast<double>(n)};
    // Point i begins at position 11 + 3i, just after the count: the first at 11, the eighth at 32.
    // With no points the two closing places follow the count directly.
    for (int i = 0; i < n; ++i) {
        const Point& p = c.EfficiencyCurve[static_cast<std::size_t>(i)];
        v.insert(v.end(), {p.Load, p.RelElectricalEff, p.RelThermalEff});
    }
    // Two places after the curve that the engine's slice keeps for itself.
    v.insert(v.end(), {0.0, 0.0});
    return v;
}

ChpCalibration DefaultChpCalibration()
{
    Cal c;
    const float electrical[] = {84.9315f, 88.35616f, 91.78082f, 94.52055f, 96.57534f, 98.63013f, 99.31507f, 100};
    // Loads run in steps of 10 from 30 (i = 0) to 100 (i = 7), each with a thermal efficiency of
    // 100. The last two points of the array stay at zero, outside the count.
    for (std::size_t i = 0; i < 8; ++i)
        c.EfficiencyCurve[i] = {static_cast<float>(30 + 10 * i), electrical[i], 100};
    // Must equal the number of points filled above, since the slice, the table and the dialog all
    // go by this count.
    c.NumberOfDataPoints = 8;
    return c;
}

// Writes the accepted points into the curve and returns their number. Points after the end are not
// cleared, so callers must go by the count. A load entered after a gap is not reached.
int AcceptChpCurve(const DialogValues& values, std::size_t first, std::array<Point, Cal::MaxPoints>& curve)
{
    int points = 0;
    for (std::size_t i = 0; i < Cal::MaxPoints; ++i) {
        // With first = 6 the first point takes values 6, 7 and 8, and the tenth takes 33, 34 and
        // 35.
        const std::size_t at = first + 3 * i;
        // The curve ends at the first point without a load; a zero efficiency of the point before does not end it.
        if (at >= values.size() || !HoldsNumber(values[at]))
            break;
        const DialogValue& load = values[at];
        Point p;
        p.Load = static_cast<float>(load.number());
        // The list may end within a point; an efficiency it does not reach becomes 0.
        p.RelElectricalEff = at + 1 < values.size() ? static_cast<float>(values[at + 1].number()) : 0.0f;
        p.RelThermalEff = at + 2 < values.size() ? static_cast<float>(values[at + 2].number()) : 0.0f;
        curve[i] = p;
        ++points;
    }
    return points;
}

// Declare runs before the base class is constructed, so it may only keep the reference to the
// module, not call its methods. The functions it stores hold that reference, so the module must
// stay at one address.
Chp::Chp(UnitServices services) : DeclaredUnitModule<R, GasLayer>(services, Declare(*this)) {}

Chp::~Chp() = default;

bool Chp::Defaults(R& unit) const
{
    unit.operation.ResetTo(Row{});
    unit.Report = ProcessResultsOption();
    // While this flag is set the curve is neither written nor read; storing the calibration dialog
    // clears it.
    unit.CalibUnitDefault = FlagTrue;
    unit.calibration = DefaultChpCalibration();
    // Every run starts from no gas bought: the first line is the run's own.
    unit.ImportedGas = 0;
    unit.ImportedGasHeld = 0;
    // Cleared together with the two totals: an old 500 left here would make the first line report
    // a purchase of -500.
    unit.PreviousImportedGas = 0;
    return true;
}

// Only the electrical demand and the water flowrate are columns of the grid; the row's other
// values cannot be entered here.
int Chp::EditOperationGrid(R& unit)
{
    using gas_detail::Column;
    return gas_detail::EditScheduleGrid<Row>(Services(), Items(ChpType, 10), unit.operation.rows, R::OperationRows,
                                             {Column(&Row::ElectricalDemand), Column(&Row::WaterFlowrate)}, 900,
                                             ReadOnlyRun(), [this](MessageNumber n) { return ShowMessage(n); });
}

MessageNumber Chp::RegisterProcesses(EnginePass& pass)
{
    // Must come before the base registers the units, because ImportedGas is declared as an engine
    // state and would otherwise go in with an earlier run's total. A pass from another state set
    // keeps its totals.
    gas_detail::StartFromNoGasBought(Units(), pass);
    return DeclaredUnitModule::RegisterProcesses(pass);
}

// Packs one slice for each unit that is not deleted, with the schedule row in force for this pass
// and the current calorific value.
MessageNumber Chp::PackOperation(EnginePass& pass)
{
    for (R& u : Units())
        if (!u.IsDeleted())
            PackUnitOperation(
                pass, ChpOperationSlice(u, frontend::InForce(u.operation, pass), Services().gasCalorificValue()));
    return 0;
}

MessageNumber Chp::WriteResultsLine(int)
{
    return gas_detail::WriteLines(
        Services(), Units(), [this](MessageNumber n) { return ShowMessage(n); },
        [this](R& u, ResultsLine& line) {
            const double held = gas_detail::ImportedGasHeld(u);
            // Both totals are doubles, so the difference keeps its precision. With 1000 at the
            // last line and 1012.5 now, 12.5 is written and costed.
            const double bought = held - u.PreviousImportedGas;
            // The six values follow the order of resultsColumns in Declare; a change to one needs
            // the same change in the other.
            line.Single(u.GeneratedPower)
                .Single(u.SiteSurplusPower)
                .Single(u.GeneratedHotWater)
                .Single(u.SurplusHotWater)
                .Double(bought)
                .Double(Services().gasCost(bought));
            // Moved on only after the difference is taken, so each purchase falls in one line and
            // the lines add up to the run's total.
            u.PreviousImportedGas = held;
            return true;
        });
}

Chp::Declaration Chp::Declare(Chp& self)
{
    Declaration d;
    // Fills in what both burners share; the statements after it add the CHP's own tables, model
    // and dialogs.
    gas_detail::DeclareBurner(d, self, Names, Messages);
    using O = ColumnsOf<Row>;
    using K = ColumnsOf<Cal>;
    // The names are those of the stored columns, the space inside "MaximumElectrical Efficiency"
    // included.
    std::vector<TableColumn<Cal>> calibration = {
        K::Field("AirFuelRatio", &Cal::AirFuelRatio),
        K::Field("MaximumElectrical Efficiency", &Cal::MaximumElectricalEfficiency),
        K::Field("MaximumElectricalOutput", &Cal::MaximumElectricalOutput),
        K::Field("MaximumThermalEfficiency", &Cal::MaximumThermalEfficiency),
        K::Field("NumberOfDataPoints", &Cal::NumberOfDataPoints),
        K::Field("SiteDemand", &Cal::SiteDemand),
        K::Field("MaximiseGeneration", &Cal::MaximiseGeneration)};
    d.tables.runTables = {
        ScheduleTable<R>(
            "CHPOperation", "CHPID", &R::operation,
            {O::Field("AirTemperature", &Row::AirTemperature), O::Field("ElectricalDemand", &Row::ElectricalDemand),
             O::Field("MaximumWaterTemperature", &Row::MaximumWaterTemperature),
             O::Field("MinimumWaterTemperature", &Row::MinimumWaterTemperature),
             O::Field("RelativeHumidity", &Row::RelativeHumidity), O::Field("WaterFlowrate", &Row::WaterFlowrate)},
            RunFamily::Operation, {}, R::OperationRows, true),
        UnitSetTable<R>("CHPCalibUnit", "CHPID", RunFamily::CalibUnit, &R::calibration, &R::CalibUnitDefault,
                        calibration, std::function<void(R&, Cal&, const RowReader&)>([](R&, Cal& c, const RowReader&) {
                            // A stored count outside the curve keeps what the curve can hold.
                            c.NumberOfDataPoints = std::clamp<std::int32_t>(c.NumberOfDataPoints, 0,
                                                                            static_cast<std::int32_t>(Cal::MaxPoints));
                            // Any stored value other than 0, such as -1, becomes 1.
                            c.SiteDemand = c.SiteDemand != 0 ? 1 : 0;
                            c.MaximiseGeneration = c.MaximiseGeneration != 0 ? 1 : 0;
                        })),
        std::make_shared<CurveTable>(),
    };

    ModelDeclaration<R, GasLayer> model;
    model.model = 1;
    model.label = "Standard";
    model.modelCode = 891;
    // Gives a reference, so the state can be set as well as read. ReadImportedGas takes the last
    // state as the gas total, so this one must stay last.
    model.trailingStates = {[](R& u, int) -> float& { return u.ImportedGas; }};
    d.readStates = gas_detail::ReadImportedGas<R>;
    model.resultsColumns = {{"Generated power, kW", {}},      {"Site surplus power, kW", {}},
                            {"Generated hot water, kW", {}},  {"Surplus hot water, kW", {}},
                            {"Imported natural gas, m3", {}}, {"Gas costs '000", {}}};
    d.models = {model};
    // The count must match the five starting values below; readOutputs uses the first four.
    d.outputCount = [](const R&) { return 5; };
    d.outputStart = [](R&, EnginePass&, std::size_t) { return std::vector<double>(5, 0.0); };
    d.readOutputs = [](R& u, std::span<const double> o) {
        u.GeneratedPower = static_cast<float>(o[0]);
        u.SiteSurplusPower = static_cast<float>(o[1]);
        u.GeneratedHotWater = static_cast<float>(o[2]);
        u.SurplusHotWater = static_cast<float>(o[3]);
    };
    // Copies the calibration whole, so the curve and its count move together.
    auto copy = [](const R& from, R& to) { to.calibration = from.calibration; };
    d.beforeRegister = [&self, copy](R& u) { self.PullFromMaster(u, copy); };
    d.setDefaults = [&self](R& u) { return self.Defaults(u); };
    d.editOperation = [&self](R& u) { return self.EditOperationGrid(u); };

    using D = DialogDeclaration<R>;
    D calib(UnitRole::EditCalibUnit, "Process calibration data", ChpType, 40, 10, 930);
    auto number = [](float Cal::*member) {
        return DialogEntry<R>{[member](R& u, const DialogItems&) { return DialogValue(u.calibration.*member); },
                              [member](R& u, const DialogValue& v, const DialogItems&) {
                                  u.calibration.*member = static_cast<float>(v.number());
                              }};
    };
    auto yesNo = [](std::int16_t Cal::*member) {
        return DialogEntry<R>{
            [member](R& u, const DialogItems&) { return DialogValue(u.calibration.*member != 0 ? "Yes" : "No"); },
            [member](R& u, const DialogValue& v, const DialogItems&) {
                // Only the exact text "Yes" stores 1; anything else stores 0.
                u.calibration.*member = v.text() == "Yes" ? 1 : 0;
            }};
    };
    // These six entries come before the curve, which is why the curve is read from value 6. Adding
    // or removing one means changing that number too.
    calib.entries = {number(&Cal::MaximumElectricalOutput),
                     number(&Cal::MaximumElectricalEfficiency),
                     number(&Cal::MaximumThermalEfficiency),
                     number(&Cal::AirFuelRatio),
                     yesNo(&Cal::SiteDemand),
                     yesNo(&Cal::MaximiseGeneration)};
    for (std::size_t i = 0; i < Cal::MaxPoints; ++i)
        for (float Point::*member : {&Point::Load, &Point::RelElectricalEff, &Point::RelThermalEff})
            calib.entries.push_back({[i, member](R& u, const DialogItems&) {
                                         // Points beyond the count show as empty cells, which is
                                         // also how AcceptChpCurve finds the end. With 8 points,
                                         // values 30 to 35 are empty.
                                         return static_cast<std::int32_t>(i) < u.calibration.NumberOfDataPoints
                                                    ? DialogValue(u.calibration.EfficiencyCurve[i].*member)
                                                    : DialogValue();
                                     },
                                     {}});
    // The curve is read as a whole once the other values are taken.
    auto taken = std::make_shared<DialogValues>();
    // Refuses nothing: it returns 0 and only keeps the entered values. The shared pointer lets
    // stored see them, and keeps them alive after Declare has returned.
    calib.refusal = [taken](const R&, const DialogValues& values) {
        *taken = values;
        return MessageNumber{0};
    };
    calib.stored = [taken](R& u) {
        std::array<Point, Cal::MaxPoints> curve = u.calibration.EfficiencyCurve;
        // If the first load is empty the count becomes 0. Points past the new count keep their old
        // numbers in the array, but are not shown, packed or written.
        u.calibration.NumberOfDataPoints = AcceptChpCurve(*taken, 6, curve);
        u.calibration.EfficiencyCurve = curve;
        // From here on the curve belongs to the unit, and CurveTable writes and reads it.
        u.CalibUnitDefault = FlagFalse;
    };
    calib.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calib.afterwards = [&self, copy](R& u) { self.PullFromMaster(u, copy); };

    // The calibration dialog is passed by value, so its entries and functions must all be set
    // before this call.
    d.dialogs = gas_detail::BurnerDialogs<R>(Names, calib);
    return d;
}

}  // namespace velda::frontend
