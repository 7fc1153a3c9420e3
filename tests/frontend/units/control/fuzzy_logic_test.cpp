// The fuzzy-logic controller's hand-over to the engine: its operation block in
// the engine's layout (a full controller fills exactly the block reserved), the
// output sets taken back, the results line's labels and the connection check.

#include "units/control/fuzzy_logic.h"
#include "works/flowsheet_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace velda::frontend::testing {
namespace {

// Stream targets are found at 100 + link, units at 200 + process.
double Locate(std::int16_t type, std::int16_t id) { return (type == fuzzy_kind::Stream ? 100 : 200) + id; }

// Builds a slot in use with the range 0 to 30 and five overlapping sets. Set k, counted from 0,
// runs from 5k - 1 to 5k + 10, so the second is 4 to 15. No two bounds are equal, which lets a
// packed value be traced to its place.
FuzzyInput Input(std::int16_t type, std::int16_t id, std::int16_t stage, std::int16_t det)
{
    FuzzyInput in;
    in.Type = type;
    in.UnitID = id;
    in.Stage = stage;
    in.DetCode = det;
    in.MinVal = 0;
    in.MaxVal = 30;
    for (int k = 0; k < FuzzySets; ++k) {
        in.LowerDomainBound[static_cast<std::size_t>(k)] = 5.0f * static_cast<float>(k) - 1;  // set 1's not edited
        in.UpperDomainBound[static_cast<std::size_t>(k)] = 5.0f * static_cast<float>(k) + 10;
    }
    return in;
}

// Used slots are packed without gaps: 6 header values, 16 for each input, 11 for each output, and
// for each rule one value per packed input plus two. Here the inputs start at 6, the output at 6 +
// 2 x 16 = 38 and the rules at 38 + 11 = 49.
TEST(FuzzyLogicTest, TheBlockFollowsTheEnginesLayoutAndSkipsEmptySlots)
{
    FuzzyLogicRecord u;
    u.SamplingInterval = 0.5f;
    u.DomainMethod = 2;
    u.OutputRule = 1;
    u.Inputs[0] = Input(fuzzy_kind::Stream, 7, 4, 1);
    u.Inputs[2] = Input(fuzzy_kind::Process, 3, 2, 26);  // slot 2 is empty
    u.Outputs[0].Type = fuzzy_kind::Process;
    u.Outputs[0].UnitID = 5;
    u.Outputs[0].Stage = 3;
    u.Outputs[0].DetCode = 2;
    u.Outputs[0].MinVal = 0;
    u.Outputs[0].MaxVal = 1000;
    u.Outputs[0].Change = {-20, -10, 0, 10, 20};
    u.NumberOfRules = 2;
    u.Rules[0].InputValue[0] = 1;
    u.Rules[0].InputValue[1] = 4;  // the empty slot's value is not packed
    u.Rules[0].InputValue[2] = 6;
    u.Rules[0].OutputIndex = 1;
    u.Rules[0].OutValue = 5;
    u.Rules[1].InputValue[2] = 2;
    u.Rules[1].OutputIndex = 1;
    u.Rules[1].OutValue = 1;
    const std::vector<double> b = FuzzyOperationBlock(u, Locate);
    // The size is the same however little is in use, and the ASSERT keeps the iterator ranges
    // below inside the vector.
    ASSERT_EQ(b.size(), 2746u);
    // Three settings and three counts. The counts are of what was packed, two inputs, two rules
    // and one output, so the empty slot is not among them.
    const std::vector<double> header(b.begin(), b.begin() + 6);
    EXPECT_EQ(header, (std::vector<double>{0.5, 2, 1, 2, 2, 1}));
    // The stream input carries stage 1; the set bounds run from MinVal to MaxVal.
    const std::vector<double> first(b.begin() + 6, b.begin() + 22);
    // Six leading values, then five pairs of lower and upper bound. The first set's own lower
    // bound of -1 has given way to MinVal, 0.
    EXPECT_EQ(first, (std::vector<double>{0, 30, 107, 1, 1, 1, 0, 10, 4, 15, 9, 20, 14, 25, 19, 30}));
    EXPECT_EQ(b[22 + 2], 203) << "the second input packed is slot 3";
    EXPECT_EQ(b[22 + 3], 2);
    EXPECT_EQ(b[22 + 4], 26);
    const std::vector<double> output(b.begin() + 38, b.begin() + 49);
    EXPECT_EQ(output, (std::vector<double>{0, 1000, 205, 3, 2, 2, -20, -10, 0, 10, 20}));
    // Each rule takes 4 values here: a set for each of the two packed inputs, then OutputIndex and
    // OutValue. The second rule's first input was not set and stays 0.
    const std::vector<double> rules(b.begin() + 49, b.begin() + 57);
    EXPECT_EQ(rules, (std::vector<double>{1, 6, 1, 5, 0, 2, 1, 1}));
    EXPECT_EQ(b[57], 0);
}

// With every slot used the parts add up to 6 + 20 x 16 + 20 x 11 + 100 x (20 + 2) = 2746, so the
// last OutValue sits at index 2745 with nothing left over.
TEST(FuzzyLogicTest, AFullControllerFillsItsBlockToTheLastValue)
{
    FuzzyLogicRecord u;
    for (int i = 0; i < FuzzyMaxInputs; ++i)
        u.Inputs[static_cast<std::size_t>(i)] = Input(fuzzy_kind::Stream, static_cast<std::int16_t>(i + 1), 1, 1);
    for (FuzzyOutput& o : u.Outputs) {
        o.Type = fuzzy_kind::Process;
        o.UnitID = 1;
        o.DetCode = 1;
    }
    u.NumberOfRules = FuzzyMaxRules;
    for (FuzzyRule& r : u.Rules) {
        r.InputValue.fill(3);
        r.OutputIndex = 20;
        r.OutValue = 4;
    }
    const std::vector<double> b = FuzzyOperationBlock(u, Locate);
    ASSERT_EQ(b.size(), 2746u);
    EXPECT_EQ(b[2744], 20) << "the last rule's output";
    EXPECT_EQ(b[2745], 4) << "its set is the block's last value";
    EXPECT_EQ(FuzzyInputsInUse(u), 20);
    EXPECT_EQ(FuzzyOutputsInUse(u), 20);

    // A target that cannot be found refuses the packing.
    EXPECT_THROW(FuzzyOperationBlock(u, [](std::int16_t, std::int16_t) -> double { throw std::runtime_error("x"); }),
                 std::runtime_error);
}

TEST(FuzzyLogicTest, ResultsRoundToTheEvenSetAndReadAsLabels)
{
    FuzzyLogicRecord u;
    for (int j = 0; j < 6; ++j) {
        u.Outputs[static_cast<std::size_t>(j)].Type = fuzzy_kind::Process;
        u.Outputs[static_cast<std::size_t>(j)].DetCode = 1;
    }
    // Position 0 is taken by the clock, so the outputs, counted from 1, are read at x[1], x[2] and
    // so on.
    std::vector<double> x(FuzzyEngineOutputs, 0.0);
    x[0] = 12;  // the engine's clock
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The 0.4 and the not-a-number
    // both end as 0, read as NF, while 7 is kept and printed as a number because no label belongs
    // to it.
    x[1] = 0.4;
    x[2] = 2.5;
    x[3] = 3.5;
    x[4] = 3;
    x[5] = 7;
    x[6] = std::nan("");
    x[7] = 5;  // beyond the outputs in use
    TakeFuzzyResults(u, x);
    // The count is worked out from the outputs that have a type, and it limits how far x is read:
    // the 5 in x[7] leaves Results[6] at 0.
    EXPECT_EQ(u.NumberOfOutputs, 6);
    EXPECT_EQ((std::vector<std::int16_t>(u.Results.begin(), u.Results.begin() + 7)),
              (std::vector<std::int16_t>{0, 2, 4, 3, 7, 0, 0}));
    EXPECT_EQ(FuzzyResultsLine(u), "NF, SD, SI, N, 7, NF");
    for (std::int16_t r = 1; r <= 5; ++r)
        EXPECT_EQ(FuzzyResultLabel(r), (std::vector<std::string>{"LD", "SD", "N", "SI", "LI"})[r - 1u]);
    EXPECT_EQ(FuzzyResultLabel(-1), "NF");
}

TEST(FuzzyLogicTest, EveryInputAndOutputInUseNeedsADeterminandAndATarget)
{
    FuzzyLogicRecord u;
    EXPECT_TRUE(FuzzyConnectionsComplete(u)) << "nothing in use";
    u.Inputs[0] = Input(fuzzy_kind::Stream, 7, 1, 1);
    u.Inputs[5].UnitID = 0;  // not in use: not checked
    EXPECT_TRUE(FuzzyConnectionsComplete(u));
    // FuzzyTargetId gives 0 for a name it does not find, so a zero ID stands for a lost target.
    u.Inputs[0].UnitID = 0;
    EXPECT_FALSE(FuzzyConnectionsComplete(u)) << "the name no longer matches a stream";
    u.Inputs[0].UnitID = 7;
    u.Outputs[3].Type = fuzzy_kind::Process;
    u.Outputs[3].UnitID = 2;
    EXPECT_FALSE(FuzzyConnectionsComplete(u)) << "an output without its variable";
    u.Outputs[3].DetCode = 1;
    EXPECT_TRUE(FuzzyConnectionsComplete(u));

    // Targets are found by name in any case, streams among the links only.
    Flowsheet f;
    FlowsheetProcess p;
    p.id = 4;
    p.name = "Lane 1";
    f.processes.append(p);
    // Two processes and a link now share one name: the type decides which list is searched, and
    // within the list the earlier entry wins.
    p.id = 6;
    f.processes.append(p);
    FlowstreamLink l;
    l.id = 9;
    l.name = "Lane 1";
    f.links.append(l);
    EXPECT_EQ(FuzzyTargetId(f, fuzzy_kind::Process, "LANE 1"), 4) << "the first match";
    EXPECT_EQ(FuzzyTargetId(f, fuzzy_kind::Stream, "lane 1"), 9);
    EXPECT_EQ(FuzzyTargetId(f, fuzzy_kind::Stream, "Lane 2"), 0);
}

}  // namespace
}  // namespace velda::frontend::testing
