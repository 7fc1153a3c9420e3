// The rules that are the sand filter's own: its defaults and the pre-run check.

#include "units/secondary/sand_filter.h"

#include "units/framework/field_findings.h"
#include "shell/program_state.h"

namespace velda::frontend {

namespace {
constexpr MessageNumber AreaNotPositive = 12648;
constexpr MessageNumber VolumeNotPositive = 12649;
constexpr MessageNumber StreamNotSet = 12650;
constexpr MessageNumber CapturedOutsideRange = 12661;
constexpr MessageNumber UnknownModel = 32047;

// A captured share outside 0 to 1 while some flow goes to the backwash would
// make the filtrate's particulates negative; the default 10000 is harmless while
// Fraction is 0.
bool CaptureOutOfRange(const SANDRecord& u)
{
    if (u.Model != 1 && u.Model != 3)
        return false;
    for (const SandOperationRow& row : u.operation.rows)
        if (row.Fraction > 0 && (row.TSS < 0 || row.TSS > 1))
            return true;
    return false;
}

// A unit's first finding: the model, the area, the volume, the four streams, the captured share.
const FieldRules<SANDRecord>& SandFieldRules()
{
    using R = SANDRecord;
    static const FieldRules<R> rules{
        "Sand filter",
        [](const R& u) { return !u.IsDeleted(); },
        {{UnknownModel, "Model", [](const R& u) { return u.Model < 1 || u.Model > 3; },
          [](const R& u) { return " is " + std::to_string(u.Model) + ", which no engine model answers."; }},
         {AreaNotPositive, "Surface area", [](const R& u) { return u.Area <= 0; }, {&R::Area, UsUnit::Area, "m2"}},
         {VolumeNotPositive, "Volume", [](const R& u) { return u.Volume <= 0; }, {&R::Volume, UsUnit::Volume, "m³"}},
         {StreamNotSet,
          "",
          [](const R& u) {
              for (LinkId link : u.LinkIDs)
                  if (link == NoLink)
                      return true;
              return false;
          },
          {}},
         {CapturedOutsideRange, "Captured fraction", CaptureOutOfRange,
          [](const R&) { return " is outside 0 to 1 while a fraction of the flow goes to the backwash."; }}}};
    return rules;
}

}  // namespace

bool SAND::Defaults(SANDRecord& unit) const
{
    unit.operation.ResetTo(SandOperationRow{});
    const float ambient = Services().ambientTemperature();
    for (int stage = 1; stage <= SANDRecord::MaxStages; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            SandStageState& s = unit.stages.At(stage, slot);
            s = SandStageState{};
            s.Temperature = ambient;
        }
    unit.Report = ProcessResultsOption();
    return true;
}

MessageNumber SAND::Check() const { return SandFieldRules().Verdict(Units()); }

std::string SAND::CheckFindingPlace(MessageNumber number) const
{
    return SandFieldRules().PlaceOf(Units(), number, UsUnits());
}

}  // namespace velda::frontend
