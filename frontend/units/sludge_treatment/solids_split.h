#pragma once
// What the thickener and the dewatering unit share: both split their feed into
// a sludge (or cake) at a set dry-solids content and solids recovery, dose the
// conditioning chemicals per tonne of dry feed solids, and run on the engine's
// dewatering routine (ModelCode 1601). This header holds their common record
// part, the engine slices of that routine, the calibration table, the
// connection rule and the calibration dialog shared with a master unit; each
// module adds only what is its own.

#include "shell/unit_conversions.h"
#include "units/framework/declared_unit_module.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

// The calibration block, the one a linked unit shares with its master.
struct SolidsSplitCalibration {
    float Solids = 0;    // dry-solids content of the sludge or cake, %
    float Recovery = 0;  // share of the feed solids that goes to the sludge or cake, %
    // Doses, kg per tonne of dry feed solids.
    float Ferric = 0, Ferrous = 0, Lime = 0, Alum = 0, Poly = 0;
};

// The chemical use of the last interval, kg/h, in the order of the engine's outputs.
struct ChemicalUse {
    std::array<float, 5> kgPerHour{};  // ferrous chloride, ferric chloride, lime, alum, polyelectrolyte
};

// Connection points in the order of SetLinks: inlet, outlet 1 (liquor or filtrate), outlet 2 (sludge or cake).
namespace solids_split_link {
inline constexpr std::size_t Inlet = 0;
inline constexpr std::size_t Outlet1 = 1;
inline constexpr std::size_t Outlet2 = 2;
}  // namespace solids_split_link

struct SolidsSplitRecord : UnitRecord<3> {
    std::int16_t CalibUnitDefault = FlagTrue;
    SolidsSplitCalibration calib;
    ChemicalUse use;
};

inline constexpr std::int32_t DewateringModelCode = 1601;
inline constexpr int SolidsSplitOutputs = 5;

// The five chemical uses as the results window titles them, in kg/h or lb/h.
std::vector<std::string> ChemicalUseTitles(bool usUnits);

// A dose shown in pounds per short ton with US units, and back in kg per tonne.
float DoseShown(float kgPerTonne, bool usUnits);
float DoseStored(double shown, bool usUnits);

namespace solids_split {

using MessageNumber = velda::frontend::MessageNumber;

// The one model: no parameters or states, the seven operation values
// (Solids, Recovery, Ferrous, Ferric, Lime, Alum, Poly: the engine takes
// ferrous before ferric) and five outputs that the engine fills.
template <class R>
ModelDeclaration<R, ChemicalUse> Model()
{
    ModelDeclaration<R, ChemicalUse> model;
    model.model = 1;
    model.label = "";
    model.modelCode = DewateringModelCode;
    auto value = [](float SolidsSplitCalibration::*member) {
        return Slot<R>([member](R& u) { return u.calib.*member; });
    };
    using C = SolidsSplitCalibration;
    model.operation = {value(&C::Solids), value(&C::Recovery), value(&C::Ferrous), value(&C::Ferric),
                       value(&C::Lime),   value(&C::Alum),     value(&C::Poly)};
    return model;
}

// The declaration's parts that both modules share: one layer (the chemical
// use), the process record's streams (outlet 1 of the record is the sludge or
// cake on Outlet2LinkID), the output slice and its read-back, and a copy that
// starts unconnected.
template <class R>
void DeclareShared(UnitDeclaration<R, ChemicalUse>& d)
{
    d.maxLayers = 1;
    d.layer = [](R& u, int, int) -> ChemicalUse& { return u.use; };
    d.layers = [](const R&) { return 1; };
    d.inlets = {solids_split_link::Inlet};
    d.outlets = {solids_split_link::Outlet2, solids_split_link::Outlet1};
    d.outputCount = [](const R&) { return SolidsSplitOutputs; };
    d.outputStart = [](R&, EnginePass&, std::size_t) { return std::vector<double>(SolidsSplitOutputs, 0.0); };
    d.readOutputs = [](R& u, std::span<const double> out) {
        for (std::size_t i = 0; i < u.use.kgPerHour.size() && i < out.size(); ++i)
            u.use.kgPerHour[i] = static_cast<float>(out[i]);
    };
    d.copied = [](R& u) { u.LinkIDs.fill(NoLink); };
    d.models = {Model<R>()};
}

// The calibration run table, read and written with the run's ProcessReport rows.
template <class R>
RunTablePtr<R> CalibrationTable(std::string table, std::string unitColumn)
{
    using C = SolidsSplitCalibration;
    using Cols = ColumnsOf<C>;
    return UnitSetTable<R>(std::move(table), std::move(unitColumn), RunFamily::Other, &R::calib, &R::CalibUnitDefault,
                           {Cols::Field("Solids", &C::Solids), Cols::Field("Recovery", &C::Recovery),
                            Cols::Field("Ferric", &C::Ferric), Cols::Field("Ferrous", &C::Ferrous),
                            Cols::Field("Lime", &C::Lime), Cols::Field("Alum", &C::Alum),
                            Cols::Field("Poly", &C::Poly)});
}

// The definitions table's columns besides ID, Name and Model (which the fields give).
template <class R>
std::vector<TableColumn<R>> MasterColumns()
{
    using Cols = ColumnsOf<R>;
    return {Cols::Field("Name", &R::Name), Cols::Link("InletLinkID", solids_split_link::Inlet),
            Cols::Link("Outlet1LinkID", solids_split_link::Outlet1),
            Cols::Link("Outlet2LinkID", solids_split_link::Outlet2)};
}

// The connection check: every live unit needs all three streams; the last failing unit's number.
template <class R>
MessageNumber CheckStreams(const UnitArray<R>& units, MessageNumber unconnected)
{
    MessageNumber verdict = 0;
    for (const R& u : units)
        if (!u.IsDeleted() &&
            (u.LinkIDs[solids_split_link::Inlet] == NoLink || u.LinkIDs[solids_split_link::Outlet1] == NoLink ||
             u.LinkIDs[solids_split_link::Outlet2] == NoLink))
            verdict = unconnected;
    return verdict;
}

// The calibration block of the unit and its own-data flag, copied from a master.
template <class R>
void CopyCalibration(const R& from, R& to)
{
    to.calib = from.calib;
    to.CalibUnitDefault = from.CalibUnitDefault;
}

}  // namespace solids_split

}  // namespace velda::frontend
