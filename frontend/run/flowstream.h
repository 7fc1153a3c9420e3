#pragma once
// The stream of every link: which units the link joins and what it carries
// (the link fields the flowsheet keeps), how its results are reported, and its
// initial and current values for a run. Values are held in SI units whatever
// the person sees: m³/h, mm/h or kg/h by the kind of stream, °C, mg/l.

#include "works/flowsheet_lists.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velda::frontend {

inline constexpr int DeterminandCount = 44;
inline constexpr int CompoundCount = 20;
inline constexpr int AdmCount = 26;
inline constexpr int TotalsCount = 8;

// A fixed array numbered from 1, as the determinand, compound and ADM tables are.
template <class T, int N>
class Numbered {
public:
    static constexpr int Count = N;
    T& operator[](int number) { return values_.at(static_cast<std::size_t>(number - 1)); }
    const T& operator[](int number) const { return values_.at(static_cast<std::size_t>(number - 1)); }
    void fill(const T& value) { values_.fill(value); }
    bool operator==(const Numbered&) const = default;

private:
    std::array<T, N> values_{};
};

// The numbers of the standard determinands that the code names.
namespace determinand {
inline constexpr int SolPO4 = 12;
inline constexpr int MeOH = 24;  // the first of those that a row with a Null pH lacks
inline constexpr int Alkalinity = 26;
inline constexpr int sorgpo4 = 43;
}  // namespace determinand

// The column of both stream tables that stores determinand k (1 to 44).
std::string_view DeterminandColumn(int k);
// The totals in their order: TotalSS ... TotalN; also the columns of their report flags.
std::string_view TotalsColumn(int t);

// One value set of a stream. MeanFlow is kept in double precision: it is the
// running mean over every interval of the run.
struct StreamValues {
    float Flow = 0;
    double MeanFlow = 0;
    std::int32_t MeanFlowCount = 0;
    float Temperature = 0;
    float pH = 0;
    Numbered<float, DeterminandCount> Component;
    Numbered<float, CompoundCount> Ind;
    Numbered<float, AdmCount> ADM;

    bool operator==(const StreamValues&) const = default;
};

// Flags read as booleans: 0 off, anything else on; defaults use -1 for on.
struct StreamReportSettings {
    std::int16_t Profile = 0;
    std::int16_t ResultsChannel = 0;
    std::int16_t InSimGraph = 0;
    std::int16_t GraphWindow = 0;
    std::int16_t GraphFormView = 0;
    std::string GraphFlowScaleFactor;
    std::int16_t GraphMaxYScale = 0;
    float GraphFormX = 0;
    float GraphFormY = 0;
    float GraphFormHeight = 0;
    float GraphFormWidth = 0;
    std::int16_t GraphFormState = 0;
    std::int16_t Flow = 0;
    std::int16_t Temperature = 0;
    std::int16_t pH = 0;
    Numbered<std::int16_t, TotalsCount> Totals;
    Numbered<std::int16_t, DeterminandCount> Component;
    Numbered<std::int16_t, CompoundCount> Ind;
    Numbered<std::int16_t, AdmCount> ADM;

    bool operator==(const StreamReportSettings&) const = default;
};

// Value set 0 holds the initial values of the run, set 1 the current values
// during it and the end values after it.
inline constexpr int InitialValues = 0;
inline constexpr int CurrentValues = 1;

struct Flowstream {
    FlowstreamLink link;
    StreamReportSettings Report;
    std::array<StreamValues, 2> Values{};

    std::int16_t ID() const noexcept { return link.id; }
    bool Live() const noexcept { return !link.deleted; }
    std::int16_t Kind() const noexcept { return link.streamType; }
};

// One record per link, at the link's position in the flowsheet's list.
using Flowstreams = PositionList<Flowstream>;

// What the defaults of a stream depend on.
struct StreamDefaults {
    float ambientTemperature = 0;  // the run's, °C
    bool codBasis = false;
    bool usUnits = false;
    bool compoundsInUse = false;
};

// The defaults of a new run: both value sets empty but for the ambient
// temperature and pH 7, and the default reporting (results saved, flow, total
// SS, ammonia and nitrate reported, total BOD or COD by the basis). The results
// channel, the graph window and its place are left as they are, and the
// compound report flags too while compounds are not in use.
void ResetStream(Flowstream& stream, const StreamDefaults& defaults);

}  // namespace velda::frontend
