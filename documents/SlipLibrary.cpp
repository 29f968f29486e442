/*
 * Opens, lists, loads, saves and deletes slip files in one folder of the slip library per slip
 * kind. open() must succeed first: it checks the address book's shared tree, refuses links, makes
 * the kind's folder and records the mode, the folder and, in save mode, the default name. files(),
 * confirm() and remove() then work inside that folder only. Both confirm() and remove() settle the
 * name through chosenName() and store it back in name_, so the panel can show the name actually
 * used.
 */
#include "documents/SlipLibrary.h"

#include "core/Launcher.h"
#include "core/PrivateFiles.h"
#include "core/SharedFolder.h"
#include "core/ProgramSettings.h"
#include "core/ProgramVersion.h"
#include "core/SlipWorkspace.h"
#include "core/SlipFields.h"
#include "documents/SlipFile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sorano {

QString CleanFileName(const QString& name) {
    // Each character of the name is tested against this set and dropped when found; all others
    // keep their order, so "山田/太郎*" becomes "山田太郎" and a name made only of these characters
    // becomes empty.
    static const QString Removed = QStringLiteral("\"\\/:*?<>|＂￥／：＊？＜＞｜");
    QString clean;
    for (const QChar c : name) {
        if (!Removed.contains(c))
            clean += c;
    }
    return clean;
}

SlipLibrary::SlipLibrary(SlipWorkspace& workspace, Launcher& launcher)
    : workspace_(workspace), launcher_(launcher) {}

// The checks run in a fixed order: shared tree, installation, link, folder. mode_ and folder_
// change only when all of them pass, so a failed open leaves the earlier folder and mode in place.
bool SlipLibrary::open(Mode mode) {
    const SlipFolders& folders = workspace_.folders;
    const QString folder = LibraryFolder(folders.libraryRoot, workspace_.record.currentKind());
    const QString memData = folders.baseFolder + QStringLiteral("Mem_Data");
    const bool bookInstalled = QFileInfo(folders.programFolder + QStringLiteral("/memora")).isFile();
    // Our address book makes its shared folder at its first start; when it is installed but
    // has not been started yet, the folder is made here, so the library is not closed to a
    // new user for that alone.
    if (bookInstalled)
        MakePrivateFolder(memData);
    // The shared tree is only checked when the address book is installed; otherwise the problem
    // stays empty and the not-installed question below is asked instead.
    if (const QString problem = bookInstalled ? SharedTreeProblem(folders.baseFolder) : QString();
        !problem.isEmpty()) {
        workspace_.dialogs.ask(Warning(WindowCaption, problem));
        return false;
    }
    // Both are needed: the address book's program file, and Mem_Data as a folder, which
    // MakePrivateFolder above may have failed to make.
    const bool installed = bookInstalled && QFileInfo(memData).isDir();
    if (!installed) {
        const Message message{
            MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::Yes,
            QStringLiteral("[Pipitworksアプリ]"),
            QStringLiteral("この機能を使用するには Memora をインストールする必要があります\r\n"
                           "インストール後に一度起動して下さい\r\n\r\n"
                           "Pipitworksホームページへアクセスしますか？")};
        if (workspace_.dialogs.ask(message) == MessageAnswer::Yes)
            launcher_.openUrl(MakerPageAddress);
        return false;
    }
    // A kind's folder that is a link is refused before it is made or used, so nothing is read or
    // written through it.
    if (IsLink(folder)) {
        workspace_.dialogs.ask(Warning(WindowCaption, LinkRefusal(folder)));
        return false;
    }
    if (!QFileInfo(folder).isDir())
        MakePrivateFolder(folder);
    mode_ = mode;
    folder_ = folder;
    // In open mode name_ keeps what the caller set before open().
    if (mode == Mode::Save)
        name_ = CleanFileName(workspace_.record.field(SlipField::Name(SlipField::Recipient)));
    return true;
}

// Only files are listed, so ".files" companion folders and, as QDir::Hidden is not given, hidden
// files stay out of the list. The folder is read again on each call.
QStringList SlipLibrary::files() const {
    // As the user reads them: letter case does not split the list, and numbers count up.
    QStringList names = QDir(folder_).entryList(QDir::Files);
    QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

// For example, a typed "山田/太郎" that matches no listed file becomes "山田太郎"; a listed name is used
// even when cleaning would change it.
QString SlipLibrary::chosenName() const {
    // A name picked from the list is that file exactly; only a typed name is cleaned.
    return files().contains(name_) ? name_ : CleanFileName(name_);
}

SlipLibrary::Outcome SlipLibrary::confirm() {
    name_ = chosenName();
    // A name that cleaning empties, such as "//", ends here without touching any file.
    if (name_.isEmpty())
        return Outcome::NothingToDo;
    const QString path = folder_ + u'/' + name_;
    if (IsLink(path)) {
        workspace_.dialogs.ask(Warning(WindowCaption, LinkRefusal(path)));
        return Outcome::Failed;
    }
    if (mode_ == Mode::Open) {
        // LoadSlipFile reports a missing or unreadable file in its own message box, so an open
        // always counts as Done.
        LoadSlipFile(path, workspace_);
        return Outcome::Done;
    }
    // A folder of the chosen name would stand where the file is to be written, so the save is
    // refused before SaveSlipFile is called.
    if (QFileInfo(path).isDir()) {
        workspace_.dialogs.ask(Warning(
            WindowCaption, QStringLiteral("「%1」という名前のフォルダがあるため、その名前では保存できません。"
                                          "別の名前にしてください。\n%2")
                               .arg(name_, path)));
        return Outcome::Failed;
    }
    const WriteResult saved = SaveSlipFile(path, workspace_.record, workspace_.settings);
    if (!saved) {
        workspace_.dialogs.ask(
            Warning(WindowCaption,
                    QStringLiteral("保存できませんでした。\n%1\n%2").arg(path, saved.error)));
        return Outcome::Failed;
    }
    return Outcome::Done;
}

// Both the file and its ".files" companion folder are checked for links before the empty-name
// test, so a link is refused even then.
SlipLibrary::Outcome SlipLibrary::remove() {
    name_ = chosenName();
    const QString path = folder_ + u'/' + name_;
    const QString companionFolder = path + QStringLiteral(".files");
    if (IsLink(path) || IsLink(companionFolder)) {
        workspace_.dialogs.ask(Warning(WindowCaption, LinkRefusal(IsLink(path) ? path : companionFolder)));
        return Outcome::Failed;
    }
    if (name_.isEmpty() || !QFileInfo(path).isFile())
        return Outcome::NothingToDo;
    const Message question{MessageIcon::Warning, MessageButtons::YesNo, MessageAnswer::Yes,
                           QStringLiteral("削除"), name_ + QStringLiteral(" を削除しますか？")};
    if (workspace_.dialogs.ask(question) != MessageAnswer::Yes)
        return Outcome::NothingToDo;
    // The slip file goes first; in the companion folder only its files are deleted (hidden and
    // system ones too), while its subfolders and the folder itself stay.
    QFile::remove(path);
    const QDir companion(companionFolder);
    if (IsOwnRealFolder(companionFolder)) {
        // Links in it are removed themselves; what they point at stays.
        for (const QString& file : companion.entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(companion.filePath(file));
    }
    return Outcome::Done;
}

} // namespace sorano
