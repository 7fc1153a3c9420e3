// The warnings before Go of the units whose set-up cannot do what they are
// for: batch reactors that never decant or never waste sludge, and settlers
// without a sludge flow. One table: the set-up, and the lines it gives.

#include "frontend/units/framework/stand_in_services.h"
#include "units/batch/batch.h"
#include "units/secondary/final_settlers.h"
#include "units/storage/storm.h"
#include "dialogs/scripted_user_interface.h"
#include "shell/program_state.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

#include <functional>

namespace velda::frontend {
namespace {

// The stand-in services with the engine library's own tank geometry, which an IDEA tank's defaults need.
UnitServices Services()
{
    UnitServices services = testing::StandInServices();
    services.tankVolume = [](double l, double w, double shape, double s, double h) {
        return VOLUME1(&l, &w, &shape, &s, &h);
    };
    // The inverse of the function above: it takes a volume where the other takes a depth.
    services.tankDepth = [](double l, double w, double shape, double s, double v) {
        return IDEADEPTH(&l, &w, &shape, &s, &v);
    };
    return services;
}

// Runs one reactor through GoWarnings without a database: a tank of 4 stages is given its
// defaults, changed by the case and added to the module. It serves any record that has these five
// members, so SBR, CASS and IDEA can share it.
template <class Module, class Record>
std::vector<std::string> WarningsOf(const std::function<void(Record&)>& setUp)
{
    Module module(Services());
    Record u;
    u.ID = 1;
    u.Name = "Tank 1";
    u.Model = 1;
    u.NumberOfStages = 4;
    u.Waste = 4;
    module.SetDefaults(u);
    // The case's change comes after the defaults, which could otherwise overwrite it, and before
    // the tank is added, so the module gets the finished record.
    setUp(u);
    module.Units().Append(u);
    return module.GoWarnings();
}

// Unlike the reactors, the settler is not given defaults. Its single row has both a return flow
// and a wastage flow, so it gives no warning as it stands and each case takes away just the one it
// is about.
std::vector<std::string> SettlerWarnings(const std::function<void(SECONDRYRecord&)>& setUp)
{
    SECONDRY module(testing::StandInServices());
    SECONDRYRecord u;
    u.ID = 1;
    u.Name = "Final tank";
    u.Model = 2;
    SecondaryTankOperationRow first;
    first.RASFlow = 400;
    first.WastageFlow = 20;
    u.operation.rows = {first};
    setUp(u);
    module.Units().Append(u);
    return module.GoWarnings();
}

// The expected lines are written out in full and compared as a whole, so any change of wording in
// the modules has to be made here as well.
const std::string kSbrNoDecant = "SBR tank 'Tank 1' never decants: its decant flow is 0 in every row of its operation "
                                 "data, so once it is full its whole inflow goes to the bypass.";
const std::string kSbrNoWaste = "SBR tank 'Tank 1' does not appear to have any wastage flow: its waste flow is 0 in "
                                "every row of its operation data.";
const std::string kCassNoDecant = "CASS tank 'Tank 1' never decants: its decant flow is 0 in every row of its "
                                  "operation data, so once it is full its whole inflow goes to the bypass.";
const std::string kCassNoWaste = "CASS tank 'Tank 1' does not appear to have any wastage flow: its waste flow is 0 in "
                                 "every row of its operation data.";
const std::string kIdeaNoWaste = "IDEA tank 'Tank 1' does not appear to have any wastage flow: its waste flow is 0 in "
                                 "every row of its operation data.";

TEST(GoWarnings, UnitsThatCannotDoWhatTheyAreForSaySoNamingTheUnitAndTheValue)
{
    using Lines = std::vector<std::string>;
    // The warnings are held as a function, so each module is built only when the loop reaches its
    // case, and the text in what names the case if it fails.
    struct Case {
        const char* what;
        std::function<Lines()> warnings;
        Lines expected;
    };
    // Changes the first operation row only, which an SBR on its defaults already has.
    const auto flows = [](SBRRecord& u, float decant1, float decant2, float waste) {
        u.operation.rows[0].DecantFlow1 = decant1;
        u.operation.rows[0].DecantFlow2 = decant2;
        u.operation.rows[0].WasteFlow1 = waste;
    };
    const Case cases[] = {
        {"an SBR on its defaults",
         [] { return WarningsOf<SBR, SBRRecord>([](SBRRecord&) {}); },
         {kSbrNoDecant, kSbrNoWaste}},
        {"an SBR that decants and wastes",
         [&] { return WarningsOf<SBR, SBRRecord>([&](SBRRecord& u) { flows(u, 50, 0, 2); }); },
         {}},
        {"an SBR whose decant flow comes in a later row",
         [&] {
             return WarningsOf<SBR, SBRRecord>([&](SBRRecord& u) {
                 flows(u, 0, 0, 2);
                 // The copy keeps the waste flow of 2 and gets the only decant flow. One row that
                 // decants is enough to silence the warning, even if it is not the first.
                 SbrOperationRow later = u.operation.rows[0];
                 later.Hours = 24;
                 later.DecantFlow1 = 40;
                 u.operation.rows.push_back(later);
             });
         },
         {}},
        {"an SBR with a decant phase of 0 h and no decant flow in the waste phase",
         [&] {
             return WarningsOf<SBR, SBRRecord>([&](SBRRecord& u) {
                 flows(u, 50, 0, 2);
                 // The flow of 50 belongs to the decant phase, which now lasts 0 h, and the flow
                 // in the waste phase is 0, so nothing leaves the tank in either. The warning
                 // names these two causes instead of an operation flow of 0.
                 u.process.Decant = 0;
             });
         },
         {"SBR tank 'Tank 1' never decants: its decant phase lasts 0 h and its decant flow in the waste phase is 0."}},
        {"an SBR that decants in its waste phase only",
         [&] {
             return WarningsOf<SBR, SBRRecord>([&](SBRRecord& u) {
                 // The same decant phase of 0 h as in the case before, but with 30 flowing in the
                 // waste phase; that counts as decanting, so no line is expected.
                 flows(u, 0, 30, 2);
                 u.process.Decant = 0;
             });
         },
         {}},
        {"a CASS tank on its defaults",
         [] { return WarningsOf<CASS, CASSRecord>([](CASSRecord&) {}); },
         {kCassNoDecant, kCassNoWaste}},
        {"a CASS tank whose decant phase stops where it starts",
         [] {
             return WarningsOf<CASS, CASSRecord>([](CASSRecord& u) {
                 u.operation.rows[0].DecantFlow = 50;
                 u.operation.rows[0].WasteFlow = 2;
                 // The flow is set, but a phase from 7 h to 7 h has no length. The waste flow of 2
                 // keeps the wastage line out, so that only the decant line is expected.
                 u.process.DecantStart = 7;
                 u.process.DecantStop = 7;
             });
         },
         {"CASS tank 'Tank 1' never decants: its decant phase starts at 7 h and stops at 7 h of the cycle."}},
        {"an IDEA tank without wastage",
         [] { return WarningsOf<IDEA, IDEARecord>([](IDEARecord& u) { u.cycles[0].Decant = 1; }); },
         {kIdeaNoWaste}},
        {"an IDEA tank that never decants",
         [] {
             return WarningsOf<IDEA, IDEARecord>([](IDEARecord& u) {
                 // All cycles have to be cleared, as the warning speaks of every one of them and a
                 // single cycle left with a decant phase would contradict it.
                 for (IdeaCycleRow& c : u.cycles)
                     c.Decant = 0;
                 u.operation.rows[0].WasteFlow = 2;
             });
         },
         {"IDEA tank 'Tank 1' never decants: the decant phase lasts 0 h in every one of its cycles."}},
        {"a deleted SBR", [] { return WarningsOf<SBR, SBRRecord>([](SBRRecord& u) { u.Deleted = FlagTrue; }); }, {}},
        {"a settler with both sludge flows", [] { return SettlerWarnings([](SECONDRYRecord&) {}); }, {}},
        {"a settler without wastage",
         [] { return SettlerWarnings([](SECONDRYRecord& u) { u.operation.rows[0].WastageFlow = 0; }); },
         {"Secondary settling tank 'Final tank' does not appear to have any wastage flow."}},
        {"a settler on a return ratio of 0",
         [] {
             return SettlerWarnings([](SECONDRYRecord& u) {
                 // Switches the return flow over to the ratio. The row still has its return flow
                 // of 400, so the warning shows that this figure does not count once the ratio is
                 // in use.
                 u.RecycleRateOrRatio = 1;
                 u.operation.rows[0].RASRatio = 0;
             });
         },
         {"Secondary settling tank 'Final tank' does not appear to have any return sludge flow."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.warnings(), c.expected) << c.what;
}

// With US units on, a warning names its flows as the person sees them: in MGD,
// never the m3/h the units hold; in SI, in m3/h.
TEST(GoWarnings, NameTheirFlowsInTheUnitsShown)
{
    for (bool us : {false, true}) {
        SCOPED_TRACE(us ? "US units" : "SI units");
        const std::string zero = us ? "0 MGD" : "0 m3/h";
        ProgramState state;
        ScriptedUserInterface ui;
        // Answering Yes lets the two questions below return 0, and the boxes they showed stay
        // recorded for checking.
        ui.defaultAnswer = answer::Yes;
        UnitServices services = testing::StandInServices();
        // The services hold a pointer to the loop variable, not its value, so the variable must
        // outlive the modules that use it.
        services.usUnits = &us;
        services.state = &state;
        services.ui = &ui;

        STORM storm(services);
        STORMRecord tank;
        tank.ID = 1;
        tank.Name = "Storm 1";
        StormOperationRow row;
        row.ControlFlowForReturns = 2000;  // pumps at 0 while the control flow is below 2000 m3/h
        tank.operation.rows = {row};
        storm.Units().Append(tank);
        const std::vector<std::string> lines = storm.GoWarnings();
        // An ASSERT, because the lines below read the first entry and must not run on an empty
        // list.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("its pump rate is " + zero + " in every row"), std::string::npos) << lines[0];
        // The unit of the other system must not turn up anywhere in the line, which would show a
        // figure left unconverted.
        EXPECT_EQ(lines[0].find(us ? "m3/h" : "MGD"), std::string::npos) << lines[0];
        EXPECT_EQ(storm.AskAboutNoReturn(), 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find("its pump rate is " + zero), std::string::npos) << ui.boxes[0].text;

        SECONDRY settler(services);
        SECONDRYRecord u;
        u.ID = 1;
        u.Name = "Final tank";
        u.Model = 2;
        SecondaryTankOperationRow first;
        // Only the wastage is given. The return flow keeps its initial value, and the question
        // below has to report that as 0.
        first.WastageFlow = 20;
        u.operation.rows = {first};
        settler.Units().Append(u);
        EXPECT_EQ(settler.AskAboutNoReturnFlow(), 0);
        // The boxes pile up in one list: the storm tank's question is the first and the settler's
        // the second.
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_NE(ui.boxes[1].text.find("field 'Return sludge flow' is " + zero + " in the run's operation data"),
                  std::string::npos)
            << ui.boxes[1].text;
    }
    // The words and figures come from the program's own conversions: 752.5 m3/h is 4.7709 MGD.
    EXPECT_EQ(DisplayQuantity(UsUnit::Flow, 752.5, true).substr(0, 6), "4.7709");
    EXPECT_EQ(DisplayQuantity(UsUnit::Flow, 752.5, true).substr(DisplayQuantity(UsUnit::Flow, 752.5, true).size() - 4),
              " MGD");
    EXPECT_EQ(DisplayQuantity(UsUnit::Flow, 752.5, false), "752.5 m3/h");
    EXPECT_EQ(DisplayQuantity(UsUnit::Volume, 1000, true).substr(0, 6), "264172");
}

// What Go's checks find in a field names its quantity as the dialogs show it:
// a storm tank of 0 m2 and -10 m3 in US units is one of 0 ft² and -2641.72 US gal.
TEST(GoWarnings, FieldFindingsNameTheirQuantitiesInTheUnitsShown)
{
    struct Case {
        bool us;
        float area, volume;
        MessageNumber number;
        std::string place;
    };
    // In these rows 32748 asks about the area and 32749 about the volume. The two escaped bytes
    // are the UTF-8 form of the raised 2; the full stop after them also ends the escape, where a
    // letter from a to f or a digit would be read as part of it.
    const Case cases[] = {
        {false, 0, 500, 32748, "Storm tank 'Storm 1', field 'Area' is 0 m2."},
        {true, 0, 500, 32748, "Storm tank 'Storm 1', field 'Area' is 0 ft\xC2\xB2."},
        {false, 400, 0, 32749, "Storm tank 'Storm 1', field 'Volume' is 0 m3."},
        {true, 400, 0, 32749, "Storm tank 'Storm 1', field 'Volume' is 0 US gal."},
        {true, 400, -10, 32749,
         "Storm tank 'Storm 1', field 'Volume' is " +
             ShortestText(static_cast<float>(ToDisplayUnits(UsUnit::Volume, -10, true))) + " US gal."},
    };
    for (const Case& c : cases) {
        // The services need an address, and the case itself is const, so the flag is copied into a
        // local that lives as long as the module.
        bool us = c.us;
        UnitServices services = testing::StandInServices();
        services.usUnits = &us;
        STORM storm(services);
        STORMRecord tank;
        tank.ID = 1;
        tank.Name = "Storm 1";
        tank.Area = c.area;
        tank.Volume = c.volume;
        storm.Units().Append(tank);
        EXPECT_EQ(storm.CheckFindingPlace(c.number), c.place);
    }
    // The last case builds its expected text with the program's own conversion, so the figure is
    // pinned here once as a literal: -10 m3 at 264.172 gallons each.
    EXPECT_EQ(ShortestText(static_cast<float>(ToDisplayUnits(UsUnit::Volume, -10, true))).substr(0, 8), "-2641.72");

    // An SBR whose minimum volume is not below its maximum: both in the units shown.
    for (bool us : {false, true}) {
        UnitServices services = Services();
        services.usUnits = &us;
        SBR sbr(services);
        SBRRecord u;
        u.ID = 1;
        u.Name = "Tank 1";
        u.Model = 1;
        u.NumberOfStages = 4;
        u.Waste = 4;
        // The defaults come first, so that the two volumes set below are the ones the check sees.
        sbr.SetDefaults(u);
        // The minimum of 1000 is above the maximum of 500, so the finding has two quantities to
        // show and both must be converted.
        u.MinVolume = 1000;
        u.MaxVolume = 500;
        sbr.Units().Append(u);
        // Formats a volume in the system of this pass, so one expected sentence serves for both.
        const auto shown = [us](float v) { return DisplayQuantity(UsUnit::Volume, v, us); };
        EXPECT_EQ(sbr.CheckFindingPlace(11065), "SBR tank 'Tank 1', field 'Minimum volume' (" + shown(1000) +
                                                    ") is not below the maximum (" + shown(500) + ").");
        // 1,000 m3 is 264,172 US gallons.
        EXPECT_EQ(shown(1000), us ? std::string("264172.1 US gal") : std::string("1000 m3"));
    }
}

}  // namespace
}  // namespace velda::frontend
