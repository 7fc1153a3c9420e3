// The default kinetic sets: the values a unit of each model starts with, the
// elements the worked examples name, and the dimensionless ratio K_X.

#include "units/activated_sludge/as_catalogue.h"

#include "works/industry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace velda::frontend {
namespace {

std::vector<float> Written(const ModelEntry& entry, std::size_t size = 133)
{
    std::vector<float> p(size, -7.0f);  // what a set does not write stays
    WriteKineticSet(entry.set, 1, p);
    WriteKineticSet(entry.secondSet, entry.secondStart, p);
    return p;
}

TEST(KineticSetsTest, TheWorkedExamplesOfTheSets)
{
    const ModelEntry* asm1 = FindModel(TankModels(), 10);
    ASSERT_NE(asm1, nullptr);
    const std::vector<float> p = Written(*asm1);
    EXPECT_FLOAT_EQ(p[20 - 1], 0.67f) << "heterotroph yield";
    EXPECT_FLOAT_EQ(p[21 - 1], 0.24f) << "autotroph yield";
    EXPECT_FLOAT_EQ(p[24 - 1], 0.086f) << "nitrogen content of biomass";
    EXPECT_FLOAT_EQ(p[26 - 1], 0.08f);
    EXPECT_FLOAT_EQ(p[27 - 1], -7.0f) << "26 values, nothing beyond";

    // Model 26: the 80 of the 2D set, then 0.1, 0.1, 0.5, 0.5.
    const ModelEntry* alk = FindModel(TankModels(), 26);
    ASSERT_NE(alk, nullptr);
    EXPECT_EQ(alk->storedParameters, 84);
    const std::vector<float> q = Written(*alk);
    EXPECT_FLOAT_EQ(q[31 - 1], 0.2f);
    EXPECT_FLOAT_EQ(q[37 - 1], 0.5f);
    EXPECT_FLOAT_EQ(q[42 - 1], 20);
    EXPECT_FLOAT_EQ(q[80 - 1], 4.87f);
    const float alkalinity[] = {0.1f, 0.1f, 0.5f, 0.5f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(q[static_cast<std::size_t>(80 + i)], alkalinity[i]) << 81 + i;
    EXPECT_FLOAT_EQ(q[85 - 1], -7.0f);

    // Model 61: the 30 ASAL3 values, then the eight of the second set at 31..38, all stored.
    const ModelEntry* b = FindModel(TankModels(), 61);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->storedParameters, 38);
    const std::vector<float> r = Written(*b);
    EXPECT_FLOAT_EQ(r[29 - 1], 0.3663f);
    const float second[] = {0.041666f, 0, 0.025f, 0, 3.45f, 4.87f, 0.048f, -0.048f};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(r[static_cast<std::size_t>(30 + i)], second[i]) << 31 + i;
    EXPECT_FLOAT_EQ(r[39 - 1], -7.0f);

    // The 2W set differs from the 2D set in element 41 alone.
    std::vector<float> d(80), w(80);
    WriteKineticSet(KineticSet::IAWQ2D, 1, d);
    WriteKineticSet(KineticSet::IAWQ2W, 1, w);
    for (std::size_t i = 0; i < 80; ++i)
        EXPECT_EQ(d[i] == w[i], i != 40) << i + 1;
    EXPECT_FLOAT_EQ(w[40], 20);
    EXPECT_FLOAT_EQ(d[40], 4);
}

TEST(KineticSetsTest, TheRatioKXKeepsItsDimensionlessValue)
{
    // ASM2 family: K_X (element 19, with its coefficient at 20) is 0.1 at 20 degrees C;
    // no per-hour conversion applies to a ratio of concentrations.
    for (KineticSet set : {KineticSet::IAWQ2, KineticSet::IAWQ2D, KineticSet::IAWQ2W}) {
        std::vector<float> p(80);
        WriteKineticSet(set, 1, p);
        EXPECT_NEAR(p[18] * std::exp(p[19] * 5.0f), 0.1f, 1e-5f);
        EXPECT_NEAR(p[16] * 24, 2.449f, 1e-3f) << "the hydrolysis rate before it stays per hour";
    }
    // ASM1 (element 18): 0.03 at 20 and 0.01 at 10 degrees C, already without conversion.
    std::vector<float> a(26);
    WriteKineticSet(KineticSet::IAWQ1, 1, a);
    EXPECT_NEAR(a[17] * std::exp(a[18] * 5.0f), 0.03f, 1e-4f);
    EXPECT_NEAR(a[17] * std::exp(-a[18] * 5.0f), 0.01f, 1e-4f);
    // ASM3 and the industrial set: K_X 1, as published.
    std::vector<float> three(46);
    WriteKineticSet(KineticSet::IAWQ3, 1, three);
    EXPECT_FLOAT_EQ(three[30 - 1], 1);
}

TEST(KineticSetsTest, SetsWriteFromTheirStartAndLengthsAreTheCountsUsed)
{
    const std::pair<KineticSet, int> lengths[] = {
        {KineticSet::ASAL3, 30}, {KineticSet::ASAL3B, 8},       {KineticSet::IAWQ1, 26},  {KineticSet::ASM1Alt, 31},
        {KineticSet::IAWQ2, 78}, {KineticSet::IAWQ2D, 80},      {KineticSet::IAWQ2W, 80}, {KineticSet::Alkalinity, 4},
        {KineticSet::IAWQ3, 46}, {KineticSet::Industrial1, 133}};
    for (const auto& [set, length] : lengths)
        EXPECT_EQ(KineticSetLength(set), length);
    // Another module's array, from its own start: nothing before the start, nothing past the end.
    std::array<float, 12> target{};
    WriteKineticSet(KineticSet::ASAL3B, 6, target);
    EXPECT_FLOAT_EQ(target[4], 0);
    EXPECT_FLOAT_EQ(target[5], 0.041666f);
    EXPECT_FLOAT_EQ(target[11], 0.048f) << "the seventh value at element 12; the eighth falls outside";
    // The alternative ASM1 set: the first 19 of ASM1, then its own twelve.
    std::vector<float> alt(31), asm1(26);
    WriteKineticSet(KineticSet::ASM1Alt, 1, alt);
    WriteKineticSet(KineticSet::IAWQ1, 1, asm1);
    for (std::size_t i = 0; i < 19; ++i)
        EXPECT_FLOAT_EQ(alt[i], asm1[i]);
    EXPECT_FLOAT_EQ(alt[19], 0.01f);
    EXPECT_FLOAT_EQ(alt[30], 0.08f);
    // The stored counts are what the sets write.
    for (const ModelEntry& e : TankModels())
        EXPECT_EQ(e.storedParameters,
                  std::max(KineticSetLength(e.set), e.secondStart - 1 + KineticSetLength(e.secondSet)))
            << e.model;
}

TEST(KineticSetsTest, TheIndustrialSetNamesTheCompoundsAndReadsTheirCoefficientsBack)
{
    std::array<std::string, 20> names;
    Industry industry(
        names, [] {}, []() -> SQLite::Database& { throw std::logic_error("no database"); });
    IndustrialComponent changed;
    changed.KI = 11;
    std::vector<float> p(133);
    EXPECT_THROW(WriteKineticSet(KineticSet::Industrial1, 1, p), std::logic_error);
    WriteKineticSet(KineticSet::Industrial1, 1, p, {&industry, &names, "Chinese"});
    EXPECT_EQ(names[4], "双酚A");
    EXPECT_FLOAT_EQ(industry.Component(5).MW, 228.28f);
    EXPECT_FLOAT_EQ(p[75], 1.13f);
    EXPECT_FLOAT_EQ(p[76], 0.069315f);
    // Compound 5 (bis-phenol A) is the fifth block of four from element 78.
    EXPECT_FLOAT_EQ(p[77 + 4 * 4], 450);
    EXPECT_FLOAT_EQ(p[77 + 4 * 4 + 3], -1e-5f);
    EXPECT_FLOAT_EQ(p[132], 0) << "propylene oxide's c";
    // A second unit reads back what the person changed in between, for the compounds the set leaves.
    industry.SetProperties(1, changed);
    WriteKineticSet(KineticSet::Industrial1, 1, p, {&industry, &names, "ENGLISH"});
    EXPECT_EQ(names[0], "Degradable AOX");
    EXPECT_FLOAT_EQ(p[77], 11);

    SetMetalCompoundNames(names);
    EXPECT_EQ(names[11], "Particulate Zn");
    EXPECT_EQ(names[19], "unused");
}

}  // namespace
}  // namespace velda::frontend
