// The connection form's model on a small flowsheet: what a new controller
// opens with, a works without links, stages and measurements beyond the new
// lists, and Cancel, which leaves the unit as it was.

#include "shell/unit_conversions.h"
#include "units/control/controller_connection.h"
#include "units/control/pid.h"
#include "frontend/units/framework/stand_in_services.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

// Link 11 leaves the influent and link 12 the lane, so a list limited to links from influents
// shows one name where a list of all links shows two. The tests below rely on these IDs.
Flowsheet SmallWorks()
{
    Flowsheet f;
    FlowsheetProcess influent;
    influent.id = 1;
    influent.typeCode = 0;
    influent.name = "Crude";
    f.processes.append(influent);
    FlowsheetProcess tank;
    tank.id = 2;
    tank.typeCode = 500;
    tank.model = 10;
    tank.numberOfStages = 3;
    tank.name = "Lane 1";
    f.processes.append(tank);
    // Copied from the live lane so that it differs only in ID, name and the deleted flag. If it
    // turns up in a list, the flag was ignored.
    FlowsheetProcess gone = tank;
    gone.id = 3;
    gone.name = "Old lane";
    gone.deleted = true;
    f.processes.append(gone);
    FlowstreamLink feed;
    feed.id = 11;
    feed.name = "Feed";
    feed.fromProcessId = 1;
    f.links.append(feed);
    FlowstreamLink effluent;
    effluent.id = 12;
    effluent.name = "Aerated";
    effluent.fromProcessId = 2;
    f.links.append(effluent);
    return f;
}

// Only the two kinds are set. Location, stage and number keep their defaults, so whatever else the
// form reports has been filled in by its constructor.
ControllerConnection NewUnitRecord()
{
    ControllerConnection r;
    r.inputs[0].type = connection_kind::Stream;
    r.output.type = connection_kind::Stream;
    return r;
}

TEST(ConnectionFormTest, ANewControllerOpensOnTheFirstLinkAndTheInputsOwnLinks)
{
    const Flowsheet works = SmallWorks();
    ControllerConnectionForm form(works, NewUnitRecord(), false, false);
    EXPECT_EQ(form.Input().kind, connection_kind::Stream);
    EXPECT_EQ(form.Record().inputs[0].location, 11) << "the first live link";
    EXPECT_FALSE(form.Input().stages.enabled);
    // The form's selections count from 0 and the record's numbers from 1, so entry 0 here and
    // number 1 on the next line are the same measurement.
    EXPECT_EQ(form.Input().quantities.selected, 0);
    EXPECT_EQ(form.Record().inputs[0].number, 1);
    EXPECT_EQ(form.Input().quantities.entries.size(), 28u);
    EXPECT_EQ(form.Output().names.entries, std::vector<std::string>{"Feed"}) << "only links leaving inputs";
    EXPECT_EQ(form.Output().quantities.selected, -1) << "no variable chosen yet";
    // Number 0 is the record's counterpart of selection -1: the output opens with its only link
    // listed but without a variable, unlike the input, which takes the first measurement at once.
    EXPECT_EQ(form.Record().output.number, 0);
}

TEST(ConnectionFormTest, AWorksWithoutLinksOpensEmptyAndAProcessCanBeChosen)
{
    // A copy that loses its links but keeps its processes, so the stream lists are empty while a
    // change of kind still finds the lane.
    Flowsheet works = SmallWorks();
    works.links.clear();
    ControllerConnectionForm form(works, NewUnitRecord(), false, false);
    EXPECT_TRUE(form.Input().names.entries.empty());
    EXPECT_TRUE(form.Output().names.entries.empty());
    form.ChooseInputKind(connection_kind::Process);
    EXPECT_EQ(form.Input().names.entries, std::vector<std::string>{"Lane 1"}) << "no influents, no deleted units";
    // The location is the process's ID, 2, and not its place in the list, which is 0.
    EXPECT_EQ(form.Record().inputs[0].location, 2);
}

TEST(ConnectionFormTest, StagesAndMeasurementsBeyondTheListsTakeTheFirst)
{
    const Flowsheet works = SmallWorks();
    ControllerConnection r;
    // The order is kind, location, stage, number. The location is valid and both stage 7 and
    // number 40 are out of range, so each must be corrected without disturbing the other fields.
    r.inputs[0] = {connection_kind::Process, 2, 7, 40};
    r.output = {connection_kind::Process, 2, 2, 3};
    ControllerConnectionForm form(works, r, false, false);
    EXPECT_TRUE(form.Input().stages.enabled);
    EXPECT_EQ(form.Record().inputs[0].stage, 1) << "stage 7 of three";
    EXPECT_EQ(form.Record().inputs[0].number, 1) << "measurement 40 beyond the list";
    // The output's stage 2 lies within the lane's three stages, so it is kept and shows as entry
    // 1. Its number 3 likewise corresponds to entry 2 of the quantities.
    EXPECT_EQ(form.Output().stages.selected, 1);
    EXPECT_EQ(form.Output().quantities.entries[2], "Maximum KLa");
    // From a process to a stream: a small number stays, a large one resets.
    form.ChooseInputQuantity(6);
    form.ChooseInputKind(connection_kind::Stream);
    // Entry 6 is number 7. It survives the change of kind because a stream lists 28 measurements.
    EXPECT_EQ(form.Record().inputs[0].number, 7);
}

TEST(ConnectionFormTest, CancelLeavesTheUnitAsItWas)
{
    const Flowsheet works = SmallWorks();
    // The services hold a pointer to this flag, so it has to outlive the module.
    bool us = true;
    UnitServices services = StandInServices();
    services.usUnits = &us;
    // The return type is spelled out because a lambda without it would return a copy of the
    // flowsheet instead of a reference to this one.
    services.flowsheet = [&works]() -> const Flowsheet& { return works; };
    bool accept = false;
    // Plays the user at the form. It makes the same choices at each showing, and its result stands
    // for OK or Cancel. Since accept is captured by reference, changing the variable later changes
    // the answer without a new callback.
    services.connectionForm = [&accept](ControllerConnectionForm& form) {
        form.ChooseInputKind(connection_kind::Process);
        form.ChooseInputStage(2);
        form.ChooseOutputKind(connection_kind::Stream);
        form.ChooseOutputName(0);
        form.ChooseOutputQuantity(0);
        return accept;
    };
    PID module(services);
    PIDRecord unit;
    unit.ID = 1;
    unit.Model = 1;
    module.Units().Append(unit);
    ASSERT_EQ(module.ResetRunData(), 0);
    PIDRecord& u = module.Units().At(1);
    u.SetInput({connection_kind::Stream, 12, 0, 4});
    u.SetOutput({connection_kind::Process, 2, 1, 3});
    // The gain and the unit text are given values that an accepted form would replace, so a write
    // after Cancel would show in either of them.
    u.GainFactor = 0.5f;
    u.Input = "kgph";
    // A copy, whereas u refers to the unit in the module's list. With a second reference the
    // comparisons below would hold whatever the form did.
    const PIDRecord before = u;
    module.ShowConnections(1);
    EXPECT_EQ(u.InputPoint(), before.InputPoint());
    EXPECT_EQ(u.OutputPoint(), before.OutputPoint());
    EXPECT_FLOAT_EQ(u.GainFactor, 0.5f);
    EXPECT_EQ(u.Input, "kgph");

    accept = true;
    module.ShowConnections(1);
    EXPECT_EQ(u.InputType, connection_kind::Process);
    // The callback chose entry 2, which is stage 3 in the record.
    EXPECT_EQ(u.InputStage, 3);
    EXPECT_EQ(u.OutputLocation, 11);
    EXPECT_EQ(u.Output, "m3ph") << "a feed's flow in US units";
    EXPECT_EQ(u.Input, "default");
    // The expected gain is the size of 1 m3/h in million US gallons per day, about 0.0063, so the
    // 0.5 set above is replaced and not scaled.
    EXPECT_FLOAT_EQ(u.GainFactor, Conversions(us).CubicMetresPerHourToMillionGallonsPerDay(1));
}

}  // namespace
}  // namespace velda::frontend::testing

namespace velda::frontend::testing {
namespace {

TEST(LadderFormTest, FiveInputsEachOfItsOwnKind)
{
    const Flowsheet works = SmallWorks();
    ControllerConnection r;
    r.inputs[0] = {connection_kind::Stream, 11, 0, 40};
    // A time input with a location, stage and number filled in, to show further down that opening
    // the form and moving between slots leaves them alone.
    r.inputs[1] = {connection_kind::Time, 12, 2, 5};
    ControllerConnectionForm form(works, r, false, false, "Ladder Controller", 5250, FormKind::Ladder);
    EXPECT_TRUE(form.StreamInputsOffered());
    EXPECT_EQ(form.Record().inputs[0].number, 1) << "measurement 40 beyond the 28 of a stream";
    // Slots count from 0, so this is the third input. The record never set it, hence no kind and a
    // disabled, empty list of names.
    form.ChooseInputSlot(2);
    EXPECT_EQ(form.Input().kind, connection_kind::None);
    EXPECT_TRUE(form.Input().names.entries.empty());
    EXPECT_FALSE(form.Input().names.enabled);
    form.ChooseInputKind(connection_kind::Process);
    EXPECT_EQ(form.Record().inputs[2].location, 2) << "the first unit listed";
    // Returning to the second input after editing the third shows that a choice goes to the
    // current slot only.
    form.ChooseInputSlot(1);
    EXPECT_EQ(form.Input().kind, connection_kind::Time);
    EXPECT_EQ(form.Record().inputs[1], (ConnectionPoint{connection_kind::Time, 12, 2, 5}))
        << "a time keeps what it held";
    EXPECT_EQ(form.Output().quantities.entries, std::vector<std::string>{"Flow"});
    // The output was left at its defaults, yet the ladder form fills in number 1. The form in the
    // first test leaves its stream output at 0.
    EXPECT_EQ(form.Record().output.number, 1) << "the stream's flow is chosen";

    Flowsheet noLinks = SmallWorks();
    noLinks.links.clear();
    ControllerConnectionForm empty(noLinks, ControllerConnection{}, false, false, "Ladder Controller", 5250,
                                   FormKind::Ladder);
    EXPECT_FALSE(empty.StreamInputsOffered());
}

// A black box's effluent determinands stand in for its stages; the PID does not drive one.
TEST(LadderFormTest, ABlackBoxOutputOffersItsFortyFourDeterminandsAsStages)
{
    Flowsheet works = SmallWorks();
    FlowsheetProcess box;
    box.id = 4;
    box.typeCode = 1200;
    box.model = 1;
    box.name = "Box";
    works.processes.append(box);
    // Each pair is the stored stage and the one expected after opening. 8 is kept, while 0 and 45,
    // just outside the range 1 to 44, both become 1.
    for (const auto& [stored, chosen] : {std::pair<std::int16_t, std::int16_t>{8, 8}, {0, 1}, {45, 1}}) {
        ControllerConnection r;
        r.output = {connection_kind::Process, 4, stored, 2};
        ControllerConnectionForm form(works, r, false, false, "Ladder Controller", 5250, FormKind::Ladder);
        const ConnectionSide& out = form.Output();
        ASSERT_EQ(out.names.selected, 0) << "Box sorts before Lane 1";
        EXPECT_EQ(out.names.entries[0], "Box");
        ASSERT_EQ(out.stages.entries.size(), 44u);
        EXPECT_TRUE(out.stages.enabled);
        EXPECT_EQ(out.stages.entries[0], "BOD of volatile fatty acids (mg/l)");
        EXPECT_EQ(out.stages.entries[7], "Ammonia (mg/l)");
        EXPECT_EQ(out.stages.selected, chosen - 1) << "stored " << stored;
        EXPECT_EQ(form.Record().output.stage, chosen) << "stored " << stored;
        EXPECT_EQ(out.quantities.entries, (std::vector<std::string>{"A", "B", "C", "D"}));
        EXPECT_EQ(form.Record().output.number, 2) << "coefficient B kept";
        // Entry 43 is the last of the 44, so this checks the upper end of the range through the
        // user's choice as well as through the stored value.
        form.ChooseOutputStage(43);
        EXPECT_EQ(form.Record().output.stage, 44);
    }
    // The same output on the same works, but without the ladder kind: the box is missing from the
    // names and only the lane remains.
    ControllerConnection r;
    r.output = {connection_kind::Process, 4, 8, 2};
    ControllerConnectionForm pid(works, r, false, false);
    EXPECT_EQ(pid.Output().names.entries, std::vector<std::string>{"Lane 1"});
}

}  // namespace
}  // namespace velda::frontend::testing
