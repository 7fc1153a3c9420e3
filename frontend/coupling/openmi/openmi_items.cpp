/*
 * Works out the exchange-item catalogue afresh from the process and stream lists at each request
 * and stores none of it. An index is counted down through the entries that offer items, processes
 * before streams, until it falls inside one, and a record is filled that leads back to that entry.
 * The counting and the fetching functions must skip the same entries and use the same sizes, or a
 * count would promise indices that give no item. The remaining functions convert values between
 * the front end's units and SI and check incoming ones.
 */
#include "coupling/openmi/openmi_items.h"

#include "coupling/coupling_text.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace velda::frontend::openmi {

namespace {

enum class Kind { Concentration, Flow, Alkalinity, Temperature };

struct QuantityRow {
    const char* id;
    const char* description;
    Kind kind = Kind::Concentration;
};

// The row's place is the quantity's number, and both item functions derive it from the index, so
// moving a row renumbers the catalogue. Rows without a kind are concentrations.
constexpr std::array<QuantityRow, kStreamQuantities> kStreamRows{{
    {"Q", "Flow", Kind::Flow},
    {"COD", "Total COD"},
    {"SA", "Volatile fatty acid as COD"},
    {"SS", "Soluble degradable COD"},
    {"SI", "Soluble nondegradable COD"},
    {"XS", "Particulate degradable COD"},
    {"XI", "Particulate nondegradable COD"},
    {"sCOD", "Soluble COD"},
    {"pCOD", "Particulate COD"},
    {"BOD", "BOD5"},
    {"sBOD", "Soluble BOD"},
    {"pBOD", "Particulate BOD"},
    {"TSS", "Suspended solids"},
    {"VSS", "Volatile suspended solids"},
    {"NVSS", "Nonvolatile suspended solids"},
    {"SNH", "Ammonia"},
    {"SNO", "Nitrate"},
    {"SNS", "Soluble degradable organic N"},
    {"SNI", "Soluble nondegradable organic N"},
    {"XNS", "Particulate degradable organic N"},
    {"XNI", "Particulate nondegradable organic N"},
    {"SPO4", "Phosphate"},
    {"SPS", "Soluble degradable organic P"},
    {"SPI", "Soluble nondegradable organic P"},
    {"XPS", "Particulate degradable organic P"},
    {"XPI", "Particulate nondegradable organic P"},
    {"SO2", "Dissolved oxygen"},
    {"SALK", "Alkalinity", Kind::Alkalinity},
    {"T", "Temperature", Kind::Temperature},
}};

// The unit families. Alkalinity is one quantity whoever gives it: the same
// unit, dimension and scaling for a unit's "ALK" as for a stream's "SALK".
const std::array<std::vector<const char*>, 4> kFamilies{{
    {"SS", "SI", "XS", "XI", "SNH", "SNO", "SO2", "XH", "XA"},
    {"SA", "SS", "SI", "XS", "XI", "TSS", "SNH", "SNO", "SPO4", "SO2", "ALK", "XH", "XA"},
    {"SS", "SI", "XS", "XI", "TSS", "SNH", "SNO", "SO2", "ALK", "XH", "XA"},
    {"TSS"},
}};

constexpr ProcessTypeCode kActivatedSludge = 500;
constexpr ProcessTypeCode kFinalSettler = 700;

// The match is exact, including case: "snh" finds no row. The null result has to be checked
// wherever the ID comes from outside the tables.
const QuantityRow* StreamRow(std::string_view id)
{
    for (const QuantityRow& row : kStreamRows)
        if (id == row.id)
            return &row;
    return nullptr;
}

// Each unit is already SI, hence the factor 1 and offset 0; the scaling itself is done by ToSI
// before a value is handed out. The dimension's powers go by place: length, mass, time, current,
// temperature, molarity. A concentration is therefore -3 and 1, a flow 3, 0 and -1.
CQuantity MakeQuantity(const char* id, const char* description, Kind kind)
{
    CQuantity q;
    q.ID = id;
    q.Description = description;
    switch (kind) {
    case Kind::Concentration:
        q.Unit.Unit("kg/m³", 1, 0, "Kilograms per cubic metre");
        q.Dimension.SetAll(-3, 1);
        break;
    case Kind::Flow:
        q.Unit.Unit("m³/s", 1, 0, "Cubic metres per second");
        q.Dimension.SetAll(3, 0, -1);
        break;
    case Kind::Alkalinity:
        q.Unit.Unit("M/m³", 1, 0, "Moles per cubic metre");
        q.Dimension.SetAll(-3, 0, 0, 0, 0, 1);
        break;
    case Kind::Temperature:
        q.Unit.Unit("K", 1, 0, "Kelvin");
        q.Dimension.SetAll(0, 0, 0, 0, 1);
        break;
    }
    return q;
}

// A process with no stage number set still counts as one stage, so its items are not lost from the
// catalogue.
int Stages(const FlowsheetProcess& process) { return process.numberOfStages > 0 ? process.numberOfStages : 1; }

// Shared by InputItemCount and InputItem, which keeps the count and the indices in step.
bool OffersInputs(const FlowsheetProcess& process)
{
    return !process.deleted && (process.typeCode == 0 || process.typeCode == 5 || process.typeCode == 15);
}

// Call it only once the item's quantity and element are set, as their IDs are copied here. The
// record is reset first so that nothing from an earlier use survives. The position is that in the
// process list or the stream list, and the type tells which.
void Remember(RecordData& record, ValueKind type, int position, int stage, const ExchangeItem& item)
{
    record = RecordData{};
    record.iType = type;
    record.iUnit = static_cast<std::int16_t>(position);
    record.iStage = static_cast<std::int16_t>(stage);
    record.sParameter = item.Quantity.ID;
    record.sLabel = item.Element.ID;
    record.fSIMult = 1;
    record.fSIOffset = 0;
}

}  // namespace

bool IsAlkalinity(std::string_view id) { return SameTextNoCase(id, "SALK") || SameTextNoCase(id, "ALK"); }

CQuantity StreamQuantity(int number)
{
    if (number < 0 || number >= kStreamQuantities)
        return {};
    const QuantityRow& row = kStreamRows[static_cast<std::size_t>(number)];
    return MakeQuantity(row.id, row.description, row.kind);
}

// A final settler gets its family whatever its model is, while an activated-sludge unit gets one
// only for the listed models: 12 gives family 1, 26 gives 2, 30 gives 3, and 28 gives 0, which
// offers nothing.
int UnitFamily(ProcessTypeCode typeCode, std::int16_t model)
{
    if (typeCode == kFinalSettler)
        return 4;
    if (typeCode != kActivatedSludge)
        return 0;
    if (model >= 10 && model <= 13)
        return 1;
    if (model >= 24 && model <= 27)
        return 2;
    return model == 30 ? 3 : 0;
}

// Any number outside 1 to 4 has size 0. The functions that index the table rely on this to stay
// inside it.
int FamilySize(int family)
{
    return family >= 1 && family <= 4 ? static_cast<int>(kFamilies[static_cast<std::size_t>(family - 1)].size()) : 0;
}

CQuantity FamilyQuantity(int family, int position)
{
    if (position < 1 || position > FamilySize(family))
        return {};
    const char* id = kFamilies[static_cast<std::size_t>(family - 1)][static_cast<std::size_t>(position - 1)];
    if (std::string_view(id) == "XH")
        return MakeQuantity(id, "Heterotrophs", Kind::Concentration);
    if (std::string_view(id) == "XA")
        return MakeQuantity(id, "Autotrophs", Kind::Concentration);
    if (std::string_view(id) == "ALK")
        return MakeQuantity(id, "Alkalinity", Kind::Alkalinity);
    const QuantityRow* row = StreamRow(id);
    // The row is used without a null check, so an ID added to a family needs either a stream row
    // of the same spelling or a branch of its own above.
    return MakeQuantity(id, row->description, row->kind);
}

std::int16_t UnitOutputNumber(int family, std::string_view quantity)
{
    // The place in the family fixes the number: "ALK" is 11th in family 2 and gives 111, but 9th
    // in family 3 and gives 109. Reordering a family therefore changes which unit output is read.
    for (int p = 1; p <= FamilySize(family); ++p)
        if (SameTextNoCase(kFamilies[static_cast<std::size_t>(family - 1)][static_cast<std::size_t>(p - 1)], quantity))
            return static_cast<std::int16_t>(100 + p);
    return 0;
}

int InputItemCount(const PositionList<FlowsheetProcess>& processes)
{
    int count = 0;
    for (const FlowsheetProcess& process : processes)
        count += OffersInputs(process) ? kStreamQuantities : 0;
    return count;
}

// As an example, a three-stage unit of family 1 gives 3 x 9 = 27 items, a one-stage settler 1 and
// two live streams 58, together 86. A process of family 0 adds nothing.
int OutputItemCount(const PositionList<FlowsheetProcess>& processes, const Flowstreams& streams)
{
    int count = 0;
    for (const FlowsheetProcess& process : processes)
        if (!process.deleted)
            count += Stages(process) * FamilySize(UnitFamily(process.typeCode, process.model));
    for (const Flowstream& stream : streams)
        count += stream.Live() ? kStreamQuantities : 0;
    return count;
}

std::optional<ExchangeItem> InputItem(const PositionList<FlowsheetProcess>& processes, int index, RecordData& record)
{
    if (index < 0)
        return std::nullopt;
    // Index 30 gives 30 / 29 = 1 influent to pass over and 30 % 29 = 1 as the quantity, so it is
    // the "COD" of the second influent. Processes that offer no inputs do not use up the count,
    // yet they keep their list position, which is what the record stores.
    int influent = index / kStreamQuantities;
    for (int p = 1; p <= processes.count(); ++p) {
        const FlowsheetProcess& process = processes[p];
        if (!OffersInputs(process))
            continue;
        if (influent-- > 0)
            continue;
        ExchangeItem item;
        item.Quantity = StreamQuantity(index % kStreamQuantities);
        item.Element.ID = item.Element.Description = process.name;
        Remember(record, ValueKind::Unit, p, 1, item);
        return item;
    }
    return std::nullopt;
}

std::optional<ExchangeItem> OutputItem(const PositionList<FlowsheetProcess>& processes, const Flowstreams& streams,
                                       int index, RecordData& record)
{
    if (index < 0)
        return std::nullopt;
    int left = index;
    for (int p = 1; p <= processes.count(); ++p) {
        const FlowsheetProcess& process = processes[p];
        if (process.deleted)
            continue;
        const int family = UnitFamily(process.typeCode, process.model);
        const int size = FamilySize(family);
        // A process of size 0 always passes this test, since the remaining index is never
        // negative. That is what keeps the divisions by size below from dividing by zero.
        if (left >= Stages(process) * size) {
            left -= Stages(process) * size;
            continue;
        }
        // Quantities run fastest, then stages. With 9 quantities and two stages, a remainder of 10
        // gives stage 10 / 9 + 1 = 2 and quantity 10 % 9 + 1 = 2, "SI" in family 1.
        const int stage = left / size + 1;
        ExchangeItem item;
        item.Quantity = FamilyQuantity(family, left % size + 1);
        item.Element.ID = item.Element.Description = process.name + ": Stage " + std::to_string(stage);
        Remember(record, ValueKind::Unit, p, stage, item);
        return item;
    }
    for (int s = 1; s <= streams.count(); ++s) {
        const Flowstream& stream = streams[s];
        if (!stream.Live())
            continue;
        if (left >= kStreamQuantities) {
            left -= kStreamQuantities;
            continue;
        }
        ExchangeItem item;
        item.Quantity = StreamQuantity(left);
        item.Element.ID = item.Element.Description = stream.link.name;
        Remember(record, ValueKind::Stream, s, 1, item);
        return item;
    }
    return std::nullopt;
}

double StreamQuantityValue(const StreamValues& v, std::string_view q, const FractionConstants& f)
{
    // The influent's own definitions, so that a value read here and handed to an influent
    // sets exactly what it holds.
    return OpenMIQuantityValue(q, f, v.Flow, v.Temperature,
                               [&v](int n) { return static_cast<double>(v.Component[n]); });
}

double ToSI(std::string_view quantity, double value)
{
    // Tested before any scaling, as -999 would otherwise leave as -0.999 and no longer be
    // recognised as missing.
    if (value == kMissingValue)
        return kMissingValue;
    if (quantity == "Q")
        return value / 3600;
    if (quantity == "T")
        return value + 273.15;
    if (IsAlkalinity(quantity))
        return value;
    // Everything not matched above is scaled as a concentration, so 250 becomes 0.25 kg/m³. "Q"
    // and "T" are compared with case, so the IDs must be spelt as in the tables.
    return value / 1000;
}

double FromSI(std::string_view quantity, double value)
{
    if (quantity == "T")
        return value - 273.15;
    if (quantity == "Q" || IsAlkalinity(quantity))
        return value;
    return value * 1000;
}

std::string InputValueRefusal(std::string_view quantity, double value)
{
    const QuantityRow* row = StreamRow(quantity);
    if (row == nullptr)
        return {};
    const bool temperature = row->kind == Kind::Temperature;
    const double lowest = temperature ? 273.15 : 0;
    const double highest = temperature ? 373.15 : FLT_MAX;
    const double own = FromSI(quantity, value);
    // The second limit concerns the converted value: a concentration of 1e36 is within range as
    // given, but times 1000 it exceeds single precision and is refused. Not-a-number fails the
    // comparisons and is refused too.
    if (value >= lowest && value <= highest && std::fabs(own) <= FLT_MAX)
        return {};
    auto text = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.7g", v);
        return std::string(buffer);
    };
    const std::string unit = " " + MakeQuantity(row->id, row->description, row->kind).Unit.ID;
    const std::string range = temperature ? "from " + text(lowest) + " to " + text(highest) + unit
                                          : text(lowest) + unit + " or more, and within single precision";
    // A temperature of 20 reads "must be from 273.15 to 373.15 K: 20 is outside that".
    return "must be " + range + ": " + text(value) + " is outside that";
}

}  // namespace velda::frontend::openmi
