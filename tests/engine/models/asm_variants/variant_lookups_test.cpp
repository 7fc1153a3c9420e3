// The upstream look-ups of the ASM1 variant lanes: a settler under a 512 or 513 lane
// finds the lane's kinetics after its stage and recirculation lists.

#include <gtest/gtest.h>

#include <vector>

#include "common/upstream_lookups.h"

namespace velda::engine {
namespace {

TEST(VariantLookups, KineticBlockFollowsTheLaneLists) {
  for (int32_t code : {511, 512, 513}) {
    SCOPED_TRACE(code);
    std::vector<int32_t> record(11, 0);
    record[6] = 200;  // parameter start
    record[10] = code;
    std::vector<double> Q(10, 0.0);
    Q[0] = 5.0;  // stages
    Q[5] = 1.0;  // recirculations
    // 4 * 5 + 2 * 1 + 8 = 30: element 30 of the slice, 229 of the array.
    EXPECT_EQ(ASKINETICS(record.data(), Q.data()), 229);
  }
}

// A settler under a variant lane measures the lane's own MLSS: the organic solids of
// the stage and its non-volatile solids, which close the variant's stage block.
TEST(VariantLookups, MlssIsTheLanesOwnDefinition) {
  const struct {
    int32_t code;
    int stride, nonVolatile;
  } lanes[] = {{512, 16, 15}, {513, 17, 16}};
  for (const auto& lane : lanes) {
    SCOPED_TRACE(lane.code);
    std::vector<int32_t> record(11, 0);
    record[8] = 11;  // state start: the lane temperature, then stage 1 at 12
    record[10] = lane.code;
    std::vector<double> Y(10 + 1 + 3 * lane.stride + 1);
    for (size_t k = 0; k < Y.size(); ++k) Y[k] = 1.0 + k;
    const double stage = 2.0;
    const auto y = [&](int c) { return Y[10 + 1 + lane.stride + c - 1]; };  // stage 2, component c
    const double expected = (y(3) + y(4)) / 1.42 + (y(5) + y(6)) / 1.48 + y(lane.nonVolatile);
    EXPECT_DOUBLE_EQ(ASMLSS(record.data(), stage, Y.data(), 1.42, 1.48), expected);
  }
}

}  // namespace
}  // namespace velda::engine
