#pragma once
// Where a feed's profile bends inside an interval: a record that lies strictly between the
// interval's two ends, packed as the feed's two blocks are. The engine draws a straight
// line between the blocks it is handed; an interval cut at each bend has every part handed
// the profile's own values at its two ends.

#include <cstdint>
#include <vector>

namespace velda::frontend {

struct FeedBend {
    std::int32_t first = 0;      // the feed's first element of the influent data (1-based), as its feed table has it
    double hours = 0;            // the record's time, inside the interval
    std::vector<double> record;  // one stream record of the feed's values there
};

}  // namespace velda::frontend
