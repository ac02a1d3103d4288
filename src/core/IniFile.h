#pragma once

#include "core/IniStore.h"

#include <QList>
#include <QString>

// A settings file in the common initialisation-file format, read and written as the Windows profile
// functions do: "[Section]" lines, "Key=Value" lines, names matched without regard to case, blanks around
// names and values ignored, a value enclosed in matching quotes read without them. A write replaces or adds
// only its own line; comments, blank lines and unknown keys stay. Values are written as they stand: no
// quoting, no escaping.
//
// The file is read once, when the object is made, and served from memory after that. Every write goes to
// the file at once, through a temporary file that replaces the old one; inside a Batch the writes reach the
// file together when the batch ends, so a save of many keys is a single replacement.
class IniFile : public IniStore {
public:
    explicit IniFile(QString path);

    const QString& Path() const { return path_; }

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const override;
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const override;
    // An integer other than 0 is on.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const override;
    bool KeyExists(const QString& section, const QString& key) const override;
    void WriteString(const QString& section, const QString& key, const QString& value) override;
    void WriteInteger(const QString& section, const QString& key, int value) override;
    void WriteBool(const QString& section, const QString& key, bool value) override;

    // Every key line as the file holds it: its line number (from 1), the section it stands in (empty
    // above the first section) and whether that is the first section of its name, the only one read.
    struct KeyLine {
        int line = 0;
        QString section;
        bool firstOfSection = true;
        QString key;
    };
    QList<KeyLine> KeyLines() const;

    // False once a write could not reach the file; LastError() says why.
    bool Ok() const { return lastError_.isEmpty(); }
    const QString& LastError() const { return lastError_; }

    // Holds the writes made while it lives and writes the file once at its end.
    class Batch {
    public:
        explicit Batch(IniFile& ini) : ini_(ini) { ++ini_.batchDepth_; }
        ~Batch() {
            if (--ini_.batchDepth_ == 0 && ini_.dirty_)
                ini_.Persist();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        IniFile& ini_;
    };

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        QString text; // as found in the file
        LineKind kind = LineKind::Other;
        QString name;  // section or key name, trimmed
        QString value; // key value, trimmed
    };

    static Line Parse(const QString& text);
    // Index of the first "[section]" line, or -1.
    int FindSection(const QString& section) const;
    // Index of the key's line inside the first matching section, or -1.
    int FindKey(const QString& section, const QString& key) const;
    void Persist();

    QString path_;
    QList<Line> lines_;
    QString eol_ = QStringLiteral("\n");
    bool bom_ = false;
    bool unreadable_ = false; // the file is there but could not be read: kept aside before any write
    int batchDepth_ = 0;
    bool dirty_ = false;
    QString lastError_;
};

// Parses an integer as the settings file stores it: optional sign, decimal digits, or hexadecimal after
// "0x" or "$". Returns false for anything else.
bool ParseIniInteger(const QString& text, int& value);
