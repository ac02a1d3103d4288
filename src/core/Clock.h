#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>

// "Now" and "today" come from here so that tests can fix them.
class Clock {
public:
    Clock() = default;
    explicit Clock(std::function<QDateTime()> now) : now_(std::move(now)) {}

    QDateTime Now() const { return now_ ? now_() : QDateTime::currentDateTime(); }
    QDate Today() const { return Now().date(); }

    // Fixes the clock at one moment (tests).
    void Fix(const QDateTime& at) {
        now_ = [at] { return at; };
    }

private:
    std::function<QDateTime()> now_;
};
