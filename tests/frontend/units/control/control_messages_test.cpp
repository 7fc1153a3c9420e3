// What the control units say, and where: a PID controller aimed at a deleted
// process stops pass 2 with a box when someone is there to answer it and with
// a line of the log in a batch or a study; a parameter setter's warnings name
// the setter and do not claim that the run has stopped.

#include "dialogs/scripted_user_interface.h"
#include "shell/diagnostics.h"
#include "shell/error_messages.h"
#include "shell/program_state.h"
#include "units/control/param_setter.h"
#include "units/control/pid.h"
#include "frontend/units/framework/stand_in_services.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

struct Messages {
    ProgramState state;
    Diagnostics diagnostics{state};
    ScriptedUserInterface ui;
    bError errors{ui, diagnostics};
    Flowsheet flowsheet;
    bool quiet = false;

    UnitServices Services()
    {
        UnitServices s = StandInServices();
        s.errors = &errors;
        s.quiet = [this] { return quiet; };
        s.flowsheet = [this]() -> const Flowsheet& { return flowsheet; };
        return s;
    }
};

TEST(ControlMessagesTest, ADeletedTargetIsABoxForAPersonAndALogLineInABatch)
{
    for (bool quiet : {false, true}) {
        Messages m;
        m.quiet = quiet;
        PID module(m.Services());
        PIDRecord u;
        u.ID = 1;
        u.Name = "DO loop";
        u.Model = 1;
        module.Units().Append(u);
        ASSERT_EQ(module.ResetRunData(), 0);
        module.Units().At(1).SetInput({connection_kind::Process, 9, 1, 7});
        EngineArrays arrays;
        EnginePass pass(arrays);
        ASSERT_EQ(module.RegisterProcesses(pass), 0);
        arrays.processCount = 0;
        EXPECT_EQ(module.PackOperation(pass), 32553);
        const std::string log = m.diagnostics.log().text();
        if (quiet) {
            EXPECT_TRUE(m.ui.boxes.empty());
            EXPECT_NE(log.find("DO loop is attempting to access a unit or stream that does not exist."),
                      std::string::npos)
                << log;
        } else {
            ASSERT_EQ(m.ui.boxes.size(), 1u);
            EXPECT_NE(m.ui.boxes[0].text.find("you need to correct the PID settings"), std::string::npos);
        }
    }
}

TEST(ControlMessagesTest, TheSettersWarningsNameItAndLetTheRunGoOn)
{
    Messages m;
    ParamSetter module(m.Services());
    ParamSetterRecord s;
    s.ID = 1;
    s.Name = "Night regime";
    s.Model = 1;
    module.Units().Append(s);
    ASSERT_EQ(module.ResetRunData(), 0);
    EXPECT_EQ(module.CheckConnections(), 0);
    const std::string log = m.diagnostics.log().text();
    EXPECT_NE(log.find("Parameter setter 'Night regime' does not appear to have any control actions"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("The run has been stopped"), std::string::npos) << log;
    EXPECT_NE(log.find("parameter setter"), std::string::npos) << log;
    EXPECT_TRUE(m.ui.boxes.empty());
}

}  // namespace
}  // namespace velda::frontend::testing
