#pragma once
// The core that every biological contactor shares, rotating or submerged, on either
// kinetics and in every form: the disc geometry of a stage, the liquid film that the
// turning discs carry, the exchange between the sectors, the oxygen transfer from the air
// and through the trough's surface, the liquid-film transfer coefficients, and the
// averaging that turns the film solids and thickness with the disc.
//
// Parameters P1: 1 stages, 2 disc diameter, 3 disc area, 4 submergence (% of the
// diameter), 5 trough volume, 6 trough surface, 7 discs per stage, 8 sectors per disc
// (the last one submerged), 9 film layers; then the kinetics (the scheduled forms put
// the period and the on-time before them). Operation P2: 1 film density, 2 speed (rpm),
// 7 transfer factor, then the diffusivities with their factors, the saturation factor,
// the detachment, shear and trough-aeration coefficients at the positions of the
// kinetics' ContactorLayout.
//
// State slice: the stage temperatures, then per stage and sector the film (NC values per
// layer), its thickness in micrometres and the sector's liquid.

#include <array>
#include <vector>

#include "common/one_based.h"

namespace velda::engine {

inline constexpr double kTwoPi = 6.28318530716;
inline constexpr int kMaxContactorSolutes = 7;

// Where the two kinetics keep their operating values.
struct ContactorLayout {
  int solutes;                                        // exchanged with the film
  std::array<int, kMaxContactorSolutes> diffusivity;  // P2 position of each solute's value
  int multiplierShift;                                // its factor lies this far beyond it
  int saturation;                                     // P2 of the oxygen saturation factor
  int detachment;                                     // P2 of k_d1; k_d2 follows
  int shear;                                          // P2 of k_s, e_s; k_t, e_t follow
};

inline constexpr ContactorLayout kOwnContactorLayout{.solutes = 5,
                                                     .diffusivity = {8, 9, 10, 11, 12},
                                                     .multiplierShift = 5,
                                                     .saturation = 18,
                                                     .detachment = 19,
                                                     .shear = 22};
// SI and SS share the organic diffusivity.
inline constexpr ContactorLayout kAsm1ContactorLayout{.solutes = 7,
                                                      .diffusivity = {8, 8, 11, 10, 9, 13, 12},
                                                      .multiplierShift = 6,
                                                      .saturation = 20,
                                                      .detachment = 21,
                                                      .shear = 24};

enum class ContactorForm { First, Scheduled, Second };

// What differs between the contactor routines of one kinetics.
struct ContactorVariant {
  ContactorForm form;
  double detachmentScale;  // turns P2's detachment coefficients into k_d1, k_d2
  int aeration;            // P2 position of the trough's scheduled KLa, 0 for none
};

struct DiscGeometry {
  double Atot = 0.0;   // disc surface of a stage, both faces
  double Awet = 0.0;   // the part that passes through the liquid
  double Asub = 0.0;   // submerged at any moment
  double Asec = 0.0;   // one emerged sector
  double theta = 0.0;  // submerged angle
  double P = 0.0;      // the smaller of the submerged and emerged shares, %
};

// f the immersed fraction of the diameter, Z discs of one face area Adisc, m sectors.
DiscGeometry disc_geometry(double f, int Z, double Adisc, int m);

// Everything a contactor computes once per call before its stage loop.
struct ContactorFrame {
  int n = 0, m = 0, NL = 0;
  double R = 0.0, V = 0.0;
  DiscGeometry disc;
  double N = 0.0;            // revolutions per second
  bool turning = false;      // a stopped (or reversed) disc takes every speed term as 0
  double delta = 0.0;        // carried liquid film, m
  double q = 0.0;            // dilution, 1/h
  double qf = 0.0, w = 0.0;  // return of the carried film, exchange between sectors
  double Kair = 0.0, Ktrough = 0.0;
  double shear = 0.0;  // k_s s_h^e_s: the submerged sector's shear per film thickness
  double kd1 = 0.0, kd2 = 0.0;
  double beta = 0.0;
  std::array<double, kMaxContactorSolutes> D{}, KLC1{}, KLC2{};

  // Liquid volume per film area of a sector: the trough over its submerged film, the
  // carried film's thickness; none (0) for an emerged sector of a stopped disc.
  double per_area(bool submerged) const {
    return submerged ? disc.Asub / V : (turning ? 1.0 / delta : 0.0);
  }
};

// T1 is the temperature of stage 1, at which every transfer coefficient is taken.
ContactorFrame contactor_frame(double inletFlow, double T1, OneBased<const double> P1,
                               OneBased<const double> P2, const ContactorLayout& layout,
                               double detachmentScale);

// The film solids (components firstSolid..NC of every layer) and the thickness turn with
// the disc: the area-weighted mean of each derivative over the m sectors of a stage
// replaces it in every sector. DY is the stage's first sector block.
void turn_with_disc(double* DY, int m, int block, int NC, int NL, int firstSolid,
                    const DiscGeometry& g);

// The area-weighted mean over a stage's m sectors of a value per sector, as the film
// turning with the disc takes it: m - 1 emerged sectors of Asec, the submerged one of Asub.
inline double disc_mean(const double* perSector, int m, const DiscGeometry& g) {
  double emerged = 0.0;
  for (int j = 0; j < m - 1; ++j) emerged += perSector[j];
  return (g.Asec * emerged + g.Asub * perSector[m - 1]) / g.Awet;
}

// Scratch for the sectors of one stage: on the stack for the usual few, on the heap
// beyond them.
template <class T, int kOnStack = 6>
class SectorScratch {
public:
  explicit SectorScratch(int m) {
    if (m > kOnStack) more_.resize(static_cast<size_t>(m));
    data_ = m > kOnStack ? more_.data() : fixed_.data();
  }
  T& operator[](int j) { return data_[j]; }

private:
  std::array<T, kOnStack> fixed_{};
  std::vector<T> more_;
  T* data_ = nullptr;
};

// Whether a scheduled form holds its film's solutes at time t: the phase of t in the
// period Tp (with the sign of t) lies beyond Th. A period of 0 or below never holds.
bool schedule_holds(double t, double Tp, double Th);

}  // namespace velda::engine

// Defines the six entry points of one contactor kinetics over its rate routine
// RATES(variant, t, S, pr, P1, P2, Y, DY, R1, R2): the rotating contactor ROT and
// the submerged contactor SUB, each in its first form, its scheduled form
// (ROT##X, SUB##X, which take the time) and its second generation (ROT##EG1,
// SUB##EG1). The rotating forms scale their detachment coefficients by ROT_SCALE,
// the submerged by 1e6; KLA is the P2 position of the trough's scheduled aeration.
#define VELDA_CONTACTOR_STEADY_ENTRY(NAME, RATES, FORM, SCALE, KLA)                              \
  void NAME(const double* S, ProcessRecord pr, const double* P1, const double* P2,               \
            const double* Y, double* DY, double R1, double R2) {                                 \
    RATES(ContactorVariant{ContactorForm::FORM, SCALE, KLA}, 0.0, S, pr, P1, P2, Y, DY, R1, R2); \
  }
#define VELDA_CONTACTOR_TIMED_ENTRY(NAME, RATES, SCALE, KLA)                                   \
  void NAME(double t, const double* S, ProcessRecord pr, const double* P1, const double* P2,   \
            const double* Y, double* DY, double R1, double R2) {                               \
    RATES(ContactorVariant{ContactorForm::Scheduled, SCALE, KLA}, t, S, pr, P1, P2, Y, DY, R1, \
          R2);                                                                                 \
  }
#define VELDA_CONTACTOR_ENTRIES(RATES, ROT, SUB, ROT_SCALE, KLA)      \
  VELDA_CONTACTOR_STEADY_ENTRY(ROT, RATES, First, ROT_SCALE, 0)       \
  VELDA_CONTACTOR_TIMED_ENTRY(ROT##X, RATES, ROT_SCALE, 0)            \
  VELDA_CONTACTOR_STEADY_ENTRY(ROT##EG1, RATES, Second, ROT_SCALE, 0) \
  VELDA_CONTACTOR_STEADY_ENTRY(SUB, RATES, First, 1e6, KLA)           \
  VELDA_CONTACTOR_TIMED_ENTRY(SUB##X, RATES, 1e6, KLA)                \
  VELDA_CONTACTOR_STEADY_ENTRY(SUB##EG1, RATES, Second, 1e6, KLA)
