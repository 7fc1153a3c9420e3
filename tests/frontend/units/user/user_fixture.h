#pragma once
// A site folder with a catalogue and definition files, written by the test.

#include "frontend/shell/temp_folder.h"

#include <string>

namespace velda::frontend::testing {

// A definition with every section: two stages by default, three states, a
// staged operation item that must total 10, and a distribution that must
// total 1.
inline const char* kAerobicDefinition = R"DEF([CONNECTIONS]
IMAGE = "tank.png"
Inlet1 X=5, Y=7, NAME="Feed"
Inlet2 X=0, Y=20, NAME="Return"
Inlet3 x=0, y=30, name="None"
Outlet1 X=40, Y=7, NAME="Effluent"
Outlet2 X=40, Y=20, NAME="none"

[UNIT SPECIFICATION]
StageDefault = 2
NAME="Volume (m3)", MIN=0, MAX=10000, DEFAULT=500
[OPERATION]
NAME="Air flow", MIN=0, MAX=100, DEFAULT=2.5, STAGED, SUM=10
NAME="Temperature", DEFAULT=12
[INITIAL CONDITIONS]
NAME="SS", DEFAULT=1
NAME="XS", DEFAULT=2 ; a comment
NAME="XBH", DEFAULT=3
[KINETICS CALIBRATION]
NAME="muH", MIN=0, MAX=10, DEFAULT=6
[DISTRIBUTION]
NAME="Feed share", DEFAULT=0.5, SUM=1
[RECYCLES]
ENABLED, DEFAULT=2
[SWITCHING PARAMETERS]
NAME="KS", DEFAULT=20
[STOICHIOMETRY]
NAME="YH", DEFAULT=0.67
NAME="fP", DEFAULT=0.08
[DERIVED PARAMETERS]
NAME="OUR"
)DEF";

inline void WriteSite(const TempFolder& site, const std::string& catalogue,
                      const std::string& definition = kAerobicDefinition)
{
    WriteFile(site / "models/aerobic.def", definition);
    WriteFile(site / "User.dat", catalogue);
}

}  // namespace velda::frontend::testing
