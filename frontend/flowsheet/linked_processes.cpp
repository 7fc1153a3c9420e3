#include "flowsheet/linked_processes.h"

#include "units/framework/run_services.h"

#include <algorithm>
#include <set>

namespace velda::frontend {

namespace {

// Types that never act as masters: inputs, overflows, controllers, balancing
// tanks, wet wells, pipelines, probes, the first heat-exchanger entry,
// degassers, oxygenators, dryers, grit traps, pH adjustment, parameter
// setters, dividers, mixers, stream modifiers, overflows and outlets.
constexpr std::int16_t kNeverMasters[] = {0,     5,     10,    15,    20,    60,    1000,  1050,  1100,  1300,
                                          1800,  1900,  2100,  2750,  3050,  3300,  3400,  4800,  5200,  5300,
                                          5400,  10000, 10050, 10100, 10150, 10200, 10300, 10400, 10425, 10450,
                                          10500, 10550, 10600, 10650, 10800, 10900, 11000};

}  // namespace

bool LinkedList::AddLink(int master, int follower)
{
    if (master < 1 || follower < 1 || master == follower)
        return false;
    if (!links_)
        links_.emplace();
    if (links_->contains(follower))
        return false;
    // Walking up from the master must not reach the follower.
    std::set<int> seen;
    for (int m = master; m != 0; m = MasterOf(m)) {
        if (m == follower || !seen.insert(m).second)
            return false;
    }
    (*links_)[follower] = master;
    return true;
}

void LinkedList::RemoveLink(int follower)
{
    if (links_)
        links_->erase(follower);
}

int LinkedList::MasterOf(int position) const
{
    if (!links_)
        return 0;
    const auto found = links_->find(position);
    return found == links_->end() || found->second < 1 ? 0 : found->second;
}

bool LinkedList::IsLinked(int position) const { return MasterOf(position) > 0; }

int LinkedList::LinkedUnitIndex(const Flowsheet& flowsheet, int position) const
{
    const int master = MasterOf(position);
    if (master < 1 || master > flowsheet.processes.count())
        return -1;
    return flowsheet.processes[master].index;
}

int LinkedList::FindLinkedUnit(const Flowsheet& flowsheet, std::int16_t typeCode, std::int16_t unitId) const
{
    for (int p = 1; p <= flowsheet.processes.count(); ++p)
        if (flowsheet.processes[p].typeCode == typeCode && flowsheet.processes[p].index == unitId)
            return LinkedUnitIndex(flowsheet, p);
    return -1;
}

bool LinkedList::AreLinked(int candidate, int chosen) const
{
    if (IsLinked(chosen))
        return MasterOf(chosen) == candidate;
    return MasterOf(candidate) == chosen;
}

void LinkedList::Publish(const Flowsheet& flowsheet, MasterLinks& masters) const
{
    masters.Clear();
    if (!links_)
        return;
    for (const auto& [follower, master] : *links_) {
        if (follower > flowsheet.processes.count() || master < 1 || master > flowsheet.processes.count())
            continue;
        const FlowsheetProcess& f = flowsheet.processes[follower];
        // Units share calibration only with a master of their own type: a
        // stored link to another kind names a unit of another module, whose
        // number would find an unrelated unit (or none) in the follower's.
        if (flowsheet.processes[master].typeCode != f.typeCode)
            continue;
        masters.Link(f.typeCode, f.index, flowsheet.processes[master].index);
    }
}

std::vector<LinkChoice> MasterChoices(const Flowsheet& flowsheet)
{
    std::vector<LinkChoice> choices;
    for (int p = 1; p <= flowsheet.processes.count(); ++p) {
        const FlowsheetProcess& process = flowsheet.processes[p];
        if (std::find(std::begin(kNeverMasters), std::end(kNeverMasters), process.typeCode) == std::end(kNeverMasters))
            choices.push_back({p, process.name, false});
    }
    return choices;
}

std::vector<LinkChoice> LinkCandidates(const Flowsheet& flowsheet, const LinkedList& list, int chosen)
{
    std::vector<LinkChoice> candidates;
    if (chosen < 1 || chosen > flowsheet.processes.count())
        return candidates;
    const FlowsheetProcess& master = flowsheet.processes[chosen];
    for (int p = 1; p <= flowsheet.processes.count(); ++p) {
        const FlowsheetProcess& process = flowsheet.processes[p];
        if (process.typeCode == master.typeCode && process.model == master.model && process.id != master.id)
            candidates.push_back({p, process.name, list.AreLinked(p, chosen)});
    }
    return candidates;
}

std::vector<int> ApplyLinkChoices(LinkedList& list, int chosen, const std::vector<LinkChoice>& candidates)
{
    std::vector<int> refused;
    if (chosen < 1)
        return refused;
    if (list.ListMissing())
        list.NewList();
    for (const LinkChoice& candidate : candidates) {
        if (!candidate.ticked)
            continue;
        const int before = list.MasterOf(candidate.position);
        if (before == chosen)
            continue;
        list.RemoveLink(candidate.position);
        if (!list.AddLink(chosen, candidate.position)) {
            if (before > 0)
                list.AddLink(before, candidate.position);
            refused.push_back(candidate.position);
        }
    }
    return refused;
}

std::vector<int> ApplyLinkChoices(LinkedList& list, const Flowsheet& flowsheet, int chosen,
                                  const std::vector<LinkChoice>& candidates)
{
    const int count = flowsheet.processes.count();
    if (chosen < 1 || chosen > count)
        return ApplyLinkChoices(list, chosen, candidates);
    const FlowsheetProcess& master = flowsheet.processes[chosen];
    std::vector<LinkChoice> alike;
    std::vector<int> refused;
    for (const LinkChoice& candidate : candidates) {
        const bool sameKind = candidate.position >= 1 && candidate.position <= count &&
                              flowsheet.processes[candidate.position].typeCode == master.typeCode &&
                              flowsheet.processes[candidate.position].model == master.model;
        if (sameKind || !candidate.ticked)
            alike.push_back(candidate);
        else
            refused.push_back(candidate.position);
    }
    std::vector<int> more = ApplyLinkChoices(list, chosen, alike);
    refused.insert(refused.end(), more.begin(), more.end());
    return refused;
}

}  // namespace velda::frontend
