/*
 * Builds and runs the Client Information dialog: nine fields made from the IdFields table, with
 * the identification rules deciding each key, each accept step and the final check. FieldKeyFilter
 * sends typed keys to TypingKey, Tab to AcceptField and focus loss to LeaveField, while the kit's
 * Enter also reaches AcceptField; MatchList keeps list fields on a matching entry. The constructor
 * loads the current record in EditMode and showEvent places the focus. Information OK checks the
 * whole form, stores it through StoreIdentification and reports through StepAccepted.
 */
#include "intake/frmClientInfo.h"

#include "intake/IntakeFieldKeys.h"
#include "shell/CommonRules.h"
#include "shell/KeyboardKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kOk = 0;
constexpr int kCancel = 1;
constexpr int kLastLabel = kIdFieldCount - 1;
} // namespace

// Stop comes first, so focus events raised while the dialog's children go away no longer call the
// rules and actions of this window.
frmClientInfo::~frmClientInfo() { keys_->Stop(); }

frmClientInfo::frmClientInfo(ProgramState& state, PromptService& prompts, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts) {
    setObjectName(QStringLiteral("frmClientInfo"));
    setWindowTitle(QStringLiteral("Client Information"));
    setModal(true);
    kit_ = new KeyboardKit(this);
    keys_ = new FieldKeyFilter(
        this, prompts_, [this](QWidget* f, QChar k) { return TypingKey(f, k); },
        [this](QWidget* f) { AcceptField(f); }, [this](QWidget* f) { LeaveField(f); });

    fraInfo_ = new QFrame(this);
    fraInfo_->setObjectName(QStringLiteral("fraInfo"));
    fraInfo_->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(fraInfo_);
    for (const IdFieldSpec& spec : IdFields()) {
        // The field's enum value gives its grid row, its label index and its slot in fields_,
        // which is how FieldWidget and FieldOf find it.
        const int i = int(spec.field);
        QWidget* w;
        if (IsListField(spec.field)) {
            auto* combo = new QComboBox(fraInfo_);
            combo->setEditable(true);
            // NoInsert keeps typed text out of the entries, and there is no completer because
            // MatchList does the matching itself.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->addItems(CodeListEntries(ListOf(spec.field)));
            // Index -1 starts each list with no selection.
            combo->setCurrentIndex(-1);
            // Typing a digit or the leading letters picks the entry.
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this, f = spec.field] { MatchList(f); });
            w = combo;
        } else {
            auto* edit = new QLineEdit(fraInfo_);
            edit->setMaxLength(spec.limit);
            w = edit;
        }
        w->setObjectName(QString::fromLatin1(spec.control));
        grid->addWidget(kit_->AddInfoLabel(i, spec.caption), i, 0);
        grid->addWidget(w, i, 1);
        kit_->AddField(w, spec.prompt, i);
        keys_->Watch(w);
        fields_[size_t(i)] = w;
    }
    // When a key empties a list field, its popup opens so an entry can be picked.
    connect(keys_, &FieldKeyFilter::FieldCleared, this, [this](QWidget* w) {
        if (auto* combo = qobject_cast<QComboBox*>(w)) combo->showPopup();
    });

    auto* menu = new QHBoxLayout;
    menu->addWidget(kit_->AddMenuChoice(kOk, QStringLiteral("Information OK"),
                                        IdentificationMessages::OkPrompt));
    menu->addWidget(kit_->AddMenuChoice(kCancel, QStringLiteral("Cancel Input"),
                                        IdentificationMessages::CancelPrompt));
    // Tab inside a field is swallowed by the key filter, so this chain serves Shift+Tab and Tab
    // from the menu choices.
    for (size_t i = 0; i + 1 < fields_.size(); ++i) setTabOrder(fields_[i], fields_[i + 1]);
    setTabOrder(fields_.back(), kit_->MenuChoice(kOk));
    setTabOrder(kit_->MenuChoice(kOk), kit_->MenuChoice(kCancel));

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(fraInfo_, 0, Qt::AlignHCenter);
    layout->addLayout(menu);
    layout->addStretch();
    layout->addWidget(kit_->MsgPanel());
    resize(Twips::ToPixels(9600), Twips::ToPixels(7200));
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmClientInfo::OnMenuChoice);
    connect(kit_, &KeyboardKit::EnterInField, this, &frmClientInfo::AcceptField);

    // Load.
    if (state_.EditMode) {
        // Each list is set by position, so a -1 from RecordToScreen leaves it unselected.
        const IdentificationForm form = RecordToScreen(state_.Current());
        for (const IdFieldSpec& spec : IdFields()) {
            if (IsListField(spec.field))
                static_cast<QComboBox*>(FieldWidget(spec.field))->setCurrentIndex(form.Position(spec.field));
            else
                SetFieldText(FieldWidget(spec.field), form.Text(spec.field));
        }
        // Only a trimmed "1" counts as deleted names; any other value leaves the form editable.
        namesDeleted_ = state_.Current().Trimmed(Field::NamesDeleted) == QLatin1String("1");
        // The flag is set in both modes (0 for a new client), so later steps never see an earlier
        // client's value.
        state_.CurrentNamesDeleted = namesDeleted_ ? 1 : 0;
        if (namesDeleted_) {
            // With names deleted every field is disabled, and only the menu choices stay usable.
            for (QWidget* w : fields_) w->setEnabled(false);
            kit_->SetMenuPrompt(kOk, IdentificationMessages::OkPromptNameDeleted);
        }
    } else {
        state_.CurrentNamesDeleted = 0;
    }
}

void frmClientInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this);
    kit_->ResetMenuChoices(kCancel);
    activateWindow();
    // A correction or scan review starts on Information OK so an unchanged form can be accepted at
    // once; a new client starts at the name.
    if (state_.EditMode || state_.ScanEditMode) {
        kit_->ResetInfoLabels(kLastLabel);
        kit_->MenuChoice(kOk)->setFocus(Qt::OtherFocusReason);
    } else {
        FieldWidget(IdField::Name)->setFocus(Qt::OtherFocusReason);
    }
    // The message is queued to run after the show finishes, so the window is already on screen
    // beneath it.
    if (namesDeleted_)
        QTimer::singleShot(0, this, [this] {
            prompts_.Show(IdentificationMessages::NameDeletedTitle,
                          IdentificationMessages::NameDeletedText, PromptService::Icon::Information);
        });
}

IdField frmClientInfo::FieldOf(const QWidget* widget) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == widget) return IdField(i);
    // A widget that is not one of the fields maps to Name.
    return IdField::Name;
}

void frmClientInfo::SetField(IdField field, const QString& text) {
    SetFieldText(FieldWidget(field), text);
    // A list's digit or text is turned into its matching entry at once.
    if (IsListField(field)) MatchList(field);
}

IdentificationForm frmClientInfo::Form() const {
    IdentificationForm form;
    for (const IdFieldSpec& spec : IdFields()) {
        const QString text = FieldText(FieldWidget(spec.field));
        // A list's text becomes its position, -1 when it matches no entry.
        if (IsListField(spec.field)) form.SetPosition(spec.field, MatchCodeList(ListOf(spec.field), text));
        else form.SetText(spec.field, text);
    }
    return form;
}

void frmClientInfo::MatchList(IdField field) {
    auto* combo = static_cast<QComboBox*>(FieldWidget(field));
    const int position = MatchCodeList(ListOf(field), combo->currentText());
    // An unmatched text stays as typed; the popup opens only when the list has the focus, so
    // loading or scan filling never opens it.
    if (position < 0) {
        if (combo->hasFocus()) combo->showPopup(); // let the user pick from the list
        return;
    }
    // Index and text are set only when they differ; a typed digit, for example, is replaced by the
    // full entry text.
    if (combo->currentIndex() != position) combo->setCurrentIndex(position);
    const QString entry = combo->itemText(position);
    if (combo->currentText() != entry) combo->setEditText(entry);
}

KeyOutcome frmClientInfo::TypingKey(QWidget* field, QChar key) const {
    return IdTypingKey(FieldOf(field), FieldText(field), key);
}

void frmClientInfo::LeaveField(QWidget* field) {
    kit_->ResetInfoLabels(kLastLabel);
    const IdField f = FieldOf(field);
    if (IsListField(f)) {
        auto* combo = static_cast<QComboBox*>(field);
        const int position = MatchCodeList(ListOf(f), combo->currentText());
        // Leaving a list whose text matches an entry without being its exact text shows the full
        // entry; an unmatched text stays as typed.
        if (position >= 0 && combo->currentText() != combo->itemText(position)) MatchList(f);
    }
}

void frmClientInfo::AcceptField(QWidget* field) {
    const IdField f = FieldOf(field);
    const Acceptance a = IsListField(f)
                             ? AcceptListPosition(f, MatchCodeList(ListOf(f), FieldText(field)))
                             : AcceptIdText(f, FieldText(field));
    // An accepted list only gets its entry shown in full; any other result goes through
    // ApplyAcceptance, which shows the text or the refusal and keeps the focus on a refusal.
    if (IsListField(f) && a.accepted) {
        MatchList(f);
    } else if (!ApplyAcceptance(prompts_, field, a)) {
        return;
    }
    // Focus moves to the next field in IdField order, and from the licence number on to
    // Information OK.
    const int next = int(f) + 1;
    QWidget* target = next < kIdFieldCount ? fields_[size_t(next)] : kit_->MenuChoice(kOk);
    target->setFocus(Qt::TabFocusReason);
}

bool frmClientInfo::AcceptInformation() {
    // A deleted-name record cannot be edited: nothing to check, and its obscured fields are
    // never rewritten.
    if (namesDeleted_) return true;
    const IdentificationForm form = Form();
    // Only the first incomplete field is reported, through its own accept step.
    if (const auto f = FirstIncompleteIdField(form)) {
        QWidget* field = FieldWidget(*f);
        Acceptance a = IsListField(*f) ? AcceptListPosition(*f, form.Position(*f))
                                       : AcceptIdText(*f, form.Text(*f));
        // A passing accept step becomes a refusal with the check's message, so the stop still
        // beeps, shows the stop icon and keeps the focus there.
        if (a.accepted) a = Acceptance::Refused(a.text, IncompleteIdMessage(*f, form));
        ApplyAcceptance(prompts_, field, a);
        // The window stays open for the correction.
        return false;
    }
    // A full table is the only false result, and the window then closes as cancelled.
    if (!StoreIdentification(state_, prompts_, form, QDate::currentDate())) {
        prompts_.Show(IdentificationMessages::DiskFullTitle, IdentificationMessages::DiskFullText,
                      PromptService::Icon::Error);
        state_.StepAccepted = false;
        done(Rejected);
        return false;
    }
    return true;
}

void frmClientInfo::OnMenuChoice(int index) {
    if (index == kOk) {
        // Information OK closes the window only after the check and the store pass; Cancel Input
        // always closes it with StepAccepted false and nothing stored.
        if (!AcceptInformation()) return;
        state_.StepAccepted = true;
        done(Accepted);
    } else {
        state_.StepAccepted = false;
        done(Rejected);
    }
}

// Escape and the close box go through Cancel Input, so StepAccepted is set whenever the window
// closes this way.
void frmClientInfo::reject() { OnMenuChoice(kCancel); }
