// The rules that are the FST tank's own: its defaults, the calibration shared
// with a master unit, the pre-run check and its warnings about sludge flows.

#include "units/plate_settlers/fst.h"

#include "run/field_findings.h"

namespace velda::frontend {

namespace {
constexpr MessageNumber FeedDepthNotValid = 32626;
constexpr MessageNumber DepthNotValid = 32627;
constexpr MessageNumber AreaNotPositive = 32628;
constexpr MessageNumber StreamNotSet = 32629;

void CopyCalibration(const FSTRecord& from, FSTRecord& to) { to.calibration = from.calibration; }

bool IsWedge(const FSTRecord& u) { return u.Shape == static_cast<std::int16_t>(FSTShape::Wedge); }

// The checks in a unit's order; the unit's finding is the last that fails (each
// later check overrides an earlier one), the module's that of the last unit.
MessageNumber FindingOf(const FSTRecord& u)
{
    MessageNumber found = 0;
    if (u.Area <= 0 && !IsWedge(u))
        found = AreaNotPositive;
    else if (u.LinkIDs[fst_link::Inlet] == NoLink || u.LinkIDs[fst_link::Recycle] == NoLink ||
             u.LinkIDs[fst_link::Outlet] == NoLink || u.LinkIDs[fst_link::Waste] == NoLink)
        found = StreamNotSet;
    if (u.Depth <= 0)
        found = DepthNotValid;
    if (u.Shape == static_cast<std::int16_t>(FSTShape::Sloped) && u.Depth < u.SWD)
        found = DepthNotValid;
    if (IsWedge(u)) {
        if (u.BaseInner <= 0 || u.BaseOuter <= 0 || u.InnerDiam <= 0 || u.OuterDiam <= 0)
            found = AreaNotPositive;
        else if (u.Depth < u.SWD)
            found = DepthNotValid;
    }
    if (u.FeedDepth <= 0 || u.Depth < u.FeedDepth)
        found = FeedDepthNotValid;
    return found;
}

}  // namespace

bool FST::Defaults(FSTRecord& unit) const
{
    FSTOperationRow first;
    if (!unit.operation.rows.empty()) {
        // The dosing of the first row stays as it was.
        const FSTOperationRow& kept = unit.operation.rows.front();
        first.DoseType = kept.DoseType;
        first.Dose = kept.Dose;
        first.DoseFlow = kept.DoseFlow;
        first.DoseConc = kept.DoseConc;
    }
    first.RASRatio = 1;
    unit.operation.ResetTo(first);
    for (int layer = 1; layer <= FSTRecord::MaxLayers; ++layer)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            SettlerLayerState& s = unit.layers.At(layer, slot);
            s.SolBOD = s.SolNH3 = s.SolNO3 = s.SolPO4 = s.SolO2 = 0;
            s.XBOD = s.XPO4 = s.MLSS = s.NonSettlSolids = 0;
            s.VHets = s.NVHets = s.VAuto = s.NVAuto = 0;
        }
    unit.CalibSwgDefault = FlagTrue;
    unit.CalibUnitDefault = FlagTrue;
    unit.Report = ProcessResultsOption();
    const FSTCalibration kept = unit.calibration;
    unit.calibration = FSTCalibration{};
    unit.calibration.Coag1 = kept.Coag1;
    unit.calibration.Coag2 = kept.Coag2;
    unit.calibration.Coag3 = kept.Coag3;
    unit.WastageCntrlPG = 0.01f;
    unit.WastageCntrlIT = 24;
    return true;
}

void FST::WriteUnits(WorksId works)
{
    for (FSTRecord& unit : Units())
        if (!unit.IsDeleted())
            AlignFSTGeometry(unit);
    DeclaredUnitModule::WriteUnits(works);
}

void FST::PullMasterCalibration(FSTRecord& unit) { PullFromMaster(unit, CopyCalibration); }

void FST::PushMasterCalibration(const FSTRecord& unit) { PushToMaster(unit, CopyCalibration); }

MessageNumber FST::Check() const
{
    MessageNumber verdict = 0;
    for (const FSTRecord& unit : Units())
        if (!unit.IsDeleted())
            if (const MessageNumber found = FindingOf(unit); found != 0)
                verdict = found;
    return verdict;
}

std::string FST::CheckFindingPlace(MessageNumber number) const
{
    std::string place;
    for (const FSTRecord& u : Units()) {
        if (u.IsDeleted() || number == 0 || FindingOf(u) != number)
            continue;
        switch (number) {
        case AreaNotPositive:
            place = "FST sedimentation tank '" + u.Name + "', field " +
                    (IsWedge(u) ? std::string("'Diameters' has one that is 0 or less.")
                                : "'Area' is " + ShortestText(u.Area) + " m2.");
            break;
        case DepthNotValid:
            place = "FST sedimentation tank '" + u.Name + "', field 'Depth' is " + ShortestText(u.Depth) +
                    " m (side-water depth " + ShortestText(u.SWD) + " m).";
            break;
        case FeedDepthNotValid:
            place = "FST sedimentation tank '" + u.Name + "', field 'Feed depth' is " + ShortestText(u.FeedDepth) +
                    " m in a tank " + ShortestText(u.Depth) + " m deep.";
            break;
        default: break;
        }
    }
    return place;
}

std::vector<std::string> FST::WarnNoSludgeFlows() const
{
    std::vector<std::string> warnings;
    for (const FSTRecord& u : Units()) {
        if (u.IsDeleted() || u.operation.rows.empty())
            continue;
        const FSTOperationRow& first = u.operation.rows.front();
        const std::string start = "Secondary settling tank '" + u.Name + "' ";
        if (first.WastageFlow == 0)
            warnings.push_back(start + "does not appear to have any wastage flow.");
        if ((u.RecycleRateOrRatio == 0 && first.RASFlow == 0) || (u.RecycleRateOrRatio == 1 && first.RASRatio == 0))
            warnings.push_back(start + "does not appear to have any return sludge flow.");
    }
    return warnings;
}

}  // namespace velda::frontend
