#pragma once
// One fuzzed session of the engine call, and its byte form. The fuzzer decodes any bytes
// into a session whose arrays have exactly the sizes it declares to the engine; the
// corpus generator encodes real layouts into the same form.
//
// Byte form (little-endian; every field reads as zero once the bytes run out, so any
// string of bytes is a session):
//   u8  flags      bit 0: start with status -1 (else 1); bits 1-2: continuing calls (0-3)
//   u8  method     index into kMethods (taken modulo its length)
//   i32 IntegerControl(3), (4), (5) recycle, (6) passes (bounded, see decode)
//   u8  nProcesses, u8 nStreams, u8 nFeeds       (modulo 1 + the bounds below)
//   u16 nStates, nOutputs, nParameters, nOperations, nInfluentData   (likewise)
//   u8  negative   bit k: declare size k (order above) negated; its array keeps one element
//   f64 tStart, f64 first span (tEnd = tStart + span)
//   u8  n, then n f64: RealControl(1..n), the rest 0
//   i32 ProcessTable (11 per unit), CalculationOrder, FeedTable (3 per feed)
//   for InfluentData, ParameterArray, OperationArray, StreamTable, StateVector,
//   OutputArray: u16 n, then n f64 (bounded by the array's size), the rest 0
//   per continuing call: u8 mode, f64 span, u8 edits, edits of (u8 array, u16 element, f64)
//     mode 0 keeps the status word as returned, 1 sets 2, 2 sets -2, 3 starts again
//     (status of the first call), 4 releases and starts again; array 0 RealControl,
//     1 ParameterArray, 2 OperationArray, 3 StateVector, 4 InfluentData, 5 StreamTable

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace k5404_fuzz {

// Every built method and a few that name no integrator.
inline constexpr int32_t kMethods[] = {
    0,  1,  2,  3,  4,  5,  6, 7, 14, 17, 21, 23, 24,
    34, 35, 18, 26, 28, -1, 8, 9, 13, 22, 36, 99, std::numeric_limits<int32_t>::min(),
    30, 31, 20, 27, 32, 33};
inline constexpr int kMethodCount = sizeof(kMethods) / sizeof(kMethods[0]);

// Bounds of the sizes, small enough that a call takes milliseconds.
inline constexpr int kMaxProcesses = 8, kMaxStreams = 16, kMaxFeeds = 4;
inline constexpr int kMaxStates = 800, kMaxOutputs = 256, kMaxParameters = 1024,
                     kMaxOperations = 512, kMaxInfluent = 1024;
inline constexpr int kMaxPasses = 50;
inline constexpr int kRealControlLength = 211;

enum Size {
  kProcesses,
  kStreams,
  kFeeds,
  kStates,
  kOutputs,
  kParameters,
  kOperations,
  kInfluent,
  kSizes
};

struct Edit {
  uint8_t array = 0;
  uint16_t element = 0;
  double value = 0.0;
};

struct NextCall {
  uint8_t mode = 0;
  double span = 0.0;
  std::vector<Edit> edits;
};

struct Session {
  uint8_t flags = 0;
  uint8_t methodIndex = 0;
  int32_t ic3 = 0, ic4 = 0, recycle = 0, passes = 0;
  int32_t size[kSizes] = {};  // as declared to the engine (negative when flagged)
  uint8_t negative = 0;
  double tStart = 0.0, span = 0.0;
  std::vector<double> realControl = std::vector<double>(kRealControlLength, 0.0);
  std::vector<int32_t> processTable, calculationOrder, feedTable;
  std::vector<double> influent, parameters, operations, streams, states, outputs;
  std::vector<NextCall> next;

  int32_t method() const { return kMethods[methodIndex % kMethodCount]; }
  bool startNegative() const { return flags & 1; }
  // Elements allocated for a size: what is declared, and never fewer than one.
  int32_t allocated(Size k) const { return size[k] > 0 ? size[k] : 1; }
  int32_t count(Size k) const { return size[k] > 0 ? size[k] : 0; }
};

class Reader {
public:
  Reader(const uint8_t* data, size_t size) : p_(data), n_(size) {}
  template <class T>
  T get() {
    T v{};
    if (n_ >= sizeof(T)) {
      std::memcpy(&v, p_, sizeof(T));
      p_ += sizeof(T);
      n_ -= sizeof(T);
    } else {
      n_ = 0;
    }
    return v;
  }

private:
  const uint8_t* p_;
  size_t n_;
};

class Writer {
public:
  template <class T>
  void put(T v) {
    const auto* b = reinterpret_cast<const uint8_t*>(&v);
    bytes.insert(bytes.end(), b, b + sizeof(T));
  }
  std::vector<uint8_t> bytes;
};

inline void read_doubles(Reader& r, std::vector<double>& v, int32_t allocated) {
  v.assign(static_cast<size_t>(allocated), 0.0);
  const int32_t n = std::min<int32_t>(r.get<uint16_t>(), allocated);
  for (int32_t i = 0; i < n; ++i) v[i] = r.get<double>();
}

// Writes the values up to the last that is not zero.
inline void write_doubles(Writer& w, const std::vector<double>& v) {
  size_t n = v.size();
  while (n > 0 && v[n - 1] == 0.0 && !std::signbit(v[n - 1])) --n;
  w.put<uint16_t>(static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) w.put<double>(v[i]);
}

inline Session decode(const uint8_t* data, size_t size) {
  Reader r(data, size);
  Session s;
  s.flags = r.get<uint8_t>();
  s.methodIndex = r.get<uint8_t>();
  s.ic3 = r.get<int32_t>();
  s.ic4 = r.get<int32_t>();
  s.recycle = r.get<int32_t>();
  // Passes beyond the bound only repeat a pass that does not converge.
  s.passes = static_cast<int32_t>(r.get<int32_t>() % (kMaxPasses + 1));
  const int bounds[kSizes] = {kMaxProcesses, kMaxStreams,    kMaxFeeds,      kMaxStates,
                              kMaxOutputs,   kMaxParameters, kMaxOperations, kMaxInfluent};
  for (int k = 0; k < 3; ++k) s.size[k] = r.get<uint8_t>() % (bounds[k] + 1);
  for (int k = 3; k < kSizes; ++k) s.size[k] = r.get<uint16_t>() % (bounds[k] + 1);
  s.negative = r.get<uint8_t>();
  for (int k = 0; k < kSizes; ++k) {
    if (s.negative & (1u << k)) s.size[k] = -(s.size[k] + 1);
  }
  s.tStart = r.get<double>();
  s.span = r.get<double>();
  const int nrc = r.get<uint8_t>() % (kRealControlLength + 1);
  for (int i = 0; i < nrc; ++i) s.realControl[i] = r.get<double>();

  auto read_ints = [&r](std::vector<int32_t>& v, int32_t count, int32_t allocated) {
    v.assign(static_cast<size_t>(allocated), 0);
    for (int32_t i = 0; i < count; ++i) v[i] = r.get<int32_t>();
  };
  read_ints(s.processTable, 11 * s.count(kProcesses), 11 * s.allocated(kProcesses));
  read_ints(s.calculationOrder, s.count(kProcesses), s.allocated(kProcesses));
  read_ints(s.feedTable, 3 * s.count(kFeeds), 3 * s.allocated(kFeeds));
  read_doubles(r, s.influent, s.allocated(kInfluent));
  read_doubles(r, s.parameters, s.allocated(kParameters));
  read_doubles(r, s.operations, s.allocated(kOperations));
  read_doubles(r, s.streams, 93 * s.allocated(kStreams));
  read_doubles(r, s.states, s.allocated(kStates));
  read_doubles(r, s.outputs, s.allocated(kOutputs));

  const int calls = (s.flags >> 1) & 3;
  for (int c = 0; c < calls; ++c) {
    NextCall n;
    n.mode = r.get<uint8_t>() % 5;
    n.span = r.get<double>();
    const int edits = r.get<uint8_t>() % 9;
    for (int e = 0; e < edits; ++e) {
      Edit ed;
      ed.array = r.get<uint8_t>() % 6;
      ed.element = r.get<uint16_t>();
      ed.value = r.get<double>();
      n.edits.push_back(ed);
    }
    s.next.push_back(n);
  }
  return s;
}

// The byte form of a session whose sizes are within the bounds.
inline std::vector<uint8_t> encode(const Session& s) {
  Writer w;
  w.put<uint8_t>(static_cast<uint8_t>((s.flags & 1) | (std::min<size_t>(s.next.size(), 3) << 1)));
  w.put<uint8_t>(s.methodIndex);
  w.put<int32_t>(s.ic3);
  w.put<int32_t>(s.ic4);
  w.put<int32_t>(s.recycle);
  w.put<int32_t>(s.passes);
  for (int k = 0; k < 3; ++k) w.put<uint8_t>(static_cast<uint8_t>(s.count(static_cast<Size>(k))));
  for (int k = 3; k < kSizes; ++k)
    w.put<uint16_t>(static_cast<uint16_t>(s.count(static_cast<Size>(k))));
  w.put<uint8_t>(s.negative);
  w.put<double>(s.tStart);
  w.put<double>(s.span);
  size_t nrc = s.realControl.size();
  while (nrc > 0 && s.realControl[nrc - 1] == 0.0) --nrc;
  w.put<uint8_t>(static_cast<uint8_t>(nrc));
  for (size_t i = 0; i < nrc; ++i) w.put<double>(s.realControl[i]);
  for (int32_t i = 0; i < 11 * s.count(kProcesses); ++i) w.put<int32_t>(s.processTable[i]);
  for (int32_t i = 0; i < s.count(kProcesses); ++i) w.put<int32_t>(s.calculationOrder[i]);
  for (int32_t i = 0; i < 3 * s.count(kFeeds); ++i) w.put<int32_t>(s.feedTable[i]);
  write_doubles(w, s.influent);
  write_doubles(w, s.parameters);
  write_doubles(w, s.operations);
  write_doubles(w, s.streams);
  write_doubles(w, s.states);
  write_doubles(w, s.outputs);
  for (size_t c = 0; c < s.next.size() && c < 3; ++c) {
    const NextCall& n = s.next[c];
    w.put<uint8_t>(n.mode);
    w.put<double>(n.span);
    w.put<uint8_t>(static_cast<uint8_t>(n.edits.size()));
    for (const Edit& e : n.edits) {
      w.put<uint8_t>(e.array);
      w.put<uint16_t>(e.element);
      w.put<double>(e.value);
    }
  }
  return w.bytes;
}

// The index of a method in kMethods.
inline uint8_t method_index(int32_t method) {
  for (int i = 0; i < kMethodCount; ++i) {
    if (kMethods[i] == method) return static_cast<uint8_t>(i);
  }
  return 0;
}

}  // namespace k5404_fuzz
