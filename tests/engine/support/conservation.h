#pragma once
// Mass balances of a works in the engine's arrays: what its feeds bring, what leaves
// through its outlets, what its processes take up or give off (oxygen, nitrogen gas, a
// dose) and what it holds, for water, COD, nitrogen, phosphorus, solids and every single
// component. A balance closes when in = out + taken + held within a relative tolerance.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace conservation {

// What a quantity amounts to in one m3 of a stream (g/m3 of COD, of nitrogen, ...),
// read from its record by the stream record's meanings; the load of a stream is its
// flow times that.
struct Quantity {
  std::string name;
  std::function<double(const double* record)> perVolume;
};

Quantity water();
// One element of the record (4 to 93).
Quantity element(int e);
// Organic COD (elements 4 to 8) less the oxygen that the record's electron acceptors
// stand for: dissolved oxygen, nitrate at 4.57 and nitrite at 3.43 g O2 per g N. What
// a process oxidises leaves as oxygen taken up; what nitrate oxidises, as nitrogen gas.
Quantity cod();
// Every nitrogen the record carries: ammonia, nitrate, nitrite, soluble and particulate
// organic nitrogen (element 14 with the biomass nitrogen in it) and the non-degradable
// organic nitrogen of elements 42 and 43.
Quantity nitrogen();
// Metal phosphate (element 28) is the precipitate of the chemical phosphorus removal's
// stoichiometry: per 4.87 g, 1 g of phosphorus and 3.45 g of metal as the hydroxide
// (element 27) counts it.
constexpr double kMetalPhosphatePerP = 4.87, kMetalPerP = 3.45;
// Soluble phosphate, polyphosphate (elements 19, 20), the organic phosphorus of elements
// 44 to 47 and the phosphorus of the metal phosphate: by the stream's measure, or for a
// unit run on a precipitation of its own ratio, `precipitatePerP` g of it per g of P.
Quantity phosphorus(double precipitatePerP = kMetalPhosphatePerP);
// The metal of a metal salt: hydroxide, soluble metal and the metal phosphate's share.
Quantity metal();
// A metal's two precipitates as a unit's own formula weighs them: r mol of metal per mol
// of phosphorus in a phosphate precipitate of `phosphate` g per mol of P, and `hydroxide`
// g of hydroxide per mol of the metal precipitated beyond it; `atomic` g/mol.
struct PrecipitateFormula {
  double r, atomic, hydroxide, phosphate;
};
inline constexpr PrecipitateFormula kIronPrecipitates{1.6, 55.84, 88.84, 248.914},
    kAluminiumPrecipitates{0.8, 26.98, 59.98, 140.354};
// The solids that a stream's precipitates weigh by that formula: the metal phosphate's
// phosphorus in the phosphate precipitate, and the metal precipitated beside it (the
// hydroxide and the metal phosphate's metal, less what the formula binds to that
// phosphorus) as hydroxide. What a unit precipitates adds, to the solids, this of what
// leaves less this of what it is fed.
Quantity precipitate_solids(const PrecipitateFormula& f);
// Volatile and non-volatile solids.
Quantity solids();
// Water and then every component 4 to 93, one quantity each: for a unit that
// transforms none of them.
std::vector<Quantity> every_component();

double load(const EngineCase& w, int32_t stream, const Quantity& q);

// A process's own term of a balance, in the quantity's load per hour: positive for
// what the process takes out of the water (oxygen taken up counts negative COD: it
// is what oxidised COD became), negative for what it adds (a dose).
using Term = std::function<double(const EngineCase& w)>;

struct Account {
  double in = 0.0, out = 0.0, taken = 0.0, held = 0.0;
  // in - out - taken - held over the largest of them (0 when all are 0).
  double relative_imbalance() const;
};

// The works' boundary: the streams that enter it (its feeds) and those that leave.
struct Boundary {
  std::vector<int32_t> in, out;
};

Account account(const EngineCase& w, const Boundary& b, const Quantity& q, const Term& taken = {},
                const Term& held = {});

// Integrates in calls of `interval` hours from the case's tStart until the largest
// change of any state over one call, relative to the state and 1, is below `change`,
// or tMax is reached.
// False when a call fails; `steady` tells whether the states settled.
struct Settling {
  bool ok = false, steady = false;
  double lastChange = 0.0;
};
Settling run_to_steady_state(EngineCase& w, double interval, double tMax, double change = 1e-9);

}  // namespace conservation
