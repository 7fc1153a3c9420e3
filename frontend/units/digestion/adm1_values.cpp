// The defaults of the ADM1 digester's value sets.

#include "units/digestion/adm1_values.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace velda::frontend {

namespace {

// Elements 1 to 37: volume, temperature, the 26 components, the four acid
// ions, bicarbonate, free ammonia and the three gases of the headspace.
constexpr std::array<double, 37> kStateDefaults = {
    1000,       35,     0.0124, 0.0055, 0.1074, 0.0123, 0.014,  0.0176, 0.0893,    2.5055e-7, 0.0555, 0.0951, 0.0945,
    0.1309,     0.1079, 0.0205, 0.0842, 0.0436, 0.3122, 0.9317, 0.3384, 0.3258,    0.1011,    0.6772, 0.2848, 17.2162,
    3.5659e-43, 0.0052, 0.0123, 0.014,  0.0175, 0.089,  0.0857, 0.0019, 1.1032e-5, 1.6535,    0.0135};

// The single values of the model parameters, by their number (from 1).
struct Single {
    // Counted from 1 as in the parameter list, so the value lands in p[number - 1].
    int number;
    double value;
};

}  // namespace

// The loop runs over the table of defaults, not over the block, so v[36] is the last entry written
// and anything the block holds beyond it survives.
void SetAdm1StateDefaults(Adm1Block& block)
{
    for (std::size_t i = 0; i < kStateDefaults.size(); ++i)
        block.v[i] = kStateDefaults[i];
}

// The four values are A1, its exponent, A2 and its exponent in A1 e^(0.15 x) - A2 e^(0.3 x). At x
// = 5 the exponents are 0.75 and 1.5 and the difference is 0.960314 a, which is why k is divided
// by that number; the 24 turns days into hours. For k = 30, a is about 1.3017, A1 about 0.9762 and
// A2 about 0.1822.
void FillRateQuartet(std::array<double, adm1_size::ParameterSlots>& p, std::size_t position, double kPerDay)
{
    // 0.75 e^0.75 - 0.14 e^1.5: the rate at 35 degrees C is then k per day.
    const double a = kPerDay / 0.960314 / 24.0;
    // The checked access throws when the quartet would run past the array, that is for a position
    // above 120.
    p.at(position) = 0.75 * a;
    p.at(position + 1) = 0.15;
    p.at(position + 2) = 0.14 * a;
    p.at(position + 3) = 0.3;
}

// Three steps fill the array without overlap: the single values, the quartets of four consecutive
// numbers, and the runs 104 to 117 and 118 to 123. Together they cover 1 to 123, so a number taken
// out of one list must be supplied by another or it stays 0.
std::array<double, adm1_size::ParameterSlots> DefaultAdm1ModelParameters()
{
    std::array<double, adm1_size::ParameterSlots> p{};
    const std::vector<Single> singles = {
        {1, 0.1},     {2, 0.2},        {3, 0.2},     {4, 0.2},     {5, 0.3},     {6, 0.0376 / 14}, {7, 0.06 / 14},
        {8, 0.007},   {9, 0.02786},    {10, 0.03},   {11, 0.0313}, {12, 0.03},   {13, 0.022},      {14, 0.03},
        {15, 0.0313}, {16, 0.03},      {17, 0.95},   {18, 0.0217}, {19, 0.19},   {20, 0.13},       {21, 0.27},
        {22, 0.41},   {23, 0.08 / 14}, {24, 0.025},  {25, 0.0268}, {26, 0.0313}, {27, 0.0313},     {28, 0.1},
        {29, 0.06},   {30, 0.23},      {31, 0.26},   {32, 0.05},   {33, 0.4},    {34, 0.024},      {35, 0.08},
        {36, 0.06},   {37, 0.06},      {38, 0.04},   {39, 0.0156}, {40, 0.05},   {41, 0.06},       {58, 1e-4},
        {63, 0.5},    {64, 5.5},       {65, 4},      {70, 0.3},    {75, 0.4},    {76, 5e-6},       {81, 0.2},
        {82, 1e-5},   {87, 0.1},       {88, 3.5e-6}, {93, 0.15},   {94, 0.0018}, {95, 7},          {96, 6},
        {101, 7e-6},  {102, 6},        {103, 5}};
    for (const Single& s : singles)
        p.at(static_cast<std::size_t>(s.number - 1)) = s.value;
    // Disintegration, the three hydrolyses and the seven uptakes, each a temperature function.
    const std::vector<Single> rates = {{42, 0.5}, {46, 10}, {50, 10}, {54, 10}, {59, 30}, {66, 50},
                                       {71, 6},   {77, 20}, {83, 13}, {89, 8},  {97, 35}};
    // Each number is that of the quartet's first value: 42 becomes position 41 and fills
    // parameters 42 to 45, just before the next quartet at 46.
    for (const Single& r : rates)
        FillRateQuartet(p, static_cast<std::size_t>(r.number - 1), r.value);
    // The decay of the seven degrader groups: rate at 20 degrees C per hour and temperature coefficient.
    for (int n = 104; n <= 117; n += 2) {
        // Parameter n is the rate and n + 1 its coefficient, so n runs over the even numbers 104
        // to 116. The rate is 0.02 per day turned into hours; ln 2 / 10 makes it double with every
        // 10 degrees.
        p.at(static_cast<std::size_t>(n - 1)) = 0.02 / 24;
        p.at(static_cast<std::size_t>(n)) = std::log(2.0) / 10;
    }
    // Six equal values of 1e10 per day, stored per hour as about 4.17e8.
    for (int n = 118; n <= 123; ++n)
        p.at(static_cast<std::size_t>(n - 1)) = 1e10 / 24;
    return p;
}

// The list gives all 34 values by position, with zeros for values 27 to 30, which are computed
// below.
std::array<double, adm1_size::Operating> DefaultAdm1Operating()
{
    std::array<double, adm1_size::Operating> o = {1000, 800, 1, 0,  8, 24,  0, 1.013, 5.882353, 1.024, 2083.3333, 1,
                                                  2,    300, 1, 35, 2, 850, 0, 2,     0,        1,     5,         5,
                                                  5,    5,   0, 0,  0, 0,   0, 0,     86400,    0};
    // The diameter, about 10.33, is rounded to float before it is squared in double, so the areas
    // carry the float's rounding.
    const float d = static_cast<float>(std::cbrt(1103.4742721353473));
    const double d2 = static_cast<double>(d) * static_cast<double>(d);
    // Values 27 to 30 are pi/4, pi/2, pi and again pi/4 times the squared diameter, roughly 83.9,
    // 167.7, 335.5 and 83.9. A change of the diameter reaches all four.
    o[26] = 0.785398163375 * d2;
    o[27] = 1.57079632675 * d2;
    o[28] = 3.1415926535 * d2;
    o[29] = o[26];
    return o;
}

// The captions are static, so the returned reference stays valid. Component n is state element n +
// 2, as the volume and the temperature come first: component 8, hydrogen, is element 10.
const std::string& DigestionComponentCaption(int n)
{
    static const std::array<std::string, 26> captions = {"Monosaccharides",
                                                         "Amino acids",
                                                         "Long-chain fatty acids",
                                                         "Total valerate",
                                                         "Total butyrate",
                                                         "Total propionate",
                                                         "Total acetate",
                                                         "Hydrogen",
                                                         "Methane",
                                                         "Inorganic carbon",
                                                         "Inorganic nitrogen",
                                                         "Soluble inerts",
                                                         "Composites",
                                                         "Carbohydrates",
                                                         "Proteins",
                                                         "Lipids",
                                                         "Sugar degraders",
                                                         "Amino acid degraders",
                                                         "LCFA degraders",
                                                         "Valerate & butyrate degraders",
                                                         "Propionate degraders",
                                                         "Acetate degraders",
                                                         "Hydrogen degraders",
                                                         "Particulate inerts",
                                                         "Cations",
                                                         "Anions"};
    // Tested before the cast, because 0 would wrap to a huge index and the plain subscript does
    // not check it.
    if (n < 1 || n > 26)
        throw std::out_of_range("digestion component outside 1 to 26");
    return captions[static_cast<std::size_t>(n - 1)];
}

// The numbers count from 1. Their defaults in DefaultAdm1Operating are all 1 or 2, for example
// value 13 in o[12] is 2; a new choice needs such a default too.
bool IsAdm1OperatingChoice(int n) { return n == 3 || n == 12 || n == 13 || n == 15 || n == 17 || n == 20 || n == 22; }

}  // namespace velda::frontend
