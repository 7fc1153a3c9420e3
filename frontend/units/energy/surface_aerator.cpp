// The surface aerator as a table of values on the common frame, with its
// aerator rows by unit kind and ID, the engine's 102-value slice and its form.

#include "units/energy/surface_aerator.h"

#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "units/energy/energy_tables.h"
#include "units/energy/power_user_results.h"
#include "units/energy/power_user_spec.h"
#include "units/framework/results_lines.h"
#include "works/works_results_files.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend {

namespace {

using R = SurfaceAeratorRecord;

void CopyCalibration(const R& from, R& to)
{
    to.Method = from.Method;
    to.Coefficient1 = from.Coefficient1;
    to.Coefficient2 = from.Coefficient2;
    to.Coefficient3 = from.Coefficient3;
    to.Efficiency = from.Efficiency;
    to.Aerators = from.Aerators;
    to.NumberOfUnits = from.NumberOfUnits;
}

FlowElementSpec<R> AeratorSpec(SurfaceAerator* self)
{
    FlowElementSpec<R> s = energy::AerationPowerUserSpec<R>(
        self,
        {.module = "SurfaceAerator",
         .type = SurfaceAeratorType,
         .messages = {surface_aerator_message::DefinitionsNotRead, surface_aerator_message::RunDataNotRead,
                      surface_aerator_message::NotCreated, surface_aerator_message::DefaultsFailed, 0, 0},
         .unknownModel = surface_aerator_message::UnknownModel,
         .masterTable = "SurfaceAerator",
         .modelCode = SurfaceAeratorModelCode,
         .unitName = "Surface aerator ",
         .newTitle = "New Surface Aerator",
         .editTitle = "Edit surface aerator data",
         .initialTitle = "Surface aerator average power use",
         .reportingTitle = "Surface Aerator Reporting",
         .help = 6400},
        CopyCalibration);
    using A = ColumnsOf<AeratorRow>;
    using C = ColumnsOf<R>;
    s.runTables = {MeanPowerTable<R>("SurfaceAeratorInitial"),
                   // The coefficients are not stored: they follow the correlation read.
                   RecordSetTable<R>("SurfaceAeratorCalibUnit", "ID", RunFamily::CalibUnit, &R::CalibUnitDefault,
                                     {C::Field("Method", &R::Method), C::Field("NumberOfUnits", &R::NumberOfUnits),
                                      C::Field("Efficiency", &R::Efficiency)},
                                     [](R& u, R&, const RowReader&) { SetCorrelation(u, u.Method); }),
                   // One row per aerator row in Index order; the rows found are the rows in use.
                   std::make_shared<IndexedPointsTable<R, AeratorRow, AeratorRows>>(
                       "SurfaceAeratorUnits", "ID", RunFamily::CalibUnit,
                       IndexedPointsTable<R, AeratorRow, AeratorRows>::Access{
                           [](R& u) -> std::array<AeratorRow, AeratorRows>& { return u.Aerators; },
                           [](R& u) -> std::int16_t& { return u.NumberOfUnits; }},
                       std::vector<TableColumn<AeratorRow>>{
                           A::Field("UnitType", &AeratorRow::UnitType), A::Field("UnitID", &AeratorRow::UnitID),
                           A::Field("Stage", &AeratorRow::Stage), A::Field("Alpha", &AeratorRow::Alpha)})};
    s.setDefaults = [](R& u) {
        u.CalibUnitDefault = FlagTrue;
        u.Report = FlagTrue;
        SetCorrelation(u, 1);
        u.NumberOfUnits = 0;
        u.Efficiency = 65;
        return true;
    };
    return s;
}

}  // namespace

void SetCorrelation(R& unit, std::int32_t method)
{
    static const double coefficients[5][3] = {
        {3.65, 1.17, 0}, {4.46, 0.391, 0.185}, {7.384, 0.189, 0.33}, {4.64, 0.575, 0.13}, {4.77, 0.385, 0.1045}};
    unit.Method = std::clamp(method, 1, 5);
    const double* c = coefficients[unit.Method - 1];
    unit.Coefficient1 = c[0];
    unit.Coefficient2 = c[1];
    if (unit.Method != 1)
        unit.Coefficient3 = c[2];
}

std::vector<double> SurfaceAeratorSlice(const R& unit, const std::function<std::int32_t(const AeratorRow&)>& processOf)
{
    std::vector<double> v(SurfaceAeratorOperations, 0.0);
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(unit.NumberOfUnits, 0)), AeratorRows);
    v[0] = unit.Method;
    v[1] = static_cast<double>(n);
    v[2] = unit.Coefficient1;
    v[3] = unit.Coefficient2;
    v[4] = unit.Coefficient3;
    v[5] = unit.Efficiency;
    for (std::size_t r = 0; r < n; ++r) {
        const AeratorRow& row = unit.Aerators[r];
        v[6 + 3 * r] = processOf(row);
        v[7 + 3 * r] = row.Stage;
        v[8 + 3 * r] = row.Alpha;
    }
    return v;
}

AeratorFormOutcome AcceptAeratorForm(const AeratorForm& form,
                                     const std::function<std::optional<AeratorRow>(const std::string&)>& unitNamed)
{
    AeratorFormOutcome outcome;
    const auto correlation = std::find(AeratorCorrelations.begin(), AeratorCorrelations.end(), form.correlation);
    if (correlation == AeratorCorrelations.end()) {
        outcome.refusal = "No correlation chosen";
        return outcome;
    }
    outcome.method = static_cast<std::int32_t>(correlation - AeratorCorrelations.begin()) + 1;
    const std::optional<double> efficiency = CellNumber(form.efficiency);
    if (!efficiency || *efficiency <= 0) {
        outcome.refusal = "No efficiency specified";
        return outcome;
    }
    outcome.efficiency = *efficiency;
    for (std::size_t r = 0; r < AeratorRows; ++r) {
        const auto& cells = form.cells[r];
        if (cells[0].empty())
            continue;
        const std::string where = " in row " + std::to_string(r + 1);
        std::optional<AeratorRow> row = unitNamed(cells[0]);
        const std::optional<double> stage = CellNumber(cells[1]);
        const std::optional<double> alpha = cells[2].empty() ? std::optional<double>(0.0) : CellNumber(cells[2]);
        if (!row || !stage || !alpha) {
            outcome.refusal = (!row     ? "Unable to locate aeration unit " + cells[0]
                               : !stage ? std::string("No stage specified")
                                        : std::string("The alpha factor is not a number")) +
                              where;
            outcome.rows.clear();
            return outcome;
        }
        row->Stage = static_cast<std::int32_t>(std::lround(*stage));
        row->Alpha = *alpha;
        outcome.rows.push_back(*row);
    }
    return outcome;
}

static AerationRowsSpec<R, AeratorRow, AeratorRows> SurfaceAeratorRows()
{
    return {SurfaceAeratorType,
            surface_aerator_message::AerationUnitMissing,
            surface_aerator_message::RowRefused,
            "Surface aerator ",
            ": aerator row ",
            &R::Aerators,
            &R::NumberOfUnits,
            SurfaceAeratorSlice,
            {"Power, kW", "Maximum power, kW", "Minimum power, kW"}};
}

SurfaceAerator::SurfaceAerator(UnitServices services)
    : AerationRowsModule<R, AeratorRow, AeratorRows>(std::move(services), AeratorSpec(this), SurfaceAeratorRows())
{
}

SurfaceAerator::~SurfaceAerator() = default;

int SurfaceAerator::EditCalibUnit(UnitId id)
{
    R* found = Units().Find(id);
    if (found == nullptr || found->Model != 1)
        return 0;
    R& unit = CalibratedUnit(*found);
    AeratorForm form;
    form.readOnly = ReadOnlyRun();
    form.correlation = AeratorCorrelations[static_cast<std::size_t>(std::clamp(unit.Method, 1, 5) - 1)];
    form.efficiency = ShortestText(static_cast<float>(unit.Efficiency));
    form.units = energy::AerationUnitsOf(Services());
    for (std::int16_t r = 0; r < unit.NumberOfUnits && r < static_cast<std::int16_t>(AeratorRows); ++r) {
        const AeratorRow& row = unit.Aerators[static_cast<std::size_t>(r)];
        const std::optional<FlowsheetProcess> served = AerationUnit(row);
        form.cells[static_cast<std::size_t>(r)] = {served ? served->name : std::string(), std::to_string(row.Stage),
                                                   ShortestText(static_cast<float>(row.Alpha))};
    }
    auto unitNamed = [this](const std::string& name) -> std::optional<AeratorRow> {
        if (const std::optional<FlowsheetProcess> p = energy::AerationUnitNamed(Services(), name))
            return AeratorRow{p->typeCode, p->index, 1, 0};
        return std::nullopt;
    };
    // Cancel changes nothing: the unit's calibration stays as it was, defaults included.
    return EditRows<AeratorForm, AeratorFormOutcome>(
        found, unit, form, [&unitNamed](const AeratorForm& f) { return AcceptAeratorForm(f, unitNamed); },
        [](R& u, const AeratorFormOutcome& outcome) {
            SetCorrelation(u, outcome.method);
            u.Efficiency = outcome.efficiency;
        },
        CopyCalibration);
}

std::unique_ptr<SurfaceAerator> MakeSurfaceAerator(UnitServices services)
{
    return std::make_unique<SurfaceAerator>(std::move(services));
}

}  // namespace velda::frontend
