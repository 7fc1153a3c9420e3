#pragma once
// What the engine-pass tests share: a works of the ambient unit and at most a
// final settling tank, with its three streams, a run starting at 12:00 on
// 2 January 2001, and an engine that records every call instead of
// integrating (or the real library, for the tests that run it).

#include "frontend/run/stream_fixture.h"
#include "frontend/units/framework/stand_in_services.h"

#include "dialogs/dialog_dates.h"
#include "run/ambient_conditions.h"
#include "run/engine_passes.h"
#include "units/secondary/final_settlers.h"
#include "units/framework/unit_registry.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace velda::frontend::testing {

// An engine that records what each call was given and answers a scripted status.
class RecordingEngine : public EngineEntries {
public:
    struct Call {
        std::int32_t mode = 0;  // IntegerControl(2) as given
        double start = 0, end = 0;
        std::int32_t processes = 0, streams = 0, feeds = 0, states = 0, outputs = 0, parameters = 0, operations = 0;
        std::vector<std::int32_t> integerControl;
        std::vector<double> realControl;
        std::vector<double> stateVector;   // the states as given
        std::vector<double> influentData;  // the feeds' records as given
    };
    std::vector<Call> calls;
    std::vector<std::int32_t> orderCounts;
    // What the next calls answer in IntegerControl(2); success keeps the mode's sign.
    std::int32_t answer = 2;
    bool unknownMethod = false;
    // What the engine tells of its run: its messages and the work area it sized.
    std::string messages;
    double workAreaBytes = 0;
    // A failing call (answer 3, 4 or 5) adds this to the messages and reports this time
    // reached (when not below 0); the calls from this one on (counting from 1, release
    // calls too) answer `answer`, those before it succeed.
    std::string saysOnFailure;
    double reached = -1;
    std::size_t failFromCall = 1;

    bool Bind(std::string&) override { return true; }
    std::string Messages() override { return messages; }
    double WorkAreaBytes() override { return workAreaBytes; }
    // The engine's heaviest failed states after a failed call: (process, weight).
    std::vector<std::pair<std::int32_t, double>> failedStates;
    std::vector<std::pair<std::int32_t, double>> FailedStates() override { return failedStates; }
    // What the engine says ended a failed call's integration (a VELDA_STOP_ value).
    std::int32_t stopCause = 0;
    std::int32_t StopCause() override { return stopCause; }
    void K5404(double* tStart, double* tEnd, std::int32_t* nProcesses, std::int32_t* nStreams, std::int32_t* nFeeds,
               std::int32_t* nStates, std::int32_t* nOutputs, std::int32_t* nParameters, std::int32_t* nOperations,
               std::int32_t* nInfluent, std::int32_t*, std::int32_t*, std::int32_t*, double* influentData, double*,
               double*, double* streamTable, double* stateVector, double* outputArray, std::int32_t* integerControl,
               double* realControl) override
    {
        Call call;
        call.mode = integerControl[1];
        call.start = *tStart;
        call.end = *tEnd;
        call.processes = *nProcesses;
        call.streams = *nStreams;
        call.feeds = *nFeeds;
        call.states = *nStates;
        call.outputs = *nOutputs;
        call.parameters = *nParameters;
        call.operations = *nOperations;
        call.integerControl.assign(integerControl, integerControl + VELDA_INTEGER_CONTROL_LENGTH);
        call.realControl.assign(realControl, realControl + VELDA_REAL_CONTROL_LENGTH);
        call.stateVector.assign(stateVector, stateVector + *nStates);
        call.influentData.assign(influentData, influentData + *nInfluent);
        calls.push_back(call);
        if (call.mode == 0)
            return;
        // The states move, so that pass 3 has the engine's values to read back; a
        // failure leaves the states, outputs and streams where it stopped.
        for (std::int32_t i = 0; i < *nStates; ++i)
            stateVector[i] += 1.0;
        const std::int32_t status = calls.size() >= failFromCall ? answer : 2;
        const bool failed = status == 3 || status == 4 || status == 5;
        if (failed) {
            if (*nOutputs > 0)
                outputArray[0] += 1.0;
            if (*nStreams > 0)
                streamTable[0] += 1.0;
            messages += saysOnFailure;
            if (reached >= 0)
                *tStart = reached;
        }
        integerControl[1] = status == 2 && call.mode < 0 ? -2 : status;
        if (unknownMethod)
            integerControl[0] = -1;
    }
    void Order(std::int32_t* nProcesses, std::int32_t*, std::int32_t* order, std::int32_t*) override
    {
        orderCounts.push_back(*nProcesses);
        for (std::int32_t i = 0; i < *nProcesses; ++i)
            order[i] = i + 1;
    }
};

// The tank of the works: model 11 (code 711), three layers, fed at layer 1,
// no wastage, a fixed return flow; links 11 in, 12 effluent, 13 return sludge.
inline SECONDRYRecord Settler()
{
    SECONDRYRecord u;
    u.ID = 4;
    u.Name = "Final tank";
    u.Model = 11;
    u.NumberOfStages = 3;
    u.Area = 400;
    u.Depth = 4;
    u.FeedDepth = 1.5f;
    u.ASorOX = 0;
    u.WastageMethod = 0;
    u.LinkIDs = {11, 12, 13, 0};
    SecondaryTankOperationRow row;
    row.RASFlow = 400;
    row.WastageInterval = 24;
    row.MLSSSetpoint = 3000;
    u.operation.ResetTo(row);
    for (int k = 1; k <= 3; ++k) {
        SettlerLayerState& l = u.layers.At(k, StartSlot);
        l.VolSol = 1500.0f * static_cast<float>(k);
        l.NonVolSol = 500.0f * static_cast<float>(k);
        l.XBOD = 300;
        l.SolBOD = 10;
        l.SolNH3 = 5;
        l.SolO2 = 2;
        l.VHets = 800;
        l.NonSettlSolids = 10;
        l.Temperature = 15;
        u.layers.At(k, EndSlot) = l;
    }
    return u;
}

// A held feed (kind 2) into stream 1 of the flow given (m3/h), with 3200 mg/l
// of activated-sludge solids and oxygen at 15 degrees C.
inline FeedArrays HeldFeedOfStream1(double flow)
{
    FeedArrays feeds;
    feeds.feedCount = 1;
    feeds.feedTable = {1, 1, 2};
    feeds.influentData.assign(2 * VELDA_STREAM_RECORD_LENGTH, 0.0);
    feeds.influentData[VELDA_SR_FLOW - 1] = flow;
    feeds.influentData[VELDA_SR_TEMPERATURE - 1] = 15;
    feeds.influentData[VELDA_SR_PH - 1] = 7;
    feeds.influentData[VELDA_SR_VOL_S - 1] = 2400;
    feeds.influentData[VELDA_SR_NON_VOL_S - 1] = 800;
    feeds.influentData[VELDA_SR_SOL_O2 - 1] = 2;
    return feeds;
}

class PassWorld {
public:
    explicit PassWorld(EngineEntries* engine = nullptr)
        : streams(world.Services()),
          ambient([]() -> SQLite::Database& { throw std::logic_error("no works database in this test"); }),
          engine_(engine != nullptr ? engine : &recorder)
    {
        run.ID = 1;
        run.StartTime = DateSerial(2001, 1, 2, 12).value();
        run.InputTimestep = 0.25;
        run.IntegrationMethod = 0;
        run.RelativeTolerance = 0.001f;
        run.AbsoluteTolerance = 0.01f;
        run.MinStepLength = 2.777778E-07f;
        run.MaxStepLength = 0.25f;
        run.BODOfVolatileSolids = 0.6f;
        run.BODOfBiomass = 0.8f;
        run.AmbientTemperature = 12;
        run.ConvergenceTolerance = 0.01f;
        run.NumberOfIterations = 37;
        run.RecycleCalculation = 1;

        services.packCompoundControls = [](std::span<double> rc) { rc[10] = 0; };
        services.packFeeds = [this](FeedArrays& feeds, std::string&) {
            feeds = this->feeds;
            return MessageNumber{0};
        };
        services.flowsheetProcess = [](std::int32_t) { return std::nullopt; };
        dll = std::make_unique<DLL>(run, *engine_, registry, ambient, streams, services);
    }

    // The settler module with the tank of Settler(), and its three streams.
    SECONDRY& AddSettler(SECONDRYRecord unit = Settler())
    {
        auto module = std::make_unique<SECONDRY>(StandInServices());
        SECONDRY& settler = *module;
        registry.Add(std::move(module));
        settler.Units().Append(std::move(unit));
        streams.AdoptLinks(Links({Link(11), Link(12), Link(13)}));
        streams.ResetRunData();
        return settler;
    }

    // The start of a new run: the clock at 0.
    void NewRun()
    {
        run.ResetCounters();
        run.ElapsedHours = 0;
    }
    // One input time step as the run loop makes it.
    MessageNumber Step()
    {
        if (run.IntervalsDone == 0)
            if (MessageNumber status = dll->BuildEngineArrays())
                return status;
        if (MessageNumber status = dll->PackOperationData())
            return status;
        if (MessageNumber status = dll->PackFeeds())
            return status;
        if (MessageNumber status = dll->CallEngineInterval())
            return status;
        run.AdvanceInterval();
        return 0;
    }

    CurrentRun run;
    StreamWorld world;
    FLOWSTRM streams;
    UnitModuleRegistry registry;
    AmbientConditions ambient;
    RecordingEngine recorder;
    FeedArrays feeds;
    EnginePassServices services;
    std::unique_ptr<DLL> dll;

private:
    EngineEntries* engine_;
};

}  // namespace velda::frontend::testing
