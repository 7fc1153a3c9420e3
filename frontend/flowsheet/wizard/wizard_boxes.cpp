#include "flowsheet/wizard/wizard_boxes.h"

namespace velda::frontend {
namespace {

using L = WizardList;
using C = WizardConversion;
constexpr const char* kSsvi = "Sludge settleability index. 60-90 is good, 100-120 is average, >150 is bad.";

// Box n is entry n.
constexpr std::array<WizardBox, 48> kBoxes{{
    // Page 9, the sequencing batch reactor.
    {9, L::Batch, 1, "Maximum fill volume (m³)", "Maximum fill volume (gal)", C::Gallons, nullptr,
     "The volume at which the SBR would overflow"},
    {9, L::Batch, 2, "Minimum drain volume (m³)", "Minimum drain volume (gal)", C::Gallons, nullptr,
     "The volume at which the decant mechanism stops"},
    {9, L::Batch, 3, "Settling area (m²)", "Settling area (ft²)", C::SqFeet, nullptr,
     "The total settling surface area"},
    {9, L::Batch, 4, "Aerator power (kW)", "Aerator power (hp)", C::Horsepower, nullptr,
     "The maximum power drawn by the aerators "},
    {9, L::Batch, 5, "Aerator efficiency (kg O2/kWh)", "Aerator efficiency (lb O2/hp.h)", C::PoundsPerHorsepowerHour,
     nullptr, "The aerator efficiency. Diffused air is about 1.5 Surface aeration is about 1.0"},
    {9, L::Batch, 6, "Cycle time (h)", nullptr, C::None, nullptr,
     "The total time taken between the start of filling the tank to the next fill time."},
    {9, L::Batch, 7, "Idle time (h)", nullptr, C::None, "0", "Time when the tank does nothing."},
    {9, L::Batch, 8, "Fill time (h)", nullptr, C::None, nullptr, "Time allowed to fill the tank"},
    {9, L::Batch, 9, "React time (h)", nullptr, C::None, nullptr, "Aerated reaction time"},
    {9, L::Batch, 10, "Decant time (h)", nullptr, C::None, nullptr,
     "How long it takes to drain the tank from its maximum to its minimum operating volume"},
    {9, L::Batch, 11, "Wastage time (h)", nullptr, C::None, "0",
     "Sludge wastage time, if this takes place after decanting the tank. Otherwise 0."},
    {9, L::Batch, 12, "Wastage flowrate (m³/h)", "Wastage flowrate (MGD)", C::Mgd, nullptr, "Sludge wastage flowrate"},
    {9, L::Batch, 13, "SSVI @ 3.5 g/l", "SVI", C::None, "120", kSsvi},
    // Page 8, the contactor's settling tank.
    {8, L::HumusArea, 1, "Surface area (m²)", "Surface area (ft²)", C::SqFeet, nullptr,
     "The total settling surface area"},
    // Page 7, the rotating biological contactor.
    {7, L::Contactor, 1, "Number of discs", nullptr, C::None, nullptr,
     "The number of discs that are rotating in the RBC compartment"},
    {7, L::Contactor, 2, "Disc diameter (m)", "Disc diameter (ft)", C::Feet, nullptr, "The disc diameter"},
    {7, L::Contactor, 3, "Disc surface area (m²)", "Disc surface area (ft²)", C::SqFeet, nullptr,
     "Surface area of the disc. If the disc is smooth then this is pi r²."},
    {7, L::Contactor, 4, "Disc submergence (%)", nullptr, C::None, nullptr,
     "Submergence as a percentage of the disk diameter that is below the water level."},
    {7, L::Contactor, 5, "Speed of rotation (rpm)", nullptr, C::None, nullptr,
     "Rotational rate. A stopped rotor, at 0 rpm, is not permitted."},
    {7, L::Contactor, 6, "Trough volume (m³)", "Trough volume (gal)", C::Gallons, nullptr,
     "Volume of liquid held in the RBC trough"},
    {7, L::Contactor, 7, "Trough surface area (m²)", "Trough surface area (ft²)", C::SqFeet, nullptr,
     "Surface area of the liquid held in the RBC trough"},
    // Page 6, the filter's settling tank.
    {6, L::HumusArea, 1, "Surface area (m²)", "Surface area (ft²)", C::SqFeet, nullptr,
     "The total settling surface area"},
    // Page 5, the biological filter.
    {5, L::Filter, 1, "Filter depth (m)", "Filter depth (ft)", C::Feet, nullptr,
     "Filter depth. Many filters are 6' (1.83 m) deep"},
    {5, L::Filter, 2, "Filter surface area (m²)", "Filter surface area (ft²)", C::SqFeet, nullptr,
     "The surface area of the filter"},
    {5, L::Filter, 3, "Typical media dimension (mm)", "Typical media dimension (inch)", C::Inches, nullptr,
     "For rock-type media the dimension used is commonly the longest length, or taken a sieve analysis."},
    // Page 4, the activated-sludge settling tank.
    {4, L::FinalSettler, 1, "Surface area (m²)", "Surface area (ft²)", C::SqFeet, nullptr, "The settling surface area"},
    {4, L::FinalSettler, 2, "Average depth (m)", "Average depth (ft)", C::Feet, nullptr,
     "The average depth, such that depth x surface area gives the total liquid volume"},
    {4, L::FinalSettler, 3, "Feed point depth (m)", "Feed point depth (ft)", C::Feet, nullptr,
     "The feed depth, such that feed depth x surface area gives the total liquid volume above the bottom of the "
     "centrewell"},
    {4, L::FinalSettler, 4, "Sludge wastage flow rate (m³/h)", "Sludge wastage flow rate (MGD)", C::Mgd, nullptr,
     "The surplus sludge production"},
    {4, L::FinalSettler, 5, "Sludge wastage pumps run for how many hours", nullptr, C::None, "24",
     "How many hours the pump is on in a pumping cycle"},
    {4, L::FinalSettler, 6, "in", nullptr, C::None, "24", "The duration of the pumping cycle"},
    {4, L::FinalSettler, 7, "Return sludge flowrate (m³/h)", "Return sludge flowrate (MGD)", C::Mgd, nullptr,
     "The return sludge flowrate"},
    {4, L::FinalSettler, 8, "SSVI @ 3.5 g/l", "SVI", C::None, "120", kSsvi},
    // Page 3, the aeration basin.
    {3, L::Aeration, 1, "Volume (m³)", "Volume (gal)", C::Gallons, nullptr,
     "The total aeration volume, including anoxic volume"},
    {3, L::Aeration, 2, "Anoxic volume (m³)", "Anoxic volume (gal)", C::Gallons, "0", "The unaerated volume"},
    {3, L::Aeration, 3, "Number of stages", nullptr, C::None, nullptr,
     "The number of surface aerators. If using diffused air, then enter 1 for a completely mixed tank, and 10 for a "
     "plug flow system"},
    {3, L::Aeration, 4, "Aerator power (kW)", "Aerator power (hp)", C::Horsepower, nullptr,
     "The installed aerator power"},
    {3, L::Aeration, 5, "Aerator efficiency (kg O2/kWh)", "Aerator efficiency (lb O2/hp.h)", C::PoundsPerHorsepowerHour,
     nullptr, "The aerator efficiency. Diffused air is commonly about 1.5 Surface aeration is commonly about 1.0"},
    // Page 2, the primary tank.
    {2, L::Primary, 1, "Volume (m³)", "Volume (gal)", C::Gallons, nullptr, "Total liquid volume"},
    {2, L::Primary, 2, "Surface area (m²)", "Surface area (ft²)", C::SqFeet, nullptr, "Settling surface area"},
    // Page 10, the sewage.
    {10, L::Sewage, 1, "Flow (m³/h)", "Flow (MGD)", C::Mgd, nullptr, "Average flowrate"},
    {10, L::Sewage, 2, "Temperature (°C)", "Temperature (°F)", C::Fahrenheit, nullptr, "Average sewage temperature"},
    {10, L::Sewage, 3, "BOD (mg/l)", nullptr, C::None, nullptr, ""},
    {10, L::Sewage, 4, "Suspended solids (mg/l)", nullptr, C::None, nullptr,
     "Total suspended solids. This will be assumed to be 75% volatile."},
    {10, L::Sewage, 5, "Ammonia-N (mg/l)", nullptr, C::None, nullptr, "Ammonia-N"},
    {10, L::Sewage, 6, "TKN (mg/l)", nullptr, C::None, nullptr, "The sum of ammonia-N and organic nitrogen"},
    {10, L::Sewage, 7, "Phosphate-P (mg/l)", nullptr, C::None, nullptr, "Soluble phosphorus"},
    {10, L::Sewage, 8, "Peaking factor", nullptr, C::None, "1.2",
     "Typical maximum to average ratio, to be used for all components"},
}};

}  // namespace

const std::array<WizardBox, 48>& WizardBoxTable() { return kBoxes; }

}  // namespace velda::frontend
