#include "models/deepshaft/stage_map.h"

#include <cmath>
#include <span>

#include "common/one_based.h"

namespace velda::engine::deepshaft {
namespace {

// Stages first .. first + count - 1 of one section, each of volume v and length l.
int fill_section(OneBased<double> FV, OneBased<double> FL, int first, int count, double v,
                 double l) {
  for (int i = first; i < first + count; ++i) {
    FV(i) = v;
    FL(i) = l;
  }
  return first + count;
}

// The node of a boundary at depth z: halves go to the deeper node.
double node_of(double z, double H, int M) { return std::round(z / H * M + 1.0); }

}  // namespace

void DIVSTAGE(double* FVp, double* FLp, int, const StageCounts& c, double a, double H, double h,
              double Vdc, double Vr, double VT, double Vd1, double Vd2) {
  const auto FV = one_based(FVp);
  const auto FL = one_based(FLp);
  int i = 1;
  if (has_degasser(h)) {
    if (c.c1 > 0) i = fill_section(FV, FL, i, c.c1, Vd1 / c.c1 / VT, h / c.c1);
    if (c.c2 > 0)
      i = fill_section(FV, FL, i, c.c2, Vdc * (a - h) / (H - h) / c.c2 / VT, (a - h) / c.c2);
    if (c.c3 > 0)
      i = fill_section(FV, FL, i, c.c3, Vdc * (H - a) / (H - h) / c.c3 / VT, (H - a) / c.c3);
    if (c.c4 > 0) i = fill_section(FV, FL, i, c.c4, Vr / c.c4 / VT, (H - h) / c.c4);
    if (c.c5 > 0) fill_section(FV, FL, i, c.c5, Vd2 / c.c5 / VT, h / c.c5);
  } else {
    if (c.c2 > 0) i = fill_section(FV, FL, i, c.c2, Vdc * a / H / c.c2 / VT, a / c.c2);
    if (c.c3 > 0) i = fill_section(FV, FL, i, c.c3, Vdc * (H - a) / H / c.c3 / VT, (H - a) / c.c3);
    if (c.c4 > 0) fill_section(FV, FL, i, c.c4, Vr / c.c4 / VT, H / c.c4);
  }
}

void MAPS(double* IMAPp, int N, const StageCounts& c, double H, double a, double h, int M) {
  const auto IMAP = one_based(IMAPp);
  const bool five = has_degasser(h);
  const int ND = downcomer_stages(c, h);
  IMAP(1) = 1;
  IMAP(N + 2) = 1;
  IMAP(ND + 1) = M + 1;
  IMAP(ND + 2) = M + 1;

  // Downcomer: the lower boundary of every stage but the last.
  struct Leg {
    int count;
    double step;
  };
  const Leg down5[] = {{c.c1, c.c1 > 0 ? h / c.c1 : 0.0},
                       {c.c2, c.c2 > 0 ? (a - h) / c.c2 : 0.0},
                       {c.c3, c.c3 > 0 ? (H - a) / c.c3 : 0.0}};
  const Leg down3[] = {{c.c2, c.c2 > 0 ? a / c.c2 : 0.0}, {c.c3, c.c3 > 0 ? (H - a) / c.c3 : 0.0}};
  double z = 0.0;
  int i = 0;
  for (const Leg& s : five ? std::span<const Leg>(down5) : std::span<const Leg>(down3)) {
    for (int k = 0; k < s.count; ++k) {
      z += s.step;
      ++i;
      if (i < ND) IMAP(i + 1) = node_of(z, H, M);
    }
  }

  // Riser, from its top down: the k-th boundary below the top goes to IMAP(N + 2 - k).
  const Leg rise5[] = {{c.c5, c.c5 > 0 ? h / c.c5 : 0.0}, {c.c4, c.c4 > 0 ? (H - h) / c.c4 : 0.0}};
  const Leg rise3[] = {{c.c4, c.c4 > 0 ? H / c.c4 : 0.0}};
  const int riserStages = N - ND;
  z = 0.0;
  int k = 0;
  for (const Leg& s : five ? std::span<const Leg>(rise5) : std::span<const Leg>(rise3)) {
    for (int j = 0; j < s.count; ++j) {
      z += s.step;
      ++k;
      if (k < riserStages) IMAP(N + 2 - k) = node_of(z, H, M);
    }
  }
}

void MARK(int& K, const StageCounts& c, int N, double H, double r, double h) {
  const bool five = has_degasser(h);
  const int ND = downcomer_stages(c, h);
  const double x = H - r;
  const double step = five ? (H - h) / c.c4 : H / c.c4;
  const int last = five ? ND + c.c4 : N;
  double previous = 0.0;
  for (int i = ND + 1; i <= last; ++i) {
    const double top = (i - ND) * step;
    if (previous <= x && x < top) {
      K = i;
      return;
    }
    previous = top;
  }
  if (five) K = ND + c.c4 + 1;
}

}  // namespace velda::engine::deepshaft
