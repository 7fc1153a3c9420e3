// The biofilm modules' shared lifecycle rules: proposals, the trickling
// filter's defaults, master copies, works flags and the pre-run check.

#include "units/biofilm/biofilm_lifecycle.h"

#include "shell/program_state.h"
#include "units/biofilm/biofilm_models.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace velda::frontend {
namespace {

// Checks the rules that apply to a biofilm unit from its proposal to the check before a run,
// calling free functions on records built in place, with no database. A record's model number
// picks the defaults, and the copy then carries calibration values from a master to another record
// but not its identity or default flags. Flags and the pre-run check look beyond one unit: the
// later call or the later faulty unit decides, so the order of calls and list entries matters
// there.
TEST(BiofilmLifecycle, NewBafProposesFourStagesAndDownflowNumbers)
{
    BiofilmRecord up;
    ProposeBiofilmUnit(BiofilmKind::Baf, up);
    EXPECT_EQ(up.NumberOfStages, 4);
    EXPECT_EQ(up.Model, 1);
    BiofilmRecord down;
    // The flow direction alone differs from the first record, and it moves the proposed number up
    // by 50: 1 becomes 51.
    down.Upflow = FlagFalse;
    ProposeBiofilmUnit(BiofilmKind::Baf, down);
    EXPECT_EQ(down.Model, 51);

    BiofilmRecord sbc;
    ProposeBiofilmUnit(BiofilmKind::Sbc, sbc);
    EXPECT_EQ(sbc.Submergence, 80.0f);
    EXPECT_EQ(BiofilmCompartments(BiofilmKind::Sbc, sbc), 2);
    BiofilmRecord bed;
    ProposeBiofilmUnit(BiofilmKind::FluidBed, bed);
    EXPECT_EQ(bed.NumberOfStages, 1);
    EXPECT_EQ(bed.BiofilmLayers, 5);
}

TEST(TricklingFilterDefaults, OwnKineticsThenAsm1)
{
    TricklingFilterRecord u;
    u.Model = 2;
    SetTricklingFilterDefaults(u, 1);
    EXPECT_EQ(u.Swg(1), 0.0001f);
    EXPECT_EQ(u.Swg(2), 180.0f);
    EXPECT_EQ(u.Swg(3), 2.0f);
    EXPECT_EQ(u.Swg(8), 15.0f);  // the own kinetics' reference temperature
    // The two film fractions add up to one, 0.1 + 0.9, and are looked up in the end slot because
    // the defaults must reach that slot too.
    EXPECT_EQ(u.stages.At(4, EndSlot).L(3, 6), 0.1f);
    EXPECT_EQ(u.stages.At(4, EndSlot).L(3, 8), 0.9f);
    EXPECT_EQ(u.CalibSwgDefault, FlagTrue);
    EXPECT_EQ(u.Unit(19), 8.333333e-05f);
    EXPECT_EQ(u.MediaSpecificSurfaceArea, 104);

    // The same record is used again on purpose. Its entry 30 is saved before the model changes, so
    // the check below can tell a value left alone from one written anew.
    const float beyond = u.Swg(30);
    u.Model = 3;
    SetTricklingFilterDefaults(u, 1);
    EXPECT_EQ(u.Swg(1), 0.176776f);
    EXPECT_EQ(u.Swg(20), 0.67f);
    EXPECT_EQ(u.Swg(26), 0.08f);
    EXPECT_EQ(u.Swg(30), beyond);  // beyond the model's 26: left as it was
}

TEST(TricklingFilterDefaults, SimpleFilterAndAsm2FilmFractions)
{
    TricklingFilterRecord simple;
    simple.Model = 1;
    SetTricklingFilterDefaults(simple, 0);
    EXPECT_EQ(simple.stages.At(1, StartSlot).Heterotrophs, 100.0f);
    EXPECT_EQ(simple.stages.At(10, EndSlot).Autotrophs, 2.0f);
    EXPECT_EQ(simple.stages.At(1, StartSlot).Biofilm, 50.0f);
    EXPECT_EQ(simple.RefTemperature, 15.0f);
    EXPECT_EQ(simple.O2PerNH3, 4.57f);
    EXPECT_EQ(simple.CalculateEquilibriumDO, FlagTrue);

    TricklingFilterRecord asm2;
    asm2.Model = 20;
    SetTricklingFilterDefaults(asm2, 0);
    const BiofilterStageState& s = asm2.stages.At(2, StartSlot);
    float sum = 0;
    // Entry 15 is left out because it holds 1.0 by itself; with it the sum would be 2, not 1.
    for (int n = 1; n <= 17; ++n)
        if (n != 15)
            sum += s.L(7, n);
    EXPECT_FLOAT_EQ(sum, 1.0f) << "the volume fractions";
    EXPECT_EQ(s.L(7, 10), 0.5f);
    EXPECT_EQ(s.L(7, 15), 1.0f) << "the film's suspended solids, without which the engine's film cannot start";
}

TEST(BiofilmLifecycle, MasterCopyLeavesTheDefaultFlags)
{
    BiofilmRecord master, follower;
    master.Swg(78) = 4;
    master.Unit(30) = 5;
    // The master's flag is set to false so that a copied flag would show: the follower must still
    // have FlagTrue.
    master.CalibSwgDefault = FlagFalse;
    follower.Name = "kept";
    CopyCalibration(master, follower);
    EXPECT_EQ(follower.Swg(78), 4.0f);
    EXPECT_EQ(follower.Unit(30), 5.0f);
    EXPECT_EQ(follower.CalibSwgDefault, FlagTrue);
    EXPECT_EQ(follower.Name, "kept");

    TricklingFilterRecord tfMaster, tf;
    tfMaster.Model = 1;
    // The defaults give the master its 4.57 for O2PerNH3. That value has to reach the other record
    // along with those set by hand, while the ID stays 7.
    SetTricklingFilterDefaults(tfMaster, 0);
    tfMaster.EquilibriumDO = 8;
    tfMaster.Swg(85) = 3;
    tfMaster.CalibUnitDefault = FlagFalse;
    tf.ID = 7;
    CopyCalibration(tfMaster, tf);
    EXPECT_EQ(tf.EquilibriumDO, 8.0f);
    EXPECT_EQ(tf.Swg(85), 3.0f);
    EXPECT_EQ(tf.O2PerNH3, 4.57f);
    EXPECT_EQ(tf.CalibUnitDefault, FlagTrue);
    EXPECT_EQ(tf.ID, 7);
}

TEST(BiofilmLifecycle, ModelFlagsFollowTheLastModel)
{
    // One state serves all three calls, so each check also depends on what the calls before it
    // left behind.
    ProgramState state;
    ApplyModelFlags(BiofilmKind::Baf, 60, state);
    EXPECT_TRUE(state.codModelsInUse);
    EXPECT_TRUE(state.stiffModelsInUse);
    ApplyModelFlags(BiofilmKind::Rbc, 7, state);  // unknown: only the film flag
    EXPECT_TRUE(state.codModelsInUse);
    // This model turns both flags off although an earlier unit had turned them on; the flags are
    // not gathered over the units.
    ApplyModelFlags(BiofilmKind::TricklingFilter, 1, state);
    EXPECT_FALSE(state.codModelsInUse);
    EXPECT_FALSE(state.stiffModelsInUse);
}

TEST(BiofilmLifecycle, PreRunCheckAnswersTheLastFaultyLiveUnit)
{
    BiofilmRecord unlinked;
    // This unit has its sizes but lacks its second link, which gives 12251. The next one has both
    // links but no sizes, which gives 12250.
    unlinked.TroughVolume = unlinked.TroughArea = unlinked.Diameter = 1;
    unlinked.LinkIDs = {3, 0};
    BiofilmRecord empty;
    empty.LinkIDs = {1, 2};
    EXPECT_EQ(CheckBiofilmUnits(BiofilmKind::Rbc, std::vector{unlinked, empty}), 12250);
    EXPECT_EQ(CheckBiofilmUnits(BiofilmKind::Rbc, std::vector{empty, unlinked}), 12251);
    BiofilmRecord sound = unlinked;
    sound.LinkIDs = {3, 4};
    EXPECT_EQ(CheckBiofilmUnits(BiofilmKind::Rbc, std::vector{empty, sound}), 12250);  // a sound unit clears nothing
    // A deleted unit is passed over. The vectors hold copies, so the mark counts just for those
    // built after this line.
    empty.Deleted = FlagTrue;
    EXPECT_EQ(CheckBiofilmUnits(BiofilmKind::Rbc, std::vector{empty, sound}), 0);
    EXPECT_EQ(CheckBiofilmUnits(BiofilmKind::Rbc, {}), 0);

    TricklingFilterRecord filter;
    // With a depth but no area the answer is 32708; a missing depth would be reported first, as
    // 32709.
    filter.Depth = 2;
    filter.LinkIDs = {1, 2};
    EXPECT_EQ(CheckTricklingFilters(std::vector{filter}), 32708);
}

}  // namespace
}  // namespace velda::frontend
