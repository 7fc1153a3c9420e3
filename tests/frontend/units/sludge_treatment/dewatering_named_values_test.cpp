// The dewatering unit's values for a coupled simulator: its status, the belt
// speed that scales the cake solids and the polyelectrolyte dose that scales
// the recovery, and its parameters by number that reset those references.

#include "units/sludge_treatment/dewatering.h"
#include "frontend/units/framework/stand_in_services.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velda::frontend {
namespace {

class DewateringNamedValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        DEWATERRecord u;
        u.ID = 1;
        u.Model = 1;
        u.calib.Solids = 30;
        u.calib.Recovery = 95;
        module.Units().Append(u);
    }
    void Set(const char* name, std::string text) { module.SetNamedValue(1, 1, name, 0, text, false); }
    DEWATERRecord& Unit() { return module.Units().At(1); }

    DEWATER module{testing::StandInServices()};
};

TEST_F(DewateringNamedValues, TheBeltSpeedScalesTheCakeSolidsFromItsReference)
{
    EXPECT_EQ(module.GetNamedValue(1, 1, "belt-speed"), "2.4");
    Set("BELT-SPEED", "4.8");
    EXPECT_FLOAT_EQ(Unit().calib.Solids, 15);
    EXPECT_FLOAT_EQ(Unit().ReferenceSolids, 30);
    Set("BELT-SPEED", "1.2");
    EXPECT_FLOAT_EQ(Unit().calib.Solids, 60);
    EXPECT_EQ(module.GetNamedValue(1, 1, "BELT-SPEED"), "1.2");

    // A parameter set by number resets the reference: a later speed scales from 25.
    std::string text = "25";
    module.SetParameterText(1, 1, 1, text, false);
    EXPECT_FLOAT_EQ(Unit().calib.Solids, 25);
    EXPECT_FLOAT_EQ(Unit().ReferenceSolids, 25);
    Set("BELT-SPEED", "4.8");
    EXPECT_FLOAT_EQ(Unit().calib.Solids, 12.5f);
    // A stopped belt leaves the solids as they were.
    Set("BELT-SPEED", "0");
    EXPECT_FLOAT_EQ(Unit().calib.Solids, 12.5f);
    EXPECT_EQ(module.GetNamedValue(1, 1, "BELT-SPEED"), "2.4") << "no speed answers the reference speed";
}

TEST_F(DewateringNamedValues, TheStatusStopsTheBeltForAnyTextButRunning)
{
    EXPECT_EQ(module.GetNamedValue(1, 1, "STATUS"), "RUNNING");
    Set("BELT-SPEED", "3");
    for (const char* status : {"STOPPED", "fault", " running"}) {
        Set("status", status);
        EXPECT_EQ(module.GetNamedValue(1, 1, "Status"), status);
        EXPECT_EQ(module.GetNamedValue(1, 1, "BELT-SPEED"), "0") << status;
    }
    for (const char* status : {"running", "RUNNING"}) {
        Set("STATUS", status);
        EXPECT_EQ(module.GetNamedValue(1, 1, "BELT-SPEED"), "3") << status;
    }
    // Reading through SetNamedValue answers the value and sets nothing.
    std::string text = "99";
    module.SetNamedValue(1, 1, "BELT-SPEED", 0, text, true);
    EXPECT_EQ(text, "3");
    EXPECT_FLOAT_EQ(Unit().BeltSpeed, 3);
    // Any other name answers nothing and changes nothing.
    EXPECT_EQ(module.GetNamedValue(1, 1, "SPEED"), "");
    const float solids = Unit().calib.Solids;
    Set("SOLIDS", "1");
    EXPECT_FLOAT_EQ(Unit().calib.Solids, solids);
}

TEST_F(DewateringNamedValues, ThePolyelectrolyteDoseScalesTheRecoveryByItsFactor)
{
    Set("POLY-DOSE", "2");
    EXPECT_FLOAT_EQ(Unit().calib.Poly, 2);
    EXPECT_NEAR(Unit().calib.Recovery, 95, 1e-4) << "the reference is taken at the first dose";
    Set("POLY-DOSE", "0.5");
    const double ratio = (0.6 + 0.4 * (1 - std::exp(-0.5))) / (0.6 + 0.4 * (1 - std::exp(-2.0)));
    EXPECT_NEAR(Unit().calib.Recovery, 95 * ratio, 1e-4);
    EXPECT_EQ(module.GetNamedValue(1, 1, "poly-dose"), "0.5");
    // Recovery by number resets the reference recovery.
    std::string text = "90";
    module.SetParameterText(1, 1, 2, text, false);
    EXPECT_FLOAT_EQ(Unit().ReferenceRecovery, 90);
    Set("POLY-DOSE", "0");
    EXPECT_NEAR(Unit().calib.Recovery, 90 * 0.6, 1e-4);
}

}  // namespace
}  // namespace velda::frontend
