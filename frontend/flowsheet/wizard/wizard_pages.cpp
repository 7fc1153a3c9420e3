#include "flowsheet/wizard/wizard_pages.h"

#include "dialogs/dialog_item.h"
#include "shell/key_filters.h"
#include "shell/unit_conversions.h"
#include "flowsheet/wizard/wizard_boxes.h"

#include <cmath>
#include <cstdio>

namespace velda::frontend {
namespace {

const WizardBox& BoxOf(int box) { return WizardBoxTable().at(static_cast<std::size_t>(box)); }

bool ZeroAllowed(int box) { return box == 6 || box == 10 || box == 34; }

constexpr int kStagesBox = 35;
constexpr int kDiscsBox = 14;
constexpr int kBodBox = 42;
constexpr int kTknBox = 45;
constexpr int kPeakingBox = 47;

// "#.#": one decimal, halves away from zero, no leading zero, the point kept ("30." for 30).
std::string OneDecimalText(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", std::round(v * 10) / 10);
    std::string text = buffer;
    if (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    return text;
}

// A single-precision value as its shortest text of up to seven significant digits.
std::string SingleText(float v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

float ToSI(const Conversions& units, WizardConversion c, float v)
{
    switch (c) {
    case WizardConversion::None: return v;
    case WizardConversion::Gallons: return units.GallonsToCubicMetres(v);
    case WizardConversion::SqFeet: return units.SqFeetToSqMetres(v);
    case WizardConversion::Feet: return units.FeetToMetres(v);
    case WizardConversion::Inches: return units.InchesToMillimetres2(v);
    case WizardConversion::Horsepower: return units.HorsepowerToKilowatts(v);
    case WizardConversion::PoundsPerHorsepowerHour: return units.PoundsPerHorsepowerToKgPerKilowatt(v);
    case WizardConversion::Mgd: return units.MillionGallonsPerDayToCubicMetresPerHour(v);
    case WizardConversion::Fahrenheit: return units.FahrenheitToCelsius(v);
    }
    return v;
}

std::size_t GroupIndex(WizardOptions g) { return static_cast<std::size_t>(g); }

}  // namespace

std::string_view WizardSchemeName(WizardScheme scheme)
{
    switch (scheme) {
    case WizardScheme::Primary: return "Primary treatment";
    case WizardScheme::ActivatedSludge: return "Activated sludge";
    case WizardScheme::TricklingFilter: return "Trickling filter";
    case WizardScheme::PrimaryActivatedSludge: return "Primary + activated sludge";
    case WizardScheme::PrimaryTricklingFilter: return "Primary + trickling filter";
    case WizardScheme::Contactor: return "Rotating biological contactor";
    case WizardScheme::BatchReactor: return "Sequencing batch reactor";
    case WizardScheme::BuildMyOwn: break;
    }
    return {};
}

float EstimateKLa(float power, float efficiency, float volume)
{
    return static_cast<float>(1000.0 * power * efficiency / (10.0 * volume));
}

WizardPages::WizardPages(const Conversions& units, WizardPrompts prompts) : units_(units), prompts_(std::move(prompts))
{
    for (int box = 0; box < kWizardBoxes; ++box) {
        const WizardBox& b = BoxOf(box);
        if (b.defaultText) {
            text_[static_cast<std::size_t>(box)] = b.defaultText;
            marked_[static_cast<std::size_t>(box)] = true;
            *StoredValue(box) = static_cast<float>(LeadingNumber(b.defaultText));
        }
    }
}

const char* WizardPages::PageCaption(int page)
{
    static constexpr std::array<const char*, kWizardPages> kCaptions{"Choose a treatment works scheme",
                                                                     "Primary tank",
                                                                     "Activated sludge aeration basin",
                                                                     "Activated sludge settling tank",
                                                                     "Biological filter",
                                                                     "Biological filter settling tank",
                                                                     "RBC",
                                                                     "RBC settling tank",
                                                                     "SBR",
                                                                     "Sewage details",
                                                                     "Finished"};
    return page >= 1 && page <= kWizardPages ? kCaptions[static_cast<std::size_t>(page - 1)] : "";
}

std::vector<int> WizardPages::BoxesOfPage(int page)
{
    std::vector<int> boxes;
    // Page 10's boxes come in the order of its list, the others too.
    for (int box = 0; box < kWizardBoxes; ++box)
        if (BoxOf(box).page == page)
            boxes.push_back(box);
    return boxes;
}

float* WizardPages::StoredValue(int box)
{
    const WizardBox& b = BoxOf(box);
    const auto at = static_cast<std::size_t>(b.position - 1);
    switch (b.list) {
    case WizardList::Primary: return &inputs_.primary.at(at);
    case WizardList::Aeration: return &inputs_.aeration.at(at);
    case WizardList::FinalSettler: return &inputs_.finalSettler.at(at);
    case WizardList::Filter: return &inputs_.filter.at(at);
    case WizardList::HumusArea: return &inputs_.humusArea;
    case WizardList::Contactor: return &inputs_.contactor.at(at);
    case WizardList::Batch: return &inputs_.batch.at(at);
    case WizardList::Sewage: return &inputs_.sewage.at(at);
    }
    return nullptr;
}

int WizardPages::Option(WizardOptions group) const
{
    switch (group) {
    case WizardOptions::PrimaryBasis: return inputs_.primaryBasis;
    case WizardOptions::TankShape: return inputs_.tankShape;
    case WizardOptions::Aeration: return inputs_.aerationModel;
    case WizardOptions::Filter: return inputs_.filterBasis;
    case WizardOptions::Contactor: return inputs_.contactorBasis;
    case WizardOptions::Batch: return inputs_.batchModel;
    }
    return 0;
}

void WizardPages::SelectOption(WizardOptions group, int index)
{
    if (!OptionEnabled(group, index))
        return;
    switch (group) {
    case WizardOptions::PrimaryBasis: inputs_.primaryBasis = index; break;
    case WizardOptions::TankShape: inputs_.tankShape = index; break;
    case WizardOptions::Aeration: inputs_.aerationModel = index; break;
    case WizardOptions::Filter: inputs_.filterBasis = index; break;
    case WizardOptions::Contactor: inputs_.contactorBasis = index; break;
    case WizardOptions::Batch: inputs_.batchModel = index; break;
    }
}

bool WizardPages::OptionEnabled(WizardOptions group, int index) const
{
    const int count = group == WizardOptions::Aeration || group == WizardOptions::Batch ? 3 : 2;
    if (index < 0 || index >= count)
        return false;
    return !disabled_[GroupIndex(group)][static_cast<std::size_t>(index)];
}

void WizardPages::ClickDoNotShow()
{
    doNotShow_ = !doNotShow_;
    // Either way the setting goes off; unticking does not bring it back.
    prompts_.wizardSettingOff(true);
}

std::string WizardPages::Caption(int box) const
{
    const WizardBox& b = BoxOf(box);
    if (box == kBodBox)
        return inputs_.basis == DeterminandBasis::COD ? "COD (mg/l)" : "BOD (mg/l)";
    return units_.UsUnits() && b.captionUS ? b.captionUS : b.captionSI;
}

std::string WizardPages::Tooltip(int box) const
{
    if (box == kBodBox) {
        // Set when the sewage page is first entered, by the basis.
        if (!sewageSetUp_)
            return {};
        return inputs_.basis == DeterminandBasis::COD
                   ? "Total COD. This will be assumed to be 90% degradable,  AND 40% soluble."
                   : "Total BOD. This will be assumed to be 40% soluble";
    }
    return BoxOf(box).tooltip;
}

bool WizardPages::BoxShown(int box) const { return box != kTknBox || inputs_.basis == DeterminandBasis::COD; }

void WizardPages::SetText(int box, const std::string& text)
{
    const auto at = static_cast<std::size_t>(box);
    text_.at(at) = text;
    marked_[at] = !text.empty() && (LeadingNumber(text) != 0 || ZeroAllowed(box));
}

bool WizardPages::KeyAccepted(int box, const std::string& text, char key)
{
    if (static_cast<unsigned char>(key) < 32)
        return true;
    if (box == kDiscsBox || box == kStagesBox)
        return AcceptIntegerKey(text, key);
    return AcceptUnsignedNumberKey(text, key);
}

void WizardPages::Refuse(int box, int message)
{
    prompts_.message(kWizardTitle, EntryMessage(message));
    // The value list keeps its earlier value; so that Next does not go on with it, the
    // box stays unmarked until its text changes.
    marked_.at(static_cast<std::size_t>(box)) = false;
}

void WizardPages::LeaveBox(int box)
{
    const auto at = static_cast<std::size_t>(box);
    const float v = static_cast<float>(LeadingNumber(text_.at(at)));
    if (v == 0 && !ZeroAllowed(box))
        return Refuse(box, 100);
    if (v < 0)
        return Refuse(box, 101);
    if (box == kStagesBox && v > 12)
        return Refuse(box, 102);
    if (box == kStagesBox && inputs_.aeration[1] > 0 && v == 1)
        return Refuse(box, 106);
    if (box == kPeakingBox && v < 1)
        return Refuse(box, 103);
    if (box == kPeakingBox && v > 2)
        return Refuse(box, 104);
    const WizardBox& b = BoxOf(box);
    if (b.page != page_)
        return;
    *StoredValue(box) = ToSI(units_, b.conversion, v);
    if (page_ == 10 && inputs_.sewage[5] != 0 && inputs_.sewage[5] < inputs_.sewage[4])
        prompts_.message(kWizardTitle, EntryMessage(105));
}

std::string WizardPages::EntryMessage(int number)
{
    switch (number) {
    case 100: return "Zero values are not permitted.";
    case 101: return "Negative values are not permitted.";
    case 102: return "A maximum of 12 stages is permitted.";
    case 103: return "The peaking factor cannot be less than 1.0";
    case 104: return "The peaking factor cannot exceed 2.0";
    case 105: return "TKN cannot be less than NH3-N.\r\nThe NH3-N value will be used when creating the sewage profile.";
    case 106: return "With an anoxic volume you must have at least 2 stages.";
    // The building divides by the aerated volume and by the settle time.
    case 107: return "The anoxic volume must be less than the total volume.";
    case 108: return "The cycle time must be longer than the idle, fill, react and decant times together.";
    default: return {};
    }
}

bool WizardPages::NextEnabled() const
{
    for (const int box : BoxesOfPage(page_))
        if (!marked_[static_cast<std::size_t>(box)])
            return false;
    return true;
}

bool WizardPages::AerationCheckPasses(float volume, float power, float efficiency)
{
    const float kla = EstimateKLa(power, efficiency, volume);
    if (kla <= 25)
        return true;
    const std::string text = "The setting for power implies a KLa value > 25. It is unlikely that the value will "
                             "exceed 25. The value you entered corresponds to a KLa of " +
                             OneDecimalText(kla) + " Do you wish to change the values on this page?";
    return !prompts_.askYesNo("Activated Sludge Power Settings", text);
}

bool WizardPages::DiscCheckPasses()
{
    const float d = inputs_.contactor[1];
    const auto area = static_cast<float>(3.1415 * d * d / 4);
    if (area <= inputs_.contactor[2])
        return true;
    const float shown = units_.UsUnits() ? units_.SqMetresToSqFeet(area) : area;
    const std::string text = "The setting for disc area is less than the PI r² formula, which would give an area of " +
                             SingleText(shown) + ". Do you wish to change your value for disc area?";
    return !prompts_.askYesNo("RBC Disc Area", text);
}

bool WizardPages::BatchVolumesPass()
{
    const auto& s = inputs_.batch;
    if (s[0] <= s[1]) {
        prompts_.message("", "The maximum volume is less than the minimum volume. You must change this before you can "
                             "proceed.");
        return false;
    }
    if (s[5] - (s[6] + s[7] + s[8] + s[9]) <= 0) {
        prompts_.message(kWizardTitle, EntryMessage(108));
        return false;
    }
    return true;
}

void WizardPages::SetUpSewagePage()
{
    int first = 0;
    switch (inputs_.scheme) {
    case WizardScheme::Primary:
    case WizardScheme::PrimaryActivatedSludge:
    case WizardScheme::PrimaryTricklingFilter: first = inputs_.primaryBasis; break;
    case WizardScheme::ActivatedSludge: first = inputs_.aerationModel; break;
    case WizardScheme::TricklingFilter: first = inputs_.filterBasis; break;
    case WizardScheme::Contactor: first = inputs_.contactorBasis; break;
    case WizardScheme::BatchReactor: first = inputs_.batchModel; break;
    case WizardScheme::BuildMyOwn: break;
    }
    inputs_.basis = first == 0 ? DeterminandBasis::BOD : DeterminandBasis::COD;
    sewageSetUp_ = true;
    // Under BOD the TKN box is hidden and passes.
    if (inputs_.basis == DeterminandBasis::BOD)
        marked_[kTknBox] = true;
}

void WizardPages::MoveTo(int page) { page_ = page; }

WizardStep WizardPages::Next()
{
    using S = WizardScheme;
    const S s = inputs_.scheme;
    int next = page_;
    switch (page_) {
    case 1:
        if (doNotShow_)
            prompts_.wizardSettingOff(false);
        switch (s) {
        case S::BuildMyOwn: return WizardStep::Closed;
        case S::Primary:
        case S::PrimaryActivatedSludge:
        case S::PrimaryTricklingFilter: next = 2; break;
        case S::ActivatedSludge: next = 3; break;
        case S::TricklingFilter: next = 5; break;
        case S::Contactor: next = 7; break;
        case S::BatchReactor: next = 9; break;
        }
        break;
    case 2:
        if (s == S::Primary) {
            next = 10;
        } else if (s == S::PrimaryActivatedSludge) {
            auto& as = disabled_[GroupIndex(WizardOptions::Aeration)];
            if (inputs_.primaryBasis == 0) {
                inputs_.aerationModel = 0;
                as = {true, true, true};
            } else {
                inputs_.aerationModel = 1;
                as = {true, false, false};
            }
            next = 3;
        } else {
            inputs_.filterBasis = inputs_.primaryBasis == 0 ? 0 : 1;
            disabled_[GroupIndex(WizardOptions::Filter)] = {true, true, false};
            next = 5;
        }
        break;
    case 3: {
        const auto& a = inputs_.aeration;
        if (a[1] >= a[0]) {
            prompts_.message(kWizardTitle, EntryMessage(107));
            return WizardStep::Stayed;
        }
        if (!AerationCheckPasses(a[0] - a[1], a[3], a[4]))
            return WizardStep::Stayed;
        next = 4;
        break;
    }
    case 4:
    case 6:
    case 8: next = 10; break;
    case 5: next = 6; break;
    case 7:
        if (!DiscCheckPasses())
            return WizardStep::Stayed;
        next = 8;
        break;
    case 9:
        if (!BatchVolumesPass() || !AerationCheckPasses(inputs_.batch[0], inputs_.batch[3], inputs_.batch[4]))
            return WizardStep::Stayed;
        next = 10;
        break;
    case 10: next = 11; break;
    case 11: return WizardStep::Finish;
    default: return WizardStep::Stayed;
    }
    MoveTo(next);
    if (page_ == 10)
        SetUpSewagePage();
    return WizardStep::Moved;
}

void WizardPages::Previous()
{
    using S = WizardScheme;
    const S s = inputs_.scheme;
    switch (page_) {
    case 2: MoveTo(1); break;
    case 3: MoveTo(s == S::ActivatedSludge ? 1 : 2); break;
    case 4: MoveTo(3); break;
    case 5: MoveTo(s == S::TricklingFilter ? 1 : 2); break;
    case 6: MoveTo(5); break;
    case 7: MoveTo(1); break;
    case 8: MoveTo(7); break;
    case 9: MoveTo(1); break;
    case 10:
        switch (s) {
        case S::Primary: MoveTo(2); break;
        case S::ActivatedSludge:
        case S::PrimaryActivatedSludge: MoveTo(4); break;
        case S::TricklingFilter:
        case S::PrimaryTricklingFilter: MoveTo(6); break;
        case S::Contactor: MoveTo(8); break;
        default: MoveTo(9); break;
        }
        break;
    case 11: MoveTo(10); break;
    default: break;
    }
}

}  // namespace velda::frontend
