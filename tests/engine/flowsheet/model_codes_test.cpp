// The model-code table: what it holds, and that a start call refuses a unit whose code
// it does not know or cannot check.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "common/model_descriptor.h"
#include "engine_fixture.h"

namespace velda::engine {
namespace {

// Every code of the table is checked at the start call.
TEST(ModelCodes, EveryCodeThatRunsIsChecked) {
  const auto& entries = model_registry().entries();
  ASSERT_FALSE(entries.empty());
  for (const ModelDescriptor& d : entries) {
    SCOPED_TRACE(d.code);
    EXPECT_EQ(model_descriptor(d.code), &d);
    EXPECT_TRUE(d.fits) << "every registered code is checked at the start call";
  }
  for (int32_t code :
       {510, 511, 512, 513, 530, 203, 710, 711, 712, 21, 1101, 10001, 4000, 30000, 5601})
    EXPECT_TRUE(model_descriptor(code) && model_descriptor(code)->fits) << code;
  EXPECT_EQ(model_descriptor(-1), nullptr);
  EXPECT_EQ(model_descriptor(999999), nullptr);
  // The sampled delay acts only at the driver's stops: no output routine, no rates.
  const ModelDescriptor* delay = model_descriptor(1904);
  ASSERT_NE(delay, nullptr);
  EXPECT_TRUE(delay->fits && delay->event);
  EXPECT_FALSE(delay->output || delay->rates);
}

TEST(ModelCodes, ACodeIsRegisteredOnce) {
  ModelRegistry r;
  r.add({.code = 7});
  EXPECT_THROW(r.add({.code = 7}), std::logic_error);
  EXPECT_THROW(r.add({.code = -2}), std::logic_error);
  EXPECT_NE(r.find(7), nullptr);
  EXPECT_EQ(r.find(8), nullptr);
}

// A unit of a code that the table does not know is refused with status 3, and nothing
// is integrated: a code outside every family (9999), one the tables reserve for a lane
// not built (4520, an ASM2 tank with two feeds), none (0) and a negative one.
TEST(ModelCodes, StartCallRefusesUnknownCodes) {
  for (int32_t code : {9999, 4520, 0, -4}) {
    SCOPED_TRACE(code);
    ASSERT_EQ(model_descriptor(code), nullptr);
    EngineCase w;
    w.add_streams(2);
    w.add_unit(code, {1}, {2}, {1.0, 2.0}, {}, {3.0}, {});
    const EngineCase before = w;
    w.call();
    EXPECT_EQ(w.status(), 3);
    EXPECT_EQ(w.states, before.states);
    EXPECT_EQ(w.streams, before.streams);
  }
}

}  // namespace
}  // namespace velda::engine
