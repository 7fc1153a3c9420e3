// The flotation tank's own rules: run defaults, the pre-run check, the stage
// values by number and name, the rates a coupled simulator sets, the initial
// grid with its one temperature, and the block a linked tank shares.

#include "units/sludge_treatment/flotation.h"

#include "units/framework/field_findings.h"
#include "units/framework/schedule_in_force.h"

#include <algorithm>

namespace velda::frontend {

namespace {
using R = DAFRecord;
using S = DAFStage;

// Stream determinands 4 to 47 as stage components from 0.
enum Component : std::size_t {
    SolBOD = 1,
    SolInertCOD = 2,
    PartBOD = 3,
    PartInertCOD = 4,
    VolS = 5,
    NonVolS = 6,
    SolNH3 = 7,
    SolNO3 = 8,
    SolOrgN = 9,
    PartOrgN = 10,
    SolPO4 = 11
};

// The end state of stage values by number: 1 soluble BOD, 2 total BOD, 3 suspended
// solids, 4 ammonia, 5 nitrate, 6 phosphate, 7 soluble COD, 8 total COD, 9 Kjeldahl N.
double StageValue(const S& s, std::int16_t number)
{
    auto c = [&s](Component k) { return static_cast<double>(s.Comp[k]); };
    switch (number) {
    case 1: return c(SolBOD);
    case 2: return c(SolBOD) + c(PartBOD);
    case 3: return c(VolS) + c(NonVolS);
    case 4: return c(SolNH3);
    case 5: return c(SolNO3);
    case 6: return c(SolPO4);
    case 7: return c(SolBOD) + c(SolInertCOD);
    case 8: return c(SolBOD) + c(SolInertCOD) + c(PartBOD) + c(PartInertCOD);
    default: return c(SolNH3) + c(SolOrgN) + c(PartOrgN);
    }
}

void CopyShared(const R& from, R& to)
{
    to.FlocSize = from.FlocSize;
    to.process = from.process;
    to.CalibSwgDefault = from.CalibSwgDefault;
    to.CalibUnitDefault = from.CalibUnitDefault;
}

const FieldRules<R>& DAFRules()
{
    static const FieldRules<R> rules{
        "DAF tank",
        [](const R& u) { return !u.IsDeleted(); },
        {{daf_message::NoDepth, "Depth", [](const R& u) { return !(u.Depth > 0); }, {&R::Depth, UsUnit::Length, "m"}},
         {daf_message::NoVolume,
          "Volume",
          [](const R& u) { return !(u.Volume > 0); },
          {&R::Volume, UsUnit::Volume, "m³"}},
         {daf_message::Unconnected,
          "",
          [](const R& u) {
              return std::any_of(u.LinkIDs.begin(), u.LinkIDs.end(), [](LinkId l) { return l == NoLink; });
          },
          {}}}};
    return rules;
}

}  // namespace

bool DAF::Defaults(R& u, float ambient, std::int16_t report)
{
    u.operation.ResetTo(DAFRow{});
    for (int stage = 1; stage <= DAFMaxStages; ++stage)
        for (int slot = StartSlot; slot <= EndSlot; ++slot) {
            S& s = u.stages.At(stage, slot);
            std::fill(s.Comp.begin(), s.Comp.begin() + 44, 0.0f);  // the industrial components keep theirs
            s.Temperature = ambient;
        }
    for (DAFTemperature& t : u.temperature)
        t.Temperature = ambient;
    u.CalibSwgDefault = FlagTrue;
    u.CalibUnitDefault = FlagTrue;
    u.Report = report;
    u.FlocSize = 50;
    u.process = DAFProcessCalibration{};
    return true;
}

MessageNumber DAF::Check(const UnitArray<R>& units) { return DAFRules().Verdict(units); }

std::string DAF::CheckPlace(const UnitArray<R>& units, MessageNumber number, bool usUnits)
{
    return DAFRules().PlaceOf(units, number, usUnits);
}

std::vector<Output<R>> DAF::Outputs()
{
    const struct {
        std::int16_t number;
        const char* name;
    } outputs[] = {{1, "DISSOLVED_BOD"}, {2, "BOD"},           {3, "SS"},  {4, "AMMONIA"}, {5, "NITRATE"},
                   {6, "SOLUBLE_P"},     {7, "DISSOLVED_COD"}, {8, "COD"}, {9, ""}};
    std::vector<Output<R>> list;
    for (const auto& o : outputs) {
        const std::int16_t number = o.number;
        Output<R> out{number, {}, [number](R& u, std::int16_t stage) {
                          if (stage < 1 || stage > std::min<int>(u.NumberOfStages, DAFMaxStages))
                              return std::string("0");
                          return ShortestText(static_cast<float>(StageValue(u.stages.At(stage, EndSlot), number)));
                      }};
        if (*o.name != '\0')
            out.names = {o.name};
        list.push_back(std::move(out));
    }
    return list;
}

// A coupled simulator sets the desludge and the recycle rate of the operation row in
// force now, which is what the next interval packs. Any name makes both calibration
// blocks the unit's own and gives them to its master.
bool DAF::SetNamed(R& u, std::string_view name, std::string& text, bool read)
{
    float DAFRow::*rate = name == "DESLUDGE_FLOW"  ? &DAFRow::DesludgeRate
                          : name == "RECYCLE_FLOW" ? &DAFRow::RecycleRate
                                                   : nullptr;
    if (read) {
        if (rate == nullptr || u.operation.rows.empty())
            return false;
        text = ShortestText(u.operation.rows.front().*rate);
        return true;
    }
    u.CalibSwgDefault = FlagFalse;
    u.CalibUnitDefault = FlagFalse;
    if (rate != nullptr) {
        if (u.operation.rows.empty())
            u.operation.ResetTo(DAFRow{});
        const double hours = Services().elapsedHours.Wired() ? Services().elapsedHours() : 0.0;
        DAFRow* inForce = &u.operation.rows.front();
        for (DAFRow& row : u.operation.rows)
            if (row.Hours <= hours)
                inForce = &row;
        inForce->*rate = LeadingSingle(text);
    }
    Share(u);
    return true;
}

void DAF::Share(R& u) { PushToMaster(u, CopyShared); }

// Dialog 20 holds the 44 standard components, the 20 industrial ones and the
// temperature: a Standard tank shows the temperature after its 44, an Industrial
// one names its industrial components as the works does.
void DAF::AdjustGrid(DialogItems& items, std::int16_t model) const
{
    if (items.size() < 65)
        return;
    if (model == 2) {
        for (int n = 1; n <= 20; ++n)
            if (Services().componentName.Wired())
                items[static_cast<std::size_t>(43 + n)].Prompt = Services().componentName(n);
        items.resize(65);
        return;
    }
    items[44] = items[64];
    items.resize(45);
}

// The grid shows the start temperature on every row; the first row's is taken.
int DAF::EditInitialState(R& u)
{
    const int stages = std::clamp(static_cast<int>(u.NumberOfStages), 1, DAFMaxStages);
    for (int stage = 1; stage <= stages; ++stage)
        u.stages.At(stage, StartSlot).Temperature = u.temperature[StartSlot].Temperature;
    const int result = EditInitialGrid(u, "Edit DAF tank initial data", 5720, {}, 0);
    if (result == FlagTrue)
        u.temperature[StartSlot].Temperature = u.stages.At(1, StartSlot).Temperature;
    return result;
}

}  // namespace velda::frontend
