#pragma once
// CombinedMAD: the digester front, the module that the flowsheet talks to when
// an anaerobic digester (process type 800) is created, pasted, renamed,
// re-modelled, deleted or linked. It keeps one list of all digesters, hands out
// their IDs, and moves a digester between the modules of its models: model 1
// (first-order) and model 2 (bacterial groups) each have a module of their
// own, models 3 and 4 share one. Every other role goes to the digester's module.

#include "units/digestion/digester_list.h"
#include "units/framework/unit_services.h"

#include <array>

namespace velda::frontend {

namespace digester_front_message {
inline constexpr MessageNumber CannotCreate = 32594;
}

class CombinedMAD final : public UnitModule {
public:
    explicit CombinedMAD(UnitServices services);

    // The modules of models 1, 2 and 3-4, in that order; a model whose module is
    // not there cannot be chosen (its digesters are not created).
    void Attach(DigesterHolder* firstOrder, DigesterHolder* bacterial, DigesterHolder* structured);
    DigesterList& List() noexcept { return list_; }
    // The module of a model (1, 2, otherwise the third); null when not attached.
    DigesterHolder* HolderOf(std::int16_t model) const;

    std::string_view ModuleName() const override { return "CombinedMAD"; }
    ProcessTypeCode TypeCode() const override { return DigesterType; }
    bool Offers(UnitRole role) const override;
    std::int32_t UnitCount() const override { return static_cast<std::int32_t>(list_.Entries().size()); }
    // The COD-loading digester is COD-based; the other models decide nothing.
    std::optional<bool> CodBasis() const override;
    std::string UnitName(UnitId unit) const override;
    bool HasUnit(UnitId unit) const override;

    // The list is filled by the digester modules as they read a works.
    void ClearUnits() override { list_.Clear(); }
    MessageNumber ReadUnits(WorksId) override { return 0; }
    void WriteUnits(WorksId) override {}
    void SetLinks(UnitId unit, std::span<const LinkId> links) override;
    std::vector<LinkId> LinksOf(UnitId unit) const override;
    MessageNumber ResetRunData() override { return 0; }
    void DeleteWorksData(WorksId) override {}
    void DeleteRunData(WorksId, RunId) override {}
    void MarkDeleted(UnitId unit, std::int16_t flag) override;

    bool NewUnit(WorksId works, UnitId& unit, std::string& name, UnitId source) override;
    int EditStaticData(UnitId unit, std::string& name) override;
    std::string ModelName(std::int16_t model) const override;

    // The entry the modules add for each digester they read.
    void AddEntry(const CombinedMADRecord& entry);

private:
    bool LoadDialogs();
    void TakeModel(CombinedMADRecord& entry, const DialogValues& values) const;
    DialogValues ValuesOf(const CombinedMADRecord& entry) const;
    bool UsUnits() const noexcept { return services_.usUnits != nullptr && *services_.usUnits; }
    int ShowMessage(MessageNumber number) const;

    UnitServices services_;
    DigesterList list_;
    std::array<DigesterHolder*, 3> holders_{};
    DialogItems items_;
    bool dialogsLoaded_ = false;
};

}  // namespace velda::frontend
