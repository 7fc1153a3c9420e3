/*
 * Drives the table of AOX compounds through its start-up call, its per-run update and its row
 * reads, and checks what each leaves behind. The table outlives the calls that fill it, so the
 * fixture puts it back to its load state around every test. A test builds a run in which nothing
 * is entered, sets the few values it is about, applies the run and reads the rows back. Blocks are
 * indexed from 0 and table rows from 1, so block element 13 belongs to row 14.
 */
#include "models/aox/aox_properties.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace velda::engine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Block = std::array<double, kAoxCompounds>;

// The ten property blocks of a run, as the front end holds them for properties that
// are not entered: every value 0 and every boiling point -273.
struct RunProperties {
  Block MW{}, Tb{}, Vm{}, H{}, D{}, Kow{}, KI{}, a{}, b{}, c{};
  // The fill is needed because 0 is an accepted boiling point: with Tb left at 0, applying a run
  // would overwrite the boiling point of every row.
  RunProperties() { Tb.fill(-273.0); }
  void apply() const {
    // All ten arguments have the same type, so two blocks in the wrong order would still compile
    // and land in each other's fields.
    AOX_UPDATE(MW.data(), Tb.data(), Vm.data(), H.data(), D.data(), Kow.data(), KI.data(), a.data(),
               b.data(), c.data());
  }
};

// Field of the table and block of the run that fills it.
struct Property {
  const char* name;
  double AoxCompound::*field;
  Block RunProperties::*block;
};
// KL has no entry because no block of a run carries it.
constexpr Property kProperties[] = {
    {"MW", &AoxCompound::MW, &RunProperties::MW}, {"Tb", &AoxCompound::Tb, &RunProperties::Tb},
    {"Vm", &AoxCompound::Vm, &RunProperties::Vm}, {"H", &AoxCompound::H, &RunProperties::H},
    {"D", &AoxCompound::D, &RunProperties::D},    {"Kow", &AoxCompound::Kow, &RunProperties::Kow},
    {"KI", &AoxCompound::KI, &RunProperties::KI}, {"a", &AoxCompound::a, &RunProperties::a},
    {"b", &AoxCompound::b, &RunProperties::b},    {"c", &AoxCompound::c, &RunProperties::c},
};

// NaN counts as equal to NaN here, since a, b and c can hold one and a plain comparison would then
// report an unchanged field as different.
bool same(double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); }

// Compares exactly, without a tolerance, so a computed diffusivity has to be checked separately.
bool same_row(const AoxCompound& x, const AoxCompound& y) {
  return same(x.H, y.H) && same(x.D, y.D) && same(x.KL, y.KL) && same(x.Kow, y.Kow) &&
         same(x.MW, y.MW) && same(x.Vm, y.Vm) && same(x.Tb, y.Tb) && same(x.KI, y.KI) &&
         same(x.a, y.a) && same(x.b, y.b) && same(x.c, y.c);
}

// Copies the rows, so that later updates of the table do not alter the values kept for comparison.
std::array<AoxCompound, kAoxCompounds> snapshot() {
  std::array<AoxCompound, kAoxCompounds> rows;
  for (int k = 1; k <= kAoxCompounds; ++k) rows[k - 1] = aox_compound(k);
  return rows;
}

void expect_table(const std::array<AoxCompound, kAoxCompounds>& expected) {
  for (int k = 1; k <= kAoxCompounds; ++k) {
    EXPECT_TRUE(same_row(aox_compound(k), expected[k - 1])) << "row " << k;
  }
}

class AoxProperties : public ::testing::Test {
protected:
  // The reset also lets AOX_INIT act again; without that only the first test to call it would see
  // the defaults filled in.
  void SetUp() override { reset_aox_properties_to_load_state_for_testing(); }
  void TearDown() override { reset_aox_properties_to_load_state_for_testing(); }
};

// Default diffusivities at 15 °C from the Wilke-Chang form on the single-precision
// molar volumes.
struct DefaultRow {
  double H, MW, Vm, D15;
};
// Entry i belongs to row i + 3. H and Vm carry the full digits of single-precision values because
// they are compared exactly: 0.0278 in place of 0.027799999341368675 would fail.
const DefaultRow kDefaults[11] = {
    {0.027799999341368675, 62.5, 0.062300000339746475, 2.008516781e-09},
    {0.02759999968111515, 152.0, 0.10119999945163727, 2.341217562e-09},
    {0.018400000408291817, 166.0, 0.1234000027179718, 2.172167081e-09},
    {0.010999999940395355, 166.0, 0.1234000027179718, 2.172167081e-09},
    {0.010300000198185444, 133.5, 0.1054999977350235, 2.140018107e-09},
    {0.0040799998678267, 133.5, 0.1054999977350235, 2.140018107e-09},
    {0.003800000064074993, 112.5, 0.12890000641345978, 1.742018582e-09},
    {0.003700000001117587, 119.5, 0.08330000191926956, 2.333056365e-09},
    {0.0032999999821186066, 84.0, 0.06539999693632126, 2.261628621e-09},
    {0.0012000000569969416, 98.0, 0.08760000020265579, 2.049929186e-09},
    {0.00039999998989515007, 168.0, 0.1234000027179718, 2.185213247e-09},
};

TEST_F(AoxProperties, BuiltInDefaultsGetTheirDiffusivityAt15C) {
  for (int k = 1; k <= kAoxCompounds; ++k) EXPECT_EQ(aox_compound(k).D, 0.0) << "row " << k;

  AOX_INIT();
  // Rows 3 to 13, the chlorinated compounds 3 to 13.
  for (int k = 3; k <= 13; ++k) {
    SCOPED_TRACE(k);
    const DefaultRow& d = kDefaults[k - 3];
    AoxCompound expected;
    expected.H = d.H;
    expected.MW = d.MW;
    expected.Vm = d.Vm;
    // Copied from the row itself so that the exact comparison covers the other fields; the
    // diffusivity is then checked on its own to a relative 1e-9, which leaves room for the ten
    // digits given in the defaults.
    expected.D = aox_compound(k).D;
    EXPECT_TRUE(same_row(aox_compound(k), expected));
    EXPECT_NEAR(aox_compound(k).D, d.D15, d.D15 * 1e-9);
  }
  // The rows without built-in defaults stay wholly at their initial values, diffusivity included,
  // as they have no molecular weight or molar volume to compute it from.
  for (int k : {1, 2, 14, 15, 16, 17, 18, 19, 20}) {
    EXPECT_TRUE(same_row(aox_compound(k), AoxCompound{})) << "row " << k;
  }
}

TEST_F(AoxProperties, InitActsOnlyOnce) {
  AOX_INIT();
  RunProperties run;
  run.D[0] = 5e-9;
  run.apply();
  AOX_INIT();
  EXPECT_EQ(aox_compound(1).D, 5e-9);
}

TEST_F(AoxProperties, PropertiesNotEnteredChangeNothing) {
  AOX_INIT();
  // Gives the snapshot a value that is not among the ten blocks, so the update is also seen to
  // leave that alone.
  set_aox_transfer_coefficient(4, 0.25);
  const auto before = snapshot();
  RunProperties().apply();
  expect_table(before);
}

TEST_F(AoxProperties, EachPropertyIsAcceptedByItsOwnTest) {
  struct Case {
    const char* property;
    double value;
    bool accepted;
  };
  // Three rules show in the cases: MW, Vm, H, D, Kow and KI must be above 0, Tb must be above
  // -273, and a, b and c must differ from 0. NaN fails the first two, but passes the third because
  // it compares unequal to 0.
  const Case cases[] = {
      {"MW", 50.0, true},    {"MW", 0.0, false},  {"MW", -5.0, false},  {"MW", kNaN, false},
      {"Vm", 0.05, true},    {"Vm", 0.0, false},  {"Vm", -0.05, false}, {"Vm", kNaN, false},
      {"H", 0.02, true},     {"H", 0.0, false},   {"H", -0.02, false},  {"H", kNaN, false},
      {"D", 1e-9, true},     {"D", 0.0, false},   {"D", -1e-9, false},  {"D", kNaN, false},
      {"Kow", 2.5, true},    {"Kow", 0.0, false}, {"Kow", -2.5, false}, {"Kow", kNaN, false},
      {"KI", 1.5, true},     {"KI", 0.0, false},  {"KI", -1.5, false},  {"KI", kNaN, false},
      {"Tb", 87.0, true},    {"Tb", 0.0, true},   {"Tb", -272.5, true}, {"Tb", -273.0, false},
      {"Tb", -300.0, false}, {"Tb", kNaN, false}, {"a", 0.3, true},     {"a", -0.3, true},
      {"a", 0.0, false},     {"a", kNaN, true},   {"b", 0.03, true},    {"b", -0.03, true},
      {"b", 0.0, false},     {"b", kNaN, true},   {"c", 0.003, true},   {"c", -0.003, true},
      {"c", 0.0, false},     {"c", kNaN, true},
  };
  constexpr int row = 15;
  // Differs from every value in the cases, so a stored 7 can only mean that the tested value was
  // rejected.
  constexpr double kEarlier = 7.0;
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.property) + " = " + std::to_string(test.value));
    reset_aox_properties_to_load_state_for_testing();
    // An earlier run gave every property of the row, so that a rejected value is seen
    // to leave the field as it was.
    RunProperties earlier;
    for (const Property& p : kProperties) (earlier.*p.block)[row - 1] = kEarlier;
    earlier.apply();

    RunProperties run;
    const Property* property = nullptr;
    for (const Property& p : kProperties) {
      if (std::string(p.name) == test.property) property = &p;
    }
    // Stops the test on a property name missing from the list, before the null pointer is used.
    ASSERT_NE(property, nullptr);
    (run.*property->block)[row - 1] = test.value;
    run.apply();

    const double stored = aox_compound(row).*property->field;
    EXPECT_TRUE(same(stored, test.accepted ? test.value : kEarlier)) << "stored " << stored;
  }
}

TEST_F(AoxProperties, MissingDiffusivityIsComputedOnlyWhileStillZero) {
  AOX_INIT();
  RunProperties run;
  run.MW[13] = 50.0;  // row 14, a spare compound on first use
  run.Vm[13] = 0.05;
  run.MW[2] = 200.0;  // row 3 already has its diffusivity from the defaults
  run.Vm[2] = 0.2;
  run.MW[15] = 80.0;  // row 16: a molecular weight without a molar volume
  run.apply();
  EXPECT_NEAR(aox_compound(14).D, 2.049893437e-09, 2.05e-9 * 1e-9);
  // The new molecular weight and molar volume would give another diffusivity, but the one from the
  // defaults is no longer 0 and therefore stays.
  EXPECT_NEAR(aox_compound(3).D, kDefaults[0].D15, kDefaults[0].D15 * 1e-9);
  EXPECT_EQ(aox_compound(16).D, 0.0);

  // A later run that changes the molecular weight and molar volume of row 14 leaves its
  // diffusivity as it is.
  const double d14 = aox_compound(14).D;
  // Its D block is 0, which counts as not entered and so does not clear the stored diffusivity.
  RunProperties later;
  later.MW[13] = 200.0;
  later.Vm[13] = 0.2;
  later.apply();
  EXPECT_EQ(aox_compound(14).MW, 200.0);
  EXPECT_EQ(aox_compound(14).D, d14);
}

TEST_F(AoxProperties, UpdateWithoutInitFillsTheDefaultDiffusivities) {
  // The update does the start-up work itself when AOX_INIT has not been called, even for a run
  // that enters nothing.
  RunProperties().apply();
  EXPECT_NEAR(aox_compound(3).D, kDefaults[0].D15, kDefaults[0].D15 * 1e-9);
  EXPECT_EQ(aox_compound(1).D, 0.0);
  EXPECT_EQ(aox_compound(14).D, 0.0);
}

TEST_F(AoxProperties, GivenDiffusivityIsStoredAndNeverRecomputed) {
  AOX_INIT();
  RunProperties run;
  run.MW[16] = 50.0;  // row 17
  run.Vm[16] = 0.05;
  // Entered together with a molecular weight and molar volume that would suffice to compute it;
  // the entered value wins.
  run.D[16] = 3e-9;
  run.apply();
  EXPECT_EQ(aox_compound(17).D, 3e-9);

  RunProperties later;
  later.MW[16] = 120.0;
  later.Vm[16] = 0.1;
  later.apply();
  EXPECT_EQ(aox_compound(17).D, 3e-9);
}

TEST_F(AoxProperties, ValuesPersistFromRunToRun) {
  AOX_INIT();
  RunProperties first;
  first.Kow[6] = 3.2;  // row 7
  first.KI[6] = 1.5;
  first.a[6] = -0.1;
  first.Tb[6] = 61.0;
  first.apply();

  RunProperties second;
  // Replaces the default H of row 7, while the other blocks of this run hold only not-entered
  // values and must leave the first run's entries standing.
  second.H[6] = 0.02;
  second.apply();

  const AoxCompound& r = aox_compound(7);
  EXPECT_EQ(r.H, 0.02);
  EXPECT_EQ(r.Kow, 3.2);
  EXPECT_EQ(r.KI, 1.5);
  EXPECT_EQ(r.a, -0.1);
  EXPECT_EQ(r.Tb, 61.0);
  EXPECT_EQ(r.MW, 133.5);
  // Row 7 is entry 7 - 3 = 4 of the defaults.
  EXPECT_NEAR(r.D, kDefaults[4].D15, kDefaults[4].D15 * 1e-9);
}

TEST_F(AoxProperties, RowOutsideTheTableIsAnError) {
  // Row 0 is the likely slip of a caller counting from 0; it throws just as the first row past the
  // end does, for reading and for setting alike.
  EXPECT_THROW(aox_compound(0), std::out_of_range);
  EXPECT_THROW(aox_compound(kAoxCompounds + 1), std::out_of_range);
  EXPECT_THROW(set_aox_transfer_coefficient(21, 1.0), std::out_of_range);
}

}  // namespace
}  // namespace velda::engine
