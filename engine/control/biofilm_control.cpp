/*
 * Turns a measurement code and a stage into a position in a biofilm reactor's state slice, then
 * reads or combines the values of the liquid block found there. A position function finds the
 * block from the parameter counts; the aerated filter and the fluidised bed answer some codes from
 * their outputs before biofilm_liquid_value serves the rest. The family template binds these
 * routines to one reactor and one kinetics at compile time, and biofilm_control_family finds the
 * result by model code. No state is kept between calls. Stage limits are published in the family
 * for its caller to test; the position functions do not test them.
 */
#include "control/biofilm_control.h"

namespace velda::engine {
namespace {

int32_t count(const CheckedSlice& P1, int k) { return truncated_code(P1(k)); }

// Liquid block length and the states of a film stage with L layers.
int64_t block_of(BiofilmKinetics k) { return k == BiofilmKinetics::Own ? 12 : 13; }
// The position functions below take the liquid block as the last part of a film stage, so it
// starts at E - B + 1 within the stage. With 5 own layers E = 9 * 5 + 13 = 58, and the liquid is
// states 47 to 58.
int64_t film_stage(BiofilmKinetics k, int64_t L) {
  return k == BiofilmKinetics::Own ? 9 * L + 13 : 13 * L + 14;
}

// The last code every reactor of a kind answers before the ASM1 extras.
enum class Reactor { SimpleFilter, TricklingFilter, AeratedFilter, FluidisedBed, Contactor };
// Keeps the ASM1 extras clear of the codes answered from outputs: they are 9-11 on the aerated
// filter, 11-13 on the fluidised bed, and 8-10 on the trickling filter and contactor.
constexpr int32_t common_codes(Reactor r) {
  return r == Reactor::AeratedFilter ? 8 : r == Reactor::FluidisedBed ? 10 : 7;
}

}  // namespace

double biofilm_liquid_value(int32_t code, BiofilmKinetics k, const CheckedSlice& b, int32_t c,
                            double fv, double fb) {
  // Own kinetics always return from this switch, so c has no effect on them and codes above 7 give
  // 0.
  if (k == BiofilmKinetics::Own) {
    switch (code) {
    case 1: return b(1);
    case 2: return b(1) + fb * (b(6) + b(7) + b(8) + b(9)) + fv * b(10);
    case 3: return b(6) + b(7) + b(8) + b(9) + b(10) + b(11) + b(12);
    case 4: return b(2);
    case 5: return b(3);
    case 6: return b(5);
    case 7: return b(4);
    default: return 0.0;
    }
  }
  switch (code) {
  case 1: return b(2);
  case 2: return b(2) + b(8) + b(11) + b(12);
  case 3:
    // A zero factor drops its term instead of dividing by zero. With b(13) = 100, b(11) + b(12) =
    // 20, fb = 0.5 and fv = 0 the result is 100 + 40 = 140.
    return b(13) + (fb != 0.0 ? (b(11) + b(12)) / fb : 0.0) +
           (fv != 0.0 ? (b(8) + b(10)) / fv : 0.0);
  case 4: return b(5);
  case 5: return b(4);
  case 6: return b(7);
  case 7: return b(3);
  default: break;
  }
  if (code == c + 1) return b(1) + b(2);
  if (code == c + 2) return b(1) + b(2) + b(8) + b(10) + b(11) + b(12);
  if (code == c + 3) return b(5) + b(6) + b(9);
  return 0.0;
}

int64_t trickling_liquid(BiofilmKinetics k, int32_t stage, const CheckedSlice& P1) {
  const int64_t E = film_stage(k, count(P1, 4));
  // Widened to 64 bits before multiplying. With 5 own layers stage 2 starts at 58 + 46 + 1 = 105.
  return (int64_t{stage} - 1) * E + (E - block_of(k)) + 1;
}

int64_t aerated_liquid(BiofilmKinetics k, int32_t stage, const CheckedSlice& P1) {
  // One state precedes the first stage, then come NB liquid-only stages, NP film stages and the
  // last liquid-only zone. Own kinetics with NB = 2, NP = 3 and 5 layers: stage 1 starts at 2,
  // stage 3 at 1 + 24 + 46 + 1 = 72, stage 6 at 1 + 24 + 174 + 1 = 200.
  const int64_t B = block_of(k), NB = count(P1, 5), NP = count(P1, 6);
  const int64_t E = film_stage(k, count(P1, 8)), s = stage;
  if (s <= NB) return (s - 1) * B + 2;
  if (s <= NB + NP) return 1 + NB * B + (s - 1 - NB) * E + (E - B) + 1;
  return 1 + NB * B + NP * E + (s - 1 - NB - NP) * B + 1;
}

int64_t bed_liquid(BiofilmKinetics k, const CheckedSlice& P1) {
  // The 2 is the usual 1-based step plus one state ahead of the first stage: 58 - 12 + 2 = 48 for
  // 5 own layers.
  return film_stage(k, count(P1, 6)) - block_of(k) + 2;
}

int64_t contactor_liquid(BiofilmKinetics k, int32_t stage, const CheckedSlice& P1) {
  const int64_t N = count(P1, 1), S = count(P1, 8), E = film_stage(k, count(P1, 9));
  // N states come first, then S sectors of E states per stage; counting back one block from the
  // stage's end gives its last sector's liquid. Own kinetics, N = 2, S = 4, 5 layers: stage 1 ends
  // at 2 + 232 = 234 and its block starts at 223.
  return N + int64_t{stage} * S * E - block_of(k) + 1;
}

double CONTBFIL(int32_t code, const CheckedSlice& Y, int32_t stage, double fv, double fb) {
  // Stages are packed seven values apart with nothing ahead of them, so stage 2 starts at Y(8).
  const CheckedSlice r = Y.from(7 * (int64_t{stage} - 1) + 1);
  switch (code) {
  case 1: return r(1);
  case 2: return r(1) + fv * r(3) + fb * r(4);
  case 3: return r(3) + r(4) + r(5);
  case 4: return r(6);
  case 5: return r(7);
  default: return 0.0;  // the stage's oxygen has no code
  }
}

double CONTBFIL(int32_t code, int32_t stage, BiofilmKinetics k, const CheckedSlice& Y,
                const CheckedSlice& P1, double fv, double fb) {
  return biofilm_liquid_value(code, k, Y.from(trickling_liquid(k, stage, P1)),
                              common_codes(Reactor::TricklingFilter), fv, fb);
}

double CONTBAF(int32_t code, int32_t stage, BiofilmKinetics k, const CheckedSlice& Y,
               const CheckedSlice& X, const CheckedSlice& P1, double fv, double fb) {
  if (code == 8) return X(1);  // the head loss across the media
  return biofilm_liquid_value(code, k, Y.from(aerated_liquid(k, stage, P1)),
                              common_codes(Reactor::AeratedFilter), fv, fb);
}

namespace {
int air_flow(BiofilmKinetics k) { return k == BiofilmKinetics::Own ? 24 : 26; }
}  // namespace

void SETBAF(int32_t code, BiofilmKinetics k, const CheckedSlice& P2, double value) {
  if (code == 1) P2.set(air_flow(k), value);
}

double GETCONTROLBAF(int32_t code, BiofilmKinetics k, const CheckedSlice& P2) {
  return code == 1 ? P2(air_flow(k)) : 0.0;
}

double CONTBFB(int32_t code, BiofilmKinetics k, const CheckedSlice& Y, const CheckedSlice& X,
               const CheckedSlice& P1, double fv, double fb) {
  // Must come before the liquid lookup, which gives 0 for these codes. Code 9 reads X(2).
  if (code >= 8 && code <= 10) return X(code - 7);  // head loss, bed depth, voidage
  return biofilm_liquid_value(code, k, Y.from(bed_liquid(k, P1)),
                              common_codes(Reactor::FluidisedBed), fv, fb);
}

double CONTRBC(int32_t code, int32_t stage, BiofilmKinetics k, const CheckedSlice& Y,
               const CheckedSlice& P1, double fv, double fb) {
  return biofilm_liquid_value(code, k, Y.from(contactor_liquid(k, stage, P1)),
                              common_codes(Reactor::Contactor), fv, fb);
}

namespace {

// With R and K as template arguments, each instance has the one signature that GETVALUE calls
// through the family.
template <Reactor R, BiofilmKinetics K>
double measure(int32_t code, int32_t stage, const UnitSlices& u, const ControlArrays& a) {
  const double fv = a.bodVolatileSolids, fb = a.bodBiomass;
  switch (R) {
  case Reactor::SimpleFilter: return CONTBFIL(code, u.Y, stage, fv, fb);
  case Reactor::TricklingFilter: return CONTBFIL(code, stage, K, u.Y, u.P1, fv, fb);
  case Reactor::AeratedFilter: return CONTBAF(code, stage, K, u.Y, u.X, u.P1, fv, fb);
  case Reactor::FluidisedBed: return CONTBFB(code, K, u.Y, u.X, u.P1, fv, fb);
  case Reactor::Contactor: return CONTRBC(code, stage, K, u.Y, u.P1, fv, fb);
  }
  return 0.0;
}

template <BiofilmKinetics K>
void set_air(int32_t code, int32_t, const UnitSlices& u, double v) {
  SETBAF(code, K, u.P2, v);
}
template <BiofilmKinetics K>
double get_air(int32_t code, int32_t, const UnitSlices& u) {
  return GETCONTROLBAF(code, K, u.P2);
}

// The aerated filter counts every stage of its three zones.
int32_t column_stages(const UnitSlices& u) {
  // The third count matters only here: aerated_liquid treats any stage past the first two zones as
  // part of the last one.
  return count(u.P1, 5) + count(u.P1, 6) + count(u.P1, 7);
}

template <Reactor R, BiofilmKinetics K>
constexpr ControlFamily family() {
  ControlFamily f;
  f.measure = measure<R, K>;
  // The highest code accepted for measurement, so it must follow the routines: own aerated filter
  // 8, ASM1 aerated filter 8 + 3 = 11, ASM1 bed 13.
  f.measured = R == Reactor::SimpleFilter  ? 5
               : K == BiofilmKinetics::Own ? common_codes(R)
                                           : common_codes(R) + 3;
  // stageSlot names the parameter that holds the stage count. The aerated filter has its count
  // spread over three parameters and so gives a function instead.
  switch (R) {
  case Reactor::SimpleFilter: f.stageSlot = 1; break;
  case Reactor::TricklingFilter: f.stageSlot = 3; break;
  case Reactor::AeratedFilter:
    f.stageCount = column_stages;
    f.manipulated = 1;
    f.setIgnoresStage = true;
    f.set = set_air<K>;
    f.get = get_air<K>;
    break;
  case Reactor::FluidisedBed: break;  // every measurement from the first stage
  case Reactor::Contactor: f.stageSlot = 1; break;
  }
  return f;
}

constexpr ControlFamily kSimpleFilter = family<Reactor::SimpleFilter, BiofilmKinetics::Own>();
constexpr ControlFamily kOwnTrickling = family<Reactor::TricklingFilter, BiofilmKinetics::Own>();
constexpr ControlFamily kAsm1Trickling = family<Reactor::TricklingFilter, BiofilmKinetics::Asm1>();
constexpr ControlFamily kOwnAerated = family<Reactor::AeratedFilter, BiofilmKinetics::Own>();
constexpr ControlFamily kAsm1Aerated = family<Reactor::AeratedFilter, BiofilmKinetics::Asm1>();
constexpr ControlFamily kOwnBed = family<Reactor::FluidisedBed, BiofilmKinetics::Own>();
constexpr ControlFamily kAsm1Bed = family<Reactor::FluidisedBed, BiofilmKinetics::Asm1>();
constexpr ControlFamily kOwnContactor = family<Reactor::Contactor, BiofilmKinetics::Own>();
constexpr ControlFamily kAsm1Contactor = family<Reactor::Contactor, BiofilmKinetics::Asm1>();

struct Row {
  int32_t code;
  const ControlFamily* family;
};
// Every biofilm code with control routines. The periodic and second-generation forms
// and the other trickling filters have none.
constexpr Row kBiofilmControlRows[] = {
    {301, &kSimpleFilter},   {302, &kOwnTrickling},   {303, &kAsm1Trickling},
    {2801, &kOwnAerated},    {2901, &kOwnAerated},    {2810, &kAsm1Aerated},
    {2910, &kAsm1Aerated},   {3001, &kOwnBed},        {3010, &kAsm1Bed},
    {3101, &kOwnContactor},  {3110, &kAsm1Contactor}, {3201, &kOwnContactor},
    {3210, &kAsm1Contactor},
};

}  // namespace

// The result points to a constant that lives as long as the program; the caller does not own it.
const ControlFamily* biofilm_control_family(int32_t modelCode) {
  for (const Row& r : kBiofilmControlRows)
    if (r.code == modelCode) return r.family;
  return nullptr;
}

}  // namespace velda::engine
