// The PID controller's values by number, by name and by command list: the
// limits and gain set either way, the gain list's arithmetic and the values it
// passes on, and "FORCE-MAX", whose set point drives the output up whatever
// the action and the sign of the error.

#include "units/control/pid.h"
#include "frontend/units/framework/stand_in_services.h"
#include "units/framework/named_values.h"

#include <gtest/gtest.h>

namespace velda::frontend::testing {
namespace {

class PidAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services = StandInServices(services);
        services.elapsedHours = [this] { return hours; };
        services.passNamedValue = [this](const std::string& process, const std::string& name, const std::string& text) {
            passed.push_back({process, name, text});
        };
        module = std::make_unique<PID>(services);
        PIDRecord unit;
        unit.ID = 1;
        unit.Model = 1;
        module->Units().Append(unit);
        ASSERT_EQ(module->ResetRunData(), 0);
        Unit().operation.rows = {{{0, 0}, 2}, {{1, 4}, 3}};
    }
    PIDRecord& Unit() { return module->Units().At(1); }
    void Text(std::int16_t number, std::string text, bool read = false)
    {
        last = std::move(text);
        module->SetParameterText(1, 1, number, last, read);
    }

    double hours = 0;
    UnitServices services;
    std::unique_ptr<PID> module;
    std::vector<PassedValue> passed;
    std::string last;
};

TEST_F(PidAccessTest, NumbersSetTheSameValuesByValueAndByText)
{
    module->SetParameter(1, 1, 5, 0.25f);
    EXPECT_FLOAT_EQ(Unit().MinimumOutput, 0.25f);
    Text(5, "0.75");
    EXPECT_FLOAT_EQ(Unit().MinimumOutput, 0.75f);
    Text(6, "12");
    EXPECT_FLOAT_EQ(Unit().MaximumOutput, 12);
    Text(1, "4.5");
    EXPECT_FLOAT_EQ(Unit().operation.rows[0].Setpoint, 4.5f) << "the set point of row 0";
    Unit().GainFactor = 2;
    Text(2, "3");
    EXPECT_FLOAT_EQ(Unit().Gain, 1.5f) << "entered through the gain factor";
    Text(2, "", true);
    EXPECT_EQ(last, "3");
    Text(7, "untouched", true);
    EXPECT_EQ(last, "untouched") << "force-to-limit is a command: reading it says nothing";
    Text(5, "", true);
    EXPECT_EQ(last, "0.75");

    Unit().states[EndSlot].Output = 6.5f;
    EXPECT_EQ(module->GetNamedValue(1, 1, "output"), "6.5");
    EXPECT_EQ(module->GetNamedValue(1, 1, "Pressure"), "0") << "a name outside the list";
    std::string text = "9";
    module->SetNamedValue(1, 1, "max_out", 0, text, false);
    EXPECT_FLOAT_EQ(Unit().MaximumOutput, 9);
    EXPECT_TRUE(module->TakesNamedValue("FORCE-MAX"));
    EXPECT_FALSE(module->TakesNamedValue("Output"));
}

// A set point handed in is taken within what the measured quantity can be: a flow, a level
// or a concentration never below 0, a temperature in degrees down to absolute zero, in the
// degrees the controller shows.
TEST_F(PidAccessTest, ASetPointIsBoundedByWhatItsInputMeasures)
{
    const struct {
        const char* input;  // the display code of what the controller measures
        bool us;
        const char* text;
        const char* says;  // "" where the value is taken
    } cases[] = {
        {"degc", false, "-5", ""},
        {"degc", false, "-273.15", ""},
        {"degc", false, "-274", "SP must be -273.15 °C or more"},
        {"degc", true, "-400", ""},
        {"degc", true, "-460", "SP must be -459.67 °F or more"},
        {"degc", false, "20", ""},
        {"default", false, "-0.5", "SP must be 0 or more"},
        {"m3ph", false, "-1", "SP must be 0 or more"},
        {"m3", true, "-1", "SP must be 0 or more"},
        {"default", false, "2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.us ? " US " : " SI ") + c.text);
        bool us = c.us;
        UnitServices shown = services;
        shown.usUnits = &us;
        PID pid(shown);
        PIDRecord unit;
        unit.ID = 1;
        unit.Model = 1;
        unit.Input = c.input;
        pid.Units().Append(unit);
        const std::optional<CoupledInput> sp = pid.CoupledInputOf(1, 1, "SP");
        ASSERT_TRUE(sp.has_value());
        const std::string why = CoupledInputRefusal(*sp, "SP", c.text);
        if (*c.says == '\0')
            EXPECT_EQ(why, "");
        else
            EXPECT_EQ(why.rfind(c.says, 0), 0u) << why;
    }
}

// The old error is the error the last evaluation acted on: the set point in force less the
// value it measured (the engine's third output), the other way round under the reversed
// error, in the input's units; 0 before the controller has measured anything.
TEST_F(PidAccessTest, TheOldErrorIsTheLastEvaluationsSetPointLessItsMeasurement)
{
    PidState& s = Unit().states[EndSlot];
    EXPECT_EQ(module->GetNamedValue(1, 1, "Old-error"), "0") << "at the defaults, nothing measured";
    s.OldError = 0.75f;  // the time of the last evaluation
    s.OldTime = 1.25f;   // the value it measured
    EXPECT_EQ(module->GetNamedValue(1, 1, "Old-error"), "0.75") << "set point 2 less 1.25";
    hours = 5;
    EXPECT_EQ(module->GetNamedValue(1, 1, "old-error"), "1.75") << "the set point of the row in force at 4 h, 3";
    Unit().Sign = 1;
    EXPECT_EQ(module->GetNamedValue(1, 1, "Old-error"), "-1.75") << "measurement less set point";
    s.OldError = -1;  // off, or measuring nothing
    EXPECT_EQ(module->GetNamedValue(1, 1, "Old-error"), "0");
}

TEST_F(PidAccessTest, TheGainListAddsCapsAndPassesNamedValuesOn)
{
    Unit().Gain = 2.8f;
    Text(2, "{add; 0.5; max; 3}");
    EXPECT_FLOAT_EQ(Unit().Gain, 3);
    Unit().Gain = 1;
    std::string list = "{add; 0.5; max; 3}";
    module->SetNamedValue(1, 1, "GAIN", 0, list, false);
    EXPECT_FLOAT_EQ(Unit().Gain, 1.5f);
    Text(2, " {add; 0.5; max; 3}");
    EXPECT_FLOAT_EQ(Unit().Gain, 1.5f) << "a blank before the brace: the elements match no keyword";
    Text(2, "{process; Tank A; send; 12; parameter; PUMP_RATE; act}");
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].process, "Tank A");
    EXPECT_EQ(passed[0].parameter, "PUMP_RATE");
    EXPECT_EQ(passed[0].value, "12");
    EXPECT_THROW(RunGainList("{add; much}", 1), std::invalid_argument);
    EXPECT_FLOAT_EQ(Unit().Gain, 1.5f);
}

TEST_F(PidAccessTest, ForceMaxDrivesTheErrorUpForEveryActionAndSign)
{
    Text(7, "0");
    EXPECT_FLOAT_EQ(Unit().operation.rows[0].Setpoint, 2) << "0 changes nothing";
    hours = 5;  // the row of 4 h is in force
    for (std::int16_t action : {1, 2})
        for (std::int16_t sign : {0, 1}) {
            Unit().Action = action;
            Unit().Sign = sign;
            Unit().operation.rows[1].Setpoint = 3;
            Text(7, "1");
            const double sp = Unit().operation.rows[1].Setpoint;
            // The engine's error is (set point - measured) times +1 for sign 0 and -1 for sign 1.
            const double error = (sign == 0 ? 1 : -1) * (sp - 2.0);
            EXPECT_GT(error * Unit().Gain, 1e5) << "action " << action << ", sign " << sign;
            EXPECT_FLOAT_EQ(Unit().operation.rows[0].Setpoint, 2) << "only the row in force";
        }
}

}  // namespace
}  // namespace velda::frontend::testing
