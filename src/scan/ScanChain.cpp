/*
 * Provides the windows of the scan path: the scan information step, then review windows for client
 * information, court history and answers. Each review window is filled from the sheet reading
 * before it is shown. Fields the reading marked doubtful are coloured and listed in one prompt.
 * The windows report acceptance through state_.StepAccepted, and the parent is reactivated after
 * each one closes. ConnectScanChain puts the station scanner and RunScanAnswerSheet into an
 * IntakeChain. RunScanAnswerSheet runs ScanProcedure with a ScanChain supplying these windows.
 */
#include "scan/ScanChain.h"

#include "answersheet/AnswerSheetSteps.h"
#include "answersheet/frmNewEntry.h"
#include "intake/IntakeChain.h"
#include "intake/frmClientInfo.h"
#include "intake/frmCourtHistory.h"
#include "scan/frmScanInfo.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace ScanDoubts {
QColor Colour() { return QColor(255, 190, 110); }

void MarkField(QWidget* field) {
    if (!field) return;
    QPalette p = field->palette();
    // Both Base and Button are set so that line edits and button-like fields, such as combo boxes,
    // both show the colour.
    p.setColor(QPalette::Base, Colour());
    p.setColor(QPalette::Button, Colour());
    field->setPalette(p);
    // Without autofill the widget does not paint its palette background, and the colour would not
    // show on every widget.
    field->setAutoFillBackground(true);
    field->setToolTip(QStringLiteral("Check this value: the scanner was unsure of it."));
    // The dynamic property can later be queried with property("scanDoubtful").
    field->setProperty("scanDoubtful", true);
}

void Prompt(PromptService& prompts, const QStringList& captions) {
    // Nothing is shown when no field is doubtful.
    if (captions.isEmpty()) return;
    prompts.Show(QStringLiteral("Scan Review"),
                 QStringLiteral("Check the values the scanner was unsure of (shown in orange):\r%1")
                     .arg(captions.join(QStringLiteral(", "))),
                 PromptService::Icon::Information);
}
} // namespace ScanDoubts

namespace {
// Paints the rows of doubtful items of a response grid in the doubt colour, under the grid's
// own painting; column 0 of a row holds its item number ("85.").
class DoubtfulRowDelegate : public QStyledItemDelegate {
public:
    DoubtfulRowDelegate(std::set<int> items, QObject* parent) : QStyledItemDelegate(parent), items_(std::move(items)) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // For example, "85." becomes "85" and then 85. Text that is not a number gives 0.
        const int item = index.sibling(index.row(), 0).data().toString().remove(QLatin1Char('.')).trimmed().toInt();
        if (items_.count(item)) {
            QStyleOptionViewItem o = option;
            // The fill and the 2 px border are painted before the base painting, so the cell's
            // text is drawn on top of them.
            painter->fillRect(o.rect, ScanDoubts::Colour());
            painter->save();
            painter->setPen(QPen(QColor(200, 90, 0), 2));
            painter->drawRect(o.rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    std::set<int> items_;
};

// Colours the doubtful fields of a review window and collects their captions.
template <typename Window, typename Key>
struct DoubtLink {
    QString name;  // the reading's name of the field
    Key key;       // the window's field
    QString caption;
};
template <typename Window, typename Key>
void MarkDoubtful(Window& window, const QStringList& doubtful, const std::vector<DoubtLink<Window, Key>>& links,
                  QStringList& captions) {
    // Captions are collected in the order of the links, not the order of the reading's doubtful
    // list.
    for (const auto& l : links) {
        if (!doubtful.contains(l.name)) continue;
        ScanDoubts::MarkField(window.FieldWidget(l.key));
        captions << l.caption;
    }
}

void Reactivate(QWidget* window) {
    // After a modal window closes, focus is returned to the window that launched the chain.
    if (window) window->activateWindow();
}
} // namespace

bool ScanChain::ScanInformation(QString& name, QString& licence) {
    frmScanInfo window(state_, prompts_, parent_);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
    Reactivate(parent_);
    // The name and licence are read only after the window was accepted.
    if (!state_.StepAccepted) return false;
    name = window.Name();
    licence = window.DLNumber();
    return true;
}

bool ScanChain::ReviewClientInfo(const ScanReview& review) {
    const SheetReading& s = review.reading;
    frmClientInfo window(state_, prompts_, parent_);
    // Name and licence come from the scan information step. The other fields come from the
    // reading.
    window.SetField(IdField::Name, review.name);
    window.SetField(IdField::DLNumber, review.licence);
    window.SetField(IdField::Age, s.Age);
    window.SetField(IdField::Gender, s.Gender);
    window.SetField(IdField::Race, s.Race);
    window.SetField(IdField::Education, s.Education);
    window.SetField(IdField::Marital, s.Marital);
    window.SetField(IdField::SSN, s.SSN);
    // The date of birth stays empty: staff type it from the sheet.
    QStringList captions;
    // A doubt about the date of birth marks the Age field, since the birth date itself is not
    // filled in.
    MarkDoubtful<frmClientInfo, IdField>(window, s.Doubtful(),
                 {{"SSN", IdField::SSN, "Social Security #"}, {"DOB", IdField::Age, "Age (from the date of birth)"},
                  {"Gender", IdField::Gender, "Gender"}, {"Race", IdField::Race, "Ethnicity/Race"},
                  {"Education", IdField::Education, "Education"}, {"Marital", IdField::Marital, "Marital Status"}},
                 captions);
    ScanDoubts::Prompt(prompts_, captions);
    // The flag is cleared just before exec, so only this window's acceptance counts.
    state_.StepAccepted = false;
    window.exec();
    Reactivate(parent_);
    return state_.StepAccepted;
}

bool ScanChain::ReviewCourtHistory(const ScanReview& review) {
    const SheetReading& s = review.reading;
    frmCourtHistory window(state_, prompts_, parent_);
    const CourtItem counts[] = {CourtItem::PriorDUI, CourtItem::COSupervision, CourtItem::Reckless,
                                CourtItem::SSSuspend, CourtItem::MViolations, CourtItem::Accidents,
                                CourtItem::AlcoholArrests, CourtItem::DrugArrests};
    // The order follows the sheet's count items 1-8, and Counts is indexed 0-7 to match.
    for (int i = 0; i < 8; ++i) window.SetField(counts[i], s.Counts[size_t(i)]);
    window.SetField(CourtItem::DateOfPresentArrest, s.ArrestDate);
    window.SetField(CourtItem::BAC, s.BAC);
    window.SetField(CourtItem::StPriorDUI, s.StaffPriorDUI);
    window.SetField(CourtItem::StBAC, s.StaffBAC);
    std::vector<DoubtLink<frmCourtHistory, CourtItem>> links;
    for (int i = 0; i < 8; ++i)
        links.push_back({QStringLiteral("Count%1").arg(i + 1), counts[i], QStringLiteral("item %1").arg(i + 1)});
    links.push_back({"ArrestDate", CourtItem::DateOfPresentArrest, "date of arrest"});
    links.push_back({"BAC", CourtItem::BAC, "BAC"});
    links.push_back({"StaffPriorDUI", CourtItem::StPriorDUI, "staff prior DUI's"});
    links.push_back({"StaffBAC", CourtItem::StBAC, "staff BAC"});
    QStringList captions;
    MarkDoubtful(window, s.Doubtful(), links, captions);
    ScanDoubts::Prompt(prompts_, captions);
    state_.StepAccepted = false;
    window.exec();
    Reactivate(parent_);
    return state_.StepAccepted;
}

void ScanChain::ReviewAnswers(const ScanReview& review) {
    frmNewEntry window(state_, prompts_, parent_);
    // When the response window is not ready, the responses are cancelled and no window is shown.
    if (!window.Ready()) {
        AnswerSheetSteps::CancelResponses(state_);
        return;
    }
    const std::set<int> items = review.reading.DoubtfulItems();
    for (int g = 0; g < window.GridCount(); ++g)
        window.Grid(g)->setItemDelegate(new DoubtfulRowDelegate(items, window.Grid(g)));
    QStringList captions;
    for (int item : items) captions << QString::number(item);
    // For doubtful items {85, 92}, the joined text reads "answers to items 85, 92".
    if (!captions.isEmpty()) captions.front().prepend(QStringLiteral("answers to items "));
    ScanDoubts::Prompt(prompts_, captions);
    window.exec();
    Reactivate(parent_);
}

// Waits up to 20 ms for pending events. Input events are excluded, so the window repaints but no
// click or key is acted on.
void ScanChain::Wait() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20); }

void ConnectScanChain(IntakeChain& chain, ProgramState& state, PromptService& prompts) {
    // The lambdas keep references, so state and prompts must outlive the chain.
    chain.MakeScanner = [&state] { return MakeStationScanner(state); };
    chain.ScanAnswerSheet = [&state, &prompts](QWidget* parent) { RunScanAnswerSheet(state, prompts, parent); };
}

void RunScanAnswerSheet(ProgramState& state, PromptService& prompts, QWidget* parent, ScannerSource* scanner) {
    // own holds the scanner only when the caller passed none. A scanner passed in is used but not
    // owned.
    std::unique_ptr<ScannerSource> own;
    if (!scanner) {
        own = MakeStationScanner(state);
        scanner = own.get();
    }
    ScanChain chain(state, prompts, parent);
    ScanProcedure(state, prompts, *scanner, chain).Run();
}
