#pragma once
// The ADM1 kinetics shared by the three digester forms: the component, state and
// parameter layouts, the temperature functions, the inhibition functions, the prepared
// constants of one evaluation and the rate core. Each form supplies its working block
// (the clamped states with its algebraic values in place) and its hydrogen-ion
// concentration; the core returns the process rates and assembles the derivatives
// with the form's switches.

#include <array>
#include <cstdint>

#include "common/one_based.h"
#include "models/digestion/release_measures.h"
#include "velda32v5.h"

namespace velda::engine::adm1 {

// Stream elements of the 26 digestion components: component j is element 67 + j.
inline constexpr int kFirstElement = 68;
inline constexpr int kComponents = 26;
inline constexpr int kBlock = 41;  // the state block
inline constexpr int kParameters =
    VELDA_ADM1_PARAMETERS;  // slot 1 the vessel volume, 2 to 124 the block
inline constexpr int kOperations = VELDA_ADM1_OPERATIONS;
inline constexpr int kStates = VELDA_ADM1_STATES;  // volume, temperature and the block

// Block positions (1-based), named by the component they hold.
enum Block : int {
  Ssu = 1,
  Saa,
  Sfa,
  Sva,
  Sbu,
  Spro,
  Sac,
  Sh2,
  Sch4,
  SIC,
  SIN,
  SI,
  Xxc,
  Xch,
  Xpr,
  Xli,
  Xsu,
  Xaa,
  Xfa,
  Xc4,
  Xpro,
  Xac,
  Xh2,
  XI,
  Scat,
  San,
  Sva_ion,
  Sbu_ion,
  Spro_ion,
  Sac_ion,
  Shco3,
  Snh3,
  Gh2,
  Gch4,
  Gco2,
  NVS,
  PPO4,
  Psorg,
  Psorgnd,
  Pxorg,
  Pxorgnd
};

// Parameter slots (1-based, of the unit's parameter slice).
enum Param : int {
  fsI_xc = 2,
  fxI_xc,
  fch_xc,
  fpr_xc,
  fli_xc,
  N_xc,
  N_I,
  N_aa,
  C_xc,
  C_sI,
  C_ch,
  C_pr,
  C_li,
  C_xI,
  C_su,
  C_aa,
  ffa_li,
  C_fa,
  fh2_su,
  fbu_su,
  fpro_su,
  fac_su,
  N_bac,
  C_bu,
  C_pro,
  C_ac,
  C_bac,
  Y_su,
  fh2_aa,
  fva_aa,
  fbu_aa,
  fpro_aa,
  fac_aa,
  C_va,
  Y_aa,
  Y_fa,
  Y_c4,
  Y_pro,
  C_ch4,
  Y_ac,
  Y_h2,
  k_dis = 43,
  k_hyd_ch = 47,
  k_hyd_pr = 51,
  k_hyd_li = 55,
  KS_IN = 59,
  km_su = 60,
  KS_su = 64,
  pHUL_aa = 65,
  pHLL_aa = 66,
  km_aa = 67,
  KS_aa = 71,
  km_fa = 72,
  KS_fa = 76,
  KIh2_fa = 77,
  km_c4 = 78,
  KS_c4 = 82,
  KIh2_c4 = 83,
  km_pro = 84,
  KS_pro = 88,
  KIh2_pro = 89,
  km_ac = 90,
  KS_ac = 94,
  KI_nh3 = 95,
  pHUL_ac = 96,
  pHLL_ac = 97,
  km_h2 = 98,
  KS_h2 = 102,
  pHUL_h2 = 103,
  pHLL_h2 = 104,
  kdec_su = 105,
  kAB_va = 119,
  kAB_bu,
  kAB_pro,
  kAB_ac,
  kAB_co2,
  kAB_IN
};

// Fixed constants.
inline constexpr double kR = 0.083145;  // bar m3 / (kmol K)
inline constexpr double kRvh = 8.3145;  // van 't Hoff terms
inline constexpr double kInvTref = 1.0 / 298.15;
inline constexpr double kKaVa = 1.38038426460288e-5;
inline constexpr double kKaBu = 1.51356124843621e-5;
inline constexpr double kKaPro = 1.31825673855641e-5;
inline constexpr double kKaAc = 1.73780082874937e-5;
inline constexpr double kKlaRatioH2 = 1.532476704;
inline constexpr double kKlaRatioCh4 = 0.890465773;
inline constexpr double kCompetitionGuard = 1e-6;
// The overpressure (bar) over which the gas outflow comes in (prepare_gas): 10 mbar, a
// fraction of a working headspace's overpressure, above which each law is exact.
inline constexpr double kGasOutflowBand = 0.01;

// Temperature function of a maximum rate constant: C the four coefficients.
double FNT(const double* C, double T);

double INHIB1(double S, double K);
double INHIB2(double pH, double UL, double LL);
double INHIB3(double pH, double UL, double LL);
double INHIB4(double S, double K);
double INHIB5(double S, double K);
double HILLINHIB(double SH, double pHa, double pHb);

// Water vapour pressure (bar) at T °C.
double water_vapour_pressure(double T);

// What one evaluation prepares before the rate core (the rate constants at T, the
// equilibrium and Henry constants, the transfer coefficients, the carbon coefficients).
struct Prepared {
  double T = 0, TK = 0, phi = 0;
  double kdis = 0, khyd_ch = 0, khyd_pr = 0, khyd_li = 0;
  double km_su = 0, km_aa = 0, km_fa = 0, km_c4 = 0, km_pro = 0, km_ac = 0, km_h2 = 0;
  std::array<double, 7> kdec{};
  double Kw = 0, Ka_va = kKaVa, Ka_bu = kKaBu, Ka_pro = kKaPro, Ka_ac = kKaAc, Ka_co2 = 0,
         Ka_IN = 0;
  double KH_h2 = 0, KH_ch4 = 0, KH_co2 = 0;
  double kLa_h2 = 0, kLa_ch4 = 0, kLa_co2 = 0;
  double p_h2 = 0, p_ch4 = 0, p_co2 = 0, p_h2o = 0, Pgas = 0, qgas = 0;
  std::array<double, 14> s{};  // s(1) to s(13); s[0] unused
};

// K_w and p_gas,h2o only (the output routines need no more).
void prepare_equilibria(Prepared& c, double T);
// Everything but the pressures: rate constants, equilibria, transfer, carbon.
void prepare(Prepared& c, OneBased<const double> P, OneBased<const double> operation, double T);
// Partial pressures, total pressure and gas outflow from the three headspace values
// (block positions 33 to 35), each raised to 0 first when clampGas is set.
void prepare_gas(Prepared& c, OneBased<const double> operation, const double* gas, bool clampGas);

// Closed-form hydrogen ions of the charge balance over a working block.
double closed_form_SH(OneBased<const double> W, double Kw);

// The rates of one evaluation.
struct Rates {
  std::array<double, 20> rho{};  // rho(1) to rho(19)
  double A4 = 0, A5 = 0, A6 = 0, A7 = 0, A10 = 0, A11 = 0;
  double T8 = 0, T9 = 0, T10 = 0;
  std::array<double, 25> r{};  // net reaction of block positions 1 to 24
  double pH = 0;
};

// Inhibitions, process, acid-base and transfer rates and stoichiometry on the working
// block W (41 values, no negative value) at hydrogen ions SH.
Rates rates(const Prepared& c, OneBased<const double> P, OneBased<const double> W, double SH);

// Which derivatives a form integrates.
struct Form {
  bool ionStates = true;      // block positions 27 to 32 follow -rhoA
  bool hydrogenState = true;  // block position 8 follows its balance
};

// The feed of the rate core: inlet 1's flow, its digestion components and the five
// phosphorus elements (15, 46, 47, 44, 45 in block order 37 to 41).
struct Feed {
  double Q = 0;
  const double* components = nullptr;  // 26 values
  std::array<double, 5> phosphorus{};
};
Feed feed_of(const double* inlet);

// Derivatives of every block position but 36 (the non-volatile solids, the vessel's),
// from the rates, the unclamped block Y, the feed and the vessel's V, V_gas and q_gas.
// W is the working block whose headspace values enter the outflow terms. The release
// measures of the evaluation go to `measures` where it is given.
void derivatives(const Form& form, const Rates& k, const Prepared& c, OneBased<const double> Y,
                 OneBased<const double> W, const Feed& feed, double V, double Vgas,
                 OneBased<double> dY, ReleaseMeasures* measures = nullptr);

}  // namespace velda::engine::adm1
