// A run of a few intervals through the built engine library, loaded by name
// as the program loads it: the smallest works the modules allow (the ambient
// unit and a final settling tank fed through a held feed). The same arrays are
// first integrated by calling the library directly, and the passes must give
// back exactly the engine's states, outputs and streams.

#include "frontend/run/engine_pass_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace velda::frontend::testing {
namespace {

std::vector<std::filesystem::path> BuiltEngineFolder()
{
    const char* folder = std::getenv("VELDA_TEST_ENGINE_DIR");
    return {folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path()};
}

struct Results {
    std::vector<double> states, outputs, streams;
    std::int32_t status = 0;
};

constexpr int Intervals = 4;

TEST(EngineRun, IntervalsThroughTheBuiltLibraryGiveBackTheEnginesValues)
{
    EngineLibrary library(BuiltEngineFolder());
    std::string failure;
    ASSERT_TRUE(library.Bind(failure)) << failure;

    PassWorld w(&library);
    SECONDRY& settler = w.AddSettler();
    w.feeds = HeldFeedOfStream1(500);

    // The arrays of the first interval, as the passes hand them over.
    ASSERT_EQ(w.dll->BuildEngineArrays(), 0);
    ASSERT_EQ(w.dll->PackOperationData(), 0);
    ASSERT_EQ(w.dll->PackFeeds(), 0);
    EXPECT_EQ(w.dll->CalculationOrder(), (std::vector<std::int32_t>{1, 2}));

    // The same run, integrated by calling the library itself.
    Results direct;
    {
        EngineArrays a = w.dll->Arrays();
        StreamTable table = w.dll->Streams();
        FeedArrays f = w.feeds;
        std::vector<std::int32_t> order = w.dll->CalculationOrder();
        auto ic = w.dll->IntegerControl();
        auto rc = w.dll->RealControl();
        std::vector<std::int32_t> processTable;
        for (const ProcessRecord& r : a.processTable)
            processTable.insert(processTable.end(), r.fields.begin(), r.fields.end());
        std::int32_t np = a.processCount, ns = w.dll->StreamCount(), nf = f.feedCount, nx = a.states.count,
                     no = a.outputs.count, npar = a.parameters.count, nop = a.operation.count,
                     ni = static_cast<std::int32_t>(f.influentData.size());
        for (int k = 0; k < Intervals; ++k) {
            double t0 = 0.25 * k, t1 = 0.25 * (k + 1);
            library.K5404(&t0, &t1, &np, &ns, &nf, &nx, &no, &npar, &nop, &ni, order.data(), processTable.data(),
                          f.feedTable.data(), f.influentData.data(), a.parameters.values.data(),
                          a.operation.values.data(), table.data(), a.states.values.data(), a.outputs.values.data(),
                          ic.data(), rc.data());
            ASSERT_EQ(ic[1], k == 0 ? -2 : -2) << "interval " << k;
            ic[1] = -2;
        }
        direct = {a.states.values, a.outputs.values, table.values(), ic[1]};
    }

    // The passes, interval by interval; the library has been called, so the
    // run first releases what the direct run kept.
    ASSERT_EQ(w.dll->CallEngineInterval(), 0);
    w.run.AdvanceInterval();
    for (int k = 1; k < Intervals; ++k) {
        ASSERT_EQ(w.dll->PackOperationData(), 0);
        ASSERT_EQ(w.dll->PackFeeds(), 0);
        ASSERT_EQ(w.dll->CallEngineInterval(), 0) << "interval " << k;
        w.run.AdvanceInterval();
    }
    EXPECT_EQ(w.dll->IntegerControl()[1], -2);
    EXPECT_EQ(w.dll->LastCallTimes(), std::make_pair(0.75, 1.0));

    const EngineArrays& a = w.dll->Arrays();
    EXPECT_EQ(a.states.values, direct.states);
    EXPECT_EQ(a.outputs.values, direct.outputs);
    EXPECT_EQ(w.dll->Streams().values(), direct.streams);

    // The engine moved the tank: the feed has reached the effluent, and the
    // bottom layer's solids differ from where they started.
    const SECONDRYRecord& unit = settler.Units().At(1);
    EXPECT_GT(w.dll->Streams().Value(2, VELDA_SR_FLOW), 0.0);
    EXPECT_NE(unit.layers.At(3, EndSlot).VolSol, unit.layers.At(3, StartSlot).VolSol);
    // Pass 3 gave the module exactly the engine's states, layer by layer in the engine's layout.
    for (int k = 1; k <= 3; ++k) {
        const std::size_t base = static_cast<std::size_t>((k - 1) * VELDA_SETTLER3_LAYER_VALUES);
        const SettlerLayerState& l = unit.layers.At(k, EndSlot);
        EXPECT_EQ(l.VolSol, static_cast<float>(direct.states[base + VELDA_SETTLER3_VOLATILE_SOLIDS - 1])) << k;
        EXPECT_EQ(l.NonVolSol, static_cast<float>(direct.states[base + VELDA_SETTLER3_NON_VOLATILE_SOLIDS - 1])) << k;
        EXPECT_EQ(l.SolO2, static_cast<float>(direct.states[base + VELDA_SETTLER3_OXYGEN - 1])) << k;
        EXPECT_EQ(l.NonSettlSolids, static_cast<float>(direct.states[base + VELDA_SETTLER3_NON_SETTLEABLE - 1])) << k;
        EXPECT_EQ(l.Temperature, static_cast<float>(direct.states[base + VELDA_SETTLER3_LAYER_TEMPERATURE - 1])) << k;
    }
    EXPECT_EQ(unit.wastage[EndSlot].IntegralWastageError, static_cast<float>(direct.states.back()));

    // A second run releases what the first kept, starts afresh and repeats
    // the first run's first interval exactly.
    EngineArrays firstInterval;
    {
        PassWorld again(&library);
        again.AddSettler();
        again.feeds = HeldFeedOfStream1(500);
        ASSERT_EQ(again.Step(), 0);
        firstInterval = again.dll->Arrays();
    }
    w.NewRun();
    ASSERT_EQ(w.Step(), 0);
    EXPECT_EQ(w.dll->IntegerControl()[1], -2);
    EXPECT_EQ(w.dll->Arrays().states.values, firstInterval.states.values);

    // The copy-back gives the stream records the engine's effluent.
    ASSERT_EQ(w.dll->CopyBackStreams(), 0);
    EXPECT_EQ(w.streams.Streams()[2].Values[CurrentValues].Flow,
              static_cast<float>(w.dll->Streams().Value(2, stream_value::Flow)));
}

TEST(EngineRun, TheEngineRefusesAnIntegratorItDoesNotKnowAndNoStateIsRead)
{
    EngineLibrary library(BuiltEngineFolder());
    PassWorld w(&library);
    SECONDRY& settler = w.AddSettler();
    w.feeds = HeldFeedOfStream1(500);
    w.run.IntegrationMethod = 99;
    EXPECT_EQ(w.Step(), EngineUnknownIntegrator);
    EXPECT_EQ(settler.Units().At(1).layers.At(2, EndSlot).VolSol, 3000.0f);
}

}  // namespace
}  // namespace velda::frontend::testing
