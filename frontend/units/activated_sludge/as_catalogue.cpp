// The model catalogue and the default kinetic sets as tables.
//
// Rates are per hour at 15 degrees C, each followed by its temperature
// coefficient. A saturation coefficient of a ratio (K_X of hydrolysis, X_S per
// X_H) is dimensionless and takes no per-hour conversion: the ASM2 family's
// K_X is 0.1 at 20 degrees C, so 0.1 x sqrt(3) = 0.173205 at 15 degrees C with
// its coefficient -0.10986 (element 19 of IAWQ2, IAWQ2D and IAWQ2W).

#include "units/activated_sludge/as_catalogue.h"

#include "works/industry.h"
#include "units/framework/named_values.h"

#include <algorithm>
#include <stdexcept>

namespace velda::frontend {

namespace {

using K = KineticSet;
using C = KineticColumns;

// clang-format off
constexpr ModelEntry kTankModels[] = {
    // model, name, code, COD, compounds, set, second set, at, metal names, Comp, columns, stored
    {1, "ASAL1", 501, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {2, "ASAL2", 502, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {3, "ASAL3", 503, false, false, K::ASAL3, K::None, 0, false, 39, C::ZemParam, 30},
    {5, "ASAL5", 505, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {6, "ASAL1A", 506, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {7, "ASAL2A", 507, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {9, "ASAL3A", 509, false, false, K::ASAL3, K::None, 0, false, 39, C::ZemParam, 30},
    {8, "ASAL5A", 508, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {10, "IAWQ #1", 510, true, false, K::IAWQ1, K::None, 0, false, 39, C::IAWQ1Parm, 26},
    {12, "ASM 1 (full N)", 512, true, false, K::IAWQ1, K::None, 0, false, 39, C::IAWQ1Parm, 26},
    {13, "ASM 1 (alternative)", 513, true, false, K::ASM1Alt, K::None, 0, false, 39, C::IAWQ2Parm, 31},
    {20, "IAWQ #2", 520, true, false, K::IAWQ2, K::None, 0, false, 39, C::IAWQ2Parm, 78},
    {21, "IAWQ #2A", 521, true, false, K::IAWQ2, K::None, 0, false, 39, C::IAWQ2Parm, 78},
    {22, "IAWQ #2B", 522, true, false, K::IAWQ2, K::None, 0, false, 39, C::IAWQ2Parm, 78},
    {23, "IAWQ #2C", 523, true, false, K::IAWQ2, K::None, 0, false, 39, C::IAWQ2Parm, 78},
    {24, "IAWQ #2D", 524, true, false, K::IAWQ2D, K::None, 0, false, 39, C::IAWQ2Parm, 80},
    {30, "IAWQ #3", 530, true, false, K::IAWQ3, K::None, 0, false, 39, C::IAWQ2Parm, 46},
    {11, "COST 682", 511, true, false, K::IAWQ1, K::None, 0, false, 39, C::IAWQ1Parm, 26},
    {25, "IAWQ #2W", 525, true, false, K::IAWQ2W, K::None, 0, false, 39, C::IAWQ2Parm, 80},
    {40, "AOX", 540, true, true, K::IAWQ1, K::None, 0, false, 39, C::IAWQ1Parm, 26},
    {26, "ASM 2d (Alk)", 526, true, false, K::IAWQ2D, K::Alkalinity, 81, false, 39, C::IAWQ2Parm, 84},
    {27, "ASM 2w (Alk)", 527, true, false, K::IAWQ2W, K::Alkalinity, 81, false, 39, C::IAWQ2Parm, 84},
    {41, "Industrial #1", 541, true, true, K::Industrial1, K::None, 0, false, 39, C::IAWQ2Parm, 133},
    {60, "ASAL3 + H2S", 560, false, false, K::ASAL3, K::None, 0, false, 39, C::ZemParam, 30},
    {28, "ASM2 + metal adsorption", 528, true, true, K::IAWQ2W, K::None, 0, true, 39, C::IAWQ2Parm, 80},
    // All 38 parameters of the model are stored, the eight of the second set too.
    {61, "ASAL3B", 561, false, false, K::ASAL3, K::ASAL3B, 31, false, 39, C::IAWQ2Parm, 38},
};

// The two-feed tank runs on the lanes with two feeds, 4500 and the model; it leaves the
// COD flag alone. The ASM2 models 20 to 23 have no two-feed lane: a unit on one of them
// is refused by the pre-run check; model 24 has one.
constexpr ModelEntry kTwoFeedModels[] = {
    {1, "ASAL1", 4501, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {2, "ASAL2", 4502, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {3, "ASAL3", 4503, false, false, K::ASAL3, K::None, 0, false, 26, C::ZemParam, 30},
    {5, "ASAL5", 4505, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {6, "ASAL1A", 4506, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {7, "ASAL2A", 4507, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {9, "ASAL3A", 4509, false, false, K::ASAL3, K::None, 0, false, 26, C::ZemParam, 30},
    {8, "ASAL5A", 4508, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {10, "IAWQ #1", 4510, false, false, K::IAWQ1, K::None, 0, false, 26, C::IAWQ1Parm, 26},
    {20, "IAWQ #2", 4520, false, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {21, "IAWQ #2A", 4521, false, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {22, "IAWQ #2B", 4522, false, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {23, "IAWQ #2C", 4523, false, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {24, "IAWQ #2D", 4524, false, false, K::IAWQ2D, K::None, 0, false, 26, C::IAWQ2Parm, 80},
};

// The models a two-feed tank's dialog offers: those with a two-feed lane, in the list's order.
constexpr ModelEntry kTwoFeedOffered[] = {
    kTwoFeedModels[0], kTwoFeedModels[1], kTwoFeedModels[2], kTwoFeedModels[3], kTwoFeedModels[4],
    kTwoFeedModels[5], kTwoFeedModels[6], kTwoFeedModels[7], kTwoFeedModels[8], kTwoFeedModels[13],
};

// Each code is 600 plus the model number, so model 24 becomes 624. In the rows with a set,
// storedParameters equals KineticSetLength of that set, such as 80 for IAWQ2D. Keep the two in
// step when a set changes length, or elements that are written will not be counted as stored.
constexpr ModelEntry kDitchModels[] = {
    {1, "OXID1", 601, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {2, "OXID2", 602, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {3, "OXID3", 603, false, false, K::ASAL3, K::None, 0, false, 26, C::ZemParam, 30},
    {5, "OXID5", 605, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {10, "IAWQ #1", 610, true, false, K::IAWQ1, K::None, 0, false, 26, C::IAWQ1Parm, 26},
    {20, "IAWQ #2", 620, true, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {21, "IAWQ #2A", 621, true, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {22, "IAWQ #2B", 622, true, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {23, "IAWQ #2C", 623, true, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {24, "IAWQ #2D", 624, true, false, K::IAWQ2D, K::None, 0, false, 26, C::IAWQ2Parm, 80},
    {30, "IAWQ #3", 630, true, false, K::IAWQ3, K::None, 0, false, 26, C::IAWQ2Parm, 46},
};

// The pure-oxygen tanks run on the ordinary lanes (500 + model); ASAL3A and ASAL5A
// stand in this order in their list.
constexpr ModelEntry kPureOxygenModels[] = {
    {1, "ASAL1", 501, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {2, "ASAL2", 502, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {3, "ASAL3", 503, false, false, K::ASAL3, K::None, 0, false, 26, C::ZemParam, 30},
    {5, "ASAL5", 505, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {6, "ASAL1A", 506, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {7, "ASAL2A", 507, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {9, "ASAL3A", 509, false, false, K::ASAL3, K::None, 0, false, 26, C::ZemParam, 30},
    {8, "ASAL5A", 508, false, false, K::None, K::None, 0, false, 0, C::None, 0},
    {10, "IAWQ #1", 510, true, false, K::IAWQ1, K::None, 0, false, 26, C::IAWQ1Parm, 26},
    {20, "IAWQ #2", 520, true, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {21, "IAWQ #2A", 521, true, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {22, "IAWQ #2B", 522, true, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {23, "IAWQ #2C", 523, true, false, K::IAWQ2, K::None, 0, false, 26, C::IAWQ2Parm, 78},
    {24, "IAWQ #2D", 524, true, false, K::IAWQ2D, K::None, 0, false, 26, C::IAWQ2Parm, 80},
    {30, "IAWQ #3", 530, true, false, K::IAWQ3, K::None, 0, false, 26, C::IAWQ2Parm, 46},
};

// --- Default kinetic sets, element 1 first ----------------------------------------

constexpr float kASAL3[] = {
    0.3f, 0.069f, 0.015f, 0.0729f, 15, 20, 0.1f, 1, 0.5f, 10,
    1.1f, 0.05f, 0.66f, 1, 0.1f, 0, 0.1f, 0, 0.005f, 0,
    0.005f, 0, 4e-6f, 0.125f, 0, 0.03f, 0.1f, 0.5f, 0.3663f, 0,
};

// As the second set of model 61 these eight values start at element 31, straight after the 30 of
// kASAL3. The first lands in element 31 and the last in 38, which is the model's stored count.
constexpr float kASAL3B[] = {0.041666f, 0, 0.025f, 0, 3.45f, 4.87f, 0.048f, -0.048f};

// Elements 1 to 12 are pairs of rate and temperature coefficient. The coefficient acts as an
// exponent per degree from 15 degrees C: element 1 at 20 degrees C is 0.176776 x exp(5 x 0.069314)
// = 0.25 per hour, or 6 per day. To change a rate quoted at 20 degrees C, convert it to 15 degrees
// C and to hours first.
constexpr float kIAWQ1[] = {
    0.176776f, 0.069314f, 0.020665f, 0.100552f, 0.014672f, 0.11314f, 0.003608f, 0.109861f, 0.002357f, 0.069314f,
    0.072168f, 0.109861f, 20, 0.2f, 0.5f, 1, 0.4f, 0.017304f, 0.109861f, 0.67f,
    0.24f, 0.8f, 0.4f, 0.086f, 0.06f, 0.08f,
};

// Elements 20 to 31 of ASM1Alt, which takes its first 19 from kIAWQ1. They repeat elements 20 to
// 26 of kIAWQ1 with four values put in front and 0.1 added before 0.086, so 0.67 is element 20
// there and element 24 here. An element number therefore can't be carried from one set to the
// other beyond 19.
constexpr float kASM1AltTail[] = {0.01f, 0.1f, 0.5f, 0.01f, 0.67f, 0.24f, 0.8f, 0.4f, 0.1f, 0.086f, 0.06f, 0.08f};

// Elements 1 to 30 of the ASM2 family.
constexpr float kIAWQ2Rates[] = {
    0.176776f, 0.069314f, 0.034105f, 0.040047f, 0.02465f, 0.104982f, 0.011785f, 0.06934f, 0.005892f, 0.06934f,
    0.003608f, 0.109861f, 0.005892f, 0.069314f, 0.005892f, 0.069314f, 0.102062f, 0.040546f, 0.173205f, -0.10986f,
    0.088388f, 0.069314f, 0.102062f, 0.040546f, 0.051031f, 0.040546f, 0.041666f, 0, 0.025f, 0,
};

// Elements 31 to 78 of IAWQ2. The 2D tail has two values more, a fourth 0.5 near its start and a
// 0.6 after the 0.8, so the numbering drifts apart: the value 20 is element 41 here and 42 there,
// and the first 0.63 is 55 here and 57 there.
constexpr float kIAWQ2Tail[] = {
    0.2f, 0.2f, 0.2f, 0.5f, 0.5f, 0.5f, 0.05f, 0.05f, 1, 4,
    20, 4, 4, 0.01f, 0.2f, 0.01f, 0.01f, 0.01f, 0.34f, 0.02f,
    0.01f, 0.6f, 0.1f, 0.8f, 0.63f, 0.63f, 0.24f, 0.1f, 0.1f, 0.1f,
    0, 0.2f, 0.4f, 0.07f, 0.02f, 0.01f, 0.03f, 0.03f, 0.04f, 0,
    0.01f, 0.01f, 0.01f, 0.75f, 0.75f, 0.9f, 3.45f, 4.87f,
};

// Elements 31 to 80 of the 2D type; the 2W type differs in element 41 alone.
constexpr float kIAWQ2DTail[] = {
    0.2f, 0.2f, 0.2f, 0.5f, 0.5f, 0.5f, 0.5f, 0.05f, 0.05f, 1,
    4, 20, 4, 4, 0.01f, 0.2f, 0.01f, 0.01f, 0.01f, 0.34f,
    0.02f, 0.01f, 0.6f, 0.1f, 0.8f, 0.6f, 0.63f, 0.63f, 0.24f, 0.1f,
    0.1f, 0.1f, 0, 0.2f, 0.4f, 0.07f, 0.02f, 0.01f, 0.03f, 0.03f,
    0.04f, 0, 0.01f, 0.01f, 0.01f, 0.75f, 0.75f, 0.9f, 3.45f, 4.87f,
};
// An element number within the set, counted from 1, not an array index; in kIAWQ2DTail it is index
// 10, because that table starts at element 31.
constexpr int kIAWQ2WElement41 = 41;
// Takes the place of the 4 that the 2D tail holds in this element.
constexpr float kIAWQ2WValue41 = 20;

// Models 26 and 27 append these as elements 81 to 84. That start relies on the 2D and 2W sets
// being exactly 80 long; if those grow, secondStart in the model rows has to move with them.
constexpr float kAlkalinity[] = {0.1f, 0.1f, 0.5f, 0.5f};

// Rate and coefficient pairs fill elements 1 to 18, and one more pair stands at 28 and 29:
// 0.102062 x exp(5 x 0.040547) = 0.125 per hour at 20 degrees C. The closing 0 is element 46 and
// counts towards the length, so it can't be dropped as padding.
constexpr float kIAWQ3[] = {
    0.058925f, 0.069315f, 0.02465f, 0.104982f, 0.147314f, 0.069315f, 0.005893f, 0.069315f, 0.002946f, 0.069315f,
    0.005893f, 0.069315f, 0.002946f, 0.069315f, 0.003608f, 0.109861f, 0.001318f, 0.091629f, 2, 0.2f,
    0.5f, 0.01f, 0.1f, 1, 0.5f, 1, 0.5f, 0.102062f, 0.040547f, 1,
    0.63f, 0.54f, 0.85f, 0.8f, 0.24f, 0.6f, 0.01f, 0.03f, 0.02f, 0.04f,
    0.07f, 0.75f, 0.75f, 0.9f, 0.2f, 0,
};

// Elements 1 to 77 of the industrial set; 78 to 133 are the compounds' coefficients.
constexpr float kIndustrial1[] = {
    0.058925f, 0.069315f, 0.02465f, 0.0104982f, 0.04f, 0.0587f, 0.147314f, 0.069315f, 0.005893f, 0.069315f,
    0.002946f, 0.069315f, 0.005893f, 0.069315f, 0.002946f, 0.069315f, 0.001804f, 0.109861f, 0.000659f, 0.091629f,
    0.001804f, 0.109861f, 0.000659f, 0.091629f, 2, 0.2f, 0.1f, 0.5f, 0.01f, 1.25f,
    50, 15000, 1, 380, 250, 0.1f, 1, 0.4f, 0.9f, 0.1f,
    0.5f, 0.1f, 0.5f, 1, 0.5f, 0.5f, 0.102062f, 0.040547f, 1, 0.63f,
    0.54f, 0.85f, 0.8f, 0.21f, 0.15f, 0.6f, 0.01f, 0.03f, 0.02f, 0.04f,
    0.07f, 0.75f, 0.75f, 0.9f, 0.2f, 0, 0.025f, 0, 0.025f, 0,
    0.041666668f, 0, 0.041666668f, 0, 0, 1.13f, 0.069315f,
};
// Compounds 1 to 14 each give four coefficients to the set; 15 to 20 have names but no elements.
// KineticSetLength and WriteKineticSet both use this count, and the stored count of 133 in the row
// of model 41 depends on it as well.
constexpr int kIndustrialCoefficientCompounds = 14;

struct CompoundName {
    const char* english;
    const char* chinese;
};
// Index i names compound i + 1. All 20 rows must be filled, the unused one too: a missing row
// would leave null pointers, and assigning a null pointer to a std::string is undefined.
constexpr CompoundName kIndustrialNames[20] = {
    {"Degradable AOX", "可降解AOX"}, {"Inert AOX", "惰性AOX"},
    {"NaOCl", "次氯酸钠"}, {"Cl", "氯"},
    {"Bis-phenol A", "双酚A"}, {"Dimethylamine", "二甲胺e"},
    {"Formaldehyde", "甲醛"}, {"Phenol", "苯酚"},
    {"Epichlorhydrin", "表氯醇"}, {"Aniline", "苯胺"},
    {"Monochlorbenzol", "一氯苯"}, {"Methylenechloride", "二氯甲烷"},
    {"Methanol", "甲醇"}, {"Propylene oxide", "环氧丙烷"},
    {"(unused)", "(非用)"}, {"H2SO4", "硫酸"},
    {"HCl", "氯化氢HCl"}, {"NaHCO3", "碳酸氢钠NaHCO3"},
    {"Na2CO3", "碳酸钠Na2CO3"}, {"NaOH", "氢氧化钠NaOH"},
};

// Compound, then MW, Tb, H, D, Kow, Vm, KI, a, b, c; compounds 1, 2 and 15 keep theirs.
struct CompoundProperties {
    int compound;
    IndustrialComponent values;
};
// The compound number counts from 1 and is passed to SetProperties as it stands, so the rows need
// not be contiguous. For compounds 3 to 14 the last four values are the ones that belong in the
// kinetic set; for 16 to 20 they are zero and are not read back.
const CompoundProperties kIndustrialProperties[] = {
    {3, {74, -273, 0, 3.78e-6f, 0, 74, 4.5f, 0, 0, 0}},
    {4, {35, -273, 0, 5.88e-6f, 0, 35, 0, 0, 0, 0}},
    {5, {228.28f, 220, 0, 1.84e-6f, 0, 251.2f, 450, 0.1651f, 0.0013f, -1e-5f}},
    {6, {45.1f, 7, 0, 4.13e-6f, 0, 63.8f, 360, 0.0028f, 0, 0}},
    {7, {30, -19.5f, 0, 6.49e-6f, 0, 29.6f, 360, -0.0694f, 0.006f, -5e-5f}},
    {8, {94.11f, 182, 0, 3.28e-6f, 0, 103.4f, 270, -0.1243f, 0.0165f, -6e-5f}},
    {9, {92.5f, 116.5f, 0, 3.33e-6f, 0, 91.9f, 270, 0.1f, 0, 0}},
    {10, {93.1f, 184.5f, 0, 3.3e-6f, 0, 93.1f, 540, 3.5f, 0, 0}},
    {11, {112.6f, 131.8f, 0, 3.13e-6f, 0, 113.9f, 45, 1.5f, 0, 0}},
    {12, {84.9f, 39.7f, 0, 4.21e-6f, 0, 65.4f, 7200, 4, 0, 0}},
    {13, {32.042f, 65, 0, 1.64e-5f, 0, 0, 5, 0.5845f, -0.0216f, 0.0002f}},
    {14, {58.08f, 34.2f, 0, 3.23e-5f, 0, 0, 200, 0.8385f, -0.002f, 0}},
    {16, {98, -273, 0, 0, 0, 98, 0, 0, 0, 0}},
    {17, {36, -273, 0, 0, 0, 36, 0, 0, 0, 0}},
    {18, {84, -273, 0, 0, 0, 84, 0, 0, 0, 0}},
    {19, {106, -273, 0, 0, 0, 106, 0, 0, 0, 0}},
    {20, {40, -273, 0, 0, 0, 40, 0, 0, 0, 0}},
};

// Three forms for each of four metals fill the first 12 places, and the rest are placeholders.
// Every place needs a text, since SetMetalCompoundNames assigns all 20 to strings.
constexpr const char* kMetalNames[20] = {
    "Free Cd", "Attached Cd", "Particulate Cd", "Free Co", "Attached Co", "Particulate Co", "Free Ni",
    "Attached Ni", "Particulate Ni", "Free Zn", "Attached Zn", "Particulate Zn", "unused", "unused",
    "unused", "unused", "unused", "unused", "unused", "unused",
};
// clang-format on

// Writes values into the target from element `first` (from 1), as far as it reaches.
void Put(std::span<float> target, int first, std::span<const float> values)
{
    // Values that fall beyond the end of the target are dropped without an error, so a unit with a
    // shorter parameter array receives just the front of a set.
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The subtraction wraps for a start below 1, which is why the condition tests first as
        // well as the bound. With first = 0, i = 0 gives a huge index but i = 1 gives 0, and
        // values[1] would land in target[0]. With the test, such a start writes nothing.
        const std::size_t at = static_cast<std::size_t>(first - 1) + i;
        if (first >= 1 && at < target.size())
            target[at] = values[i];
    }
}

void PutOne(std::span<float> target, int element, float value) { Put(target, element, std::span(&value, 1)); }

}  // namespace

// The views refer to tables with static storage, so they and the entries found through them stay
// valid for the whole run.
std::span<const ModelEntry> TankModels() { return kTankModels; }
std::span<const ModelEntry> TwoFeedModels() { return kTwoFeedModels; }
// The offered rows are copied from kTwoFeedModels by position, with index 13 being model 24.
// Inserting or moving a row there changes which models are offered unless the indices are adjusted
// too.
std::span<const ModelEntry> TwoFeedOfferedModels() { return kTwoFeedOffered; }

// Excludes just the range 20 to 23, both ends included. A true result does not mean that the
// number is in a two-feed list; FindModel answers that.
bool HasTwoFeedForm(std::int16_t model) { return !(model >= 20 && model <= 23); }
std::span<const ModelEntry> DitchModels() { return kDitchModels; }
// The engine codes are those of the tank list, but the rows with a kinetic set carry 26 components
// instead of 39, so entries of the two lists are not interchangeable.
std::span<const ModelEntry> PureOxygenModels() { return kPureOxygenModels; }

// A linear search, so the display order of a list, such as 9 before 8, does not matter. Pass the
// unit's own list: model 10 is code 510 for a tank, 4510 for a two-feed tank and 610 for a ditch.
// The result points into the list passed in.
const ModelEntry* FindModel(std::span<const ModelEntry> models, std::int16_t model)
{
    for (const ModelEntry& entry : models)
        if (entry.model == model)
            return &entry;
    return nullptr;
}

// Lengths come from the table sizes and must agree with what WriteKineticSet writes for the same
// set.
int KineticSetLength(KineticSet set)
{
    switch (set) {
    case K::None: return 0;
    case K::ASAL3: return static_cast<int>(std::size(kASAL3));
    case K::ASAL3B: return static_cast<int>(std::size(kASAL3B));
    case K::IAWQ1: return static_cast<int>(std::size(kIAWQ1));
    // The 19 elements shared with kIAWQ1 plus 12 of its own make 31. The same 19 appears twice in
    // WriteKineticSet, and all three must change together.
    case K::ASM1Alt: return 19 + static_cast<int>(std::size(kASM1AltTail));
    case K::IAWQ2: return static_cast<int>(std::size(kIAWQ2Rates) + std::size(kIAWQ2Tail));
    case K::IAWQ2D:
    case K::IAWQ2W: return static_cast<int>(std::size(kIAWQ2Rates) + std::size(kIAWQ2DTail));
    case K::Alkalinity: return static_cast<int>(std::size(kAlkalinity));
    case K::IAWQ3: return static_cast<int>(std::size(kIAWQ3));
    // 77 fixed elements plus 4 x 14 coefficients make 133.
    case K::Industrial1: return static_cast<int>(std::size(kIndustrial1)) + 4 * kIndustrialCoefficientCompounds;
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new set is not handled above.
    return 0;
}

// Writes one set per call; a model's second set needs another call with its secondStart. Elements
// outside the set keep their old values, so going from a set of 133 to one of 26 leaves 27 to 133
// as they were. The compounds matter to the industrial set alone.
void WriteKineticSet(KineticSet set, int start, std::span<float> target, const CompoundTable& compounds)
{
    switch (set) {
    case K::None: return;
    case K::ASAL3: Put(target, start, kASAL3); return;
    case K::ASAL3B: Put(target, start, kASAL3B); return;
    case K::IAWQ1: Put(target, start, kIAWQ1); return;
    case K::ASM1Alt:
        Put(target, start, std::span(kIAWQ1).first(19));
        Put(target, start + 19, kASM1AltTail);
        return;
    case K::IAWQ2:
        Put(target, start, kIAWQ2Rates);
        // The offset 30 is the length of kIAWQ2Rates written out, so with start 1 the tail begins
        // at element 31. KineticSetLength takes that length from the table, and the offset has to
        // follow if the table changes.
        Put(target, start + 30, kIAWQ2Tail);
        return;
    case K::IAWQ2D:
    case K::IAWQ2W:
        Put(target, start, kIAWQ2Rates);
        Put(target, start + 30, kIAWQ2DTail);
        // Must come after the tail, which would otherwise put its own value back in element 41.
        // The subtraction of 1 is there because start and the element number both count from 1:
        // start 1 gives 41.
        if (set == K::IAWQ2W)
            PutOne(target, start + kIAWQ2WElement41 - 1, kIAWQ2WValue41);
        return;
    case K::Alkalinity: Put(target, start, kAlkalinity); return;
    case K::IAWQ3: Put(target, start, kIAWQ3); return;
    case K::Industrial1: {
        // Tested before anything is written, so a failed call leaves the target, the names and the
        // properties unchanged.
        if (compounds.properties == nullptr || compounds.names == nullptr)
            throw std::logic_error("the industrial kinetic set needs the works' compounds");
        Put(target, start, std::span(kIndustrial1).first(75));
        // Any language other than this one gets the English names.
        const bool chinese = SameTextIgnoringCase(compounds.language, "CHINESE");
        // Replaces all 20 names in the shared list, including any that were edited. This and the
        // properties below are changed even if the target is too short to hold the whole set.
        for (std::size_t i = 0; i < 20; ++i)
            (*compounds.names)[i] = chinese ? kIndustrialNames[i].chinese : kIndustrialNames[i].english;
        // Has to run before the coefficients are read back, or elements 86 to 133 would be taken
        // from the properties the works held before. Compounds 1 and 2 are not in the table, so
        // elements 78 to 85 follow whatever the works holds for them.
        for (const CompoundProperties& p : kIndustrialProperties)
            compounds.properties->SetProperties(p.compound, p.values);
        // Continues without a gap at elements 76 and 77, the last two fixed values.
        Put(target, start + 75, std::span(kIndustrial1).subspan(75));
        for (int i = 1; i <= kIndustrialCoefficientCompounds; ++i) {
            const IndustrialComponent& c = compounds.properties->Component(i);
            // The order KI, a, b, c is the element order within each compound's group of four.
            const float coefficients[] = {c.KI, c.a, c.b, c.c};
            // With start 1, compound 1 fills elements 78 to 81, compound 3 fills 86 to 89 and
            // compound 14 fills 130 to 133.
            Put(target, start + 77 + 4 * (i - 1), coefficients);
        }
        return;
    }
    }
}

// Changes the names alone; the compounds' properties and the kinetic set are left as they are.
void SetMetalCompoundNames(std::array<std::string, 20>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kMetalNames[i];
}

}  // namespace velda::frontend
