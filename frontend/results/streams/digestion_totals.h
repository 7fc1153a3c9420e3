#pragma once
// The COD and suspended solids of a stream that the digestion components alone describe
// (a digester's outlet): its standard determinands hold no COD, so its totals come from
// the components, in kg COD/m3, as g/m3. The solids are the non-volatile solids the
// stream carries and the particulate components' COD at the published interface's
// 0.75 g of suspended solids per g of particulate COD.

#include "run/flowstream.h"

namespace velda::frontend::digestion_totals {

inline constexpr double kSolidsPerParticulateCod = 0.75;
inline constexpr double kGramsPerKilogram = 1000.0;

// Components 1 to 9 and 12 to 24 carry COD; 13 to 24 are particulate.
inline bool CarriesCod(int j) { return (j >= 1 && j <= 9) || (j >= 12 && j <= 24); }

inline double Cod(const StreamValues& v)
{
    double cod = 0;
    for (int j = 1; j <= AdmCount; ++j)
        if (CarriesCod(j))
            cod += v.ADM[j];
    return kGramsPerKilogram * cod;
}

inline double ParticulateCod(const StreamValues& v)
{
    double cod = 0;
    for (int j = 13; j <= 24; ++j)
        cod += v.ADM[j];
    return kGramsPerKilogram * cod;
}

// True when the standard determinands give the stream no COD while the digestion
// components do: below a converter into them the stream carries both descriptions of
// one matter, and the standard one stands.
inline bool DescribesAlone(const StreamValues& v)
{
    for (int k = 1; k <= 5; ++k)
        if (v.Component[k] != 0)
            return false;
    return Cod(v) != 0;
}

// The non-volatile solids (determinand 7) and the particulate components' solids.
inline double Solids(const StreamValues& v) { return v.Component[7] + kSolidsPerParticulateCod * ParticulateCod(v); }

}  // namespace velda::frontend::digestion_totals
