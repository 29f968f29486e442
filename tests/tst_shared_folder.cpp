// A base folder shared by several accounts ("pwpath.txt" naming it): links planted in its tree
// are never followed, written through or emptied; a tree that another account owns is not
// written to; names picked from the library are used exactly; a relative "pwpath.txt" is
// taken from the home folder.

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookHandoff.h"
#include "companions/AddressBookImport.h"
#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipFolders.h"
#include "core/SlipRecord.h"
#include "core/SlipWorkspace.h"
#include "documents/SlipLibrary.h"

#include "FixedClock.h"
#include "RecordingLauncher.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A home of the victim with a file worth keeping, and a shared base folder (1777) beside it.
struct SharedHome {
    QTemporaryDir dir;
    QString victim = dir.path() + "/Documents";
    QString shared = dir.path() + "/Shared/";
    SlipFolders folders;
    FixedClock clock{QDate(2026, 12, 12)};
    AddressBook book{clock};

    SharedHome() {
        QDir().mkpath(victim);
        Write(victim + "/keep.txt", "大事な書類");
        QDir().mkpath(shared);
        ::chmod(QFile::encodeName(shared).constData(), 01777);
        folders.programFolder = dir.path() + "/Sorano";
        folders.dataFolder = dir.path() + "/share/Sorano";
        folders.baseFolder = shared;
        folders.libraryRoot = shared + "Mem_Data/Sorano_";
        QDir().mkpath(folders.programFolder);
        Write(folders.programFolder + "/memora", "#!/bin/sh\n");
        book.open(folders.dataFolder + "/addressbook.sqlite");
    }
};

} // namespace

class SharedFolderTest : public QObject {
    Q_OBJECT

private slots:
    // Group export: a group folder that is a link, or an entry that is a link, stops the
    // export with the link named; the files it points at stay as they were.
    void groupExportFollowsNoLink() {
        SharedHome home;
        Contact sato;
        sato.name = QStringLiteral("佐藤花子");
        sato.address1 = QStringLiteral("東京都千代田区丸の内1-1");
        const qint64 id = home.book.addContact(sato);
        const std::optional<ContactGroup> one = home.book.createGroup("一");
        const std::optional<ContactGroup> two = home.book.createGroup("二");
        home.book.addMember(one->id, id, true);
        home.book.addMember(two->id, id, true);
        QDir().mkpath(home.shared + "Mem_Data");
        QVERIFY(QFile::link(home.victim, home.shared + "Mem_Data/Gro1"));
        GroupHandoff handoff = WriteGroupHandoff(home.folders, *one, home.book.members(one->id));
        QVERIFY(!handoff.ok);
        QVERIFY2(handoff.error.contains(QStringLiteral("リンク")), qPrintable(handoff.error));
        QCOMPARE(Read(home.victim + "/keep.txt"), QByteArray("大事な書類"));

        QDir().mkpath(home.shared + "Mem_Data/Gro2");
        QVERIFY(QFile::link(home.victim + "/keep.txt", home.shared + "Mem_Data/Gro2/■佐藤花子"));
        // Read by Sorano, the linked entry is no member at all.
        AddressBookGroup group;
        group.folder = home.shared + "Mem_Data/Gro2";
        QVERIFY(GroupEntries(group.folder).isEmpty());
        group.entries = {"■佐藤花子"};
        SlipRecord slip;
        QVERIFY(!LoadGroupEntry(slip, group, "■佐藤花子"));

        // The export writes a new folder and swaps it in: the link goes with the old folder,
        // and what it pointed at is never written.
        handoff = WriteGroupHandoff(home.folders, *two, home.book.members(two->id));
        QVERIFY2(handoff.ok, qPrintable(handoff.error));
        QCOMPARE(Read(home.victim + "/keep.txt"), QByteArray("大事な書類"));
        QVERIFY(!QFileInfo(group.folder + "/■佐藤花子").isSymLink());
        QVERIFY(LoadGroupEntry(slip, group, "■佐藤花子"));
        QCOMPARE(QDir(home.shared + "Mem_Data").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"Gro1", "Gro2"}));
    }

    // The library: a save over a linked name and a delete whose ".files" is a link are
    // refused, naming the link; what they point at is untouched.
    void libraryFollowsNoLink() {
        SharedHome home;
        SlipRecord record;
        PrintSettings settings;
        ScriptedDialogs dialogs;
        SlipWorkspace workspace{record, settings, dialogs, home.folders};
        RecordingLauncher launcher;
        SlipLibrary library(workspace, launcher);
        QVERIFY(library.open(SlipLibrary::Mode::Save));
        QVERIFY(QFile::link(home.victim + "/keep.txt", library.folder() + "/山田"));
        library.setName("山田");
        QCOMPARE(library.confirm(), SlipLibrary::Outcome::Failed);
        QVERIFY(dialogs.shown.last().text.contains(QStringLiteral("リンク")));
        QCOMPARE(Read(home.victim + "/keep.txt"), QByteArray("大事な書類"));

        Write(library.folder() + "/佐藤", "slip");
        QVERIFY(QFile::link(home.victim, library.folder() + "/佐藤.files"));
        library.setName("佐藤");
        QCOMPARE(library.remove(), SlipLibrary::Outcome::Failed);
        QCOMPARE(Read(home.victim + "/keep.txt"), QByteArray("大事な書類"));

        // A folder of that name: said as such, not as a full disk.
        QVERIFY(QDir().mkpath(library.folder() + "/鈴木"));
        library.setName("鈴木");
        QCOMPARE(library.confirm(), SlipLibrary::Outcome::Failed);
        QVERIFY2(dialogs.shown.last().text.startsWith(
                     QStringLiteral("「鈴木」という名前のフォルダがあるため、その名前では保存できません。")),
                 qPrintable(dialogs.shown.last().text));
    }

    // A name picked from the list is that file, even when cleaning would make it another's.
    void listedNamesAreUsedExactly() {
        SharedHome home;
        SlipRecord record;
        PrintSettings settings;
        ScriptedDialogs dialogs;
        SlipWorkspace workspace{record, settings, dialogs, home.folders};
        RecordingLauncher launcher;
        SlipLibrary library(workspace, launcher);
        QVERIFY(library.open(SlipLibrary::Mode::Open));
        Write(library.folder() + "/ＡＢ", "ab");
        Write(library.folder() + "/ＡＢ＊", "ab*");
        library.setName("ＡＢ＊");
        dialogs.answers = {MessageAnswer::Yes};
        QCOMPARE(library.remove(), SlipLibrary::Outcome::Done);
        QCOMPARE(dialogs.shown.last().text, QStringLiteral("ＡＢ＊ を削除しますか？"));
        QVERIFY(QFile::exists(library.folder() + "/ＡＢ"));
        QVERIFY(!QFile::exists(library.folder() + "/ＡＢ＊"));
    }

    // A Mem_Data of another account, or a base folder anybody may change, is not written to.
    void foreignTreesAreNotWritten() {
        SharedHome home;
        ::chmod(QFile::encodeName(home.shared).constData(), 0777);
        WriteResult prepared = PrepareForSlips(home.folders);
        QVERIFY(!prepared);
        QVERIFY2(prepared.error.contains(home.shared), qPrintable(prepared.error));
        ::chmod(QFile::encodeName(home.shared).constData(), 01777);
        QVERIFY(PrepareForSlips(home.folders));
        if (::geteuid() != 0)
            QSKIP("a folder of another account needs root to make");
        QVERIFY(::chown(QFile::encodeName(home.shared + "Mem_Data").constData(), 65534, 65534) == 0);
        prepared = PrepareForSlips(home.folders);
        QVERIFY(!prepared);
        QVERIFY2(prepared.error.contains(QStringLiteral("別のユーザー")), qPrintable(prepared.error));
    }

    // Entry names never become "." or "..", and a relative "pwpath.txt" is the home's.
    void namesAndPaths() {
        SharedHome home;
        GroupMember dots;
        dots.contact.name = QStringLiteral("■ ..");
        const QStringList names = GroupEntryNames({dots});
        QCOMPARE(names.size(), 1);
        QVERIFY2(names[0] != "■.." && names[0] != "■." && !names[0].mid(1).startsWith(u'.'), qPrintable(names[0]));

        const QString root = home.dir.path() + "/";
        QDir().mkpath(root + "Relative");
        Write(root + "pwpath.txt", "Relative/\r\n");
        QCOMPARE(ReadBaseFolder(root), root + "Relative/");
    }
};

QTEST_MAIN(SharedFolderTest)
#include "tst_shared_folder.moc"
