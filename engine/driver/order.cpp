// The order in which the output pass visits the units, worked out once per run from the
// ProcessTable alone: the ambient unit first, then the signal units, then the units reached
// from the flowsheet's entry streams, expanded pass by pass along the streams so that a unit
// comes after the units that feed it as far as recycles allow.

#include "velda32v5.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "common/engine_arrays.h"

namespace velda::engine {
namespace {

// Controllers, instruments, the parameter setter and the energy units act on the works
// through measurements and set points rather than through its streams, so they are
// computed ahead of the stream-connected units.
constexpr std::array<int32_t, 17> kSignalModels = {
    1001, 1002, 1003, 1004,  // PID controllers
    1051, 1052,              // ladder-logic controllers
    1901, 1902, 1903, 1904,  // instruments
    5401,                    // parameter setter
    6001, 6101,              // electricity and heat demand
    6251, 6301, 6401,        // in-tank pump, blower, surface aerator
    6501,                    // fuzzy-logic controller
};

bool is_signal_unit(int32_t model) {
  return std::find(kSignalModels.begin(), kSignalModels.end(), model) != kSignalModels.end();
}

// The units' records, by unit number.
class Units {
public:
  Units(int32_t nProcesses, const int32_t* processTable) : n_(nProcesses), table_(processTable) {}

  int32_t count() const { return n_; }
  ProcessRecord operator()(int32_t k) const {
    return ProcessRecord(table_ + std::ptrdiff_t{kProcessFields} * (k - 1));
  }

private:
  int32_t n_;
  const int32_t* table_;
};

// For every stream, the unit that has it as an outlet (its source) and the unit that has it
// as an inlet (its destination), 0 for none. Element 0 is unused so that stream s is at s.
class StreamEnds {
public:
  explicit StreamEnds(int32_t nStreams)
      : n_(nStreams),
        source_(static_cast<std::size_t>(nStreams) + 1, 0),
        dest_(static_cast<std::size_t>(nStreams) + 1, 0) {}

  int32_t count() const { return n_; }
  // A stream number outside 1..nStreams in a record is taken as "not connected", like 0,
  // so that a badly packed record can never reach outside the table.
  bool connected(int32_t s) const { return s >= 1 && s <= n_; }
  int32_t& source(int32_t s) { return source_[static_cast<std::size_t>(s)]; }
  int32_t& dest(int32_t s) { return dest_[static_cast<std::size_t>(s)]; }

private:
  int32_t n_;
  std::vector<int32_t> source_;
  std::vector<int32_t> dest_;
};

// The calculation order as it grows, with a mark per unit for "already in the order".
class Sequence {
public:
  explicit Sequence(int32_t nProcesses) : placed_(static_cast<std::size_t>(nProcesses) + 1, false) {
    units_.reserve(static_cast<std::size_t>(nProcesses));
  }

  int32_t size() const { return static_cast<int32_t>(units_.size()); }
  // The k-th unit of the order, counting from 1.
  int32_t operator()(int32_t k) const { return units_[static_cast<std::size_t>(k) - 1]; }
  bool contains(int32_t unit) const { return placed_[static_cast<std::size_t>(unit)]; }
  void append(int32_t unit) {
    units_.push_back(unit);
    placed_[static_cast<std::size_t>(unit)] = true;
  }
  const std::vector<int32_t>& units() const { return units_; }

private:
  std::vector<int32_t> units_;
  std::vector<bool> placed_;
};

// Record every stream's ends. Where two units name the same stream as an inlet (or as an
// outlet), the later record wins.
void find_stream_ends(const Units& units, StreamEnds& ends) {
  for (int32_t K = 1; K <= units.count(); ++K) {
    const ProcessRecord record = units(K);
    for (int j = 1; j <= 3; ++j) {
      if (ends.connected(record.inlet(j))) ends.dest(record.inlet(j)) = K;
      if (ends.connected(record.outlet(j))) ends.source(record.outlet(j)) = K;
    }
  }
}

// Follow the lowest-numbered stream of `unit` not yet followed whose destination is not yet
// in the order, and append that destination; every stream looked at on the way (a recycle
// into a placed unit) is marked followed by clearing its source. A stream's source can only
// be one of the unit's own outlets, so scanning those in number order is the same as scanning
// all streams for source(s) = unit. Returns whether a unit was placed.
bool place_next_successor(int32_t unit, const Units& units, StreamEnds& ends, Sequence& order) {
  const ProcessRecord record = units(unit);
  std::array<int32_t, 3> outlets = {record.outlet(1), record.outlet(2), record.outlet(3)};
  std::sort(outlets.begin(), outlets.end());
  for (const int32_t s : outlets) {
    if (!ends.connected(s) || ends.source(s) != unit) continue;  // not connected, or followed
    ends.source(s) = 0;
    if (order.contains(ends.dest(s))) continue;
    order.append(ends.dest(s));
    return true;
  }
  return false;
}

std::vector<int32_t> calculation_order(const Units& units, int32_t nStreams) {
  const int32_t nProcesses = units.count();
  StreamEnds ends(nStreams);
  Sequence order(nProcesses);

  find_stream_ends(units, ends);

  // The ambient unit, when the works has one, is always record 1.
  if (units(1).model_code() == kAmbientModel) order.append(1);

  // Signal units, in table order whatever their codes.
  for (int32_t K = 1; K <= nProcesses; ++K)
    if (is_signal_unit(units(K).model_code())) order.append(K);

  // Entry streams, which no unit produces: influent, rainfall and gas feeds.
  for (int32_t s = 1; s <= ends.count(); ++s)
    if (ends.source(s) == 0 && ends.dest(s) != 0 && !order.contains(ends.dest(s)))
      order.append(ends.dest(s));

  // A stream that leads nowhere is never followed.
  for (int32_t s = 1; s <= ends.count(); ++s)
    if (ends.dest(s) == 0) ends.source(s) = 0;

  // Each pass lets every unit placed before it place at most one new successor; units placed
  // during a pass are expanded from the next pass on.
  while (order.size() < nProcesses) {
    const int32_t M = order.size();
    for (int32_t k = 1; k <= M; ++k) place_next_successor(order(k), units, ends, order);

    if (order.size() == M) {
      // Nothing more can be reached along streams. The output pass needs every unit, so the
      // ones left over follow in table order.
      for (int32_t K = 1; K <= nProcesses; ++K)
        if (!order.contains(K)) order.append(K);
      break;
    }
  }
  return order.units();
}

}  // namespace
}  // namespace velda::engine

extern "C" VELDA_API void Order(int32_t* nProcesses, int32_t* nStreams, int32_t* CalculationOrder,
                                int32_t* ProcessTable) {
  const int32_t processes = *nProcesses;
  const int32_t streams = *nStreams;
  if (processes <= 0 || streams < 0) return;

  // The order is built aside and copied out whole, so that a failure leaves the caller's
  // array as it was; no exception may cross into the caller.
  try {
    const velda::engine::Units units(processes, ProcessTable);
    const std::vector<int32_t> order = velda::engine::calculation_order(units, streams);
    std::copy(order.begin(), order.end(), CalculationOrder);
  } catch (const std::bad_alloc&) {
    // No room for the working tables: the order array stays as it was.
  } catch (...) {}
}
