#pragma once
#include "answersheet/ResponseSheet.h"

#include <QDialog>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

struct ProgramState;
class PromptService;
class QLabel;
class QLayout;
class QPushButton;
class KeyboardKit;

// One grid `grdResponses`(g) of the entry window. It draws its model and hands every key,
// click and focus change to the window; it never moves a cursor of its own.
class ResponseGridView : public QTableView {
    Q_OBJECT
public:
    static constexpr int VisibleRows = 17;

    ResponseGridView(int grid, QWidget* parent);
    int GridIndex() const { return grid_; }
    // Scrolls so that `row` (from 1) shows, by the station's scroll rule.
    void ShowRow(int row);
    int TopRow() const;

    std::function<void(QKeyEvent*)> onKey;
    std::function<void(int grid)> onFocusIn;
    std::function<void(int grid)> onFocusOut;
    std::function<void(int grid, int row)> onClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int grid_;
};

// "Edit Client Responses": the 140 answers of the current client as rows of grids, one grid per
// kind of item, typed from a paper answer sheet and saved to the client file.
class frmNewEntry : public QDialog {
    Q_OBJECT
public:
    frmNewEntry(ProgramState& state, PromptService& prompts, QWidget* parent = nullptr);
    ~frmNewEntry() override;

    // False when the question bank could not lay the grids out (the reason was shown); the
    // window must not be shown then.
    bool Ready() const { return sheet_ != nullptr; }
    int GridCount() const { return int(grids_.size()); }
    ResponseGridView* Grid(int grid) const { return grids_.at(size_t(grid)); }
    ResponseSheet* Sheet() const { return sheet_.get(); }

    void reject() override; // closing the window is Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* BuildGrids();
    void OnGridKey(QKeyEvent* event);
    void OnGridFocusIn(int grid);
    void OnMenuChoice(int index);
    void Save();
    void Cancel();

    ProgramState& state_;
    PromptService& prompts_;
    std::unique_ptr<ResponseSheet> sheet_;
    std::vector<ResponseGridView*> grids_;
    QLabel* lblClientName_ = nullptr;
    KeyboardKit* kit_ = nullptr;
    bool firstShow_ = true;
};
