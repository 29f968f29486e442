/*
 * Records instead of starting: each request to start a program, open a file or address, or
 * activate a window appends one line to `started`, and the three start calls return `starts`.
 */
#pragma once

#include "core/Launcher.h"

#include <QStringList>

// Keeps what would have been started, opened or activated, one line each.
class RecordingLauncher : public sorano::Launcher {
public:
    QStringList started;
    bool starts = true;

    bool startProgram(const QString& program, const QString& argument, const QString&) override {
        started << "program " + program + " " + argument;
        return starts;
    }
    bool openFile(const QString& path) override {
        started << "file " + path;
        return starts;
    }
    bool openUrl(const QString& address) override {
        started << "url " + address;
        return starts;
    }
    void activateWindow(const QString& title) override { started << "activate " + title; }
};
