// The digester front: new and pasted digesters, the name-model-volumes dialog
// and the moves between the modules of the models.

#include "units/digestion/combined_mad.h"

#include "shell/unit_conversions.h"
#include "shell/program_state.h"
#include "shell/error_messages.h"
#include "units/framework/unit_declarations.h"

namespace velda::frontend {

namespace {

constexpr std::int16_t DialogOwner = 800;
constexpr std::int16_t FrontDialog = 0;
constexpr std::int16_t Help = 800;
// The models of the digester dialog's list; a name at a later place names no module.
constexpr int Models = 4;
constexpr std::int16_t CodLoadingModel = 4;

const bool kSi = false;

}  // namespace

CombinedMAD::CombinedMAD(UnitServices services) : services_(std::move(services)) {}

void CombinedMAD::Attach(DigesterHolder* firstOrder, DigesterHolder* bacterial, DigesterHolder* structured)
{
    holders_ = {firstOrder, bacterial, structured};
}

DigesterHolder* CombinedMAD::HolderOf(std::int16_t model) const
{
    return model == 1 ? holders_[0] : model == 2 ? holders_[1] : holders_[2];
}

bool CombinedMAD::Offers(UnitRole role) const
{
    switch (role) {
    case UnitRole::ClearUnits:
    case UnitRole::ReadUnits:
    case UnitRole::WriteUnits:
    case UnitRole::SetLinks:
    case UnitRole::ResetRunData:
    case UnitRole::DeleteWorksData:
    case UnitRole::DeleteRunData:
    case UnitRole::MarkDeleted:
    case UnitRole::NewUnit:
    case UnitRole::EditStaticData:
    case UnitRole::ModelName: return true;
    default: return false;
    }
}

std::string CombinedMAD::UnitName(UnitId unit) const
{
    for (const CombinedMADRecord& entry : list_.Entries())
        if (entry.ID == unit)
            return entry.Name;
    return {};
}

bool CombinedMAD::HasUnit(UnitId unit) const
{
    for (const CombinedMADRecord& entry : list_.Entries())
        if (entry.ID == unit)
            return entry.Deleted == FlagFalse;
    return false;
}

int CombinedMAD::ShowMessage(MessageNumber number) const
{
    if (services_.errors != nullptr)
        return services_.errors->ShowErrorMessage(number, false, services_.quiet());
    return services_.showMessage(number);
}

bool CombinedMAD::LoadDialogs()
{
    if (!dialogsLoaded_) {
        DialogItems items;
        dialogsLoaded_ = services_.readDialogItems(DialogOwner, FrontDialog, items);
        if (dialogsLoaded_)
            items_ = std::move(items);
    }
    return dialogsLoaded_;
}

std::string CombinedMAD::ModelName(std::int16_t model) const
{
    const_cast<CombinedMAD*>(this)->LoadDialogs();
    return AllowableText(items_, 2, model);
}

void CombinedMAD::AddEntry(const CombinedMADRecord& entry)
{
    LoadDialogs();
    CombinedMADRecord added = entry;
    added.Deleted = FlagFalse;
    list_.Add(added);
}

DialogValues CombinedMAD::ValuesOf(const CombinedMADRecord& entry) const
{
    const Conversions convert(services_.usUnits != nullptr ? *services_.usUnits : kSi);
    return {DialogValue(entry.Name), DialogValue(AllowableText(items_, 2, entry.Model)),
            DialogValue(static_cast<double>(convert.CubicMetresToGallons(entry.SludgeVolume))),
            DialogValue(static_cast<double>(convert.CubicMetresToCubicFeet(entry.GasVolume)))};
}

std::optional<bool> CombinedMAD::CodBasis() const
{
    for (const CombinedMADRecord& entry : list_.Entries())
        if (entry.Deleted == FlagFalse && entry.Model == CodLoadingModel)
            return true;
    return std::nullopt;
}

void CombinedMAD::TakeModel(CombinedMADRecord& entry, const DialogValues& values) const
{
    const Conversions convert(services_.usUnits != nullptr ? *services_.usUnits : kSi);
    entry.Name = values[0].text();
    if (const int p = PositionAmong(items_, 2, values[1].text(), Models); p >= 0)
        entry.Model = static_cast<std::int16_t>(p + 1);
    entry.SludgeVolume = convert.GallonsToCubicMetres(static_cast<float>(values[2].number()));
    entry.GasVolume = convert.CubicFeetToCubicMetres(static_cast<float>(values[3].number()));
    if (entry.Model == CodLoadingModel && services_.state != nullptr)
        services_.state->codModelsInUse = true;
}

bool CombinedMAD::NewUnit(WorksId, UnitId& unit, std::string& name, UnitId source)
{
    LoadDialogs();
    const UnitId id = list_.NextFreeId();
    if (id < 1) {
        ShowMessage(digester_front_message::CannotCreate);
        return false;
    }
    CombinedMADRecord entry;
    entry.ID = id;
    if (source > 0) {
        if (const CombinedMADRecord* copied = list_.Find(source)) {
            entry.Model = copied->Model;
            entry.SludgeVolume = copied->SludgeVolume;
            entry.GasVolume = copied->GasVolume;
        }
        // A pasted digester starts unconnected, as every pasted unit does.
        entry.Name = "Anaerobic digester " + std::to_string(id);
    } else {
        entry.Name = "Anaerobic digester " + std::to_string(id);
        const ProgramState* state = services_.state;
        if (state != nullptr && state->editNewProcess && items_.size() >= 4) {
            DialogItems items = items_;
            items.resize(4);
            DialogValues values = ValuesOf(entry);
            if (services_.showDialog("New anaerobic digester", items, values, 9, 1, Help, services_.runFinished()) == 0)
                return false;
            TakeModel(entry, values);
        }
    }
    if (entry.Model == CodLoadingModel && services_.state != nullptr)
        services_.state->codModelsInUse = true;
    DigesterHolder* holder = HolderOf(entry.Model);
    if (holder == nullptr || !holder->AddFromCombined(entry)) {
        ShowMessage(digester_front_message::CannotCreate);
        return false;
    }
    list_.Add(entry);
    unit = id;
    name = entry.Name;
    services_.setCurrentProcess(entry.Model, 1);
    return true;
}

int CombinedMAD::EditStaticData(UnitId unit, std::string& name)
{
    CombinedMADRecord* entry = list_.Find(unit);
    if (entry == nullptr || !LoadDialogs() || items_.size() < 4)
        return 0;
    name = entry->Name;
    DialogItems items = items_;
    items.resize(4);
    DialogValues values = ValuesOf(*entry);
    if (services_.showDialog("Edit anaerobic digester", items, values, 9, 1, Help, services_.runFinished()) != 1)
        return 0;
    CombinedMADRecord edited = *entry;
    TakeModel(edited, values);
    DigesterHolder* from = HolderOf(entry->Model);
    DigesterHolder* to = HolderOf(edited.Model);
    if (to == nullptr)
        return 0;  // a model whose module is not there is not chosen
    if (edited.Model == entry->Model) {
        to->TakeHead(edited);
    } else if (to == from) {
        // 3 to 4 or back: the same module gives the new model its defaults.
        if (!to->AddFromCombined(edited))
            return 0;
    } else {
        if (!to->AddFromCombined(edited))
            return 0;
        if (from != nullptr)
            from->Module().MarkDeleted(unit, FlagTrue);
    }
    *entry = edited;
    name = entry->Name;
    services_.setCurrentProcess(entry->Model, 1);
    return FlagTrue;
}

void CombinedMAD::MarkDeleted(UnitId unit, std::int16_t flag)
{
    CombinedMADRecord* entry = list_.Find(unit);
    if (entry == nullptr)
        return;
    if (DigesterHolder* holder = HolderOf(entry->Model))
        holder->Module().MarkDeleted(unit, flag);
    entry->Deleted = flag;
}

void CombinedMAD::SetLinks(UnitId unit, std::span<const LinkId> links)
{
    CombinedMADRecord* entry = list_.Find(unit);
    if (entry == nullptr)
        return;
    if (DigesterHolder* holder = HolderOf(entry->Model))
        holder->Module().SetLinks(unit, links);
    if (!links.empty() && links[0] != KeepLink)
        entry->InletLinkID = links[0];
    if (links.size() >= 2 && links[1] != KeepLink)
        entry->OutletLinkID = links[1];
}

std::vector<LinkId> CombinedMAD::LinksOf(UnitId unit) const
{
    for (const CombinedMADRecord& entry : list_.Entries())
        if (entry.ID == unit)
            return {entry.InletLinkID, entry.OutletLinkID};
    return {};
}

}  // namespace velda::frontend
