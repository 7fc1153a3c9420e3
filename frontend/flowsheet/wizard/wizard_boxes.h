#pragma once
// The wizard's numeric boxes: page, value list and position, captions in SI and US
// units, the conversion to SI, the default and the tooltip of each.

#include <array>

namespace velda::frontend {

enum class WizardList { Primary, Aeration, FinalSettler, Filter, HumusArea, Contactor, Batch, Sewage };
enum class WizardConversion {
    None,
    Gallons,
    SqFeet,
    Feet,
    Inches,
    Horsepower,
    PoundsPerHorsepowerHour,
    Mgd,
    Fahrenheit
};

struct WizardBox {
    int page;
    WizardList list;
    int position;  // 1-based in the list
    const char* captionSI;
    const char* captionUS;  // nullptr: as in SI
    WizardConversion conversion;
    const char* defaultText;  // nullptr: empty, marked "N"
    const char* tooltip;
};

const std::array<WizardBox, 48>& WizardBoxTable();

}  // namespace velda::frontend
