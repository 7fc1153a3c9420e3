// The upstream look-ups of the ASM1 variant lanes: a settler under a 512 or 513 lane
// finds the lane's kinetics after its stage and recirculation lists.

#include <gtest/gtest.h>

#include <vector>

#include "flowsheet/upstream_lookups.h"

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

} // namespace
} // namespace velda::engine
