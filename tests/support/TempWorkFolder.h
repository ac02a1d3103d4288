#pragma once

#include "core/AppContext.h"
#include "support/ScriptedUi.h"

#include <QTemporaryDir>

#include <memory>

// A fresh work folder and application context per test, with a fixed clock.
struct TestApp {
    TestApp() : ctx(std::make_unique<AppContext>(dir.path() + QStringLiteral("/"), ui)) {
        ctx->clock.Fix(QDateTime(QDate(2026, 3, 15), QTime(20, 30, 0)));
        ctx->log.SetHeaderValues(QStringLiteral("1.0.0.0"), QStringLiteral("Test OS 64 Bit - Ver: 6.1"));
    }
    QString Path(const QString& relative) const { return dir.path() + QStringLiteral("/") + relative; }

    QTemporaryDir dir;
    ScriptedUi ui;
    std::unique_ptr<AppContext> ctx;
};
