#pragma once
// The Edit menu's Component names and Component properties (the works' 20
// industrial components in the shared grid editor, read-only while the open
// run is finished, saved with the run) and Influents (the inputs list, a
// window of its own that edits the inputs at once).

#include "shell/menus/menu_ports.h"

#include <functional>

class QWidget;

namespace velda::frontend {
class INFLUENT;
class Industry;
class ShellContext;
}  // namespace velda::frontend

namespace velda::frontend::ui {

class InfluentEditors : public EditorCommands {
public:
    // The run's components; whether the run is finished; told when an edit was kept.
    InfluentEditors(ShellContext& shell, std::function<Industry&()> industry, std::function<bool()> finished,
                    std::function<void()> changed)
        : shell_(shell), industry_(std::move(industry)), finished_(std::move(finished)), changed_(std::move(changed))
    {
    }
    void EditComponentNames() override;
    void EditComponentProperties() override;
    void ShowInfluentList() override;

    // Where the inputs list opens and the inputs it lists.
    QWidget* listParent = nullptr;
    std::function<INFLUENT&()> inputs;
    std::function<void()> listEdited;

private:
    template <class Edit>
    void Run(Edit edit);

    ShellContext& shell_;
    std::function<Industry&()> industry_;
    std::function<bool()> finished_;
    std::function<void()> changed_;
};

}  // namespace velda::frontend::ui
