/*
 * Builds the main window and runs the station from it. The constructor lays out the menu choices,
 * the client list and the menu bar, and installs default ChooseDrive and EndProgram hooks. Load()
 * runs start-up once: settings, the data-disk step, the logo, the splash, then Activate and the
 * Num Lock timer. Each menu choice except Exit first verifies the data disk, then runs its flow
 * through RunFlow. RunFlow hides the choice frame and clears ListReady while the flow's modal
 * windows run, then re-activates the menu. The list, the Edit choice and state_.CurrentClient are
 * kept in step through currentItemChanged, the event filter and UpdateEditChoice.
 */
#include "shell/frmMainMenu.h"

#include "shell/ClientFile.h"
#include "shell/CommonRules.h"
#include "shell/DataDisk.h"
#include "shell/NumLock.h"
#include "shell/PlatformError.h"
#include "shell/Settings.h"
#include "shell/frmAbout.h"
#include "shell/frmDriveSelect.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

using Answer = PromptService::Answer;
using Buttons = PromptService::Buttons;
using Icon = PromptService::Icon;

// Shown by RunDataDiskStep when SelectDataDisk fails with a missing-media error; OK on that prompt
// retries the step.
const QString frmMainMenu::DataDiskNotFoundText = QStringLiteral("Data diskette not found!") +
                                                   "\r\r" +
                                                   QStringLiteral("Insert data diskette in drive A to continue.");

namespace {
// Indexed by the Choice values, so the order must match the enum; the loop that builds the menu
// reads indexes 0 to LastChoice of both arrays.
const char* const kCaptions[] = {"Edit Current Client", "Add New Client", "Supervisor Options",
                                 "Exit Application"};
const char* const kPrompts[] = {
    "Edit client's information.",
    "Enter a new client. Test client on computer or enter data from answer sheet.",
    "Print client report, verify data entry or delete client names.", "Quit the program."};
} // namespace

frmMainMenu::frmMainMenu(ProgramState& state, PromptService& prompts, QWidget* parent)
    : QMainWindow(parent), state_(state), prompts_(prompts) {
    setObjectName(QStringLiteral("frmMainMenu"));
    setWindowTitle(QStringLiteral("Qorvane II"));
    // Created before the layout because AddMenuChoice and MsgPanel supply the choice widgets and
    // the message panel placed below.
    kit_ = new KeyboardKit(this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    imgHLVLogo_ = new QLabel(central);
    imgHLVLogo_->setObjectName(QStringLiteral("imgHLVLogo"));
    top->addWidget(imgHLVLogo_);
    auto* title = new QLabel(QStringLiteral("QOR-II  Main Menu"), central);
    QFont tf = title->font();
    tf.setBold(true);
    // Scales the default size, e.g. 10 pt becomes 16 pt.
    tf.setPointSizeF(tf.pointSizeF() * 1.6);
    title->setFont(tf);
    top->addWidget(title, 1);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    frMainMenu_ = new QWidget(central);
    frMainMenu_->setObjectName(QStringLiteral("frMainMenu"));
    auto* menuColumn = new QVBoxLayout(frMainMenu_);
    for (int i = 0; i <= LastChoice; ++i)
        menuColumn->addWidget(kit_->AddMenuChoice(i, QString::fromLatin1(kCaptions[i]),
                                                  QString::fromLatin1(kPrompts[i])));
    menuColumn->addStretch();
    middle->addStretch();
    middle->addWidget(frMainMenu_);

    fraClient_ = new QGroupBox(QStringLiteral("Client List"), central);
    fraClient_->setObjectName(QStringLiteral("fraClient"));
    auto* listLayout = new QVBoxLayout(fraClient_);
    lbNameDisplay_ = new QListWidget(fraClient_);
    lbNameDisplay_->setObjectName(QStringLiteral("lbNameDisplay"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    lbNameDisplay_->setFont(mono);
    // Minimum sizes are given in twips and converted to pixels.
    lbNameDisplay_->setMinimumWidth(Twips::ToPixels(4500));
    lbNameDisplay_->setMinimumHeight(Twips::ToPixels(3600));
    listLayout->addWidget(lbNameDisplay_);
    // Starts painted as unfocused; eventFilter repaints it on focus in and out.
    KeyboardKit::PaintPanel(fraClient_, false);
    middle->addWidget(fraClient_);
    middle->addStretch();
    layout->addLayout(middle, 1);
    layout->addWidget(kit_->MsgPanel());
    setCentralWidget(central);
    // Tab from Exit Application goes on to the client list.
    setTabOrder(kit_->MenuChoice(LastChoice), lbNameDisplay_);

    // Lets eventFilter see the list's focus and key events.
    lbNameDisplay_->installEventFilter(this);
    connect(lbNameDisplay_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        UpdateEditChoice();
        // Item text is "n-Name" as RefreshNameDisplay builds it, so the part before the first '-'
        // is the slot, e.g. "12-SMITH" sets CurrentClient to 12. A null item leaves CurrentClient
        // unchanged.
        if (item) state_.CurrentClient = int16_t(item->text().section(QLatin1Char('-'), 0, 0).toInt());
    });
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmMainMenu::OnMenuChoice);

    // Menu bar.
    QAction* exit = menuBar()->addAction(QStringLiteral("E&xit!"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    // The Exit menu item takes the same path as the Exit Application choice.
    connect(exit, &QAction::triggered, this, [this] { OnMenuChoice(ExitApplication); });
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    QAction* drive = options->addAction(QStringLiteral("Select Data Drive"));
    drive->setObjectName(QStringLiteral("mnuDrive"));
    connect(drive, &QAction::triggered, this, &frmMainMenu::SelectDataDrive);
    mnuOptionsNumLock_ = options->addAction(QStringLiteral("&Num Lock Always On"));
    mnuOptionsNumLock_->setObjectName(QStringLiteral("mnuOptionsNumLock"));
    mnuOptionsNumLock_->setCheckable(true);
    connect(mnuOptionsNumLock_, &QAction::triggered, this, &frmMainMenu::ToggleNumLock);
    QAction* about = menuBar()->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("mnuHelpAbout"));
    connect(about, &QAction::triggered, this, &frmMainMenu::ShowAbout);

    timNumLock_.setObjectName(QStringLiteral("timNumLock"));
    timNumLock_.setInterval(1000);
    // Once started (at the end of Load), this re-applies the stored Num Lock setting every second.
    connect(&timNumLock_, &QTimer::timeout, this, [this] { SetKeyboardNumLock(state_.NumLockAlwaysOn); });

    // During start-up the window is still hidden, so the dialog gets no parent; later it is modal
    // over this window, which is re-activated afterwards.
    ChooseDrive = [this] {
        frmDriveSelect dialog(prompts_, state_.DataDiskPath, isVisible() ? this : nullptr);
        dialog.exec();
        if (isVisible()) activateWindow();
        return dialog.NewDrive;
    };
    // Hides first, then ends the event loop with exit code 0.
    EndProgram = [this] {
        hide();
        QCoreApplication::exit(0);
    };
    resize(Twips::ToPixels(11000), Twips::ToPixels(7600));
}

// The data-disk step runs before anything is shown; on refusal Load returns false with the window
// still hidden. ListReady becomes true only after the disk is accepted, so Activate's
// RefreshNameDisplay can fill the list.
bool frmMainMenu::Load() {
    try {
        Settings::WriteSystemDbSetting(state_);
    } catch (const PlatformError&) {
        // Kept only for a settings file shared with an older station; nothing reads it here.
    }
    state_.SoundRootPath = Settings::GetINISndPath(state_);
    state_.QuestionBankPath = state_.StationFile(QStringLiteral("qor2.db"));
    if (!RunDataDiskStep()) return false;
    SetLogo();
    ListReady = true;

    hide();
    {
        // The splash lives only inside this block; events are processed, waiting for each, until
        // its fade ends, and it is destroyed before the menu is shown.
        frmAbout splash(state_.PublisherVariant, true);
        splash.show();
        while (!splash.FadeDone()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    show();
    CenterForm(this);
    activateWindow();
    Activate();
    // Read after Activate; the menu's check mark is synced to the same value before the timer
    // starts.
    state_.NumLockAlwaysOn = Settings::ReadNumLockSetting(state_);
    mnuOptionsNumLock_->setChecked(state_.NumLockAlwaysOn);
    state_.SectionEnd = {0, 84, 118, 140};
    SetKeyboardNumLock(state_.NumLockAlwaysOn);
    timNumLock_.start();
    return true;
}

// The data disk at start-up; the failures the selection itself does not answer are asked here,
// OK trying the step again.
bool frmMainMenu::RunDataDiskStep() {
    // No retry limit: OK on the error prompt repeats SelectDataDisk. Any result other than
    // Accepted, any other error number, or a non-OK answer returns false.
    for (;;) {
        try {
            return SelectDataDisk(state_, true, prompts_, ChooseDrive) == DiskSelection::Accepted;
        } catch (const PlatformError& e) {
            QString text;
            if (IsMissingMediaError(e.Number())) text = DataDiskNotFoundText;
            else if (e.Number() == ErrorNumber::PermissionDenied) text = DataDiskMessages::WriteProtected;
            else return false;
            if (prompts_.Ask(DataDiskMessages::DataDiskErrorTitle, text, Buttons::OkCancel, Icon::Error) !=
                Answer::Ok)
                return false;
        }
    }
}

// The publisher's logo for PublisherVariant, built at 900 twips converted to pixels.
void frmMainMenu::SetLogo() { imgHLVLogo_->setPixmap(PublisherLogo(state_.PublisherVariant, Twips::ToPixels(900))); }

// Edit Current Client ends disabled here whatever the list holds; it is enabled again only by
// UpdateEditChoice when the list's selection, focus or keys change. Add New Client is enabled only
// while RecordCount is below MaxClients.
void frmMainMenu::Activate() {
    kit_->ResetMenuChoices(LastChoice);
    UpdateEditChoice();
    RefreshNameDisplay();
    kit_->MenuChoice(AddNewClient)->setEnabled(state_.RecordCount < ProgramState::MaxClients);
    kit_->MenuChoice(EditCurrentClient)->setEnabled(false);
    if (CloseOthersOnActivate) CloseOtherWindows();
    // The focus goes to the first choice that can be taken.
    if (!frMainMenu_->isVisible()) return;
    // Focus goes only when the choice frame is visible; with Edit disabled the first candidate is
    // usually Add New Client.
    for (int i = 0; i <= LastChoice; ++i)
        if (kit_->MenuChoice(i)->isEnabled()) {
            kit_->MenuChoice(i)->setFocus(Qt::OtherFocusReason);
            break;
        }
}

// With no records or with ListReady false the list is left as it is. The signal blocker keeps
// clear() and the refill from firing currentItemChanged, so CurrentClient and the Edit choice do
// not change here. Entries run from slot 1, e.g. "3-JONES".
void frmMainMenu::RefreshNameDisplay() {
    if (state_.RecordCount < 1 || !ListReady) return;
    const QSignalBlocker block(lbNameDisplay_);
    lbNameDisplay_->clear();
    for (int n = 1; n <= state_.RecordCount; ++n)
        lbNameDisplay_->addItem(QString::number(n) + QLatin1Char('-') +
                                state_.ClientTable[size_t(n)].Get(Field::Name));
}

// Enabled only for a current item that is also selected and has text.
void frmMainMenu::UpdateEditChoice() {
    QListWidgetItem* item = lbNameDisplay_->currentItem();
    kit_->MenuChoice(EditCurrentClient)
        ->setEnabled(item && item->isSelected() && !item->text().isEmpty());
}

// With no records the focus is moved to Add New Client and the FocusIn is consumed, so the empty
// list never holds focus. A KeyPress queues UpdateEditChoice so it runs after the list has handled
// the key and moved its selection.
bool frmMainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbNameDisplay_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (state_.RecordCount < 1) {
                kit_->MenuChoice(AddNewClient)->setFocus(Qt::TabFocusReason);
                return true;
            }
            KeyboardKit::PaintPanel(fraClient_, true);
            kit_->SetPrompt(QStringLiteral("Use up or down arrow keys or mouse to select client."));
            UpdateEditChoice();
            break;
        case QEvent::FocusOut:
            KeyboardKit::PaintPanel(fraClient_, false);
            kit_->SetPrompt(QString());
            break;
        case QEvent::KeyPress:
            QMetaObject::invokeMethod(this, &frmMainMenu::UpdateEditChoice, Qt::QueuedConnection);
            break;
        default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Closing the window by its frame ends the program the same way as Exit.
void frmMainMenu::closeEvent(QCloseEvent* event) {
    event->accept();
    EndProgram();
}

// Flows run synchronously, as each hook returns when its window closes. The flag is set back to
// true before Activate, so Edit's false holds only for Activate calls made while the flow runs.
void frmMainMenu::RunFlow(const std::function<void()>& flow) {
    ListReady = false;
    frMainMenu_->hide();
    flow();
    CloseOthersOnActivate = true;
    frMainMenu_->show();
    ListReady = true;
    activateWindow();
    Activate();
}

// Exit skips the disk check; every other choice ends the program if VerifyDataDisk fails.
void frmMainMenu::OnMenuChoice(int index) {
    if (index == ExitApplication) {
        EndProgram();
        return;
    }
    // Nothing is started on a disk that is not the one accepted.
    if (!VerifyDataDisk(state_, prompts_)) {
        EndProgram();
        return;
    }
    switch (index) {
    case EditCurrentClient:
        state_.EditMode = true;
        state_.ScanEditMode = false;
        CloseOthersOnActivate = false; // the chain's windows stay while it runs
        // StepAccepted is cleared before each step, so a step runs only if the one before set it.
        // An empty hook leaves it false and stops the chain.
        RunFlow([this] {
            state_.StepAccepted = false;
            if (ShowClientInfo) ShowClientInfo();
            if (!state_.StepAccepted) return;
            state_.StepAccepted = false;
            if (ShowCourtHistory) ShowCourtHistory();
            if (state_.StepAccepted && ShowNewEntry) ShowNewEntry();
        });
        break;
    case AddNewClient:
        state_.EditMode = false;
        state_.ScanEditMode = false;
        RunFlow([this] {
            if (ShowSelectEntryMethod) ShowSelectEntryMethod();
        });
        break;
    case SupervisorOptions:
        RunFlow([this] {
            if (ShowSupervisorOptions) ShowSupervisorOptions();
        });
        break;
    default: break;
    }
}

// Starts as KeptPrevious so a PlatformError is reported as "Error n:description" and the menu
// carries on as if the old disk were kept.
void frmMainMenu::SelectDataDrive() {
    DiskSelection result = DiskSelection::KeptPrevious;
    try {
        result = SelectDataDisk(state_, false, prompts_, ChooseDrive);
    } catch (const PlatformError& e) {
        prompts_.Show(QString(), QStringLiteral("Error %1:%2").arg(e.Number()).arg(e.Description()));
    }
    if (result == DiskSelection::EndProgram) {
        EndProgram();
        return;
    }
    // Cleared here because RefreshNameDisplay returns without clearing when the new disk has no
    // records, which would leave the old disk's names listed.
    lbNameDisplay_->clear();
    RefreshNameDisplay();
    kit_->MenuChoice(AddNewClient)->setEnabled(state_.RecordCount < ProgramState::MaxClients);
    UpdateEditChoice();
    SetLogo();
    activateWindow();
}

// Flips the stored state, not the action's check mark. A save failure only warns; the new value
// still applies for this session.
void frmMainMenu::ToggleNumLock() {
    const bool on = !state_.NumLockAlwaysOn;
    try {
        Settings::WriteNumLockSetting(state_, on);
    } catch (const PlatformError& e) {
        prompts_.Show(QStringLiteral("Settings Error"),
                      QStringLiteral("The Num Lock setting could not be saved in the settings file: ") +
                          e.Description(),
                      Icon::Warning);
    }
    state_.NumLockAlwaysOn = on;
    mnuOptionsNumLock_->setChecked(on);
    SetKeyboardNumLock(on);
}

// Modal; the main window is re-activated once it closes.
void frmMainMenu::ShowAbout() {
    frmAbout about(state_.PublisherVariant, false, this);
    about.exec();
    activateWindow();
}

// If a modal dialog is open it is raised over this window, so the user lands on the window that
// takes input.
void frmMainMenu::RestoreAndRaise() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

// Closes only visible top-level dialogs; other top-level widgets stay open.
void frmMainMenu::CloseOtherWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && qobject_cast<QDialog*>(w)) w->close();
}
