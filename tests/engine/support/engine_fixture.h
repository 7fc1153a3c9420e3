#pragma once
// A small works in the engine's arrays, built up unit by unit, and the engine call
// made on it through the public header.

#include <cstdint>
#include <vector>

#include "velda32v5.h"

struct EngineCase {
  double tStart = 0.0;
  double tEnd = 1.0;
  std::vector<int32_t> order;
  std::vector<int32_t> processes;  // 11 per unit
  std::vector<int32_t> feeds;      // 3 per feed
  std::vector<double> influent;    // 186 per feed
  std::vector<double> parameters;
  std::vector<double> operations;
  std::vector<double> streams;  // 93 per stream
  std::vector<double> states;
  std::vector<double> outputs;
  int32_t integerControl[6] = {0, -1, 0, 0, 0, 10};
  std::vector<double> realControl = std::vector<double>(211, 0.0);

  int32_t nProcesses() const { return static_cast<int32_t>(processes.size() / 11); }

  // Appends a unit; slices given as (start, values) are appended to their arrays and
  // the record points at them (a slice with no values gets start 0).
  int32_t add_unit(int32_t modelCode, std::vector<int32_t> inlets, std::vector<int32_t> outlets,
                   std::vector<double> p, std::vector<double> u, std::vector<double> y,
                   std::vector<double> o);
  // A user-model unit with n states: code, L1 = 2, L2 = kinetics.size(), L3 = 0, stages n.
  int32_t add_user_unit(int32_t userCode, int32_t nStates, std::vector<double> kinetics,
                        std::vector<double> operationValues, std::vector<double> initial,
                        std::vector<int32_t> inlets = {}, std::vector<int32_t> outlets = {});
  void add_streams(int count);
  // A feed of the given kind with two records: flow first at the call's start, then at its end.
  void add_feed(int32_t stream, int32_t kind, double flowAtStart, double flowAtEnd);
  // The order of the table, unless a test sets its own.
  void default_order();

  void call();
  // Status word and method.
  int32_t& status() { return integerControl[1]; }
  int32_t& method() { return integerControl[0]; }
  double& rc(int k) { return realControl[k - 1]; }
  double stream_value(int32_t s, int element) const { return streams[93 * (s - 1) + element - 1]; }
};
