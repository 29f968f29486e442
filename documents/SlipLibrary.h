#pragma once

#include "core/SlipKind.h"

#include <QString>
#include <QStringList>

namespace sorano {

class Launcher;
struct SlipWorkspace;

// The name of a library slip with every character that file names here or on the other
// platform refuse removed: " \ / : * ? < > | and their full-width forms ＂ ￥ ／ ： ＊ ？ ＜ ＞ ｜.
QString CleanFileName(const QString& name);

// The slip library: one folder of slip files per slip kind, inside the address book's shared
// "Mem_Data" folder. The panel shows one kind's folder in open or in save mode.
class SlipLibrary {
public:
    enum class Mode { Open, Save };
    enum class Outcome { NothingToDo, Done, Failed };

    SlipLibrary(SlipWorkspace& workspace, Launcher& launcher);

    // Prepares the library of the selected kind: false (after telling the user, who may open
    // the maker's page) when the address book is not installed. The folder is made when
    // missing. In save mode the name becomes the recipient's name, cleaned.
    bool open(Mode mode);

    Mode mode() const { return mode_; }
    const QString& folder() const { return folder_; }
    QStringList files() const;

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // The open or save button: the name (cleaned, unless it names a file of the list), then
    // the slip read from or written to the library. An empty name does nothing; a save that fails is reported and counts as Failed.
    Outcome confirm();

    // The delete button: after a question, the file of that name and every file in its
    // ".files" folder are deleted (the folder stays). A name with no file does nothing.
    Outcome remove();

private:
    QString chosenName() const;

    SlipWorkspace& workspace_;
    Launcher& launcher_;
    Mode mode_ = Mode::Open;
    QString folder_;
    QString name_;
};

} // namespace sorano
