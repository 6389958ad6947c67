#include "scan/frmScanInfo.h"

#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct FieldText {
    const char* caption;
    const char* prompt;
    const char* empty;
};
const FieldText kFields[] = {
    {"Client Name:", "Type client's name (up to 25 characters) or N for not available, then press Enter.",
     "Enter client's name. Press Enter to continue."},
    {"Driver's License Number:",
     "Type client's driver's license number or N for not available, then press Enter.",
     "Enter client's driver's license number. Press Enter to continue."},
};
const char* const kButtons[] = {"Information OK", "Cancel Input"};
const char* const kButtonPrompts[] = {"If information is correct press Enter or press Tab to change an entry.",
                                      "Cancel information input and return to Main Menu."};
const QColor kPanelSelected(0, 0, 128);
} // namespace

frmScanInfo::frmScanInfo(ProgramState& state, PromptService& prompts, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts) {
    setObjectName(QStringLiteral("frmScanInfo"));
    setWindowTitle(QStringLiteral("Scan Information"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(frame);
    txtName_ = new QLineEdit(frame);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->setMaxLength(25);
    txtDLNumber_ = new QLineEdit(frame);
    txtDLNumber_->setObjectName(QStringLiteral("txtDLNumber"));
    txtDLNumber_->setMaxLength(14);
    QLineEdit* edits[] = {txtName_, txtDLNumber_};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kFields[i].caption), frame);
        label->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        label->setBuddy(edits[i]);
        lblInfo_.push_back(label);
        grid->addWidget(label, i, 0);
        grid->addWidget(edits[i], i, 1);
        edits[i]->installEventFilter(this);
    }
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QFrame(frame);
        panel->setObjectName(QStringLiteral("sspMenuChoice_%1").arg(i));
        panel->setAutoFillBackground(true);
        auto* inner = new QHBoxLayout(panel);
        inner->setContentsMargins(3, 3, 3, 3);
        auto* button = new QPushButton(QString::fromLatin1(kButtons[i]), panel);
        button->setObjectName(QStringLiteral("cmdMenuChoice_%1").arg(i));
        button->setAutoDefault(false);
        button->installEventFilter(this);
        inner->addWidget(button);
        buttons->addWidget(panel);
        cmdMenuChoice_.push_back(button);
        sspMenuChoice_.push_back(panel);
        connect(button, &QPushButton::clicked, this, [this, i] { Choose(i); });
    }
    grid->addLayout(buttons, 2, 0, 1, 2);
    outer->addStretch();
    outer->addWidget(frame, 0, Qt::AlignHCenter);
    outer->addStretch();
    MsgPanel_ = new QLabel(this);
    MsgPanel_->setObjectName(QStringLiteral("MsgPanel"));
    MsgPanel_->setFrameShape(QFrame::Panel);
    MsgPanel_->setFrameShadow(QFrame::Sunken);
    outer->addWidget(MsgPanel_);
    setTabOrder(txtName_, txtDLNumber_);
    setTabOrder(txtDLNumber_, cmdMenuChoice_[0]);
    setTabOrder(cmdMenuChoice_[0], cmdMenuChoice_[1]);
}

QString frmScanInfo::Name() const { return txtName_->text(); }
QString frmScanInfo::DLNumber() const { return txtDLNumber_->text(); }

void frmScanInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    for (QFrame* panel : sspMenuChoice_) panel->setPalette(palette());
    txtName_->setFocus(Qt::OtherFocusReason);
    activateWindow();
}

void frmScanInfo::ShowPrompt(const QString& text) { MsgPanel_->setText(text); }

void frmScanInfo::SetBold(int index) {
    for (int i = 0; i < int(lblInfo_.size()); ++i) {
        QFont f = lblInfo_[size_t(i)]->font();
        f.setBold(i == index);
        lblInfo_[size_t(i)]->setFont(f);
    }
}

bool frmScanInfo::AcceptField(int index) {
    QLineEdit* edit = index == 0 ? txtName_ : txtDLNumber_;
    if (!edit->text().isEmpty()) return true;
    prompts_.Beep();
    prompts_.Show(windowTitle(), QString::fromLatin1(kFields[index].empty), PromptService::Icon::Error);
    edit->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmScanInfo::Choose(int index) {
    if (index == 0) {
        // Reached by the mouse with a field still empty: ask for it as Enter would.
        if (!AcceptField(0) || !AcceptField(1)) return;
        state_.StepAccepted = true;
        accept();
    } else {
        state_.StepAccepted = false;
        QDialog::reject();
    }
}

void frmScanInfo::reject() { Choose(1); }

bool frmScanInfo::eventFilter(QObject* watched, QEvent* event) {
    const int field = watched == txtName_ ? 0 : watched == txtDLNumber_ ? 1 : -1;
    int button = -1;
    for (int i = 0; i < int(cmdMenuChoice_.size()); ++i)
        if (watched == cmdMenuChoice_[size_t(i)]) button = i;
    if (event->type() == QEvent::FocusIn) {
        if (field >= 0) {
            qobject_cast<QLineEdit*>(watched)->selectAll();
            SetBold(field);
            ShowPrompt(QString::fromLatin1(kFields[field].prompt));
        } else if (button >= 0) {
            QPalette selected = palette();
            selected.setColor(QPalette::Window, kPanelSelected);
            sspMenuChoice_[size_t(button)]->setPalette(selected);
            ShowPrompt(QString::fromLatin1(kButtonPrompts[button]));
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (field >= 0) SetBold(-1);
        if (button >= 0) sspMenuChoice_[size_t(button)]->setPalette(palette());
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (field >= 0 && (enter || key->key() == Qt::Key_Tab)) {
            if (AcceptField(field)) {
                if (field == 0) txtDLNumber_->setFocus(Qt::TabFocusReason);
                else cmdMenuChoice_[0]->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        if (button >= 0) {
            if (enter) {
                Choose(button);
                return true;
            }
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
            if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left) {
                cmdMenuChoice_[size_t(1 - button)]->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (key->key() == Qt::Key_Escape) return false;
            if (key->key() != Qt::Key_Space) return true; // every other key is discarded
        }
    }
    return QDialog::eventFilter(watched, event);
}
