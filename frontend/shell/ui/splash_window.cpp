/*
 * Paints the splash and asks to be closed, but does not close itself: a click, or the timer once
 * startTimer has run, emits closeRequested, and the receiver has to act on it.
 */
#include "shell/ui/splash_window.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace velda::frontend::ui {

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmIntro");
    setFixedSize(480, 300);
    version_ = new QLabel(this);
    version_->setObjectName("lblVersion");
    version_->setAlignment(Qt::AlignCenter);
    version_->setStyleSheet("color: white; font-weight: bold;");
    // Clicks on the label pass to the window beneath, so they reach mousePressEvent too.
    version_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(version_);
    layout->setContentsMargins(12, 12, 12, 24);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(2000);
    // about_ is read when the timer fires, so setAbout still takes effect after startTimer.
    connect(timer_, &QTimer::timeout, this, [this] {
        if (!about_)
            emit closeRequested();
    });
}

void SplashWindow::setVersionText(const QString& text) { version_->setText(text); }

QString SplashWindow::versionText() const { return version_->text(); }

void SplashWindow::startTimer() { timer_->start(); }

void SplashWindow::mousePressEvent(QMouseEvent*) { emit closeRequested(); }

void SplashWindow::paintEvent(QPaintEvent*)
{
    // The picture stretches over the whole window.
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    gradient.setColorAt(1, QColor(0x3c, 0x8d, 0x5a));
    painter.fillRect(rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(36);
    font.setBold(true);
    painter.setFont(font);
    // Taking 60 pixels off the bottom centres the title in the upper 240 of 300, at about 120
    // instead of 150, clear of the version line.
    painter.drawText(rect().adjusted(0, 0, 0, -60), Qt::AlignCenter, QStringLiteral("VELDA"));
}

}  // namespace velda::frontend::ui
