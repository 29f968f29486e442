/*
 * Describes the two companions the toolbar starts, and starts one from the program folder.
 * StartCompanion looks the companion up in CompanionProgramOf. When its executable is absent it
 * falls back to ReportMissingCompanion. Otherwise it starts the program, brings its window forward
 * and passes the program's remote key through the given sender.
 */
#include "companions/Companions.h"

#include "core/Dialogs.h"
#include "core/Launcher.h"
#include "core/ProgramSettings.h"
#include "core/ProgramVersion.h"

#include <QFileInfo>

namespace sorano {

namespace {

const QString Download = QStringLiteral("Pipitworksホームページからダウンロードしていただけます");

} // namespace

CompanionProgram CompanionProgramOf(Companion companion) {
    switch (companion) {
    case Companion::Memora:
        return {QStringLiteral("Memora"), QStringLiteral("memora"), QStringLiteral("papp5"),
                QStringLiteral("Memora[Pipitworksアプリ]"), QStringLiteral("123_1")};
    case Companion::Kivana:
        return {QStringLiteral("Kivana"), QStringLiteral("kivana"), QStringLiteral("YuuPac"),
                QStringLiteral("Kivana[Pipitworksアプリ]"), QStringLiteral("122_1")};
    }
    // Reached only for a value outside the enum, and then every member is empty.
    return {};
}

void ReportMissingCompanion(const QString& name, Dialogs& dialogs, Launcher& launcher) {
    // Only Memora's message names the program before the download text; Kivana and Lumico get the
    // text alone.
    const QString download =
        name == QStringLiteral("Memora") ? QStringLiteral("Memoraは") + Download : Download;
    const Message message{
        MessageIcon::Warning, MessageButtons::YesNo, MessageAnswer::Yes,
        QStringLiteral("[Pipitworksアプリ]"),
        name + QStringLiteral(" Ver%1 がインストールされていません").arg(VersionMajor) +
            QStringLiteral("\r\n") + download + QStringLiteral("\r\nインストールしますか？")};
    if (dialogs.ask(message) == MessageAnswer::Yes)
        launcher.openUrl(MakerPageAddress);
}

bool StartCompanion(Companion companion, const QString& programFolder, Dialogs& dialogs,
                    Launcher& launcher, RemoteKeySend sendKey) {
    const CompanionProgram program = CompanionProgramOf(companion);
    const QString executable = programFolder + u'/' + program.executable;
    if (!QFileInfo(executable).isFile()) {
        ReportMissingCompanion(program.name, dialogs, launcher);
        return false;
    }
    // The window is activated and the key sent whatever startProgram returned; that result only
    // decides what the caller gets back.
    const bool started = launcher.startProgram(executable, program.argument, programFolder);
    launcher.activateWindow(program.windowTitle);
    if (sendKey)
        sendKey(program.windowTitle, program.remoteKey);
    return started;
}

} // namespace sorano
