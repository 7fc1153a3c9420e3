// The shared parts of the thickener and the dewatering unit that are not templates.

#include "units/sludge_treatment/solids_split.h"

namespace velda::frontend {

std::vector<std::string> ChemicalUseTitles(bool usUnits)
{
    const std::string unit = usUnits ? " (lb/h)" : " (kg/h)";
    std::vector<std::string> titles;
    for (const char* chemical : {"Ferrous chloride", "Ferric chloride", "Lime", "Alum", "Polyelectrolyte"})
        titles.push_back(chemical + unit);
    return titles;
}

float DoseShown(float kgPerTonne, bool usUnits)
{
    const bool flag = usUnits;
    return Conversions(flag).KgPerTonneToPoundsPerTon(kgPerTonne);
}

float DoseStored(double shown, bool usUnits)
{
    const bool flag = usUnits;
    return Conversions(flag).PoundsPerTonToKgPerTonne(static_cast<float>(shown));
}

}  // namespace velda::frontend
