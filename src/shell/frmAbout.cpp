/*
 * Builds the about window, which also serves as the start-up splash: a painted publisher logo, the
 * title and publisher lines, four solid cover squares, and either an OK choice or an Initializing
 * label. As a splash it runs a timer that shrinks the covers each tick. Once the covers are below
 * GoneTwips, it hides them, sets FadeDone and emits Faded. The timer is started from showEvent
 * rather than the constructor, so the fade runs only once the window is shown.
 */
#include "shell/frmAbout.h"

#include "shell/CommonRules.h"
#include "shell/Publisher.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QPixmap DrawLogo(const PublisherIdentity& who, int height) {
    // The logo is twice as wide as it is tall, and the text's pixel size is half the height but at
    // least 8, so a 60-pixel logo uses 30-pixel text.
    QPixmap pixmap(height * 2, height);
    pixmap.fill(who.logoColour);
    QPainter p(&pixmap);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(std::max(8, height / 2));
    p.setFont(f);
    p.drawText(pixmap.rect(), Qt::AlignCenter, who.logoText);
    return pixmap;
}

QPixmap DrawCover(int index, int size) {
    static const QColor colours[] = {QColor(0, 0, 255), QColor(0, 160, 160), QColor(0, 0, 160),
                                     QColor(0, 200, 255)};
    QPixmap pixmap(size, size);
    // The index wraps around every four colours.
    pixmap.fill(colours[index % 4]);
    return pixmap;
}

} // namespace

QPixmap PublisherLogo(QChar variant, int height) { return DrawLogo(PublisherFor(variant), height); }

frmAbout::frmAbout(QChar publisherVariant, bool splash, QWidget* parent)
    : QDialog(parent), splash_(splash), coverTwips_(splash ? SplashCoverTwips : CoverTwips) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(splash ? QStringLiteral("Qorvane II") : QStringLiteral("About Qorvane II"));
    const PublisherIdentity& who = PublisherFor(publisherVariant);
    kit_ = new KeyboardKit(this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(DrawLogo(who, Twips::ToPixels(900)));
    top->addWidget(logo);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Vardania Qorvane II (QOR-II)"), this);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    title->setFont(tf);
    texts->addWidget(title);
    for (const QString& line : {who.name, who.address, who.web, who.email}) {
        auto* l = new QLabel(line, this);
        l->setObjectName(QStringLiteral("lblPublisher"));
        texts->addWidget(l);
    }
    top->addLayout(texts);
    layout->addLayout(top);

    auto* coverRow = new QHBoxLayout;
    coverRow->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    for (int i = 0; i < 4; ++i) {
        auto* cover = new QLabel(this);
        cover->setObjectName(QStringLiteral("picCover_%1").arg(i));
        cover->setFixedSize(Twips::ToPixels(coverTwips_), Twips::ToPixels(coverTwips_));
        // Pixmaps are always drawn at the full CoverTwips size and scaled into the label, so
        // shrinking only resizes the labels.
        cover->setPixmap(DrawCover(i, Twips::ToPixels(CoverTwips)));
        cover->setScaledContents(true);
        covers_.push_back(cover);
        coverRow->addWidget(cover);
    }
    auto* coverBox = new QWidget(this);
    coverBox->setLayout(coverRow);
    coverBox->setFixedHeight(Twips::ToPixels(CoverTwips) + 12); // the window keeps its size
    layout->addWidget(coverBox);

    auto* init = new QLabel(QStringLiteral("Initializing..."), this);
    init->setObjectName(QStringLiteral("lblInitializing"));
    init->setVisible(splash);
    layout->addWidget(init);
    QFrame* ok = kit_->AddMenuChoice(0, QStringLiteral("OK"), QStringLiteral("Close this window."));
    ok->setVisible(!splash);
    layout->addWidget(ok);
    // Clicking any menu choice of kit_ accepts the dialog; the only one added here is OK.
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &QDialog::accept);

    if (splash) {
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        fade_.setInterval(TickMs);
        fade_.setTimerType(Qt::PreciseTimer);
        connect(&fade_, &QTimer::timeout, this, &frmAbout::Shrink);
    }
}

void frmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this);
    // fadeDone_ keeps a splash that is shown again from restarting a finished fade.
    if (splash_ && !fadeDone_) fade_.start();
    if (!splash_) {
        activateWindow();
        kit_->MenuChoice(0)->setFocus(Qt::OtherFocusReason);
    }
}

void frmAbout::Shrink() {
    coverTwips_ -= ShrinkTwips;
    // From the splash start of 110 twips, one tick gives 60, which is below 61, so the covers are
    // hidden on the first tick.
    if (coverTwips_ < GoneTwips) {
        for (QLabel* c : covers_) c->hide();
        fade_.stop();
        fadeDone_ = true;
        emit Faded();
        return;
    }
    for (QLabel* c : covers_) c->setFixedSize(Twips::ToPixels(coverTwips_), Twips::ToPixels(coverTwips_));
}
