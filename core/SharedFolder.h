#pragma once

#include <QString>

namespace sorano {

// The base folder's tree ("Mem_Data" with its group and library folders) may lie in a folder
// that several accounts share ("pwpath.txt" names it). Nothing there is taken on trust: no
// link is followed, written through or emptied, and a tree that another account owns, or that
// anybody may change, is not written to.

// Why the programs must not write in `baseFolder` + "Mem_Data", in the user's words; empty
// when they may. The base folder must not be writable by others without the sticky bit (which
// keeps each account to its own entries) and "Mem_Data", when it is there, must be a real
// folder of this user.
QString SharedTreeProblem(const QString& baseFolder);

// Whether `path` is a real folder (not a link to one) of this user.
bool IsOwnRealFolder(const QString& path);

// Whether `path` is a symbolic link, whatever it points at.
bool IsLink(const QString& path);

// Whether `path` is a regular file itself (not a link to one).
bool IsRealFile(const QString& path);

// The message for a link found where a file or folder is expected.
QString LinkRefusal(const QString& path);

} // namespace sorano
