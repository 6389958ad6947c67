#include "scan/ScanChain.h"

#include "answersheet/frmNewEntry.h"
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
    p.setColor(QPalette::Base, Colour());
    p.setColor(QPalette::Button, Colour());
    field->setPalette(p);
    field->setAutoFillBackground(true);
    field->setToolTip(QStringLiteral("Check this value: the scanner was unsure of it."));
    field->setProperty("scanDoubtful", true);
}

void Prompt(PromptService& prompts, const QStringList& captions) {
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
        const int item = index.sibling(index.row(), 0).data().toString().remove(QLatin1Char('.')).trimmed().toInt();
        if (items_.count(item)) {
            QStyleOptionViewItem o = option;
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

void Reactivate(QWidget* window) {
    if (window) window->activateWindow();
}
} // namespace

bool ScanChain::ScanInformation(QString& name, QString& licence) {
    frmScanInfo window(state_, prompts_, parent_);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
    Reactivate(parent_);
    if (!state_.StepAccepted) return false;
    name = window.Name();
    licence = window.DLNumber();
    return true;
}

bool ScanChain::ReviewClientInfo(const ScanReview& review) {
    const SheetReading& s = review.reading;
    frmClientInfo window(state_, prompts_, parent_);
    window.SetField(IdField::Name, review.name);
    window.SetField(IdField::DLNumber, review.licence);
    window.SetField(IdField::Age, s.Age);
    window.SetField(IdField::Gender, s.Gender);
    window.SetField(IdField::Race, s.Race);
    window.SetField(IdField::Education, s.Education);
    window.SetField(IdField::Marital, s.Marital);
    window.SetField(IdField::SSN, s.SSN);
    // The date of birth stays empty: staff type it from the sheet.
    const QStringList doubtful = s.Doubtful();
    struct Link { const char* name; IdField field; const char* caption; };
    const Link links[] = {{"SSN", IdField::SSN, "Social Security #"}, {"DOB", IdField::Age, "Age (from the date of birth)"},
                          {"Gender", IdField::Gender, "Gender"}, {"Race", IdField::Race, "Ethnicity/Race"},
                          {"Education", IdField::Education, "Education"}, {"Marital", IdField::Marital, "Marital Status"}};
    QStringList captions;
    for (const Link& l : links) {
        if (!doubtful.contains(QLatin1String(l.name))) continue;
        ScanDoubts::MarkField(window.FieldWidget(l.field));
        captions << QLatin1String(l.caption);
    }
    ScanDoubts::Prompt(prompts_, captions);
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
    for (int i = 0; i < 8; ++i) window.SetField(counts[i], s.Counts[size_t(i)]);
    window.SetField(CourtItem::DateOfPresentArrest, s.ArrestDate);
    window.SetField(CourtItem::BAC, s.BAC);
    window.SetField(CourtItem::StPriorDUI, s.StaffPriorDUI);
    window.SetField(CourtItem::StBAC, s.StaffBAC);
    const QStringList doubtful = s.Doubtful();
    QStringList captions;
    for (int i = 0; i < 8; ++i) {
        if (!doubtful.contains(QStringLiteral("Count%1").arg(i + 1))) continue;
        ScanDoubts::MarkField(window.FieldWidget(counts[i]));
        captions << QStringLiteral("item %1").arg(i + 1);
    }
    struct Link { const char* name; CourtItem item; const char* caption; };
    const Link links[] = {{"ArrestDate", CourtItem::DateOfPresentArrest, "date of arrest"},
                          {"BAC", CourtItem::BAC, "BAC"},
                          {"StaffPriorDUI", CourtItem::StPriorDUI, "staff prior DUI's"},
                          {"StaffBAC", CourtItem::StBAC, "staff BAC"}};
    for (const Link& l : links) {
        if (!doubtful.contains(QLatin1String(l.name))) continue;
        ScanDoubts::MarkField(window.FieldWidget(l.item));
        captions << QLatin1String(l.caption);
    }
    ScanDoubts::Prompt(prompts_, captions);
    state_.StepAccepted = false;
    window.exec();
    Reactivate(parent_);
    return state_.StepAccepted;
}

void ScanChain::ReviewAnswers(const ScanReview& review) {
    frmNewEntry window(state_, prompts_, parent_);
    if (!window.Ready()) {
        state_.StepAccepted = false;
        return;
    }
    const std::set<int> items = review.reading.DoubtfulItems();
    for (int g = 0; g < window.GridCount(); ++g)
        window.Grid(g)->setItemDelegate(new DoubtfulRowDelegate(items, window.Grid(g)));
    QStringList captions;
    for (int item : items) captions << QString::number(item);
    if (!captions.isEmpty()) captions.front().prepend(QStringLiteral("answers to items "));
    ScanDoubts::Prompt(prompts_, captions);
    window.exec();
    Reactivate(parent_);
}

void ScanChain::Wait() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20); }

void RunScanAnswerSheet(ProgramState& state, PromptService& prompts, QWidget* parent, ScannerSource* scanner) {
    std::unique_ptr<ScannerSource> own;
    if (!scanner) {
        own = MakeScannerSource();
        scanner = own.get();
    }
    ScanChain chain(state, prompts, parent);
    ScanProcedure(state, prompts, *scanner, chain).Run();
}
