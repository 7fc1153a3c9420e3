#pragma once
// The stages of a deep shaft in flow order, and where they lie on the airlift's depth
// grid. c1 downcomer degasser stages, c2 downcomer stages above the gas injection, c3
// below it, c4 riser stages, c5 riser degasser stages. With a degasser depth h of at
// least 1e-6 the shaft has five sections; below that it has three and c1, c5 count
// nowhere. Depths: H shaft, a downcomer injection, r riser injection (m).
//
// Arrays are counted from 1, as the layout tables give them.

namespace velda::engine::deepshaft {

inline constexpr double kDegasserSections = 1e-6;

struct StageCounts {
  int c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;
};

inline bool has_degasser(double h) { return h >= kDegasserSections; }
// N and ND, the stages of the shaft and of its downcomer leg.
inline int stage_count(const StageCounts& c, double h) {
  return has_degasser(h) ? c.c1 + c.c2 + c.c3 + c.c4 + c.c5 : c.c2 + c.c3 + c.c4;
}
inline int downcomer_stages(const StageCounts& c, double h) {
  return has_degasser(h) ? c.c1 + c.c2 + c.c3 : c.c2 + c.c3;
}
// The stages above the downcomer injection, which carry no gas; a degasser count
// without a degasser depth adds none.
inline int ungassed_stages(const StageCounts& c, double h) {
  return has_degasser(h) ? c.c1 + c.c2 : c.c2;
}

// FV(1..N) the stage volumes over VT and FL(1..N) the stage lengths (m).
void DIVSTAGE(double* FV, double* FL, int N, const StageCounts& c, double a, double H, double h,
              double Vdc, double Vr, double VT, double Vd1, double Vd2);
// IMAP(1..N+2): the grid node (of M + 1) of every stage boundary, rounded to the nearest.
void MAPS(double* IMAP, int N, const StageCounts& c, double H, double a, double h, int M);
// The stage that receives the riser air at depth r; K is left as it was when no riser
// stage of the three-section layout holds the injection.
void MARK(int& K, const StageCounts& c, int N, double H, double r, double h);

}  // namespace velda::engine::deepshaft
