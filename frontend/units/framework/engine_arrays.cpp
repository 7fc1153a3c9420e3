/*
 * Registers units as numbered processes in the engine's flat arrays and hands their state and
 * output values back to them afterwards. RegisterUnit, in pass 1, appends a unit's values, fills
 * its process record and notes its slices in the process map; PackUnitOperation, in pass 2, goes
 * through the same processes again and adds the operation values. ResultsOf then finds a unit's
 * slices through the map and returns readers that take the values in sequence. Positions and
 * process numbers count from 1, and a position of 0 stands for an empty slice.
 */
#include "units/framework/engine_arrays.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace velda::frontend {

// Writes behind the values in use and returns the position, counted from 1, of the first one. With
// a count of 3, two appended values go to indexes 3 and 4, the result is 4 and the count becomes
// 5.
std::int32_t EngineRealArray::Append(std::span<const double> appended)
{
    if (appended.empty())
        return 0;
    const std::int32_t first = count + 1;
    const auto needed = static_cast<std::size_t>(count) + appended.size();
    // The storage only grows. Where the count is below the stored size, the old values are
    // overwritten in place and those further on stay.
    if (values.size() < needed)
        values.resize(needed);
    for (std::size_t i = 0; i < appended.size(); ++i)
        values[static_cast<std::size_t>(count) + i] = appended[i];
    count += static_cast<std::int32_t>(appended.size());
    return first;
}

SliceMisread::SliceMisread(UnitId unitId, std::string what) : std::out_of_range(std::move(what)), unit(unitId) {}

// Hands out the next n values and moves on, so callers must take them in the sequence in which
// they were appended. Zero or a negative n takes nothing.
std::span<const double> SliceReader::Take(std::int32_t n)
{
    if (n <= 0)
        return {};
    const auto wanted = static_cast<std::size_t>(n);
    // Checked before anything changes, so a failed take leaves the reader and the count as they
    // were.
    if (taken_ + wanted > values_.size())
        throw SliceMisread(unit_, "read " + std::to_string(taken_ + wanted) + " of the " +
                                      std::to_string(values_.size()) + " " + kind_ + " its registration appended");
    const std::span<const double> taken = values_.subspan(taken_, wanted);
    taken_ += wanted;
    // Raises the array's count to the furthest position read: with 3 values before the slice and 2
    // taken, to at least 5. The maximum keeps a unit further forward from lowering it.
    if (counter_ != nullptr)
        *counter_ = std::max(*counter_, before_ + static_cast<std::int32_t>(taken_));
    return taken;
}

namespace {

SliceReader ReaderOf(UnitId unit, const char* kind, EngineRealArray& array, ArraySlice slice)
{
    // An empty slice has position 0. Its reader holds no values, so the first real take raises
    // SliceMisread.
    if (slice.first < 1 || slice.length < 1)
        return SliceReader(unit, kind, {});
    const auto start = static_cast<std::size_t>(slice.first - 1);
    const auto length = static_cast<std::size_t>(slice.length);
    // Measured against the stored size, not the count, since the count may be lower than the
    // slice's end when the values are read back.
    if (start + length > array.values.size())
        return SliceReader(unit, kind, {});
    return SliceReader(unit, kind, std::span<const double>(array.values).subspan(start, length), slice.first - 1,
                       &array.count);
}

}  // namespace

// Returns the same readers on repeated calls, so a later caller goes on where the last one
// stopped. The reference holds only until the process map changes size, as the next call then
// discards all readers.
UnitResults& EnginePass::ResultsOf(UnitId unit, ProcessTypeCode typeCode)
{
    const std::vector<ProcessMapEntry>& map = arrays.processMap;
    if (handedOut_.size() != map.size())
        handedOut_.assign(map.size(), UnitResults{});
    // The unit's latest registration, should a caller have registered it again without
    // starting the map afresh.
    for (std::size_t i = map.size(); i-- > 0;) {
        const ProcessMapEntry& entry = map[i];
        if (entry.owner != owner || entry.unitId != unit || entry.typeCode != typeCode)
            continue;
        UnitResults& results = handedOut_[i];
        // Process 0 marks an entry not handed out yet, as registered processes count from 1. New
        // readers start again at the beginning of their slices.
        if (results.process == 0 || results.states.CountedAfresh() || results.outputs.CountedAfresh())
            results = {entry.process, ReaderOf(unit, "states", arrays.states, entry.states),
                       ReaderOf(unit, "outputs", arrays.outputs, entry.outputs)};
        return results;
    }
    throw SliceMisread(unit, "has no process of its module in the engine arrays");
}

MessageNumber RegisterUnit(EnginePass& pass, UnitId unitId, ProcessTypeCode registrationCode,
                           std::span<const LinkId> inlets, std::span<const LinkId> outlets, std::int32_t modelCode,
                           std::span<const double> parameters, std::span<const double> states,
                           std::span<const double> outputs)
{
    // The record has three consecutive fields for each side; a fourth link would run into a field
    // of another meaning.
    if (inlets.size() > 3 || outlets.size() > 3)
        throw std::invalid_argument("a process has at most three inlets and three outlets");

    // The streams first: a failed look-up leaves the arrays as they were.
    pass.unitInHand = unitId;
    pass.linkInHand = {};
    ProcessRecord record;
    // An unset link gives stream 0 and no error, so an open connection does not stop the
    // registration. Only a non-zero status from the look-up does.
    auto streamOf = [&](LinkId link, std::int32_t& stream) -> MessageNumber {
        stream = 0;
        if (link == NoLink)
            return 0;
        MessageNumber status = 0;
        stream = pass.streamOfLink ? pass.streamOfLink(link, status) : 0;
        return status;
    };
    for (std::size_t i = 0; i < inlets.size(); ++i)
        if (MessageNumber status = streamOf(inlets[i], record.field(process_field::FirstInlet + static_cast<int>(i))))
            return status;
    for (std::size_t i = 0; i < outlets.size(); ++i)
        if (MessageNumber status = streamOf(outlets[i], record.field(process_field::FirstOutlet + static_cast<int>(i))))
            return status;

    EngineArrays& arrays = pass.arrays;
    const std::int32_t process = ++arrays.processCount;
    record.field(process_field::Parameters) = arrays.parameters.Append(parameters);
    record.field(process_field::States) = arrays.states.Append(states);
    record.field(process_field::Outputs) = arrays.outputs.Append(outputs);
    arrays.processMap.push_back({process,
                                 unitId,
                                 registrationCode,
                                 pass.owner,
                                 {record.field(process_field::States), static_cast<std::int32_t>(states.size())},
                                 {record.field(process_field::Outputs), static_cast<std::int32_t>(outputs.size())}});
    record.field(process_field::ModelCode) = modelCode;
    // Must come before the Operation field is read from the table below; a newly added row
    // supplies its default value.
    if (arrays.processTable.size() < static_cast<std::size_t>(process))
        arrays.processTable.resize(static_cast<std::size_t>(process));
    // A rebuild during the run overwrites the record in place; field 8 belongs to pass 2.
    record.field(process_field::Operation) =
        arrays.processTable[static_cast<std::size_t>(process - 1)].field(process_field::Operation);
    arrays.processTable[static_cast<std::size_t>(process - 1)] = record;
    return 0;
}

std::string MissingStreamPlace(std::string_view unitName, std::string_view field, LinkId link)
{
    std::string place = "Unit '" + std::string(unitName) + "'";
    if (!field.empty())
        place += ", " + std::string(field);
    place += link == NoLink ? ": no link is set." : ": link " + std::to_string(link) + " has no stream.";
    return place;
}

// Works by count alone: processCount has to be back at 0 before pass 2, and the units must come in
// the sequence of pass 1, or the values land in another unit's record.
void PackUnitOperation(EnginePass& pass, std::span<const double> operationValues)
{
    EngineArrays& arrays = pass.arrays;
    const std::int32_t process = ++arrays.processCount;
    if (process < 1 || static_cast<std::size_t>(process) > arrays.processTable.size())
        throw std::out_of_range("pass 2 reached a process that pass 1 did not register");
    const std::int32_t first = arrays.operation.Append(operationValues);
    // A unit without operation values gets position 1 here, not the 0 that Append returns.
    arrays.processTable[static_cast<std::size_t>(process - 1)].field(process_field::Operation) = first == 0 ? 1 : first;
}

}  // namespace velda::frontend
