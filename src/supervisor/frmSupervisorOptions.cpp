/*
 * Builds the supervisor dialog: a current-client label, a tab control with Reports, Verify Data
 * and Delete Names, and two menu choices. On its first show an empty disk gets a message and
 * closes the dialog at once; otherwise focus goes to the tab bar. An event filter lights the tab
 * panel and bolds the focused report option. Execute checks the database is not empty and runs the
 * current tab's operation. Either menu choice then accepts the dialog. Report jobs, the
 * secret-code ask and the verify window are replaceable members, set to the station's own in the
 * constructor.
 */
#include "supervisor/frmSupervisorOptions.h"

#include "scoring/frmPrintSelected.h"
#include "scoring/frmViewReport.h"
#include "supervisor/DeleteNames.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

const QString frmSupervisorOptions::EmptyDiskTitle = QStringLiteral("Empty Data Disk");
// "\r" splits each message into two lines.
const QString frmSupervisorOptions::EmptyDiskText =
    QStringLiteral("There are no clients on this data disk.") + "\r" + QStringLiteral("Returning to main menu.");
const QString frmSupervisorOptions::DatabaseEmptyText =
    QStringLiteral("Database empty.") + "\r" + QStringLiteral("Cannot perform this function.");

namespace {

// Prompt shown whenever one of the report option buttons gains focus.
const QString kOptionPrompt = QStringLiteral("Use the arrow keys or mouse to choose print operation.");

void SetBold(QWidget* w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

// A group box holding a word-wrapped description, used as the whole page of a tab that has no
// controls.
QGroupBox* CommentsFrame(const QString& text, QWidget* parent) {
    auto* frame = new QGroupBox(QStringLiteral("Operation Comments"), parent);
    auto* label = new QLabel(text, frame);
    label->setWordWrap(true);
    (new QVBoxLayout(frame))->addWidget(label);
    return frame;
}

} // namespace

frmSupervisorOptions::frmSupervisorOptions(ProgramState& state, PromptService& prompts, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts) {
    setObjectName(QStringLiteral("frmSupervisorOptions"));
    setWindowTitle(QStringLiteral("Supervisor Operations"));
    setModal(true);
    // The kit supplies the menu choices, the message panel and the panel painting used below.
    kit_ = new KeyboardKit(this);

    frControls_ = new QFrame(this);
    frControls_->setObjectName(QStringLiteral("frControls"));

    auto* frCurrentClient = new QGroupBox(QStringLiteral("Current Client"), frControls_);
    frCurrentClient->setObjectName(QStringLiteral("frCurrentClient"));
    lblNameDisplay_ = new QLabel(QStringLiteral("No Clients"), frCurrentClient);
    lblNameDisplay_->setObjectName(QStringLiteral("lblNameDisplay"));
    (new QVBoxLayout(frCurrentClient))->addWidget(lblNameDisplay_);

    // The panel behind the tab control lights while the tab control has the focus.
    tabPanel_ = new QFrame(frControls_);
    tabPanel_->setObjectName(QStringLiteral("sspMenuChoice_2"));
    tabPanel_->setFrameShape(QFrame::Panel);
    tabPanel_->setFrameShadow(QFrame::Raised);
    // Starts unlit; eventFilter paints it lit while the tab bar has focus.
    KeyboardKit::PaintPanel(tabPanel_, false);
    tabs_ = new QTabWidget(tabPanel_);
    tabs_->setObjectName(QStringLiteral("sstSupervisorOperations"));
    (new QVBoxLayout(tabPanel_))->addWidget(tabs_);
    // The filter is what drives the panel lighting; without it the panel never changes.
    tabs_->tabBar()->installEventFilter(this);

    // Tab 0: reports.
    auto* reports = new QWidget;
    auto* choose = new QGroupBox(QStringLiteral("Choose Report Operation"), reports);
    auto* chooseLayout = new QVBoxLayout(choose);
    const QString captions[3] = {QStringLiteral("Print above current client's report"),
                                 QStringLiteral("Select and print multiple clients' reports"),
                                 QStringLiteral("Print all clients' reports")};
    for (int i = 0; i < 3; ++i) {
        auto* opt = new QRadioButton(captions[i], choose);
        opt->setObjectName(QStringLiteral("optPrintOption_%1").arg(i));
        // Each option is filtered so focus bolds it and shows kOptionPrompt.
        opt->installEventFilter(this);
        chooseLayout->addWidget(opt);
        // The array index is the option number PrintOption returns and RunReports switches on.
        options_[size_t(i)] = opt;
    }
    // Option 0 (the current client's report) is the default, so PrintOption always finds a checked
    // button unless one is unchecked elsewhere.
    options_[0]->setChecked(true);
    chkClientPage_ = new QCheckBox(QStringLiteral("One-page client report"), choose);
    chkClientPage_->setObjectName(QStringLiteral("chkClientPage"));
    chkSumPage_ = new QCheckBox(QStringLiteral("One-page summary report"), choose);
    chkSumPage_->setObjectName(QStringLiteral("chkSumPage"));
    chooseLayout->addWidget(chkClientPage_);
    chooseLayout->addWidget(chkSumPage_);
    (new QVBoxLayout(reports))->addWidget(choose);
    tabs_->addTab(reports, QStringLiteral("&Reports"));

    // Created without a parent; addTab reparents the page to the tab widget.
    tabs_->addTab(CommentsFrame(QStringLiteral(
                      "This gives you the opportunity to re-enter the client's responses from the answer sheet.  "
                      "After you enter the responses, any differences from what was just entered and what was "
                      "previously stored will be reported.  This gives you the opportunity to correct any errors."),
                                nullptr),
                  QStringLiteral("&Verify Data"));
    tabs_->addTab(CommentsFrame(QStringLiteral(
                      "This operation will delete the client's name from the client database.  USE WITH CAUTION!  "
                      "Once the name has been deleted on this data disk, it CANNOT be retrieved.  All other "
                      "associated client data, demographics, court history and responses will NOT be deleted.  "
                      "Use this operation to protect client confidentiality when you are done with the disk."),
                                nullptr),
                  QStringLiteral("&Delete Names"));
    // Switching tabs updates the prompt and the client label.
    connect(tabs_, &QTabWidget::currentChanged, this, &frmSupervisorOptions::OnTabChanged);

    auto* buttons = new QHBoxLayout;
    // Choice indexes matter: OnMenuChoice runs the selection only for index 0.
    buttons->addWidget(kit_->AddMenuChoice(0, QStringLiteral("Execute Selection"),
                                           QStringLiteral("Perform the selected operation.")));
    buttons->addWidget(kit_->AddMenuChoice(1, QStringLiteral("Go to Main Menu"),
                                           QStringLiteral("Close the Utilities window returning to the Main Menu.")));
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmSupervisorOptions::OnMenuChoice);

    auto* inner = new QVBoxLayout(frControls_);
    inner->addWidget(frCurrentClient);
    inner->addWidget(tabPanel_);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frControls_);
    outer->addWidget(kit_->MsgPanel());

    // Load.
    diskEmpty_ = state_.RecordCount < 1;
    // With no clients the label keeps "No Clients".
    if (!diskEmpty_) lblNameDisplay_->setText(state_.Current().Trimmed(Field::Name));

    // The callback reads the check boxes each time a report is composed, so a change takes effect
    // without rebuilding the jobs.
    ownJobs_ = std::make_unique<StationReportJobs>([this] { return Pages(); });
    jobs_ = ownJobs_.get();
    // Tests may overwrite these two members after construction; the defaults open the real input
    // box and verify window over this dialog.
    AskSecretCode = [this] { return AskSupervisorCode(prompts_, this); };
    ShowVerify = [this] { ShowVerifyWindow(state_, prompts_, this); };
}

frmSupervisorOptions::~frmSupervisorOptions() = default;

// Only the two page flags are set here; StationReportJobs::Options adds the publisher variant.
ReportOptions frmSupervisorOptions::Pages() const {
    ReportOptions options;
    options.SummaryPage = chkSumPage_->isChecked();
    options.ClientPage = chkClientPage_->isChecked();
    return options;
}

void frmSupervisorOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this);
    // Called on every show, before the once-only guard.
    kit_->ResetMenuChoices(1);
    // Activation, focus and the empty-disk check happen only on the first show.
    if (activated_) return;
    activated_ = true;
    activateWindow();
    if (diskEmpty_) {
        // Shown first, then the message, then straight back to the main menu.
        QTimer::singleShot(0, this, [this] {
            prompts_.Show(EmptyDiskTitle, EmptyDiskText, PromptService::Icon::Information);
            reject();
        });
        return;
    }
    // Focusing the tab bar also fires the filter's FocusIn, which lights the panel.
    tabs_->tabBar()->setFocus(Qt::OtherFocusReason);
}

bool frmSupervisorOptions::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == tabs_->tabBar()) {
        if (type == QEvent::FocusIn) KeyboardKit::PaintPanel(tabPanel_, true);
        else if (type == QEvent::FocusOut) KeyboardKit::PaintPanel(tabPanel_, false);
    } else if (auto* opt = qobject_cast<QRadioButton*>(watched)) {
        if (type == QEvent::FocusIn) {
            SetBold(opt, true);
            kit_->SetPrompt(kOptionPrompt);
        } else if (type == QEvent::FocusOut) {
            SetBold(opt, false);
        }
    }
    // Events are only observed, never consumed.
    return QDialog::eventFilter(watched, event);
}

void frmSupervisorOptions::OnTabChanged(int tab) {
    // With no records the label's current text is kept, e.g. "No Clients" or a previous "All
    // Clients".
    const QString name = state_.RecordCount > 0 ? state_.Current().Trimmed(Field::Name) : lblNameDisplay_->text();
    switch (tab) {
    case 0:
        kit_->SetPrompt(QString());
        lblNameDisplay_->setText(name);
        break;
    case 1:
        kit_->SetPrompt(QStringLiteral("Click Execute to perform data verification."));
        lblNameDisplay_->setText(name);
        break;
    default:
        kit_->SetPrompt(QStringLiteral("Click Execute to perform delete names operation."));
        // Delete Names works on every client, not the current one.
        lblNameDisplay_->setText(QStringLiteral("All Clients"));
        break;
    }
}

void frmSupervisorOptions::OnMenuChoice(int index) {
    if (index == 0) ExecuteSelection();
    // Both choices close the dialog, the Execute one only after its operation has returned.
    accept();
}

bool frmSupervisorOptions::DatabaseEmpty(const QString& title) {
    // Any positive count lets the operation run; otherwise a message titled after the operation is
    // shown and the caller skips it.
    if (state_.RecordCount > 0) return false;
    prompts_.Show(title, DatabaseEmptyText, PromptService::Icon::Information);
    return true;
}

void frmSupervisorOptions::ExecuteSelection() {
    // Tab index 0 is Reports, 1 is Verify Data, and any other is Delete Names.
    switch (tabs_->currentIndex()) {
    case 0:
        if (!DatabaseEmpty(QStringLiteral("Print Report"))) RunReports();
        break;
    case 1:
        if (!DatabaseEmpty(QStringLiteral("Verify Data"))) ShowVerify();
        break;
    default:
        if (!DatabaseEmpty(QStringLiteral("Delete Names"))) DeleteNames(state_, prompts_);
        break;
    }
}

void frmSupervisorOptions::RunReports() {
    // A cancelled code skips every report; OnMenuChoice still closes the dialog afterwards.
    if (!AskSecretCode()) return;
    // Brings this dialog back to the front after the input box closes.
    activateWindow();
    const int option = PrintOption();
    if (option == 0) {
        frmViewReport view(state_, prompts_, *jobs_, this);
        view.exec();
    } else if (option == 1) {
        frmPrintSelected select(state_, prompts_, *jobs_, this);
        select.exec();
    } else {
        // Print all runs as a batch of every record with a progress display; the batch's
        // CurrentClient reset is done inside PrintAllReports.
        frmPrintSelected::RunWithProgress(this, QStringLiteral("Print Report"), state_.RecordCount,
                                          [&](const frmPrintSelected::ProgressFn& progress) {
                                              return PrintAllReports(state_, *jobs_, prompts_, progress);
                                          });
    }
}

int frmSupervisorOptions::CurrentTab() const { return tabs_->currentIndex(); }

int frmSupervisorOptions::PrintOption() const {
    for (int i = 0; i < 3; ++i)
        if (options_[size_t(i)]->isChecked()) return i;
    // Reached only if no option is checked; it falls back to the current client's report.
    return 0;
}
