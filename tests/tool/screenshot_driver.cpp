// Opens the station's main windows on a demo data disk, one at a time, and saves a picture of
// each for the operators' guide (scripts/screenshots runs it under Xvfb). Nothing of qortest
// itself changes for this: the windows are built here as the station builds them.
//   screenshot_driver OUTDIR   writes OUTDIR/<window>.png
//   screenshot_driver --check  takes the pictures and checks them, writing nothing
#include "administration/frmSelectLanguage.h"
#include "answersheet/frmNewEntry.h"
#include "answersheet/frmVerify.h"
#include "intake/frmClientInfo.h"
#include "intake/frmCourtHistory.h"
#include "intake/frmSelectEntryMethod.h"
#include "scan/frmScanInfo.h"
#include "shell/ClientFile.h"
#include "shell/PromptService.h"
#include "shell/frmAbout.h"
#include "shell/frmDriveSelect.h"
#include "shell/frmMainMenu.h"
#include "supervisor/frmSupervisorOptions.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

// No message box may block an unattended run: every question is answered with its first
// button and reported.
class UnattendedPrompts : public PromptService {
public:
    Answer Ask(const QString& title, const QString& text, Buttons buttons, Icon) override {
        std::fprintf(stderr, "screenshots: message \"%s\": %s\n", qPrintable(title), qPrintable(text.left(80)));
        switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return Answer::Yes;
        case Buttons::RetryCancel: return Answer::Cancel;
        default: return Answer::Ok;
        }
    }
    void Beep() override {}
};

// A picture with something drawn in it: more than a few colours, not one flat field.
bool LooksDrawn(const QImage& image) {
    if (image.width() < 100 || image.height() < 40) return false;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
    return colours.size() >= 3;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString target = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool check = target == QLatin1String("--check");
    if (target.isEmpty()) {
        std::fprintf(stderr, "usage: screenshot_driver OUTDIR | --check\n");
        return 2;
    }
    const QString station = QStringLiteral(QOR_STATION_DIR);
    QTemporaryDir work;
    const QString disk = work.filePath(QStringLiteral("disk"));
    QProcess demo;
    demo.start(station + QStringLiteral("/qortool"), {QStringLiteral("disk"), QStringLiteral("demo"), disk});
    if (!demo.waitForFinished(60000) || demo.exitCode() != 0) {
        std::fprintf(stderr, "screenshots: qortool disk demo failed\n");
        return 1;
    }
    ProgramState state = ProgramState::ForStation(station);
    state.DataDiskPath = disk;
    state.ClientFilePath = disk + QStringLiteral("/DATA401.QOR");
    LoadClientTable(state);
    state.CurrentClient = 1;
    state.PublisherVariant = QLatin1Char('A');
    UnattendedPrompts prompts;
    if (!check) QDir().mkpath(target);

    int failures = 0;
    auto shoot = [&](const char* name, QWidget& window) {
        window.show();
        window.activateWindow();
        for (int k = 0; k < 10; ++k) {
            QApplication::processEvents();
            QTest::qWait(30);
        }
        const QImage image = window.grab().toImage();
        window.hide();
        if (!LooksDrawn(image)) {
            std::fprintf(stderr, "screenshots: %s came out blank\n", name);
            ++failures;
        } else if (!check && !image.save(QDir(target).filePath(QLatin1String(name) + QStringLiteral(".png")))) {
            std::fprintf(stderr, "screenshots: %s could not be saved in %s\n", name, qPrintable(target));
            ++failures;
        }
    };

    {
        frmMainMenu w(state, prompts);
        w.ListReady = true; // as at the end of start-up
        w.show();
        w.Activate();
        shoot("main-menu", w);
    }
    {
        frmAbout w(state.PublisherVariant, false);
        shoot("about", w);
    }
    {
        frmDriveSelect w(prompts, disk);
        shoot("drive-select", w);
    }
    {
        frmSelectEntryMethod w(state, prompts, IntakeChain{});
        shoot("entry-method", w);
    }
    {
        frmSelectLanguage w(state);
        shoot("language", w);
    }
    {
        frmSupervisorOptions w(state, prompts);
        shoot("supervisor-options", w);
    }
    state.EditMode = true;
    {
        frmClientInfo w(state, prompts);
        shoot("client-information", w);
    }
    {
        frmCourtHistory w(state, prompts);
        shoot("court-history", w);
    }
    {
        frmNewEntry w(state, prompts);
        shoot("response-grid", w);
    }
    {
        frmVerify w(state, prompts);
        shoot("verification", w);
    }
    state.EditMode = false;
    {
        frmScanInfo w(state, prompts);
        shoot("scan-information", w);
    }
    return failures == 0 ? 0 : 1;
}
