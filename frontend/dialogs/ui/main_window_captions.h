#pragma once
// The main window's menu items as the caption switching names them.

#include "dialogs/language_captions.h"

namespace velda::frontend::ui {

class MainWindow;

class MainWindowCaptions : public CaptionTarget {
public:
    explicit MainWindowCaptions(MainWindow& window) : window_(window) {}
    bool setCaption(std::string_view control, int index, const std::string& caption) override;

private:
    MainWindow& window_;
};

}  // namespace velda::frontend::ui
