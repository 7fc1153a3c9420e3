// A user-model unit packed by the module and run by the engine library with the
// delivered plug-in, which knows no model: the run succeeds, the unit's states
// stay at their start values and come back as the current ones.

#include "frontend/units/framework/stand_in_services.h"
#include "frontend/units/user/user_fixture.h"
#include "shell/program_state.h"
#include "units/user/user_stub.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velda::frontend {
namespace {

// The test takes one user-model unit through the whole round with the real engine library: site
// files, catalogue, unit, engine arrays, run and results. Registration happens once; each of the
// three one-hour intervals then packs the operation again, calls K5404 and unpacks. The state
// values stay in the arrays from one interval to the next, so a change made by any of the runs
// would show at the end. An ambient process is registered ahead of the unit and must be packed
// ahead of it too.
constexpr int StreamLength = 93;

// The three blank lines after OUTLET1 fill the connection section up to the seven lines its reader
// takes; without them it would read on into the next sections.
const char* kPlainDefinition = "[CONNECTIONS]\nINLET1 X=1, Y=1, NAME=in\nINLET2 X=0, Y=0, NAME=none\n"
                               "INLET3 X=0, Y=0, NAME=NONE\nOUTLET1 X=9, Y=1, NAME=out\n\n\n\n"
                               "[INITIAL CONDITIONS]\nNAME=S, DEFAULT=5\nNAME=X, DEFAULT=7\n"
                               "[UNIT SPECIFICATION]\nSTAGEDEFAULT=2\nNAME=V, DEFAULT=100\n"
                               "[OPERATION]\nNAME=Air, DEFAULT=3\n[DERIVED PARAMETERS]\nNAME=OUR\n";

TEST(UserEngineRunTest, TheDeliveredPlugInRunsAUnitWhoseStatesStayAtTheirStart)
{
    testing::TempFolder site;
    testing::WriteFile(site / "User.dat", "NAME=Plain, CODE=100, FILE=plain.def\n");
    testing::WriteFile(site / "plain.def", kPlainDefinition);
    ProgramState state;
    state.editNewProcess = false;
    UnitServices services = testing::StandInServices();
    services.state = &state;
    UserStub module(services);
    // The folder has to be known before the catalogue is first used, or User.dat would not be
    // found there.
    module.SetCatalogueFolder(site.path());
    UnitId id = 0;
    std::string name;
    ASSERT_TRUE(module.NewUnit(1, id, name, 0));
    user_model::UserUnit& u = *module.Units().Find(id);
    // the model chosen afterwards, as "Name and dimensions" does
    u.model = 100;
    // The 1 is the position in the catalogue, while the model above is set by its code, 100. The
    // dialogs and slots are filled from the entry before the unit is dimensioned.
    u.InitialiseDialogs(module.Units().Catalogue(), 1);
    u.SetConnectionSlots(module.Units().Catalogue().At(1));
    u.DimensionMe();
    // Three inlets come first, then three outlets. Link 21 feeds the first inlet and 22 leaves the
    // first outlet; -1 marks the points without a link.
    module.SetLinks(id, std::array<LinkId, 6>{21, -1, -1, 22, -1, -1});
    ASSERT_EQ(module.CheckConnections(), 0);

    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        // Links 21 and 22 become streams 1 and 2, the two for which room is made below.
        return static_cast<std::int32_t>(link - 20);
    };
    const std::vector<double> ambient = {1.0, 45000.25, 44927.0, 0.0, 5.0, 15.0, 60.0, 80.0, 8.0, 12.0};
    RegisterUnit(pass, 0, 0, {}, {}, VELDA_MODEL_AMBIENT, ambient, {}, {});
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    ASSERT_EQ(arrays.states.count, 4);  // two states of two stages

    std::vector<double> streams(2 * StreamLength, 0.0);
    std::vector<std::int32_t> feeds = {1, 1, 1};
    std::vector<double> influent(2 * StreamLength, 0.0);
    for (int record = 0; record < 2; ++record) {
        // The field positions count from 1, hence the - 1; the second record starts at 93.
        influent[static_cast<std::size_t>(record * StreamLength + VELDA_SR_FLOW - 1)] = 100;
        influent[static_cast<std::size_t>(record * StreamLength + VELDA_SR_TEMPERATURE - 1)] = 14;
    }
    std::int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
    std::vector<double> realControl(211, 0.0);

    double t = 0;
    for (int interval = 0; interval < 3; ++interval) {
        // Packing walks the processes from the first again, so both counts go back to 0 while the
        // states are left as they are.
        arrays.processCount = 0;
        arrays.operation.count = 0;
        pass.elapsedHours = t;
        // The ambient process has nothing to pack but must take its turn, or the unit would be
        // packed in the place of the first process.
        PackUnitOperation(pass, {});
        ASSERT_EQ(module.PackOperation(pass), 0);
        // The engine takes the process table as one run of integers, row after row.
        std::vector<std::int32_t> table;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            for (std::int32_t field : arrays.processTable[static_cast<std::size_t>(p - 1)].fields)
                table.push_back(field);
        std::vector<std::int32_t> order;
        for (std::int32_t p = 1; p <= arrays.processCount; ++p)
            order.push_back(p);
        // Every argument goes by address, so the counts need variables of their own.
        std::int32_t np = arrays.processCount, ns = 2, nf = 1, ny = arrays.states.count, no = arrays.outputs.count,
                     npar = arrays.parameters.count, nop = arrays.operation.count,
                     ninf = static_cast<std::int32_t>(influent.size());
        double t1 = t + 1;
        K5404(&t, &t1, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, order.data(), table.data(), feeds.data(),
              influent.data(), arrays.parameters.values.data(), arrays.operation.values.data(), streams.data(),
              arrays.states.values.data(), arrays.outputs.values.data(), integerControl, realControl.data());
        // The status comes back in the element that also carries a value into the call, and its
        // sign is ignored. It is set to 2 before the next interval.
        ASSERT_EQ(std::abs(integerControl[1]), VELDA_STATUS_SUCCESS) << "interval " << interval;
        integerControl[1] = 2;
        t = t1;
        // Unpacking starts from the first value. The next interval takes ny and no from these
        // counts as unpacking leaves them.
        arrays.states.count = 0;
        arrays.outputs.count = 0;
        ASSERT_EQ(module.UnpackResults(pass), 0);
    }
    for (int s = 0; s < 2; ++s) {
        // The indices are stage, then state in the order of the definition, and 1 for the current
        // value. Both stages must still hold the defaults, 5 for S and 7 for X.
        EXPECT_FLOAT_EQ(u.stateValues[static_cast<std::size_t>(s)][0][1], 5);
        EXPECT_FLOAT_EQ(u.stateValues[static_cast<std::size_t>(s)][1][1], 7);
    }
}

}  // namespace
}  // namespace velda::frontend
