// The model catalogue of the three activated-sludge modules as a table of
// model number, display name and engine model code, against the engine's
// dispatch: every code offered is one the engine computes or answers as not
// built yet; a code the engine does not know at all is refused with status 3.

#include "units/activated_sludge/as_catalogue.h"

#include "common/model_descriptor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velda::frontend {
namespace {

// One expected row. Rows are matched by place, so the order in which a table is written is part of
// what is checked.
struct Listed {
    std::int16_t model;
    const char* name;
    std::int32_t code;
};

// Walks both lists in step and checks the three fields of a row separately, so one run reports all
// wrong fields with positions counted from 1. Nothing is sorted first: a catalogue with the right
// entries in another order fails.
void ExpectCatalogue(std::span<const ModelEntry> models, std::initializer_list<Listed> expected)
{
    // The size check is fatal because the loop indexes models by the position in expected, and a
    // shorter catalogue would be read past its end. It leaves only this helper; the caller goes on
    // to its next list.
    ASSERT_EQ(models.size(), expected.size());
    std::size_t i = 0;
    for (const Listed& row : expected) {
        EXPECT_EQ(models[i].model, row.model) << "position " << i + 1;
        EXPECT_EQ(models[i].name, row.name) << "position " << i + 1;
        EXPECT_EQ(models[i].engineCode, row.code) << "position " << i + 1;
        ++i;
    }
}

// In all three lists the code is a base plus the model number: 500 for the tank, 4500 for two
// feeds and 600 for the ditch, so model 24 is 524, 4524 and 624. The position cannot stand in for
// the number.
TEST(AerationModelCatalogueTest, PositionsNamesAndCodesAreThoseOfTheLists)
{
    // The order is not numeric: ASAL3A, model 9, stands seventh, before ASAL5A, model 8, and COST
    // 682, model 11, stands eighteenth, after IAWQ #3.
    ExpectCatalogue(TankModels(), {{1, "ASAL1", 501},
                                   {2, "ASAL2", 502},
                                   {3, "ASAL3", 503},
                                   {5, "ASAL5", 505},
                                   {6, "ASAL1A", 506},
                                   {7, "ASAL2A", 507},
                                   {9, "ASAL3A", 509},
                                   {8, "ASAL5A", 508},
                                   {10, "IAWQ #1", 510},
                                   {12, "ASM 1 (full N)", 512},
                                   {13, "ASM 1 (alternative)", 513},
                                   {20, "IAWQ #2", 520},
                                   {21, "IAWQ #2A", 521},
                                   {22, "IAWQ #2B", 522},
                                   {23, "IAWQ #2C", 523},
                                   {24, "IAWQ #2D", 524},
                                   {30, "IAWQ #3", 530},
                                   {11, "COST 682", 511},
                                   {25, "IAWQ #2W", 525},
                                   {40, "AOX", 540},
                                   {26, "ASM 2d (Alk)", 526},
                                   {27, "ASM 2w (Alk)", 527},
                                   {41, "Industrial #1", 541},
                                   {60, "ASAL3 + H2S", 560},
                                   {28, "ASM2 + metal adsorption", 528},
                                   {61, "ASAL3B", 561}});
    // Fourteen of the tank's models under the same names, ending at 24.
    ExpectCatalogue(TwoFeedModels(), {{1, "ASAL1", 4501},
                                      {2, "ASAL2", 4502},
                                      {3, "ASAL3", 4503},
                                      {5, "ASAL5", 4505},
                                      {6, "ASAL1A", 4506},
                                      {7, "ASAL2A", 4507},
                                      {9, "ASAL3A", 4509},
                                      {8, "ASAL5A", 4508},
                                      {10, "IAWQ #1", 4510},
                                      {20, "IAWQ #2", 4520},
                                      {21, "IAWQ #2A", 4521},
                                      {22, "IAWQ #2B", 4522},
                                      {23, "IAWQ #2C", 4523},
                                      {24, "IAWQ #2D", 4524}});
    ExpectCatalogue(DitchModels(), {{1, "OXID1", 601},
                                    {2, "OXID2", 602},
                                    {3, "OXID3", 603},
                                    {5, "OXID5", 605},
                                    {10, "IAWQ #1", 610},
                                    {20, "IAWQ #2", 620},
                                    {21, "IAWQ #2A", 621},
                                    {22, "IAWQ #2B", 622},
                                    {23, "IAWQ #2C", 623},
                                    {24, "IAWQ #2D", 624},
                                    {30, "IAWQ #3", 630}});
}

TEST(AerationModelCatalogueTest, EveryOfferedCodeIsOneTheEngineDispatches)
{
    // The ASM2 models 20 to 23 have no lane with two feeds: the two-feed tank's pre-run
    // check refuses them, and the engine knows no such code.
    const std::set<std::int32_t> notReservedYet = {4520, 4521, 4522, 4523};
    // A descriptor whose fits is set counts as computed; one without it is known to the engine but
    // awaited. 526, 527, 540 and 541 are offered yet not named in the last loop, so they pass with
    // or without fits.
    std::set<std::int32_t> computed, awaited;
    for (auto models : {TankModels(), TwoFeedModels(), DitchModels()})
        for (const ModelEntry& entry : models) {
            const engine::ModelDescriptor* d = engine::model_descriptor(entry.engineCode);
            // Exempt codes are checked the other way round: a descriptor for one of them fails the
            // test, so the set must shrink when the engine gains that lane. 4524 is not exempt and
            // has to be computed.
            if (notReservedYet.count(entry.engineCode) != 0) {
                EXPECT_EQ(d, nullptr) << entry.engineCode << " is now known to the engine";
                continue;
            }
            // Fatal, since the next statement dereferences d.
            ASSERT_NE(d, nullptr) << "the engine does not know " << entry.engineCode << " (" << entry.name << ")";
            (d->fits != nullptr ? computed : awaited).insert(entry.engineCode);
        }
    // The lanes that run today, and none of the offered codes outside the engine's table.
    for (std::int32_t code : {501, 502, 503, 505,  506,  507,  508,  509,  510,  511,  512,  513,  530, 520, 521,
                              522, 523, 524, 525,  528,  560,  561,  601,  602,  603,  605,  610,  620, 621, 622,
                              623, 624, 630, 4501, 4502, 4503, 4505, 4506, 4507, 4508, 4509, 4510, 4524})
        EXPECT_EQ(computed.count(code), 1u) << code;
}

}  // namespace
}  // namespace velda::frontend
