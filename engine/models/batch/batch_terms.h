#pragma once
// What a batch reactor's processes take out of its liquid or put into it, as its last
// evaluation found them: cell by cell in the order of its states (g/m3 h), the oxygen
// that its aeration transfers into each cell and the nitrogen gas that its kinetics give
// off there, beside the tank's volume at that evaluation. No routine of a run reads
// them; a mass balance of the tank weights them by the cells' wetted volumes and
// integrates them with the tank's states. The own model's kinetics report none.

#include <cstdint>
#include <vector>

namespace velda::engine {

struct BatchTerms {
  double volume = 0.0;
  std::vector<double> oxygen, nitrogenGas;
  // All cells at 0, for an evaluation at the volume V.
  void clear(double V, int64_t cells) {
    volume = V;
    oxygen.assign(static_cast<size_t>(cells > 0 ? cells : 0), 0.0);
    nitrogenGas.assign(oxygen.size(), 0.0);
  }
  // Where cell b (from 1) receives its nitrogen gas; null for a store without cells.
  double* gas_at(int64_t b) { return nitrogenGas.empty() ? nullptr : nitrogenGas.data() + (b - 1); }
};

}  // namespace velda::engine
