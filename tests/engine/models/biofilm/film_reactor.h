#pragma once
// One film reactor alone in the engine's arrays (trickling filter, fluidised bed,
// contactor or aerated filter, on ASM1 or the own kinetics, in any form and at any
// number of film layers) on a constant feed, and what it gains per hour at the state a
// run left: its liquid's and its films' contents, from the works' own derivatives, and
// the oxygen it takes up from the air. Mass-balance tests count that gain against what
// enters and leaves.

#include <vector>

#include "engine_fixture.h"

namespace film_reactor {

inline constexpr double kBodVS = 1.2, kBodBiomass = 1.42, kT = 12.0, kIXB = 0.086, kIXP = 0.06;
inline constexpr int kNC = 13;

enum class Family { Trickling, Bed, Contactor, AeratedFilter };

Family family_of(int code);
// The codes on the own BOD / ammonia / nitrate / oxygen kinetics.
bool own_kinetics(int code);
bool second_generation(int code);
// The forms wetted, turned or fed by a schedule.
bool periodic(int code);
// The own kinetic set per hour with growth, decay and nitrification, and no nitrogen
// either taken into growth or reduced: ammonia becomes nitrate and nothing else.
std::vector<double> own_kinetics_set();

// The ASM1 kinetic set per hour; etag 0 keeps the film from denitrifying, iXP 0 binds no
// nitrogen in the decay products.
std::vector<double> asm1_kinetics(double etag, double iXP = kIXP);
// A settled sewage in the ASM1 determinands at 10 m3/h, its volatile solids those of its
// COD fractions.
std::vector<double> inlet_record();
// The same sewage as the own kinetics read it: BOD, ammonia, nitrate, oxygen, phosphate,
// viable and non-viable biomass, organic and other volatile solids.
std::vector<double> own_inlet_record();
// A film with biomass in every layer, 100 micrometres thick, its pore water and the
// liquid as the inlet brings them (the liquid in COD units).
std::vector<double> film_block(int NL);
// The diffusivities and their factors, the saturation factor, then the detachment,
// attachment and shear values from position 21 on, as every ASM1 family packs them.
std::vector<double> film_operations(std::vector<double> lead, std::vector<double> tail);

// What a reactor gains per hour: COD as electrons, nitrogen (the biomass's and the
// inert products' by their contents), phosphorus, volatile and non-volatile solids. On
// the own kinetics its nitrogen (ammonia and nitrate), phosphate, volatile and
// non-volatile solids, which its streams carry as they are, and as COD the BOD its outlet would
// write of what it holds: soluble BOD, degradable solids times R1, biomass times R2
// (oxygen not counted: the own kinetics tie none to the BOD they take).
struct Rates {
  double cod = 0, nitrogen = 0, phosphorus = 0, volatileSolids = 0, solids = 0;
  double iXB = kIXB, iXP = kIXP, R1 = kBodVS, R2 = kBodBiomass;
  bool own = false;
  // Component values c of the ASM1 set (13) or of the own liquid (12), over `scale`.
  void add(const double* c, double scale);
};

// What a two-stage ASM1 trickling filter gains at its states Y (derivatives DY), and the
// oxygen it takes up from the air, per hour; `inlet` is its inlet record. `g` brings the
// contents and the COD per solids.
void trickling_gain(Rates& g, const double* inlet, const double* P1, const double* P2,
                    const double* Y, const double* DY, int code, int NL, double& oxygenFromAir);

struct Options {
  double etag = 0.0;  // ASM1 only
  double iXP = kIXP;
  std::vector<double> inlet{};     // none: the kinetics' own record above
  std::vector<double> kinetics{};  // none: the kinetic set above
  // A contactor's leading parameters (stages, disc diameter and area, submergence, trough
  // volume and surface, discs per stage, sectors; the layers are NL) and its operation
  // values: none for one stage of two sectors on the fixture's values.
  std::vector<double> contactor{};
  std::vector<double> operations{};
};

// The reactor of `code` with NL film layers fed stream 1, its outlet stream 2.
struct Reactor {
  int code = 303, NL = 3;
  Family family;
  double iXP = kIXP;
  // The BOD per volatile solid at which the gain counts the degradable solids it holds.
  double heldBodPerVS = kBodVS;
  EngineCase w;
  std::vector<double> inlet;

  Reactor(int c, int layers, const Options& o);
  Reactor(int c, int layers, double etag) : Reactor(c, layers, Options{.etag = etag}) {}

  // Calls of growing length up to `hours`, as a run's intervals would be.
  bool run(double hours);
  // The gain of the unit in `e` (this reactor's works, as a run left it) at its states,
  // the derivatives dy, and the oxygen it takes up from the air, per hour.
  Rates gain(const EngineCase& e, const std::vector<double>& dy, double& oxygenFromAir) const;
  // The same at the states of the run that `e` made last, from the works' derivatives.
  Rates gain_now(const EngineCase& e, double& oxygenFromAir) const;
};

}  // namespace film_reactor
