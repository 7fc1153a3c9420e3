// The state block, gas shares and results columns of the bacterial-group digesters.

#include "units/digestion/bacterial_groups.h"

#include <cmath>

namespace velda::frontend {

namespace v = bacterial_value;

const std::vector<std::string>& BacterialStateColumns()
{
    static const std::vector<std::string> columns = {"Carbohydrate",
                                                     "Glucose",
                                                     "Acetate",
                                                     "Propionate",
                                                     "Butyrate",
                                                     "GlucoseFermenters",
                                                     "AcetateFermenters",
                                                     "PropionateFermenters",
                                                     "ButyrateFermenters",
                                                     "HydrogenFermenters",
                                                     "CH4",
                                                     "H2",
                                                     "CO2",
                                                     "N2",
                                                     "NVSolids",
                                                     "PO4",
                                                     "NH3",
                                                     "NO3",
                                                     "NonDegradSolids",
                                                     "TimeLast",
                                                     "CH4Rate",
                                                     "H2Rate",
                                                     "CO2Rate",
                                                     "H2CO3",
                                                     "HCO3",
                                                     "CO3",
                                                     "H2CO3Old",
                                                     "HCO3Old",
                                                     "CO3Old",
                                                     "OldTime",
                                                     "pH"};
    return columns;
}

std::vector<std::string> BacterialResultTitles()
{
    return {"Carbohydrate (mg/l)",
            "Glucose (mg/l)",
            "Acetate (mg/l)",
            "Propionate (mg/l)",
            "Butyrate (mg/l)",
            "Glucose fermenters (mg/l)",
            "Acetate fermenters (mg/l)",
            "Propionate fermenters (mg/l)",
            "Butyrate fermenters (mg/l)",
            "Hydrogen fermenters (mg/l)",
            "Methane (%)",
            "Hydrogen (ppm)",
            "Carbon dioxide (%)",
            "Nitrogen (%)",
            "Non-volatile solids (mg/l)",
            "Phosphate (mg/l)",
            "Ammonia (mg/l)",
            "Nitrate (mg/l)",
            "Non-degradable volatile solids (mg/l)",
            "Methane production (kg/h)",
            "Hydrogen production (kg/h)",
            "CO2 production (kg/h)",
            "H2CO3 (mg/l)",
            "HCO3 (mg/l)",
            "CO3 (mg/l)",
            "pH"};
}

const std::vector<int>& BacterialResultValues()
{
    static const std::vector<int> values = [] {
        std::vector<int> list;
        for (int n = 1; n <= 19; ++n)
            list.push_back(n);
        for (int n = 21; n <= 26; ++n)
            list.push_back(n);
        list.push_back(v::PH);
        return list;
    }();
    return values;
}

BacterialGroupState DefaultBacterialState()
{
    BacterialGroupState s;
    s.At(v::CH4) = 49.99f;
    s.At(v::H2) = 100;
    s.At(v::CO2) = 50;
    s.At(v::PH) = 7.0f;
    return s;
}

std::vector<double> BacterialStates(const BacterialGroupState& s)
{
    std::vector<double> states;
    for (int n = 1; n <= v::LastState; ++n) {
        double value = s.At(n);
        if (n == v::H2)
            value = value / 1e6 * GasMolesPerShare;
        else if (n >= v::CH4 && n <= v::N2)
            value = value / 100 * GasMolesPerShare;
        states.push_back(value);
    }
    return states;
}

std::vector<double> BacterialOutputs(const BacterialGroupState& s)
{
    std::vector<double> outputs;
    for (int n = v::TimeLast; n <= v::PH; ++n)
        outputs.push_back(s.At(n));
    return outputs;
}

void ReadBacterialState(BacterialGroupState& s, std::span<const double> states, std::span<const double> outputs)
{
    for (int n = 1; n <= v::LastState && static_cast<std::size_t>(n) <= states.size(); ++n)
        s.At(n) = static_cast<float>(states[static_cast<std::size_t>(n - 1)]);
    const double total = s.At(v::CH4) + s.At(v::H2) + s.At(v::CO2) + s.At(v::N2);
    if (total != 0) {
        for (int n : {v::CH4, v::CO2, v::N2})
            s.At(n) = static_cast<float>(s.At(n) / total * 100);
        s.At(v::H2) = static_cast<float>(s.At(v::H2) / total * 1e6);
    }
    for (int n = v::TimeLast; n <= v::PH && static_cast<std::size_t>(n - v::TimeLast) < outputs.size(); ++n) {
        const double value = outputs[static_cast<std::size_t>(n - v::TimeLast)];
        s.At(n) = static_cast<float>(n == v::TimeLast || n == v::OldTime ? std::nearbyint(value) : value);
    }
}

void RescaleGas(BacterialGroupState& s)
{
    const double sum = s.At(v::N2) + s.At(v::CO2) + s.At(v::CH4) + s.At(v::H2) / 10000.0;
    if (sum == 0)
        return;
    for (int n : {v::CH4, v::H2, v::CO2, v::N2})
        s.At(n) = static_cast<float>(s.At(n) * 100 / sum);
}

bool GasAddsUp(double ch4, double h2ppm, double co2, double n2)
{
    return std::abs(n2 + co2 + ch4 + h2ppm / 10000 - 100) <= 0.1;
}

}  // namespace velda::frontend
