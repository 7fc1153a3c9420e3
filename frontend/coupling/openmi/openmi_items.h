#pragma once
// The exchange items that the open works offers an OpenMI composition: every
// influent takes 29 quantities, every stream gives the same 29, and every
// stage of an activated-sludge unit on one of the IWA models and of a final
// settler gives its state variables. Here are their identifiers, units and
// dimensions, the order of their indices, how a stream's value is made up
// from its columns, and the conversions between the front end's units and SI.

#include "coupling/openmi/openmi_support.h"
#include "coupling/rqm_files.h"
#include "influent/openmi_quantities.h"
#include "run/flowstream.h"
#include "units/framework/unit_ids.h"
#include "works/flowsheet_lists.h"

#include <optional>
#include <string_view>

namespace velda::frontend::openmi {

// The 23 fraction constants of the COD, nitrogen and phosphorus splits, the influent's own.
using FractionConstants = OpenMIFractions;

inline constexpr int kStreamQuantities = 29;
// What the unit getter and the wrapper both take for "no value".
inline constexpr double kMissingValue = -999;

// Quantity 0 to 28 of the influents and streams.
CQuantity StreamQuantity(int number);
// The family of quantities a unit offers per stage (1 to 4), 0 for none.
int UnitFamily(ProcessTypeCode typeCode, std::int16_t model);
int FamilySize(int family);
// Quantity 1 to FamilySize of a family; its output number is 100 + that position.
CQuantity FamilyQuantity(int family, int position);

int InputItemCount(const PositionList<FlowsheetProcess>& processes);
int OutputItemCount(const PositionList<FlowsheetProcess>& processes, const Flowstreams& streams);
// Item index (from 0) of the catalogue, with the record the component keeps of
// it; none for an index outside the catalogue.
std::optional<ExchangeItem> InputItem(const PositionList<FlowsheetProcess>& processes, int index, RecordData& record);
std::optional<ExchangeItem> OutputItem(const PositionList<FlowsheetProcess>& processes, const Flowstreams& streams,
                                       int index, RecordData& record);
// The output number of a unit item's quantity (101 onward); 0 when the family has none of that ID.
std::int16_t UnitOutputNumber(int family, std::string_view quantity);

// Whether the quantity is alkalinity (a stream's "SALK", a unit's "ALK").
bool IsAlkalinity(std::string_view quantity);
// A quantity of a stream's value set, in the front end's units.
double StreamQuantityValue(const StreamValues& values, std::string_view quantity, const FractionConstants& f);
// From the front end's units to SI (the missing value stays as it is), and back.
double ToSI(std::string_view quantity, double value);
double FromSI(std::string_view quantity, double value);
// Why an influent cannot take the value (SI) of the quantity: a flow or a concentration
// below 0, a temperature outside liquid water's, or a value beyond the single precision its
// record holds; "" when it can.
std::string InputValueRefusal(std::string_view quantity, double value);

}  // namespace velda::frontend::openmi
