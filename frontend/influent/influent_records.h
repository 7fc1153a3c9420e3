#pragma once
// The records of the works' inputs: the kinds of profile (their tags, extensions
// and columns), one profile record, and the kinds of input a flowsheet process
// stands for.

#include "works/flowsheet_lists.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace velda::frontend {

// The kind of a profile file, stored as the input's Units.
enum class InfluentFileType : std::int16_t {
    Inf = 0,
    Bod = 1,
    Cod = 2,
    Rai = 3,
    Aox = 10,
    Ind = 20,
    Adm = 30,
    Gas = 40,
    Food = 50,
};

// The kind of an input, named as the stream it feeds: a liquid influent, a gas
// influent or a rainfall input. The kind is a property of the process type.
enum class InfluentSourceKind : std::int16_t {
    Liquid = stream_kind::Liquid,
    Gas = stream_kind::Gas,
    Rainfall = stream_kind::Rainfall,
};

inline constexpr int StandardCount = 44;
inline constexpr int IndustrialCount = 20;
inline constexpr int DigestionCount = 26;

// One time point of a profile. Every value but the time is single precision, as
// the files and the engine's feed blocks hold them.
struct InfluentRecord {
    double Time = 0;
    float Flow = 0;
    float Temperature = 0;
    float pH = 0;
    std::array<float, StandardCount> standard{};  // standard determinands 1 to 44 at [0] to [43]
    std::array<float, IndustrialCount> ind{};     // Ind1 to Ind20
    std::array<float, DigestionCount> adm{};      // ADM1 to ADM26

    // Standard determinand n, 1 to 44, as the tables number them.
    float& Standard(int n) { return standard[static_cast<std::size_t>(n - 1)]; }
    float Standard(int n) const { return standard[static_cast<std::size_t>(n - 1)]; }

    bool operator==(const InfluentRecord&) const = default;
};

// Where a profile value goes in a record.
enum class ProfileField : std::uint8_t { Flow, Temperature, pH, Standard, Industrial, Digestion };

struct ProfileColumn {
    ProfileField field;
    std::uint8_t number = 0;  // 1-based within its group for Standard, Industrial and Digestion
};

struct ProfileKindInfo {
    InfluentFileType type;
    std::string_view tag;        // compared with the end of a file name
    std::string_view extension;  // appended by the writer
    bool headerLine;             // the first line holds the kind's code
    bool neutralDefaults;        // records start from pH 7 and no standard determinands
};

// The kind of a code; an unknown code is handled as kind Inf, but has no extension.
const ProfileKindInfo& KindInfo(std::int16_t units);
bool IsKnownKind(std::int16_t units);

// The columns of a line after Time, in file order (Flow and Temperature first).
std::span<const ProfileColumn> ProfileColumns(std::int16_t units);
// The value of a record that a column stands for.
float* ProfileSlot(InfluentRecord& record, ProfileColumn column);
// Values per line, Time included.
int ValuesPerLine(std::int16_t units);

// The kinds whose profiles carry industrial compounds: their feeds are marked and
// their runs use the compounds.
inline bool CarriesCompounds(std::int16_t units)
{
    return units == static_cast<std::int16_t>(InfluentFileType::Aox) ||
           units == static_cast<std::int16_t>(InfluentFileType::Ind);
}

// The kinds whose profiles give the digestion components (elements 68 to 93) as well.
inline bool CarriesDigestionComponents(std::int16_t units) { return units == 30 || units == 50; }

// The caption of a kind in messages ("BOD profile").
std::string_view KindTag(std::int16_t units);

}  // namespace velda::frontend
