#pragma once
// The menu commands that other subsystems build, one slot each. A window
// offers an item only while its slot is filled; filling one is a single
// assignment where the desktop is composed (DesktopShell), for example
//   commandPorts().editProcessNames = [this] { ... };
// The Edit items among them reach MENUS through PortEditorCommands, so that
// they behave the same from every window.

#include "shell/menus/menu_ports.h"

#include <functional>

namespace velda::frontend {

struct CommandPorts {
    // Edit.
    std::function<void()> editComponentNames;
    std::function<void()> editComponentProperties;
    std::function<void()> showInfluentList;
    std::function<void()> showMVALocations;
    std::function<void()> editProcessNames;
    // Tools: the studies of the open run, the wizard, the coupling files.
    std::function<void()> sensitivity;
    std::function<void()> calibration;
    std::function<void()> optimise;
    std::function<void()> wizard;
    std::function<void()> writePfsFile;
    std::function<void()> createOmiFile;
    // Tools / Batch / Edit: the batch window.
    std::function<void()> editBatch;
    // Tools / Stream reports: the Sankey view of a determinand (its menu index) and the mass balance.
    std::function<void(int index)> sankeyDiagram;
    std::function<void()> massBalance;
    // The top-level "&Ambient" and "&Utilities" items: the ambient conditions and the utility tariffs.
    std::function<void()> editAmbient;
    std::function<void()> editUtilities;
};

// The Edit menu's port of MENUS on the slots: an empty slot does nothing.
class PortEditorCommands final : public EditorCommands {
public:
    explicit PortEditorCommands(const CommandPorts& ports) : ports_(ports) {}
    void EditComponentNames() override { Call(ports_.editComponentNames); }
    void EditComponentProperties() override { Call(ports_.editComponentProperties); }
    void ShowInfluentList() override { Call(ports_.showInfluentList); }
    void ShowMVALocations() override { Call(ports_.showMVALocations); }
    void EditProcessNames() override { Call(ports_.editProcessNames); }

private:
    static void Call(const std::function<void()>& slot)
    {
        if (slot)
            slot();
    }
    const CommandPorts& ports_;
};

}  // namespace velda::frontend
