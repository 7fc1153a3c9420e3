/*
 * Adapts the plug-in entries USERS and USER to the engine's model registry; each call works out
 * the block starts and the six stream pointers afresh and keeps nothing between calls.
 */
#include "models/user/user_models.h"

#include "common/slices.h"
#include "models/user/user_model.h"
#include "velda_user.h"

namespace velda::engine {
namespace {

using Fb = const FlowsheetBlock&;

void user_outputs(double t, Fb fb, const double* y, ProcessRecord pr, PassValues& v) {
  UserModelBlocks b = user_model_blocks(fb, pr);
  UserModelStreams io = user_model_streams(fb, pr);
  auto& r = io.records;
  double time = t;
  // The blocks go in as a1, a2, a4, a3, then b3, b2, b1, and a swap within either group would
  // still compile. Starts count from 1: for a parameter slice starting at 10, a1 is 16 and its
  // pointer is to index 15, P(7).
  USERS(r[0], r[1], r[2], r[3], r[4], r[5], &b.modelCode, &b.nStages, &b.nRecycles,
        fb.parameters + (b.a1 - 1), fb.parameters + (b.a2 - 1), fb.parameters + (b.a4 - 1),
        fb.parameters + (b.a3 - 1), fb.operations + (b.b3 - 1), fb.operations + (b.b2 - 1),
        fb.operations + (b.b1 - 1),
        // the plug-in's entries take every argument by writable reference; it reads the states only
        const_cast<double*>(state_slice(y, pr)), output_slice(fb, pr), &v.bodVolatileSolids,
        &v.bodBiomass, &time);
}

void user_rates(double t, Fb fb, const double* y, double* dy, ProcessRecord pr, PassValues& v) {
  UserModelBlocks b = user_model_blocks(fb, pr);
  UserModelStreams io = user_model_streams(fb, pr);
  auto& r = io.records;
  double time = t;
  // Takes the arguments in the order of USERS, with the derivative slice added after the states.
  USER(r[0], r[1], r[2], r[3], r[4], r[5], &b.modelCode, &b.nStages, &b.nRecycles,
       fb.parameters + (b.a1 - 1), fb.parameters + (b.a2 - 1), fb.parameters + (b.a4 - 1),
       fb.parameters + (b.a3 - 1), fb.operations + (b.b3 - 1), fb.operations + (b.b2 - 1),
       fb.operations + (b.b1 - 1),
       // the plug-in's entries take every argument by writable reference; it reads the states only
       const_cast<double*>(state_slice(y, pr)), state_slice(dy, pr), output_slice(fb, pr),
       &v.bodVolatileSolids, &v.bodBiomass, &time);
}

}  // namespace

void register_user_models(ModelRegistry& r) {
  // Both callbacks form pointers from the block starts without a range check, so they rely on the
  // one in fits.
  r.add({.code = kUserModel,
         .output = user_outputs,
         .rates = user_rates,
         .fits = user_model_blocks_valid});
}

}  // namespace velda::engine
