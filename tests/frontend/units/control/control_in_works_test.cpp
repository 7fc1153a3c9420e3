// The control modules among the program's modules: a parameter setter's new row
// reaches its target's value through the target's set-by-text role and the
// target packs it from that interval on, and a command list's "act" hands a
// value to every live unit of the name, in any case.

#include "units/control/param_setter.h"
#include "units/control/pid.h"
#include "units/framework/unit_modules.h"
#include "frontend/units/framework/stand_in_services.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

// Runs the two modules from one registry, so that a setter can find its target as it does in the
// program. The two pointers do not own anything: the modules belong to the registry and live as
// long as this struct.
struct ControlWorks {
    Flowsheet flowsheet;
    UnitModules modules;
    PID* pids = nullptr;
    ParamSetter* setters = nullptr;

    explicit ControlWorks(UnitServices services)
        : modules(std::move(services), [](UnitModuleRegistry& registry, const UnitServices& s) {
              registry.Add(std::make_unique<PID>(s));
              registry.Add(std::make_unique<ParamSetter>(s));
          })
    {
        // The registry returns a general module, and the cast gives null if the name is missing or
        // belongs to another type. The first test asserts on both pointers before using them.
        pids = dynamic_cast<PID*>(modules.registry().Find("PID"));
        setters = dynamic_cast<ParamSetter*>(modules.registry().Find("ParamSetter"));
    }
};

// The service keeps a reference to the caller's flowsheet, which must therefore outlive every
// module built with these services.
UnitServices WithFlowsheet(const Flowsheet& flowsheet)
{
    UnitServices s = StandInServices();
    s.flowsheet = [&flowsheet]() -> const Flowsheet& { return flowsheet; };
    return s;
}

void AddPid(PID& pids, UnitId id, const std::string& name)
{
    PIDRecord u;
    u.ID = id;
    u.Name = name;
    u.Model = 1;
    pids.Units().Append(u);
}

TEST(ControlInWorksTest, ASettersRowReachesItsTargetFromItsIntervalOn)
{
    Flowsheet flowsheet;
    ControlWorks works(WithFlowsheet(flowsheet));
    ASSERT_NE(works.pids, nullptr);
    ASSERT_NE(works.setters, nullptr);
    AddPid(*works.pids, 1, "Oxygen");
    ASSERT_EQ(works.pids->ResetRunData(), 0);
    // The flowsheet of this test has no processes, so both connections are emptied and the
    // controller has none to look up when it packs.
    works.pids->Units().At(1).SetInput({});
    works.pids->Units().At(1).SetOutput({});
    ParamSetterRecord setter;
    setter.ID = 1;
    setter.Model = 1;
    works.setters->Units().Append(setter);
    ASSERT_EQ(works.setters->ResetRunData(), 0);
    ParamSetterRecord& s = works.setters->Units().At(1);
    s.targets.slot[0] = {PidType, 1, 1, 3, "Oxygen"};  // its integral time
    SetterRow first, later;
    first.Value[0] = 0.25f;
    // The first row leaves its hour at the default and must hold from interval 0. This one takes
    // over at hour 5.
    later.Hours = 5;
    later.Value[0] = 0.75f;
    s.operation.rows = {first, later};

    EngineArrays arrays;
    {
        EnginePass pass(arrays);
        ASSERT_EQ(works.setters->RegisterProcesses(pass), 0);
        ASSERT_EQ(works.pids->RegisterProcesses(pass), 0);
    }
    for (int interval = 0; interval <= 7; ++interval) {
        // Both counts return to zero so that every interval fills the arrays from their start and
        // the controller is again the second process, entry 1.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        EnginePass pass(arrays);
        pass.intervalsDone = interval;
        pass.simulatedHours = interval;
        // The setter packs before the controller. In the opposite order the controller would pack
        // its old value, and the change at hour 5 would arrive an interval late.
        ASSERT_EQ(works.setters->PackOperation(pass), 0);
        ASSERT_EQ(works.pids->PackOperation(pass), 0);
        // A rebuild is requested only when a row comes into force, at intervals 0 and 5, and not
        // while the same row goes on.
        EXPECT_EQ(pass.rebuildRequested, interval == 0 || interval == 5) << interval;
        // The process's operation field is the position of its first value in the shared operation
        // array, here used directly as an index.
        const std::int32_t u = arrays.processTable[1].field(process_field::Operation);
        EXPECT_FLOAT_EQ(static_cast<float>(arrays.operation.values[static_cast<std::size_t>(u)]),
                        interval < 5 ? 0.25f : 0.75f)
            << "the integral time packed at " << interval << " h";
    }
}

TEST(ControlInWorksTest, ActHandsTheValueToEveryUnitOfTheNameInAnyCase)
{
    Flowsheet flowsheet;
    auto process = [&flowsheet](std::int16_t id, UnitId unit, const std::string& name, bool deleted) {
        FlowsheetProcess p;
        p.id = id;
        p.typeCode = PidType;
        // The index ties the flowsheet's process to the module's unit. The name the command list
        // looks for is the process's.
        p.index = unit;
        p.name = name;
        p.deleted = deleted;
        flowsheet.processes.append(p);
    };
    process(1, 1, "Master", false);
    process(2, 2, "TANK A", false);
    process(3, 3, "Tank a", false);
    process(4, 4, "tank a", true);
    ControlWorks works(WithFlowsheet(flowsheet));
    // All four units get the same name, which is not the one sought, so a match can only come from
    // the flowsheet.
    for (UnitId id = 1; id <= 4; ++id)
        AddPid(*works.pids, id, "unit");
    ASSERT_EQ(works.pids->ResetRunData(), 0);
    std::string list = "{process; Tank A; send; 12; parameter; SP; act}";
    // Sent from unit 1, whose process is called Master. The value 12 goes to units 2 and 3, whose
    // names differ from Tank A only in case, and the sender keeps its own setpoint.
    works.pids->SetParameterText(1, 1, 2, list, false);
    EXPECT_FLOAT_EQ(works.pids->Units().At(2).operation.rows[0].Setpoint, 12);
    EXPECT_FLOAT_EQ(works.pids->Units().At(3).operation.rows[0].Setpoint, 12);
    EXPECT_FLOAT_EQ(works.pids->Units().At(4).operation.rows[0].Setpoint, 0) << "a deleted unit takes nothing";
    EXPECT_FLOAT_EQ(works.pids->Units().At(1).operation.rows[0].Setpoint, 0);
}

}  // namespace
}  // namespace velda::frontend::testing
