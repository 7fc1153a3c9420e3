#pragma once
// The Sankey view of a finished run: every link's line drawn with a width
// that grows with a quantity of its stream over the run (flow, a load or
// concentration of a main determinand, temperature or pH), the greatest 25
// pixels wide, linear or by the logarithm of the ratio to the least.

#include "run/flowstream.h"
#include "run/stream_results.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace velda::frontend {

namespace sankey_item {
inline constexpr int Flow = 0;
inline constexpr int BOD = 10;
inline constexpr int COD = 20;
inline constexpr int TSS = 30;
inline constexpr int NH3 = 40;
inline constexpr int NO3 = 50;
inline constexpr int TN = 60;
inline constexpr int PO4 = 70;
inline constexpr int Temperature = 80;
inline constexpr int PH = 90;
inline constexpr int Reset = 110;
inline constexpr int Options = 250;
}  // namespace sankey_item

// The value sum V (the flow sum for the flow, else the sum of Q x the
// record's quantity) and the flow sum F of a profile, record 1 included.
void ProfileTotals(double& valueSum, double& flowSum, const std::vector<ProfileRecord>& profile, int code);

// What the widths of a drawing stand for: the greatest and least positive link
// values, each as a mean over its link's records (the flow in m3/h, a load in
// g/h, a concentration flow-weighted), so that a width can be read as a value.
struct SankeyScale {
    int code = sankey_item::Reset;
    int linksRead = 0;  // the links whose saved results were read
    bool linear = true;
    bool concentration = true;
    double greatest = 0;  // drawn 25 pixels wide
    double least = 0;
    // The key reads the widths in US units (flow in MGD, loads in lb/h, temperature in °F).
    bool usUnits = false;
};

// The key drawn beside a Sankey view: its title and a few widths in pixels, each
// with the value it stands for ("749 m³/h", "4.75 MGD" with US units). No rows for Reset.
struct SankeyKey {
    std::string title;
    std::vector<std::pair<double, std::string>> rows;
};
SankeyKey SankeyKeyOf(const SankeyScale& scale);

struct SankeyPorts {
    // Reads a link's saved profile without a message: true when read.
    std::function<bool(std::int16_t linkId, std::vector<ProfileRecord>& profile)> readProfile;
    // Shows the link's segments at the thickness (0 hides them).
    std::function<void(double thickness, std::int32_t linkId)> setLineThickness;
    std::function<void(const std::string& text)> statusText;
    std::function<void(float percent)> progress;
    // Shows the drawing's key, or takes it away (a key without rows: Reset).
    std::function<void(const SankeyKey& key)> showKey;
    // Told when no link has the quantity to draw (none of the run's saved results
    // carry it, or none could be read), with how many links had results read.
    std::function<void(const std::string& quantity, int linksRead)> nothingDrawn;
};

// The widths of the links by position (element 0 unused), scaled so that the
// greatest is 25; all 0 when no link has a positive value. The scale, when
// asked, says what they stand for.
std::vector<double> SankeyWidths(const Flowstreams& streams, int code, bool linear, bool concentration,
                                 const SankeyPorts& ports, SankeyScale* scale = nullptr);

// Computes the widths and redraws every live link; when no link has a
// positive value no line changes. Reset gives every live link width 1.
void DrawSankey(const Flowstreams& streams, int code, bool linear, bool concentration, const SankeyPorts& ports,
                bool usUnits = false);

}  // namespace velda::frontend
