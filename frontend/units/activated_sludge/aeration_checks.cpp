// AerationModule's pre-run check of the activated-sludge tanks and the oxidation
// ditch, as field rules (units/framework/field_findings.h): the verdict and the line that
// names the unit and field come from the same rules.

#include "units/activated_sludge/aeration_detail.h"

#include "units/framework/field_findings.h"

namespace velda::frontend {

namespace aeration_checks {

// A unit's first finding: its volume, a two-feed tank on a model without a
// two-feed lane, then the connections (the second feed is not checked).
template <class Record>
FieldRules<Record> RulesOf(const AerationKind& kind, std::function<std::string(std::int16_t)> modelName)
{
    using R = Record;
    const std::size_t shift = kind.twoFeed ? 1 : 0;
    std::string unitKind = kind.newName;
    while (!unitKind.empty() && unitKind.back() == ' ')
        unitKind.pop_back();
    FieldRules<R> rules{unitKind, [](const R& u) { return u.IsStored(); }, {}};
    rules.rules.push_back(
        {kind.volumeMissing, "Volume", [](const R& u) { return u.Volume <= 0; }, {&R::Volume, UsUnit::Volume, "m³"}});
    // The ASM2 models 20 to 23 have no lane with two feeds; a two-feed tank never runs as a lane with one.
    if (kind.twoFeed)
        rules.rules.push_back(
            {kind.noTwoFeedForm, "Model", [](const R& u) { return !HasTwoFeedForm(u.Model); },
             [modelName](const R& u) { return ": " + modelName(u.Model) + " has no two-feed form."; }});
    rules.rules.push_back({kind.streamMissing,
                           "",
                           [shift](const R& u) {
                               for (std::size_t link : {aeration_link::Inlet, aeration_link::Recycle + shift,
                                                        aeration_link::Outlet + shift, aeration_link::Wastage + shift})
                                   if (u.LinkIDs[link] == NoLink)
                                       return true;
                               return false;
                           },
                           {}});
    return rules;
}

}  // namespace aeration_checks

template <class Record>
MessageNumber AerationModule<Record>::CheckUnits() const
{
    return aeration_checks::RulesOf<Record>(kind_, [this](std::int16_t m) { return ModelName(m); })
        .Verdict(this->Units());
}

template <class Record>
std::string AerationModule<Record>::CheckFindingPlace(MessageNumber number) const
{
    return aeration_checks::RulesOf<Record>(kind_, [this](std::int16_t m) { return ModelName(m); })
        .PlaceOf(this->Units(), number, this->UsUnits());
}

// Each role file instantiates the members it defines for the four records.
template class AerationModule<ACTSLDGERecord>;
template class AerationModule<ACTSLDGE2Record>;
template class AerationModule<OXIDITCHRecord>;
template class AerationModule<VITOXRecord>;

}  // namespace velda::frontend
