/*
 * Builds and runs the Court History dialog from the CourtItems table. Each item gets a line edit,
 * a caption with a dot leader and a place in one of three grids. Keys go through CourtTypingKey,
 * Tab and Enter through AcceptCourtItem, and Information OK checks the whole form with
 * FirstFailingCourtItem before StoreCourtHistory. Cancel Input runs CancelCourtHistory, and
 * Shift+Alt+F10 closes the window with neither step; every way out sets StepAccepted.
 */
#include "intake/frmCourtHistory.h"

#include "intake/IntakeFieldKeys.h"
#include "shell/CommonRules.h"
#include "shell/KeyboardKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
constexpr int kOk = 0;
constexpr int kCancel = 1;
constexpr int kLastLabel = kVisibleCourtItems - 1;

// The caption and its dot leader up to a common width, so the answers line up.
QString WithLeader(const QString& caption) {
    constexpr int width = 66;
    // Dots fill the caption out to 66 characters, with at least three: a 20-character caption gets
    // 46 dots, a 65-character one gets 3.
    return caption + QLatin1Char(' ') + QString(std::max(3, width - int(caption.size())), QLatin1Char('.'));
}
} // namespace

// Stop comes first, so the fields' last focus events during teardown no longer reach this window's
// rules.
frmCourtHistory::~frmCourtHistory() { keys_->Stop(); }

frmCourtHistory::frmCourtHistory(ProgramState& state, PromptService& prompts, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts) {
    setObjectName(QStringLiteral("frmCourtHistory"));
    setWindowTitle(QStringLiteral("Court History"));
    setModal(true);
    kit_ = new KeyboardKit(this);
    keys_ = new FieldKeyFilter(
        this, prompts_, [this](QWidget* f, QChar k) { return TypingKey(f, k); },
        [this](QWidget* f) { AcceptField(f); },
        [this](QWidget*) { kit_->ResetInfoLabels(kLastLabel); });

    lblClientName_ = new QLabel(this);
    lblClientName_->setObjectName(QStringLiteral("lblClientName"));
    auto* history = new QGroupBox(CourtHistoryMessages::FrameCaption, this);
    auto* staff = new QGroupBox(CourtHistoryMessages::StaffFrameCaption, this);
    auto* historyGrid = new QGridLayout(history);
    auto* arrestGrid = new QGridLayout;
    auto* staffGrid = new QGridLayout(staff);
    for (const CourtItemSpec& spec : CourtItems()) {
        const int i = int(spec.item);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(spec.control));
        edit->setMaxLength(spec.limit);
        // Fields that allow more than four characters get the wider box.
        edit->setMaximumWidth(Twips::ToPixels(spec.limit > 4 ? 1500 : 900));
        // Every item, hidden or not, has a slot in fields_, so the load and Form cover all
        // kCourtItemCount values.
        fields_[size_t(i)] = edit;
        if (spec.kind == CourtKind::Hidden) {
            // The lifetime total is no longer asked; the record keeps "0" there.
            edit->hide();
            // A hidden item gets no label, prompt or key filter, but its text is still loaded and
            // collected.
            continue;
        }
        QLabel* label = kit_->AddInfoLabel(i, WithLeader(spec.caption));
        // Items 0-7 go in the history frame, 8-9 in the arrest grid between the frames, and the
        // rest in the staff frame; item 11, for example, is row 1 of the staff grid.
        QGridLayout* grid = i < 8 ? historyGrid : i < 10 ? arrestGrid : staffGrid;
        const int row = i < 8 ? i : i < 10 ? i - 8 : i - 10;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        kit_->AddField(edit, CourtPrompt(spec.item), i);
        keys_->Watch(edit);
    }

    auto* menu = new QHBoxLayout;
    menu->addWidget(kit_->AddMenuChoice(kOk, QStringLiteral("Information OK"),
                                        CourtHistoryMessages::OkPrompt));
    menu->addWidget(kit_->AddMenuChoice(kCancel, QStringLiteral("Cancel Input"),
                                        CourtHistoryMessages::CancelPrompt));
    // Tab order, like AcceptField's focus steps, covers only the indices below kVisibleCourtItems.
    for (int i = 0; i + 1 < kVisibleCourtItems; ++i) setTabOrder(fields_[size_t(i)], fields_[size_t(i + 1)]);
    setTabOrder(fields_[kVisibleCourtItems - 1], kit_->MenuChoice(kOk));
    setTabOrder(kit_->MenuChoice(kOk), kit_->MenuChoice(kCancel));
    // TotalArrests is kept out of keyboard and mouse focus.
    FieldWidget(CourtItem::TotalArrests)->setFocusPolicy(Qt::NoFocus);

    auto* frame = new QVBoxLayout;
    frame->addWidget(lblClientName_);
    frame->addWidget(history);
    frame->addLayout(arrestGrid);
    frame->addWidget(staff);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(frame);
    layout->addLayout(menu);
    layout->addStretch();
    layout->addWidget(kit_->MsgPanel());
    resize(Twips::ToPixels(12000), Twips::ToPixels(9000));
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmCourtHistory::OnMenuChoice);
    connect(kit_, &KeyboardKit::EnterInField, this, &frmCourtHistory::AcceptField);
    // Shift+Alt+F10 anywhere in the window closes it through CloseUnsaved.
    auto* quit = new QShortcut(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F10), this);
    quit->setContext(Qt::WindowShortcut);
    connect(quit, &QShortcut::activated, this, &frmCourtHistory::CloseUnsaved);

    // Load.
    if (state_.EditMode) {
        const CourtForm form = GetCourtData(state_.Current());
        // In EditMode every item, hidden ones too, shows the record's value; a new client starts
        // blank.
        for (int i = 0; i < kCourtItemCount; ++i) fields_[size_t(i)]->setText(form[size_t(i)]);
    }
}

void frmCourtHistory::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this);
    kit_->ResetMenuChoices(kCancel);
    // The name is read at each show, so it follows whichever slot is current then.
    lblClientName_->setText(state_.Current().Trimmed(Field::Name));
    activateWindow();
    if (state_.EditMode || state_.ScanEditMode)
        kit_->MenuChoice(kOk)->setFocus(Qt::OtherFocusReason);
    else
        fields_[0]->setFocus(Qt::OtherFocusReason);
}

CourtItem frmCourtHistory::ItemOf(const QWidget* widget) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == widget) return CourtItem(i);
    // A widget that is not one of the fields maps to TotalArrests.
    return CourtItem::TotalArrests;
}

void frmCourtHistory::SetField(CourtItem item, const QString& text) { FieldWidget(item)->setText(text); }

CourtForm frmCourtHistory::Form() const {
    CourtForm form;
    for (size_t i = 0; i < fields_.size(); ++i) form[i] = fields_[i]->text();
    return form;
}

KeyOutcome frmCourtHistory::TypingKey(QWidget* field, QChar key) const {
    auto* edit = static_cast<QLineEdit*>(field);
    // Besides the field's text, the rule gets the length of the current selection.
    return CourtTypingKey(ItemOf(field), edit->text(), int(edit->selectedText().size()), key);
}

void frmCourtHistory::AcceptField(QWidget* field) {
    const CourtItem item = ItemOf(field);
    // A refused value keeps the focus here; an accepted one moves it to the next visible item, or
    // from the last to Information OK.
    if (!ApplyAcceptance(prompts_, field, AcceptCourtItem(item, FieldText(field)))) return;
    const int next = int(item) + 1;
    QWidget* target = next < kVisibleCourtItems ? static_cast<QWidget*>(fields_[size_t(next)])
                                                : kit_->MenuChoice(kOk);
    target->setFocus(Qt::TabFocusReason);
}

void frmCourtHistory::OnMenuChoice(int index) {
    if (index == kOk) {
        const CourtForm form = Form();
        // Only the first failing item is shown, through its own accept step, and the window stays
        // open.
        if (const auto item = FirstFailingCourtItem(form)) {
            QLineEdit* field = FieldWidget(*item);
            QString text = field->text();
            // The BAC text is trimmed and normalized before its accept step, which then sets the
            // text the field shows.
            if (*item == CourtItem::StBAC) text = NormalizeBac(text.trimmed());
            ApplyAcceptance(prompts_, field, AcceptCourtItem(*item, text));
            return;
        }
        // After the store, the window closes as accepted.
        StoreCourtHistory(state_, prompts_, form);
        state_.StepAccepted = true;
        done(Accepted);
    } else {
        // Cancel Input runs the cancel step before closing; Escape and the close box also arrive
        // here through reject.
        CancelCourtHistory(state_);
        state_.StepAccepted = false;
        done(Rejected);
    }
}

// Unlike Cancel Input this skips CancelCourtHistory, so the only effect is StepAccepted false and
// the closed window.
void frmCourtHistory::CloseUnsaved() {
    state_.StepAccepted = false;
    done(Rejected);
}

void frmCourtHistory::reject() { OnMenuChoice(kCancel); }
