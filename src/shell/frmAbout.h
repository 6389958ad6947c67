#pragma once
#include "shell/KeyboardKit.h"

#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <vector>

// The logo of the publisher identity the variant letter selects, `height` pixels tall.
QPixmap PublisherLogo(QChar variant, int height);

// The about window. Shown at start-up as the splash (Splash true, modeless): no OK button,
// "Initializing...", and a row of cover pictures that shrink until they vanish, then FadeDone
// turns true. Shown from the menu (Splash false) it keeps its OK button, which closes it.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(QChar publisherVariant, bool splash, QWidget* parent = nullptr);

    bool Splash() const { return splash_; }
    bool FadeDone() const { return fadeDone_; }

    // The about window shows the cover pictures CoverTwips tall. As a splash they start at
    // SplashCoverTwips and shrink by ShrinkTwips every TickMs; once the first is lower than
    // GoneTwips they are hidden and the fade is done: one tick, so the splash costs the
    // start-up about 10 ms.
    static constexpr int CoverTwips = 210;
    static constexpr int SplashCoverTwips = 110;
    static constexpr int ShrinkTwips = 50;
    static constexpr int GoneTwips = 61;
    static constexpr int TickMs = 10;

signals:
    void Faded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Shrink();

    bool splash_;
    bool fadeDone_ = false;
    int coverTwips_;
    std::vector<QLabel*> covers_;
    QTimer fade_;
    KeyboardKit* kit_;
};
