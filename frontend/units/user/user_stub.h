#pragma once
// UserStub: the unit module of the user-defined models (process type 4000).
// Where the other modules keep fixed records, it keeps a collection of
// UserUnit objects built from the site's catalogue and definition files and
// forwards every role to one unit or to each unit in turn. Its rows live in
// the User table and eight run tables of the works (user_tables.cpp); its
// engine slices are the contract of the user-model plug-in (user_engine.cpp).

#include "units/framework/unit_module.h"
#include "units/framework/unit_services.h"
#include "units/user/user_units.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr ProcessTypeCode UserModelType = 4000;

namespace user_message {
inline constexpr MessageNumber ConnectionMissing = 12553;
inline constexpr MessageNumber NoInitialRow = 12554;
inline constexpr MessageNumber WarmStartMissing = 12555;
inline constexpr MessageNumber NoRecycles = 12559;
inline constexpr MessageNumber NoModel = 12561;
inline constexpr MessageNumber ReadUnits = 12570;
}  // namespace user_message

class UserStub final : public UnitModule {
public:
    explicit UserStub(UnitServices services);

    std::string_view ModuleName() const override { return "UserStub"; }
    ProcessTypeCode TypeCode() const override { return UserModelType; }
    std::string_view MessageKind() const override { return "User model"; }
    bool Offers(UnitRole role) const override;
    // The units made since the works was cleared: deleting every unit keeps the
    // module among those the run passes visit.
    std::int32_t UnitCount() const override { return units_.MadeCount(); }
    std::string UnitName(UnitId unit) const override;
    bool HasUnit(UnitId unit) const override;
    bool RenameUnit(UnitId unit, const std::string& name) override;

    // The folder of "User.dat"; the user folder unless a caller sets another.
    void SetCatalogueFolder(std::filesystem::path folder);
    user_model::UserUnits& Units() noexcept { return units_; }
    const user_model::UserUnits& Units() const noexcept { return units_; }

    // Works database (user_tables.cpp).
    void ClearUnits() override;
    MessageNumber ReadUnits(WorksId works) override;
    void WriteUnits(WorksId works) override;
    void SetLinks(UnitId unit, std::span<const LinkId> links) override;
    std::vector<LinkId> LinksOf(UnitId unit) const override;
    MessageNumber ResetRunData() override;
    MessageNumber ReadCalibUnitTables(WorksId works, RunId run) override;
    MessageNumber ReadCalibSwgTables(WorksId works, RunId run) override;
    MessageNumber ReadDistributionTables(WorksId works, RunId run) override;
    MessageNumber ReadRecycleTables(WorksId works, RunId run) override;
    MessageNumber ReadOperationTables(WorksId works, RunId run) override;
    MessageNumber ReadInitialTables(WorksId works, RunId run) override;
    MessageNumber ReadEndState(WorksId works, RunId run) override;
    MessageNumber ShiftOperationData(float hours) override;
    void WriteDistributionTables(WorksId works, RunId run) override;
    void WriteRecycleTables(WorksId works, RunId run) override;
    void WriteOperationTables(WorksId works, RunId run) override;
    void WriteInitialTables(WorksId works, RunId run) override;
    void WriteCalibSwgTables(WorksId works, RunId run) override;
    void WriteCalibUnitTables(WorksId works, RunId run) override;
    void DeleteWorksData(WorksId works) override;
    void DeleteRunData(WorksId works, RunId run) override;

    // The run (user_engine.cpp).
    MessageNumber RegisterProcesses(EnginePass& pass) override;
    MessageNumber PackOperation(EnginePass& pass) override;
    MessageNumber UnpackResults(EnginePass& pass) override;
    MessageNumber CheckConnections() override;
    std::string CheckFindingPlace(MessageNumber number) const override;
    void OpenResultsFiles() override;
    MessageNumber WriteResultsLine(int stateSet) override;
    MessageNumber ShowResults(UnitId unit) override;
    static std::string ResultFileName(WorksId works, RunId run, UnitId unit);

    // The flowsheet editor (user_stub.cpp).
    bool NewUnit(WorksId works, UnitId& unit, std::string& name, UnitId source) override;
    void MarkDeleted(UnitId unit, std::int16_t flag) override;
    std::string ModelName(std::int16_t model) const override;
    int EditStaticData(UnitId unit, std::string& name) override;
    int EditInitial(UnitId unit) override;
    int EditOperation(UnitId unit) override;
    int EditDistribution(UnitId unit) override;
    int EditRecycles(UnitId unit) override;
    int EditCalibSwg(UnitId unit) override;
    int EditCalibUnit(UnitId unit) override;
    int EditStoic(UnitId unit) override;
    int EditSwitches(UnitId unit) override;
    int EditReporting(UnitId unit) override;
    void ShowConnections(UnitId unit) override;

    // The flowsheet's queries of a unit's connection points (point 1 to 3):
    // offsets from the icon's corner at the zoom in force, and names; 0 or ""
    // when the unit's model is not in the catalogue.
    std::int16_t InletPointX(int point, UnitId unit) const;
    std::int16_t InletPointY(int point, UnitId unit) const;
    std::int16_t OutletPointX(int point, UnitId unit) const;
    std::int16_t OutletPointY(int point, UnitId unit) const;
    std::string InletName(int point, UnitId unit) const;
    std::string OutletName(int point, UnitId unit) const;
    // The icon of a unit's model, empty when none.
    std::filesystem::path ImageFile(UnitId unit) const;
    // The process menu of a unit.
    user_model::UserMenu MenuSetup(UnitId unit) const;
    // The flowsheet changed its zoom by the factor.
    void ScaleConnectionPoints(float factor);

    // The links freed by the last change of a unit's model (points the new model does not offer).
    const std::vector<LinkId>& FreedLinks() const noexcept { return freedLinks_; }

private:
    user_model::UserUnit* Unit(UnitId id);
    const user_model::UserUnit* Unit(UnitId id) const;
    const user_model::CatalogueEntry* EntryOf(UnitId unit) const;
    bool UsUnits() const noexcept { return services_.usUnits != nullptr && *services_.usUnits; }
    bool ReadOnly() const;
    void ShowText(const std::string& text) const;
    void ShowNumber(MessageNumber number) const;
    void ShowCatalogueReading(const user_model::CatalogueReading& reading) const;
    // A generated dialog over a list of single values.
    int EditValues(const std::string& title, const DialogItems& items, std::vector<float>& values, std::int16_t help);
    // The unit whose calibration sets a dialog edits: the master of a linked unit (of the same model), else the unit.
    user_model::UserUnit* Calibrated(user_model::UserUnit& unit);
    // One calibration set through its generated dialog; a linked unit edits its master's and takes a copy.
    int EditSet(UnitId unit, std::vector<float> user_model::UserUnit::*set, int user_model::UserModelDefinition::*count,
                DialogItems user_model::UserModelDefinition::*list, const std::string& title);

    UnitServices services_;
    user_model::UserUnits units_;
    bool folderSet_ = false;
    std::vector<LinkId> freedLinks_;
    UnitId lastFinding_ = 0;
};

}  // namespace velda::frontend
