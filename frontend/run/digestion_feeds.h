#pragma once
// The feed of an ADM1 digester. The digester reads only the digestion components of its
// sludge: a stream that carries none of them (activated-sludge sludge straight from a
// thickener, with no converter into digestion components on the way) would feed it no
// COD at all, and it would wash out while the feed's load vanished from every balance.
// Such a feed is refused before a run, naming the digester and the unit that feeds it.
// The food-waste converter reads the first digestion components of its feed as a
// description of food waste: a feed from a unit that writes digestion components of its
// own (a digester, a converter) it would misread, and it is refused too, naming both.

#include "works/flowsheet_lists.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velda::frontend {

class INFLUENT;

// The ADM1 digesters, the converter into digestion components and the food-waste
// converter: the process types whose outlets carry digestion components of their own.
inline constexpr std::int16_t Adm1DigesterType = 850;
inline constexpr std::int16_t IntoDigestionConverterType = 860;
inline constexpr std::int16_t FoodWasteConverterType = 5900;

// The refusal of the first food-waste converter that a unit writing digestion components
// feeds, else of the first ADM1 digester whose sludge inlet no source of digestion
// components reaches upstream, empty when every one is fed as it reads; influentCarries answers for
// an influent (its unit index) whether its profile gives digestion components. A unit
// between passes them on when any of its liquid inlets carries them.
std::string DigestionFeedFinding(const Flowsheet& flowsheet, const std::function<bool(std::int16_t)>& influentCarries);
// The same with the influents of the open works (none: no influent gives them).
std::string DigestionFeedFinding(const Flowsheet& flowsheet, const INFLUENT* influents);

}  // namespace velda::frontend
