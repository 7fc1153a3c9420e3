#pragma once
// Linked processes: followers that use a master's calibration data. The list
// is keyed by the follower's position in the flowsheet's process list (a
// position stays valid while the works is open, since deleted processes keep
// their places); each follower has exactly one master, a master any number of
// followers, and a master may itself follow another, but never so that a
// chain of masters leads back to where it started. The list lives in memory
// only and starts empty for every works created or opened. The unit modules
// read it through the master look-up of their services, which Publish fills.

#include "works/flowsheet_lists.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velda::frontend {

class MasterLinks;

class LinkedList {
public:
    void NewList() { links_.emplace(); }
    bool ListMissing() const noexcept { return !links_.has_value(); }
    // Adds the follower under the master; false (and nothing changed) when the
    // follower is already linked, when either position is below 1, or when the
    // link would make a cycle of masters.
    bool AddLink(int master, int follower);
    void RemoveLink(int follower);
    bool IsLinked(int position) const;
    // The master's position, 0 when the position is not a follower.
    int MasterOf(int position) const;
    // The master's unit ID (its Index) when the process is a follower; -1 when it is not.
    int LinkedUnitIndex(const Flowsheet& flowsheet, int position) const;
    // The first process (deleted ones included) of that type and unit ID; its
    // LinkedUnitIndex, -1 when none matches.
    int FindLinkedUnit(const Flowsheet& flowsheet, std::int16_t typeCode, std::int16_t unitId) const;
    // Whether the dialog ticks the candidate for the chosen process: when the
    // chosen one follows a master, exactly its master; otherwise its followers.
    bool AreLinked(int candidate, int chosen) const;
    // The masters of every follower, by type and unit ID, for the modules.
    void Publish(const Flowsheet& flowsheet, MasterLinks& masters) const;
    std::size_t size() const noexcept { return links_ ? links_->size() : 0; }

private:
    std::optional<std::map<int, int>> links_;
};

// The "Linked units" dialog without its window.
struct LinkChoice {
    int position = 0;
    std::string name;
    bool ticked = false;
};
// The processes that can be masters, deleted ones included.
std::vector<LinkChoice> MasterChoices(const Flowsheet& flowsheet);
// The processes of the chosen one's type and model (its own ID excluded), ticked as linked.
std::vector<LinkChoice> LinkCandidates(const Flowsheet& flowsheet, const LinkedList& list, int chosen);
// OK: each ticked candidate becomes a follower of the chosen master (an
// earlier link of it is replaced); unticked ones are left as they were. A
// candidate whose link would make a cycle keeps its old link; their positions
// come back. Nothing chosen: nothing happens.
std::vector<int> ApplyLinkChoices(LinkedList& list, int chosen, const std::vector<LinkChoice>& candidates);
// The same on the flowsheet's processes: a candidate of another type or model
// than the chosen master is refused as well (its module would hold no record
// of the master), keeping its old link.
std::vector<int> ApplyLinkChoices(LinkedList& list, const Flowsheet& flowsheet, int chosen,
                                  const std::vector<LinkChoice>& candidates);

}  // namespace velda::frontend
