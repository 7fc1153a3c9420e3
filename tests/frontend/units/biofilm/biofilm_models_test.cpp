// The biofilm modules' shared model tables, stage layouts, checks and defaults.

#include "units/biofilm/biofilm_models.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

// Checks the model numbers, stage layouts, limits, unit faults and defaults that the biofilm
// modules share. The two helpers fill in stage counts and leave the other fields at their initial
// values, so a case sets just what its rule reads. A record does not say what kind of unit it is:
// the kind goes along with the call and picks the rule, and the same counts can pass for one kind
// and fail for another. Model numbers tie the parts together, since a downflow BAF is stored 50
// above its process model and names, flags and defaults have to allow for that.
BiofilmRecord Baf(int above, int packed, int below)
{
    BiofilmRecord u;
    u.StagesAbove = static_cast<std::int16_t>(above);
    u.PackedStages = static_cast<std::int16_t>(packed);
    u.StagesBelow = static_cast<std::int16_t>(below);
    return u;
}

// Serves RBC, SBC and fluidised bed alike, as the kind is given later. The counts are narrowed to
// 16 bits, so they must stay within that range.
BiofilmRecord Contactor(int stages, int sectors)
{
    BiofilmRecord u;
    u.NumberOfStages = static_cast<std::int16_t>(stages);
    u.SectorsPerDisc = static_cast<std::int16_t>(sectors);
    return u;
}

TEST(BiofilmLayout, StagesAndCompartments)
{
    // The three zones add up, 2 + 3 + 1 = 6. A fluidised bed counts as one stage whatever its
    // field says, here 4.
    EXPECT_EQ(BiofilmStageCount(BiofilmKind::Baf, Baf(2, 3, 1)), 6);
    EXPECT_EQ(BiofilmStageCount(BiofilmKind::FluidBed, Contactor(4, 1)), 1);
    EXPECT_EQ(BiofilmCompartments(BiofilmKind::Rbc, Contactor(3, 3)), 9);
    // Three stages of two sectors: positions 1 to 6, position 4 is stage 2 sector 2.
    EXPECT_EQ(BiofilmCompartments(BiofilmKind::Sbc, Contactor(3, 2)), 6);
    // Positions count from 1, stage by stage: (2 - 1) * 2 + 2 = 4. The next call goes the other
    // way and must give back the same pair.
    EXPECT_EQ(ContactorCompartment(2, 2, 2), 4);
    const StageSector place = ContactorStageSector(4, 2);
    EXPECT_EQ(place.stage, 2);
    EXPECT_EQ(place.sector, 2);
    // The last position tests the edge: (6 - 1) / 2 + 1 = 3 for the stage, and the remainder 1
    // plus 1 gives sector 2.
    const StageSector last = ContactorStageSector(6, 2);
    EXPECT_EQ(last.stage, 3);
    EXPECT_EQ(last.sector, 2);
}

TEST(BiofilmModels, NamesPositionsAndDownflowNumbers)
{
    EXPECT_EQ(BiofilmModelAt(BiofilmKind::Baf, 1), 1);
    // A place in the list is not the model number: place 2 holds model 10. A place past the end,
    // such as the RBC's fifth, answers 0.
    EXPECT_EQ(BiofilmModelAt(BiofilmKind::Baf, 2), 10);
    EXPECT_EQ(BiofilmModelAt(BiofilmKind::Rbc, 4), 11);
    EXPECT_EQ(BiofilmModelAt(BiofilmKind::Rbc, 5), 0);
    EXPECT_EQ(BiofilmModelAt(BiofilmKind::TricklingFilter, 6), 20);

    // A downflow BAF of model 10 is stored as 60, its process carries 10, both named alike.
    EXPECT_EQ(BafStoredModel(10, false), 60);
    EXPECT_EQ(BafStoredModel(10, true), 10);
    EXPECT_EQ(BafProcessModel(60), 10);
    EXPECT_EQ(BiofilmModelName(BiofilmKind::Baf, 60), "IAWQ #1");
    EXPECT_EQ(BiofilmModelName(BiofilmKind::Baf, 10), "IAWQ #1");
    // The numbers raised by 50 belong to the BAF alone, so 60 has no name for a bed. An unknown
    // number gives an empty name.
    EXPECT_EQ(BiofilmModelName(BiofilmKind::FluidBed, 60), "");
    EXPECT_EQ(BiofilmModelName(BiofilmKind::Sbc, 7), "");
    EXPECT_TRUE(BiofilmNamesIgnoreCase(BiofilmKind::Rbc));
    EXPECT_FALSE(BiofilmNamesIgnoreCase(BiofilmKind::Sbc));
}

// A downflow BAF stands on the flowsheet under 2900: its master is looked up there.
TEST(BiofilmModels, DownflowBafIsLookedUpUnderItsOwnType)
{
    // The two records differ in Model and nothing else, so the type must come from the stored
    // number and not from the Upflow field. For an RBC the same 60 changes nothing.
    BiofilmRecord down;
    down.Model = 60;
    BiofilmRecord up;
    up.Model = 10;
    EXPECT_EQ(BiofilmFlowsheetType(BiofilmKind::Baf, down), DownflowBafType);
    EXPECT_EQ(BiofilmFlowsheetType(BiofilmKind::Baf, up), UpflowBafType);
    EXPECT_EQ(BiofilmFlowsheetType(BiofilmKind::Rbc, down), RbcType);
}

TEST(BiofilmModels, WorksFlags)
{
    struct Case {
        BiofilmKind kind;
        std::int16_t model;
        // An empty optional means that the model has no say on the flag, which is not the same as
        // false: ApplyModelFlags then leaves the flag as it was.
        std::optional<bool> cod, film;
    };
    const Case cases[] = {
        {BiofilmKind::TricklingFilter, 1, false, false},
        {BiofilmKind::TricklingFilter, 4, false, true},
        {BiofilmKind::TricklingFilter, 20, true, true},
        {BiofilmKind::TricklingFilter, 7, {}, {}},
        {BiofilmKind::Baf, 60, true, true},
        {BiofilmKind::Baf, 53, false, true},
        {BiofilmKind::Rbc, 7, {}, true},
        {BiofilmKind::FluidBed, 3, false, true},
    };
    for (const Case& c : cases) {
        const BiofilmModelFlags flags = FlagsOfModel(c.kind, c.model);
        EXPECT_EQ(flags.cod, c.cod) << c.model;
        EXPECT_EQ(flags.film, c.film) << c.model;
    }
}

TEST(BiofilmChecks, StageAndLayerLimits)
{
    // The BAF's limit is on the sum of its zones: 2 + 4 + 4 = 10 passes, while 3 + 4 + 4 = 11 does
    // not.
    EXPECT_EQ(BiofilmStageCheck(BiofilmKind::Baf, Baf(2, 4, 4)), 0);
    EXPECT_EQ(BiofilmStageCheck(BiofilmKind::Baf, Baf(3, 4, 4)), 12233);
    // Contactors are limited by stages times sectors, not by stages alone: 4 * 3 = 12 is too many,
    // 5 * 2 = 10 just fits. RBC and SBC answer with their own numbers.
    EXPECT_EQ(BiofilmStageCheck(BiofilmKind::Rbc, Contactor(11, 1)), 12263);
    EXPECT_EQ(BiofilmStageCheck(BiofilmKind::Rbc, Contactor(4, 3)), 12263);
    EXPECT_EQ(BiofilmStageCheck(BiofilmKind::Rbc, Contactor(5, 2)), 0);
    EXPECT_EQ(BiofilmStageCheck(BiofilmKind::Sbc, Contactor(6, 2)), 12293);
    EXPECT_EQ(BiofilmStageCheck(BiofilmKind::FluidBed, Contactor(11, 1)), 0);
    // A film of one layer would divide by zero in every film model.
    EXPECT_EQ(BiofilmLayerCheck(1), 12230);
    // Both ends of the range, 2 and 10, are allowed.
    EXPECT_EQ(BiofilmLayerCheck(2), 0);
    EXPECT_EQ(BiofilmLayerCheck(10), 0);
    EXPECT_EQ(BiofilmLayerCheck(11), 12230);
}

TEST(BiofilmChecks, PreRunDataRulesThenLinks)
{
    BiofilmRecord bed;
    bed.PackedDepth = 3;
    // A total depth of 2 is less than the packed depth of 3, which is the fault. Equal depths
    // pass, as the next step shows.
    bed.DepthAbove = 2;  // the bed's total depth
    bed.Area = 1;
    bed.Diameter = 1;
    bed.LinkIDs = {1, 2};
    EXPECT_EQ(BiofilmUnitFault(BiofilmKind::FluidBed, bed), 12190);
    bed.DepthAbove = 3;
    EXPECT_EQ(BiofilmUnitFault(BiofilmKind::FluidBed, bed), 0);
    bed.LinkIDs = {1, 0};
    EXPECT_EQ(BiofilmUnitFault(BiofilmKind::FluidBed, bed), 12191);

    // Packed stages with a packed depth, and nothing above or below, form a faultless unit, so the
    // depth added later is the sole cause of the fault.
    BiofilmRecord baf = Baf(0, 2, 0);
    baf.PackedDepth = 2;
    baf.Area = 10;
    baf.LinkIDs = {1, 2};
    EXPECT_EQ(BiofilmUnitFault(BiofilmKind::Baf, baf), 0);
    baf.DepthAbove = 0.5f;  // a depth above with no stages there
    EXPECT_EQ(BiofilmUnitFault(BiofilmKind::Baf, baf), 12220);

    // This record starts with two faults, no trough volume and no links. Mending the first brings
    // out the second.
    BiofilmRecord rbc;
    rbc.TroughArea = 1;
    rbc.Diameter = 1;
    rbc.LinkIDs = {0, 0};
    EXPECT_EQ(BiofilmUnitFault(BiofilmKind::Rbc, rbc), 12250);  // the data rule comes first
    rbc.TroughVolume = 1;
    EXPECT_EQ(BiofilmUnitFault(BiofilmKind::Rbc, rbc), 12251);

    // The faults come off one at a time: depth is asked for first, then area, and with both given
    // the answer is 0.
    TricklingFilterRecord filter;
    filter.LinkIDs = {1, 2};
    EXPECT_EQ(TricklingFilterUnitFault(filter), 32709);
    filter.Depth = 2;
    EXPECT_EQ(TricklingFilterUnitFault(filter), 32708);
    filter.Area = 5;
    EXPECT_EQ(TricklingFilterUnitFault(filter), 0);
}

TEST(BiofilmDefaults, ContactorScheduleAndTemperatures)
{
    BiofilmRecord sbc;
    sbc.Model = 1;
    // The third argument is the temperature and the fourth ends up in Report.
    SetBiofilmDefaults(BiofilmKind::Sbc, sbc, 12.5f, 1);
    ASSERT_EQ(sbc.operation.Length(), 1u);
    const BiofilmOperationRow& row = sbc.operation.rows[0];
    // The single row stands at hour 0, so a row is in force from the start.
    EXPECT_EQ(row.Hours, 0.0f);
    EXPECT_EQ(row.RPM, 1.0f);
    EXPECT_EQ(row.KLa, 10.0f);
    EXPECT_EQ(row.MetalDose, 0.0f);
    EXPECT_EQ(row.MetalFlow, 0.0f);
    // New contactor stages start at the run's temperature.
    EXPECT_EQ(sbc.stages.At(1, StartSlot).Temperature, 12.5f);
    EXPECT_EQ(sbc.stages.At(10, EndSlot).Temperature, 12.5f);
    EXPECT_EQ(sbc.BulkTemperature[StartSlot], 12.5f);
    EXPECT_EQ(sbc.Report, 1);
    EXPECT_EQ(sbc.Unit(1), 20000.0f);
    EXPECT_EQ(sbc.Unit(22), 1.27f);

    BiofilmRecord bed;
    bed.Model = 10;
    SetBiofilmDefaults(BiofilmKind::FluidBed, bed, 15, 0);
    EXPECT_EQ(bed.operation.Length(), 0u);  // a fluidised bed has no schedule
    EXPECT_EQ(bed.Unit(25), 1100.0f);
    // The bed was given 15 as well, but its stages do not take it and stay at 0.
    EXPECT_EQ(bed.stages.At(1, StartSlot).Temperature, 0.0f);
}

TEST(BiofilmDefaults, FilmAndKineticsByModel)
{
    BiofilmRecord cod;
    cod.Model = 60;
    // Set to false first, so that the true checked below can come from the call alone.
    cod.CalibSwgDefault = FlagFalse;
    SetBiofilmDefaults(BiofilmKind::Baf, cod, 10, 0);
    EXPECT_EQ(cod.CalibSwgDefault, FlagTrue);
    EXPECT_EQ(cod.stages.At(7, EndSlot).L(10, 11), 0.1f);
    EXPECT_EQ(cod.stages.At(7, EndSlot).L(10, 12), 0.9f);
    EXPECT_EQ(cod.stages.At(1, StartSlot).Biofilm, 50.0f);
    EXPECT_EQ(cod.Swg(1), 0.176776f);
    EXPECT_EQ(cod.Swg(26), 0.08f);
    EXPECT_EQ(cod.Unit(1), 40000.0f);
    EXPECT_EQ(cod.Unit(24), 0.58f);
    // The at() call throws on an empty schedule, so this also checks that a BAF gets a row.
    EXPECT_EQ(cod.operation.rows.at(0).O2MoleFn, 0.21f);

    BiofilmRecord own;
    own.Model = 51;
    own.stages.At(3, StartSlot).C(13) = 7;  // an own model leaves the 13th bulk value
    SetBiofilmDefaults(BiofilmKind::Baf, own, 10, 0);
    // Three values of the model's own come first and push the shared set along, so its first value
    // lands at 1 + 3 = 4.
    EXPECT_EQ(own.Swg(1), 0.0001f);
    EXPECT_EQ(own.Swg(2), 180.0f);
    EXPECT_EQ(own.Swg(3), 2.0f);
    EXPECT_EQ(own.Swg(4), 0.3f);  // the first value of the shared set
    EXPECT_EQ(own.Swg(32), 0.3663f);
    EXPECT_EQ(own.stages.At(2, StartSlot).L(1, 6), 0.1f);
    EXPECT_EQ(own.stages.At(2, StartSlot).L(1, 8), 0.9f);
    EXPECT_EQ(own.stages.At(3, StartSlot).C(13), 7.0f);
}

}  // namespace
}  // namespace velda::frontend
