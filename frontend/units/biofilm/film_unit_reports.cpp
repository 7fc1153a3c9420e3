// The process-report sections of the aerated filters, fluidised beds and
// contactors: each module hands its dialog sets and its schedule's values to
// the shared sections (biofilm_report.h).

#include "units/biofilm/aerated_filter.h"
#include "units/biofilm/biofilm_models.h"
#include "units/biofilm/biofilm_report.h"
#include "units/biofilm/contactor.h"
#include "units/biofilm/fluid_bed.h"

namespace velda::frontend {

namespace {

using Row = BiofilmOperationRow;

bool Asm1(std::int16_t model) { return model == 10 || model == 11; }

}  // namespace

// Gathers the section of dimensions, the dialog items and the schedule's fields, then leaves the
// layout to the shared report. The unit is only read for its values; the defaults go into a copy.
std::vector<ReportSection> Contactor::Report(BiofilmRecord& unit, std::int16_t code)
{
    const std::int16_t type = static_cast<std::int16_t>(TypeCode());
    FilmReportParts parts;
    parts.dimensions = DeclaredSection(UnitRole::EditStaticData, unit);
    parts.operationItems = Items(type, 10);
    // Pointers to members let the shared report read any row of the schedule without knowing the
    // kind. Their order has to follow the operation items, so KLa stands second for the submerged
    // kind and is absent for the rotating one.
    parts.operationValues = Kind() == BiofilmKind::Sbc
                                ? std::vector<float Row::*>{&Row::RPM, &Row::KLa, &Row::MetalDose, &Row::MetalFlow}
                                : std::vector<float Row::*>{&Row::RPM, &Row::MetalDose, &Row::MetalFlow};
    parts.sewageItems = Items(static_cast<std::int16_t>(type + (Asm1(unit.Model) ? 10 : 1)), 30);
    parts.processItems = Items(type, 40);
    // SetDefaults overwrites the record it is given, so it works on a copy. The report then has
    // the values in use and the defaults side by side.
    BiofilmRecord defaults = unit;
    SetDefaults(defaults);
    return FilmUnitReport(unit, defaults, code, parts);
}

// The bed has no operation schedule among its tables, so the operation items and values stay empty
// here.
std::vector<ReportSection> FluidisedBed::Report(BiofilmRecord& unit, std::int16_t code)
{
    FilmReportParts parts;
    parts.dimensions = DeclaredSection(UnitRole::EditStaticData, unit);
    // The same two owners as the sewage descriptions in FluidisedBed::Declare; a change in one
    // place has to be made in the other.
    parts.sewageItems = Items(Asm1(unit.Model) ? 3010 : 3001, 30);
    parts.processItems = Items(FluidBedType, 40);
    BiofilmRecord defaults = unit;
    SetDefaults(defaults);
    return FilmUnitReport(unit, defaults, code, parts);
}

std::vector<ReportSection> AeratedFilter::Report(BiofilmRecord& unit, std::int16_t code)
{
    FilmReportParts parts;
    parts.dimensions = DeclaredSection(UnitRole::EditStaticData, unit);
    parts.operationItems = Items(UpflowBafType, 10);
    parts.operationValues = {&Row::AirFlow, &Row::O2MoleFn, &Row::MetalDose, &Row::MetalFlow};
    // The filter's own model number is first translated by BafProcessModel, and the ASM1 test is
    // made on the result. Testing unit.Model directly would compare a different numbering.
    parts.sewageItems = Items(Asm1(BafProcessModel(unit.Model)) ? 2810 : 2801, 30);
    parts.processItems = Items(UpflowBafType, 40);
    BiofilmRecord defaults = unit;
    SetDefaults(defaults);
    return FilmUnitReport(unit, defaults, code, parts);
}

}  // namespace velda::frontend
