#pragma once
// The works' 20 industrial trace components: their ten properties, stored per
// works and run in IndustrialComponentProperties, and packed into the engine's
// RealControl at the start of a run. The names are the front end's shared list
// (ProgramState::compoundNames); the shell sets their defaults.

#include "dialogs/grid_editor.h"

#include <SQLiteCpp/Database.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace velda::frontend {

inline constexpr int IndustrialComponents = 20;
// Tb when it is not set: not 0, which is a boiling point.
inline constexpr float BoilingPointNotSet = -273.0f;

struct IndustrialComponent {
    float MW = 0;
    float Tb = BoilingPointNotSet;
    float H = 0;
    float D = 0;
    float Kow = 0;
    float Vm = 0;
    float KI = 0;
    float a = 0;
    float b = 0;
    float c = 0;

    // Any property other than its default.
    bool IsSet() const
    {
        return MW != 0 || Tb != BoilingPointNotSet || H != 0 || D != 0 || Kow != 0 || Vm != 0 || KI != 0 || a != 0 ||
               b != 0 || c != 0;
    }
};

class Industry {
public:
    using Names = std::array<std::string, IndustrialComponents>;

    // The shared name list, and the shell's setting of its defaults.
    Industry(Names& names, std::function<void()> loadDefaultNames, std::function<SQLite::Database&()> worksDatabase);

    // Component n, 1 to 20; std::out_of_range otherwise.
    const IndustrialComponent& Component(int n) const;
    const std::string& ComponentName(int n) const;
    void SetProperties(int n, const IndustrialComponent& properties);

    bool AnyPropertySet() const;
    // Every property 0 and every Tb not set; the names are not touched.
    void ClearProperties();

    // Loads the stored rows of the works and run over fresh defaults, so nothing
    // of the run open before stays. A bad row (a component outside 1 to 20, a
    // missing value) raises VeldaError and leaves the defaults.
    void ReadRunData(std::int16_t worksId, std::int16_t runId);
    // Replaces the 20 rows of the works and run, all or none: a failure raises
    // (so the run's save fails) and leaves the table as it was.
    void WriteRunData(std::int16_t worksId, std::int16_t runId);

    // The generic grid editor (BGRID.ShowGridEditor): 1 after OK with edits
    // allowed, 2 after OK read-only, 0 after Cancel.
    using ShowGrid = std::function<std::int16_t(
        const std::string& title, const DialogItems& items, std::vector<std::string>& entryTitles, DialogTable& data,
        std::int16_t columnWidth, std::int16_t helpContext, bool changed, bool readOnly, bool columns)>;
    // The names, one row per component; read-only while the open run is finished.
    void EditComponentNames(const ShowGrid& showGrid, bool readOnly);
    // The properties beside each name; the names shown are not copied back, and
    // a cell that is not a number keeps the property it had.
    void EditComponentProperties(const ShowGrid& showGrid, bool readOnly);

    // RealControl element 11 is 1 when a component is set, else 0; only then are
    // elements 12 to 211 filled, ten blocks of 20 in the engine's order (MW, Tb,
    // Vm, H, D, Kow, KI, a, b, c). The span holds the 211 elements from element 1.
    void PackControlVector(std::span<double> realControl) const;

private:
    DialogItems NameItems() const;

    Names& names_;
    std::function<void()> loadDefaultNames_;
    std::function<SQLite::Database&()> worksDatabase_;
    std::array<IndustrialComponent, IndustrialComponents> components_{};
};

}  // namespace velda::frontend
