/*
 * Modal viewer for one client report. On its first show it has ReportJobs compose the report from
 * state_ and loads it into a read-only, unwrapped, fixed-pitch text box. Print and Save as PDF can
 * be used any number of times, and each failure is shown through PromptService without closing the
 * window; a failed compose shows its error and then closes the window. An event filter on the
 * three buttons sends the paging keys to the text, and the destructor deletes the report files
 * from the station directory.
 */
#include "scoring/frmViewReport.h"

#include "shell/KeyboardKit.h"
#include "shell/PlatformError.h"
#include "shell/ReportPaging.h"
#include "supervisor/StationLinks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

frmViewReport::frmViewReport(ProgramState& state, PromptService& prompts, ReportJobs& jobs, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts), jobs_(jobs) {
    setObjectName(QStringLiteral("frmViewReport"));
    setWindowTitle(QStringLiteral("Client Report"));
    setModal(true);

    fraAll_ = new QFrame(this);
    fraAll_->setObjectName(QStringLiteral("fraAll"));
    text1_ = new QPlainTextEdit(fraAll_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    text1_->setFont(courier);
    // 80 columns of the report and some room for the scroll bar.
    text1_->setMinimumWidth(QFontMetrics(courier).horizontalAdvance(QString(82, QLatin1Char('M'))) + 30);
    // Thirty report lines are visible at the minimum size.
    text1_->setMinimumHeight(QFontMetrics(courier).lineSpacing() * 30);

    print_ = new QPushButton(QStringLiteral("&Print Report"), fraAll_);
    print_->setObjectName(QStringLiteral("cmdPrintReport"));
    savePdf_ = new QPushButton(QStringLiteral("&Save as PDF"), fraAll_);
    savePdf_->setObjectName(QStringLiteral("cmdSavePdf"));
    close_ = new QPushButton(QStringLiteral("&Close"), fraAll_);
    close_->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(savePdf_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* inner = new QVBoxLayout(fraAll_);
    inner->addWidget(text1_);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraAll_);

    // Only the buttons are filtered; keys typed in the text box itself reach it directly.
    for (QWidget* w : {static_cast<QWidget*>(print_), static_cast<QWidget*>(savePdf_), static_cast<QWidget*>(close_)})
        w->installEventFilter(this);
    connect(print_, &QPushButton::clicked, this, &frmViewReport::PrintReport);
    connect(savePdf_, &QPushButton::clicked, this, &frmViewReport::SaveAsPdf);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    // The default chooser offers report.pdf in the home directory and uses Qt's own dialog rather
    // than the platform's; assigning ChoosePdfPath supplies the path another way.
    ChoosePdfPath = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save Report as PDF"),
                                            QDir::homePath() + QStringLiteral("/report.pdf"),
                                            QStringLiteral("PDF files (*.pdf)"), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
}

// Names are compared in upper case, so report.prn, REPORT.PRN and any other spelling are removed,
// hidden files included. A failed removal is ignored, and this runs even when composing failed.
frmViewReport::~frmViewReport() {
    // The report holds a client's confidential answers: it does not outlive the viewer.
    const QDir station(state_.StationDir);
    for (const QString& name : station.entryList(QDir::Files | QDir::Hidden)) {
        const QString upper = name.toUpper();
        if (upper == QLatin1String("REPORT.PRN") || upper == QLatin1String("REPORT.SCR"))
            QFile::remove(station.filePath(name));
    }
}

// The window is centred on every show, but the report is composed only on the first, so hiding and
// showing it again keeps the same text.
void frmViewReport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this);
    if (shown_) return;
    shown_ = true;
    ComposeAndShow();
}

void frmViewReport::ComposeAndShow() {
    BusyScope busy(prompts_);
    try {
        jobs_.ComposeReport(state_);
        ShowReportFile(text1_, state_);
    } catch (...) {
        prompts_.Show(QStringLiteral("Client Report"),
                      ReportErrorText(state_, state_.CurrentClient, QStringLiteral("composed"), std::current_exception()),
                      PromptService::Icon::Error);
        // Nothing to show: the window closes as soon as it is up.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    text1_->moveCursor(QTextCursor::Start);
    // The event filter watches Print, so the paging keys still scroll the text from its start.
    print_->setFocus(Qt::OtherFocusReason);
}

// busy lives inside the try block, so it has ended before the error prompt appears. Either way the
// window is activated again afterwards.
void frmViewReport::PrintReport() {
    try {
        BusyScope busy(prompts_);
        jobs_.PrintReport(state_);
    } catch (...) {
        prompts_.Show(QStringLiteral("Client Report"),
                      ReportErrorText(state_, state_.CurrentClient, QStringLiteral("printed"), std::current_exception()),
                      PromptService::Icon::Error);
    }
    activateWindow();
}

// A missing ChoosePdfPath counts as a cancel. The window is re-activated before the empty check,
// so cancelling also returns the focus.
void frmViewReport::SaveAsPdf() {
    const QString path = ChoosePdfPath ? ChoosePdfPath() : QString();
    activateWindow();
    if (path.isEmpty()) return;
    try {
        BusyScope busy(prompts_);
        SaveReportFileAsPdf(state_, path);
    } catch (...) {
        prompts_.Show(QStringLiteral("Client Report"),
                      ReportErrorText(state_, state_.CurrentClient,
                                      QStringLiteral("saved as %1").arg(QDir::toNativeSeparators(path)),
                                      std::current_exception()),
                      PromptService::Icon::Error);
    }
}

// Up, Down, PageUp and PageDown pressed on a button are resent to the text as a copy with the same
// modifiers and text. Returning true keeps the button from acting on them. Key releases are not
// forwarded.
bool frmViewReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down) {
            // The paging keys belong to the report, wherever the focus was.
            text1_->setFocus(Qt::OtherFocusReason);
            const auto* pressed = static_cast<QKeyEvent*>(event);
            QKeyEvent copy(QEvent::KeyPress, key, pressed->modifiers(), pressed->text());
            QCoreApplication::sendEvent(text1_, &copy);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
