#pragma once
// Which of the 44 standard determinands (StreamRecord values 4 to 47, determinand c
// being value c + 3) are particulate and settle: 28 of them, the other 16 are soluble.

namespace velda::engine {

inline constexpr int kStandardDeterminands = 44;

inline constexpr int kParticulate[kStandardDeterminands] = {
    0, 0, 0, 1, 1, 1, 1, 0, 0, 0,  // VFA SolBOD SolInertCOD PartBOD PartInertCOD VolS NonVolS SolNH3 SolNO3 SolOrgN
    1, 0, 0, 1, 1, 1, 1, 1, 1, 1,  // PartOrgN SolPO4 SolO2 PHBInVPRem PHBInNVPRem PolyPInVPRem PolyPInNVPRem VAuto NVAuto VHet
    1, 1, 1, 1, 1, 0, 0, 0, 0, 1,  // NVHet VPRem NVPRem MeOH MeP Alkalinity tds NO2 SolubleMetal GlyViaPAO
    1, 1, 1, 1, 1, 1, 1, 0, 0, 1,  // GlyNViaPAO GlyViaGBac GlyNViaGBac XVIG XNVG PHVG PHNG DOC sndon xndon
    1, 1, 0, 0};                   // xpo4 xndpo4 sorgpo4 sorgndpo4

// Determinand c, counted from 1.
constexpr bool particulate(int c) { return kParticulate[c - 1] == 1; }

// The flags by the names the primary tanks (ISSOL) and the layered settlers (TYPE) use.
constexpr bool ISSOL(int c) { return particulate(c); }
constexpr bool TYPE(int c) { return particulate(c); }

} // namespace velda::engine
