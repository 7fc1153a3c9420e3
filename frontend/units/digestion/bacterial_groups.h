#pragma once
// What the bacterial-group digesters (models 2 and 3 of process type 800)
// share: a state of sugars, fatty acids and five fermenter groups in the
// sludge, four gases in the gas space and the carbonate memory that the engine
// keeps in the unit's outputs; the gas shares in % and ppm that are packed as
// mol per m3 of gas and read back as shares; the ions of the operation rows;
// the fermenter fractions of the calibration.

#include "units/framework/operation_schedule.h"
#include "units/framework/state_slots.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace velda::frontend {

namespace bacterial_value {
// Positions (from 1) in a state block: 1-19 the engine's states, 20-31 its outputs.
inline constexpr int CH4 = 11;  // %
inline constexpr int H2 = 12;   // ppm
inline constexpr int CO2 = 13;  // %
inline constexpr int N2 = 14;   // %
inline constexpr int LastState = 19;
inline constexpr int TimeLast = 20;
inline constexpr int CH4Rate = 21;  // kg/h
inline constexpr int OldTime = 30;
inline constexpr int PH = 31;
inline constexpr int Count = 31;
}  // namespace bacterial_value

// One state block; v[n - 1] is value n.
struct BacterialGroupState {
    std::array<float, bacterial_value::Count> v{};
    float& At(int n) { return v[static_cast<std::size_t>(n - 1)]; }
    float At(int n) const { return v[static_cast<std::size_t>(n - 1)]; }
};

// The columns of the state tables, in block order.
const std::vector<std::string>& BacterialStateColumns();
// The results window's titles of the 26 values of a model-2 line.
std::vector<std::string> BacterialResultTitles();
// The values (from 1) of a results line: 1-19, 21-26 and 31.
const std::vector<int>& BacterialResultValues();

// A new block: no sugars, acids or bacteria, gas 49.99 % methane, 100 ppm
// hydrogen and 50 % carbon dioxide, pH 7.
BacterialGroupState DefaultBacterialState();

// The gas shares as mol per m3 of gas at 35 degrees C.
inline constexpr double GasMolesPerShare = 0.8864189518091838 * 44.6149727848666;

// The 19 engine states of a block (the gas shares as mol per m3) and its 12 outputs.
std::vector<double> BacterialStates(const BacterialGroupState& s);
std::vector<double> BacterialOutputs(const BacterialGroupState& s);
// The engine's 19 states and 12 outputs back into a block; the gases become
// shares of their sum (left as they were when the sum is 0), the two times whole numbers.
void ReadBacterialState(BacterialGroupState& s, std::span<const double> states, std::span<const double> outputs);

// The four gas values scaled to add up to 100 (hydrogen counted in ppm / 10000);
// left as they are when their sum is 0.
void RescaleGas(BacterialGroupState& s);
// Whether the four gas values of an entry add up to 100 within 0.1.
bool GasAddsUp(double ch4, double h2ppm, double co2, double n2);

// An operation row: three ions, mg/l, in the engine's slots: a monovalent
// cation (sodium, divided by 23), a divalent cation (calcium, by 40) and an
// anion (chloride, by 35.4).
struct BacterialOperationRow : ScheduleRow {
    float Sodium = 120;
    float Calcium = 120;
    float Chloride = 290;
};

// The fermenter fractions (glucose, acetate, butyrate, propionate, hydrogen) and the degradable fraction.
struct BacterialCalibration {
    std::array<float, 5> Fermenters{0.001f, 0.001f, 0.001f, 0.001f, 0.001f};
    float DegradFraction = 0.5f;
};

// The first six values a caller reads by number of a bacterial-group state, as sums
// of its Value IDs where they take several; 0 for any other number.
template <class State>
float BacterialGroupParameter(const State& s, int number)
{
    switch (number) {
    case 1: return s.At(3) + s.At(4) + s.At(5);
    case 2: return s.At(17);
    case 3: return s.At(18);
    case 4: return s.At(16);
    case 5: return s.At(1) + s.At(19);
    case 6: return s.At(1) + s.At(15) + s.At(19);
    default: return 0;
    }
}

}  // namespace velda::frontend
