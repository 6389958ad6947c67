#pragma once
// The main menu: the program's first and last window. Its Load() runs the station's start-up;
// from then on it is the hub from which every flow opens modally.
//
// Windows of other parts are wired in through the Show* hooks, one line each in the app's
// main (an empty hook opens nothing), e.g.
//     menu.ShowClientInfo = [&] { frmClientInfo w(state, prompts, &menu); w.exec(); };
// A hook returns when its window has closed; StepAccepted (in the program state) tells
// whether the step was completed.
#include "shell/KeyboardKit.h"
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QTimer>
#include <functional>

class QAction;

class frmMainMenu : public QMainWindow {
    Q_OBJECT
public:
    enum Choice { EditCurrentClient = 0, AddNewClient = 1, SupervisorOptions = 2, ExitApplication = 3 };
    static constexpr int LastChoice = 3;

    frmMainMenu(ProgramState& state, PromptService& prompts, QWidget* parent = nullptr);

    // The start-up: settings, data disk, splash, this window shown and centred. False when
    // the program must end (the data disk was refused); nothing is shown then.
    bool Load();

    // The activation step: layout, client list, enabled choices. Runs at the end of start-up
    // and whenever a flow started here returns.
    void Activate();
    void RefreshNameDisplay();
    void UpdateEditChoice();
    // Options → Select Data Drive.
    void SelectDataDrive();
    void ToggleNumLock();
    void ShowAbout();
    // Restores and raises this window (a second start asked for it).
    void RestoreAndRaise();

    // Hooks to the windows of other parts (see above).
    std::function<void()> ShowClientInfo;        // frmClientInfo (EditMode/ScanEditMode set)
    std::function<void()> ShowCourtHistory;      // frmCourtHistory
    std::function<void()> ShowNewEntry;          // frmNewEntry (response grid)
    std::function<void()> ShowSelectEntryMethod; // frmSelectEntryMethod (the whole intake)
    std::function<void()> ShowSupervisorOptions; // frmSupervisorOptions
    // Shows frmDriveSelect and returns its NewDrive.
    std::function<QString()> ChooseDrive;
    // Ends the program (the default quits the application's event loop).
    std::function<void()> EndProgram;

    KeyboardKit* Kit() const { return kit_; }
    QListWidget* lbNameDisplay() const { return lbNameDisplay_; }
    QAction* mnuOptionsNumLock() const { return mnuOptionsNumLock_; }
    bool ListReady = false;
    bool CloseOthersOnActivate = true;

    static const QString DataDiskNotFoundText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(class QCloseEvent* event) override;

private:
    void OnMenuChoice(int index);
    bool RunDataDiskStep();
    void SetLogo();
    void RunFlow(const std::function<void()>& flow);
    void CloseOtherWindows();

    ProgramState& state_;
    PromptService& prompts_;
    KeyboardKit* kit_;
    QWidget* frMainMenu_;
    QGroupBox* fraClient_;
    QListWidget* lbNameDisplay_;
    QLabel* imgHLVLogo_;
    QAction* mnuOptionsNumLock_;
    QTimer timNumLock_;
};
