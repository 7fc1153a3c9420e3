/*
 * Loads the process types, keeps their connection points in step with the zoom, and works out
 * which picture a process shows. Loading hands a new list to SetTypes, which keeps an unscaled
 * copy of the points; each rescale recomputes the current points from that copy. The free
 * functions hold no state: PictureGroupOf sorts a type code into a group, and the group fixes the
 * range of picture numbers in each style. The first, last, next and offset rules must agree on
 * those ranges.
 */
#include "works/process_types.h"

#include "works/table_values.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace velda::frontend {

namespace {

// An empty name is not "none", so a connector with an empty name counts as present. The lambda
// takes unsigned char because std::tolower is undefined for most negative values.
bool IsNone(const std::string& name)
{
    if (name.size() != 4)
        return false;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "none";
}

std::int16_t Scaled(std::int16_t value, double scale)
{
    // Halves go to the even neighbour (the default rounding mode).
    return static_cast<std::int16_t>(std::nearbyint(value * scale));
}

}  // namespace

bool ProcessTypeInfo::HasInlet(int k) const
{
    // The range test comes first, so a k outside 1 to 3 answers false without indexing the array.
    return k >= 1 && k <= 3 && !IsNone(nameIn[static_cast<std::size_t>(k - 1)]);
}

bool ProcessTypeInfo::HasOutlet(int k) const
{
    return k >= 1 && k <= 3 && !IsNone(nameOut[static_cast<std::size_t>(k - 1)]);
}

void ProcessTypeCatalogue::LoadProcessTypes(SQLite::Database& dialogDb)
{
    types_.clear();
    std::vector<ProcessTypeInfo> loaded;
    SQLite::Statement types(dialogDb,
                            "SELECT ID, Name, NameIn1, NameIn2, NameIn3, NameOut1, NameOut2, NameOut3, "
                            "TypeIn1, TypeIn2, TypeIn3, TypeOut1, TypeOut2, TypeOut3 FROM ProcessType ORDER BY ID");
    SQLite::Statement pictures(dialogDb,
                               "SELECT XIn1, YIn1, XIn2, YIn2, XIn3, YIn3, XOut1, YOut1, XOut2, YOut2, XOut3, YOut3 "
                               "FROM ProcessPicture WHERE ProcessTypeID = ? ORDER BY ID");
    // A value outside its column's type is refused rather than narrowed into another type code or point.
    CellPlace typeRow{"ProcessType", 0, "the process types are not loaded"};
    CellPlace pictureRow{"ProcessPicture", 0, "the process types are not loaded"};
    while (types.executeStep()) {
        ++typeRow.row;
        ProcessTypeInfo info;
        info.typeCode = Int16Of(types.getColumn(0), typeRow);
        info.name = TextOf(types.getColumn(1));
        info.available = true;
        for (int k = 0; k < 3; ++k) {
            const auto i = static_cast<std::size_t>(k);
            info.nameIn[i] = TextOf(types.getColumn(2 + k));
            info.nameOut[i] = TextOf(types.getColumn(5 + k));
            info.typeIn[i] = Int16Of(types.getColumn(8 + k), typeRow);
            info.typeOut[i] = Int16Of(types.getColumn(11 + k), typeRow);
        }
        // One statement serves every type, so it must be reset after the previous type's rows
        // before a new code can be bound.
        pictures.reset();
        pictures.bind(1, info.typeCode);
        pictureRow.row = 0;
        // The count is tested before the step, so a seventeenth row is not fetched and the index
        // below stays under 16.
        while (info.pictureCount < kMaxPicturesPerType && pictures.executeStep()) {
            ++pictureRow.row;
            ProcessPictureInfo& p = info.pictures[static_cast<std::size_t>(info.pictureCount)];
            for (int k = 0; k < 3; ++k) {
                const auto i = static_cast<std::size_t>(k);
                // Points are stored as x, y pairs, inlets first: for k = 1 these are columns 2, 3,
                // 8 and 9, that is XIn2, YIn2, XOut2 and YOut2.
                p.xIn[i] = Int16Of(pictures.getColumn(2 * k), pictureRow);
                p.yIn[i] = Int16Of(pictures.getColumn(2 * k + 1), pictureRow);
                p.xOut[i] = Int16Of(pictures.getColumn(6 + 2 * k), pictureRow);
                p.yOut[i] = Int16Of(pictures.getColumn(7 + 2 * k), pictureRow);
            }
            ++info.pictureCount;
        }
        loaded.push_back(std::move(info));
    }
    SetTypes(std::move(loaded));
}

// The base copy has one entry per type in the same order, because ApplyScale pairs them by index.
// Points changed later through operator[] do not reach it and are lost at the next rescale.
void ProcessTypeCatalogue::SetTypes(std::vector<ProcessTypeInfo> types)
{
    types_ = std::move(types);
    basePictures_.clear();
    for (const ProcessTypeInfo& type : types_)
        basePictures_.push_back(type.pictures);
    scale_ = 1.0;
}

int ProcessTypeCatalogue::FindProcessTypeIndex(std::int16_t typeCode) const
{
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (types_[i].typeCode == typeCode)
            return static_cast<int>(i) + 1;
    return -1;
}

void ProcessTypeCatalogue::RescaleConnectionPoints(double multiplier, double divisor)
{
    scale_ = scale_ * multiplier / divisor;
    // Zoom factors are single-precision values; a product that is 1 but for
    // their rounding is normal view.
    if (std::fabs(scale_ - 1.0) < 1e-6)
        scale_ = 1.0;
    ApplyScale();
}

// Works from the base points, not the current ones, so rounding does not build up. A coordinate of
// 5 at scale 0.5 is 2.5 and becomes 2; back at scale 1 it is 5 again, where doubling the rounded
// value would give 4.
void ProcessTypeCatalogue::ApplyScale()
{
    for (std::size_t t = 0; t < types_.size() && t < basePictures_.size(); ++t)
        for (std::size_t n = 0; n < types_[t].pictures.size(); ++n) {
            const ProcessPictureInfo& base = basePictures_[t][n];
            ProcessPictureInfo& p = types_[t].pictures[n];
            for (std::size_t k = 0; k < 3; ++k) {
                p.xIn[k] = Scaled(base.xIn[k], scale_);
                p.yIn[k] = Scaled(base.yIn[k], scale_);
                p.xOut[k] = Scaled(base.xOut[k], scale_);
                p.yOut[k] = Scaled(base.yOut[k], scale_);
            }
        }
}

// A code not listed gets Other, which has one picture per style: 1 in the classic, 2 in the newer.
PictureGroup PictureGroupOf(std::int16_t typeCode)
{
    switch (typeCode) {
    case 0:
    case 5:
    case 10:
    case 15:
    case 60: return PictureGroup::InfluentInput;
    case 5200:
    case 5300:
    case 5600:
    case 10000:
    case 10050:
    case 10100:
    case 10150:
    case 10200:
    case 10300:
    case 10400:
    case 10425:
    case 10450:
    case 10500:
    case 10550:
    case 10800:
    case 10900:
    case 11000: return PictureGroup::FourWay;
    case 10600:
    case 10650: return PictureGroup::Overflow;
    case 2750:
    case 10700: return PictureGroup::TwoWay;
    default: return PictureGroup::Other;
    }
}

// The newer pictures follow straight after the last classic one, so each newer result is
// LastPictureNumber of the classic style plus 1: 5, 3, 9 or 2.
std::int16_t FirstPictureNumber(std::int16_t typeCode, bool classicSymbols)
{
    if (classicSymbols)
        return 1;
    switch (PictureGroupOf(typeCode)) {
    case PictureGroup::InfluentInput:
    case PictureGroup::FourWay: return 5;
    case PictureGroup::TwoWay: return 3;
    case PictureGroup::Overflow: return 9;
    case PictureGroup::Other: break;
    }
    return 2;
}

// Steps by one and wraps at the end of the style's range; p is taken to be in that style already.
// Other has no case of its own, so its classic picture 1 gives 2, which TurnedPictureNumber brings
// back to 1.
std::int16_t NextPictureNumber(std::int16_t typeCode, std::int16_t p, bool classicSymbols)
{
    const PictureGroup group = PictureGroupOf(typeCode);
    if (classicSymbols) {
        if (group == PictureGroup::TwoWay)
            return p == 1 ? 2 : 1;
        if (group == PictureGroup::Overflow)
            return p == 8 ? 1 : static_cast<std::int16_t>(p + 1);
        return p == 4 ? 1 : static_cast<std::int16_t>(p + 1);
    }
    if (group == PictureGroup::TwoWay)
        return p == 3 ? 4 : 3;
    if (group == PictureGroup::Overflow)
        return p == 12 ? 9 : static_cast<std::int16_t>(p + 1);
    return p == 8 ? 5 : static_cast<std::int16_t>(p + 1);
}

// Equals what StoredPictureOffset gives for the first picture of the same style, such as 9 + 1 =
// 10 for Overflow and 5 + 29997 = 30002 for InfluentInput, so the two must change together.
std::int16_t PictureResourceOffset(std::int16_t typeCode, bool classicSymbols)
{
    if (classicSymbols)
        return 2;
    switch (PictureGroupOf(typeCode)) {
    case PictureGroup::InfluentInput: return 30002;
    case PictureGroup::FourWay: return 6;
    case PictureGroup::Overflow: return 10;
    case PictureGroup::TwoWay:
    case PictureGroup::Other: break;
    }
    return 4;
}

std::int16_t PictureNumberOffset(std::int16_t typeCode, std::int16_t p, bool classicSymbols)
{
    if (!classicSymbols && PictureGroupOf(typeCode) == PictureGroup::InfluentInput)
        return static_cast<std::int16_t>(p + 29997);
    return static_cast<std::int16_t>(p + 1);
}

// The codes listed have one format in both styles; for the rest the style decides.
PictureFormat PictureResourceFormat(std::int16_t typeCode, bool classicSymbols)
{
    switch (typeCode) {
    case 100:
    case 150:
    case 200:
    case 300:
    case 400:
    case 500:
    case 600:
    case 700:
    case 750:
    case 800:
    case 850:
    case 860:
    case 870:
    case 880:
    case 890:
    case 900:
    case 910:
    case 1100:
    case 1200:
    case 1300:
    case 4100:
    case 4200:
    case 4300:
    case 4400:
    case 4500:
    case 4600:
    case 4700:
    case 4800:
    case 4900:
    case 5200:
    case 5300:
    case 5400:
    case 5500:
    case 5600:
    case 5700:
    case 5800:
    case 5900:
    case 6000:
    case 6100:
    case 6200:
    case 6250:
    case 6300:
    case 6400:
    case 6500: return PictureFormat::Bitmap;
    case 5000:
    case 5100: return PictureFormat::Icon;
    default: return classicSymbols ? PictureFormat::Icon : PictureFormat::Bitmap;
    }
}

// The style option is both read and corrected here: FourWay picture 6 with classicSymbols true
// sets it to false and gives offset 7.
std::int16_t StoredPictureOffset(std::int16_t typeCode, std::int16_t p, bool& classicSymbols)
{
    const PictureGroup group = PictureGroupOf(typeCode);
    // The pictures of the classic style are numbered from 1 to this.
    int lastClassic = 4;
    if (group == PictureGroup::Overflow)
        lastClassic = 8;
    else if (group == PictureGroup::TwoWay)
        lastClassic = 2;
    if (group == PictureGroup::Other) {
        if (classicSymbols && p == 2)
            classicSymbols = false;
        else if (!classicSymbols && p == 1)
            classicSymbols = true;
    } else if (classicSymbols && p > lastClassic) {
        classicSymbols = false;
    } else if (!classicSymbols && p <= lastClassic) {
        classicSymbols = true;
    }

    // Tested after the correction above, so the offset follows the style the number belongs to.
    if (classicSymbols)
        return static_cast<std::int16_t>(p + 1);
    switch (group) {
    case PictureGroup::InfluentInput: return static_cast<std::int16_t>(p + 29997);
    case PictureGroup::Other: return static_cast<std::int16_t>(p + 2);
    case PictureGroup::FourWay:
    case PictureGroup::Overflow:
    case PictureGroup::TwoWay: break;
    }
    return static_cast<std::int16_t>(p + 1);
}

// Overflow has 8 classic pictures but 4 newer ones, 9 to 12, which is why PictureInStyle has to
// cycle.
std::int16_t LastPictureNumber(std::int16_t typeCode, bool classicSymbols)
{
    switch (PictureGroupOf(typeCode)) {
    case PictureGroup::InfluentInput:
    case PictureGroup::FourWay: return classicSymbols ? 4 : 8;
    case PictureGroup::Overflow: return classicSymbols ? 8 : 12;
    case PictureGroup::TwoWay: return classicSymbols ? 2 : 4;
    case PictureGroup::Other: break;
    }
    return classicSymbols ? 1 : 2;
}

bool IsClassicPicture(std::int16_t typeCode, std::int16_t pictureNumber)
{
    return pictureNumber <= LastPictureNumber(typeCode, true);
}

std::int16_t PictureInStyle(std::int16_t typeCode, std::int16_t pictureNumber, bool classicSymbols)
{
    const bool classic = IsClassicPicture(typeCode, pictureNumber);
    if (classic == classicSymbols)
        return pictureNumber;
    const int from = FirstPictureNumber(typeCode, classic);
    const int place = std::max(pictureNumber - from, 0);
    const int first = FirstPictureNumber(typeCode, classicSymbols);
    const int count = LastPictureNumber(typeCode, classicSymbols) - first + 1;
    // Classic Overflow picture 6 is at place 5; the newer style has four pictures, so 5 % 4 = 1
    // and the answer is 9 + 1 = 10. Going back from 10 gives 2, so a change of style cannot always
    // be undone.
    return static_cast<std::int16_t>(first + place % std::max(count, 1));
}

std::int16_t PictureOffsetOf(std::int16_t typeCode, std::int16_t pictureNumber)
{
    // The local variable takes the reference argument, so no caller's option changes; as it
    // already fits the number, StoredPictureOffset has nothing to switch.
    bool classic = IsClassicPicture(typeCode, pictureNumber);
    return StoredPictureOffset(typeCode, pictureNumber, classic);
}

std::int16_t TurnedPictureNumber(std::int16_t typeCode, std::int16_t pictureNumber, int pictureCount)
{
    const bool classic = IsClassicPicture(typeCode, pictureNumber);
    const std::int16_t first = FirstPictureNumber(typeCode, classic);
    // With 10 pictures held, newer Overflow runs from 9 to 10, and turning 10 gives 11, which goes
    // back to 9. With 2 held, newer TwoWay picture 3 has nothing to turn to and stays.
    const int last = std::min<int>(LastPictureNumber(typeCode, classic), pictureCount);
    if (first > last)
        return pictureNumber;
    const std::int16_t next = NextPictureNumber(typeCode, pictureNumber, classic);
    return next < first || next > last ? first : next;
}

std::filesystem::path SymbolPictureFile(const std::filesystem::path& symbolsFolder, int resource)
{
    // Type 10000 with picture 6 has offset 7, so its file is 10007.svg.
    return symbolsFolder / (std::to_string(resource) + ".svg");
}

}  // namespace velda::frontend
