/*
 * Lets staff tick any of the clients in state_.ClientTable and print one report for each ticked
 * entry. Every show rebuilds the list from slots 1 to state_.RecordCount. The Print choice is
 * enabled only while a row is current and its text is not empty. Choosing Print turns the ticked
 * rows into slot numbers and runs PrintReportBatch through RunWithProgress; it keeps the result
 * for LastBatch and accepts the dialog. Select All ticks every row, and any other choice rejects.
 */
#include "scoring/frmPrintSelected.h"

#include "shell/CommonRules.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QVBoxLayout>

namespace {
// Shown in the KeyboardKit message panel while the list has the focus, and cleared when the list
// loses it.
const QString kListPrompt = QStringLiteral("Use up or down arrow keys or mouse to select client.");
// A progress window appears only when a batch takes longer than this.
constexpr int kProgressAfterMs = 400;
} // namespace

// Each string is one line of the instruction box; the constructor joins them with line breaks.
QStringList frmPrintSelected::InstructionLines() {
    return {QStringLiteral("- Select the client names of the"),
            QStringLiteral("  reports you want to print by"),
            QStringLiteral("  clicking on them."),
            QStringLiteral("- Use the scroll bar to view more"),
            QStringLiteral("  names."),
            QStringLiteral("- If some of the names you have"),
            QStringLiteral("  selected scroll up or down out"),
            QStringLiteral("  of view, they are still selected"),
            QStringLiteral("  and will print."),
            QStringLiteral("- Click the \"Select All\" button"),
            QStringLiteral("  to select all the names in the"),
            QStringLiteral("  list."),
            QStringLiteral("- Click the \"Print Selected\""),
            QStringLiteral("  button to print all the reports"),
            QStringLiteral("  selected."),
            QStringLiteral("- Click the \"Return to Main Menu\""),
            QStringLiteral("  button to cancel selections and"),
            QStringLiteral("  return to the Main Menu.")};
}

QString frmPrintSelected::EntryText(const ProgramState& state, int slot) {
    // slot is a 1-based index into ClientTable, and at() throws std::out_of_range past its end.
    // Slot 3 holding the name SMITH gives "3-SMITH", with the name used untrimmed as Get returns
    // it.
    return QString::number(slot) + QLatin1Char('-') + state.ClientTable.at(size_t(slot)).Get(Field::Name);
}

frmPrintSelected::frmPrintSelected(ProgramState& state, PromptService& prompts, ReportJobs& jobs, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts), jobs_(jobs) {
    setObjectName(QStringLiteral("frmPrintSelected"));
    setWindowTitle(QStringLiteral("Print Selected Reports"));
    setModal(true);
    kit_ = new KeyboardKit(this);

    auto* fraAll = new QFrame(this);
    fraAll->setObjectName(QStringLiteral("fraAll"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);

    instructions_ = new QPlainTextEdit(fraAll);
    instructions_->setObjectName(QStringLiteral("txtInstructions"));
    instructions_->setReadOnly(true);
    instructions_->setFocusPolicy(Qt::NoFocus);
    instructions_->setPlainText(InstructionLines().join(QLatin1Char('\n')));
    instructions_->setMinimumWidth(Twips::ToPixels(3600));

    list_ = new QListWidget(fraAll);
    list_->setObjectName(QStringLiteral("lbNameDisplay"));
    // Space ticks the current entry, the arrows move without changing the ticks.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setFont(fixed);
    // Sized to 32 characters of the fixed-pitch font, for the slot number, the dash and the name.
    list_->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(32, QLatin1Char('M'))));
    list_->installEventFilter(this);
    // Both signals re-run UpdatePrintEnabled, because moving the current row and ticking entries
    // are separate changes.
    connect(list_, &QListWidget::currentRowChanged, this, &frmPrintSelected::UpdatePrintEnabled);
    connect(list_, &QListWidget::itemSelectionChanged, this, &frmPrintSelected::UpdatePrintEnabled);

    auto* top = new QHBoxLayout;
    top->addWidget(instructions_);
    top->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(kit_->AddMenuChoice(0, QStringLiteral("Print Selected"), QStringLiteral("Print selected client reports")));
    buttons->addWidget(kit_->AddMenuChoice(1, QStringLiteral("Select All"), QStringLiteral("Select all client reports for printing")));
    buttons->addWidget(kit_->AddMenuChoice(2, QStringLiteral("Return to Main Menu"), QStringLiteral("Cancel selections and printing.")));
    auto* inner = new QVBoxLayout(fraAll);
    inner->addLayout(top);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraAll);
    outer->addWidget(kit_->MsgPanel());
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmPrintSelected::OnMenuChoice);
}

// Runs on every show, so the list reflects the clients as they are now rather than when the dialog
// was built.
void frmPrintSelected::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this);
    kit_->ResetMenuChoices(2);
    list_->clear();
    for (int n = 1; n <= state_.RecordCount; ++n) list_->addItem(EntryText(state_, n));
    // The first row becomes current without being ticked (NoUpdate), and clear() has already
    // dropped every earlier tick, so each visit starts with nothing selected.
    if (list_->count() > 0) list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    UpdatePrintEnabled();
    activateWindow();
    list_->setFocus(Qt::OtherFocusReason);
}

// The ticks play no part in this, so only an empty list or an entry with empty text disables
// Print.
void frmPrintSelected::UpdatePrintEnabled() {
    const QListWidgetItem* current = list_->currentItem();
    kit_->MenuChoice(0)->setEnabled(current && !current->text().isEmpty());
}

// Only the list's focus changes touch the prompt; every event still goes on to
// QDialog::eventFilter.
bool frmPrintSelected::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_) {
        if (event->type() == QEvent::FocusIn) kit_->SetPrompt(kListPrompt);
        else if (event->type() == QEvent::FocusOut) kit_->SetPrompt(QString());
    }
    return QDialog::eventFilter(watched, event);
}

// Index 0 is Print Selected, 1 is Select All and 2 is Return to Main Menu, in the order they were
// added to the kit.
void frmPrintSelected::OnMenuChoice(int index) {
    switch (index) {
    case 0: PrintSelected(); break;
    case 1: list_->selectAll(); break;
    default: reject(); break;
    }
}

// Row k holds slot k + 1 because showEvent adds slot 1 first, so ticks on rows 0 and 2 print slots
// 1 and 3, in list order.
void frmPrintSelected::PrintSelected() {
    std::vector<int> clients;
    for (int k = 0; k < list_->count(); ++k)
        if (list_->item(k)->isSelected()) clients.push_back(k + 1);

    // The lambda runs before RunWithProgress returns, so the references it captures are still
    // alive. The dialog is accepted whatever the batch reports; the outcome is read through
    // LastBatch.
    result_ = RunWithProgress(this, windowTitle(), int(clients.size()), [&](const ProgressFn& progress) {
        return PrintReportBatch(state_, jobs_, prompts_, clients, progress);
    });
    accept();
}

BatchResult frmPrintSelected::RunWithProgress(QWidget* parent, const QString& title, int clients,
                                              const std::function<BatchResult(const ProgressFn&)>& run) {
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("BatchProgress"));
    progress.setWindowTitle(title);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(kProgressAfterMs);
    progress.setWindowModality(Qt::WindowModal);
    // Two steps per client, so three clients give a range of 0 to 6, and no clients give 0 to 0.
    progress.setRange(0, 2 * clients);
    BatchResult result = run([&](const BatchProgress& p) {
        progress.setLabelText(p.what);
        progress.setValue(p.done);
    });
    // reset() hides the window even if the last reported value fell short of the maximum.
    progress.reset();
    return result;
}
