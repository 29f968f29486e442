#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace sorano {

// Reads the command line of one of our programs after its options have been added: --help and
// --version are answered here and end the program; a wrong line is told on stderr as
// "NAME: what is wrong (see NAME --help)". The exit code 2 for a wrong line, else nothing.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const QString& name);

// Whether a program that has a window and a command line is to open its window: no argument
// is an option ("-…") and none is one of its `commands`. Asked before the application object
// is made, which differs for the two.
bool WantsWindow(int argc, char* argv[], const QStringList& commands = {});

// A message handler for programs run without a window: the toolkit's notes and warnings
// (about a display or a runtime folder they do not need) stay off stderr; its errors do not.
void QuietToolkitMessages(QtMsgType type, const QMessageLogContext& context, const QString& message);

} // namespace sorano
