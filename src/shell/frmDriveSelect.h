#pragma once
#include "shell/PromptService.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <functional>

// "Select Drive": the mounted volumes in drDrive (editable: a folder can be typed too), a
// button to browse for any folder, "Help" and "Done". NewDrive is the drive last chosen;
// it stays empty when the user changes nothing.
class frmDriveSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmDriveSelect(PromptService& prompts, const QString& currentDisk = QString(),
                            QWidget* parent = nullptr);

    QString NewDrive;

    static const QString HelpText;
    // The folders offered: the mounted volumes a data disk can be on.
    static QStringList MountedVolumes();
    // Chooses a folder for "Browse..." (a folder dialog; tests replace it).
    std::function<QString(QWidget*)> BrowseForFolder;

    QComboBox* drDrive() const { return drDrive_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    PromptService& prompts_;
    QComboBox* drDrive_;
};
