// The biofilm modules' table families and calibration column counts.

#include "units/biofilm/biofilm_tables.h"

namespace velda::frontend {

const BiofilmTableFamily& TablesOf(BiofilmKind kind)
{
    static const BiofilmTableFamily filter{
        "Biofilter",   "Biofilter",
        "BiofilterID", {"BiofilterInitial", "BiofilterLayerInitial", "BiofilterCalibSwg", "BiofilterCalibUnit"},
        32720,         32719,
        32718,         32715,
        32717};
    static const BiofilmTableFamily baf{"BAFTank",
                                        "BAFTank",
                                        "BAFID",
                                        {"BAFTankOperation", "BAFTankInitial", "BAFTankLayerInitial",
                                         "BAFTankCalibUnit", "BAFTankCalibSwg", "BAFTankTemperature"},
                                        12240,
                                        12239,
                                        12238,
                                        12235,
                                        12237};
    static const BiofilmTableFamily bed{
        "FluidBed",
        "FluidBed",
        "FluidBedID",
        {"FluidBedInitial", "FluidBedLayerInitial", "FluidBedCalibUnit", "FluidBedCalibSwg", "FluidBedTemperature"},
        12210,
        12209,
        12208,
        12205,
        12207};
    static const BiofilmTableFamily rbc{
        "RBC", "RBC", "RBCID", {"RBCOperation", "RBCInitial", "RBCLayerInitial", "RBCCalibUnit", "RBCCalibSwg"},
        12270, 12269, 12268,   12265,
        12267};
    static const BiofilmTableFamily sbc{
        "SBC", "SBC", "SBCID", {"SBCOperation", "SBCInitial", "SBCLayerInitial", "SBCCalibUnit", "SBCCalibSwg"},
        12300, 12299, 12298,   12295,
        12297};
    switch (kind) {
    case BiofilmKind::TricklingFilter: return filter;
    case BiofilmKind::Baf: return baf;
    case BiofilmKind::FluidBed: return bed;
    case BiofilmKind::Rbc: return rbc;
    case BiofilmKind::Sbc: return sbc;
    }
    return filter;
}

int CalibSwgParamsOfModel(BiofilmKind kind, std::int16_t model)
{
    if (kind == BiofilmKind::Baf)
        return 78;
    if (kind == BiofilmKind::TricklingFilter) {
        switch (model) {
        case 2:
        case 4: return 33;
        case 3:
        case 5: return 26;
        case 20: return 80;
        default: return 0;
        }
    }
    switch (model) {
    case 1:
    case 3: return 33;
    case 10:
    case 11: return 26;
    default: return 0;
    }
}

int TricklingFilterCalibSwgWritten() { return 85; }

int CalibUnitParamsOf(BiofilmKind kind)
{
    switch (kind) {
    case BiofilmKind::TricklingFilter: return 19;
    case BiofilmKind::Baf: return 24;
    case BiofilmKind::FluidBed: return 25;
    default: return 22;
    }
}

}  // namespace velda::frontend
