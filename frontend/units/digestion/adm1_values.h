#pragma once
// The value sets of an ADM1 digester (process type 850) and their defaults:
// the state block (43 states, then 10 results, then spare), the 123 model
// parameters in the order of the published parameter list, and the 34
// operating values of the vessel, its heating, gas and heat losses.

#include <array>
#include <cstddef>
#include <string>

namespace velda::frontend {

namespace adm1_size {
inline constexpr int States = 43;
inline constexpr int Results = 10;
inline constexpr int Block = 60;
inline constexpr int ModelParameters = 123;
inline constexpr int ParameterSlots = 124;  // the volume, then the model parameters
inline constexpr int Operating = 34;
}  // namespace adm1_size

// One block of a digester; At(n) is element n (1-based).
struct Adm1Block {
    std::array<double, adm1_size::Block> v{};
    double& At(int n) { return v.at(static_cast<std::size_t>(n - 1)); }
    double At(int n) const { return v.at(static_cast<std::size_t>(n - 1)); }
};

namespace adm1_element {
inline constexpr int Volume = 1;
inline constexpr int Temperature = 2;
inline constexpr int DissolvedHydrogen = 10;  // component 8
inline constexpr int FirstIon = 29;           // the four acid ions, bicarbonate, free ammonia
inline constexpr int GasMethane = 36;
inline constexpr int HydrogenIons = 44;
inline constexpr int MethanePressure = 48;
inline constexpr int CleaningStart = 53;
}  // namespace adm1_element

namespace adm1_operating {
inline constexpr int HoursSinceCleaning = 34;
}  // namespace adm1_operating

// Elements 1 to 37 of a block take their defaults; 38 on keep what they hold.
void SetAdm1StateDefaults(Adm1Block& block);
// Model parameters 1 to 123 in p[0] to p[122] (p[123] spare).
std::array<double, adm1_size::ParameterSlots> DefaultAdm1ModelParameters();
// Operating values 1 to 34 in o[0] to o[33].
std::array<double, adm1_size::Operating> DefaultAdm1Operating();
// Writes the temperature function of a rate k (per day at 35 degrees C) into
// p[position] to p[position + 3] (0-based position of A1).
void FillRateQuartet(std::array<double, adm1_size::ParameterSlots>& p, std::size_t position, double kPerDay);

// The caption of digestion component n (1 to 26).
const std::string& DigestionComponentCaption(int n);
// The operating values shown as a two-way choice (stored 1 or 2).
bool IsAdm1OperatingChoice(int n);

}  // namespace velda::frontend
