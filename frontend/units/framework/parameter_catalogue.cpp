// The calibration, optimisation and controller lists by type code and model.
// Texts are kept letter for letter, odd spellings included: a combo's position
// is what is stored, and the names are what people have seen beside it.

#include "units/framework/parameter_catalogue.h"

#include "units/framework/kinetic_name_lists.h"

#include <initializer_list>
#include <string_view>

namespace velda::frontend::calibration {

namespace {

using Names = std::vector<std::string>;

void Add(Names& names, std::initializer_list<std::string_view> more)
{
    for (std::string_view name : more)
        names.emplace_back(name);
}

void AddKinetic(Names& names, KineticList list)
{
    for (std::string_view name : KineticNames(list))
        names.emplace_back(name);
}

bool In(std::int16_t value, std::int16_t from, std::int16_t to) { return value >= from && value <= to; }

void AddSettlingSet(Names& names)
{
    Add(names, {"Vesilind velocity", "Maximum velocity", "Hindered settling parameter", "Discrete parameter",
                "Onset of flocculation", "Nonsettleable fraction"});
}

void AddStorageSettling(Names& names)
{
    Add(names, {"Settleable fraction BOD", "Settleable fraction VS", "Settleable fraction NVS",
                "Settleable fraction XON", "Settling velocity BOD", "Settling velocity VS", "Settling velocity NVS",
                "Settling velocity XON", "Removal rate BOD", "Removal rate VS", "Removal rate NVS", "Removal rate XON",
                "Fill mixing fraction", "Draw mixing fraction", "Scouring parameter"});
}

// The end of the batch reactors' lists (types 1700, 2000, 2050).
void AddBatchTail(Names& names, std::int16_t model)
{
    if (In(model, 3, 7))
        Add(names, {"Metal concentration", "Metal flowrate"});
    AddSettlingSet(names);
    if (model == 1)
        AddKinetic(names, KineticList::Asal3);
    else if (model == 2)
        AddKinetic(names, KineticList::Iawq1);
    else if (In(model, 3, 6))
        AddKinetic(names, KineticList::Iawq2);
    else if (model == 7)
        AddKinetic(names, KineticList::Iawq2D);
    else if (model == 20)
        AddKinetic(names, KineticList::Iawq3);
}

void AddFilterBasics(Names& names)
{
    Add(names, {"Media dimension", "Superficial SSA", "Effective SSA", "Liquid depth", "Mass transfer enhancement",
                "Filter surface area"});
}

void AddNumbered(Names& names, std::string_view name, int n)
{
    names.push_back(std::string(name) + " " + std::to_string(n));
}

// The types whose lists are empty rather than unsupported.
bool HasEmptyList(std::int16_t type)
{
    switch (type) {
    case 850:
    case 880:
    case 890:
    case 910:
    case 5800:
    case 5900:
    case 6000:
    case 6100:
    case 6200:
    case 6250:
    case 6300:
    case 6400:
    case 6500:
    case 11100: return true;
    default: return false;
    }
}

Names CalibrationNames(std::int16_t type, std::int16_t model)
{
    Names n;
    switch (type) {
    case 20:
    case 1100: Add(n, {"Pump rate", "Minimum volume", "Maximum volume"}); break;
    case 30:
        Add(n, {"Maximum return rate"});
        AddStorageSettling(n);
        break;
    case 40:
        Add(n, {"Maximum return rate", "Total stream flow"});
        AddStorageSettling(n);
        break;
    case 50: Add(n, {"Attenuation A", "Attenuation B", "Dry weather holdup"}); break;
    case 100:
    case 150:
        Add(n, {"Return rate", "Control flow rate"});
        AddStorageSettling(n);
        break;
    case 200:
    case 250:
        Add(n, {"Settleable fraction BOD", "Settleable fraction VS", "Settleable fraction NVS",
                "Settleabe fraction XON", "Settling coeff. K", "Settling coeff. h", "Scouring parameter"});
        break;
    case 260: Add(n, {"Floc size", "Pressure", "Saturator efficiency", "Bubble size", "Attachment efficiency"}); break;
    case 300:
        if (model == 1) {
            AddFilterBasics(n);
            Add(n, {"All het. conc. (mg/l)", "All aut conc. (mg/l)", "Stage het. conc. (mg/l)",
                    "Stage aut. conc. (mg/l)", "Heterotroph mumax", "Autotroph mumax", "Degradation rate of solids",
                    "Adsorption coefficient K", "Adsorption coefficient h", "Half-rate constant, BOD",
                    "Half-rate constant, O2 (het)", "Half-rate constant, NH3", "Half-rate constant, O2 (aut)",
                    "Heterotroph yield", "Autotroph yield", "Viability ratio (het)", "Viability ratio (aut)"});
        } else if (model == 2) {
            AddFilterBasics(n);
            Add(n, {"Sloughing coefficient KD1", "Sloughing coefficient KD2", "Attachment coefficient",
                    "Degradation rate of solids", "Adsorption coefficient K", "Adsorption coefficient h"});
            AddKinetic(n, KineticList::Asal3);
        } else if (model == 3 || model == 4) {
            AddFilterBasics(n);
            Add(n, {"Sloughing coefficient KD1", "Sloughing coefficient KD2", "Attachment coefficient"});
            AddKinetic(n, model == 3 ? KineticList::Iawq1 : KineticList::Iawq2);
        }
        break;
    case 400: Add(n, {"95% settling velocity"}); break;
    case 500:
    case 600:
        Add(n,
            {"DO setpoint", "Maximum KLa", "Minimum KLa", "MLSS setpoint", "MLSS wastage flow", "Wastage pump run time",
             "Wastage cycle time", type == 500 ? "MLSS recycle flow" : "Recirculation flow"});
        // Every model whose run data hold a kinetic set offers it, in the places the
        // unit's setter stores it: after the eight, or after the metal pair where the
        // model doses metal. The set's names are those of the layout it is stored in
        // (IAWQ #2W and the alkalinity models keep the IAWQ #2D layout; the models
        // on the ASM1 set, the sample's benchmark model 11 among them, the IAWQ #1).
        // The metal pair in the order the unit's setters number it: 9 the dose flow,
        // 10 its concentration (as METAL_FLOW and METAL_CONC of the coupling do).
        if (In(model, 20, 27) || (type == 500 && model == 28))
            Add(n, {"Metal flowrate", "Metal dose concentration"});
        if (model == 2 || model == 7)
            Add(n, {"Hydrolysis rate", "Half-rate constant"});
        else if (model == 3 || model == 9 || (type == 500 && (model == 60 || model == 61)))
            AddKinetic(n, KineticList::Asal3);
        else if (model == 5 || model == 8)
            Add(n, {"% phosphate"});
        else if (model == 10 || model == 40 || (type == 500 && (model == 11 || model == 12)))
            AddKinetic(n, KineticList::Iawq1);
        else if (In(model, 20, 23))
            AddKinetic(n, KineticList::Iawq2);
        else if (model == 24 || (type == 500 && In(model, 25, 28)))
            AddKinetic(n, KineticList::Iawq2D);
        else if (model == 30)
            AddKinetic(n, KineticList::Iawq3);
        else if (model == 41)
            AddKinetic(n, KineticList::Industrial1);
        break;
    case 700:
    case 750:
        Add(n, {"Return sludge flow", "Return sludge ratio", "Wastage flow", "Wastage pump run time", "MLSS setpoint"});
        AddSettlingSet(n);
        Add(n, {"SSVI"});
        break;
    case 800:
        if (model == 1)
            Add(n, {"Solids degradation rate", "Biodegradable fraction"});
        break;
    case 860:
    case 870:
        Add(n, {"N content in amino acids & proteins", "N content of biomass", "N content of 'composite material'",
                "N content of inert particulate COD", "N content of soluble inerts in AS",
                "N content of soluble inerts in ADM"});
        if (type == 860)
            Add(n, {"Lipid fraction of 'composite material'", "Lipid fraction of biomass"});
        Add(n, {"Anaerobically degradable fraction of AS biomass", "Anaerobically degradable fraction of XI"});
        break;
    case 900:
        Add(n, {"Pump power", "U-value", "Oxygen transfer efficiency (%)", "Inlet gas flowrate", "Inlet pumping rate",
                "Outlet pumping rate", "Feed interval"});
        break;
    case 1000:
        Add(n, {"Setpoint", "Gain", "Integral time", "Derivative time", "Minimum output", "Maximum output"});
        break;
    case 1200: Add(n, {"A", "B", "C", "D"}); break;
    case 1300:
        Add(n, {"Pump rate 1", "Start volume 1", "Stop volume 1", "Pump rate 2", "Start volume 2", "Stop volume 2"});
        break;
    case 1500: Add(n, {"Disinfectant flowrate", "Disinfectant concentration"}); break;
    case 1600:
    case 5700: Add(n, {"% TS in cake (0 - 100)", "% recovery of solids (0 - 100)"}); break;
    case 1700:
        Add(n, {"DO setpoint", "DO on", "DO off", "Nitrate on", "Nitrate off", "'Anoxic fill' KLa",
                "'Aerobic fill' KLa", "'Decant stage' decant flow", "'Decant stage' wastage flow",
                "'Wastage stage' decant flow", "'Wastage stage' wastage flow"});
        AddBatchTail(n, model);
        break;
    case 2000:
        Add(n, {"DO setpoint", "DO on", "DO off", "Nitrate on", "Nitrate off", "Aerobic fill KLa", "Maximum KLa",
                "Minimum KLa", "Decant flow", "Wastage stage' decant flow"});
        AddBatchTail(n, model);
        break;
    case 2050:
        for (int k = 1; k <= 8; ++k)
            for (std::string_view name :
                 {"DO setpoint", "DO on", "DO off", "Nitrate on", "Nitrate off", "Maximum KLa", "Minimum KLa"})
                AddNumbered(n, name, k);
        Add(n, {"Wastage stage' decant flow"});
        AddBatchTail(n, model);
        break;
    case 2100:
    case 2200: Add(n, {"U value", "Heat transfer area", "Shell side holdup", "Tube side holdup"}); break;
    case 2300:
        Add(n, {"Metal dose", "Metal flow"});
        if (model == 1)
            Add(n, {"Precipitation rate", "Temperature coeff. react.", "Dissolution rate", "Temperature coeff. dissol.",
                    "mg precipitate/mg P", "mg redissolved/mg P", "Alkalinity change: precipitation",
                    "Alkalinity change: dissolution"});
        break;
    case 2400:
        Add(n,
            {"Alpha", "Beta", "A1", "A2", "B1", "B2", "C1", "C2", "Nonsettleable solids", "Maximum settling velocity",
             "Flocculation factor", "Shape factor", "Exponent factor", "Floc density", "Wet to dry solids ratio"});
        break;
    case 2700:
        if (model == 3)
            AddKinetic(n, KineticList::Asal3);
        else if (model == 10)
            AddKinetic(n, KineticList::Iawq1);
        else if (In(model, 20, 24)) {
            Add(n, {"Metal dose concentration", "Metal flowrate"});
            AddKinetic(n, model == 24 ? KineticList::Iawq2D : KineticList::Iawq2);
        } else if (model == 30)
            AddKinetic(n, KineticList::Iawq3);
        break;
    case 2800:
    case 2900:
    case 3000:
    case 3100:
    case 3200:
        if (model == 1) {
            Add(n, {"Degradation rate of solids", "Adsorption coefficient K", "Adsorption coefficient h"});
            AddKinetic(n, KineticList::Asal3);
        } else if (model == 10)
            AddKinetic(n, KineticList::Iawq1);
        break;
    case 3050: Add(n, {"KLa", "Pressure"}); break;
    case 3300: Add(n, {"Pressure", "Sludge side volume", "Gas side volume", "CSA", "Hydraulic diameter"}); break;
    case 3400: Add(n, {"Pressure", "Oil Cp", "Sludge side volume", "Heating side volume", "U value"}); break;
    case 3500:
        Add(n, {"Fuel flow", "Fuel temperature", "CO2 per COD", "% sulphur in sludge", "Ash Cp", "U value: incinerator",
                "U value: cooling tubes", "Incinerator area", "Cooling tubes area"});
        break;
    case 4300: Add(n, {"Backwash flow fraction (0 - 1)", "TSS recovery (0 - 1)"}); break;
    case 5500:
        Add(n, {"Intercept", "FLow coefficient", "Gas coefficient", "Ozone coefficient", "Simple removal",
                "Ozone balance factor"});
        break;
    case 10000: Add(n, {"Flow split to stream #1"}); break;
    case 10100: Add(n, {"Flow split to stream #1", "Flow split to stream #2"}); break;
    case 10600: Add(n, {"Overflow rate"}); break;
    default:
        if (!HasEmptyList(type))
            Add(n, {kCalibrationNotSupported});
        break;
    }
    return n;
}

// Whether the optimisation list knows the type (its own entries may be none).
bool OptimisationEntries(std::int16_t type, std::int16_t model, Names& n)
{
    switch (type) {
    case 20:
    case 1100: Add(n, {"Volume", "Pump rate"}); return true;
    case 30: Add(n, {"Volume", "Area", "Maximum return rate"}); return true;
    case 40: Add(n, {"Volume", "Area", "Maximum return rate", "Total stream flow"}); return true;
    case 50: Add(n, {"Attenuation A", "Attenuation B", "Dry weather holdup"}); return true;
    case 100:
    case 150: Add(n, {"Volume", "Area", "Return rate", "Control stream flow"}); return true;
    case 200: Add(n, {"Volume", "Area"}); return true;
    case 250: Add(n, {"Tank area", "Volume", "Length", "Plate submergence", "Plate angle"}); return true;
    case 260: Add(n, {"Volume", "Depth"}); return true;
    case 300: Add(n, {"Area", "Depth", "Media dimension", "Superficial SSA", "Effective SSA"}); return true;
    case 400: Add(n, {"Area"}); return true;
    case 500:
    case 600:
        Add(n, {"Volume", "DO setpoint", "Maximum KLa", "Minimum KLa", "MLSS setpoint", "MLSS wastage flow",
                "Wastage pump run time", "Wastage cycle time", type == 500 ? "MLSS recycle flow" : "Recirculation flow",
                "Metal flowrate", "Metal dose concentration"});  // the setter's 10 and 11
        return true;
    case 700:
    case 750:
        Add(n, {"Area", "Depth", "Feed depth", "Return sludge flow", "Return sludge ratio", "Wastage flow",
                "Wastage pump run time", "Wastage cycle time", "MLSS setpoint"});
        return true;
    case 800:
        if (model == 1)
            Add(n, {"Volume"});
        else if (model == 2)
            Add(n, {"Sludge volume", "Gas volume"});
        return true;
    case 900:
        Add(n, {"Pump power", "U-value", "Oxygen transfer efficiency (%)", "Inlet gas flowrate", "Inlet pumping rate",
                "Outlet pumping rate", "Feed interval"});
        return true;
    case 1000:
        Add(n, {"Setpoint", "Gain", "Integral time", "Derivative time", "Minimum output", "Maximum output"});
        return true;
    case 1300:
        Add(n, {"Pump rate 1", "Start volume 1", "Stop volume 1", "Pump rate 2", "Start volume 2", "Stop volume 2"});
        return true;
    case 1500: Add(n, {"Volume", "Disinfectant flowrate", "Disinfectant concentration"}); return true;
    case 1700:
        Add(n, {"Fill volume", "Drain volume", "Area", "DO setpoint", "DO on", "DO off", "Nitrate on", "Nitrate off",
                "'Anoxic fill' KLa", "'Aerobic fill' KLa", "Maximum KLa", "Minimum KLa", "'Decant stage' decant flow",
                "'Decant stage' wastage flow", "'Wastage stage' decant flow", "'Wastage stage' wastage flow"});
        if (In(model, 3, 7))
            Add(n, {"Metal concentration", "Metal flowrate"});
        return true;
    case 2000:
        Add(n, {"Fill volume", "Drain volume", "Area", "DO setpoint", "DO on", "DO off", "Nitrate on", "Nitrate off",
                "Aerobic fill KLa", "Maximum KLa", "Minimum KLa", "Decant flow", "Wastage flow"});
        if (In(model, 3, 7))
            Add(n, {"Metal concentration", "Metal flowrate"});
        return true;
    case 2050:
        Add(n, {"Top water level", "Storm water level", "Bottom water level", "Base length", "Base width"});
        for (int k = 1; k <= 8; ++k)
            for (std::string_view name :
                 {"DO setpoint", "DO on", "DO off", "Nitrate on", "Nitrate off", "Maximum KLa", "Minimum KLa"})
                AddNumbered(n, name, k);
        Add(n, {"Wastage flow"});
        if (In(model, 3, 7))
            Add(n, {"Metal concentration", "Metal flowrate"});
        return true;
    case 2100:
    case 2200: Add(n, {"U value", "Area", "Shell side holdup", "Tube side holdup"}); return true;
    case 2300: Add(n, {"Volume", "Metal dose", "Metal flow"}); return true;
    case 2400:
        Add(n, {"Area", "Depth", "Sludge takeoff", "Desludge frequency", "Desludge duration", "Coagulant dose",
                "Polymer dose", "Target pH", "pH adjuster dose", "Desludge rate"});
        return true;
    case 2700:
        Add(n, {"Tower length", "Disengage depth", "Downcomer injection", "Riser injection", "Downcomer CSA",
                "Riser CSA", "Base CSA", "Disengage CSA, downcomer", "Disengage CSA, riser", "Downcomer diameter",
                "Riser diameter", "Base diameter", "Disengage diam, downcomer", "Disengage diam, riser",
                "Downcomer air", "Riser air", "Metal dose", "Metal flow"});
        return true;
    case 2800:
    case 2900: Add(n, {"Area", "Packed depth", "Airflow"}); return true;
    case 3000: Add(n, {"Area", "Packed depth"}); return true;
    case 3050: Add(n, {"Volume", "KLa", "Pressure", "Beta factor"}); return true;
    case 3100:
    case 3200:
        Add(n, {"Area", "Diameter", "Submergence", "Trough volume", "Trough area", "Rotational speed"});
        if (type == 3200)
            Add(n, {"Direct KLa"});
        return true;
    case 3300: Add(n, {"Pressure", "Surface area"}); return true;
    case 3400:
        Add(n, {"Pressure", "Surface area", "U value", "Oil/steam flow", "Oil temperature", "Steam pressure"});
        return true;
    case 3500: Add(n, {"Fuel flow", "Cooling U", "Cooling area"}); return true;
    case 10600: Add(n, {"Overflow rate"}); return true;
    default: return HasEmptyList(type);
    }
}

}  // namespace

std::vector<std::string> CalibrationParameterList(std::int16_t type, std::int16_t model, bool usUnits)
{
    Names names = CalibrationNames(type, model);
    if (usUnits) {
        static constexpr std::string_view si = "@ 15°C";
        static constexpr std::string_view us = "@ 59°F";
        for (std::string& name : names)
            if (const auto at = name.find(si); at != std::string::npos)
                name.replace(at, si.size(), us);
    }
    return names;
}

std::vector<std::string> OptimisationParameterList(std::int16_t type, std::int16_t model)
{
    Names names;
    if (!OptimisationEntries(type, model, names))
        return {kOptimisationNotSupported};
    Add(names, {"Capital cost", "Operating cost", "Net present cost"});
    return names;
}

std::vector<std::string> ControlVariableList(std::int16_t type, std::int16_t model)
{
    Names n;
    switch (type) {
    case 20:
    case 1100: Add(n, {"Pump rate", "COD load", "Ammonia load"}); break;
    case 30: Add(n, {"Maximum return rate"}); break;
    case 40: Add(n, {"Maximum return rate", "Total stream flow"}); break;
    case 50: Add(n, {"Attenuation A", "Atenuation B", "Dry weather holdup"}); break;
    case 100:
    case 150: Add(n, {"Return rate", "Control flow rate"}); break;
    case 260: Add(n, {"Desludge rate", "Recycle rate"}); break;
    case 500:
    case 600:
        Add(n, {"DO setpoint", "KLa", "Maximum KLa", "Minimum KLa", "MLSS setpoint", "MLSS wastage flow",
                "Wastage pump run time", "Wastage cycle time", type == 500 ? "MLSS recycle flow" : "Recirculation flow",
                "Metal dose concentration", "Metal flowrate", "Dosing stage"});
        if (type == 500)
            Add(n, {"TO MLSS recycle stage", "FROM MLSS recycle stage"});
        break;
    case 700:
    case 750:
        Add(n, {"Return sludge flow", "Return sludge ratio", "Wastage flow", "Wastage pump run time",
                "Wastage cycle time", "MLSS setpoint"});
        break;
    case 900:
        Add(n, {"Pump power", "U-value", "Oxygen transfer efficiency (%)", "Inlet gas flowrate", "Inlet pumping rate",
                "Outlet pumping rate", "Feed interval"});
        break;
    case 1000:
        Add(n, {"Setpoint", "Gain", "Integral time", "Derivative time", "Minimum output", "Maximum output"});
        break;
    case 1200: Add(n, {"A", "B", "C", "D"}); break;
    case 1300:
        Add(n, {"Pump rate 1", "Start volume 1", "Stop volume 1", "Pump rate 2", "Start volume 2", "Stop volume 2"});
        break;
    case 1500: Add(n, {"Disinfectant flowrate", "Disinfectant concentration"}); break;
    case 1700:
        Add(n, {"DO setpoint", "DO on", "DO off", "Nitrate on", "Nitrate off", "KLa", "'Anoxic fill' KLa",
                "'Aerobic fill' KLa", "'Decant stage' decant flow", "'Decant stage' wastage flow",
                "'Wastage stage' decant flow", "'Wastage stage' wastage flow"});
        if (In(model, 3, 7))
            Add(n, {"Metal concentration", "Metal flowrate"});
        break;
    case 2000:
        Add(n, {"DO setpoint", "DO on", "DO off", "Nitrate on", "Nitrate off", "KLa", "Fill KLa", "Decant flow",
                "Wastage flow"});
        if (In(model, 3, 7))
            Add(n, {"Metal concentration", "Metal flowrate"});
        break;
    case 2050:
        for (int k = 1; k <= 8; ++k)
            for (std::string_view name :
                 {"DO setpoint", "DO on", "DO off", "Nitrate on", "Nitrate off", "KLa", "Fill KLa"})
                AddNumbered(n, name, k);
        Add(n, {"Wastage flow"});
        if (In(model, 3, 7))
            Add(n, {"Metal concentration", "Metal flowrate"});
        break;
    case 2300: Add(n, {"Dosing concentration", "Dosing flowrate"}); break;
    case 2400: Add(n, {"Coagulant dose", "Poly dose"}); break;
    case 2700: Add(n, {"Downcomer gas flow", "Riser gas flow"}); break;
    case 2800:
    case 2900: Add(n, {"Gas flow"}); break;
    case 3050: Add(n, {"KLa"}); break;
    case 3300: Add(n, {"Pressure"}); break;
    case 3400: Add(n, {"Heating medium mass flow", "Pressure"}); break;
    case 3500: Add(n, {"Fuel flow"}); break;
    case 4300: Add(n, {model == 2 ? "Removal efficiency (0 - 1)" : kNoControlItem}); break;
    case 10000: Add(n, {"Flow split to stream #1"}); break;
    case 10100: Add(n, {"Flow split to stream #1", "Flow split to stream #2"}); break;
    case 10600: Add(n, {"Overflow rate"}); break;
    default: Add(n, {kNoControlItem}); break;
    }
    return n;
}

}  // namespace velda::frontend::calibration
