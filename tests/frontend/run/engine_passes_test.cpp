// The engine passes against an engine that records its calls: registration of
// the ambient unit and the settler, the controls, the release call of every run
// after the first, the status messages, the rebuild that a parameter setter
// asks for, and the look-ups of engine process numbers.

#include "frontend/run/engine_pass_fixture.h"
#include "frontend/units/stand_in_module.h"
#include "frontend/shell/temp_folder.h"

#include "works/industry.h"
#include "influent/influent.h"
#include "run/run_views.h"
#include "run/engine_refusal.h"
#include "run/engine_wiring.h"
#include "units/framework/state_slots.h"
#include "units/framework/unit_module.h"
#include "works/flowsheet_lists.h"

#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>

#include <array>

namespace velda::frontend::testing {
namespace {

using Fields = std::array<std::int32_t, 11>;

TEST(EnginePasses, AWorksOfOnlyTheAmbientUnitRegistersOneProcess)
{
    PassWorld w;
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);

    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 1);
    EXPECT_EQ(a.processTable[0].fields, (Fields{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 30000}));
    EXPECT_TRUE(a.processMap.empty()) << "the ambient unit has no map entry";
    EXPECT_EQ(w.recorder.orderCounts, std::vector<std::int32_t>{1});
    // The default year: 12 records, 3 + 7 x 12 values.
    ASSERT_EQ(a.parameters.count, 87);
    EXPECT_EQ(a.parameters.values[0], 12);
    EXPECT_EQ(a.states.count, 0);
    EXPECT_EQ(a.outputs.count, 0);

    // Pass 2 reaches the same record and gives it the first operation value.
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    EXPECT_EQ(a.processCount, 1);
    EXPECT_EQ(a.processTable[0].field(process_field::Operation), 1);

    // Without states, outputs or operation values the engine still gets one-element arrays and counts of 1.
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    ASSERT_EQ(w.dll->CallEngineInterval(), 0);
    ASSERT_EQ(w.recorder.calls.size(), 1u);
    const RecordingEngine::Call& call = w.recorder.calls[0];
    EXPECT_EQ(call.processes, 1);
    EXPECT_EQ(call.states, 1);
    EXPECT_EQ(call.outputs, 1);
    EXPECT_EQ(call.operations, 1);
    EXPECT_EQ(call.parameters, 87);
    EXPECT_EQ(call.start, 0);
    EXPECT_EQ(call.end, 0.25);
}

TEST(EnginePasses, TheSettlerFollowsTheAmbientUnitWithItsOwnSlices)
{
    PassWorld w;
    SECONDRY& settler = w.AddSettler();
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);

    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 2);
    EXPECT_EQ(w.dll->StreamCount(), 3);
    EXPECT_EQ(w.recorder.orderCounts, std::vector<std::int32_t>{2});
    // Links 11, 12 and 13 are streams 1 to 3; the parameters follow the ambient unit's 87.
    EXPECT_EQ(a.processTable[1].fields, (Fields{1, 0, 0, 2, 3, 0, 88, 0, 1, 1, 711}));
    ASSERT_EQ(a.processMap.size(), 1u);
    EXPECT_EQ(a.processMap[0].process, 2);
    EXPECT_EQ(a.processMap[0].unitId, 4);
    EXPECT_EQ(a.processMap[0].typeCode, 700);

    // The engine's layout of model 711: 15 parameters, 46 values per layer and the wastage integral.
    ASSERT_EQ(a.parameters.count, 87 + VELDA_SETTLER3_PARAMETERS);
    const double parameters[VELDA_SETTLER3_PARAMETERS] = {
        400, 1600, 3, 1 /* Int(0.5 + 3 x 1.5 / 4) */, 9.15f, 0.00058f, 0.029f, 8.0f, 0.001f, 350, 0, 0, 1, 0.01f, 24};
    for (int i = 0; i < VELDA_SETTLER3_PARAMETERS; ++i)
        EXPECT_DOUBLE_EQ(a.parameters.values[static_cast<std::size_t>(87 + i)], parameters[i]) << "parameter " << i + 1;
    ASSERT_EQ(a.states.count, 3 * VELDA_SETTLER3_LAYER_VALUES + 1);
    const auto layerValue = [&](int layer, int value) {
        return a.states.values[static_cast<std::size_t>((layer - 1) * VELDA_SETTLER3_LAYER_VALUES + value - 1)];
    };
    EXPECT_EQ(layerValue(2, VELDA_SETTLER3_VOLATILE_SOLIDS), 3000);
    EXPECT_EQ(layerValue(3, VELDA_SETTLER3_NON_VOLATILE_SOLIDS), 1500);
    EXPECT_EQ(layerValue(1, VELDA_SETTLER3_OXYGEN), 2);
    EXPECT_EQ(layerValue(1, VELDA_SETTLER3_NON_SETTLEABLE), 10);
    EXPECT_EQ(layerValue(3, VELDA_SETTLER3_LAYER_TEMPERATURE), 15);
    ASSERT_EQ(a.outputs.count, 2);
    EXPECT_EQ(a.outputs.values, (std::vector<double>{0, 0.25}));

    // Pass 2: the settler's operation slice starts the array (the ambient unit has none).
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    EXPECT_EQ(a.processTable[0].field(process_field::Operation), 1);
    EXPECT_EQ(a.processTable[1].field(process_field::Operation), 1);
    ASSERT_GE(a.operation.count, VELDA_SETTLER3_OPERATIONS);
    EXPECT_EQ(a.operation.values[0], -400) << "a fixed return flow goes as its negative";

    // Pass 3 reads the engine's states into the current slot.
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    ASSERT_EQ(w.dll->CallEngineInterval(), 0);
    EXPECT_EQ(settler.Units().At(1).layers.At(2, EndSlot).VolSol, 3001.0f);
    EXPECT_EQ(settler.Units().At(1).wastage[EndSlot].IntegralWastageError, 1.0f);
    EXPECT_EQ(static_cast<std::size_t>(a.states.count), a.states.values.size());
}

TEST(EnginePasses, AModuleRegisteredAfterARunTakesPartInTheNextRunsThreePasses)
{
    // The passes find each row's module once and keep it: a module the registry gains
    // after a run must still be registered, packed and read back in the next.
    PassWorld w;
    ASSERT_EQ(w.Step(), 0);
    ASSERT_EQ(w.dll->Arrays().processCount, 1);

    SECONDRY& settler = w.AddSettler();
    w.NewRun();
    ASSERT_EQ(w.Step(), 0);
    const EngineArrays& a = w.dll->Arrays();
    ASSERT_EQ(a.processCount, 2);
    EXPECT_EQ(a.processTable[1].fields[10], 711);
    EXPECT_EQ(a.operation.values[0], -400) << "pass 2 packs the settler's operation";
    EXPECT_EQ(settler.Units().At(1).layers.At(2, EndSlot).VolSol, 3001.0f) << "pass 3 reads its states back";
}

TEST(EnginePasses, AModuleWhoseOnlyUnitIsDeletedAppendsNothing)
{
    PassWorld w;
    SECONDRYRecord unit = Settler();
    unit.Deleted = FlagTrue;
    w.AddSettler(unit);
    ASSERT_EQ(w.Step(), 0);
    const EngineArrays& a = w.dll->Arrays();
    EXPECT_EQ(a.processCount, 1);
    EXPECT_EQ(a.parameters.count, 87);
    EXPECT_EQ(a.states.count, 0);
    EXPECT_EQ(a.outputs.count, 0);
    EXPECT_EQ(a.operation.count, 0);
    EXPECT_EQ(w.recorder.orderCounts, std::vector<std::int32_t>{1});
    EXPECT_EQ(w.recorder.calls.back().processes, 1);
}

TEST(EnginePasses, AModelTheSettlerDoesNotKnowStopsThePassBeforeOrder)
{
    PassWorld w;
    SECONDRYRecord unit = Settler();
    unit.Model = 99;
    w.AddSettler(unit);
    EXPECT_EQ(w.dll->BuildEngineArrays(), 32094);
    EXPECT_TRUE(w.recorder.orderCounts.empty());
}

TEST(EnginePasses, ControlsAreLaidOutAsTheEngineReadsThem)
{
    PassWorld w;
    w.dll->RealControl().fill(7.5);
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);

    // The recycle bound is always 10, whatever the run stores (37 here).
    EXPECT_EQ(w.dll->IntegerControl(), (std::array<std::int32_t, 6>{0, -1, 0, 0, 1, 10}));
    const std::array<double, 11> expected = {0.001f, 0.01f, 0, 2.777778E-07f, 0.25f, 0, 0.6f, 0.8f, 12, 0.01f, 0};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(w.dll->RealControl()[i], expected[i]) << "element " << i + 1;
    // No compound property set: elements 12 to 211 keep what they held.
    for (std::size_t i = 11; i < VELDA_REAL_CONTROL_LENGTH; ++i)
        ASSERT_EQ(w.dll->RealControl()[i], 7.5) << "element " << i + 1;

    // A method the engine does not know still goes as the run stores it.
    w.run.IntegrationMethod = 33;
    w.run.RecycleCalculation = 0;
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);
    EXPECT_EQ(w.dll->IntegerControl(), (std::array<std::int32_t, 6>{33, -1, 0, 0, 0, 10}));
}

TEST(EnginePasses, EveryRunAfterTheFirstReleasesTheEngineOnceBeforeItsFirstCall)
{
    PassWorld w;
    w.AddSettler();
    ASSERT_EQ(w.Step(), 0);
    ASSERT_EQ(w.Step(), 0);
    std::vector<std::int32_t> modes;
    for (const auto& call : w.recorder.calls)
        modes.push_back(call.mode);
    EXPECT_EQ(modes, (std::vector<std::int32_t>{-1, -2}));
    EXPECT_EQ(w.recorder.calls[1].start, 0.25);
    EXPECT_EQ(w.recorder.calls[1].end, 0.5);

    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE(run);
        w.recorder.calls.clear();
        w.NewRun();
        ASSERT_EQ(w.Step(), 0);
        ASSERT_EQ(w.Step(), 0);
        modes.clear();
        for (const auto& call : w.recorder.calls)
            modes.push_back(call.mode);
        EXPECT_EQ(modes, (std::vector<std::int32_t>{0, -1, -2}));
        // The release call has the arrays of the new run.
        EXPECT_EQ(w.recorder.calls[0].processes, 2);
        EXPECT_EQ(w.recorder.calls[0].start, 0);
    }
}

// The start evaluated for the results step at hour 0: one call of no length at the run's
// start whose feeds hold the values the first interval starts from, its streams and unit
// states taken as the current ones; then the engine's arrays, stream table and controls
// are as pass 1 left them, so that the first interval is the run's start call from the
// start states, as it was without the evaluation.
TEST(EnginePasses, TheStartIsEvaluatedAndTheFirstIntervalStillStartsTheRunFromItsStartStates)
{
    // An output pass that writes the effluent's particulate inert organic nitrogen.
    struct Evaluating : RecordingEngine {
        std::int32_t effluent = 0;
        std::vector<double> startBlockFlows;
        void K5404(double* tStart, double* tEnd, std::int32_t* nProcesses, std::int32_t* nStreams, std::int32_t* nFeeds,
                   std::int32_t* nStates, std::int32_t* nOutputs, std::int32_t* nParameters, std::int32_t* nOperations,
                   std::int32_t* nInfluent, std::int32_t* order, std::int32_t* processes, std::int32_t* feedTable,
                   double* influent, double* parameters, double* operations, double* streamTable, double* states,
                   double* outputs, std::int32_t* integerControl, double* realControl) override
        {
            if (integerControl[1] != 0) {
                startBlockFlows.push_back(*nFeeds > 0 ? influent[0] : -1);
                streamTable[(effluent - 1) * VELDA_STREAM_RECORD_LENGTH + VELDA_SR_XNDON - 1] = 7.0 + *tEnd;
            }
            RecordingEngine::K5404(tStart, tEnd, nProcesses, nStreams, nFeeds, nStates, nOutputs, nParameters,
                                   nOperations, nInfluent, order, processes, feedTable, influent, parameters,
                                   operations, streamTable, states, outputs, integerControl, realControl);
        }
    } engine;
    PassWorld w(&engine);
    SECONDRY& settler = w.AddSettler();
    w.feeds.feedCount = 1;
    w.feeds.feedTable = {1, 1, 1};
    w.feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    w.feeds.influentData[0] = 100;                           // the start block's flow
    w.feeds.influentData[VELDA_STREAM_RECORD_LENGTH] = 200;  // the end block's
    w.NewRun();
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);
    ASSERT_EQ(w.streams.FindStreamOfLink(12, engine.effluent), 0);
    const std::vector<double> states = w.dll->Arrays().states.values;
    const std::vector<double> table = w.dll->Streams().values();
    const auto integers = w.dll->IntegerControl();
    const auto reals = w.dll->RealControl();

    ASSERT_EQ(w.dll->EvaluateStart(), 0) << w.dll->StatusDetail();
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].mode, -1);
    EXPECT_EQ(engine.calls[0].start, 0.0);
    EXPECT_EQ(engine.calls[0].end, 0.0);
    EXPECT_EQ(engine.startBlockFlows[0], 200) << "the feed's first block holds what its second holds";
    const Flowstream* effluent = nullptr;
    for (const Flowstream& s : w.streams.Streams())
        if (s.ID() == 12)
            effluent = &s;
    ASSERT_NE(effluent, nullptr);
    EXPECT_EQ(effluent->Values[CurrentValues].Component[40], 7.0f) << "the evaluation's streams are current";
    EXPECT_EQ(settler.Units().At(1).layers.At(2, EndSlot).VolSol, 3001.0f) << "and its unit states";
    EXPECT_EQ(w.dll->Arrays().states.values, states);
    EXPECT_EQ(w.dll->Streams().values(), table);
    EXPECT_EQ(w.dll->IntegerControl(), integers);
    EXPECT_EQ(w.dll->RealControl(), reals);

    // The first interval: no release call after the evaluation (a plug-in would see a run
    // end), the run started from its start states.
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    ASSERT_EQ(w.dll->CallEngineInterval(), 0);
    ASSERT_EQ(engine.calls.size(), 2u);
    EXPECT_EQ(engine.calls[1].mode, -1);
    EXPECT_EQ(engine.calls[1].end, 0.25);
    EXPECT_EQ(engine.startBlockFlows[1], 100);
    EXPECT_EQ(settler.Units().At(1).layers.At(2, EndSlot).VolSol, 3001.0f) << "one move from the start states";

    // The next run releases the first once, before its own evaluation, and none after it.
    w.NewRun();
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);
    ASSERT_EQ(w.dll->EvaluateStart(), 0) << w.dll->StatusDetail();
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    ASSERT_EQ(w.dll->CallEngineInterval(), 0);
    std::vector<std::int32_t> modes;
    for (const auto& call : engine.calls)
        modes.push_back(call.mode);
    EXPECT_EQ(modes, (std::vector<std::int32_t>{-1, -1, 0, -1, -1}));
}

TEST(EnginePasses, StatusWordsMapToTheirMessages)
{
    struct Case {
        std::int32_t method;
        std::int32_t status;
        MessageNumber message;
    };
    const Case cases[] = {
        {0, 2, 0},      {0, -2, 0},    {5, 3, 32086}, {5, 4, 32085},  {5, 5, 32084},   {5, 1, 32083},
        {5, -1, 32083}, {5, 0, 32083}, {5, 7, 32083}, {-1, 2, 32087}, {-1, -2, 32087}, {-1, 3, 32087},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineOutcomeMessage(c.method, c.status), c.message) << c.method << ", " << c.status;

    // Through the call: a failed call runs no pass 3, and the status word is as it was
    // before it, so that the interval made again is the same call (here the run's start).
    const std::pair<std::int32_t, MessageNumber> failures[] = {{3, 32086}, {4, 32085}, {5, 32084}, {9, 32083}};
    for (const auto& [status, message] : failures) {
        SCOPED_TRACE(status);
        PassWorld w;
        SECONDRY& settler = w.AddSettler();
        w.recorder.answer = status;
        EXPECT_EQ(w.Step(), message);
        EXPECT_EQ(w.dll->IntegerControl()[1], -1);
        EXPECT_EQ(settler.Units().At(1).layers.At(2, EndSlot).VolSol, 3000.0f) << "pass 3 did not run";
    }
    PassWorld w;
    w.recorder.unknownMethod = true;
    EXPECT_EQ(w.Step(), 32087);
}

// A unit the engine refuses by its row of the process table is told by its name and
// what to look at; the engine's slices are not named, and lines of other refusals stand.
TEST(EnginePasses, ARefusedRowIsToldByItsUnit)
{
    const std::vector<ProcessMapEntry> map = {{1, 0, 0}, {2, 1, 700}, {3, 1, 500}};
    const RefusedUnitName names = [](std::int32_t type, std::int32_t unit) {
        return type == 500 && unit == 1 ? std::string("Lane 1") : std::string();
    };
    struct Case {
        const char* said;
        const char* told;
    };
    for (const Case& c : {
             Case{"Refused: unit 3 of the ProcessTable (model code 530) does not fit its slices, or its settings "
                  "index outside them",
                  "Refused: the unit \"Lane 1\": the engine cannot run it on its data as they stand. Look in its "
                  "dialogs for a stage, layer or zone of no volume or area"},
             Case{"Refused: unit 3 of the ProcessTable names a stream outside 0 to 9",
                  "Refused: the unit \"Lane 1\": a port of it is joined to no stream"},
             Case{"Refused: unit 2 of the ProcessTable has the model code 777, which is no model of the engine",
                  "Refused: the unit number 1 of type 700: its model is none the engine runs"},
             Case{"Refused: unit 3 of the ProcessTable starts a slice outside its array",
                  "Refused: the unit \"Lane 1\": the program laid its data out for the engine wrongly"},
             Case{"Refused: unit 9 of the ProcessTable starts a slice outside its array",
                  "Refused: unit 9 of the ProcessTable starts a slice outside its array"},
             Case{"Refused: the relative tolerance is not a number", "Refused: the relative tolerance is not a number"},
         }) {
        const std::string told = TellRefusedUnits(c.said, map, names);
        EXPECT_EQ(told.rfind(c.told, 0), 0u) << told;
        if (std::string(c.said).find(" 9 ") == std::string::npos)
            EXPECT_EQ(told.find("slice"), std::string::npos) << told;
    }
    // Every line is told on its own, the line ends kept.
    EXPECT_EQ(
        TellRefusedUnits("one\r\nRefused: unit 3 of the ProcessTable names a stream outside 0 to 9\r\n", map, names)
            .substr(0, 39),
        "one\r\nRefused: the unit \"Lane 1\": a port");
}

// Insufficient memory says what the work arrays needed, and every failure what the engine's run said.
TEST(EnginePasses, AFailedCallCarriesTheWorkAreaAndTheEngineMessages)
{
    EXPECT_EQ(EngineFailureDetail(32086, "", 8.05e9),
              "The integrator's work arrays for this works and method need 8.1 GB. A method that keeps less (a "
              "banded or explicit one), or fewer stages or units, may fit.");
    EXPECT_EQ(EngineFailureDetail(32086, "", 2.5e6).substr(0, 66),
              "The integrator's work arrays for this works and method need 2.5 MB");
    EXPECT_EQ(EngineFailureDetail(32085, "DVODE: step too small \n\nat t = 1.5\n", 8e9),
              "The engine reported:\r\nDVODE: step too small\r\nat t = 1.5\r\n");
    EXPECT_EQ(EngineFailureDetail(32086, "", 0), "");

    PassWorld w;
    w.AddSettler();
    w.recorder.answer = 3;
    w.recorder.workAreaBytes = 4e9;
    w.recorder.messages = "RADAU5: storage for 100000 states refused";
    EXPECT_EQ(w.Step(), 32086);
    EXPECT_NE(w.dll->StatusDetail().find("need 4.0 GB."), std::string::npos) << w.dll->StatusDetail();
    EXPECT_NE(w.dll->StatusDetail().find("\r\n\r\nThe engine reported:\r\nRADAU5: storage for 100000 states refused"),
              std::string::npos)
        << w.dll->StatusDetail();
    // A good call clears what the last failure said.
    w.recorder.answer = 2;
    w.recorder.messages.clear();
    w.Step();
    EXPECT_EQ(w.dll->StatusDetail(), "");
}

// The engine answers status 3 for a setting it refuses as for storage it lacks; a call
// whose messages name a refusal is told as that refusal, whatever the work arrays need,
// and one that names none stays the want of memory.
TEST(EnginePasses, ARefusedInputIsToldAsTheRefusalNotAsInsufficientMemory)
{
    const std::pair<const char*, MessageNumber> cases[] = {
        {"Refused: the minimum step is above the maximum step", EngineInputRefused},
        {"K5404: start\nRefused: the call's times cannot be reached with the largest step allowed", EngineInputRefused},
        {"RADAU5: storage for 100000 states refused", EngineInsufficientMemory},
        {"", EngineInsufficientMemory},
    };
    for (const auto& [said, message] : cases) {
        SCOPED_TRACE(said);
        PassWorld w;
        w.AddSettler();
        w.recorder.answer = 3;
        w.recorder.workAreaBytes = 4e9;
        w.recorder.messages = said;
        EXPECT_EQ(w.Step(), message);
        const std::string detail = w.dll->StatusDetail();
        EXPECT_EQ(detail.find("need 4.0 GB") != std::string::npos, message == EngineInsufficientMemory) << detail;
        if (message == EngineInputRefused) {
            const std::string refusal = std::string(said).substr(std::string(said).find("Refused: "));
            EXPECT_NE(detail.find("The engine reported:\r\n"), std::string::npos) << detail;
            EXPECT_NE(detail.find(refusal), std::string::npos) << detail;
        }
    }
}

// A start call refused with status 3 while a unit's port has no link names that
// port, with what the engine said; the same status later in the run, or with
// every port linked, is the engine's want of memory.
TEST(EnginePasses, AStartRefusedForAPortWithoutALinkNamesThePort)
{
    const std::string port = "Unit 'FST 1', outlet 'Return sludge' has no stream.";
    for (const bool unlinked : {true, false}) {
        PassWorld w;
        w.AddSettler();
        w.services.unlinkedPort = [&] { return unlinked ? port : std::string(); };
        w.dll = std::make_unique<DLL>(w.run, w.recorder, w.registry, w.ambient, w.streams, w.services);
        w.recorder.answer = 3;
        w.recorder.workAreaBytes = 4e9;
        w.recorder.messages = "SECOND: outlet 2 of process 2 is stream 0";
        EXPECT_EQ(w.Step(), unlinked ? StreamNotFound : EngineInsufficientMemory);
        if (unlinked)
            EXPECT_EQ(w.dll->StatusDetail(),
                      port + "\r\n\r\nThe engine reported:\r\nSECOND: outlet 2 of process 2 is stream 0\r\n");
    }
    PassWorld w;
    w.AddSettler();
    w.services.unlinkedPort = [&] { return port; };
    w.dll = std::make_unique<DLL>(w.run, w.recorder, w.registry, w.ambient, w.streams, w.services);
    w.recorder.answer = 2;
    ASSERT_EQ(w.Step(), 0);
    w.recorder.answer = 3;
    EXPECT_EQ(w.Step(), EngineInsufficientMemory);
}

// A step that fails its error test names the unit whose states the engine weighed heaviest.
TEST(EnginePasses, AFailedStepNamesTheUnitWhoseStatesFailMost)
{
    PassWorld w;
    SECONDRY& settler = w.AddSettler();
    w.recorder.answer = 4;
    w.recorder.failedStates = {{2, std::numeric_limits<double>::infinity()}, {1, 3.0}};
    EXPECT_EQ(w.Step(), 32085);
    const std::string name = settler.Units().At(1).Name;
    EXPECT_EQ(w.dll->StatusDetail().rfind("The step failed at unit '" + name +
                                              "': its states fail the error test most (a state or its rate is "
                                              "not a number).",
                                          0),
              0u)
        << w.dll->StatusDetail();
    // A process that stands for no unit (the ambient conditions) names nothing.
    w.recorder.answer = 5;
    w.recorder.failedStates = {{1, 2.0}};
    EXPECT_EQ(w.Step(), 32084);
    EXPECT_EQ(w.dll->StatusDetail().find("The step failed"), std::string::npos) << w.dll->StatusDetail();
}

// A failed integration's message is headed by what ended it, as the engine tells it: a
// spent budget, rates not finite or a fixed step beyond its stability is no accuracy
// missed at the smallest step, whatever status the method gave, and fails no error test.
TEST(EnginePasses, AFailedIntegrationIsHeadedByItsCause)
{
    struct Case {
        std::int32_t answer, cause;
        MessageNumber message;
        const char* headline;
        const char* states;
    };
    for (const Case c : {Case{5, VELDA_STOP_WORK_BUDGET, 32084, "Work budget spent", "move fastest"},
                         Case{4, VELDA_STOP_WORK_BUDGET, 32084, "Work budget spent", "move fastest"},
                         Case{4, VELDA_STOP_NOT_FINITE, 32084, "Rates not finite", "move fastest"},
                         Case{5, VELDA_STOP_STABILITY, 32084, "Step outside the stability interval", "move fastest"},
                         Case{4, VELDA_STOP_SMALLEST_STEP, 32085, "Tolerance too tight for DLL", "fail the error"},
                         Case{5, VELDA_STOP_SMALLEST_STEP, 32084, "HMIN too small for DLL", "fail the error"},
                         Case{5, VELDA_STOP_UNKNOWN, 32084, "HMIN too small for DLL", "fail the error"}}) {
        SCOPED_TRACE(std::to_string(c.answer) + " " + std::to_string(c.cause));
        PassWorld w;
        w.AddSettler();
        w.recorder.answer = c.answer;
        w.recorder.stopCause = c.cause;
        w.recorder.failedStates = {{2, 40.0}};
        EXPECT_EQ(w.Step(), c.message);
        const std::string kind = w.dll->StatusKind();
        MessageContext context;
        context.kind = kind;
        const std::string box = ComposeMessage(MessageCatalogue::Standard(), c.message, context).boxText;
        EXPECT_EQ(box.rfind("UNEXPECTED ERROR\n\n" + std::string(c.headline), 0), 0u) << box;
        EXPECT_NE(w.dll->StatusDetail().find(std::string("': its states ") + c.states), std::string::npos)
            << w.dll->StatusDetail();
    }
}

// A stand-in parameter setter: each unit registers as many states as it is told
// and asks for a rebuild in every pass 2; a changed target can make it register
// extra processes.
class StandInSetter final : public StandInModule {
public:
    StandInSetter() : StandInModule("ParamSetter", 5400) {}
    std::int32_t states = 2;
    std::int32_t units = 1;
    std::int32_t extraProcesses = 0;
    int packedStateSet = -1;      // the state set of the last registration
    bool raiseInRebuild = false;  // a registration during the run raises

    std::int32_t UnitCount() const override { return units; }

    MessageNumber RegisterProcesses(EnginePass& pass) override
    {
        packedStateSet = pass.stateSet;
        if (raiseInRebuild && pass.stateSet == EndSlot)
            throw std::runtime_error("the rebuild failed");
        for (std::int32_t u = 1; u <= units; ++u)
            RegisterUnit(pass, static_cast<UnitId>(u), 5400, {}, {}, 5401, std::vector<double>{5.0},
                         std::vector<double>(static_cast<std::size_t>(states), 9.0), {});
        for (std::int32_t u = 1; u <= extraProcesses; ++u)
            RegisterUnit(pass, static_cast<UnitId>(100 + u), 5400, {}, {}, 5401, {}, {}, {});
        return 0;
    }
    MessageNumber PackOperation(EnginePass& pass) override
    {
        for (std::int32_t u = 1; u <= units; ++u)
            PackUnitOperation(pass, std::vector<double>{1.0, 2.0});
        pass.rebuildRequested = true;
        return 0;
    }
    MessageNumber UnpackResults(EnginePass& pass) override
    {
        for (std::int32_t u = 1; u <= units; ++u)
            pass.ResultsOf(static_cast<UnitId>(u), 5400).states.Take(states);
        return 0;
    }
};

TEST(EnginePasses, ARebuildDuringTheRunKeepsEverySizeOrIsRefused)
{
    PassWorld w;
    auto owned = std::make_unique<StandInSetter>();
    StandInSetter& setter = *owned;
    w.registry.Add(std::move(owned));
    w.AddSettler();

    // Before the engine has integrated anything, a rebuild may still size the arrays.
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);
    setter.states = 3;
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    EXPECT_EQ(w.dll->Arrays().states.count, 3 + 3 * 46 + 1);
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    ASSERT_EQ(w.dll->CallEngineInterval(), 0);
    w.run.AdvanceInterval();

    // During the run a rebuild of the same sizes packs the current states in place.
    const EngineArrays before = w.dll->Arrays();
    const auto controls = w.dll->IntegerControl();
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    const EngineArrays& after = w.dll->Arrays();
    EXPECT_EQ(after.processCount, before.processCount);
    EXPECT_EQ(after.states.values.size(), before.states.values.size());
    for (int p = 1; p <= after.processCount; ++p)
        EXPECT_EQ(after.processTable[static_cast<std::size_t>(p - 1)].fields,
                  before.processTable[static_cast<std::size_t>(p - 1)].fields);
    EXPECT_EQ(w.dll->IntegerControl(), controls) << "a rebuild keeps the controls";
    EXPECT_EQ(setter.packedStateSet, EndSlot) << "a rebuild during the run packs the current states";

    // One that would change a size is refused with its message and writes nothing.
    for (auto change : {+1, -1}) {
        SCOPED_TRACE(change);
        const EngineArrays kept = w.dll->Arrays();
        setter.states = 3 + change;
        EXPECT_EQ(w.dll->PackOperationData(), RebuildChangesArrays);
        EXPECT_NE(w.dll->StatusDetail().find("the states from 142 to " + std::to_string(142 + change)),
                  std::string::npos)
            << w.dll->StatusDetail();
        EXPECT_EQ(w.dll->Arrays().states.values, kept.states.values);
        EXPECT_EQ(w.dll->Arrays().parameters.values, kept.parameters.values);
        EXPECT_EQ(w.dll->Arrays().states.count, kept.states.count);
    }
    setter.states = 3;
    setter.extraProcesses = 1;
    EXPECT_EQ(w.dll->PackOperationData(), RebuildChangesArrays);
    EXPECT_NE(w.dll->StatusDetail().find("the processes from 3 to 4"), std::string::npos) << w.dll->StatusDetail();

    // A second run in the same program run, without setters, starts every unit from its start states:
    // nothing of the first run's rebuild is left to choose the current ones.
    setter.units = 0;
    setter.extraProcesses = 0;
    w.run.IntervalsDone = 0;
    w.run.ElapsedHours = 0;
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);
    EXPECT_EQ(setter.packedStateSet, StartSlot);
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    EXPECT_EQ(setter.packedStateSet, StartSlot) << "no setter: no rebuild";
}

// A rebuild that ends in a raised error leaves nothing behind: the next run is
// built as a run's start, packing its controls and its units' start states.
TEST(EnginePasses, ARunAfterARebuildThatRaisedStartsFromItsStartStates)
{
    PassWorld w;
    auto owned = std::make_unique<StandInSetter>();
    StandInSetter& setter = *owned;
    w.registry.Add(std::move(owned));
    w.AddSettler();
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    ASSERT_EQ(w.dll->CallEngineInterval(), 0);
    w.run.AdvanceInterval();
    setter.raiseInRebuild = true;
    EXPECT_THROW(w.dll->PackOperationData(), std::runtime_error);
    EXPECT_EQ(setter.packedStateSet, EndSlot);

    setter.raiseInRebuild = false;
    w.run.IntervalsDone = 0;
    w.run.ElapsedHours = 0;
    w.run.IntegrationMethod = 33;
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);
    EXPECT_EQ(setter.packedStateSet, StartSlot);
    EXPECT_EQ(w.dll->IntegerControl()[0], 33) << "the new run's controls are packed";
}

TEST(EnginePasses, LookUpsAnswerAStatusAndShowNothing)
{
    PassWorld w;
    auto owned = std::make_unique<StandInSetter>();
    StandInSetter& setter = *owned;
    setter.units = 1;
    w.registry.Add(std::move(owned));
    w.AddSettler();  // unit 4 of type 700
    w.services.flowsheetProcess = [](std::int32_t id) -> std::optional<std::pair<UnitId, ProcessTypeCode>> {
        if (id == 20)
            return std::make_pair(UnitId{4}, ProcessTypeCode{700});
        if (id == 21)
            return std::make_pair(UnitId{9}, ProcessTypeCode{700});
        return std::nullopt;
    };
    w.dll = std::make_unique<DLL>(w.run, w.recorder, w.registry, w.ambient, w.streams, w.services);
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);

    std::int32_t process = -7;
    EXPECT_EQ(w.dll->FindEngineIndex(1, 5400, process), 0);
    EXPECT_EQ(process, 2);
    EXPECT_EQ(w.dll->FindEngineIndex(4, 700, process), 0);
    EXPECT_EQ(process, 3);
    process = -7;
    EXPECT_EQ(w.dll->FindEngineIndex(4, 500, process), ProcessNotInLookup);
    EXPECT_EQ(process, -7) << "a failed look-up leaves the number as it was";

    EXPECT_EQ(w.dll->EngineIndexOfProcess(20, process), 0);
    EXPECT_EQ(process, 3);
    process = -7;
    EXPECT_EQ(w.dll->EngineIndexOfProcess(21, process), ProcessModelNotLocated) << "no map entry";
    EXPECT_EQ(w.dll->EngineIndexOfProcess(22, process), ProcessModelNotLocated) << "no live process";
    EXPECT_EQ(process, -7);
    EXPECT_TRUE(w.world.messages.empty());

    // The parameter store writes only inside the array.
    EXPECT_TRUE(w.dll->StoreRealParameter(88, 1, 42.0));
    EXPECT_EQ(w.dll->Arrays().parameters.values[88], 42.0);
    EXPECT_FALSE(w.dll->StoreRealParameter(w.dll->Arrays().parameters.count, 1, 1.0));
    EXPECT_FALSE(w.dll->StoreRealParameter(0, 0, 1.0));
}

TEST(EnginePasses, TheProgramsInputsComponentsAndFlowsheetServeThePasses)
{
    PassWorld w;
    w.AddSettler();
    FlowstreamLookup lookup(w.streams);
    InfluentPorts ports;
    ports.streams = &lookup;
    INFLUENT influents(std::move(ports));
    InfluentSource source;
    source.ID = 1;
    source.OutletLinkID = 11;
    source.Model = 2;
    source.StartValues.Flow = 500;
    influents.Sources().push_back(source);
    Industry::Names names;
    Industry industry(
        names, [] {}, []() -> SQLite::Database& { throw std::logic_error("no database"); });
    IndustrialComponent component;
    component.MW = 78;
    industry.SetProperties(3, component);
    Flowsheet flowsheet;
    FlowsheetProcess tank;
    tank.id = 20;
    tank.index = 4;
    tank.typeCode = 700;
    flowsheet.processes.append(tank);
    tank.id = 21;
    tank.deleted = true;
    flowsheet.processes.append(tank);

    w.services = EngineServicesOf(influents, industry, [&]() -> const Flowsheet& { return flowsheet; });
    w.dll = std::make_unique<DLL>(w.run, w.recorder, w.registry, w.ambient, w.streams, w.services);
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);
    // The compound switch and molecular weight of compound 3.
    EXPECT_EQ(w.dll->RealControl()[10], 1);
    EXPECT_EQ(w.dll->RealControl()[11 + 2], 78);

    // One held feed into the stream of link 11.
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    ASSERT_EQ(w.dll->Feeds().feedCount, 1);
    EXPECT_EQ(w.dll->Feeds().feedTable, (std::vector<std::int32_t>{1, 1, 2}));
    EXPECT_EQ(w.dll->Feeds().influentData[0], 500);
    // An input whose link has no stream stops the step with the look-up's message.
    influents.Sources()[0].OutletLinkID = 77;
    EXPECT_EQ(w.dll->PackFeeds(), StreamNotFound);
    EXPECT_EQ(w.dll->Feeds().feedCount, 1) << "the feeds of the last good packing stay";

    std::int32_t process = 0;
    EXPECT_EQ(w.dll->EngineIndexOfProcess(20, process), 0);
    EXPECT_EQ(process, 2);
    EXPECT_EQ(w.dll->EngineIndexOfProcess(21, process), ProcessModelNotLocated) << "a deleted process";
}

}  // namespace
}  // namespace velda::frontend::testing
