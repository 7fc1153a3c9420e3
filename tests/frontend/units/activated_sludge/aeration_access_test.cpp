// Activated-sludge units reached without their dialogs: values by item number,
// parameters by number from a text and from a single, named values with the
// blower bank, the air flow for a KLa, and the reporting and connections dialogs.

#include "frontend/units/activated_sludge/aeration_fixture.h"

#include "units/activated_sludge/aeration_access.h"
#include "units/framework/parameter_catalogue.h"

#include <algorithm>
#include <cmath>

namespace velda::frontend::testing {
namespace {

// Adds the unit maker used by these tests to the shared fixture, which supplies the services, the
// queued dialog answers and the record of what was shown.
class AerationAccessTest : public AerationFixture {
protected:
    // Goes through the module's own NewUnit, then sets the model and the number of stages
    // directly, past the dimensions dialog and its checks. Set further fields after this call,
    // since the reset at its end rewrites run data.
    template <class Module>
    auto& NewUnit(Module& module, std::int16_t model, int stages)
    {
        UnitId id = 0;
        std::string name;
        EXPECT_TRUE(module.NewUnit(Works, id, name, -1));
        // Units count from 1, so At(Count()) is the unit just added.
        auto& unit = module.Units().At(module.Units().Count());
        unit.Model = model;
        unit.NumberOfStages = static_cast<std::int16_t>(stages);
        // The model and the stages must be in place first: the run data depend on both, for
        // example in the volume share of a stage.
        EXPECT_EQ(module.ResetRunData(), 0);
        return unit;
    }

    // std::get throws when the value holds another type, so an item answered as text fails the
    // test instead of being converted.
    static float Number(const ParameterValue& v) { return std::get<float>(v); }
};

TEST_F(AerationAccessTest, TextNumbersReachTheirFieldsAndOnlyThose)
{
    ACTSLDGE tanks(services);
    auto& t = NewUnit(tanks, 20, 4);
    // Three rows, so that a flow written to more than the first row would show.
    t.Operation.rows.resize(3);
    t.NumberOfMLSSRecycles = 3;
    // A recycle is its from stage, its to stage and its flow. Two of them leave stage 3 and none
    // leaves stage 2, which gives the RECYCLE writes below a case with two matches and one with no
    // match.
    t.MLSSRecycles[0] = {1, 2, 10};
    t.MLSSRecycles[1] = {3, 4, 20};
    t.MLSSRecycles[2] = {3, 1, 30};
    t.Stages[1].DOSetPoint = 2;
    t.Stages[2].DOSetPoint = aeration_access::ManualKLaSetPoint;
    // The value travels through a reference because the same call also reads: with true as the
    // last argument it writes its answer into the text, with false it stores the text. The local
    // copy gives it something to refer to.
    auto set = [&](std::int16_t stage, const char* name, const char* value) {
        std::string text = value;
        tanks.SetNamedValue(t.ID, stage, name, 0, text, false);
    };
    // Raised beforehand so that the DO_SP write can be seen to clear it: a tank whose set point
    // was changed no longer counts as running on the default calibration.
    t.DefaultSewageCalibration = FlagTrue;
    set(2, "DO_SP", "1.5");
    EXPECT_FLOAT_EQ(t.Stages[1].DOSetPoint, 1.5f);
    EXPECT_EQ(t.DefaultSewageCalibration, FlagFalse);
    set(3, "do_sp", "1.5");  // a stage under manual KLa keeps it
    EXPECT_EQ(t.Stages[2].DOSetPoint, aeration_access::ManualKLaSetPoint);
    set(1, "WASTE", "12");
    EXPECT_FLOAT_EQ(t.Operation.rows[0].WastageFlow, 12);
    EXPECT_FLOAT_EQ(t.Operation.rows[1].WastageFlow, 0);
    set(3, "RECYCLE", "99");  // the first recycle from stage 3 only
    EXPECT_FLOAT_EQ(t.MLSSRecycles[1].StageFlow, 99);
    EXPECT_FLOAT_EQ(t.MLSSRecycles[2].StageFlow, 30);
    set(2, "RECYCLE", "77");  // none from stage 2
    EXPECT_FLOAT_EQ(t.MLSSRecycles[0].StageFlow, 10);
    set(1, "METAL_FLOW", "4");
    EXPECT_FLOAT_EQ(t.Operation.rows[0].QMetal, 4);
    std::string text = "7";
    tanks.SetParameterText(t.ID, 1, 11, text, false);  // kinetic 1 on a metal model
    EXPECT_FLOAT_EQ(t.KineticParameters[0], 7);

    // Stages outside the array and texts that are not numbers change nothing.
    const auto before = t.Stages;
    for (std::int16_t stage : {0, 13, -5, 200}) {
        set(stage, "DO_SP", "9");
        set(stage, "KLA_MAX", "9");
        text = "x";
        // A refused read must leave the caller's text as it came, so "x" is both what goes in and
        // what is expected back.
        tanks.SetParameterText(t.ID, stage, 1, text, true);
        EXPECT_EQ(text, "x");
    }
    set(1, "DO_SP", "abc");
    set(1, "DO_SP", "1.5kg");
    // Walks the whole array, not just the four stages in use, so a write that strayed into a spare
    // element is caught as well. It also covers "1.5kg": a number with something after it is
    // refused, not stored as 1.5.
    for (std::size_t s = 0; s < before.size(); ++s)
        EXPECT_EQ(t.Stages[s].DOSetPoint, before[s].DOSetPoint);

    // METAL_FLOW is turned into number 9 whatever the model. Model 20 has its metal flow there and
    // its kinetic 1 at number 11; on model 10 the kinetic parameters already begin at 9, so the
    // same name lands in the first of them.
    auto& k = NewUnit(tanks, 10, 2);
    text = "3";
    tanks.SetNamedValue(k.ID, 1, "METAL_FLOW", 0, text, false);
    EXPECT_FLOAT_EQ(k.KineticParameters[0], 3);  // number 9 is kinetic 1 here

    auto& p = NewUnit(tanks, 5, 2);
    // Number 9 on model 5 is a percentage held within 0 to 100: 150 is stored as 100, -3 as 0, and
    // 42 goes in unchanged.
    for (const auto& [value, stored] : {std::pair{"150", 100.0f}, {"-3", 0.0f}, {"42", 42.0f}}) {
        text = value;
        tanks.SetParameterText(p.ID, 1, 9, text, false);
        EXPECT_FLOAT_EQ(p.PercPInBiomass, stored) << value;
    }
}

// Manual KLa shows in the set points themselves: switching it on puts ManualKLaSetPoint in their
// place, so the old values have to be remembered if switching it off is to bring them back. The
// name is set through stage 1 but acts on the whole tank.
TEST_F(AerationAccessTest, ManualKLaAndTheReadFlag)
{
    ACTSLDGE tanks(services);
    auto& t = NewUnit(tanks, 1, 3);
    t.Stages[0].DOSetPoint = 2;
    // A set point of 0 marks a stage without DO control. The switch must pass it by in both
    // directions, or turning manual KLa off would leave this stage controlled.
    t.Stages[1].DOSetPoint = 0;
    t.Stages[2].DOSetPoint = 1.5f;
    std::string text;
    tanks.SetNamedValue(t.ID, 1, "Manual-KLa", 0, text, true);
    EXPECT_EQ(text, "False");
    text = "True";
    tanks.SetNamedValue(t.ID, 1, "Manual-KLa", 0, text, false);
    EXPECT_EQ(t.Stages[0].DOSetPoint, aeration_access::ManualKLaSetPoint);
    EXPECT_EQ(t.Stages[1].DOSetPoint, 0);
    EXPECT_EQ(t.Stages[2].DOSetPoint, aeration_access::ManualKLaSetPoint);
    tanks.SetNamedValue(t.ID, 1, "manual-kla", 0, text, true);
    EXPECT_EQ(text, "True");
    // Off again, each stage it took over has its set point back, and so its DO control.
    text = "False";
    // The refusal is asked for separately and stores nothing. Here no reason comes back, because
    // the set points of stages 1 and 3 were remembered when the switch went on.
    EXPECT_EQ(tanks.NamedValueRefusal(t.ID, 1, "Manual-KLa", &text), "");
    tanks.SetNamedValue(t.ID, 1, "Manual-KLa", 0, text, false);
    EXPECT_FLOAT_EQ(t.Stages[0].DOSetPoint, 2);
    EXPECT_EQ(t.Stages[1].DOSetPoint, 0);
    EXPECT_FLOAT_EQ(t.Stages[2].DOSetPoint, 1.5f);
    tanks.SetNamedValue(t.ID, 1, "Manual-KLa", 0, text, true);
    EXPECT_EQ(text, "False");
    text = "0.5";
    // A named DO_SP is ignored while a stage is under manual KLa, so 0.5 being stored proves that
    // stage 3 has really left it.
    tanks.SetNamedValue(t.ID, 3, "DO_SP", 0, text, false);
    EXPECT_FLOAT_EQ(t.Stages[2].DOSetPoint, 0.5f) << "a set point that acts again";
    // On and off by number: 1 and 0.
    for (const char* number : {"1", "0"}) {
        text = number;
        tanks.SetNamedValue(t.ID, 1, "Manual-KLa", 0, text, false);
    }
    // Stage 3 must come back with 0.5, not with the 1.5 of the first round: the set points are
    // remembered anew whenever the switch goes on.
    EXPECT_FLOAT_EQ(t.Stages[0].DOSetPoint, 2);
    EXPECT_FLOAT_EQ(t.Stages[2].DOSetPoint, 0.5f);
    // A stage saved under manual KLa has no set point from before to give back: "False" is
    // refused with why, "True" taken.
    t.Stages[0].DOSetPoint = aeration_access::ManualKLaSetPoint;
    text = "False";
    // The message has to name the stage that blocks the change. Matching a part of it leaves the
    // rest of the wording free.
    EXPECT_NE(tanks.NamedValueRefusal(t.ID, 1, "Manual-KLa", &text).find("stage 1 was under manual KLa"),
              std::string::npos);
    text = "True";
    EXPECT_EQ(tanks.NamedValueRefusal(t.ID, 1, "Manual-KLa", &text), "");
    text = "";
    t.Stages[1].MaximumKLaOfStage = 6.5f;
    tanks.SetNamedValue(t.ID, 2, "KLA_MAX", 0, text, true);
    EXPECT_EQ(text, "6.5");
    // The optimiser's number 2 sets the set point without the guard.
    tanks.SetParameter(t.ID, 1, 2, 1.25f);
    // Stage 1 still held the manual KLa marker here. The named DO_SP would have left it alone,
    // while the number replaces it with 1.25.
    EXPECT_FLOAT_EQ(t.Stages[0].DOSetPoint, 1.25f);
}

TEST_F(AerationAccessTest, UsConversionsOfTheSingleAndTextNumbers)
{
    bool usOn = true;
    // The services keep a pointer to the flag, so usOn must outlive the modules that use them.
    services.usUnits = &usOn;
    const bool usWords = true;
    // A converter fixed to US units supplies most expected values. Those checks therefore show
    // which conversion a number goes through, while the volume below is compared with a figure
    // written out.
    const Conversions convert(usWords);
    ACTSLDGE tanks(services);
    auto& t = NewUnit(tanks, 20, 2);
    t.NumberOfMLSSRecycles = 1;
    t.MLSSRecycles[0] = {1, 2, 0};
    tanks.SetParameter(t.ID, 1, 1, 1000);
    // 1000 US gallons of 3.785411 litres make 3.785411 cubic metres.
    EXPECT_NEAR(t.Volume, 3.785411, 1e-5);
    // Wastage and recycle flows in million US gallons per day, as the module's dialogs take them.
    tanks.SetParameter(t.ID, 1, 6, 1);
    EXPECT_FLOAT_EQ(t.Operation.rows[0].WastageFlow, convert.MillionGallonsPerDayToCubicMetresPerHour(1));
    tanks.SetParameter(t.ID, 1, 9, 2);
    EXPECT_FLOAT_EQ(t.MLSSRecycles[0].StageFlow, convert.MillionGallonsPerDayToCubicMetresPerHour(2));
    // The metal dose comes in plain gallons per day, not in millions like the two flows before it;
    // mixing them up would be wrong by a factor of a million.
    tanks.SetParameter(t.ID, 1, 10, 100);
    EXPECT_FLOAT_EQ(t.Operation.rows[0].QMetal, convert.GallonsPerDayToCubicMetresPerHour(100));
    // The tank's text numbers store what they are given.
    std::string text = "5";
    // The two setters count differently: the wastage flow is number 5 as a text but number 6 as a
    // single. A number taken from one must not be handed to the other.
    tanks.SetParameterText(t.ID, 1, 5, text, false);
    EXPECT_FLOAT_EQ(t.Operation.rows[0].WastageFlow, 5);

    OXIDITCH ditches(services);
    auto& d = NewUnit(ditches, 3, 2);
    text = "59";
    ditches.SetParameterText(d.ID, 1, 13, text, false);
    // The ditch's text numbers do convert, unlike the tank's. Number 13 is a temperature here: 59
    // Fahrenheit is (59 - 32) x 5 / 9 = 15 Celsius.
    EXPECT_NEAR(d.KineticParameters[4], 15, 1e-4);
    text = "1";
    ditches.SetParameterText(d.ID, 1, 8, text, false);
    EXPECT_FLOAT_EQ(d.RecirculationFlow, convert.MillionGallonsPerDayToCubicMetresPerHour(1));
    // The ditch compares names exactly.
    text = "2";
    ditches.SetNamedValue(d.ID, 1, "waste", 0, text, false);
    EXPECT_FLOAT_EQ(d.Operation.rows[0].WastageFlow, 0);
}

// The studies' lists name the parameters by the setters' numbers: a study that
// calibrates the metal dose's concentration must move that, not the dose flow.
TEST_F(AerationAccessTest, TheStudiesMetalEntriesSetTheFieldsTheyName)
{
    ACTSLDGE tanks(services);
    OXIDITCH ditches(services);
    // Pairs the name as it stands in a list with a pointer to the field it must move, so one loop
    // can check both fields on either kind of unit.
    struct Entry {
        const char* name;
        float AerationOperationRow::*field;
    };
    const Entry entries[] = {{"Metal flowrate", &AerationOperationRow::QMetal},
                             {"Metal dose concentration", &AerationOperationRow::CMetal}};
    // Each list's entry, through the setter its studies use, on a fresh unit.
    auto check = [&](auto& module, std::int16_t type, std::int16_t model, bool optimisation) {
        const std::vector<std::string> list = optimisation ? calibration::OptimisationParameterList(type, model)
                                                           : calibration::CalibrationParameterList(type, model, false);
        for (const Entry& e : entries) {
            SCOPED_TRACE(std::to_string(type) + " model " + std::to_string(model) + ", " + e.name +
                         (optimisation ? " (optimisation)" : " (calibration)"));
            const auto at = std::find(list.begin(), list.end(), e.name);
            // Inside the lambda this assertion ends the current call of check and not the test, so
            // the remaining models are still tried.
            ASSERT_NE(at, list.end());
            // The setters count from 1 and the list from 0: an entry found at index 8 is number 9.
            const auto number = static_cast<std::int16_t>(at - list.begin() + 1);
            auto& unit = NewUnit(module, model, 2);
            AerationOperationRow& row = unit.Operation.rows.at(0);
            // Both fields start at 1, so a swap fails twice: the named field would still read 1
            // and the other one 7.5.
            row.QMetal = row.CMetal = 1;
            // Each list belongs to one setter, the optimisation list to the single and the
            // calibration list to the text. Crossing them would pick the wrong field, as their
            // numbers differ.
            if (optimisation) {
                module.SetParameter(unit.ID, 1, number, 7.5f);
            } else {
                std::string text = "7.5";
                module.SetParameterText(unit.ID, 1, number, text, false);
            }
            for (const Entry& other : entries)
                EXPECT_FLOAT_EQ(row.*other.field, &other == &e ? 7.5f : 1.0f) << other.name;
        }
    };
    for (std::int16_t model = 20; model <= 28; ++model)
        check(tanks, 500, model, false);
    for (std::int16_t model = 20; model <= 24; ++model)
        check(ditches, 600, model, false);
    check(tanks, 500, 20, true);
    check(ditches, 600, 24, true);
}

TEST_F(AerationAccessTest, StageItemsByModelFamily)
{
    ACTSLDGE tanks(services);
    auto& two = NewUnit(tanks, 2, 3);
    // Results are read from the end slot of a stage, and stages count from 1 here.
    auto& b = two.StageState.At(3, EndSlot);
    b.BOD = 5;
    b.XBOD = 7;
    b.MLSS = 2500;
    // Item 2 on this model is the sum of the two parts, 5 + 7 = 12, and the name "bod" below gives
    // the same sum as text.
    EXPECT_FLOAT_EQ(Number(tanks.GetParameter(two.ID, 3, 2)), 12);
    // An item that a model lacks answers -1 or -999 depending on the item and the model, so a
    // caller cannot test for just one of them.
    EXPECT_FLOAT_EQ(Number(tanks.GetParameter(two.ID, 3, 11)), -1);
    EXPECT_EQ(tanks.GetNamedValue(two.ID, 3, "SS"), "2500");
    EXPECT_EQ(tanks.GetNamedValue(two.ID, 3, "bod"), "12");

    auto& one = NewUnit(tanks, 1, 2);
    one.StageState.At(1, EndSlot).MLSS = 3000;
    EXPECT_EQ(tanks.GetNamedValue(one.ID, 1, "BOD"), "-999");
    EXPECT_EQ(tanks.GetNamedValue(one.ID, 1, "SS"), "3000");
    for (std::int16_t stage : {0, 13, -1, 32767})
        EXPECT_EQ(tanks.GetNamedValue(one.ID, stage, "SS"), "-999") << stage;

    // Item 14 belongs to the stage asked for, while item 16 is the demand of the whole tank: 1 + 2
    // + 3 = 6 from whichever stage it is read.
    auto& b11 = NewUnit(tanks, 11, 3);
    for (int s = 1; s <= 3; ++s)
        b11.StageState.At(s, EndSlot).OxygenDemand = static_cast<float>(s);
    b11.StageState.At(2, EndSlot).AuxiliaryOutputs[0] = 8.5f;
    EXPECT_FLOAT_EQ(Number(tanks.GetParameter(b11.ID, 2, 14)), 8.5f);
    for (std::int16_t stage : {1, 2, 3})
        EXPECT_FLOAT_EQ(Number(tanks.GetParameter(b11.ID, stage, 16)), 6);
    EXPECT_EQ(tanks.GetNamedValue(b11.ID, 1, "OXYGEN-DEMAND"), "6");

    auto& m26 = NewUnit(tanks, 26, 1);
    // Item 111 reaches Comp[17] on model 26, while model 24 has nothing to give for that number.
    m26.StageState.At(1, EndSlot).Comp[17] = 4.25f;
    EXPECT_FLOAT_EQ(Number(tanks.GetParameter(m26.ID, 1, 111)), 4.25f);
    auto& m24 = NewUnit(tanks, 24, 1);
    EXPECT_FLOAT_EQ(Number(tanks.GetParameter(m24.ID, 1, 111)), -999);
    // A biomass COD ratio of 0 answers 0 instead of dividing by it.
    m24.KineticParameters[75] = 0;
    EXPECT_FLOAT_EQ(Number(tanks.GetParameter(m24.ID, 1, 8)), 0);

    // Item 8 is the KLa on model 30, though on model 24 it depends on the biomass ratio. An item
    // number has a meaning only together with the model.
    auto& m30 = NewUnit(tanks, 30, 1);
    m30.StageState.At(1, EndSlot).KLa = 3.5f;
    EXPECT_FLOAT_EQ(Number(tanks.GetParameter(m30.ID, 1, 8)), 3.5f);
    EXPECT_FLOAT_EQ(Number(tanks.GetParameter(m30.ID, 1, 13)), -1);

    OXIDITCH ditches(services);
    auto& d = NewUnit(ditches, 3, 2);
    EXPECT_FLOAT_EQ(Number(ditches.GetParameter(d.ID, 1, 11)), 0);
    // "do" is not "DO" to the ditch, although the tank accepted "bod" for BOD. An unknown name and
    // a stage out of range get the same -999.
    EXPECT_EQ(ditches.GetNamedValue(d.ID, 1, "do"), "-999");
    d.StageState.At(1, EndSlot).Comp[4] = 2;  // DO is Comp5 on this model
    EXPECT_EQ(ditches.GetNamedValue(d.ID, 1, "DO"), "2");
    EXPECT_EQ(ditches.GetNamedValue(d.ID, 99, "DO"), "-999");
}

TEST_F(AerationAccessTest, AirFlowForAKLa)
{
    using aeration_access::AirFlowFromKLa;
    using aeration_access::KLaFromAirFlow;
    EXPECT_EQ(AirFlowFromKLa(0, 1000, 3), 0);
    double last = 0;
    for (double kla : {0.5, 2.0, 5.0, 10.0, 40.0}) {
        // The flow comes back per hour while KLaFromAirFlow takes it per second, hence the
        // division by 3600 below. The way back may miss the target by 0.2 per cent, which is 0.01
        // for a KLa of 5.
        const double q = AirFlowFromKLa(kla, 1000, 3);
        EXPECT_GT(q, last);
        last = q;
        // Within 0.1 per cent of the flow whose KLa is the target.
        EXPECT_NEAR(KLaFromAirFlow(q / 3600, 1000, 3), kla, kla * 0.002) << kla;
    }
}

TEST_F(AerationAccessTest, BlowerBankOfTheFirstTank)
{
    ACTSLDGE tanks(services);
    // The returned references are dropped and both units fetched again once they exist, so no
    // reference is held while the collection grows.
    NewUnit(tanks, 3, 1);
    NewUnit(tanks, 3, 1);
    auto& first = tanks.Units().At(1);
    auto& second = tanks.Units().At(2);
    first.Volume = second.Volume = 1000;
    first.StageState.At(1, EndSlot).KLa = 4;
    second.StageState.At(1, EndSlot).KLa = 4;
    const double each = aeration_access::AirFlowFromKLa(4, 1000, 3);
    // The total covers both tanks, even though it is asked of the second one. Each flow is rounded
    // to float before the sum.
    const double total = static_cast<float>(each) + static_cast<float>(each);
    EXPECT_NEAR(std::stod(tanks.GetNamedValue(second.ID, 1, "TOTAL-AIR-FLOW")), total, total * 1e-5);

    std::string text = "fault";
    // For the blower names the stage argument carries the blower number: 3 is the third blower,
    // although this tank has a single stage. The status is stored in capitals.
    tanks.SetNamedValue(second.ID, 3, "BLOWER-STATUS-ON", 0, text, false);  // goes to the first tank's bank
    EXPECT_EQ(first.BlowerStatus[2], "FAULT");
    EXPECT_EQ(second.BlowerStatus[2], "");
    // With blower 3 at fault the two that still run share the total, half each, and the faulty one
    // answers 0.
    EXPECT_NEAR(std::stod(tanks.GetNamedValue(first.ID, 1, "BLOWER-FLOW")), total / 2, total * 1e-5);
    EXPECT_EQ(tanks.GetNamedValue(first.ID, 3, "BLOWER-FLOW"), "0");
    EXPECT_EQ(tanks.GetNamedValue(first.ID, 3, "BLOWER-STATUS"), "FAULT");
    EXPECT_EQ(tanks.GetNamedValue(first.ID, 1, "BLOWER-STATUS"), "RUNNING");
    // With all three off there is no running blower to divide the total among, so the flow is
    // answered as N/A and not as a number.
    for (std::int16_t blower : {1, 2, 3})
        tanks.SetNamedValue(first.ID, blower, "BLOWER-STATUS-OFF", 0, text, false);
    EXPECT_EQ(tanks.GetNamedValue(first.ID, 1, "BLOWER-FLOW"), "N/A");
    // The text was last set to "fault", yet the blower returns to RUNNING: RESET takes the state
    // from the name and not from the value.
    tanks.SetNamedValue(first.ID, 2, "BLOWER-STATUS-RESET", 0, text, false);
    EXPECT_EQ(first.BlowerStatus[1], "RUNNING");
    text = "";
    tanks.SetNamedValue(first.ID, 2, "BLOWER-STATUS-ON", 0, text, true);
    EXPECT_EQ(text, "RUNNING");
    // A blower outside the bank is refused, never read past.
    for (std::int16_t blower : {0, 4, -1}) {
        text = "STOPPED";
        tanks.SetNamedValue(first.ID, blower, "BLOWER-STATUS-ON", 0, text, false);
        EXPECT_EQ(tanks.GetNamedValue(first.ID, blower, "BLOWER-FLOW"), "-999");
        EXPECT_EQ(tanks.GetNamedValue(first.ID, blower, "BLOWER-STATUS"), "-999");
    }
    // Blower 2 lies inside the bank and must not have picked up the STOPPED meant for blowers 0, 4
    // and -1.
    EXPECT_EQ(first.BlowerStatus[1], "RUNNING");
    EXPECT_EQ(tanks.GetNamedValue(first.ID, 1, "MIXER-STATUS"), "RUNNING");
}

TEST_F(AerationAccessTest, ReportingAndConnectionsDialogs)
{
    ACTSLDGE2 twoFeed(services);
    auto& t = NewUnit(twoFeed, 1, 2);
    // Five links with distinct numbers, so a wrong pick shows. The 12 at index 1 is the second
    // feed, which the dialog leaves out, and the 0 is an open link that keeps its place.
    t.LinkIDs = {11, 12, 13, 0, 15};
    t.Report = 0;
    answers.push_back({[](DialogValues& v) { v[0] = DialogValue(1.0); }, 0});  // Cancel
    // The value was changed before Cancel, so this shows that the record is written after the
    // button is known.
    EXPECT_EQ(twoFeed.EditReporting(t.ID), 0);
    EXPECT_EQ(t.Report, 0);
    answers.push_back({[](DialogValues& v) { v[0] = DialogValue(1.0); }, 1});
    EXPECT_NE(twoFeed.EditReporting(t.ID), 0);
    EXPECT_EQ(t.Report, 1);
    EXPECT_EQ(titles.back(), "Activated sludge reporting");

    twoFeed.ShowConnections(t.ID);
    EXPECT_EQ(titles.back(), "Connections");
    ASSERT_EQ(shownValues.back().size(), 4u);  // the second feed is not shown
    EXPECT_EQ(shownValues.back()[0].number(), 11);
    EXPECT_EQ(shownValues.back()[1].number(), 13);
    EXPECT_EQ(shownValues.back()[2].number(), 0);
    EXPECT_EQ(shownValues.back()[3].number(), 15);
    for (const DialogItem& item : shownItems)
        EXPECT_FALSE(item.ItemEnabled);

    OXIDITCH ditches(services);
    auto& d = NewUnit(ditches, 1, 2);
    answers.push_back({[](DialogValues& v) { v[0] = DialogValue(1.0); }, 1});
    EXPECT_NE(ditches.EditReporting(d.ID), 0);
    EXPECT_EQ(titles.back(), "Oxidation ditch reporting");
}

}  // namespace
}  // namespace velda::frontend::testing
