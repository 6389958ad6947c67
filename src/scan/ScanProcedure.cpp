#include "scan/ScanProcedure.h"

#include "scan/SheetScan.h"
#include "shell/AtomicFile.h"
#include "shell/PlatformError.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QBuffer>

namespace {
QString Title(const char* s) { return QString::fromLatin1(s); }

// The raw scan kept as a 24-bit Windows bitmap, replaced whole so that a failed write never
// leaves half of one sheet beside half of another.
void SaveRawImage(const QImage& image, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        throw PlatformError(20005, QStringLiteral("Error writing file"));
    AtomicFile::Write(path, bytes);
}

} // namespace


void ScanProcedure::Run(QDate today) {
    ScanReview review;
    state_.StepAccepted = true;
    if (!windows_.ScanInformation(review.name, review.licence)) return;

    if (prompts_.Ask(Title("QOR Test Scan"),
                     QStringLiteral("Insert answer sheet for %1\r(face down, top first) into scanner.").arg(review.name),
                     PromptService::Buttons::OkCancel, PromptService::Icon::None) != PromptService::Answer::Ok)
        return;

    prompts_.SetBusy(true);
    // From here on a failing step does not stop the scan.
    const ScannerSource::Acquisition page = AcquireInWorker(scanner_, [this] { windows_.Wait(); });
    if (page.errorNumber != 0) {
        prompts_.SetBusy(false);
        prompts_.Show(Title("Twain Error"), TwainErrorMessage(page.errorNumber), PromptService::Icon::Error);
        prompts_.SetBusy(true);
    }
    if (!page.image.isNull()) {
        try {
            SaveRawImage(page.image, state_.StationFile(QLatin1String(RawImageName)));
        } catch (const PlatformError&) {
            // The copy is for staff to look at later; the reading does not need it.
        }
    }

    try {
        review.reading = ReadSheetWithBank(page.image, state_.QuestionBankPath, today);
    } catch (const PlatformError& e) {
        prompts_.SetBusy(false);
        prompts_.Show(Title("Scan Error"), QStringLiteral("Question bank error %1\r%2").arg(e.Number()).arg(e.Description()),
                      PromptService::Icon::Error);
        return;
    }
    prompts_.SetBusy(false);
    if (review.reading.outcome != SheetReading::Outcome::Read) {
        prompts_.Show(Title("Scan Error"), review.reading.ErrorMessage(), PromptService::Icon::Error);
        return;
    }
    Review(review);
    state_.ScanEditMode = false;
}

void ScanProcedure::Review(const ScanReview& review) {
    state_.EditMode = false;
    state_.ScanEditMode = true;
    state_.StepAccepted = false;
    if (!windows_.ReviewClientInfo(review)) return;
    state_.StepAccepted = false;
    if (!windows_.ReviewCourtHistory(review)) return;
    // The answers as read, left-aligned: a row that failed leaves blanks at the end, which the
    // response grid reports when it opens.
    state_.Current().Set(Field::Answers, review.reading.Answers);
    windows_.ReviewAnswers(review);
}
