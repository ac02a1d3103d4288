/*
 * Reads and writes the award names, rating range strings and point allocations in section General
 * of an IniStore. ReadCount caps each count before any numbered key is read. Names are kept with
 * an empty position 0 in front. Points are stored as "Name=Points" lines, which
 * ParseAwardPointLine and AwardPointLine convert.
 */
#include "scoring/AwardSettings.h"

#include "core/IniStore.h"
#include "scoring/AwardDefaults.h"
#include "scoring/AwardLists.h"

namespace {
const QString General = QStringLiteral("General");
} // namespace

TAwardPoint ParseAwardPointLine(const QString& line) {
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    bool ok = false;
    // "Gold=3" gives ("Gold", 3) and "Gold=x" gives ("Gold", 0); text past the fifth character
    // after "=" is ignored.
    const int points = line.mid(eq + 1, 5).trimmed().toInt(&ok);
    return {line.left(eq).trimmed(), ok ? points : 0};
}

QString AwardPointLine(const TAwardPoint& point) {
    return point.Award + QLatin1Char('=') + QString::number(point.Point);
}

namespace {
int ReadCount(const IniStore& ini, const QString& key, QStringList* notes) {
    const int count = ini.ReadInteger(General, key, 0);
    if (count <= kMaxSettingsListCount)
        return count;
    if (notes)
        *notes << QStringLiteral("%1=%2 in the settings file is read as %3.")
                      .arg(key)
                      .arg(count)
                      .arg(kMaxSettingsListCount);
    return kMaxSettingsListCount;
}
} // namespace

void ReadAwardSettings(const IniStore& ini, AwardLists& awards, QStringList* notes) {
    const int count = ReadCount(ini, QStringLiteral("AwardCount"), notes);
    if (count < 1) {
        awards.AwardStrings = DefaultAwardStrings();
    } else {
        // Position 0 stays empty so that Award n lands at index n; a missing Award n key still
        // takes its slot, as an empty name.
        awards.AwardStrings = QStringList{QString()};
        for (int n = 1; n <= count; ++n)
            awards.AwardStrings.append(ini.ReadString(General, QStringLiteral("Award%1").arg(n), QString()));
    }

    for (int rating = 1; rating <= 6; ++rating)
        awards.AwardRanges[rating] =
            ini.ReadString(General, AwardRangesKey(rating), DefaultAwardRange(rating));

    // Points are read after the names because the point defaults keep only the awards found in the
    // list just read.
    const int pointCount = ReadCount(ini, QStringLiteral("AwardPointsCnt"), notes);
    awards.AwardPoints.clear();
    if (pointCount < 1) {
        awards.AwardPoints = DefaultAwardPoints(awards.AwardStrings);
    } else {
        for (int n = 1; n <= pointCount; ++n)
            awards.AwardPoints.append(ParseAwardPointLine(
                ini.ReadString(General, QStringLiteral("AwardPoint%1").arg(n), QString())));
    }
}

void WriteAwardStrings(IniStore& ini, const AwardLists& awards) {
    // The list size minus its placeholder; an empty list writes 0 rather than -1.
    const int count = int(awards.AwardStrings.size()) - 1;
    ini.WriteInteger(General, QStringLiteral("AwardCount"), qMax(count, 0));
    for (int n = 1; n <= count; ++n)
        ini.WriteString(General, QStringLiteral("Award%1").arg(n), awards.AwardStrings[n]);
}

void WriteAwardRanges(IniStore& ini, const AwardLists& awards) {
    for (int rating = 1; rating <= 6; ++rating)
        ini.WriteString(General, AwardRangesKey(rating), awards.AwardRanges[rating]);
}

void WriteAwardPoints(IniStore& ini, const AwardLists& awards) {
    int written = 0;
    for (const TAwardPoint& p : awards.AwardPoints) {
        if (p.Award.isEmpty())
            continue;
        // Numbering counts only named pairs, so the keys run 1..written without gaps for
        // ReadAwardSettings to read back.
        ++written;
        ini.WriteString(General, QStringLiteral("AwardPoint%1").arg(written), AwardPointLine(p));
    }
    ini.WriteInteger(General, QStringLiteral("AwardPointsCnt"), written);
}

void WriteAwardSettings(IniStore& ini, const AwardLists& awards) {
    WriteAwardStrings(ini, awards);
    WriteAwardRanges(ini, awards);
    WriteAwardPoints(ini, awards);
}
