// The shared model tables, stage layouts, checks and run-data defaults of the
// biofilm modules.

#include "units/biofilm/biofilm_models.h"

#include "units/activated_sludge/as_catalogue.h"

#include <algorithm>
#include <iterator>

namespace velda::frontend {

namespace {

// Filters, beds and contactors: the bulk liquid has 12 or 13 values, a layer 9 or 13.
constexpr BiofilmModelEntry FilmModels[] = {
    {1, "Zem BOD", false, true, 12, 9},
    {10, "IAWQ #1", true, true, 13, 13},
    {3, "BOD - coll (1)", false, true, 12, 9},
    {11, "COD - coll (1)", true, true, 13, 13},
};

// The trickling filter's model 1 keeps nine named bulk values and no film.
constexpr BiofilmModelEntry FilterModels[] = {
    {1, "Simple filter", false, false, 9, 0}, {2, "Film, own kinetics", false, true, 12, 9},
    {3, "Film, ASM1", true, true, 13, 13},    {4, "Film 2, own kinetics", false, true, 12, 9},
    {5, "Film 2, ASM1", true, true, 13, 13},  {20, "Film 2, ASM2", true, true, 17, 17},
};

// Only a BAF number above 50 loses the offset, so 61 becomes 11. A number of 50 or less, or one of
// another module, comes back unchanged.
constexpr std::int16_t Unstored(BiofilmKind kind, std::int16_t model)
{
    return kind == BiofilmKind::Baf && model > DownflowOffset ? static_cast<std::int16_t>(model - DownflowOffset)
                                                              : model;
}

}  // namespace

std::span<const BiofilmModelEntry> BiofilmModels(BiofilmKind kind)
{
    if (kind == BiofilmKind::TricklingFilter)
        return FilterModels;
    return FilmModels;
}

// Scans the module's table after taking off the downflow offset, so a BAF's 53 finds the entry of
// model 3. The pointer leads into a constant table with static lifetime, so callers may keep it
// and must not free it.
const BiofilmModelEntry* FindBiofilmModel(BiofilmKind kind, std::int16_t model)
{
    const std::int16_t m = Unstored(kind, model);
    for (const BiofilmModelEntry& entry : BiofilmModels(kind))
        if (entry.model == m)
            return &entry;
    return nullptr;
}

std::string BiofilmModelName(BiofilmKind kind, std::int16_t model)
{
    const BiofilmModelEntry* entry = FindBiofilmModel(kind, model);
    return entry != nullptr ? entry->name : "";
}

std::int16_t BiofilmModelAt(BiofilmKind kind, int position)
{
    const auto models = BiofilmModels(kind);
    // Positions count from 1 and the table from 0. The size is cast to int so that a negative
    // position compares correctly; the 0 returned outside the list matches no entry in either
    // table.
    return position >= 1 && position <= static_cast<int>(models.size()) ? models[position - 1].model : std::int16_t{0};
}

bool BiofilmNamesIgnoreCase(BiofilmKind kind)
{
    return kind == BiofilmKind::TricklingFilter || kind == BiofilmKind::Rbc;
}

BiofilmModelFlags FlagsOfModel(BiofilmKind kind, std::int16_t model)
{
    const BiofilmModelEntry* entry = FindBiofilmModel(kind, model);
    if (entry != nullptr)
        return {entry->cod, entry->film};
    // An unknown model of a film module still makes the works one with films.
    if (kind == BiofilmKind::TricklingFilter)
        return {};
    // The empty COD value leaves that works-wide flag alone, because an unknown number does not
    // tell which kinetics it uses.
    return {std::nullopt, true};
}

std::int16_t BafStoredModel(std::int16_t model, bool upflow)
{
    // Expects the plain model number: 11 becomes 61 for downflow, but passing 61 again would give
    // 111, which Unstored takes back only to 61.
    return upflow ? model : static_cast<std::int16_t>(model + DownflowOffset);
}

std::int16_t BafProcessModel(std::int16_t stored) { return Unstored(BiofilmKind::Baf, stored); }

ProcessTypeCode BiofilmTypeCode(BiofilmKind kind)
{
    switch (kind) {
    case BiofilmKind::TricklingFilter: return TricklingFilterType;
    case BiofilmKind::Baf: return UpflowBafType;
    case BiofilmKind::FluidBed: return FluidBedType;
    case BiofilmKind::Rbc: return RbcType;
    case BiofilmKind::Sbc: return SbcType;
    }
    return 0;
}

ProcessTypeCode BiofilmFlowsheetType(BiofilmKind kind, const BiofilmRecord& unit)
{
    // The direction is read from the stored model number, not from Upflow, so changing Upflow
    // alone leaves the flowsheet type as it was.
    if (kind == BiofilmKind::Baf && unit.Model > DownflowOffset)
        return DownflowBafType;
    return BiofilmTypeCode(kind);
}

int BiofilmStageCount(BiofilmKind kind, const BiofilmRecord& unit)
{
    switch (kind) {
    case BiofilmKind::Baf: return unit.StagesAbove + unit.PackedStages + unit.StagesBelow;
    case BiofilmKind::FluidBed: return 1;
    default: return unit.NumberOfStages;
    }
}

int BiofilmCompartments(BiofilmKind kind, const BiofilmRecord& unit)
{
    // Each sector of each stage has its own state position, so 4 stages of 3 sectors take 12.
    if (kind == BiofilmKind::Rbc || kind == BiofilmKind::Sbc)
        return unit.NumberOfStages * unit.SectorsPerDisc;
    return BiofilmStageCount(kind, unit);
}

// With 4 sectors, stage 2 sector 3 is compartment (2 - 1) * 4 + 3 = 7. ContactorStageSector turns
// 7 back into 6 / 4 + 1 = 2 and 6 % 4 + 1 = 3.
int ContactorCompartment(int stage, int sector, int sectors) { return (stage - 1) * sectors + sector; }

StageSector ContactorStageSector(int compartment, int sectors)
{
    // A sector count below 1 would divide by zero or give meaningless positions, so each
    // compartment then counts as a stage with a single sector.
    if (sectors < 1)
        return {compartment, 1};
    return {(compartment - 1) / sectors + 1, (compartment - 1) % sectors + 1};
}

MessageNumber BiofilmStageCheck(BiofilmKind kind, const BiofilmRecord& unit)
{
    // The limit is the number of state positions a record holds, so contactors are measured in
    // compartments: 4 stages of 3 sectors fail although 4 stages alone would fit. Exactly 10
    // passes.
    switch (kind) {
    case BiofilmKind::Baf: return BiofilmStageCount(kind, unit) > BiofilmMaxStages ? 12233 : 0;
    case BiofilmKind::Rbc: return BiofilmCompartments(kind, unit) > BiofilmMaxStages ? 12263 : 0;
    case BiofilmKind::Sbc: return BiofilmCompartments(kind, unit) > BiofilmMaxStages ? 12293 : 0;
    default: return 0;
    }
}

MessageNumber BiofilmLayerCheck(int layers)
{
    return layers < BiofilmMinLayers || layers > BiofilmMaxLayers ? 12230 : 0;
}

MessageNumber BiofilmUnitFault(BiofilmKind kind, const BiofilmRecord& u)
{
    bool dataFault = false;
    MessageNumber data = 0, link = 0;
    switch (kind) {
    case BiofilmKind::Baf:
        // Above and below the packing, stages and depth must agree: a zone with stages needs a
        // positive depth, and a zone without stages must not have one. No stages above with a
        // DepthAbove of 0.5 is a fault.
        dataFault = u.PackedDepth <= 0 || u.Area <= 0 || (u.StagesAbove > 0 ? u.DepthAbove <= 0 : u.DepthAbove > 0) ||
                    (u.StagesBelow > 0 ? u.DepthBelow <= 0 : u.DepthBelow > 0);
        data = 12220, link = 12221;
        break;
    // The packed depth may equal the total depth but not exceed it, so 3 m of packing in a 2.5 m
    // bed is a fault.
    case BiofilmKind::FluidBed:
        // DepthAbove holds the bed's total depth.
        dataFault =
            u.PackedDepth <= 0 || u.DepthAbove <= 0 || u.PackedDepth > u.DepthAbove || u.Area <= 0 || u.Diameter <= 0;
        data = 12190, link = 12191;
        break;
    case BiofilmKind::Rbc:
    case BiofilmKind::Sbc:
        dataFault = u.TroughVolume <= 0 || u.TroughArea <= 0 || u.Diameter <= 0;
        data = kind == BiofilmKind::Rbc ? 12250 : 12280;
        link = kind == BiofilmKind::Rbc ? 12251 : 12281;
        break;
    // Trickling filters have a record of their own, which TricklingFilterUnitFault checks.
    case BiofilmKind::TricklingFilter: return 0;
    }
    // Data faults come before link faults, so a unit with both reports only its data message until
    // the data is corrected.
    if (dataFault)
        return data;
    if (u.LinkIDs[biofilm_link::Inlet] == 0 || u.LinkIDs[biofilm_link::Outlet] == 0)
        return link;
    return 0;
}

MessageNumber TricklingFilterUnitFault(const TricklingFilterRecord& u)
{
    // The first fault found wins, in the order depth, area, links. A link ID of 0 counts as not
    // connected.
    if (u.Depth <= 0)
        return 32709;
    if (u.Area <= 0)
        return 32708;
    if (u.LinkIDs[biofilm_link::Inlet] == 0 || u.LinkIDs[biofilm_link::Outlet] == 0)
        return 32710;
    return 0;
}

namespace {

// The process-calibration defaults by position.
constexpr float BafUnitDefaults[] = {
    40000, 300,  300,  0.25f, 0.4f, 3,    3.46e-06f, 7.72e-06f, 9.36e-06f, 7.76e-06f,     6.7e-06f, 7.72e-06f,
    0.8f,  0.8f, 0.8f, 0.8f,  0.8f, 0.8f, 1,         0.0032f,   0.0003f,   8.333333e-05f, 0.01333f, 0.58f};
constexpr float FluidBedUnitDefaults[] = {
    50000, 300,  300,  0.25f, 0.4f, 3, 3.46e-06f, 7.72e-06f, 9.36e-06f,     7.76e-06f, 6.7e-06f, 7.72e-06f, 0.8f,
    0.8f,  0.8f, 0.8f, 0.8f,  0.8f, 1, 0.0032f,   0.0003f,   8.333333e-05f, 0.0133f,   0.58f,    1100};
// The order differs from the other two tables: 3.46e-06 is the third value here and the seventh
// there. A position therefore has no common meaning across the modules.
constexpr float ContactorUnitDefaults[] = {
    20000, 3,    3.46e-06f, 7.72e-06f, 9.36e-06f, 7.76e-06f, 6.7e-06f,      7.72e-06f, 0.8f,  0.8f,  0.8f,
    0.8f,  0.8f, 0.8f,      1,         0.0032f,   0.0003f,   8.333333e-05f, 0.32f,     0.58f, 4.78f, 1.27f};

std::span<const float> UnitDefaults(BiofilmKind kind)
{
    switch (kind) {
    case BiofilmKind::Baf: return BafUnitDefaults;
    case BiofilmKind::FluidBed: return FluidBedUnitDefaults;
    default: return ContactorUnitDefaults;
    }
}

}  // namespace

// Works from unit.Model, so the model must be set before the call. For a model in neither group
// below, the bulk and layer values and the sewage constants keep their contents, while the rest is
// still reset.
void SetBiofilmDefaults(BiofilmKind kind, BiofilmRecord& unit, float ambientTemperature, int reportOption)
{
    const std::int16_t m = Unstored(kind, unit.Model);
    const bool own = m == 1 || m == 3;
    const bool asm1 = m == 10 || m == 11;
    const bool contactor = kind == BiofilmKind::Rbc || kind == BiofilmKind::Sbc;
    // Covers all ten stages in every slot, not just those in use, so that stages added later
    // already hold defaults.
    for (int stage = 1; stage <= BiofilmMaxStages; ++stage) {
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            BiofilmStageState& s = unit.stages.At(stage, slot);
            if (own || asm1) {
                // Models 1 and 3 use 12 bulk values, so their Comp(13) is left untouched.
                std::fill_n(s.Comp.begin(), own ? 12 : 13, 0.0f);
                s.Biofilm = 50;
                for (int layer = 1; layer <= BiofilmMaxLayers; ++layer) {
                    // Zeroing has to come first, as it would otherwise wipe the 0.1 and 0.9 set
                    // after it. Those go to values 6 and 8 for models 1 and 3, and to 11 and 12
                    // for models 10 and 11.
                    for (int n = 1; n <= (own ? 9 : 13); ++n)
                        s.L(layer, n) = 0;
                    s.L(layer, own ? 6 : 11) = 0.1f;
                    s.L(layer, own ? 8 : 12) = 0.9f;
                }
            }
            // A new contactor's stages start at the run's temperature, not at 0 degrees.
            if (contactor)
                s.Temperature = ambientTemperature;
        }
    }
    unit.BulkTemperature.fill(ambientTemperature);

    // A fluidised bed's operation schedule is left as it stands. For the others the row is filled
    // in full, with 0.21 as the oxygen mole fraction of air.
    if (kind != BiofilmKind::FluidBed) {
        BiofilmOperationRow first;
        first.AirFlow = 0;
        first.O2MoleFn = 0.21f;
        first.RPM = contactor ? 1.0f : 0.0f;
        first.KLa = kind == BiofilmKind::Sbc ? 10.0f : 0.0f;
        first.MetalDose = 0;
        first.MetalFlow = 0;
        unit.operation.ResetTo(first);
    }

    unit.CalibSwgDefault = FlagTrue;
    if (own) {
        // The first three constants are not left to this set: they are written by hand straight
        // after it.
        WriteKineticSet(KineticSet::ASAL3, 4, unit.CalibSwgParam);
        unit.Swg(1) = 0.0001f;
        unit.Swg(2) = 180;
        unit.Swg(3) = 2;
    } else if (asm1) {
        WriteKineticSet(KineticSet::IAWQ1, 1, unit.CalibSwgParam);
    }

    unit.CalibUnitDefault = FlagTrue;
    unit.Report = static_cast<std::int16_t>(reportOption);
    const auto defaults = UnitDefaults(kind);
    // Copies only as many values as the module's table has: 24 for the BAF, 25 for the fluidised
    // bed, 22 for the contactors. Later positions of the 30 keep their old values, and a table
    // must not grow beyond 30.
    std::copy(defaults.begin(), defaults.end(), unit.CalibUnitParam.begin());
}

}  // namespace velda::frontend
