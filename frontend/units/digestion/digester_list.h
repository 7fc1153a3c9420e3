#pragma once
// The list of every anaerobic digester of the open works, whatever its model,
// which the digester front (CombinedMAD) keeps and the three digester modules
// fill while they read a works. A digester's ID is unique over the whole list,
// so that its flowsheet process, links and results file stay the same when its
// model, and with it the module that holds it, changes.

#include "units/framework/unit_ids.h"
#include "units/framework/unit_module.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr ProcessTypeCode DigesterType = 800;

// What the front knows of a digester: its head, shared by all models.
struct CombinedMADRecord {
    UnitId ID = 0;
    std::string Name;
    std::int16_t Model = 1;
    float SludgeVolume = 0;  // m3
    float GasVolume = 0;     // m3, 0 for a first-order digester
    LinkId InletLinkID = 0;
    LinkId OutletLinkID = 0;
    std::int16_t Deleted = FlagFalse;
};

class DigesterList {
public:
    void Clear() { entries_.clear(); }
    void Add(const CombinedMADRecord& entry) { entries_.push_back(entry); }
    // The first entry with the ID, deleted ones included; null when none has it.
    CombinedMADRecord* Find(UnitId id);
    // The smallest ID from 1 to 32767 that no entry carries (deleted ones
    // included); 0 when all are taken.
    UnitId NextFreeId() const;
    const std::vector<CombinedMADRecord>& Entries() const noexcept { return entries_; }

private:
    std::vector<CombinedMADRecord> entries_;
};

// What a digester module answers to the front.
class DigesterHolder {
public:
    virtual ~DigesterHolder() = default;
    // Puts the digester of the entry into the module with the module's default
    // run data; a record of the same ID that the module still holds (deleted) is
    // reused, so the module never holds two records of one digester. False when
    // the defaults could not be given.
    virtual bool AddFromCombined(const CombinedMADRecord& entry) = 0;
    // The record takes the entry's name and volumes; its run data stay.
    virtual void TakeHead(const CombinedMADRecord& entry) = 0;
    virtual UnitModule& Module() = 0;
};

}  // namespace velda::frontend
