#pragma once

#include <QDate>
#include <QDateTime>

namespace sorano {

// Today's local date, from the system clock or, in tests, from a fixed date.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    // The local date and time; a fixed clock gives noon of its day.
    virtual QDateTime now() const { return QDateTime(today(), QTime(12, 0)); }
};

class SystemClock : public Clock {
public:
    QDate today() const override { return QDate::currentDate(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace sorano
