// The combined list of digesters: look-up and the next free ID.

#include "units/digestion/digester_list.h"

#include <bitset>

namespace velda::frontend {

CombinedMADRecord* DigesterList::Find(UnitId id)
{
    for (CombinedMADRecord& entry : entries_)
        if (entry.ID == id)
            return &entry;
    return nullptr;
}

UnitId DigesterList::NextFreeId() const
{
    constexpr std::size_t highest = 32767;
    std::bitset<highest + 1> used;
    for (const CombinedMADRecord& entry : entries_)
        if (entry.ID >= 1)
            used.set(static_cast<std::size_t>(entry.ID));
    for (std::size_t id = 1; id <= highest; ++id)
        if (!used.test(id))
            return static_cast<UnitId>(id);
    return 0;
}

}  // namespace velda::frontend
