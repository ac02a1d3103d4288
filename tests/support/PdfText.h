#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

// The text of a whole PDF as pdftotext -layout gives it (poppler-utils); empty when it cannot be read.
inline QString PdfLayoutText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline bool HavePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}
