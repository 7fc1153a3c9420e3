#pragma once
// Which streams and units of a run carry alkalinity. An influent's stream carries what
// its influent gives; a unit's outlet carries it as the unit's model passes it on
// (alkalinity_passage.h): where the model makes its own, always; where it passes it on,
// when every liquid inlet of the unit carries it; where it never does, not. A gas
// carries no alkalinity and brings none. Around a recycle a stream carries it unless
// something on the way drops it (the largest set that holds to these rules), so a
// recycle of units that all pass it on keeps it. Where the run carries none, its 0 is
// no value of the water, and a coupled program reads the missing value instead.

#include "units/framework/engine_arrays.h"

#include <cstdint>
#include <vector>

namespace velda::frontend {

class DLL;
class FLOWSTRM;

// The engine streams 1 to streamCount (stream s at [s - 1]) that carry alkalinity, for the
// processes of the arrays and the streams that hold a gas (gas[s - 1]; shorter: the rest
// hold liquid). A stream that no unit writes (an influent's) keeps the values it is given:
// they count as carried.
std::vector<bool> StreamsCarryingAlkalinity(const EngineArrays& arrays, int streamCount, const std::vector<bool>& gas);

// Whether the values the unit holds itself (its stages) carry alkalinity: as its first outlet would.
bool UnitCarriesAlkalinity(const ProcessRecord& unit, const std::vector<bool>& carried, const std::vector<bool>& gas);

// The carriage of the open run, read from the engine arrays that pass 1 built. Before them
// nothing is known: every stream and unit counts as carrying alkalinity.
class AlkalinityCarriage {
public:
    AlkalinityCarriage(const DLL& dll, const FLOWSTRM& streams);

    // The stream at this position of the stream records.
    bool Stream(int position) const;
    // The unit of this flowsheet process ID.
    bool Unit(std::int32_t processId) const;

private:
    const DLL& dll_;
    const FLOWSTRM& streams_;
    bool known_ = false;
    std::vector<bool> gas_;
    std::vector<bool> carried_;
};

}  // namespace velda::frontend
