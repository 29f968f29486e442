#pragma once

class QCoreApplication;

namespace sorano {

// Loads the toolkit's own translations (the standard buttons, file and input dialogs) in
// Japanese, the language of these programs' own texts, so that no window mixes English
// buttons into a Japanese question. False when the translations are not installed; the
// program then goes on with the toolkit's English.
bool InstallQtTranslations(QCoreApplication& app);

} // namespace sorano
