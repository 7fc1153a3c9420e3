#pragma once
// The process-type catalogue: for every ProcessTypeCode its name, its up to
// three inlets and outlets with their names and stream kinds, and the
// connection points of each of its symbol pictures. It is read once at start-up
// from the dialog database; only its connection points change afterwards, with
// the zoom of the open works. Beside it, the rules that turn a type code and a
// picture number into the symbol picture drawn, in the classic or the newer
// style of symbols.

#include <SQLiteCpp/Database.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {

constexpr int kMaxPicturesPerType = 16;

struct ProcessPictureInfo {
    std::array<std::int16_t, 3> xIn{};
    std::array<std::int16_t, 3> yIn{};
    std::array<std::int16_t, 3> xOut{};
    std::array<std::int16_t, 3> yOut{};
};

struct ProcessTypeInfo {
    std::string name;
    std::int16_t typeCode = 0;
    // Set for every type when loaded; while it is clear the type may not be dropped.
    bool available = true;
    std::array<std::string, 3> nameIn;
    std::array<std::string, 3> nameOut;
    std::array<std::int16_t, 3> typeIn{};
    std::array<std::int16_t, 3> typeOut{};
    std::int16_t pictureCount = 0;
    std::array<ProcessPictureInfo, kMaxPicturesPerType> pictures{};

    // A connector whose name is "none" (in any case) does not exist. k is 1-3.
    bool HasInlet(int k) const;
    bool HasOutlet(int k) const;
};

class ProcessTypeCatalogue {
public:
    // Replaces the catalogue with the ProcessType rows in ascending ID and the
    // first 16 ProcessPicture rows of each; a failure (SQLite::Exception) reaches
    // the caller, and the catalogue is then left empty.
    void LoadProcessTypes(SQLite::Database& dialogDb);

    int count() const noexcept { return static_cast<int>(types_.size()); }
    // Positions 1 to count().
    const ProcessTypeInfo& operator[](int position) const { return types_.at(static_cast<std::size_t>(position - 1)); }
    ProcessTypeInfo& operator[](int position) { return types_.at(static_cast<std::size_t>(position - 1)); }

    // The position of the first entry with that code; -1 when there is none.
    int FindProcessTypeIndex(std::int16_t typeCode) const;

    // Scales the connection points by multiplier / divisor. The points are
    // always the loaded ones times the accumulated scale, rounded to the
    // nearest integer with halves to the even neighbour, so that zooming out
    // and back in puts every point where it was.
    void RescaleConnectionPoints(double multiplier, double divisor = 1.0);
    double scale() const noexcept { return scale_; }

    // Replaces the catalogue with these types, their points taken as at scale 1.
    void SetTypes(std::vector<ProcessTypeInfo> types);

private:
    void ApplyScale();

    std::vector<ProcessTypeInfo> types_;
    // The points of each type's pictures as loaded, at scale 1.
    std::vector<std::array<ProcessPictureInfo, kMaxPicturesPerType>> basePictures_;
    double scale_ = 1.0;
};

// The groups of type codes whose pictures are numbered alike.
enum class PictureGroup { InfluentInput, FourWay, Overflow, TwoWay, Other };
PictureGroup PictureGroupOf(std::int16_t typeCode);

enum class PictureFormat : std::int16_t { Bitmap = 0, Icon = 1 };

// Picture number of a new process of the type.
std::int16_t FirstPictureNumber(std::int16_t typeCode, bool classicSymbols);
// The next picture number when a symbol is turned.
std::int16_t NextPictureNumber(std::int16_t typeCode, std::int16_t pictureNumber, bool classicSymbols);
// Offset (added to the type code) of the first picture of a new process.
std::int16_t PictureResourceOffset(std::int16_t typeCode, bool classicSymbols);
// Offset of a picture when a symbol is turned.
std::int16_t PictureNumberOffset(std::int16_t typeCode, std::int16_t pictureNumber, bool classicSymbols);
PictureFormat PictureResourceFormat(std::int16_t typeCode, bool classicSymbols);
// Offset of a picture number stored with a works. A number that belongs to the
// other style of symbols switches the option to that style first, so that a
// works is drawn in the style it was saved in.
std::int16_t StoredPictureOffset(std::int16_t typeCode, std::int16_t pictureNumber, bool& classicSymbols);

// The offset of picture number p of the type, whichever style p belongs to:
// the one rule by which a process's picture is drawn and its connection
// points are taken from the p-th picture of the catalogue.
std::int16_t PictureOffsetOf(std::int16_t typeCode, std::int16_t pictureNumber);
// The last picture number of the type in a style (the first is FirstPictureNumber).
std::int16_t LastPictureNumber(std::int16_t typeCode, bool classicSymbols);
// Picture p is one of the classic style.
bool IsClassicPicture(std::int16_t typeCode, std::int16_t pictureNumber);
// Picture p in the style asked for: p itself when it is of that style, else the
// picture of the same place (the same turn) in that style, counted from each
// style's first picture and cycling where the style has fewer.
std::int16_t PictureInStyle(std::int16_t typeCode, std::int16_t pictureNumber, bool classicSymbols);
// The picture a symbol turns to from p: the next of p's own style, cycling
// over the pictures of that style that the catalogue holds (pictureCount);
// p itself when the catalogue holds none of that style.
std::int16_t TurnedPictureNumber(std::int16_t typeCode, std::int16_t pictureNumber, int pictureCount);

// The resource number of a picture: type code + offset.
inline int PictureResource(std::int16_t typeCode, std::int16_t offset) { return typeCode + offset; }
// The file that draws a picture resource: <symbols folder>/<resource>.svg.
std::filesystem::path SymbolPictureFile(const std::filesystem::path& symbolsFolder, int resource);

}  // namespace velda::frontend
