#include "run/alkalinity_carriers.h"

#include "run/alkalinity_passage.h"
#include "run/engine_passes.h"
#include "run/stream_module.h"

#include <algorithm>

namespace velda::frontend {

namespace {

bool Holds(const std::vector<bool>& flags, std::int32_t stream)
{
    return stream >= 1 && static_cast<std::size_t>(stream) <= flags.size() &&
           flags[static_cast<std::size_t>(stream - 1)];
}

// Whether every liquid inlet of the unit carries alkalinity.
bool InletsCarry(const ProcessRecord& unit, const std::vector<bool>& carried, const std::vector<bool>& gas)
{
    for (int j = 0; j < 3; ++j) {
        const std::int32_t inlet = unit.field(process_field::FirstInlet + j);
        if (inlet > 0 && !Holds(gas, inlet) && !Holds(carried, inlet))
            return false;
    }
    return true;
}

bool OutletCarries(const ProcessRecord& unit, int outlet, const std::vector<bool>& carried,
                   const std::vector<bool>& gas)
{
    switch (AlkalinityPassageOf(unit.field(process_field::ModelCode), outlet)) {
    case AlkalinityPassage::Makes: return true;
    case AlkalinityPassage::Never: return false;
    case AlkalinityPassage::Passes: break;
    }
    return InletsCarry(unit, carried, gas);
}

}  // namespace

std::vector<bool> StreamsCarryingAlkalinity(const EngineArrays& arrays, int streamCount, const std::vector<bool>& gas)
{
    const std::size_t n = streamCount > 0 ? static_cast<std::size_t>(streamCount) : 0;
    const int processes = std::min<int>(arrays.processCount, static_cast<int>(arrays.processTable.size()));
    // From every stream carried, each pass drops what a unit's rule no longer gives it, until
    // none drops: the largest set that keeps the rules.
    std::vector<bool> carried(n, true);
    for (std::size_t s = 0; s < n; ++s)
        if (s < gas.size() && gas[s])
            carried[s] = false;
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (int p = 0; p < processes; ++p) {
            const ProcessRecord& unit = arrays.processTable[static_cast<std::size_t>(p)];
            for (int j = 1; j <= 3; ++j) {
                const std::int32_t outlet = unit.field(process_field::FirstOutlet + j - 1);
                if (outlet < 1 || static_cast<std::size_t>(outlet) > n)
                    continue;
                const auto k = static_cast<std::size_t>(outlet - 1);
                if (!carried[k] || OutletCarries(unit, j, carried, gas))
                    continue;
                carried[k] = false;
                dropped = true;
            }
        }
    }
    return carried;
}

bool UnitCarriesAlkalinity(const ProcessRecord& unit, const std::vector<bool>& carried, const std::vector<bool>& gas)
{
    return OutletCarries(unit, 1, carried, gas);
}

AlkalinityCarriage::AlkalinityCarriage(const DLL& dll, const FLOWSTRM& streams) : dll_(dll), streams_(streams)
{
    const EngineArrays& arrays = dll.Arrays();
    known_ = arrays.processCount > 0 && dll.StreamCount() > 0;
    if (!known_)
        return;
    const LinkStreamMap& map = streams.Map();
    const Flowstreams& records = streams.Streams();
    gas_.assign(static_cast<std::size_t>(dll.StreamCount()), false);
    for (int position = 1; position <= map.Count() && position <= records.count(); ++position) {
        const std::int32_t s = map.Entry(position).stream;
        if (s >= 1 && s <= dll.StreamCount())
            gas_[static_cast<std::size_t>(s - 1)] = records[position].Kind() == stream_kind::Gas;
    }
    carried_ = StreamsCarryingAlkalinity(arrays, dll.StreamCount(), gas_);
}

bool AlkalinityCarriage::Stream(int position) const
{
    if (!known_)
        return true;
    const LinkStreamMap& map = streams_.Map();
    if (position < 1 || position > map.Count())
        return true;
    const std::int32_t s = map.Entry(position).stream;
    return s < 1 || Holds(carried_, s);
}

bool AlkalinityCarriage::Unit(std::int32_t processId) const
{
    if (!known_)
        return true;
    std::int32_t process = 0;
    if (dll_.EngineIndexOfProcess(processId, process) != 0 || process < 1 ||
        process > static_cast<std::int32_t>(dll_.Arrays().processTable.size()))
        return true;
    return UnitCarriesAlkalinity(dll_.Arrays().processTable[static_cast<std::size_t>(process - 1)], carried_, gas_);
}

}  // namespace velda::frontend
