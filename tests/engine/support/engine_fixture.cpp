/*
 * Builds a works as flat arrays and hands them to the engine in one call. The add functions append
 * to the shared arrays and record where each slice begins, counting from 1, so units and feeds
 * refer to data by position and not by pointer. Units, streams and feeds go in first, then the
 * call passes the arrays by address, and what the engine writes there stays in the case for the
 * next call.
 */
#include "engine_fixture.h"

#include <cstddef>

namespace {

int32_t append(std::vector<double>& array, const std::vector<double>& values) {
  if (values.empty()) return 0;
  // Taken before the insert, since it is the 1-based position of the first new value: with 5
  // values already there, the slice starts at 6.
  const auto start = static_cast<int32_t>(array.size() + 1);
  array.insert(array.end(), values.begin(), values.end());
  return start;
}

// Every array crosses the boundary with at least one element.
double* first(std::vector<double>& v) {
  if (v.empty()) v.push_back(0.0);
  return v.data();
}
int32_t* first(std::vector<int32_t>& v) {
  if (v.empty()) v.push_back(0);
  return v.data();
}
int32_t length(const std::vector<double>& v, bool empty) {
  return empty ? 0 : static_cast<int32_t>(v.size());
}

}  // namespace

int32_t EngineCase::add_unit(int32_t modelCode, std::vector<int32_t> inlets,
                             std::vector<int32_t> outlets, std::vector<double> p,
                             std::vector<double> u, std::vector<double> y, std::vector<double> o) {
  // Pads with 0 for unused connections and cuts off any beyond three, which keeps each record at
  // the 11 entries that nProcesses() divides by.
  inlets.resize(3, 0);
  outlets.resize(3, 0);
  processes.insert(processes.end(), inlets.begin(), inlets.end());
  processes.insert(processes.end(), outlets.begin(), outlets.end());
  processes.push_back(append(parameters, p));
  processes.push_back(append(operations, u));
  processes.push_back(append(states, y));
  processes.push_back(append(outputs, o));
  processes.push_back(modelCode);
  return nProcesses();
}

int32_t EngineCase::add_user_unit(int32_t userCode, int32_t nStates, std::vector<double> kinetics,
                                  std::vector<double> operationValues, std::vector<double> initial,
                                  std::vector<int32_t> inlets, std::vector<int32_t> outlets) {
  // Six leading values come before the kinetics, so one kinetic constant gives a slice of 7.
  std::vector<double> p = {double(userCode), 2.0, double(kinetics.size()), 0.0,
                           double(nStates),  0.0};
  p.insert(p.end(), kinetics.begin(), kinetics.end());
  std::vector<double> u = {double(operationValues.size()), 0.0};
  u.insert(u.end(), operationValues.begin(), operationValues.end());
  return add_unit(VELDA_MODEL_USER, inlets, outlets, p, u, initial, {});
}

void EngineCase::add_streams(int count) { streams.resize(streams.size() + 93 * count, 0.0); }

void EngineCase::add_feed(int32_t stream, int32_t kind, double flowAtStart, double flowAtEnd) {
  // The start must be read before the block is appended below: the first feed gets 1, the second
  // 187.
  feeds.insert(feeds.end(), {stream, static_cast<int32_t>(influent.size() + 1), kind});
  std::vector<double> block(186, 0.0);
  block[0] = flowAtStart;
  block[93] = flowAtEnd;
  block[1] = 12.0;
  block[94] = 14.0;
  influent.insert(influent.end(), block.begin(), block.end());
}

void EngineCase::default_order() {
  order.clear();
  for (int32_t k = 1; k <= nProcesses(); ++k) order.push_back(k);
}

void EngineCase::call() {
  // An order set by a test survives only while its length matches the unit count: {2, 1} is kept
  // for two units, but adding a third replaces it with {1, 2, 3}.
  if (order.size() != static_cast<std::size_t>(nProcesses())) default_order();
  int32_t np = nProcesses();
  int32_t ns = static_cast<int32_t>(streams.size() / 93);
  int32_t nf = static_cast<int32_t>(feeds.size() / 3);
  // Emptiness is noted before first() pads the vectors, so the engine is told length 0 and the
  // padding can be recognised afterwards.
  const bool noStates = states.empty(), noOutputs = outputs.empty(),
             noParameters = parameters.empty(), noOperations = operations.empty(),
             noInfluent = influent.empty();
  int32_t ny = length(states, noStates), no = length(outputs, noOutputs),
          npar = length(parameters, noParameters), nop = length(operations, noOperations),
          ninf = length(influent, noInfluent);
  K5404(&tStart, &tEnd, &np, &ns, &nf, &ny, &no, &npar, &nop, &ninf, first(order), first(processes),
        first(feeds), first(influent), first(parameters), first(operations), first(streams),
        first(states), first(outputs), integerControl, realControl.data());
  // Keep the sizes the engine saw: drop the padding element again.
  if (noStates) states.clear();
  if (noOutputs) outputs.clear();
  if (noParameters) parameters.clear();
  if (noOperations) operations.clear();
  if (noInfluent) influent.clear();
  // A single entry with a zero count can only be padding here, as a real unit takes 11 entries and
  // a feed 3.
  if (order.size() == 1 && np == 0) order.clear();
  if (processes.size() == 1 && np == 0) processes.clear();
  if (feeds.size() == 1 && nf == 0) feeds.clear();
}
