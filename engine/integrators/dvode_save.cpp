#include "integrators/dvode_save.h"

namespace velda::engine {
namespace {

// Copies one way or the other, element by element in the saved order.
struct Copier {
  double* r;
  int32_t* i;
  bool restore;
  void real(double& v) {
    if (restore) {
      v = *r;
    } else {
      *r = v;
    }
    ++r;
  }
  void reals(double* v, int n) {
    for (int k = 0; k < n; ++k) real(v[k]);
  }
  void integer(int32_t& v) {
    if (restore) {
      v = *i;
    } else {
      *i = v;
    }
    ++i;
  }
  // A position the package keeps fixed here (the start of IWM is always IWORK(1), the
  // preconditioner is not built): saved as its value, never restored over it.
  void fixed(int32_t v) {
    if (!restore) *i = v;
    ++i;
  }
};

void copy_vode(Copier& c, DvodeMemory& m) {
  c.real(m.ACNRM);
  c.real(m.CCMXJ);
  c.real(m.CONP);
  c.real(m.CRATE);
  c.real(m.DRC);
  c.reals(m.EL + 1, 13);
  c.real(m.ETA);
  c.real(m.ETAMAX);
  c.real(m.H);
  c.real(m.HMIN);
  c.real(m.HMXI);
  c.real(m.HNEW);
  c.real(m.HSCAL);
  c.real(m.PRL1);
  c.real(m.RC);
  c.real(m.RL1);
  c.reals(m.TAU + 1, 13);
  c.reals(m.TQ + 1, 5);
  c.real(m.TN);
  c.real(m.UROUND);
  c.real(m.HU);

  for (int32_t* v : {&m.ICF, &m.INIT, &m.IPUP, &m.JCUR, &m.JSTART, &m.JSV, &m.KFLAG, &m.KUTH, &m.L,
                     &m.LMAX, &m.LYH, &m.LEWT, &m.LACOR, &m.LSAVF, &m.LWM})
    c.integer(*v);
  c.fixed(1);  // IWM
  for (int32_t* v :
       {&m.LOCJS, &m.MAXORD, &m.METH, &m.MITER, &m.MSBJ, &m.MXHNIL, &m.MXSTEP, &m.N, &m.NEWH,
        &m.NEWQ, &m.NHNIL, &m.NQ, &m.NQNYH, &m.NQWAIT, &m.NSLJ, &m.NSLP, &m.NYH})
    c.integer(*v);
  for (int32_t* v : {&m.NCFN, &m.NETF, &m.NFE, &m.NJE, &m.NLU, &m.NNI, &m.NQU, &m.NST})
    c.integer(*v);
}

}  // namespace

void DVSRCO(double* RSAV, int32_t* ISAV, int32_t job, DvodeMemory& m) {
  Copier c{RSAV, ISAV, job == 2};
  copy_vode(c, m);
  if (c.restore) m.krylov = false;
}

void VKSRC(double* RSAV, int32_t* ISAV, int32_t job, DvodeMemory& m) {
  Copier c{RSAV, ISAV, job == 2};
  copy_vode(c, m);
  c.real(m.DELT);
  c.real(m.SQRTN);
  c.real(m.RSQRTN);
  c.fixed(0);  // the preconditioner's kind, set-up flag and work starts
  c.fixed(0);
  c.fixed(0);
  c.fixed(0);
  for (int32_t* v : {&m.LVSAV, &m.KMP, &m.MAXL, &m.MNEWT, &m.NLI, &m.NPS, &m.NCFL}) c.integer(*v);
  if (c.restore) m.krylov = true;
}

}  // namespace velda::engine
