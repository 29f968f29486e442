/*
 * Connects the slip's two postal-code blocks to the Lumico search. A plain click starts Lumico and
 * remembers the block that asked. The result Lumico leaves in lumC.sys is then taken by Shift+F9
 * into that block, or by a modified click straight into the clicked one. readResult alone reads
 * the file, and the focus callback places the caret after each step.
 */
#include "companions/PostcodeLink.h"

#include "companions/AddressBookFiles.h"
#include "companions/Companions.h"
#include "core/Dialogs.h"
#include "core/InputItems.h"
#include "core/Launcher.h"
#include "core/ProgramVersion.h"
#include "core/SlipFolders.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"

#include <QFileInfo>

namespace sorano {

namespace {

// The key code that the remote key "120_1" from HandBackPostcode names.
constexpr int F9 = 120;

} // namespace

PostcodeLink::PostcodeLink(SlipRecord& record, Dialogs& dialogs, Launcher& launcher,
                           const SlipFolders& folders, FocusField focus)
    : record_(record), dialogs_(dialogs), launcher_(launcher), folders_(folders),
      focus_(std::move(focus)) {}

bool PostcodeLink::readResult(Result& result) const {
    const QString path = folders_.dataFolder + QStringLiteral("/lumC.sys");
    if (!QFileInfo(path).isFile())
        return false;
    const QStringList items = ReadInputItems(ReadExchangeText(path), 2);
    result = {items[0], items[1]};
    return true;
}

void PostcodeLink::launchPostcodeSearch(int party, int shift, int button) {
    if (party != 0 && party != 1)
        return;
    const int postalField = SlipField::PostalCode(party);
    // Only a click with no modifier at all starts the search. Any combination of Shift, Control or
    // Alt takes the last result instead and leaves activeParty_ unchanged.
    if (shift == NoModifier) {
        // Set before the executable is checked, so a later Shift+F9 fills this block even when
        // Lumico is missing.
        activeParty_ = party;
        focus_(postalField, false);
        const QString lumico = folders_.programFolder + QStringLiteral("/lumico");
        if (!QFileInfo(lumico).isFile()) {
            ReportMissingCompanion(QStringLiteral("Lumico"), dialogs_, launcher_);
            return;
        }
        QString argument = WindowCaption;
        // The argument is the caption, then ">>>" and the postal code as typed, the form that
        // ParsePostcodeSearchArgument splits.
        if (button == LeftButton)
            argument += QStringLiteral(">>>") + record_.field(postalField);
        launcher_.startProgram(lumico, argument, folders_.programFolder);
        return;
    }
    Result result;
    if (!readResult(result) || result.postalCode.isEmpty())
        return;
    record_.setField(postalField, result.postalCode);
    if (!result.address.isEmpty())
        record_.setField(SlipField::AddressLine(party, 0), result.address);
    focus_(SlipField::AddressLine(party, 0), true);
}

void PostcodeLink::handleWindowKey(int keyCode, int shift) {
    if (keyCode == F9 && shift == ShiftKey)
        pickUpPostcodeResult();
}

void PostcodeLink::pickUpPostcodeResult() {
    Result result;
    if (!readResult(result) || result.postalCode.isEmpty())
        return;
    record_.setField(SlipField::PostalCode(activeParty_), result.postalCode);
    if (result.address.isEmpty()) {
        focus_(SlipField::Telephone(activeParty_), false);
        return;
    }
    const int addressField = SlipField::AddressLine(activeParty_, 0);
    const QString line = record_.field(addressField);
    // Example: the line holds the result's address followed by a house number. Overwriting would
    // drop the number, so the user is asked first. An empty line, the same address, or a line not
    // containing it is overwritten without asking.
    if (!line.isEmpty() && line.contains(result.address) && line != result.address) {
        const Message question{MessageIcon::None, MessageButtons::YesNo, MessageAnswer::No,
                               QStringLiteral("Lumico-住所自動入力機能"),
                               QStringLiteral("すでに住所が入力されています\r\n\r\n") + line +
                                   QStringLiteral("\r\n を\r\n") + result.address +
                                   QStringLiteral("\r\n に置き換えますか？")};
        if (dialogs_.ask(question) == MessageAnswer::Yes)
            record_.setField(addressField, result.address);
    } else {
        record_.setField(addressField, result.address);
    }
    focus_(addressField, false);
}

} // namespace sorano
