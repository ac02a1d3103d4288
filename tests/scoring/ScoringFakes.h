#pragma once

#include "core/IniStore.h"
#include "scoring/ScoreTarget.h"

#include <QMap>
#include <QStringList>

// Settings held in a map; keys match without regard to case.
class MemoryIniStore : public IniStore {
public:
    QString ReadString(const QString& section, const QString& key, const QString& def) const override {
        return values.value(Key(section, key), def);
    }
    int ReadInteger(const QString& section, const QString& key, int def) const override {
        bool ok = false;
        const int v = values.value(Key(section, key)).toInt(&ok);
        return ok ? v : def;
    }
    bool ReadBool(const QString& section, const QString& key, bool def) const override {
        return ReadInteger(section, key, def ? 1 : 0) != 0;
    }
    bool KeyExists(const QString& section, const QString& key) const override {
        return values.contains(Key(section, key));
    }
    void WriteString(const QString& section, const QString& key, const QString& value) override {
        values[Key(section, key)] = value;
        writes.append(key + QLatin1Char('=') + value);
    }
    void WriteInteger(const QString& section, const QString& key, int value) override {
        WriteString(section, key, QString::number(value));
    }
    void WriteBool(const QString& section, const QString& key, bool value) override {
        WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void Set(const QString& key, const QString& value) {
        values[Key(QStringLiteral("General"), key)] = value;
    }
    QString Get(const QString& key) const { return values.value(Key(QStringLiteral("General"), key)); }

    QMap<QString, QString> values;
    QStringList writes;

private:
    static QString Key(const QString& section, const QString& key) {
        return (section + u'/' + key).toLower();
    }
};

// One entry in memory; Save() records a snapshot of what would be on disk.
class FakeScoreTarget : public ScoreTarget {
public:
    struct Saved {
        int mark;
        QString judge;
        QString award;
    };

    int MemberID() const override { return memberId; }
    QString MemberName() const override { return memberName; }
    std::optional<QString> MemberRating(int id) const override {
        if (id != memberId || !memberFound)
            return std::nullopt;
        return rating;
    }
    int Mark() const override { return mark; }
    void SetMark(int m) override { mark = m; }
    QString Award() const override { return award; }
    void SetAward(const QString& a) override { award = a; }
    QString Judge() const override { return judge; }
    void SetJudge(const QString& j) override { judge = j; }
    QString JudgeName(int k) const override { return j[k - 1]; }
    void SetJudgeName(int k, const QString& name) override { j[k - 1] = name; }
    std::optional<double> JudgeMark(int k) const override { return m[k - 1]; }
    void SetJudgeMark(int k, std::optional<double> v) override { m[k - 1] = v; }
    bool Save() override {
        saves.append({mark, judge, award});
        return true;
    }
    bool SaveJudgeMarks() override {
        QStringList kept;
        for (int k = 0; k < 7; ++k)
            if (m[k])
                kept << j[k] + "=" + QString::number(*m[k]);
        markSaves.append(kept.join(","));
        return true;
    }

    int memberId = 7;
    QString memberName = QStringLiteral("Ann Lee");
    QString rating = QStringLiteral("1");
    bool memberFound = true;
    int mark = 0;
    QString award;
    QString judge;
    QString j[7];
    std::optional<double> m[7];
    QList<Saved> saves;
    QStringList markSaves; // the kept marks at each mark's save, "Name=mark,..."
};
