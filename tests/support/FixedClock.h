/*
 * A Clock whose today() always returns the date given at construction.
 */
#pragma once

#include "core/Clock.h"

class FixedClock : public sorano::Clock {
public:
    explicit FixedClock(QDate date) : date_(date) {}
    QDate today() const override { return date_; }

private:
    QDate date_;
};
