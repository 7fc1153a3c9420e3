/*
 * Tests append streams and units to shared vectors, then take a block whose pointers look straight
 * into them. Take the block after the last append: growth can move the storage, and the counts are
 * copied when the block is made.
 */
#pragma once
// A few units and streams laid out in engine arrays by hand, for driving the control
// routines directly.

#include <cstdint>
#include <vector>

#include "common/engine_arrays.h"
#include "control/control_access.h"

namespace velda::engine::testing {

struct ControlWorks {
  std::vector<int32_t> processes;
  std::vector<double> P, U, Y, X, S, DY;
  int32_t nStreams = 0;
  std::vector<double> rc = std::vector<double>(20, 0.0);

  void add_streams(int n) {
    S.resize(S.size() + 93 * n, 0.0);
    nStreams += n;
  }
  // Both indices count from 1, with 93 values to a stream, so stream(2, 1) is S[93].
  double& stream(int n, int k) { return S[93 * (n - 1) + k - 1]; }
  // A unit whose slices are appended; returns its process number.
  int32_t add_unit(int32_t code, std::vector<double> p, std::vector<double> u,
                   std::vector<double> y, std::vector<double> x, int32_t inlet = 0) {
    auto start = [](std::vector<double>& a, const std::vector<double>& v) {
      // Starts are 1-based and 0 marks an empty slice; values appended after five others start at
      // 6.
      const int32_t s = v.empty() ? 0 : static_cast<int32_t>(a.size()) + 1;
      a.insert(a.end(), v.begin(), v.end());
      return s;
    };
    std::vector<int32_t> rec(11, 0);
    rec[0] = inlet;
    rec[6] = start(P, p);
    rec[7] = start(U, u);
    rec[8] = start(Y, y);
    rec[9] = start(X, x);
    rec[10] = code;
    processes.insert(processes.end(), rec.begin(), rec.end());
    // Keeps DY as long as Y; each added unit resets all of it.
    DY.assign(Y.size(), -7.0);
    // The new record is the last, so 22 integers give process number 2.
    return static_cast<int32_t>(processes.size() / 11);
  }
  FlowsheetBlock block() {
    FlowsheetBlock fb;
    fb.nProcesses = static_cast<int32_t>(processes.size() / 11);
    fb.nStreams = nStreams;
    fb.nStates = static_cast<int32_t>(Y.size());
    fb.nOutputs = static_cast<int32_t>(X.size());
    fb.nParameters = static_cast<int32_t>(P.size());
    fb.nOperations = static_cast<int32_t>(U.size());
    fb.processTable = processes.data();
    fb.parameters = P.data();
    fb.operations = U.data();
    fb.streams = S.data();
    fb.outputs = X.data();
    fb.realControl = rc.data();
    return fb;
  }
};

}  // namespace velda::engine::testing
