/*
 * Exercises the dispatch that carries a study's reads, writes and costs to unit modules and flow
 * streams, with recording modules in place of real ones. A fixture holds the modules, streams,
 * clock and unit system, and gives the dispatch callbacks into them, so a test steers it by
 * changing fixture fields and then reads back the recorded calls, messages and influent settings.
 * The tests go from single calls, through the choice of module and the stream determinands, to the
 * loops over parameters, measured points and constraints.
 */
#include "calibration/study_dispatch.h"
#include "frontend/units/stand_in_module.h"

#include "units/framework/unit_module.h"

#include "shell/velda_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace velda::frontend::calibration {
namespace {

// A module that records what reaches it and answers a table of outputs.
class RecordingModule final : public frontend::testing::StandInModule {
public:
    RecordingModule(std::string name, ProcessTypeCode type) : StandInModule(std::move(name), type, "unit") {}

    ParameterValue GetParameter(UnitId unit, std::int16_t stage, std::int16_t number) override
    {
        // The number encodes the address, so a test sees which unit, stage and number arrived: 3,
        // 2 and 7 give "327 mg/l". The trailing unit makes the reader cope with text after the
        // number.
        if (textAnswers)
            return std::to_string(unit * 100 + stage * 10 + number) + " mg/l";
        return output;
    }
    void SetParameter(UnitId unit, std::int16_t stage, std::int16_t number, float value) override
    {
        // std::to_string writes a float with six decimals, hence expected strings such as "set
        // 3/2/4=1.500000".
        calls.push_back("set " + std::to_string(unit) + "/" + std::to_string(stage) + "/" + std::to_string(number) +
                        "=" + std::to_string(value));
    }
    void SetParameterText(UnitId unit, std::int16_t stage, std::int16_t number, std::string& text, bool read) override
    {
        calls.push_back(std::string(read ? "read " : "text ") + std::to_string(unit) + "/" + std::to_string(stage) +
                        "/" + std::to_string(number) + "=" + text);
    }
    // The cost routines' modes: 0 capital, 1 operating, 2 whole-life; another mode leaves the value.
    void CostParameters(UnitId, std::int16_t mode, float& value) override
    {
        // Thrown before the mode is recorded and before value is touched, so a failed cost leaves
        // no trace in modes.
        if (costSettingsMissing)
            throw VeldaError(error_numbers::FileNotFound, "costs.dat");
        // Recorded before the range check, so even a mode outside 0 to 2 would show up here; that
        // is how a test can prove that a cost item never reached the module.
        modes.push_back(mode);
        if (mode >= 0 && mode <= 2)
            value = 1000.0f * (mode + 1);
    }

    std::vector<std::string> calls;
    std::vector<std::int16_t> modes;
    bool costSettingsMissing = false;
    float output = 0;
    bool textAnswers = false;
};

struct Fixture {
    // The transparent std::less<> lets find take the string_view of the lookup without building a
    // string. Each module lives on the heap, so the references that Add returns stay valid while
    // other names are added; adding the same name again destroys the earlier module.
    std::map<std::string, std::unique_ptr<RecordingModule>, std::less<>> modules;
    Flowstreams streams;
    double hours = 0;
    double step = 1;
    bool us = false;
    std::vector<MessageNumber> messages;
    std::vector<std::tuple<LinkId, int, float>> fixed;

    RecordingModule& Add(const std::string& name, ProcessTypeCode type)
    {
        return *(modules[name] = std::make_unique<RecordingModule>(name, type));
    }

    // The callbacks capture this fixture and the streams go in by pointer, so the fixture must
    // outlive the dispatch and stay where it is. Hours, step and the unit system are looked up at
    // each callback, which lets a test change them after the dispatch is built.
    StudyDispatch Dispatch()
    {
        DispatchParts parts;
        parts.moduleNamed = [this](std::string_view name) -> UnitModule* {
            auto it = modules.find(name);
            return it == modules.end() ? nullptr : it->second.get();
        };
        parts.streams = &streams;
        parts.elapsedHours = [this] { return hours; };
        parts.inputStep = [this] { return step; };
        parts.usUnits = [this] { return us; };
        parts.fixInfluent = [this](LinkId link, int setting, float value) { fixed.emplace_back(link, setting, value); };
        parts.message = [this](MessageNumber n) { messages.push_back(n); };
        return StudyDispatch(std::move(parts));
    }
};

TEST(StudyDispatch, UnitCallsReachTheModuleOfTheirType)
{
    Fixture f;
    RecordingModule& as = f.Add("ACTSLDGE", 500);
    as.output = 2.5f;
    const StudyDispatch d = f.Dispatch();
    // The argument order differs between the calls: here it is type, model, unit, stage, number,
    // while SetUnitValue takes unit, model, stage, number, type, value. The text setter and the
    // cost also start with the unit, and the text setter takes no model.
    EXPECT_EQ(d.GetUnitValue(500, 10, 3, 2, 7), 2.5f);
    d.SetUnitValue(3, 10, 2, 4, 500, 1.5f);
    d.SetUnitValueFromText(3, 2, 9, 500, "0.75");
    EXPECT_EQ(d.UnitCost(3, 10, 2, 500), 2000.0f);
    EXPECT_EQ(as.calls, (std::vector<std::string>{"set 3/2/4=1.500000", "text 3/2/9=0.75"}));
    // The cost items 1 capital, 2 operating, 3 net present reach the module as its modes 0, 1, 2;
    // no other item reaches it.
    as.modes.clear();
    EXPECT_EQ(d.UnitCost(3, 10, 1, 500), 1000.0f);
    EXPECT_EQ(d.UnitCost(3, 10, 3, 500), 3000.0f);
    EXPECT_EQ(d.UnitCost(3, 10, 0, 500), 0.0f);
    EXPECT_EQ(d.UnitCost(3, 10, 4, 500), 0.0f);
    // The cleared list holds only what the last four costs sent: items 1 and 3 became modes 0 and
    // 2, and items 0 and 4 left nothing.
    EXPECT_EQ(as.modes, (std::vector<std::int16_t>{0, 2}));
    // Cost settings that cannot be read are said, and the cost is 0.
    as.costSettingsMissing = true;
    EXPECT_EQ(d.UnitCost(3, 10, 2, 500), 0.0f);
    EXPECT_EQ(f.messages, std::vector<MessageNumber>{error_numbers::FileNotFound});
    as.costSettingsMissing = false;
    f.messages.clear();
    // A module that answers with text has it read as a number.
    as.textAnswers = true;
    EXPECT_EQ(d.GetUnitValue(500, 10, 3, 2, 7), 327.0f);
    // A type without a module, or a dash in the table, does nothing and answers 0.
    EXPECT_EQ(d.GetUnitValue(4000, 1, 3, 1, 1), 0.0f);
    // The module exists and would answer 9, so the 0 comes from the dispatch's own table and not
    // from a failed lookup.
    f.Add("HUMUS", 400).output = 9;
    EXPECT_EQ(d.GetUnitValue(400, 1, 1, 1, 1), 0.0f);
    RecordingModule& pid = f.Add("PID", 1000);
    EXPECT_EQ(d.UnitCost(1, 1, 1, 1000), 0.0f);  // the controller costs nothing
    // Although its cost is 0, the controller still takes parameters as text.
    d.SetUnitValueFromText(1, 1, 2, 1000, "3");
    EXPECT_EQ(pid.calls, (std::vector<std::string>{"text 1/1/2=3"}));
    EXPECT_TRUE(f.messages.empty());
}

TEST(StudyDispatch, DigestersByModelAndTheTwoMessages)
{
    Fixture f;
    // Three modules share type 800, so the type alone can't choose; the model, the second argument
    // of GetUnitValue, does. Different outputs show which one answered.
    RecordingModule& m1 = f.Add("BMAD1", 800);
    RecordingModule& m2 = f.Add("BMAD2", 800);
    RecordingModule& other = f.Add("AnaerobicDigestion", 800);
    m1.output = 1;
    m2.output = 2;
    other.output = 3;
    const StudyDispatch d = f.Dispatch();
    EXPECT_EQ(d.GetUnitValue(800, 1, 1, 1, 1), 1.0f);
    EXPECT_EQ(d.GetUnitValue(800, 2, 1, 1, 1), 2.0f);
    EXPECT_EQ(d.GetUnitValue(800, 3, 1, 1, 1), 3.0f);
    // A calibration parameter of any digester is written through the first module.
    d.SetUnitValueFromText(1, 1, 1, 800, "0.4");
    EXPECT_EQ(m1.calls, (std::vector<std::string>{"text 1/1/1=0.4"}));
    EXPECT_TRUE(m2.calls.empty());
    EXPECT_EQ(d.UnitCost(1, 2, 1, 800), 1000.0f);
    // Model 3 and type 850 have no costing: each answers 0 and leaves a message, whereas model 2
    // above is costed as usual.
    EXPECT_EQ(d.UnitCost(1, 3, 1, 800), 0.0f);
    EXPECT_EQ(d.UnitCost(1, 1, 1, 850), 0.0f);
    RecordingModule& box = f.Add("BLACKBOX", 1200);
    d.SetUnitValue(1, 1, 1, 1, 1200, 5);
    EXPECT_TRUE(box.calls.empty());
    // The list is in order of the calls, and its exact match also shows that the digester reads
    // and the text write raised no message.
    EXPECT_EQ(f.messages, (std::vector<MessageNumber>{kCostingNotSupportedMessage, kCostingNotSupportedMessage,
                                                      kBlackBoxSetMessage}));
}

Flowstream Stream(LinkId id, float flow)
{
    Flowstream s;
    s.link.id = id;
    // Every set of values is the same, so the results don't depend on which time of the stream is
    // read.
    for (StreamValues& v : s.Values) {
        v.Flow = flow;
        v.Temperature = 12;
        v.Component[2] = 150;  // soluble BOD
        v.Component[3] = 30;   // soluble inert COD
        v.Component[4] = 50;   // particulate BOD
        v.Component[5] = 20;   // particulate inert COD
        v.Component[6] = 80;   // VSS
        v.Component[7] = 20;   // NVSS
        v.Component[8] = 25;   // ammonia
        v.Component[9] = 4;    // nitrate
        v.Component[10] = 3;   // soluble organic N
        v.Component[11] = 7;   // particulate organic N
    }
    return s;
}

TEST(StudyDispatch, StreamDeterminandsFollowTheCatalogueNumbering)
{
    Fixture f;
    f.streams.append(Stream(5, 100));
    f.hours = 1;
    const StudyDispatch d = f.Dispatch();
    struct Case {
        int number;
        float value;
    };
    // Sums and loads follow from the values in Stream. Number 2 is total BOD, 150 + 50 = 200, and
    // 7 is its load, 200 x 100 / 1000 = 20; 18 is total COD, 150 + 30 + 50 + 20 = 250; 13 is
    // ammonia with both organic nitrogens, 25 + 3 + 7 = 35, without the nitrate. Numbers 0 and 29
    // lie outside the catalogue and give 0.
    const Case cases[] = {
        {1, 100},  {2, 200}, {3, 100}, {4, 25},  {7, 20}, {8, 10},  {9, 2.5f},  {13, 35},   {16, 10}, {18, 250},
        {19, 180}, {20, 70}, {23, 25}, {24, 18}, {25, 7}, {26, 12}, {27, 0.4f}, {28, 3.5f}, {0, 0},   {29, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(d.StreamOutputValue(5, c.number), c.value) << "determinand " << c.number;
    EXPECT_EQ(d.StreamOutputValue(6, 1), 0.0f);  // no such stream
    // No element at all answers -1, which keeps it apart from the 0 of a stream that isn't found.
    EXPECT_EQ(d.CurrentOutputValue(kNoElement, 5, 0, 0, 1, 0), -1.0f);
    EXPECT_FLOAT_EQ(d.CurrentOutputValue(kStreamElement, 5, 0, 0, 7, 0), 20.0f);
    // US units: loads in lb/h, the temperature in degrees F, each converted once.
    f.us = true;
    // 20 kg/h is about 44.09 lb/h and 12 degrees C is 12 x 1.8 + 32 = 53.6 degrees F; a second
    // conversion would give about 97.2 and 128.5. The concentration, number 2, stays at 200.
    EXPECT_NEAR(d.StreamOutputValue(5, 7), 20 / 0.4535923, 1e-3);
    EXPECT_NEAR(d.StreamOutputValue(5, 26), 53.6, 1e-4);
    EXPECT_FLOAT_EQ(d.StreamOutputValue(5, 2), 200.0f);
}

TEST(StudyDispatch, InfluentSettingsAndTrialValues)
{
    Fixture f;
    RecordingModule& as = f.Add("ACTSLDGE", 500);
    const StudyDispatch d = f.Dispatch();
    d.SetValueFromText(kStreamElement, 4, 0, 1, kInfluentTemperature, 0, "18.5");
    d.SetValueFromText(kStreamElement, 4, 0, 1, kInfluentFlow, 0, "250");
    d.SetValueFromText(kStreamElement, 4, 0, 1, 3, 0, "1");
    // Setting 3 is neither temperature nor flow and is dropped. The size is asserted, not just
    // expected, because the next lines index both entries.
    ASSERT_EQ(f.fixed.size(), 2u);
    EXPECT_EQ(f.fixed[0], std::make_tuple(LinkId{4}, kInfluentTemperature, 18.5f));
    EXPECT_EQ(f.fixed[1], std::make_tuple(LinkId{4}, kInfluentFlow, 250.0f));

    // Trial values go to the unit and then to each linked entry, as single-precision text.
    std::vector<OptimParameter> p(2);
    p[0].unitIndex = 1, p[0].stage = 1, p[0].parameter = 11, p[0].processType = 500;
    // The first linked entry counts from 1: first 1 with count 2 covers both entries of links, so
    // the value also goes to unit 7 stage 1 and unit 8 stage 3.
    p[0].links.linked.first = 1, p[0].links.linked.count = 2;
    p[1].unitIndex = 1, p[1].stage = 2, p[1].parameter = 1, p[1].processType = 500;
    const std::vector<LinkedParameterEntry> links{{1, 7, 1}, {1, 8, 3}};
    const std::vector<double> x{0.1, 2.0};
    d.ApplyCalibrationParameters(p, links, x);
    EXPECT_EQ(as.calls,
              (std::vector<std::string>{"text 1/1/11=0.1", "text 7/1/11=0.1", "text 8/3/11=0.1", "text 1/2/1=2"}));
    as.calls.clear();
    // A negative parameter stands for a cost item, here item 3. It is skipped when values are
    // applied, and ComputeCostTerms later writes its cost into y: item 3 is mode 2, which costs
    // 3000. The ordinary value, 4.0, stays as it was.
    p[1].parameter = -3;
    std::vector<double> y{4.0, 0.0};
    d.ApplyOptimisationParameters(p, y);
    EXPECT_EQ(as.calls, (std::vector<std::string>{"set 1/1/11=4.000000"}));
    d.ComputeCostTerms(p, y);
    EXPECT_EQ(y, (std::vector<double>{4.0, 3000.0}));
}

TEST(StudyDispatch, SamplingInterpolatesBetweenIntervalEnds)
{
    Fixture f;
    RecordingModule& as = f.Add("ACTSLDGE", 500);
    const StudyDispatch d = f.Dispatch();
    f.step = 0.5;
    std::vector<CriterionPoint> points(3);
    for (CriterionPoint& p : points)
        p.sourceKind = 1, p.source = 10, p.processType = 500, p.unitIndex = 1, p.stage = 1, p.output = 4;
    points[0].time = 0;    // at the start
    points[1].time = 0.6;  // between 0.5 and 1
    points[2].time = 1.0;  // at an interval end
    // The run's values: 10 at 0 h, 20 at 0.5 h, 40 at 1 h, 80 at 1.5 h.
    const std::pair<double, float> ends[] = {{0, 10}, {0.5, 20}, {1.0, 40}, {1.5, 80}};
    // The same points go in at every interval end, in rising time, because the one at 0.6 h needs
    // the outputs of two calls: 20 + 0.2 x 20 = 24. The call at 1.5 h comes after every point and
    // must leave them unchanged.
    for (const auto& [t, y] : ends) {
        f.hours = t;
        as.output = y;
        d.SampleAtMeasuredTimes(points);
    }
    EXPECT_DOUBLE_EQ(points[0].simulated, 10);
    EXPECT_NEAR(points[1].simulated, 20 + 0.2 * (40 - 20), 1e-5);
    EXPECT_DOUBLE_EQ(points[2].simulated, 40);
}

TEST(StudyDispatch, ConstraintViolationsAddTheirSquares)
{
    Fixture f;
    RecordingModule& as = f.Add("ACTSLDGE", 500);
    const StudyDispatch d = f.Dispatch();
    std::vector<OptConstraint> c(2);
    for (OptConstraint& k : c)
        k.sourceKind = 1, k.source = 10, k.processType = 500, k.unitIndex = 1, k.stage = 1, k.output = 4;
    c[0].lower = 0, c[0].upper = 3;  // 5 lies 2 above it
    c[1].lower = 4, c[1].upper = 6;  // 5 lies inside
    as.output = 5;
    // Each call adds the square of the distance outside the bounds: 5 against an upper bound of 3
    // adds 4, so three calls give 12.
    for (int interval = 0; interval < 3; ++interval)
        d.AccumulateConstraintViolations(c);
    EXPECT_DOUBLE_EQ(c[0].value, 12);
    EXPECT_DOUBLE_EQ(c[1].value, 0);
    as.output = 1;
    d.AccumulateConstraintViolations(c);
    EXPECT_DOUBLE_EQ(c[1].value, 9);  // 3 below the lower bound
}

}  // namespace
}  // namespace velda::frontend::calibration
