#pragma once
// What the start-up and exit of the shell ask of the windows: the main window,
// the splash, captions, check marks and the enabling of the File menu. The
// desktop's main window implements it; tests and hidden runs record or ignore it.

#include <string>

namespace velda::frontend {

struct OptionChecks {
    bool usUnits = false;
    bool audit = false;
    bool wizard = false;
    bool classicSymbols = false;
};

class ShellWindows {
public:
    virtual ~ShellWindows() = default;

    virtual void showMainWindow() = 0;
    virtual void setMainCaption(const std::string& caption) = 0;
    virtual void setOptionChecks(const OptionChecks& checks) = 0;

    // The splash with its version text; it closes itself after two seconds.
    virtual void showSplash(const std::string& versionText) = 0;
    virtual void setSplashTopmost(bool topmost) = 0;

    // Without a works database only Printer setup, Database (Change, Create) and Exit stay.
    virtual void disableFileMenuWithoutDatabase() = 0;
    // Works and runs may be neither created nor deleted (a read-only works database).
    virtual void disableCreation() = 0;
    virtual void enableCreation() = 0;
};

// Windows that are not there: for hidden runs and for tests, which read the record.
class RecordingShellWindows : public ShellWindows {
public:
    void showMainWindow() override { ++mainWindowShown; }
    void setMainCaption(const std::string& text) override { caption = text; }
    void setOptionChecks(const OptionChecks& value) override
    {
        checks = value;
        checksSet = true;
    }
    void showSplash(const std::string& text) override { splashText = text; }
    void setSplashTopmost(bool value) override { splashTopmost = value; }
    void disableFileMenuWithoutDatabase() override { fileMenuReduced = true; }
    void disableCreation() override { creationEnabled = false; }
    void enableCreation() override { creationEnabled = true; }

    int mainWindowShown = 0;
    std::string caption;
    OptionChecks checks;
    bool checksSet = false;
    std::string splashText;
    bool splashTopmost = true;
    bool fileMenuReduced = false;
    bool creationEnabled = true;
};

}  // namespace velda::frontend
