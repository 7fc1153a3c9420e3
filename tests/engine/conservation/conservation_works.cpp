/*
 * Builds the feeds, quantities and bookkeeping with which the conservation tests weigh what a unit
 * receives against what it gives off. Feed helpers rewrite flat records of 93 values in place,
 * element e at index e - 1, two records to a feed. For batch units a collector sums the outlets'
 * loads in its own states while TermsOfTank feeds it the tank's gas terms through a hook shared by
 * the test user models. The balance then runs the engine call by call over whole cycles and sets
 * the feeds' totals against the collector's and the change in contents.
 */
#include "conservation_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "driver/driver_state.h"
#include "test_user_models.h"

namespace conservation_table {

void rich_feed(EngineCase& w, int32_t s, double Q) {
  w.add_feed(s, 1, Q, Q);
  // The feed just added is the last 186 values, its records at the start and the end of the call.
  // Both are written alike, since balance_over_cycles refuses a feed that changes.
  const std::size_t base = w.influent.size() - 186;
  for (std::size_t half : {std::size_t{0}, std::size_t{93}}) {
    double* r = w.influent.data() + base + half;
    r[1] = 15.0;
    r[2] = 7.2;
    // The ramp gives each element its own value, 1.0 for element 4 up to 23.25 for element 93, so
    // that two components exchanged on their way show in the balance. The solids are set after it
    // because it writes over them.
    for (int e = 4; e <= 93; ++e) r[e - 1] = 1.0 + 0.25 * (e - 4);
    r[VELDA_SR_VOL_S - 1] = 150.0;
    r[VELDA_SR_NON_VOL_S - 1] = 50.0;
  }
}

std::vector<Check> every_component() {
  std::vector<Check> checks;
  for (Quantity& q : conservation::every_component()) checks.push_back({std::move(q)});
  return checks;
}

void asm3_feeds(EngineCase& w, const double* K) {
  for (std::size_t k = 0; k < w.influent.size(); k += 93) {
    double* r = w.influent.data() + k;
    const auto v = [r](int e) -> double& { return r[e - 1]; };
    const double iSSBM = K[44 - 1];
    const double biomass = (v(VELDA_SR_V_HET) + v(VELDA_SR_V_AUTO)) / iSSBM;
    // Dividing by iSSBM puts the biomass in the measure of the particulate BOD. With iSSBM 0.9,
    // biomass of 45 counts 50, and a particulate BOD of 120 with 10 of PHB leaves XS = 60. Where
    // biomass and PHB exceed the BOD, XS stays at 0 and carries no nitrogen.
    const double XS = std::max(0.0, v(VELDA_SR_PART_BOD) - biomass - v(VELDA_SR_PHB_IN_VP_REM));
    v(VELDA_SR_SOL_ORG_N) = K[38 - 1] * v(VELDA_SR_SOL_BOD);
    v(VELDA_SR_PART_ORG_N) = K[40 - 1] * XS + K[41 - 1] * biomass;
    v(VELDA_SR_SNDON) = K[37 - 1] * v(VELDA_SR_SOL_INERT_COD);
    v(VELDA_SR_XNDON) = K[39 - 1] * v(VELDA_SR_PART_INERT_COD);
  }
}

// Call this after asm3_feeds, which assigns the soluble organic nitrogen from the soluble BOD
// alone and would wipe out the share added here for the acids. That share is added to what stands
// there, so a second call counts it twice. With asm3K null the nitrogen is left as it was.
void fermented_feeds(EngineCase& w, double vfa, double pH, const double* asm3K) {
  for (std::size_t k = 0; k < w.influent.size(); k += 93) {
    double* r = w.influent.data() + k;
    r[VELDA_SR_PH - 1] = pH;
    r[VELDA_SR_VFA - 1] = vfa;
    if (asm3K) r[VELDA_SR_SOL_ORG_N - 1] += asm3K[38 - 1] * vfa;
  }
}

Check dropped_digestion_component(int e, int32_t feed) {
  Check c{conservation::element(e)};
  // The whole load of the feed counts as taken, so the balance closes only if none of the
  // component leaves.
  c.taken = [e, feed](const EngineCase& w) {
    return conservation::load(w, feed, conservation::element(e));
  };
  return c;
}

Check passed_ph() {
  return {{"pH by the water", [](const double* r) { return r[VELDA_SR_PH - 1]; }}};
}

void asm1_feeds(EngineCase& w, double iXP) {
  for (std::size_t k = 0; k < w.influent.size(); k += 93) {
    double* r = w.influent.data() + k;
    r[VELDA_SR_XNDON - 1] = iXP * r[VELDA_SR_PART_INERT_COD - 1];
  }
}

void asm2_feeds(EngineCase& w, const double* K, const Asm2Feeds& f) {
  // Parameter numbers are 1-based and move with the family's layout: with a shift of 2, k(64)
  // reads K[65].
  const auto k = [K, &f](int i) { return K[i + f.shift - 1]; };
  const double nB = k(64), pB = k(65), nSI = k(66), nSF = k(67), nXI = k(68), nXS = k(69),
               pSI = k(70), pSF = k(71), pXI = k(72), pXS = k(73), cB = k(76);
  for (std::size_t at = 0; at < w.influent.size(); at += 93) {
    double* r = w.influent.data() + at;
    const auto v = [r](int e) -> double& { return r[e - 1]; };
    v(VELDA_SR_MEOH) = v(VELDA_SR_MEP) = 0.0;
    const double B = (v(VELDA_SR_V_HET) + v(VELDA_SR_V_AUTO) + v(VELDA_SR_VP_REM)) / cB;
    const double XS = std::max(0.0, v(VELDA_SR_PART_BOD) - B - v(VELDA_SR_PHB_IN_VP_REM));
    const double SF = v(VELDA_SR_SOL_BOD), SI = v(VELDA_SR_SOL_INERT_COD),
                 XI = v(VELDA_SR_PART_INERT_COD);
    if (f.contents) {
      v(VELDA_SR_SOL_ORG_N) = nSF * SF;
      v(VELDA_SR_PART_ORG_N) = nB * B + nXS * XS;
      v(VELDA_SR_SNDON) = nSI * SI;
      v(VELDA_SR_XNDON) = nXI * XI;
      v(VELDA_SR_XPO4) = pB * B + pXS * XS;
    } else {
      // Here the soluble and the inert organic nitrogen stay as the feed gives them. The
      // particulate is only raised, where needed, to what the biomass itself carries.
      v(VELDA_SR_PART_ORG_N) = std::max(v(VELDA_SR_PART_ORG_N), nB * B);
      v(VELDA_SR_XPO4) = pB * B + f.xpo4OfSF * pSF * SF + f.xpo4OfXS * pXS * XS;
    }
    v(VELDA_SR_XNDPO4) = f.carried ? pXI * XI : 0.0;
    v(VELDA_SR_SORGPO4) = f.carried ? (f.solubleOfXS ? pXS * XS : pSF * SF) : 0.0;
    v(VELDA_SR_SORGNDPO4) = f.carried ? pSI * SI : 0.0;
  }
}

void precipitates_only_feeds(EngineCase& w, double hydroxide, double metalPhosphate) {
  constexpr int kOrganic[] = {VELDA_SR_VFA,       VELDA_SR_SOL_BOD,        VELDA_SR_SOL_INERT_COD,
                              VELDA_SR_PART_BOD,  VELDA_SR_PART_INERT_COD, VELDA_SR_VOL_S,
                              VELDA_SR_SOL_ORG_N, VELDA_SR_PART_ORG_N,     VELDA_SR_SNDON,
                              VELDA_SR_XNDON,     VELDA_SR_XPO4,           VELDA_SR_XNDPO4,
                              VELDA_SR_SORGPO4,   VELDA_SR_SORGNDPO4};
  for (std::size_t at = 0; at < w.influent.size(); at += 93) {
    double* r = w.influent.data() + at;
    for (int e : kOrganic) r[e - 1] = 0.0;
    for (int e = VELDA_SR_PHB_IN_VP_REM; e <= VELDA_SR_NVP_REM; ++e) r[e - 1] = 0.0;
    for (int e = VELDA_SR_GLY_VIA_PAO; e <= VELDA_SR_PHNG; ++e) r[e - 1] = 0.0;
    r[VELDA_SR_MEOH - 1] = hydroxide, r[VELDA_SR_MEP - 1] = metalPhosphate;
    // The precipitates are part of the non-volatile solids, so they are added to the 40 of other
    // solids: 10 of hydroxide and 5 of metal phosphate make 55. solids_beside_precipitates finds
    // the 40 again.
    r[VELDA_SR_NON_VOL_S - 1] = 40.0 + hydroxide + metalPhosphate;
  }
}

std::vector<Check> solids_beside_precipitates() {
  const auto precipitates = [](const double* r) {
    return r[VELDA_SR_MEOH - 1] + r[VELDA_SR_MEP - 1];
  };
  return {
      {{"non-volatile solids beside the precipitates",
        [precipitates](const double* r) { return r[VELDA_SR_NON_VOL_S - 1] - precipitates(r); }}},
      {{"solids beside the precipitates", [precipitates](const double* r) {
          return r[VELDA_SR_VOL_S - 1] + r[VELDA_SR_NON_VOL_S - 1] - precipitates(r);
        }}}};
}

Quantity cod_without_oxygen() {
  return {"COD without the oxygen", [](const double* r) {
            // Nitrate and nitrite count as negative COD: organics of 100 with 10 of nitrate and 1
            // of nitrite give 100 - 45.7 - 3.43 = 50.87. Dissolved oxygen has no part in the sum,
            // so what a process takes up must come in as a check's taken term.
            double organic = 0.0;
            for (int e = VELDA_SR_VFA; e <= VELDA_SR_PART_INERT_COD; ++e) organic += r[e - 1];
            return organic - 4.57 * r[VELDA_SR_SOL_NO3 - 1] - 3.43 * r[VELDA_SR_NO2 - 1];
          }};
}

int add_outlet_collector(EngineCase& w, std::vector<int32_t> outlets, bool terms) {
  // Its entries are the tests' user models: naming their library keeps it in the link,
  // ahead of the delivered frame.
  test_user_log()->derivativeTimes.clear();
  // The collector's first state, counted from 0, is the present end of the states, so it must be
  // read before the unit is added.
  const int start = static_cast<int>(w.states.size());
  const int n = terms ? 95 : 93;
  w.add_user_unit(terms ? 19 : 18, n, {}, {}, std::vector<double>(static_cast<std::size_t>(n), 0.0),
                  std::move(outlets));
  return start;
}

// The hook keeps references to w and c, so both must outlive this object. There is one hook for
// all: a second object alive at the same time would replace the first one's.
TermsOfTank::TermsOfTank(const EngineCase& w, const Cycles& c) {
  // The engine evaluates the units in the order of its table, the tank before its
  // collector: at the collector's evaluation the tank's terms are those of the same states.
  test_user_log()->collectorTerms = [&w, &c](double, double* rates) {
    velda::engine::DriverState* run = velda::engine::current_run();
    // The rates are zeroed ahead of the guards, so that an evaluation without a run or a valid
    // unit adds nothing to the collector.
    rates[0] = rates[1] = 0.0;
    if (!run || c.unit < 1 || c.unit > run->unitMemory.count()) return;
    const velda::engine::BatchTerms& t = run->unitMemory.of(c.unit).batchTerms;
    for (auto [cell, volume] : c.wetCells(w, t.volume)) {
      const auto k = static_cast<std::size_t>(cell - 1);
      // Cells count from 1. A cell without a term is skipped, and so is a cell 0, whose index
      // wraps round to a huge number.
      if (k >= t.oxygen.size()) continue;
      rates[0] += volume * t.oxygen[k];
      rates[1] += volume * t.nitrogenGas[k];
    }
  };
}

TermsOfTank::~TermsOfTank() { test_user_log()->collectorTerms = nullptr; }

// The run's total, integrated from 0 in the first of the two states that follow the 93 of the
// record. It exists only if the collector was added with terms, as does the one nitrogen_gas
// reads.
double transferred(const EngineCase& w, const Cycles& c) {
  return w.states[static_cast<std::size_t>(c.collectorStart + 93)];
}
double nitrogen_gas(const EngineCase& w, const Cycles& c) {
  return w.states[static_cast<std::size_t>(c.collectorStart + 94)];
}

double collected(const EngineCase& w, int collectorStart, const Quantity& q) {
  const double* c = w.states.data() + collectorStart;
  const double water = c[0];
  if (!(water > 0.0)) return 0.0;
  // Every quantity is linear in the record: its total is the water's times its value at
  // the mean concentrations.
  std::vector<double> mean(93, 0.0);
  // The states hold amounts, not concentrations: 5000 of a component in 200 of water is a mean of
  // 25, and the water's 200 times 25 gives the 5000 back. Element 1 stays 0 in the mean.
  for (int e = 2; e <= 93; ++e) mean[e - 1] = c[e - 1] / water;
  return water * q.perVolume(mean.data());
}

void accurate(EngineCase& w, double tolerance) {
  w.method() = 34;
  w.rc(1) = tolerance;
  w.rc(2) = tolerance;
  w.rc(7) = 1.42;  // BOD of volatile solids
  w.rc(8) = 1.48;  // BOD of biomass
  w.rc(9) = 15.0;  // ambient temperature
}

namespace {

// What a unit holds of a quantity, over its layers.
double holding(const std::vector<Held>& layers, const Quantity& q) {
  double g = 0.0;
  for (const Held& h : layers) g += h.volume * q.perVolume(h.record.data());
  return g;
}

}  // namespace

// The accounts come in the order of works.checks. On failure they are empty and the reason is in
// failure, which a good run leaves untouched, so the caller must pass it in empty. The works'
// clock and states are left at the end of the run.
std::vector<conservation::Account> balance_over_cycles(Works& works, std::string& failure) {
  EngineCase& w = works.w;
  const Cycles& c = works.cycles;
  // The feeds' loads are their flows and records times the run's hours: each is constant.
  for (std::size_t k = 0; k < w.influent.size(); k += 186)
    if (!std::equal(w.influent.begin() + k, w.influent.begin() + k + 93,
                    w.influent.begin() + k + 93)) {
      failure = "a feed that changes";
      return {};
    }
  const std::vector<Held> start = c.contents(w);
  // Must stand before the first call and last through the final one, or the collector would miss
  // part of the tank's terms.
  const TermsOfTank terms(w, c);
  const double t0 = w.tStart, t1 = t0 + c.count * c.hours;
  // The margin keeps a rounding remainder from starting one more, almost empty call. Three cycles
  // of 8 h at an interval of 5 h end their calls at 5, 10, 15, 20 and 24 h.
  while (w.tStart < t1 - 1e-12) {
    w.tEnd = std::min(t1, w.tStart + works.interval);
    w.call();
    // A status of -2 passes as well as 2, and is set back to 2 before the next call.
    if (std::abs(w.status()) != 2) {
      failure = "status " + std::to_string(w.status()) + " at " + std::to_string(w.tEnd);
      return {};
    }
    w.status() = 2;
    w.tStart = w.tEnd;
  }
  const std::vector<Held> end = c.contents(w);
  std::vector<conservation::Account> accounts;
  for (const Check& check : works.checks) {
    conservation::Account a;
    // The feeds are constant: their records after the run over its hours.
    for (int32_t s : works.boundary.in)
      a.in += conservation::load(w, s, check.quantity) * (t1 - t0);
    // Already a total over the run, as are the collector's terms, so unlike the feeds' loads it is
    // not multiplied by the hours.
    a.out = collected(w, c.collectorStart, check.quantity);
    if (check.taken) a.taken = check.taken(w);
    // Negative where the unit ends with less than it began with.
    a.held = holding(end, check.quantity) - holding(start, check.quantity);
    accounts.push_back(a);
  }
  return accounts;
}

}  // namespace conservation_table
