#pragma once
// Partition of a metal (aluminium(III) or iron(III)) and phosphate between dissolved
// species and two precipitates: the hydroxy-phosphate Me_r H2PO4 (OH)_(3r-1) and the
// metal hydroxide, at a given pH and temperature. The phosphorus-removal tank's
// FEPREMOVAL and ALPREMOVAL and the dosing step's METPEQ all read this one equilibrium.

namespace velda::engine {
namespace metal_phosphate {

enum class Metal { aluminium, iron };

struct MetalConstants {
  double r;       // metal per phosphate in the precipitate, mol/mol
  double atomic;  // g/mol
  double formula() const { return r * atomic + 30.97 + 64.0 + (3.0 * r - 1.0) * 17.0; }
};
MetalConstants constants_of(Metal m);

// X the phosphate and Y the metal left as hydroxide, both precipitated, mol/l, from the
// total phosphate P (g P/m3) and metal M (g/m3); metal too little for the phosphate
// goes wholly into the phosphate precipitate and no hydroxide forms.
struct Precipitated {
  double X = 0.0, Y = 0.0;
};
Precipitated equilibrium(Metal m, double pH, double P, double M, double T);

// A stream carries metal phosphate as the precipitate of the rate model's stoichiometry,
// whatever unit made it: per 4.87 g, the 1 g of phosphorus and the 3.45 g of metal (as the
// hydroxide counts it) that precipitated into it. A works that joins units of either kind
// then counts the phosphorus and the metal once.
inline constexpr double kRecordPrecipitatePerP = 4.87, kRecordMetalPerP = 3.45;

// An equilibrium's result in that measure: phosphorus the phosphate that leaves the water
// (g P/m3), metalPhosphate the precipitate (g/m3), hydroxide and soluble the metal left
// precipitated beside it and dissolved (g/m3). The precipitate's metal comes first from
// the metal that precipitated, then from the dissolved; where the metal cannot hold the
// phosphate at the stream's ratio, the phosphate precipitated is cut to what it holds.
struct InRecord {
  double phosphorus = 0.0, metalPhosphate = 0.0, hydroxide = 0.0, soluble = 0.0;
};
// From the phosphate precipitated (g P/m3), the metal precipitated with it and as hydroxide,
// and the metal left dissolved (g/m3).
InRecord in_record(double phosphatePrecipitated, double metalPrecipitated, double metalDissolved);

// The solids (g/m3) that a stream's metal phosphate and metal hydroxide (g/m3, in that
// measure) weigh by the formula of metal m: the phosphate precipitate of the metal
// phosphate's phosphorus, and the rest of their metal as hydroxide. A unit's precipitates
// arrive counted among its feed's solids, so what it precipitates adds to the solids the
// difference of this between what leaves and what came in; a feed without precipitates
// leaves with the mass of the unit's equilibrium.
double record_solids(Metal m, double metalPhosphate, double hydroxide);

// A unit whose own precipitation binds `metalPerP` g of hydroxide into `perP` g of metal
// phosphate per g of phosphorus keeps its precipitates in that measure; what it writes
// to a stream, or reads from one, is re-expressed between its measure and the stream's.
// The metal phosphate keeps its phosphorus, and the metal that the other measure binds
// to it beyond this one comes from the hydroxide or goes to it. Where the hydroxide
// falls short, the metal phosphate holds what the metal binds and the rest of its
// phosphorus, `phosphate` (g P/m3), is dissolved. Equal measures change nothing.
// The two measures weigh the same precipitates differently, by (perP - metalPerP) g per
// g of phosphorus: `solids` (g/m3) is what the hydroxide and the metal phosphate weigh
// in the new measure less what they weighed in the old, and the solids that the unit
// holds or writes change with it, so that its solids less its precipitates are the
// same in either measure.
struct Precipitates {
  double hydroxide = 0.0, metalPhosphate = 0.0, phosphate = 0.0, solids = 0.0;
};
struct Measure {
  double metalPerP, perP;
};
inline constexpr Measure kRecordMeasure{kRecordMetalPerP, kRecordPrecipitatePerP};
Precipitates between_measures(double hydroxide, double metalPhosphate, Measure from, Measure to);
// The same in place, with all it moves: the hydroxide and metal phosphate re-expressed,
// the phosphate their metal cannot hold added to `phosphate`, and what they weigh the
// more or the less added to `solids`. Every unit that reads or writes a stream's
// precipitates in a measure of its own goes through this, so that none moves one of
// them without the rest.
void reweigh(double& hydroxide, double& metalPhosphate, double& phosphate, double& solids,
             Measure from, Measure to);

}  // namespace metal_phosphate

// pH; P soluble phosphate (g P/m3); metal (g/m3); T degC. Out: Pprec phosphate
// precipitated (g P/m3), MeHyd metal precipitated as hydroxide (g metal/m3), M the mass
// of precipitate (g/m3). Iron takes the pH clamped to 0..14, aluminium the pH as given.
void FEPREMOVAL(const double& pH, const double& P, const double& Fe, const double& T, double& Pprec,
                double& MeHyd, double& M);
void ALPREMOVAL(const double& pH, const double& P, const double& Al, const double& T, double& Pprec,
                double& MeHyd, double& M);

// The dosing step's partition: pH, total phosphate PT (mg P/l), total metal MT (mg/l), T
// degC, coagulant code (8 or 10 aluminium, 9, 11 or 12 iron). Out: phosphate
// precipitated (mg P/l), precipitate solids (mg/l), metal left dissolved (mg/l).
void METPEQ(const double& pH, const double& PT, const double& MT, const double& T, int coagulant,
            double& Pprec, double& solids, double& solubleMetal);

}  // namespace velda::engine
