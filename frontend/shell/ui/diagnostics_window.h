#pragma once
// The diagnostics window: shows the diagnostics log in red on the menu-bar colour.

#include <QWidget>

class QPlainTextEdit;

namespace velda::frontend {
class DiagnosticsLog;
}

namespace velda::frontend::ui {

class DiagnosticsWindow : public QWidget {
    Q_OBJECT
public:
    explicit DiagnosticsWindow(const DiagnosticsLog& log, QWidget* parent = nullptr);

    // Shows the log as it stands.
    void refresh();
    QString shownText() const;

private:
    const DiagnosticsLog& log_;
    QPlainTextEdit* text_;
};

}  // namespace velda::frontend::ui
