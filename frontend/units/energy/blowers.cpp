// The blower as a table of values on the common frame, with its diffuser rows
// by unit kind and ID, the engine's 450-value slice and the diffuser form.

#include "units/energy/blowers.h"

#include "shell/program_state.h"
#include "shell/velda_error.h"
#include "units/energy/energy_tables.h"
#include "units/energy/power_user_results.h"
#include "units/energy/power_user_spec.h"
#include "units/framework/results_lines.h"
#include "works/works_results_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velda::frontend {

namespace {

using R = BlowersRecord;

void CopyCalibration(const R& from, R& to)
{
    to.Efficiency = from.Efficiency;
    to.Diffusers = from.Diffusers;
    to.DiffuserCount = from.DiffuserCount;
}

FlowElementSpec<R> BlowerSpec(Blowers* self)
{
    FlowElementSpec<R> s = energy::AerationPowerUserSpec<R>(
        self,
        {.module = "Blowers",
         .type = BlowerType,
         .messages = {blower_message::DefinitionsNotRead, blower_message::RunDataNotRead, blower_message::NotCreated,
                      blower_message::DefaultsFailed, 0, 0},
         .unknownModel = blower_message::UnknownModel,
         .masterTable = "Blower",
         .modelCode = BlowerModelCode,
         .unitName = "FBDA ",
         .newTitle = "New FBDA",
         .editTitle = "Edit FBDA data",
         .initialTitle = "Blower average power use",
         .reportingTitle = "FBDA Reporting",
         .help = 6300},
        CopyCalibration);
    using D = ColumnsOf<DiffuserRow>;
    s.runTables = {
        // The blower curve: kept with the run, reached by no menu.
        PumpCurveTable<R>("BlowerOperation"), MeanPowerTable<R>("BlowerInitial"),
        RecordSetTable<R>("BlowerCalibUnit", "ID", RunFamily::CalibUnit, &R::CalibUnitDefault,
                          {ColumnsOf<R>::Field("Efficiency", &R::Efficiency)}),
        // One row per diffuser row in Index order, the unit by its kind and ID.
        std::make_shared<IndexedPointsTable<R, DiffuserRow, DiffuserRows>>(
            "BlowerDiffuserModel", "ID", RunFamily::CalibUnit,
            IndexedPointsTable<R, DiffuserRow, DiffuserRows>::Access{
                [](R& u) -> std::array<DiffuserRow, DiffuserRows>& { return u.Diffusers; },
                [](R& u) -> std::int16_t& { return u.DiffuserCount; }},
            std::vector<TableColumn<DiffuserRow>>{
                D::Field("UnitType", &DiffuserRow::UnitType), D::Field("UnitID", &DiffuserRow::UnitID),
                D::Field("Stage", &DiffuserRow::Stage), D::Field("Alpha", &DiffuserRow::Alpha),
                D::Field("Method", &DiffuserRow::Method), D::Field("a0", &DiffuserRow::a0),
                D::Field("a1", &DiffuserRow::a1), D::Field("a2", &DiffuserRow::a2), D::Field("a3", &DiffuserRow::a3),
                D::Field("a4", &DiffuserRow::a4), D::Field("Cover", &DiffuserRow::Cover),
                D::Field("Depth", &DiffuserRow::Depth), D::Field("Spacing", &DiffuserRow::Spacing),
                D::Field("UseAlphaCorrelation", &DiffuserRow::UseAlphaCorrelation),
                D::Field("UseLongitudinalVariation", &DiffuserRow::UseLongitudinalVariation)})};
    // Every reset turns reporting on: the flag is not stored.
    s.setDefaults = [](R& u) {
        u.CalibUnitDefault = FlagTrue;
        u.Report = FlagTrue;
        u.DiffuserCount = 0;
        u.Efficiency = 65;
        return true;
    };
    return s;
}

std::string Text(double value) { return ShortestText(static_cast<float>(value)); }

}  // namespace

std::optional<double> CellNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    while (end != nullptr && *end == ' ')
        ++end;
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<double> BlowerSlice(const R& unit, const std::function<std::int32_t(const DiffuserRow&)>& processOf)
{
    std::vector<double> v(BlowerOperations, 0.0);
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(unit.DiffuserCount, 0)), DiffuserRows);
    v[0] = static_cast<double>(n);
    v[1] = unit.Efficiency;
    for (std::size_t r = 0; r < n; ++r) {
        const DiffuserRow& row = unit.Diffusers[r];
        const double values[DiffuserRowValues] = {double(processOf(row)),
                                                  double(row.Stage),
                                                  double(row.Method),
                                                  row.Depth,
                                                  row.Cover,
                                                  row.Spacing,
                                                  row.UseAlphaCorrelation != 0 ? 1.0 : 0.0,
                                                  row.UseLongitudinalVariation != 0 ? 1.0 : 0.0,
                                                  row.Alpha,
                                                  row.a0,
                                                  row.a1,
                                                  row.a2,
                                                  row.a3,
                                                  row.a4};
        std::copy(std::begin(values), std::end(values),
                  v.begin() + static_cast<std::ptrdiff_t>(2 + DiffuserRowValues * r));
    }
    return v;
}

DiffuserFormOutcome AcceptDiffuserForm(const DiffuserForm& form,
                                       const std::function<std::optional<DiffuserRow>(const std::string&)>& unitNamed,
                                       const std::array<DiffuserRow, DiffuserRows>& before)
{
    DiffuserFormOutcome outcome;
    const std::optional<double> efficiency = CellNumber(form.efficiency);
    if (!efficiency || *efficiency <= 0) {
        outcome.refusal = "No blower efficiency specified";
        return outcome;
    }
    outcome.efficiency = *efficiency;
    std::size_t last = 0;
    for (std::size_t r = 0; r < DiffuserRows; ++r)
        for (const std::string& cell : form.cells[r])
            if (!cell.empty())
                last = r + 1;
    auto refuse = [&outcome](std::size_t r, const std::string& what) {
        outcome.refusedRow = static_cast<int>(r + 1);
        outcome.refusal = what + std::to_string(r + 1);
        outcome.rows.clear();
        return outcome;
    };
    // Stage, correlation, submergence, coverage, spacing and alpha: named for the message.
    const std::pair<std::size_t, const char*> needed[] = {
        {1, "No stage specified in row "},       {2, "No correlation specified in row "},
        {3, "No submergence specified in row "}, {4, "No floor coverage specified in row "},
        {5, "No spacing specified in row "},     {8, "No alpha factor specified in row "}};
    for (std::size_t r = 0; r < last; ++r) {
        const auto& cells = form.cells[r];
        for (const auto& [column, message] : needed) {
            const bool filled =
                column == 2 ? std::find(Correlations.begin(), Correlations.end(), cells[column]) != Correlations.end()
                            : CellNumber(cells[column]).has_value();
            if (!filled)
                return refuse(r, message);
        }
        if (cells[0].empty())
            continue;
        const std::optional<DiffuserRow> unit = unitNamed(cells[0]);
        if (!unit)
            return refuse(r, "Unable to locate aeration unit " + cells[0] + " on flowsheet, row ");
        DiffuserRow row = before[outcome.rows.size()];
        row.UnitType = unit->UnitType;
        row.UnitID = unit->UnitID;
        row.Stage = static_cast<std::int32_t>(std::lround(*CellNumber(cells[1])));
        row.Method = static_cast<std::int32_t>(std::find(Correlations.begin(), Correlations.end(), cells[2]) -
                                               Correlations.begin()) +
                     1;
        row.Depth = *CellNumber(cells[3]);
        row.Cover = *CellNumber(cells[4]);
        row.Spacing = *CellNumber(cells[5]);
        row.UseAlphaCorrelation = cells[6] == "1" ? FlagTrue : FlagFalse;
        row.UseLongitudinalVariation = cells[7] == "1" ? FlagTrue : FlagFalse;
        row.Alpha = *CellNumber(cells[8]);
        switch (row.Method) {
        case 2:
            row.a0 = std::pow(10 * 2.5656 / 24, 0.82);
            row.a1 = 0.25;
            row.a2 = std::pow(10 * 0.0432 / 24, 0.82);
            row.a3 = 0.82;
            break;
        case 3: row.a0 = 0.0863, row.a1 = 0.86, row.a2 = 0.62, row.a3 = 0.17, row.a4 = -0.05; break;
        case 4: {
            const double own[] = {0.0863, 0.86, 0.62, 0.17};
            double* a[] = {&row.a0, &row.a1, &row.a2, &row.a3};
            for (std::size_t k = 0; k < 4; ++k)
                *a[k] = CellNumber(cells[9 + k]).value_or(own[k]);
            break;
        }
        default: break;  // Khudenko: the coefficients stay
        }
        outcome.rows.push_back(row);
    }
    return outcome;
}

static AerationRowsSpec<R, DiffuserRow, DiffuserRows> BlowerRows()
{
    return {BlowerType,
            blower_message::AerationUnitMissing,
            blower_message::RowRefused,
            "Blower ",
            ": diffuser row ",
            &R::Diffusers,
            &R::DiffuserCount,
            BlowerSlice,
            {"Air flow, m³/h", "Maximum air flow, m³/h", "Minimum air flow, m³/h", "Power, kW", "Maximum power, kW",
             "Minimum power, kW"}};
}

Blowers::Blowers(UnitServices services)
    : AerationRowsModule<R, DiffuserRow, DiffuserRows>(std::move(services), BlowerSpec(this), BlowerRows())
{
}

Blowers::~Blowers() = default;

int Blowers::EditCalibUnit(UnitId id)
{
    R* found = Units().Find(id);
    if (found == nullptr || found->Model != 1)
        return 0;
    R& unit = CalibratedUnit(*found);
    DiffuserForm form;
    form.readOnly = ReadOnlyRun();
    form.efficiency = Text(unit.Efficiency);
    form.units = energy::AerationUnitsOf(Services());
    for (std::int16_t r = 0; r < unit.DiffuserCount && r < static_cast<std::int16_t>(DiffuserRows); ++r) {
        const DiffuserRow& row = unit.Diffusers[static_cast<std::size_t>(r)];
        const std::optional<FlowsheetProcess> served = AerationUnit(row);
        const std::size_t method = static_cast<std::size_t>(std::clamp(row.Method, 1, 4) - 1);
        form.cells[static_cast<std::size_t>(r)] = {served ? served->name : std::string(),
                                                   std::to_string(row.Stage),
                                                   Correlations[method],
                                                   Text(row.Depth),
                                                   Text(row.Cover),
                                                   Text(row.Spacing),
                                                   row.UseAlphaCorrelation != 0 ? "1" : "0",
                                                   row.UseLongitudinalVariation != 0 ? "1" : "0",
                                                   Text(row.Alpha),
                                                   Text(row.a0),
                                                   Text(row.a1),
                                                   Text(row.a2),
                                                   Text(row.a3)};
    }
    auto unitNamed = [this](const std::string& name) -> std::optional<DiffuserRow> {
        const std::optional<FlowsheetProcess> p = energy::AerationUnitNamed(Services(), name);
        if (!p)
            return std::nullopt;
        DiffuserRow row;
        row.UnitType = p->typeCode;
        row.UnitID = p->index;
        return row;
    };
    return EditRows<DiffuserForm, DiffuserFormOutcome>(
        found, unit, form,
        [&unit, &unitNamed](const DiffuserForm& f) { return AcceptDiffuserForm(f, unitNamed, unit.Diffusers); },
        [](R& u, const DiffuserFormOutcome& outcome) { u.Efficiency = outcome.efficiency; }, CopyCalibration);
}

std::unique_ptr<Blowers> MakeBlowers(UnitServices services) { return std::make_unique<Blowers>(std::move(services)); }

}  // namespace velda::frontend
