// The scores of a finished simulation that the studies hand to the minimisers: the fit
// of simulated to measured values, and the weighted violations and costs of an
// optimisation. Pure functions of their arguments.

#include <cmath>

#include "velda32v5.h"

extern "C" VELDA_API double Criteria(const int32_t* type, const CriterionPoint* tdata,
                                     const int32_t* m) {
  double result = 0.0;
  const int32_t count = *m;
  switch (*type) {
  case VELDA_CRITERION_LEAST_SQUARES:
    for (int32_t i = 0; i < count; ++i) {
      const double d = tdata[i].observed - tdata[i].simulated;
      result += tdata[i].weight * d * d;
    }
    break;
  case VELDA_CRITERION_ABSOLUTE:
    for (int32_t i = 0; i < count; ++i)
      result += tdata[i].weight * std::fabs(tdata[i].observed - tdata[i].simulated);
    break;
  case VELDA_CRITERION_MIN_MAX:
    for (int32_t i = 0; i < count; ++i) {
      const double term = tdata[i].weight * std::fabs(tdata[i].observed - tdata[i].simulated);
      if (term > result) result = term;
    }
    break;
  case VELDA_CRITERION_BOUNDED:
    for (int32_t i = 0; i < count; ++i) {
      const CriterionPoint& p = tdata[i];
      // Inside the band, ends included, costs nothing; a value that cannot be compared
      // counts as outside.
      if (p.lower <= p.simulated && p.simulated <= p.upper) continue;
      result += p.weight * std::fabs(p.simulated - p.observed);
    }
    break;
  default: break;
  }
  return result;
}

extern "C" VELDA_API double OptCriteria(const OptConstraint* tdata, const int32_t* m,
                                        const OptimParameter* tparam, const double* value,
                                        const int32_t* n) {
  double total = 0.0;
  for (int32_t i = 0; i < *m; ++i) {
    const OptConstraint& c = tdata[i];
    double violation = 0.0;
    if (c.value > c.upper) violation = c.value - c.upper;
    else if (c.lower > c.value) violation = c.lower - c.value;
    total += violation * c.weight;
  }
  for (int32_t j = 0; j < *n; ++j) total += value[j] * tparam[j].costWeight;
  return total;
}
