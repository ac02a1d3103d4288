#pragma once

#include "core/CreateTables.h"
#include "db/TableWalk.h"
#include "interchange/CsvTextFile.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The two forms the website's downloads come in: an HTML table (one cell per line, as the website
// writes it) or comma-separated lines.
enum class WebForm { Html, Csv };

inline const char* WebFormName(WebForm form) {
    return form == WebForm::Html ? "html" : "csv";
}

// A download of these rows in either form. Cells holding a comma are quoted in the comma-separated form.
inline QStringList WebDownload(WebForm form, const QString& title, const QStringList& header,
                               const QList<QStringList>& rows) {
    if (form == WebForm::Csv) {
        QStringList lines{title + QString(qMax<qsizetype>(0, header.size() - 1), ',')};
        lines << header.join(',');
        for (const QStringList& row : rows) {
            QStringList cells;
            for (const QString& c : row)
                cells << (c.contains(',') ? '"' + c + '"' : c);
            lines << cells.join(',');
        }
        return lines;
    }
    QStringList lines{"<html>", "<head>", "<title>" + title + "</title>", "</head>", "<body>"};
    QString head = "<table border=1><tr>";
    for (const QString& h : header)
        head += "<th bgcolor=#00ff00>" + h + "</th>";
    lines << head + "</tr>";
    for (const QStringList& row : rows) {
        lines << "<tr>";
        for (const QString& c : row)
            lines << "<td>" + c + "</td>";
        lines << "</tr>";
    }
    lines << "</table>"
          << "</body>"
          << "</html>";
    return lines;
}

struct WebsiteClub {
    WebsiteClub() { seed.MainTables(); }

    // A file in its own folder of the work folder (the logs are written beside it).
    QString Write(const QString& name, const QStringList& lines) {
        QDir(app.dir.path()).mkpath("web");
        const QString path = app.Path("web/" + name);
        EXPECT_TRUE(WriteTextLines(path, lines));
        return path;
    }

    // The member's field as the members file holds it.
    Value SavedMember(const QString& last, const QString& first, const QString& field) {
        Table saved("Members");
        saved.Load(TablePath(*app.ctx, TableId::Members));
        if (!saved.Locate({{"LastName", last}, {"FirstName", first}}))
            return Value("<no such member>");
        return saved.GetValue(field);
    }

    int SavedMemberCount() {
        Table saved("Members");
        saved.Load(TablePath(*app.ctx, TableId::Members));
        return saved.TotalCount();
    }

    TestApp app;
    ClubSeed seed{*app.ctx};
};
