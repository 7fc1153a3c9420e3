#include "units/framework/engine_arrays.h"

#include <stdexcept>

namespace velda::frontend {

std::int32_t EngineRealArray::Append(std::span<const double> appended)
{
    if (appended.empty())
        return 0;
    const std::int32_t first = count + 1;
    const auto needed = static_cast<std::size_t>(count) + appended.size();
    if (values.size() < needed)
        values.resize(needed);
    for (std::size_t i = 0; i < appended.size(); ++i)
        values[static_cast<std::size_t>(count) + i] = appended[i];
    count += static_cast<std::int32_t>(appended.size());
    return first;
}

std::span<const double> EngineRealArray::Take(std::int32_t n)
{
    if (n <= 0)
        return {};
    const auto start = static_cast<std::size_t>(count);
    if (start + static_cast<std::size_t>(n) > values.size())
        throw std::out_of_range("engine array read beyond what registration appended");
    count += n;
    return std::span<const double>(values).subspan(start, static_cast<std::size_t>(n));
}

MessageNumber RegisterUnit(EnginePass& pass, UnitId unitId, ProcessTypeCode registrationCode,
                           std::span<const LinkId> inlets, std::span<const LinkId> outlets, std::int32_t modelCode,
                           std::span<const double> parameters, std::span<const double> states,
                           std::span<const double> outputs)
{
    if (inlets.size() > 3 || outlets.size() > 3)
        throw std::invalid_argument("a process has at most three inlets and three outlets");

    // The streams first: a failed look-up leaves the arrays as they were.
    pass.unitInHand = unitId;
    pass.linkInHand = {};
    ProcessRecord record;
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
    arrays.processMap.push_back({process, unitId, registrationCode});
    record.field(process_field::Parameters) = arrays.parameters.Append(parameters);
    record.field(process_field::States) = arrays.states.Append(states);
    record.field(process_field::Outputs) = arrays.outputs.Append(outputs);
    record.field(process_field::ModelCode) = modelCode;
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

void PackUnitOperation(EnginePass& pass, std::span<const double> operationValues)
{
    EngineArrays& arrays = pass.arrays;
    const std::int32_t process = ++arrays.processCount;
    if (process < 1 || static_cast<std::size_t>(process) > arrays.processTable.size())
        throw std::out_of_range("pass 2 reached a process that pass 1 did not register");
    const std::int32_t first = arrays.operation.Append(operationValues);
    arrays.processTable[static_cast<std::size_t>(process - 1)].field(process_field::Operation) = first == 0 ? 1 : first;
}

}  // namespace velda::frontend
