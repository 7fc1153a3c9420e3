// The first-order digester as declarations (tables, dialogs, the engine
// slices of code 801) and the rules that are its own: the pre-run check, the
// parameters by number, the results line and window.

#include "units/digestion/first_order_digester.h"

#include "units/framework/cost_routines.h"
#include "shell/unit_conversions.h"
#include "shell/program_state.h"
#include "works/works_results_files.h"

#include <algorithm>

namespace velda::frontend {

namespace {

using R = BMAD1Record;
using S = FirstOrderDigesterState;
using Cal = FirstOrderDigesterCalibration;
namespace msg = first_order_message;

constexpr std::int16_t Key = 801;

const std::array<float S::*, 7> kStates = {&S::BOD, &S::DegradSolids, &S::NVSolids,       &S::NH3,
                                           &S::NO3, &S::PO4,          &S::NonDegradSolids};
const std::array<const char*, 7> kColumns = {"BOD", "DegradSolids", "NVSolids", "NH3", "NO3", "PO4", "NonDegradSolids"};

void CopyCalibration(const R& from, R& to)
{
    to.calib = from.calib;
    to.CalibSwgDefault = from.CalibSwgDefault;
}

ModelDeclaration<R, S> FirstOrderModel()
{
    ModelDeclaration<R, S> m;
    m.model = 1;
    m.label = "First-order";
    m.modelCode = FirstOrderDigesterCode;
    m.parameterSlots = 3;
    for (float S::*member : kStates) {
        m.layerStates.push_back(Value(member));
        m.initialColumns.push_back({Value(member), UsUnit::None});
    }
    m.initialGrid = {Key, 20, 1};
    return m;
}

}  // namespace

std::vector<std::string> FirstOrderDigesterTitles()
{
    return {"BOD (mg/l)",
            "Degradable volatile solids (mg/l)",
            "Non-volatile solids (mg/l)",
            "Ammonia (mg/l)",
            "Nitrate (mg/l)",
            "Phosphate (mg/l)",
            "Non-degradable volatile solids (mg/l)"};
}

std::string BMAD1::ResultFileName(WorksId works, RunId run, UnitId unit)
{
    return DigesterResultFileName(works, run, unit);
}

BMAD1::BMAD1(UnitServices services, CombinedMAD* front)
    : DigesterModule<R, S>(std::move(services), Declare(*this), front)
{
}

BMAD1::~BMAD1() = default;

MessageNumber BMAD1::Check() const
{
    return CheckVolumesAndStreams({{&R::SludgeVolume, msg::ZeroVolume}}, msg::MissingStream);
}

bool BMAD1::OffersOwn(UnitRole role) const
{
    return role == UnitRole::GetParameter || role == UnitRole::SetParameter || DigesterModule::OffersOwn(role);
}

ParameterValue BMAD1::GetParameter(UnitId id, std::int16_t, std::int16_t number)
{
    const R* u = Units().Find(id);
    if (u == nullptr)
        return std::string();
    const S& s = u->state[EndSlot];
    float value = 0;
    switch (number) {
    case 1: value = s.BOD; break;
    case 2: value = s.DegradSolids + s.NVSolids + s.NonDegradSolids; break;
    case 3: value = s.NH3; break;
    case 4: value = s.NO3; break;
    case 5: value = s.PO4; break;
    default: break;
    }
    return ShortestText(value);
}

void BMAD1::SetParameter(UnitId id, std::int16_t, std::int16_t, float value)
{
    static const bool si = false;
    if (R* u = Units().Find(id))
        u->SludgeVolume =
            Conversions(Services().usUnits != nullptr ? *Services().usUnits : si).GallonsToCubicMetres(value);
}

MessageNumber BMAD1::WriteResultsLine(int slot)
{
    return WriteStateLines(slot, [](const S& s, ResultsLine& line) {
        for (float S::*member : kStates)
            line.Single(s.*member);
    });
}

MessageNumber BMAD1::ShowResults(UnitId id) { return ShowStateResults(id, FirstOrderDigesterTitles()); }

BMAD1::Declaration BMAD1::Declare(BMAD1& self)
{
    Declaration d;
    const ModuleMessages messages = ModuleMessages::Block(msg::ReadUnits, msg::Initialise, msg::WarmStartMissing, 0);
    DeclareStateDigester(d, self, "BMAD1", "MAD1", 1, messages, msg::UnknownModel);
    std::vector<TableColumn<S>> stateColumns;
    for (std::size_t i = 0; i < kStates.size(); ++i)
        stateColumns.push_back(ColumnsOf<S>::Field(kColumns[i], kStates[i]));
    d.tables.runTables = {
        SlotTable<R>("MAD1Initial", "MAD1ID", &R::state, stateColumns),
        UnitSetTable<R>("MAD1CalibSwg", "MAD1ID", RunFamily::CalibSwg, &R::calib, &R::CalibSwgDefault,
                        {ColumnsOf<Cal>::Field("SolidsDegradRate", &Cal::SolidsDegradRate),
                         ColumnsOf<Cal>::Field("DegradFraction", &Cal::DegradFraction)}),
    };

    // By text: the rate (1) and the degradable fraction (2, held to 0..1); the
    // digester then runs on data of its own and gives them to its master.
    auto calibration = [](std::string name, float Cal::*member, std::int16_t number, bool fraction) {
        return Held<R>(std::move(name), [member](R& u) -> float& { return u.calib.*member; })
            .TextParameter(number)
            .Setter([member, fraction](R& u, double v) {
                u.calib.*member = static_cast<float>(fraction ? std::clamp(v, 0.0, 1.0) : v);
            });
    };
    d.fields = {Stored<R>("Model", &R::Model), Stored<R>("SludgeVolume", &R::SludgeVolume).EngineSlot(1),
                calibration("SolidsDegradRate", &Cal::SolidsDegradRate, 1, false).EngineSlot(2),
                calibration("DegradFraction", &Cal::DegradFraction, 2, true).EngineSlot(3)};
    d.beforeSet = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    d.afterSetText = [&self](R& u) { self.PushToMaster(u, CopyCalibration); };
    d.models = {FirstOrderModel()};
    d.descriptions = {{Key, 0}, {Key, 20}, {Key, 30}, {Key, 50}};

    d.setDefaults = [&self](R& u) {
        u.state = {};
        u.CalibSwgDefault = FlagTrue;
        u.calib = Cal{0.0042f, 0.5f};
        u.Report = self.ProcessResultsOption();
        return true;
    };
    d.beforeRegister = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    d.editInitial = [&self](R& u) { return self.EditInitialGrid(u, "MAD1 digester initial data", 820, {}, 0); };

    using D = DialogDeclaration<R>;
    D calib(UnitRole::EditCalibSwg, "Sewage calibration data", Key, 30, 9, 830);
    auto value = [](float Cal::*member) -> DialogEntry<R> {
        return {[member](R& u, const DialogItems&) { return DialogValue(u.calib.*member); },
                [member](R& u, const DialogValue& v, const DialogItems&) {
                    u.calib.*member = static_cast<float>(v.number());
                }};
    };
    calib.entries = {value(&Cal::SolidsDegradRate), value(&Cal::DegradFraction)};
    calib.edits = [&self](R& u) -> R& { return self.CalibratedUnit(u); };
    calib.stored = [](R& u) { u.CalibSwgDefault = FlagFalse; };
    calib.afterwards = [&self](R& u) { self.PullFromMaster(u, CopyCalibration); };
    d.dialogs = DigesterDialogs<R>(calib, "MAD1 reporting", Key, 850);
    return d;
}

}  // namespace velda::frontend
