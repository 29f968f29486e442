#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace sorano {

// One address of the address book.
struct Contact {
    qint64 id = 0; // 0 until it is stored
    QString name;
    QString furigana;
    QString company;
    QString postalCode;
    QString address1;
    QString address2;
    QString address3;
    QString phone;
    QString note;
    QDateTime created;
    QDateTime changed;
    bool own = false; // the shop's own address, the sender of every slip
    // The stored row's version, counted up by every change: a change made from an older copy
    // is refused rather than laid over another station's.
    int version = 0;
};

// A group of addresses, printed together: its number names its folder ("Gro" + number).
struct ContactGroup {
    qint64 id = 0;
    int number = 0;
    QString name;
};

// A contact in a group, in the group's order, with its print mark.
struct GroupMember {
    Contact contact;
    bool marked = true;
};

} // namespace sorano
