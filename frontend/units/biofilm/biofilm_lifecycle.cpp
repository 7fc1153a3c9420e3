// The biofilm modules' shared lifecycle rules.

#include "units/biofilm/biofilm_lifecycle.h"

#include "shell/program_state.h"
#include "units/activated_sludge/as_catalogue.h"
#include "units/biofilm/biofilm_models.h"
#include "units/framework/declared_unit_module.h"

#include <algorithm>
#include <iterator>

namespace velda::frontend {

// The records are function statics, so the returned reference stays valid for the rest of the
// program. A value outside the enumeration gets the filter's names.
const BiofilmNaming& NamingOf(BiofilmKind kind)
{
    static const BiofilmNaming filter{"Biofilter ", "Biofilter ", "New biofilter", 32714, 0, 350};
    static const BiofilmNaming baf{"BAF tank ", "BAF ", "New BAF tank", 12234, 12233, 2850};
    static const BiofilmNaming bed{"Fluidised bed ", "Fluidised bed ", "New Fluidised bed", 12204, 0, 3050};
    static const BiofilmNaming rbc{"RBC tank ", "RBC ", "New RBC tank", 12264, 12263, 3150};
    static const BiofilmNaming sbc{"SBC tank ", "SBC ", "New SBC tank", 12294, 12293, 3250};
    switch (kind) {
    case BiofilmKind::TricklingFilter: return filter;
    case BiofilmKind::Baf: return baf;
    case BiofilmKind::FluidBed: return bed;
    case BiofilmKind::Rbc: return rbc;
    case BiofilmKind::Sbc: return sbc;
    }
    return filter;
}

// For a BAF, Upflow must be set before the call, because the stored model is derived from it. The
// sizes start at 0 and have to be entered before the unit is complete.
void ProposeBiofilmUnit(BiofilmKind kind, BiofilmRecord& unit)
{
    unit.Model = kind == BiofilmKind::Baf ? BafStoredModel(1, unit.Upflow == FlagTrue) : std::int16_t{1};
    unit.BiofilmLayers = 5;
    unit.Area = unit.PackedDepth = unit.DepthBelow = unit.DepthAbove = unit.Diameter = 0;
    unit.TroughVolume = unit.TroughArea = 0;
    switch (kind) {
    case BiofilmKind::Baf:
        unit.StagesBelow = 1;
        unit.PackedStages = 2;
        unit.StagesAbove = 1;
        break;
    case BiofilmKind::Rbc:
    case BiofilmKind::Sbc:
        unit.NumberOfStages = 1;
        unit.Submergence = kind == BiofilmKind::Rbc ? 30.0f : 80.0f;
        unit.DiscsPerStage = 1;
        unit.SectorsPerDisc = 2;
        break;
    default: break;
    }
    // Comes after the switch because the count is worked out from the record. For the contactors
    // it replaces the 1 set above with whatever BiofilmStageCount makes of the record.
    unit.NumberOfStages = static_cast<std::int16_t>(BiofilmStageCount(kind, unit));
}

// SetTricklingFilterDefaults chooses its values by the Model set here, so the defaults belong
// after this call.
void ProposeTricklingFilter(TricklingFilterRecord& unit)
{
    unit.Model = 1;
    unit.NumberOfStages = 5;
    unit.NumberOfLayers = 5;
    unit.Depth = 2;
    unit.Area = 0;
}

// Model must be set first, as it selects the start state and the kinetics. A model other than 1 to
// 5 or 20 keeps its stage states and kinetic values, yet still receives the default flags, the
// report option and the process values at the end.
void SetTricklingFilterDefaults(TricklingFilterRecord& u, int reportOption)
{
    const std::int16_t m = u.Model;
    const bool own = m == 2 || m == 4;
    const bool asm1 = m == 3 || m == 5;
    const bool asm2 = m == 20;
    const int bulk = own ? 12 : asm1 ? 13 : 17;
    // Covers the stages up to BiofilmMaxStages, not just NumberOfStages, so stages added later
    // also have a start state.
    for (int stage = 1; stage <= BiofilmMaxStages; ++stage) {
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            BiofilterStageState& s = u.stages.At(stage, slot);
            if (m == 1) {
                s.SolBOD = s.O2 = s.FeedSolids = s.BiomassSolids = s.InertSolids = s.NH3 = s.NO3 = 0;
                s.Heterotrophs = 100;
                s.Autotrophs = 2;
            } else if (own || asm1 || asm2) {
                std::fill_n(s.Comp.begin(), bulk, 0.0f);
                for (int layer = 1; layer <= BiofilmMaxLayers; ++layer) {
                    // Clearing must precede the fractions below, which overwrite some of the
                    // zeros. A film layer of models 2 and 4 has 9 values cleared against 12 in the
                    // liquid; in the other models the two counts are equal.
                    for (int n = 1; n <= (own ? 9 : bulk); ++n)
                        s.L(layer, n) = 0;
                    // The film solids' volume fractions, adding up to 1.
                    if (own) {
                        s.L(layer, 6) = 0.1f;
                        s.L(layer, 8) = 0.9f;
                    } else if (asm1) {
                        s.L(layer, 11) = 0.1f;
                        s.L(layer, 12) = 0.9f;
                    } else {
                        // Here 0.5 + 0.2 + 3 * 0.1 = 1, so a change to one fraction must be
                        // balanced in the others.
                        s.L(layer, 10) = 0.5f;
                        s.L(layer, 11) = 0.2f;
                        s.L(layer, 12) = s.L(layer, 13) = s.L(layer, 14) = 0.1f;
                        // The film's suspended solids: the engine's ASM2 film grows with
                        // them and cannot start from a film that holds none.
                        s.L(layer, 15) = 1;
                    }
                }
            }
        }
    }

    u.CalibSwgDefault = FlagTrue;
    // Model 1 keeps its kinetics in named fields, the other models in the numbered CalibSwgParam
    // block, so after a change of model this function has to run again to fill the right one.
    if (m == 1) {
        u.RefTemperature = 15;
        u.MaxSpHetGrowthRate = 0.3f;
        u.TempCoeffForHetGrowth = 0.069f;
        u.MaxSpAutoGrowthRate = 0.015f;
        u.TempCoeffForAutoGrowth = 0.0729f;
        u.DegradRateSolids = 180;
        u.AdsorpCoeffK = 0.0001f;
        u.AdsorpCoeffh = 2;
        u.HalfRateHetBOD = 20;
        u.HalfRateHetO2 = 1;
        u.HalfRateAutoNH3 = 0.5f;
        u.HalfRateAutoO2 = 1;
        u.ViabHets = 0.5f;
        u.ViabAuto = 0.5f;
        u.YieldHetsPerBOD = 0.8f;
        u.YieldAutoPerNH3 = 0.05f;
        u.O2PerBOD = 1;
        u.O2PerNH3 = 4.57f;
        u.NO3PerNH3 = 1;
        u.CalculateEquilibriumDO = FlagTrue;
        u.EquilibriumDO = 0;
    } else if (own) {
        WriteKineticSet(KineticSet::ASAL3, 4, u.CalibSwgParam);
        // Written after the kinetic set so that these three stand whatever the set writes. They
        // are the numbers model 1 holds in AdsorpCoeffK, DegradRateSolids and AdsorpCoeffh.
        u.Swg(1) = 0.0001f;
        u.Swg(2) = 180;
        u.Swg(3) = 2;
    } else if (asm1) {
        WriteKineticSet(KineticSet::IAWQ1, 1, u.CalibSwgParam);
    } else if (asm2) {
        WriteKineticSet(KineticSet::IAWQ2W, 1, u.CalibSwgParam);
    }

    u.CalibUnitDefault = FlagTrue;
    u.Report = static_cast<std::int16_t>(reportOption);
    u.MediaDimension = 0.05f;
    u.MediaSpecificSurfaceArea = 104;
    u.MediaEffectiveSurfaceArea = 104;
    u.LiquidDepthInEachStage = 0.0001f;
    // A value's place in this list is its place in the block, so the order matters. The 19 values
    // fill the front of the block, which must be at least that long; later entries keep what they
    // held.
    constexpr float unitDefaults[] = {20000,    0.25f,     3,       3.46e-06f, 7.72e-06f,    9.36e-06f, 7.76e-06f,
                                      6.7e-06f, 7.72e-06f, 0.8f,    0.8f,      0.8f,         0.8f,      0.8f,
                                      0.8f,     1,         0.0032f, 0.0003f,   8.333333e-05f};
    std::copy(std::begin(unitDefaults), std::end(unitDefaults), u.CalibUnitParam.begin());
}

// Takes the two parameter blocks only; the receiving unit's model, sizes and default-calibration
// flags stay its own.
void CopyCalibration(const BiofilmRecord& from, BiofilmRecord& to)
{
    to.CalibSwgParam = from.CalibSwgParam;
    to.CalibUnitParam = from.CalibUnitParam;
}

// Named constants and blocks are copied whatever the model, so no branch on Model is needed. A
// calibration field added to the record must be added here too, or the receiving filter keeps its
// old value.
void CopyCalibration(const TricklingFilterRecord& from, TricklingFilterRecord& to)
{
    // The named constants through the parameters, and the medium through its parameters.
    to.RefTemperature = from.RefTemperature;
    to.MaxSpHetGrowthRate = from.MaxSpHetGrowthRate;
    to.TempCoeffForHetGrowth = from.TempCoeffForHetGrowth;
    to.MaxSpAutoGrowthRate = from.MaxSpAutoGrowthRate;
    to.TempCoeffForAutoGrowth = from.TempCoeffForAutoGrowth;
    to.DegradRateSolids = from.DegradRateSolids;
    to.AdsorpCoeffK = from.AdsorpCoeffK;
    to.AdsorpCoeffh = from.AdsorpCoeffh;
    to.HalfRateHetBOD = from.HalfRateHetBOD;
    to.HalfRateHetO2 = from.HalfRateHetO2;
    to.HalfRateAutoNH3 = from.HalfRateAutoNH3;
    to.HalfRateAutoO2 = from.HalfRateAutoO2;
    to.ViabHets = from.ViabHets;
    to.ViabAuto = from.ViabAuto;
    to.YieldHetsPerBOD = from.YieldHetsPerBOD;
    to.YieldAutoPerNH3 = from.YieldAutoPerNH3;
    to.O2PerBOD = from.O2PerBOD;
    to.O2PerNH3 = from.O2PerNH3;
    to.NO3PerNH3 = from.NO3PerNH3;
    to.CalculateEquilibriumDO = from.CalculateEquilibriumDO;
    to.EquilibriumDO = from.EquilibriumDO;
    to.CalibSwgParam = from.CalibSwgParam;
    to.MediaDimension = from.MediaDimension;
    to.MediaSpecificSurfaceArea = from.MediaSpecificSurfaceArea;
    to.MediaEffectiveSurfaceArea = from.MediaEffectiveSurfaceArea;
    to.LiquidDepthInEachStage = from.LiquidDepthInEachStage;
    to.CalibUnitParam = from.CalibUnitParam;
}

void ApplyModelFlags(BiofilmKind kind, std::int16_t model, ProgramState& state)
{
    const BiofilmModelFlags flags = FlagsOfModel(kind, model);
    // The test asks whether the model states a value, not whether that value is true: a stated
    // false is written, and an absent one leaves the works-wide flag as it was.
    if (flags.cod)
        state.codModelsInUse = *flags.cod;
    if (flags.film)
        state.stiffModelsInUse = *flags.film;
}

// With several faults the last one found is returned, and 0 means there was none: units answering
// 0, 5, 0, 7 give 7. Units that are not stored are skipped.
MessageNumber CheckBiofilmUnits(BiofilmKind kind, std::span<const BiofilmRecord> units)
{
    MessageNumber result = 0;
    for (const BiofilmRecord& unit : units)
        if (unit.IsStored())
            if (const MessageNumber fault = BiofilmUnitFault(kind, unit); fault != 0)
                result = fault;
    return result;
}

// Finds the unit again by recomputing each stored unit's fault and comparing it with the number,
// so the units must be unchanged since the check. Where several share the fault, the last one that
// yields a finding is named.
std::string BiofilmFindingPlace(BiofilmKind kind, std::span<const BiofilmRecord> units, MessageNumber number)
{
    // The sizes of each kind in its dialog's order: caption, value, unit, and whether 0 is
    // wrong only with stages there (a filter's depths above and below its media).
    struct Size {
        const char* caption;
        float BiofilmRecord::*value;
        const char* unit;
        std::int16_t BiofilmRecord::*stages = nullptr;
    };
    std::vector<Size> sizes;
    std::string label;
    switch (kind) {
    case BiofilmKind::Baf:
        label = "Biological aerated filter";
        sizes = {{"Filter area", &BiofilmRecord::Area, "m2"},
                 {"Packed depth", &BiofilmRecord::PackedDepth, "m"},
                 {"Depth above the media", &BiofilmRecord::DepthAbove, "m", &BiofilmRecord::StagesAbove},
                 {"Depth below the media", &BiofilmRecord::DepthBelow, "m", &BiofilmRecord::StagesBelow}};
        break;
    case BiofilmKind::FluidBed:
        label = "Fluidised bed";
        sizes = {{"Bed area", &BiofilmRecord::Area, "m2"},
                 {"Packed (settled) bed depth", &BiofilmRecord::PackedDepth, "m"},
                 {"Total depth", &BiofilmRecord::DepthAbove, "m"},
                 {"Reactor diameter", &BiofilmRecord::Diameter, "m"}};
        break;
    case BiofilmKind::Rbc:
    case BiofilmKind::Sbc:
        label = kind == BiofilmKind::Rbc ? "Rotating biological contactor" : "Submerged biological contactor";
        sizes = {{"Disc diameter", &BiofilmRecord::Diameter, "m"},
                 {"Trough volume per stage", &BiofilmRecord::TroughVolume, "m3"},
                 {"Trough surface area per stage", &BiofilmRecord::TroughArea, "m2"}};
        break;
    case BiofilmKind::TricklingFilter: return {};
    }
    std::string place;
    for (const BiofilmRecord& unit : units) {
        if (!unit.IsStored() || BiofilmUnitFault(kind, unit) != number)
            continue;
        // Stops at the first wrong size in the list. The depth comparison further down requires
        // all four bed sizes to be above 0, so it cannot replace a finding made here for the same
        // unit.
        for (const Size& size : sizes) {
            const float v = unit.*size.value;
            const bool wanted = size.stages == nullptr || unit.*size.stages > 0;
            // Written as !(v > 0), the test for a wanted size also catches a NaN. Without stages
            // the rule turns round: with StagesAbove 0, a DepthAbove of 1.5 is reported and 0 is
            // accepted.
            if (wanted ? !(v > 0) : v > 0) {
                place = label + " '" + unit.Name + "', field '" + size.caption + "' is " + ShortestText(v) + " " +
                        size.unit + (wanted ? "." : " without stages there.");
                break;
            }
        }
        // The fluidised bed's settled bed cannot stand deeper than the bed itself.
        if (kind == BiofilmKind::FluidBed && unit.PackedDepth > unit.DepthAbove && unit.DepthAbove > 0 &&
            unit.PackedDepth > 0 && unit.Area > 0 && unit.Diameter > 0)
            place = label + " '" + unit.Name + "', field 'Packed (settled) bed depth' (" +
                    ShortestText(unit.PackedDepth) + " m) is deeper than the bed (" + ShortestText(unit.DepthAbove) +
                    " m).";
    }
    // Empty when no stored unit has this fault, or when none of the tests above found a size to
    // name.
    return place;
}

// As in CheckBiofilmUnits, a later fault replaces an earlier one, and an empty list gives 0.
MessageNumber CheckTricklingFilters(std::span<const TricklingFilterRecord> units)
{
    MessageNumber result = 0;
    for (const TricklingFilterRecord& unit : units)
        if (unit.IsStored())
            if (const MessageNumber fault = TricklingFilterUnitFault(unit); fault != 0)
                result = fault;
    return result;
}

}  // namespace velda::frontend
