/*
 * A dialog for choosing the data disk folder: a drop-down of mounted volumes that can also be
 * typed in or filled from a folder browser, plus Help and Done. NewDrive is the dialog's result.
 * It follows every change of the drop-down text and every folder picked by browsing, and the
 * caller reads it after Done or Enter accepts the dialog. MountedVolumes is static and fills the
 * list here.
 */
#include "shell/frmDriveSelect.h"

#include "shell/KeyboardKit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStorageInfo>
#include <QVBoxLayout>

const QString frmDriveSelect::HelpText =
    QStringLiteral("Use the dropdown box to select the drive that the floppy data ") + "\r\n" +
    QStringLiteral("diskette or USB Flash Drive is in. Floppy drives are usually A: or") + "\r\n" +
    QStringLiteral("B: and USB drives are usually F: or G:");

QStringList frmDriveSelect::MountedVolumes() {
    static const QStringList kSystemTypes = {
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
        "tracefs", "mqueue", "hugetlbfs", "pstore", "bpf", "configfs", "fusectl", "autofs",
        "binfmt_misc", "squashfs", "nsfs", "efivarfs", "rpc_pipefs", "overlay"};
    QStringList folders;
    // Volumes that are invalid or not ready, pseudo and system file-system types, and the root and
    // system folders are left out; the rest are deduplicated by root path and sorted.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        if (kSystemTypes.contains(QString::fromLatin1(v.fileSystemType()))) continue;
        const QString root = v.rootPath();
        // These are prefix tests, so anything mounted below these folders is left out as well.
        if (root == QLatin1String("/") || root.startsWith(QLatin1String("/proc")) ||
            root.startsWith(QLatin1String("/sys")) || root.startsWith(QLatin1String("/dev")) ||
            root.startsWith(QLatin1String("/run")) || root.startsWith(QLatin1String("/boot")))
            continue;
        if (!folders.contains(root)) folders << root;
    }
    folders.sort();
    return folders;
}

frmDriveSelect::frmDriveSelect(PromptService& prompts, const QString& currentDisk, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("frmDriveSelect"));
    setWindowTitle(QStringLiteral("Select Drive"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QStringLiteral("Choose the drive associated with the data disk. (Usually A: or F:)"), this);
    label->setWordWrap(true);
    layout->addWidget(label);

    drDrive_ = new QComboBox(this);
    drDrive_->setObjectName(QStringLiteral("drDrive"));
    drDrive_->setEditable(true);
    // Editable with NoInsert: typed text becomes the current text but is not added to the list.
    drDrive_->setInsertPolicy(QComboBox::NoInsert);
    QStringList folders = MountedVolumes();
    // A remembered disk that is not mounted goes first in the list, so indexOf below finds it;
    // with no remembered disk, the first volume is selected.
    if (!currentDisk.isEmpty() && !folders.contains(currentDisk)) folders.prepend(currentDisk);
    drDrive_->addItems(folders);
    drDrive_->setCurrentIndex(currentDisk.isEmpty() ? 0 : int(folders.indexOf(currentDisk)));
    drDrive_->setMinimumWidth(360);
    label->setBuddy(drDrive_);
    // Every change of the selection (or of the typed folder) is the new drive.
    connect(drDrive_, &QComboBox::currentTextChanged, this, [this](const QString& t) { NewDrive = t; });

    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    auto* row = new QHBoxLayout;
    row->addWidget(drDrive_, 1);
    row->addWidget(browse);
    layout->addLayout(row);

    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("cmdhelp"));
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("cmdDone"));
    done->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(done);
    layout->addLayout(buttons);

    // Browse calls the folder dialog through this member, so anything assigned to BrowseForFolder
    // after construction is used instead.
    BrowseForFolder = [](QWidget* parent) {
        return QFileDialog::getExistingDirectory(parent, QStringLiteral("Data disk folder"), QString(),
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    };
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = BrowseForFolder(this);
        // An empty result, as from a cancelled browse, changes nothing.
        if (folder.isEmpty()) return;
        // findText keeps a folder that is already listed from being added twice.
        if (drDrive_->findText(folder) < 0) drDrive_->addItem(folder);
        drDrive_->setCurrentText(folder);
        NewDrive = folder;
        activateWindow();
        drDrive_->setFocus();
    });
    connect(help, &QPushButton::clicked, this, [this] {
        prompts_.Show(QString(), HelpText);
    });
    // "Done" hides the window; the caller reads NewDrive. Enter in the drive box is Done too.
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(drDrive_->lineEdit(), &QLineEdit::returnPressed, this, &QDialog::accept);
}

void frmDriveSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterForm(this);
    activateWindow();
    drDrive_->setFocus(Qt::OtherFocusReason);
}
