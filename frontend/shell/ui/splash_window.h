#pragma once
// The splash: a picture with the version line, inside the main window. It
// closes itself two seconds after it was shown, or on a click; shown as the
// About box it stays until clicked.

#include <QWidget>

class QLabel;
class QTimer;

namespace velda::frontend::ui {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    void setVersionText(const QString& text);
    QString versionText() const;
    // As the About box the splash does not close by itself.
    void setAbout(bool about) { about_ = about; }
    bool about() const { return about_; }
    // Starts the two-second timer.
    void startTimer();

signals:
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* version_;
    QTimer* timer_;
    bool about_ = false;
};

}  // namespace velda::frontend::ui
