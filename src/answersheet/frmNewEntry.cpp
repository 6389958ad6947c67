/*
 * Builds the response-entry dialog. The constructor lays out grids from the question bank and
 * wraps the stored answers in a ResponseSheet. It then gives each sheet grid a ResponseGridView
 * with a ResponseGridModel over that same sheet. The views keep no cursor; each key, click and
 * focus change goes through their std::function hooks to the dialog, which calls the sheet and
 * then scrolls the active view to the sheet's current row. When the bank cannot be laid out, the
 * constructor returns early with sheet_ null and Ready reports false.
 */
#include "answersheet/frmNewEntry.h"

#include "answersheet/AnswerSheetSteps.h"
#include "answersheet/ItemKind.h"
#include "answersheet/ResponseGridModel.h"
#include "shell/CommonRules.h"
#include "shell/KeyboardKit.h"
#include "shell/PlatformError.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const QString kSavePrompt = QStringLiteral("SAVE data, close this window and return to Main Menu");
const QString kCancelPrompt =
    QStringLiteral("DISCARD data, close this window and return to Main Menu");
const QString kBankErrorTitle = QStringLiteral("Question Bank Error");

// Sizes are in twips, converted by Twips::ToPixels; the row height also fixes how tall the
// VisibleRows rows of a grid are.
constexpr int kRowTwips = 240;
constexpr int kNumberColumnTwips = 400;
constexpr int kAnswerColumnTwips = 200;
constexpr int kGridGapTwips = 200;

// Width follows the kind's highest code, since more codes mean more answer columns; any code other
// than 2 or 4 gets the widest grid.
int GridWidthTwips(int kind) {
    switch (ItemKind::HighestCode(kind)) {
    case 2:
        return 1120;
    case 4:
        return 1550;
    default:
        return 1750;
    }
}
} // namespace

ResponseGridView::ResponseGridView(int grid, QWidget* parent) : QTableView(parent), grid_(grid) {
    setObjectName(QStringLiteral("grdResponses_%1").arg(grid));
    // The view only displays: no editing, no selection and no Tab between cells, so the sheet
    // alone decides which answer is current.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    // Scrolling per item makes the vertical scroll bar value a row count, which TopRow and ShowRow
    // rely on.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(Twips::ToPixels(kRowTwips));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    QFont small = font();
    small.setPointSizeF(7.5);
    setFont(small);
    horizontalHeader()->setFont(small);
}

int ResponseGridView::TopRow() const {
    // Scroll bar value 0 means row 1 is at the top, so value plus one is the 1-based top row.
    return verticalScrollBar()->value() + 1;
}

void ResponseGridView::ShowRow(int row) {
    if (!model()) return;
    // ScrollTopFor picks the top row from the wanted row, row count, current top and 17 visible
    // rows; the bar is moved only when that top changes, converted back to 0-based.
    const int top = ScrollTopFor(row, model()->rowCount(), TopRow(), VisibleRows);
    if (top != TopRow()) verticalScrollBar()->setValue(top - 1);
}

void ResponseGridView::keyPressEvent(QKeyEvent* event) {
    // Every key goes to the window's hook and is accepted, so QTableView never acts on a key
    // itself, arrows included.
    if (onKey) onKey(event);
    event->accept();
}

void ResponseGridView::focusInEvent(QFocusEvent* event) {
    // Not QAbstractItemView's: it would move a current index of its own.
    QAbstractScrollArea::focusInEvent(event);
    if (onFocusIn) onFocusIn(grid_);
    // Repainted on each focus change so the drawing follows the new focus.
    viewport()->update();
}

void ResponseGridView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (onFocusOut) onFocusOut(grid_);
    viewport()->update();
}

void ResponseGridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Focus is taken before the click hook runs, and the row is reported 1-based; a click outside
    // any cell only takes focus.
    setFocus(Qt::MouseFocusReason);
    if (index.isValid() && onClick) onClick(grid_, index.row() + 1);
    event->accept();
}

// Drags and double-clicks are swallowed so the base view cannot move a current index of its own.
void ResponseGridView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void ResponseGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

frmNewEntry::frmNewEntry(ProgramState& state, PromptService& prompts, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts) {
    setObjectName(QStringLiteral("frmNewEntry"));
    setWindowTitle(QStringLiteral("Edit Client Responses"));
    setModal(true);
    BusyScope busy(prompts_); // reading the bank and building the grids

    std::vector<ResponseGrid> layout;
    // A layout or read error is shown and the constructor returns with sheet_ null, no grids and
    // no buttons; the caller must check Ready before showing.
    try {
        layout = LayoutResponseGrids(state_.QuestionBankPath);
    } catch (const BankLayoutError& e) {
        prompts_.Show(kBankErrorTitle,
                      QStringLiteral("The answer grids cannot be laid out.\r\r%1").arg(e.Problem()),
                      PromptService::Icon::Error);
        return;
    } catch (const PlatformError& e) {
        prompts_.Show(kBankErrorTitle,
                      QStringLiteral("The question bank cannot be read.\r\rError %1: %2")
                          .arg(e.Number())
                          .arg(e.Description()),
                      PromptService::Icon::Error);
        return;
    }

    // AnswersForGrid derives the grids' starting answers from the stored Answers and ScanEditMode,
    // and may ask for a scan warning shown before the grids exist.
    const AnswerSheetSteps::GridStart start =
        AnswerSheetSteps::AnswersForGrid(state_.Current().Get(Field::Answers), state_.ScanEditMode);
    if (start.scanWarning)
        prompts_.Show(AnswerSheetSteps::ScanWarningTitle, AnswerSheetSteps::ScanWarningText);
    sheet_ = std::make_unique<ResponseSheet>(std::move(layout), start.answers);

    auto* outer = new QVBoxLayout(this);
    lblClientName_ = new QLabel(state_.Current().Trimmed(Field::Name), this);
    lblClientName_->setObjectName(QStringLiteral("lblClientName"));
    lblClientName_->setAlignment(Qt::AlignCenter);
    QFont nameFont = lblClientName_->font();
    nameFont.setBold(true);
    lblClientName_->setFont(nameFont);
    outer->addWidget(lblClientName_);

    kit_ = new KeyboardKit(this);
    // BuildGrids reads sheet_, so it runs only after the sheet is made.
    outer->addLayout(BuildGrids());

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    // Choice 0 is Save and choice 1 is Cancel; OnMenuChoice and Save rely on these indexes.
    for (int i = 0; i < 2; ++i) {
        QFrame* panel =
            kit_->AddMenuChoice(i, i == 0 ? QStringLiteral("Save") : QStringLiteral("Cancel"),
                                i == 0 ? kSavePrompt : kCancelPrompt);
        panel->setMinimumWidth(Twips::ToPixels(1800));
        buttonRow->addWidget(panel);
    }
    buttonRow->addStretch();
    connect(kit_, &KeyboardKit::MenuChoiceClicked, this, &frmNewEntry::OnMenuChoice);
    outer->addLayout(buttonRow);
    outer->addWidget(kit_->MsgPanel());

    // Tab order: the grids, then "Save", then "Cancel".
    QWidget* previous = nullptr;
    for (QWidget* w : grids_) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    for (int i = 0; i <= kit_->LastMenuChoice(); ++i) {
        if (previous) setTabOrder(previous, kit_->MenuChoice(i));
        previous = kit_->MenuChoice(i);
    }
}

frmNewEntry::~frmNewEntry() {
    // The grids call back into the sheet while the window goes; the sheet goes before them.
    hide();
    // sheet_ is a member destroyed before the QDialog base deletes the child views, so the hooks
    // are cleared here and later events from a dying view cannot reach a freed sheet.
    for (ResponseGridView* view : grids_) {
        view->onKey = nullptr;
        view->onFocusIn = nullptr;
        view->onFocusOut = nullptr;
        view->onClick = nullptr;
    }
}

QLayout* frmNewEntry::BuildGrids() {
    auto* frEntry = new QFrame(this);
    frEntry->setObjectName(QStringLiteral("frEntry"));
    frEntry->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Section labels sit 120 twips from the top, the grids 300 twips below the labels.
    const int labelTop = Twips::ToPixels(120);
    const int gridTop = labelTop + Twips::ToPixels(300);
    int left = 0;
    int gridHeight = 0;
    // Grids are placed left to right at absolute positions in frEntry, each after the previous
    // width plus the gap.
    for (int g = 0; g < sheet_->GridCount(); ++g) {
        auto* view = new ResponseGridView(g, frEntry);
        auto* model = new ResponseGridModel(*sheet_, g, view);
        view->setModel(model);
        const int kind = sheet_->Grid(g).kind;
        view->setProperty("kind", QString::number(kind)); // the grid's Tag
        view->setColumnWidth(0, Twips::ToPixels(kNumberColumnTwips));
        // Column 0 is the item number, then one column per answer code from 1 to HighestCode.
        for (int c = 1; c <= ItemKind::HighestCode(kind); ++c)
            view->setColumnWidth(c, Twips::ToPixels(kAnswerColumnTwips));
        // All grids take the height of the tallest, counted as at most 17 rows plus header and
        // frame; a grid of 10 rows is sized for 10, one of 30 for 17 and scrolls.
        const int rows = std::min(sheet_->RowCount(g), ResponseGridView::VisibleRows);
        gridHeight =
            std::max(gridHeight, view->horizontalHeader()->sizeHint().height() +
                                     rows * Twips::ToPixels(kRowTwips) + 2 * view->frameWidth());
        // Height 0 for now; every view is resized to gridHeight after the loop, once the tallest
        // is known.
        view->setGeometry(left, gridTop, Twips::ToPixels(GridWidthTwips(kind)), 0);
        view->onKey = [this](QKeyEvent* e) { OnGridKey(e); };
        view->onFocusIn = [this](int grid) { OnGridFocusIn(grid); };
        // Focus-out goes straight to the sheet; focus-in also sets the prompt and scrolls, in
        // OnGridFocusIn.
        view->onFocusOut = [this](int grid) { sheet_->LeaveGrid(grid); };
        view->onClick = [this](int grid, int row) {
            sheet_->SelectRow(grid, row);
            grids_[size_t(grid)]->ShowRow(row);
        };
        auto* label = new QLabel(QStringLiteral("Section %1").arg(g + 1), frEntry);
        label->setObjectName(QStringLiteral("lblSection_%1").arg(g));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(left, labelTop, view->width(), gridTop - labelTop);
        grids_.push_back(view);
        left += view->width() + Twips::ToPixels(kGridGapTwips);
    }
    // span drops the gap added after the last grid; the frame is at least 9000 twips and 800 wider
    // than span, and every child moves right by half the spare width, e.g. a 6000-twip span gives
    // a 9000 frame and a 1500 shift.
    const int span = left - Twips::ToPixels(kGridGapTwips);
    const int frameWidth = std::max(Twips::ToPixels(9000), span + Twips::ToPixels(800));
    const int shift = (frameWidth - span) / 2;
    for (QObject* child : frEntry->children())
        if (auto* w = qobject_cast<QWidget*>(child)) {
            w->move(w->x() + shift, w->y());
            if (auto* view = qobject_cast<ResponseGridView*>(w))
                view->resize(view->width(), gridHeight);
        }
    frEntry->setFixedSize(frameWidth, gridTop + gridHeight + Twips::ToPixels(200));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(frEntry);
    row->addStretch();
    return row;
}

void frmNewEntry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show of a ready window centres, resets the menu choices and focuses grid 0;
    // that focus runs OnGridFocusIn, which sets the prompt.
    if (!firstShow_ || !Ready()) return;
    firstShow_ = false;
    CenterForm(this);
    kit_->ResetMenuChoices(kit_->LastMenuChoice());
    activateWindow();
    if (!grids_.empty()) grids_[0]->setFocus(Qt::OtherFocusReason);
}

void frmNewEntry::OnGridFocusIn(int grid) {
    sheet_->FocusGrid(grid);
    // The message panel shows the legend for the grid's kind of item.
    kit_->SetPrompt(ItemKind::Legend(sheet_->Grid(grid).kind));
    grids_[size_t(grid)]->ShowRow(sheet_->CurrentRow(grid));
}

void frmNewEntry::OnGridKey(QKeyEvent* event) {
    using Move = ResponseSheet::Move;
    std::vector<Move> moves;
    switch (event->key()) {
    // Up and Down move within the sheet, Left and Right do nothing, and any other key types its
    // characters.
    case Qt::Key_Up:
        moves.push_back(sheet_->Up());
        break;
    case Qt::Key_Down:
        moves.push_back(sheet_->Down());
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        // Every character the event carries, in order, so none is lost.
        for (QChar c : event->text())
            moves.push_back(sheet_->Type(c));
        break;
    }
    // Each refused character and each StoredAtEnd result beeps, so two bad characters in one event
    // beep twice.
    for (Move move : moves)
        if (move == Move::Refused || move == Move::StoredAtEnd) prompts_.Beep();
    // The sheet may have moved on to another grid, so focus follows it before scrolling; that
    // focus change runs OnGridFocusIn for the new grid.
    const int active = sheet_->ActiveGrid();
    ResponseGridView* view = grids_[size_t(active)];
    if (!view->hasFocus()) view->setFocus(Qt::OtherFocusReason);
    view->ShowRow(sheet_->CurrentRow(active));
}

void frmNewEntry::OnMenuChoice(int index) {
    if (index == 0)
        Save();
    else
        Cancel();
}

void frmNewEntry::Save() {
    // Both choices are disabled during the save so a second click cannot start another save or a
    // cancel.
    kit_->MenuChoice(0)->setEnabled(false);
    kit_->MenuChoice(1)->setEnabled(false);
    const auto outcome = AnswerSheetSteps::SaveResponses(state_, prompts_, sheet_->Answers());
    if (outcome == AnswerSheetSteps::WriteOutcome::Failed) {
        // Nothing reached the disk: staff may try again or cancel, with the answers still here.
        kit_->MenuChoice(0)->setEnabled(true);
        kit_->MenuChoice(1)->setEnabled(true);
        kit_->MenuChoice(0)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Any outcome other than Failed closes the window as accepted.
    QDialog::accept();
}

void frmNewEntry::Cancel() {
    kit_->MenuChoice(0)->setEnabled(false);
    kit_->MenuChoice(1)->setEnabled(false);
    // The choices stay disabled because the window closes right after CancelResponses.
    AnswerSheetSteps::CancelResponses(state_);
    QDialog::reject();
}

void frmNewEntry::reject() {
    // Without a sheet there is nothing to cancel, so the window just closes; otherwise closing
    // runs Cancel, which ends in QDialog::reject.
    if (!Ready()) {
        QDialog::reject();
        return;
    }
    Cancel();
}
