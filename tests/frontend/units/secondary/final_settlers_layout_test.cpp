// The settler that the engine computes (model code 711) packed by the front end
// lines up with the layout constants of the engine's public header, so that
// the two sides cannot drift apart.

#include "frontend/units/framework/stand_in_services.h"
#include "units/secondary/final_settlers.h"
#include "velda32v5.h"

#include <gtest/gtest.h>

namespace velda::frontend {
namespace {

TEST(SecondaryLayoutTest, AVersion3SettlerPacksTheSlicesTheEngineReads)
{
    constexpr int Layers = 4;
    SECONDRY module(testing::StandInServices());
    SECONDRYRecord u;
    u.ID = 1;
    u.Model = 11;  // "Version 3"
    u.NumberOfStages = Layers;
    u.Area = 300;
    u.Depth = 4;
    u.FeedDepth = 2;
    u.AerationTankID = 0;
    u.WastageMethod = 1;
    u.LinkIDs = {1, 2, 3, 4};
    SecondaryTankOperationRow first;
    first.RASFlow = 250;
    first.WastageFlow = 12;
    first.WastagePumpRunTime = 3;
    first.WastageInterval = 24;
    first.MLSSSetpoint = 3500;
    u.operation.ResetTo(first);
    // Layer k holds its number in the values whose place the engine names.
    for (int k = 1; k <= Layers; ++k) {
        SettlerLayerState& l = u.layers.At(k, StartSlot);
        l.VolSol = 1000.0f + k;
        l.NonVolSol = 2000.0f + k;
        l.SolO2 = 3000.0f + k;
        l.NonSettlSolids = 4000.0f + k;
        l.Temperature = 10.0f + k;
    }
    u.wastage[StartSlot].IntegralWastageError = 0.5f;
    module.Units().Append(u);

    EngineArrays arrays;
    EnginePass pass(arrays);
    pass.streamOfLink = [](LinkId link, MessageNumber& status) {
        status = 0;
        return static_cast<std::int32_t>(link);
    };
    ASSERT_EQ(module.RegisterProcesses(pass), 0);
    arrays.processCount = 0;  // pass 2 walks the records again
    ASSERT_EQ(module.PackOperation(pass), 0);

    ASSERT_EQ(arrays.processTable.size(), 1u);
    const ProcessRecord& record = arrays.processTable[0];
    static_assert(ProcessRecord::FieldCount == VELDA_PROCESS_RECORD_LENGTH);
    EXPECT_EQ(record.field(VELDA_PR_MODEL_CODE), VELDA_SETTLER3_MODEL_CODE);
    EXPECT_EQ(record.field(VELDA_PR_FIRST_INLET), 1);
    EXPECT_EQ(record.field(VELDA_PR_FIRST_OUTLET), 2) << "outlet 1 the effluent";
    EXPECT_EQ(record.field(VELDA_PR_FIRST_OUTLET + 1), 3) << "outlet 2 the return sludge";
    EXPECT_EQ(record.field(VELDA_PR_FIRST_OUTLET + 2), 4) << "outlet 3 the waste sludge";
    EXPECT_EQ(record.field(VELDA_PR_PARAMETER_START), 1);
    EXPECT_EQ(record.field(VELDA_PR_STATE_START), 1);
    EXPECT_EQ(record.field(VELDA_PR_OPERATION_START), 1);

    EXPECT_EQ(arrays.parameters.count, VELDA_SETTLER3_PARAMETERS);
    EXPECT_DOUBLE_EQ(arrays.parameters.values[3 - 1], Layers);
    EXPECT_DOUBLE_EQ(arrays.parameters.values[4 - 1], 2) << "the feed layer";

    ASSERT_EQ(arrays.states.count, Layers * VELDA_SETTLER3_LAYER_VALUES + 1) << "layers, then the wastage integral";
    auto state = [&arrays](int layer, int element) {
        return arrays.states.values[static_cast<std::size_t>((layer - 1) * VELDA_SETTLER3_LAYER_VALUES + element - 1)];
    };
    for (int k = 1; k <= Layers; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(state(k, VELDA_SETTLER3_VOLATILE_SOLIDS), 1000.0 + k);
        EXPECT_DOUBLE_EQ(state(k, VELDA_SETTLER3_NON_VOLATILE_SOLIDS), 2000.0 + k);
        EXPECT_DOUBLE_EQ(state(k, VELDA_SETTLER3_OXYGEN), 3000.0 + k);
        EXPECT_DOUBLE_EQ(state(k, VELDA_SETTLER3_NON_SETTLEABLE), 4000.0 + k);
        EXPECT_DOUBLE_EQ(state(k, VELDA_SETTLER3_LAYER_TEMPERATURE), 10.0 + k);
    }
    EXPECT_DOUBLE_EQ(arrays.states.values[Layers * VELDA_SETTLER3_LAYER_VALUES], 0.5);

    // The operation values the engine reads: return setting (negative: a fixed flow),
    // waste flow, pump run time, cycle, set point, time origin.
    ASSERT_GE(arrays.operation.count, VELDA_SETTLER3_OPERATIONS);
    const double operation[VELDA_SETTLER3_OPERATIONS] = {-250, 12, 3, 24, 3500, 0};
    for (int i = 0; i < VELDA_SETTLER3_OPERATIONS; ++i)
        EXPECT_DOUBLE_EQ(arrays.operation.values[static_cast<std::size_t>(i)], operation[i]) << i + 1;
}

}  // namespace
}  // namespace velda::frontend
