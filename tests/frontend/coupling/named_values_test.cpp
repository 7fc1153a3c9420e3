// Named values of the coupling: stream quantities from the current values
// (the start values while the run has not advanced), unit values routed to the
// module by type code, and positions and stages checked before anything is
// indexed with them.

#include "coupling/rqm_named_values.h"
#include "frontend/units/stand_in_module.h"
#include "run/stream_packing.h"
#include "units/framework/unit_module.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

// A module that records what reaches it.
class RecordingModule final : public testing::StandInModule {
public:
    explicit RecordingModule(ProcessTypeCode code) : StandInModule("RECORDING", code, "unit") {}
    std::string GetNamedValue(UnitId id, std::int16_t stage, std::string_view name) override
    {
        calls.push_back("get " + std::to_string(id) + " " + std::to_string(stage) + " " + std::string(name));
        return "2.5";
    }
    void SetNamedValue(UnitId id, std::int16_t stage, std::string_view name, float, std::string& text,
                       bool read) override
    {
        calls.push_back((read ? "read " : "set ") + std::to_string(id) + " " + std::to_string(stage) + " " +
                        std::string(name) + " " + text);
        if (name == "BROKEN")
            throw std::runtime_error("the unit refused");
        if (read)
            text = "7";
    }
    std::vector<std::string> calls;
};

struct NamedValuesFixture : ::testing::Test {
    NamedValuesFixture()
    {
        auto process = [this](const char* name, ProcessTypeCode code, std::int16_t stages, std::int16_t model = 0) {
            FlowsheetProcess p;
            p.name = name;
            p.typeCode = code;
            p.numberOfStages = stages;
            p.model = model;
            p.index = static_cast<std::int16_t>(processes.count() + 1);
            processes.append(p);
        };
        process("Lane", 500, 5);         // 1: get, set, set reads
        process("Primary", 200, 1);      // 2: get only
        process("Ditch", 600, 0);        // 3: set without a read form, no stages
        process("Digester", 800, 1, 2);  // 4: get only for model 3
        process("Gone", 500, 5);         // 5: deleted
        processes[5].deleted = true;

        Flowstream s;
        s.link.id = 4;
        s.link.name = "Effluent";
        s.Values[InitialValues].Flow = 720;
        s.Values[CurrentValues].Flow = 360;
        StreamValues& v = s.Values[CurrentValues];
        for (int k = 1; k <= DeterminandCount; ++k)
            v.Component[k] = static_cast<float>(k);  // determinand k holds k
        v.Temperature = 12;
        v.pH = 7.2f;
        streams.append(s);
        Flowstream gone = s;
        gone.link.deleted = true;
        streams.append(gone);

        NamedValueParts parts;
        parts.processes = &processes;
        parts.streams = &streams;
        parts.moduleFor = [this](ProcessTypeCode code) -> UnitModule* {
            for (auto* m : {&lane, &primary, &ditch, &digester})
                if (m->TypeCode() == code)
                    return m;
            return nullptr;
        };
        parts.elapsedHours = [this] { return elapsed; };
        parts.setStreamInput = [this](int position, const std::string& name, const std::string& text, float factor) {
            streamSets.push_back(std::to_string(position) + " " + name + " " + text + " " + std::to_string(factor));
        };
        parts.readStreamInput = [](int position, const std::string& name) {
            return position == 1 && name == "DISCHARGE" ? std::string("0.2135") : std::string("-999");
        };
        parts.report = [this](const std::string& text) { reports.push_back(text); };
        parts.methaneFraction = [this](LinkId link) { return GasStreamProperty(streams, link, 2); };
        values = std::make_unique<RqmNamedValues>(parts);
    }

    PositionList<FlowsheetProcess> processes;
    Flowstreams streams;
    RecordingModule lane{500}, primary{200}, ditch{600}, digester{800};
    double elapsed = 1;
    std::vector<std::string> streamSets, reports;
    std::unique_ptr<RqmNamedValues> values;
};

TEST_F(NamedValuesFixture, StreamQuantitiesFromTheCurrentValues)
{
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "FLOW"), 360);
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "DISCHARGE"), 0.1f);
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "Temperature"), 12);
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "cod"), 2 + 3 + 4 + 5);  // columns 9 to 12: determinands 2 to 5
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "NH3"), 8);
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "DO"), 13);
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "SS"), 6 + 7);
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "BIOMASS"), 18 + 19 + 20 + 21);
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "ALK"), 26);
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "SUSPENDED_P"), 41 + 42);
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "NITROGEN"), -999);
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "CH4"), -999);  // no gas stream
    // Before the run advances: the start values.
    elapsed = 0;
    EXPECT_FLOAT_EQ(values->GetStreamValue(1, "FLOW"), 720);
    std::int16_t stage = 0;
    // Without a leading blank, as a unit's value reads.
    EXPECT_EQ(values->GetControlValue(ValueKind::Stream, 1, stage, "DISCHARGE"), "0.2");
}

TEST_F(NamedValuesFixture, AGasStreamGivesWhatItsResultsRowsHoldAndItsMethaneByVolume)
{
    // 65 % methane and 35 % carbon dioxide by mole weigh 0.65 x 16 and 0.35 x 44 of 25.8 kg a
    // kilomole: as mass fractions the stream carries 0.4031 methane and 0.5969 carbon dioxide.
    Flowstream gas;
    gas.link.id = 9;
    gas.link.name = "Biogas";
    gas.link.streamType = stream_kind::Gas;
    StreamValues& v = gas.Values[CurrentValues];
    v.Flow = 120;  // kg/h
    v.Temperature = 35;
    v.pH = 1.05f;  // the absolute pressure, bar
    v.Component[3] = static_cast<float>(0.35 * 44 / 25.8);
    v.Component[4] = static_cast<float>(0.65 * 16 / 25.8);
    streams.append(gas);
    const int position = streams.count();
    EXPECT_NEAR(values->GetStreamValue(position, "CH4"), 65, 1e-4);
    EXPECT_FLOAT_EQ(values->GetStreamValue(position, "FLOW"), 120);
    EXPECT_FLOAT_EQ(values->GetStreamValue(position, "DISCHARGE"), 120 / 3600.0f);
    EXPECT_FLOAT_EQ(values->GetStreamValue(position, "PH"), 1.05f);
    EXPECT_FLOAT_EQ(values->GetStreamValue(position, "TEMPERATURE"), 35);
    // Its mass fractions stand where a liquid's concentrations do: they are none of those.
    for (const char* name : {"COD", "VFA", "DISSOLVED_BOD", "SS", "ALK"})
        EXPECT_FLOAT_EQ(values->GetStreamValue(position, name), -999) << name;
}

TEST_F(NamedValuesFixture, PositionsAndStagesOutsideTheWorksAnswerMissing)
{
    std::int16_t stage = 1;
    for (int position : {0, -1, 3, 32767})
        EXPECT_FLOAT_EQ(values->GetStreamValue(position, "FLOW"), -999) << position;
    EXPECT_FLOAT_EQ(values->GetStreamValue(2, "FLOW"), -999);  // a deleted link
    for (int position : {0, 6, -3})
        EXPECT_EQ(values->GetUnitValue(position, stage, "DO"), "-999") << position;
    EXPECT_EQ(values->GetUnitValue(5, stage, "DO"), "-999");  // a deleted unit
    for (std::int16_t s : {6, 32767}) {
        stage = s;
        EXPECT_EQ(values->GetUnitValue(1, stage, "DO"), "-999") << s;
    }
    stage = 2;
    EXPECT_EQ(values->GetUnitValue(3, stage, "X"), "-999");  // a unit without stages has stage 1 only
    EXPECT_EQ(values->GetControlValue(ValueKind::Nothing, 1, stage, "DO"), "-999");

    std::string text = "3";
    values->SetUnitValue(1, "DO_SP", text, 1, 6, false);
    values->SetUnitValue(9, "DO_SP", text, 1, 1, false);
    values->SetStreamValue(3, "FLOW", text, 1, false);
    values->SetStreamValue(2, "FLOW", text, 1, false);
    EXPECT_TRUE(lane.calls.empty());
    EXPECT_TRUE(streamSets.empty());
}

TEST_F(NamedValuesFixture, UnitValuesGoToTheirModule)
{
    std::int16_t stage = 0;
    EXPECT_EQ(values->GetUnitValue(1, stage, "MLSS"), "2.5");
    EXPECT_EQ(stage, 1);  // 0 is taken as 1, in the caller's variable too
    stage = 5;
    EXPECT_EQ(values->GetControlValue(ValueKind::Unit, 1, stage, "DO"), "2.5");
    EXPECT_EQ(lane.calls, (std::vector<std::string>{"get 1 1 MLSS", "get 1 5 DO"}));
    stage = 1;
    EXPECT_EQ(values->GetUnitValue(4, stage, "GAS"), "-999");  // a digester on a model other than 3
    EXPECT_TRUE(digester.calls.empty());

    std::string text = "1.5";
    values->SetControlValue(text, ValueKind::Unit, 1, "DO_SP", 1, 2, false);
    values->SetUnitValue(2, "ANY", text, 1, 1, false);  // a primary tank takes no named values
    EXPECT_TRUE(primary.calls.empty());
    // A read through a setter with a read form answers and changes nothing; one without is not called.
    values->SetUnitValue(1, "DO_SP", text, 1, 2, true);
    EXPECT_EQ(text, "7");
    values->SetUnitValue(3, "DO_SP", text, 1, 1, true);
    EXPECT_TRUE(ditch.calls.empty());
    EXPECT_EQ(lane.calls.back(), "read 1 2 DO_SP 1.5");

    // A failure in the module is reported and the caller goes on.
    text = "9";
    values->SetUnitValue(1, "BROKEN", text, 1, 1, false);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Calling process code 500 ID 1 parameter BROKEN Value 9"), std::string::npos);
}

TEST_F(NamedValuesFixture, StreamSetsGoToTheInputAndReadsAnswerItsValueInForce)
{
    std::string text = "0.25";
    values->SetControlValue(text, ValueKind::Stream, 1, "DISCHARGE", 2, 1, false);
    EXPECT_EQ(streamSets, (std::vector<std::string>{"1 DISCHARGE 0.25 2.000000"}));
    // A read is the input's value, not 0: handed back, it would set the flow to nothing.
    values->SetControlValue(text, ValueKind::Stream, 1, "DISCHARGE", 1, 1, true);
    EXPECT_EQ(text, "0.2135");
    EXPECT_EQ(streamSets.size(), 1u);
}

TEST_F(NamedValuesFixture, NamesResolveToLiveUnitsFirstThenStreams)
{
    RecordData item;
    item.sUnit = "lane";
    values->Resolve(item);
    EXPECT_EQ(item.iType, ValueKind::Unit);
    EXPECT_EQ(item.iUnit, 1);
    item.sUnit = "EFFLUENT";
    values->Resolve(item);
    EXPECT_EQ(item.iType, ValueKind::Stream);
    EXPECT_EQ(item.iUnit, 1);
    item.sUnit = "Gone";
    values->Resolve(item);
    EXPECT_EQ(item.iType, ValueKind::Nothing);
    EXPECT_EQ(MeasurementUnitOf("discharge"), "[M3/S]");
    EXPECT_EQ(MeasurementUnitOf("pH"), "[PH]");
    EXPECT_EQ(MeasurementUnitOf("TEMPERATURE"), "[DEG.C]");
    EXPECT_EQ(MeasurementUnitOf("VOLUME"), "[M3]");
    EXPECT_EQ(MeasurementUnitOf("COD"), "[MG/L]");
    for (const char* alkalinity : {"ALKALINITY", "alk", "CaCO3"})
        EXPECT_EQ(MeasurementUnitOf(alkalinity), "[MOL/M3]") << alkalinity;
}

}  // namespace
}  // namespace velda::frontend
