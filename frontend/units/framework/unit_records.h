#pragma once
// The part of a unit record that every module shares, and the array of a
// module's units. A unit is never removed while the works is open: deleting
// sets its flag, so that Undelete can restore it and positions stay stable.
// Positions are 1-based, as the roles that take a position count them.

#include "units/framework/unit_ids.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velda::frontend {

// The head of every unit record. LinkCount is the number of the module's
// connection points, in the order its SetLinks takes them (inlets, then outlets).
template <std::size_t LinkCount>
struct UnitRecord {
    static constexpr std::size_t Links = LinkCount;

    UnitId ID = 0;
    std::string Name;
    std::int16_t Model = 0;
    std::array<LinkId, LinkCount> LinkIDs{};
    std::int16_t Deleted = FlagFalse;  // -1 deleted, 0 live
    std::int16_t Report = 0;           // non-zero: the unit writes a results file
    std::int16_t ResultsFileNumber = 0;

    // Readers and passes skip a unit whose flag is -1; writers store only a unit whose flag is 0.
    bool IsDeleted() const noexcept { return Deleted == FlagTrue; }
    bool IsStored() const noexcept { return Deleted == FlagFalse; }
};

inline constexpr UnitId HighestUnitId = 32767;

template <class Record>
class UnitArray {
public:
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(units_.size()); }
    bool Empty() const noexcept { return units_.empty(); }
    void Clear() noexcept { units_.clear(); }
    void Append(Record record) { units_.push_back(std::move(record)); }
    void Replace(std::vector<Record> records) noexcept { units_ = std::move(records); }

    // The unit at a position from 1 to Count().
    Record& At(std::int32_t position) { return units_.at(static_cast<std::size_t>(position - 1)); }
    const Record& At(std::int32_t position) const { return units_.at(static_cast<std::size_t>(position - 1)); }

    // The position of the unit with the ID (deleted units included); the last
    // one when several bear it; -1 when none does.
    std::int32_t UnitIndex(UnitId id) const noexcept
    {
        for (std::int32_t i = Count(); i >= 1; --i)
            if (units_[static_cast<std::size_t>(i - 1)].ID == id)
                return i;
        return -1;
    }
    // The ID of the unit at a position, -1 outside 1 to Count().
    UnitId UnitID(std::int32_t position) const noexcept
    {
        return position >= 1 && position <= Count() ? units_[static_cast<std::size_t>(position - 1)].ID : UnitId{-1};
    }
    Record* Find(UnitId id) noexcept
    {
        const std::int32_t position = UnitIndex(id);
        return position < 0 ? nullptr : &At(position);
    }
    const Record* Find(UnitId id) const noexcept
    {
        const std::int32_t position = UnitIndex(id);
        return position < 0 ? nullptr : &At(position);
    }

    // The smallest ID from 1 to 32767 that no unit holds, deleted units
    // included; 0 when all are taken.
    UnitId FreeUnitID() const
    {
        std::bitset<HighestUnitId + 1> used;
        for (const Record& unit : units_)
            if (unit.ID >= 1)
                used.set(static_cast<std::size_t>(unit.ID));
        for (std::size_t id = 1; id <= HighestUnitId; ++id)
            if (!used.test(id))
                return static_cast<UnitId>(id);
        return 0;
    }

    // Stores every link that is not -1 into its connection; nothing for an unknown ID.
    void SetLinks(UnitId id, std::span<const LinkId> links)
    {
        Record* unit = Find(id);
        if (unit == nullptr)
            return;
        const std::size_t n = std::min(links.size(), unit->LinkIDs.size());
        for (std::size_t i = 0; i < n; ++i)
            if (links[i] != KeepLink)
                unit->LinkIDs[i] = links[i];
    }

    // -1 deletes, 0 undeletes; nothing for an unknown ID.
    void MarkDeleted(UnitId id, std::int16_t flag)
    {
        if (Record* unit = Find(id))
            unit->Deleted = flag;
    }

    auto begin() noexcept { return units_.begin(); }
    auto end() noexcept { return units_.end(); }
    auto begin() const noexcept { return units_.begin(); }
    auto end() const noexcept { return units_.end(); }
    std::vector<Record>& records() noexcept { return units_; }
    const std::vector<Record>& records() const noexcept { return units_; }

private:
    std::vector<Record> units_;
};

}  // namespace velda::frontend
