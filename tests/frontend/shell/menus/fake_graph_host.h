#pragma once
// A window layer for the results registry that records what it was asked and
// reports an unload back as a window's unload event would.

#include "shell/menus/results_registry.h"

#include <string>
#include <vector>

namespace velda::frontend::testing {

class FakeGraphHost : public GraphWindowHost {
public:
    void CreateGraphWindow(std::int16_t slot) override { created.push_back(slot); }
    void PrepareGraphWindow(std::int16_t slot, const std::string& caption, const std::string&, const std::string&,
                            const std::string&) override
    {
        captions.push_back(std::to_string(slot) + ":" + caption);
    }
    void BringToFront(std::int16_t slot) override { raised.push_back(slot); }
    void UnloadGraphWindow(std::int16_t slot) override
    {
        unloaded.push_back(slot);
        if (registry != nullptr && reportUnloads)
            registry->GraphWindowClosed(slot);
    }
    void ArrangeWindow(std::int16_t slot) override { arranged.push_back(slot); }

    ResultsRegistry* registry = nullptr;
    bool reportUnloads = true;
    std::vector<std::int16_t> created, raised, unloaded, arranged;
    std::vector<std::string> captions;
};

}  // namespace velda::frontend::testing
