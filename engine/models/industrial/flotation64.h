#pragma once
// Dissolved-air flotation on the 64-determinand set (model code 262): the flotation
// tank's N stages in series with its bubble-floc removal rate, carrying components 1 to
// 64, the particulate ones by the flags of the 64-determinand set. Inlet 1 the feed;
// outlet 1 the clarified effluent, outlet 2 the float sludge; both keep the feed's pH (7
// when the feed has none).
//
// Parameters: 1 N, 2 volume, 3 depth. Operations: 1 saturator pressure, 2 saturator
// efficiency (%), 3 bubble size, 4 floc size (micrometres), 5 attachment efficiency (%),
// 6 desludge rate and 7 recycle rate (% of the feed). States: the tank temperature,
// then N stages of 64 components.

#include "common/engine_arrays.h"

namespace velda::engine {

inline constexpr int kFlotation64Parameters = 3;
inline constexpr int kFlotation64Operations = 7;
constexpr int64_t flotation64_states(int64_t N) { return 1 + 64 * N; }

void IND_DAF(const double* S, ProcessRecord PR, const double* P, const double* U, const double* Y,
             double* DY);
void IND_DAFS(double* S, ProcessRecord PR, const double* P, const double* U, const double* Y);

}  // namespace velda::engine
