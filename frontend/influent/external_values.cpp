// Values that a coupled program or a sensitivity study supplies in place of an
// input's profile.

#include "influent/influent.h"

#include "influent/openmi_quantities.h"
#include "influent/profile_stepper.h"
#include "shell/file_door.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>

namespace velda::frontend {
namespace {

std::string Upper(std::string_view s)
{
    std::string u(s);
    std::transform(u.begin(), u.end(), u.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return u;
}

bool SameText(std::string_view a, std::string_view b) { return Upper(a) == Upper(b); }

// Writes a value into both records that supplied values go to: the end of the
// interval and the next record of an input supplied from outside, or both ends of
// the interval of one whose profile runs on under values set for that interval.
struct Target {
    InfluentRecord& a;
    InfluentRecord& b;
    void Flow(float v) { a.Flow = b.Flow = v; }
    void Temperature(float v) { a.Temperature = b.Temperature = v; }
    void pH(float v) { a.pH = b.pH = v; }
    void Set(int n, float v) { a.Standard(n) = b.Standard(n) = v; }
};

// The quantities a coupling hands to an input by name, and where each goes:
// the flow in m3/s, the temperature in degrees C, the pH, and concentrations
// in mg/l split over the standard determinands.
struct CouplingQuantity {
    const char* name;
    void (*apply)(Target& t, float x);
    // The value of that name in a record: what a read gives, so that handing it back sets
    // exactly the values the record holds.
    float (*read)(const InfluentRecord& r);
};

float Sum(const InfluentRecord& r, std::initializer_list<int> determinands)
{
    float total = 0;
    for (int n : determinands)
        total += r.Standard(n);
    return total;
}

constexpr float kTenth = 1.0f - 0.9f;

// One standard determinand n, set and read as it stands.
template <int n>
void SetOne(Target& t, float x)
{
    t.Set(n, x);
}
template <int n>
float ReadOne(const InfluentRecord& r)
{
    return r.Standard(n);
}

// Suspended solids: three quarters volatile.
void SetSolids(Target& t, float x)
{
    t.Set(6, 0.75f * x);
    t.Set(7, 0.25f * x);
}
float ReadSolids(const InfluentRecord& r) { return Sum(r, {6, 7}); }

// Several names of one quantity share its entries.
constexpr CouplingQuantity kCouplingQuantities[] = {
    {"DISCHARGE", [](Target& t, float x) { t.Flow(x * 3600.0f); },
     [](const InfluentRecord& r) { return r.Flow / 3600.0f; }},
    {"TEMPERATURE", [](Target& t, float x) { t.Temperature(x); },
     [](const InfluentRecord& r) { return r.Temperature; }},
    {"PH", [](Target& t, float x) { t.pH(x); }, [](const InfluentRecord& r) { return r.pH; }},
    {"DO", SetOne<13>, ReadOne<13>},
    {"BOD",
     [](Target& t, float x) {
         t.Set(2, 0.4f * x);
         t.Set(4, 0.6f * x);
     },
     [](const InfluentRecord& r) {
         return Sum(r, {2, 4});
     }},
    {"DISSOLVED_BOD", SetOne<2>, ReadOne<2>},
    {"SUSPENDED_BOD", SetOne<4>, ReadOne<4>},
    {"VFA", SetOne<1>, ReadOne<1>},
    {"COD",
     [](Target& t, float x) {
         t.Set(2, 0.4f * x * 0.9f);
         t.Set(3, 0.4f * x * kTenth);
         t.Set(4, 0.6f * x * 0.9f);
         t.Set(5, 0.6f * x * kTenth);
     },
     [](const InfluentRecord& r) {
         return Sum(r, {2, 3, 4, 5});
     }},
    {"DISSOLVED_COD",
     [](Target& t, float x) {
         t.Set(2, 0.9f * x);
         t.Set(3, kTenth * x);
     },
     [](const InfluentRecord& r) {
         return Sum(r, {2, 3});
     }},
    {"SUSPENDED_COD",
     [](Target& t, float x) {
         t.Set(4, 0.9f * x);
         t.Set(5, kTenth * x);
     },
     [](const InfluentRecord& r) {
         return Sum(r, {4, 5});
     }},
    {"BIO_SOL_COD", SetOne<2>, ReadOne<2>},
    {"BIO_PART_COD", SetOne<4>, ReadOne<4>},
    {"BIO_SUSP_COD", SetOne<4>, ReadOne<4>},
    {"INERT_SOL_COD", SetOne<3>, ReadOne<3>},
    {"INERT_PART_COD", SetOne<5>, ReadOne<5>},
    {"INERT_SUSP_COD", SetOne<5>, ReadOne<5>},
    {"AMMONIA", SetOne<8>, ReadOne<8>},
    {"NH3", SetOne<8>, ReadOne<8>},
    {"NITRATE", SetOne<9>, ReadOne<9>},
    {"NO3", SetOne<9>, ReadOne<9>},
    {"SOLUBLE_ORG_N", SetOne<10>, ReadOne<10>},
    {"PART_ORG_N", SetOne<11>, ReadOne<11>},
    {"SOLUBLE_P", SetOne<12>, ReadOne<12>},
    {"PHOSPHOR", SetOne<12>, ReadOne<12>},
    {"PO4", SetOne<12>, ReadOne<12>},
    {"SUSPENDED_P",
     [](Target& t, float x) {
         t.Set(41, x);
         t.Set(42, 0);
     },
     [](const InfluentRecord& r) {
         return Sum(r, {41, 42});
     }},
    {"SS", SetSolids, ReadSolids},
    {"TSS", SetSolids, ReadSolids},
    {"VSS", SetOne<6>, ReadOne<6>},
    {"NVSS", SetOne<7>, ReadOne<7>},
    {"BIOMASS",
     [](Target& t, float x) {
         t.Set(18, 0);
         t.Set(19, 0);
         t.Set(20, x);
         t.Set(21, 0);
     },
     [](const InfluentRecord& r) {
         return Sum(r, {18, 19, 20, 21});
     }},
};

}  // namespace

void INFLUENT::MarkExternallySupplied(const std::vector<std::string>& elementNames)
{
    const InfluentStreams& streams = ports_.Streams();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        InfluentSource& s = sources_[i];
        if (s.Deleted != 0)
            continue;
        const std::optional<std::string> stream = streams.StreamNameOfLink(s.OutletLinkID);
        if (!stream)
            continue;
        for (const std::string& name : elementNames)
            if (SameText(name, *stream)) {
                // The values the coupling does not hand in are those its profile gives at
                // the present hour, held, as a value handed in step by step leaves them:
                // closed unread, the input ran on no flow, no COD, 0 °C and pH 0.
                ReadProfileBeforeItCloses(i);
                CloseProfile(i);
                s.FileNumber = SuppliedFromOutside;
                break;
            }
    }
}

bool INFLUENT::FeedsStream(std::int32_t streamIndex) const
{
    const std::optional<std::int16_t> link = ports_.Streams().StreamIdAt(streamIndex);
    return link && FirstFedBy(*link) >= 0;
}

InfluentRecord INFLUENT::ValuesInForce(std::size_t i) const
{
    const InfluentSource& s = sources_[i];
    // Supplied from outside, or on a profile that the run reads: the values the last
    // interval ended with, which the coming one starts from.
    if (s.FileNumber == SuppliedFromOutside || (i < steppers_.size() && steppers_[i]) || s.Filename.empty())
        return s.EndValues;
    // Before the run's first interval no profile is open: the profile's values at the present hour.
    const double step = Step();
    const std::filesystem::path file = ports_.locateInputFile(s.Filename);
    if (!(step > 0) || !std::isfinite(step) || file.empty())
        return s.EndValues;
    auto in = std::make_unique<RegularFileStream>(file, "an influent profile");
    if (!in->IsOpen())
        return s.EndValues;
    ProfileStepper stepper(std::move(in), s.Units, s.Model == 2 ? StepModel::Block : StepModel::Linear, s.Filename,
                           step);
    if (s.FlowFixed == -1)
        stepper.HoldFlow(s.StartValues.Flow);
    if (s.TemperatureFixed == -1)
        stepper.HoldTemperature(s.StartValues.Temperature);
    const double hours = ports_.Run().ElapsedHours();
    InfluentRecord start = s.EndValues, end = s.EndValues;
    if (stepper.Interval(hours, hours, start, end) != ProfileStepper::Outcome::Delivered)
        return s.EndValues;
    return end;
}

void INFLUENT::SetCouplingValue(std::int32_t streamIndex, const std::string& quantity, float factor,
                                std::string& valueText, bool& flag)
{
    const std::string name = Upper(quantity);
    const CouplingQuantity* known = nullptr;
    for (const CouplingQuantity& q : kCouplingQuantities)
        if (name == q.name)
            known = &q;
    const std::optional<std::int16_t> link = ports_.Streams().StreamIdAt(streamIndex);
    const int position = link ? FirstFedBy(*link) : -1;
    // The value in force, whether on the profile or handed in: handing it back changes nothing.
    const auto inForce = [&]() -> std::optional<float> {
        if (known == nullptr || position < 0)
            return std::nullopt;
        return known->read(ValuesInForce(static_cast<std::size_t>(position)));
    };
    if (flag) {
        const std::optional<float> value = inForce();
        if (!value) {
            valueText = "-999";
            return;
        }
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *value);
        valueText.assign(buffer, result.ptr);
        return;
    }
    double number = 0;
    {
        const char* begin = valueText.data();
        const char* end = begin + valueText.size();
        while (begin < end && *begin == ' ')
            ++begin;
        if (begin < end && *begin == '+')
            ++begin;
        std::from_chars(begin, end, number);
    }
    const float x = static_cast<float>(number * factor);
    // A quantity the input does not know leaves its profile open and its values as they are.
    if (known == nullptr || position < 0)
        return;
    // The value in force handed back (as a client that reads its inputs and returns them does)
    // leaves the input on its profile: only a different value takes it off.
    if (const std::optional<float> current = inForce(); current && *current == x)
        return;
    // The quantities not handed in hold their last values: before the run's first
    // interval there are none yet, so the profile is read at the present hour first.
    ReadProfileBeforeItCloses(static_cast<std::size_t>(position));
    CloseProfile(static_cast<std::size_t>(position));
    InfluentSource& s = sources_[static_cast<std::size_t>(position)];
    s.FileNumber = SuppliedFromOutside;
    Target t{s.EndValues, s.NextRecord};
    known->apply(t, x);
}

std::vector<std::string> INFLUENT::CouplingValueNames()
{
    std::vector<std::string> names;
    for (const CouplingQuantity& q : kCouplingQuantities)
        names.emplace_back(q.name);
    return names;
}

void INFLUENT::ShiftExternalValues()
{
    for (InfluentSource& s : sources_)
        if (s.FileNumber == SuppliedFromOutside) {
            s.StartValues = s.EndValues;
            s.PreviousRecord = s.NextRecord;
        }
}

namespace {

// Copies the fields an OpenMI value wrote (-1 the flow, -2 the temperature, else a
// standard determinand) from one record into another.
void CopyWritten(const InfluentRecord& from, InfluentRecord& to, const std::vector<int>& written)
{
    for (int field : written) {
        if (field == -1)
            to.Flow = from.Flow;
        else if (field == -2)
            to.Temperature = from.Temperature;
        else
            to.Standard(field) = from.Standard(field);
    }
}

// Whether a value is the one in force, to the single precision the records hold (a temperature
// comes back through kelvin, so near 0 degrees C it is compared to a billionth of a degree).
bool HandedBack(double value, double inForce, bool temperature)
{
    const double difference = std::fabs(value - inForce);
    return difference <= 1e-6 * std::max(std::fabs(value), std::fabs(inForce)) || (temperature && difference <= 1e-9);
}

}  // namespace

std::string INFLUENT::SetOpenMIValue(std::int32_t processIndex, const std::string& quantity, double given)
{
    // The flow comes in m3/s; the records hold m3/h.
    const double value = quantity == "Q" ? given * 3600 : given;
    const std::optional<std::string> process = ports_.processNameAt(processIndex);
    if (!process)
        return {};
    int position = -1;
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (SameText(sources_[i].Name, *process)) {
            position = static_cast<int>(i);
            break;
        }
    if (position < 0)
        return {};
    InfluentSource& s = sources_[static_cast<std::size_t>(position)];
    const bool profile = !s.Filename.empty();
    // Values set before the coming interval compose: each is set on what the earlier ones left,
    // and the first on what the input delivers now, as its stream shows it.
    const InfluentRecord base = profile && s.OpenMIRecord
                                    ? *s.OpenMIRecord
                                    : AsDelivered(ValuesInForce(static_cast<std::size_t>(position)), s.Units,
                                                  ports_.organicPhosphorus ? ports_.organicPhosphorus() : std::nullopt);
    InfluentRecord changed = base;
    std::vector<int> written;
    const std::string refused = SetOpenMIQuantity(changed, quantity, value, openMI, written);
    // The value in force handed back (as a composition that reads the influent's stream and
    // returns it does) changes nothing: the input goes on with the values it has. A value the
    // composition set for the interval just run is its own, though: set again, it holds for the
    // coming interval too, rather than give way to the profile as a read handed back would.
    const bool setBefore = std::any_of(written.begin(), written.end(), [&s](int field) {
        return std::find(s.OpenMIHeld.begin(), s.OpenMIHeld.end(), field) != s.OpenMIHeld.end();
    });
    if (!setBefore && HandedBack(value, OpenMIQuantityValue(quantity, openMI, base), quantity == "T"))
        return {};
    if (!refused.empty())
        return refused;
    // An input with a profile goes on reading it: what is set holds for the coming interval,
    // over the profile's values, and what is not set keeps the profile's.
    if (profile) {
        s.OpenMIRecord = changed;
        s.OpenMIWritten.insert(s.OpenMIWritten.end(), written.begin(), written.end());
        return {};
    }
    // One without a profile takes every value from outside, and holds it until it is set again.
    CloseProfile(static_cast<std::size_t>(position));
    s.FileNumber = SuppliedFromOutside;
    CopyWritten(changed, s.EndValues, written);
    CopyWritten(changed, s.NextRecord, written);
    return {};
}

void INFLUENT::ApplyOpenMIValues(InfluentSource& s) const
{
    s.OpenMIHeld = s.OpenMIWritten;
    if (!s.OpenMIRecord)
        return;
    CopyWritten(*s.OpenMIRecord, s.StartValues, s.OpenMIWritten);
    CopyWritten(*s.OpenMIRecord, s.EndValues, s.OpenMIWritten);
    for (InfluentRecord& r : s.InsideValues)
        CopyWritten(*s.OpenMIRecord, r, s.OpenMIWritten);
    s.OpenMIRecord.reset();
    s.OpenMIWritten.clear();
}

void INFLUENT::FixFlow(std::int16_t linkId, float value)
{
    const int position = FirstFedBy(linkId);
    if (position < 0)
        return;
    InfluentSource& s = sources_[static_cast<std::size_t>(position)];
    s.FlowFixed = -1;
    s.StartValues.Flow = s.EndValues.Flow = s.PreviousRecord.Flow = s.NextRecord.Flow = value;
    for (InfluentRecord& r : s.InsideValues)
        r.Flow = value;
    if (static_cast<std::size_t>(position) < steppers_.size() && steppers_[static_cast<std::size_t>(position)])
        steppers_[static_cast<std::size_t>(position)]->HoldFlow(value);
}

void INFLUENT::FixTemperature(std::int16_t linkId, float value)
{
    const int position = FirstFedBy(linkId);
    if (position < 0)
        return;
    InfluentSource& s = sources_[static_cast<std::size_t>(position)];
    s.TemperatureFixed = -1;
    s.StartValues.Temperature = s.EndValues.Temperature = s.PreviousRecord.Temperature = s.NextRecord.Temperature =
        value;
    for (InfluentRecord& r : s.InsideValues)
        r.Temperature = value;
    if (static_cast<std::size_t>(position) < steppers_.size() && steppers_[static_cast<std::size_t>(position)])
        steppers_[static_cast<std::size_t>(position)]->HoldTemperature(value);
}

}  // namespace velda::frontend
