/*
 * Plugs the award keys into the generic settings handling as one SettingsSection, registered under
 * an exported name. Read and Write hand off to the award settings functions, and Lines lists the
 * same keys with their values in file order. ImportKeys names the keys this section handles in an
 * import. Import takes one such key, copies its value into the live lists and into the own store,
 * and returns how many keys it wrote.
 */
#include "core/AwardLists.h"
#include "core/IniStore.h"
#include "core/SettingsSection.h"
#include "scoring/AwardDefaults.h"
#include "scoring/AwardSettings.h"

#include <algorithm>

namespace {
const QString kGeneral = QStringLiteral("General");

// The award lists' keys: the award names, the award points and the rating ranges, after
// "DefaultMemberFee" in the file and after "GraphHigh" in an import.
class AwardSettingsSection final : public SettingsSection {
public:
    QString AnchorKey() const override { return QStringLiteral("DefaultMemberFee"); }

    void Read(const IniStore& ini, AwardLists& awards, QStringList* notes) const override {
        ReadAwardSettings(ini, awards, notes);
    }

    void Write(IniStore& ini, const AwardLists& awards) const override { WriteAwardSettings(ini, awards); }

    QList<QPair<QString, QString>> Lines(const AwardLists& a) const override {
        QList<QPair<QString, QString>> lines;
        // Position 0 of the name list is the placeholder, so the count is the size minus one,
        // never below 0.
        const int awardCount = std::max<int>(0, a.AwardStrings.size() - 1);
        lines.append({QStringLiteral("AwardCount"), QString::number(awardCount)});
        for (int n = 1; n <= awardCount; ++n)
            lines.append({QStringLiteral("Award") + QString::number(n), a.AwardStrings[n]});
        // Every pair is listed, named or not, numbered from 1 in list order.
        lines.append({QStringLiteral("AwardPointsCnt"), QString::number(a.AwardPoints.size())});
        for (int n = 1; n <= a.AwardPoints.size(); ++n) {
            const TAwardPoint& p = a.AwardPoints[n - 1];
            lines.append({QStringLiteral("AwardPoint") + QString::number(n),
                          p.Award + QLatin1Char('=') + QString::number(p.Point)});
        }
        for (int i = 1; i <= 6; ++i)
            lines.append({AwardRangesKey(i), a.AwardRanges[i]});
        return lines;
    }

    QString ImportAnchorKey() const override { return QStringLiteral("GraphHigh"); }

    QStringList ImportKeys() const override {
        QStringList keys;
        for (int i = 1; i <= 6; ++i)
            keys << AwardRangesKey(i);
        keys << QStringLiteral("AwardCount") << QStringLiteral("AwardPointsCnt");
        return keys;
    }

    int Import(const QString& key, const IniStore& source, const AwardLists& imported, IniStore& own,
               AwardLists& awards) const override {
        // AwardCount brings in the whole name list from the parsed import together with each Award
        // n key. It returns 1 + names, so three names give 4.
        if (key == QLatin1String("AwardCount")) {
            awards.AwardStrings = imported.AwardStrings;
            const int names = std::max<int>(0, imported.AwardStrings.size() - 1);
            own.WriteInteger(kGeneral, key, names);
            for (int n = 1; n <= names; ++n)
                own.WriteString(kGeneral, QStringLiteral("Award") + QString::number(n),
                                imported.AwardStrings[n]);
            return 1 + names;
        }
        // AwardPointsCnt likewise replaces every pair and writes each AwardPoint n line.
        if (key == QLatin1String("AwardPointsCnt")) {
            awards.AwardPoints = imported.AwardPoints;
            own.WriteInteger(kGeneral, key, imported.AwardPoints.size());
            for (int n = 1; n <= imported.AwardPoints.size(); ++n) {
                const TAwardPoint& p = imported.AwardPoints[n - 1];
                own.WriteString(kGeneral, QStringLiteral("AwardPoint") + QString::number(n),
                                p.Award + QLatin1Char('=') + QString::number(p.Point));
            }
            return 1 + imported.AwardPoints.size();
        }
        // Any other key is a range key: the loop stops at the matching rating, and a key matching
        // none of 1..5 lands on 6 (Master).
        int i = 1;
        while (i < 6 && AwardRangesKey(i) != key)
            ++i;
        // Ranges are read raw from the source store rather than taken from the parsed import.
        awards.AwardRanges[i] = source.ReadString(kGeneral, key, QString());
        own.WriteString(kGeneral, key, awards.AwardRanges[i]);
        return 1;
    }
};

// The one instance handed to RegisterSettingsSection below.
const AwardSettingsSection kSection{};
} // namespace

// Nothing calls into this file: every program keeps it by this name (src/CMakeLists.txt).
extern "C" const bool arvelleAwardSettingsSection = RegisterSettingsSection(kSection);
