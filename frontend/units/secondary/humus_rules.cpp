// The rules that are the humus tank's own: its defaults, the calibration
// shared with a master unit, the pre-run check, and the parameter entries that
// answer whatever number the caller passes.

#include "units/secondary/humus.h"

#include "units/framework/field_findings.h"

namespace velda::frontend {

namespace {
constexpr MessageNumber AreaNotPositive = 32691;
constexpr MessageNumber StreamNotSet = 32692;

void CopyCalibration(const HUMUSRecord& from, HUMUSRecord& to) { to.calibration = from.calibration; }

// A unit's first finding: the area, then the three streams.
const FieldRules<HUMUSRecord>& HumusFieldRules()
{
    using R = HUMUSRecord;
    static const FieldRules<R> rules{
        "Humus tank",
        [](const R& u) { return !u.IsDeleted(); },
        {{AreaNotPositive, "Surface area", [](const R& u) { return u.Area <= 0; }, {&R::Area, UsUnit::Area, "m2"}},
         {StreamNotSet,
          "",
          [](const R& u) {
              return u.LinkIDs[humus_link::Inlet] == NoLink || u.LinkIDs[humus_link::Outlet] == NoLink ||
                     u.LinkIDs[humus_link::Sludge] == NoLink;
          },
          {}}}};
    return rules;
}

}  // namespace

bool HUMUS::Defaults(HUMUSRecord& unit)
{
    unit.CalibSwgDefault = FlagTrue;
    unit.calibration = HumusCalibration{};
    unit.Report = 0;  // a humus tank writes no results file
    return true;
}

void HUMUS::PullMasterCalibration(HUMUSRecord& unit) { PullFromMaster(unit, CopyCalibration); }

void HUMUS::PushMasterCalibration(const HUMUSRecord& unit) { PushToMaster(unit, CopyCalibration); }

MessageNumber HUMUS::Check() const { return HumusFieldRules().Verdict(Units()); }

std::string HUMUS::CheckFindingPlace(MessageNumber number) const
{
    return HumusFieldRules().PlaceOf(Units(), number, UsUnits());
}

void HUMUS::SetParameter(UnitId id, std::int16_t stage, std::int16_t, float value)
{
    DeclaredUnitModule::SetParameter(id, stage, 1, value);
}

void HUMUS::SetParameterText(UnitId id, std::int16_t stage, std::int16_t, std::string& text, bool read)
{
    DeclaredUnitModule::SetParameterText(id, stage, 1, text, read);
}

}  // namespace velda::frontend
