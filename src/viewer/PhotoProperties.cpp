/*
 * Turns an entry's database values and its picture's EXIF tags into labelled rows for a properties
 * panel. FindPropertiesEntry reads the entry, and the entrant when it has a mark, from the entries
 * and members tables; BuildPhotoProperties reads the file's EXIF contents and joins the general
 * rows to one group of rows per shown EXIF directory. Group appends headings and indented rows and
 * drops any row whose value is empty, so each formatter returns empty text to leave its row out.
 * Tags reads one directory's values and turns missing or malformed tags into empty results.
 */
#include "viewer/PhotoProperties.h"

#include "core/AppContext.h"
#include "core/StripUnderScoreCnt.h"
#include "db/TableWalk.h"
#include "metadata/ExifReader.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {
using Words = std::initializer_list<std::pair<qint64, const char*>>;

// Tag numbers looked up in the main and EXIF sub-directories; each group reads its own directory,
// except Date Taken, which tries both.
const quint16 kMake = 271, kModel = 272, kOrientation = 274, kXResolution = 282, kYResolution = 283,
              kResolutionUnit = 296, kSoftware = 305, kExposureTime = 33434, kFNumber = 33437,
              kExposureProgram = 34850, kSpectralSensitivity = 34852, kIsoSpeed = 34855, kExifVersion = 36864,
              kDateTimeOriginal = 36867, kApertureValue = 37378, kBrightnessValue = 37379,
              kExposureBias = 37380, kMaxApertureValue = 37381, kSubjectDistance = 37382,
              kMeteringMode = 37383, kLightSource = 37384, kFlash = 37385, kFocalLength = 37386,
              kColorSpace = 40961, kFlashEnergy = 41483, kSubjectLocation = 41492, kExposureIndex = 41493,
              kExposureMode = 41986, kWhiteBalance = 41987, kFocalLength35mm = 41989,
              kSceneCaptureType = 41990, kSubjectDistanceRange = 41996, kImageUniqueId = 42016;

// Tag numbers within the GPS sub-directory, read only through a Tags built on the GPS directory.
const quint16 kGpsVersion = 0, kGpsLatitudeRef = 1, kGpsLatitude = 2, kGpsLongitudeRef = 3, kGpsLongitude = 4,
              kGpsAltitudeRef = 5, kGpsAltitude = 6, kGpsTimeStamp = 7, kGpsSatellites = 8, kGpsStatus = 9,
              kGpsMeasureMode = 10, kGpsDop = 11, kGpsSpeedRef = 12, kGpsSpeed = 13, kGpsTrackRef = 14,
              kGpsTrack = 15, kGpsImgDirectionRef = 16, kGpsImgDirection = 17, kGpsMapDatum = 18,
              kGpsDestLatitudeRef = 19, kGpsDestLatitude = 20, kGpsDestLongitudeRef = 21,
              kGpsDestLongitude = 22, kGpsDestBearingRef = 23, kGpsDestBearing = 24, kGpsDestDistanceRef = 25,
              kGpsDestDistance = 26, kGpsDateStamp = 29, kGpsDifferential = 30;

// Text for a coded tag whose number has no word, keeping the raw number visible: 7 gives
// "<Unrecognised (7)>".
QString Unrecognised(qint64 value) {
    return QStringLiteral("<Unrecognised (%1)>").arg(value);
}

// The shortest general form of a number, as "%g" writes it with the full precision of a double.
QString G(double value) {
    // Fifteen significant digits with no trailing zeros, so 2.8 prints as "2.8" and 1/3 as
    // "0.333333333333333".
    return QString::number(value, 'g', 15);
}

// Appends to a caller's row list, which must outlive the Group; headings have no value and their
// third field set, rows have it clear.
class Group {
public:
    explicit Group(QList<PropertyRow>& rows) : rows_(rows) {}

    void Heading(const QString& text) { rows_.append({text, QString(), true}); }
    void Row(const char* label, const QString& value) {
        // An empty value drops the row, so a missing tag or an unmatched code shows nothing
        // instead of a blank line; the three spaces indent rows under their heading.
        if (!value.isEmpty())
            rows_.append({QStringLiteral("   ") + QString::fromLatin1(label), value, false});
    }

private:
    QList<PropertyRow>& rows_;
};

class Tags {
public:
    // Holds a reference, so the directory must outlive the Tags object.
    explicit Tags(const ExifDirectory& dir) : dir_(dir) {}

    const ExifValue* Find(quint16 tag) const { return dir_.Tag(tag); }

    QString Text(quint16 tag) const {
        const ExifValue* v = Find(tag);
        if (!v)
            return {};
        QByteArray bytes = v->text;
        // Everything from the first NUL on is cut before decoding as UTF-8, so terminators and
        // padding stored with the text never reach the row.
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        return QString::fromUtf8(bytes);
    }

    std::optional<qint64> Int(quint16 tag) const {
        const ExifValue* v = Find(tag);
        // Only the first component is read; a value with no components counts as missing.
        if (!v || v->Count() == 0)
            return std::nullopt;
        return v->Int(0);
    }

    // A rational as a number; nothing when missing or its denominator is 0.
    std::optional<double> Ratio(quint16 tag, int component = 0) const {
        const ExifValue* v = Find(tag);
        // component picks one part of a multi-part rational such as a coordinate; a count too
        // small for it gives nothing, as a zero denominator does.
        if (!v || v->Count() <= component || v->Den(component) == 0)
            return std::nullopt;
        return double(v->Int(component)) / double(v->Den(component));
    }

    QString Worded(quint16 tag, Words words, bool zeroGivesNothing = false) const {
        const std::optional<qint64> value = Int(tag);
        // zeroGivesNothing suits tags where 0 is no valid code, such as Orientation, so a 0 drops
        // the row instead of showing Unrecognised.
        if (!value || (zeroGivesNothing && *value == 0))
            return {};
        // The first matching number in the word list wins; no match falls through to the
        // Unrecognised text.
        for (const auto& [number, text] : words) {
            if (number == *value)
                return QString::fromUtf8(text);
        }
        return Unrecognised(*value);
    }

    // "%g %s": the number, a space and the unit.
    QString WithUnit(quint16 tag, const QString& unit = QString()) const {
        const std::optional<double> r = Ratio(tag);
        // A missing value or a zero denominator gives empty text, so the row is dropped.
        return r ? G(*r) + QLatin1Char(' ') + unit : QString();
    }

    // An ASCII reference letter ("N", "K", "T"); empty when missing.
    QString Ref(quint16 tag) const { return Text(tag).trimmed().toUpper(); }

private:
    const ExifDirectory& dir_;
};

// "YYYY:MM:DD HH:MM:SS" as "DD/MM/YYYY HH:NN:SS"; empty when it is no date.
QString ExifDate(const QString& text) {
    // Only the first 19 characters are parsed, so anything after the seconds is ignored; text that
    // does not match the pattern gives empty text and no row.
    const QDateTime at =
        QDateTime::fromString(text.trimmed().left(19), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    return at.isValid() ? at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString LoadErrorWords(int errors) {
    // Each set flag adds ", reason" and mid(1) drops only the first comma: one flag gives "No: bad
    // tag count", two give "No: bad IFD offset, bad tag count", and errors with none of these
    // flags give just "No:".
    QString words;
    if (errors & ExifBadIfdOffset)
        words += QStringLiteral(", bad IFD offset");
    if (errors & ExifBadTagCount)
        words += QStringLiteral(", bad tag count");
    if (errors & ExifBadTagHeaders)
        words += QStringLiteral(", one or more bad tag headers");
    return QStringLiteral("No:") + words.mid(1);
}

void StartGroup(Group& g, const QString& heading, const ExifDirectory& dir) {
    // The load-error row appears only when the directory reported errors, directly under the
    // heading.
    g.Heading(heading);
    if (dir.loadErrors != 0)
        g.Row("Loaded cleanly", LoadErrorWords(dir.loadErrors));
}

void MainGroup(Group& g, const ExifContents& c, const PropertiesEntry& entry) {
    const Tags t(c.main);
    StartGroup(g, QStringLiteral("Main IFD"), c.main);
    g.Row("Camera Make", t.Text(kMake));
    g.Row("Camera Model", t.Text(kModel));
    // The moment of taking lives in the EXIF sub-directory; a few writers put it in the main one.
    QString taken = Tags(c.exif).Text(kDateTimeOriginal);
    if (taken.isEmpty())
        taken = t.Text(kDateTimeOriginal);
    g.Row("Date Taken", ExifDate(taken));
    // Dimensions come from the database, not the EXIF tags, and show when either side is known, so
    // one missing side leaves e.g. "4000 x ".
    if (!entry.width.isEmpty() || !entry.height.isEmpty())
        g.Row("Dimensions", entry.width + QStringLiteral(" x ") + entry.height);
    g.Row("Orientation", t.Worded(kOrientation,
                                  {{1, "Normal"},
                                   {2, "Mirror horizontal"},
                                   {3, "Rotate 180°"},
                                   {4, "Mirror vertical"},
                                   {5, "Mirrow horizontal and rotate 270°"},
                                   {6, "Rotate 90°"},
                                   {7, "Mirror hotizontal and rotate 90°"},
                                   {8, "Rotate 270°"}},
                                  true));
    // Resolution needs both axes; unit 2 or 3 adds its word and any other leaves only the numbers,
    // so 300/1 and 300/1 with unit 2 give "300 x 300 dpi".
    const std::optional<double> x = t.Ratio(kXResolution);
    const std::optional<double> y = t.Ratio(kYResolution);
    if (x && y) {
        const std::optional<qint64> unit = t.Int(kResolutionUnit);
        const QString u = unit == 2 ? QStringLiteral("dpi") : unit == 3 ? QStringLiteral("dpc") : QString();
        g.Row("Resolution", G(*x) + QStringLiteral(" x ") + G(*y) + QLatin1Char(' ') + u);
    }
    g.Row("Software", t.Text(kSoftware));
}

// "0230" gives "2.30", since the leading zero is lost in toInt; fewer than four bytes or non-digit
// first bytes fall back to the trimmed raw text.
QString ExifVersionText(const QByteArray& bytes) {
    // Four ASCII digits, "0230" for version 2.30.
    if (bytes.size() >= 4) {
        bool ok = false;
        const int major = bytes.left(2).toInt(&ok);
        if (ok)
            return QString::number(major) + QLatin1Char('.') + QString::fromLatin1(bytes.mid(2, 2));
    }
    return QString::fromLatin1(bytes).trimmed();
}

void ExifGroup(Group& g, const ExifContents& c) {
    const Tags t(c.exif);
    StartGroup(g, QStringLiteral("Exif Sub-IFD"), c.exif);
    // Built from the raw bytes rather than Text, so the version is not cut at a NUL.
    if (const ExifValue* v = t.Find(kExifVersion))
        g.Row("Exif Version", ExifVersionText(v->text));
    g.Row("Image ID", t.Text(kImageUniqueId));
    g.Row("Aperture Value", t.WithUnit(kApertureValue));
    if (const std::optional<double> b = t.Ratio(kBrightnessValue))
        g.Row("Brightness Value", G(*b));
    // Codes other than these three give empty text, which drops the row; exposure mode below works
    // the same way.
    if (const std::optional<qint64> cs = t.Int(kColorSpace)) {
        g.Row("Colour Space", *cs == 1       ? QStringLiteral("sRGB")
                              : *cs == 2     ? QStringLiteral("AdobeRGB")
                              : *cs == 65535 ? QStringLiteral("Uncalibrated")
                                             : QString());
    }
    if (const std::optional<qint64> m = t.Int(kExposureMode)) {
        g.Row("Exposure Mode", *m == 0   ? QStringLiteral("Auto")
                               : *m == 1 ? QStringLiteral("Manual")
                               : *m == 2 ? QStringLiteral("Auto Braketing")
                                         : QString());
    }
    g.Row("Exposure Programme", t.Worded(kExposureProgram, {{0, "Undefined"},
                                                            {1, "Manual"},
                                                            {2, "Normal"},
                                                            {3, "Aperture priority"},
                                                            {4, "Shutter priority"},
                                                            {5, "Creative"},
                                                            {6, "Action"},
                                                            {7, "Portrait"},
                                                            {8, "Landscape"}}));
    // A numerator of 1 keeps the fraction: 1/250 gives "1/250 sec" and 1/1 gives "1 sec"; anything
    // else is divided, so 10/4 gives "2.5 sec".
    if (const ExifValue* v = t.Find(kExposureTime); v && v->Count() > 0 && v->Den() != 0) {
        const qint64 num = v->Int(), den = v->Den();
        if (num == 1 && den == 1)
            g.Row("Exposure Time", QStringLiteral("1 sec"));
        else if (num == 1)
            g.Row("Exposure Time", QStringLiteral("1/") + QString::number(den) + QStringLiteral(" sec"));
        else
            g.Row("Exposure Time", G(double(num) / double(den)) + QStringLiteral(" sec"));
    }
    g.Row("Exposure Index", t.WithUnit(kExposureIndex));
    // The bias stays a fraction over the stored denominator: -2/3 gives "-2/3 step", while a
    // denominator of 1 gives a whole number such as "1 step".
    if (const ExifValue* v = t.Find(kExposureBias); v && v->Count() > 0 && v->Den() != 0) {
        const QString fraction =
            v->Den() == 1 ? QString::number(v->Int()) : QStringLiteral("%1/%2").arg(v->Int()).arg(v->Den());
        g.Row("Exposure Bias Value", fraction + QStringLiteral(" step"));
    }
    // The flash value is split into bit fields: 0x20 clear means a flash is present, 0x01 fired,
    // 0x40 red-eye reduction, bits 3–4 the mode and bits 1–2 the strobe return; a value outside 16
    // bits skips them all.
    if (const std::optional<qint64> flash = t.Int(kFlash); flash && *flash >= 0 && *flash <= 0xFFFF) {
        const auto yesNo = [](bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); };
        g.Row("Flash Present", yesNo((*flash & 0x20) == 0));
        g.Row("Flash Fired", yesNo(*flash & 0x01));
        g.Row("Flash Red Eye Reduction", yesNo(*flash & 0x40));
        // Mode 0 gives empty text and so no Flash Mode row.
        const qint64 mode = (*flash >> 3) & 3;
        g.Row("Flash Mode", mode == 1   ? QStringLiteral("Compulsory fire")
                            : mode == 2 ? QStringLiteral("Compulsory suppression")
                            : mode == 3 ? QStringLiteral("Auto")
                                        : QString());
        g.Row("Flash Strobe Energy", t.WithUnit(kFlashEnergy));
        // Light value 1 has no word and shows as "<Unrecognised (1)>".
        const qint64 light = (*flash >> 1) & 3;
        g.Row("Flash Strobe Light", light == 0   ? QStringLiteral("No detection function")
                                    : light == 2 ? QStringLiteral("Undetected")
                                    : light == 3 ? QStringLiteral("Detected")
                                                 : Unrecognised(light));
    } else {
        // Without a usable flash value the strobe energy still gets its row.
        g.Row("Flash Strobe Energy", t.WithUnit(kFlashEnergy));
    }
    if (const std::optional<double> f = t.Ratio(kFNumber))
        g.Row("F-Stop", QStringLiteral("f/") + QString::number(*f, 'f', 1));
    if (const std::optional<double> f = t.Ratio(kFocalLength))
        g.Row("Focal Length", QString::number(std::round(*f), 'f', 0) + QStringLiteral(" mm"));
    if (const std::optional<qint64> f = t.Int(kFocalLength35mm))
        g.Row("Focal length in 35mm film", QString::number(*f) + QStringLiteral(" mm"));
    if (const ExifValue* v = t.Find(kIsoSpeed); v && v->Count() > 0) {
        QStringList speeds;
        // Every stored speed is listed, comma separated, after one "ISO-" prefix.
        for (qint64 n : v->nums)
            speeds << QString::number(n);
        g.Row("ISO speed", QStringLiteral("ISO-") + speeds.join(QStringLiteral(", ")));
    }
    g.Row("Light Source", t.Worded(kLightSource, {{0, "Unknown"},
                                                  {1, "Daylight"},
                                                  {2, "Fluorescent"},
                                                  {3, "Tungsten"},
                                                  {4, "Flash"},
                                                  {9, "Fine weather"},
                                                  {10, "Cloudy weather"},
                                                  {11, "Shade"},
                                                  {12, "Daylight fluorescent"},
                                                  {13, "DayWhite fluorescent"},
                                                  {14, "Cool white fluorescent"},
                                                  {15, "White fluorescent"},
                                                  {17, "Standard light A"},
                                                  {18, "Standard light B"},
                                                  {19, "Standard light C"},
                                                  {20, "D55"},
                                                  {21, "D65"},
                                                  {22, "D75"},
                                                  {23, "D50"},
                                                  {24, "ISO studio tungsten"},
                                                  {255, "Other"}}));
    g.Row("Max Aperture Value", t.WithUnit(kMaxApertureValue));
    g.Row("Metering Mode", t.Worded(kMeteringMode, {{0, "Unknown"},
                                                    {1, "Average"},
                                                    {2, "Centre weighted average"},
                                                    {3, "Spot"},
                                                    {4, "Multiple spot"},
                                                    {5, "Pattern"},
                                                    {6, "Partial"}}));
    g.Row(
        "Scene Capture Type",
        t.Worded(kSceneCaptureType, {{0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "NightScene"}}));
    if (const std::optional<double> d = t.Ratio(kSubjectDistance))
        g.Row("Subject Distance", QString::number(*d, 'f', 3) + QStringLiteral("m"));
    g.Row("Spectral Sensitivity", t.Text(kSpectralSensitivity));
    g.Row("Subject Distance Range",
          t.Worded(kSubjectDistanceRange, {{0, "Unknown"}, {1, "Macro"}, {2, "Close"}, {3, "Distant"}}));
    // Needs at least two components; only the first two are shown, as a pair.
    if (const ExifValue* v = t.Find(kSubjectLocation); v && v->Count() >= 2)
        g.Row("Subject Location", QStringLiteral("(%1, %2)").arg(v->Int(0)).arg(v->Int(1)));
    if (const std::optional<qint64> wb = t.Int(kWhiteBalance)) {
        g.Row("White Balance", *wb == 0   ? QStringLiteral("Auto")
                               : *wb == 1 ? QStringLiteral("Manual")
                                          : Unrecognised(*wb));
    }
}

// Degrees, minutes and seconds with the direction word; empty unless all three parts are there.
QString Coordinate(const Tags& t, quint16 tag, quint16 refTag, const char* positive, const char* negative,
                   QChar positiveRef) {
    // Needs a rational value with at least three parts; a part with a zero denominator counts as 0
    // instead of dropping the row.
    const ExifValue* v = t.Find(tag);
    if (!v || !v->rational || v->Count() < 3)
        return {};
    const auto part = [&](int i) { return v->Den(i) == 0 ? 0.0 : double(v->Int(i)) / double(v->Den(i)); };
    const QString ref = t.Ref(refTag);
    // Only the reference's first letter is compared: the positive letter gives the positive word,
    // any other letter the negative one, and no reference leaves the direction blank.
    const QString direction = ref.isEmpty()              ? QString()
                              : ref.at(0) == positiveRef ? QString::fromLatin1(positive)
                                                         : QString::fromLatin1(negative);
    return QStringLiteral("%1°, %2 minutes and %3 seconds %4")
        .arg(G(part(0)), G(part(1)), G(part(2)), direction);
}

QString Bearing(const Tags& t, quint16 tag, quint16 refTag) {
    // Reference "M" reads as magnetic north; any other or missing reference reads as true north.
    return t.WithUnit(tag, t.Ref(refTag) == QLatin1String("M") ? QStringLiteral("magnetic north")
                                                               : QStringLiteral("true north"));
}

void GpsGroup(Group& g, const ExifContents& c) {
    const Tags t(c.gps);
    StartGroup(g, QStringLiteral("GPS Sub-IFD"), c.gps);
    if (const ExifValue* v = t.Find(kGpsVersion); v && v->Count() > 0) {
        QStringList parts;
        for (qint64 n : v->nums)
            parts << QString::number(n);
        g.Row("GPS Version", parts.join(QLatin1Char('.')));
    }
    const QString date = t.Text(kGpsDateStamp).trimmed();
    // Needs both the date stamp and a three-part time; each time part is cut to a whole number by
    // integer division and zero-padded, then the whole goes through ExifDate, so a malformed date
    // drops the row.
    if (const ExifValue* time = t.Find(kGpsTimeStamp); !date.isEmpty() && time && time->Count() >= 3) {
        const auto part = [&](int i) { return time->Den(i) == 0 ? 0 : int(time->Int(i) / time->Den(i)); };
        g.Row("GPS Date/Time (UTC)", ExifDate(date.left(10) + QStringLiteral(" %1:%2:%3")
                                                                  .arg(part(0), 2, 10, QLatin1Char('0'))
                                                                  .arg(part(1), 2, 10, QLatin1Char('0'))
                                                                  .arg(part(2), 2, 10, QLatin1Char('0'))));
    }
    g.Row("GPS Latitude", Coordinate(t, kGpsLatitude, kGpsLatitudeRef, "north", "south", QLatin1Char('N')));
    g.Row("GPS Longitude", Coordinate(t, kGpsLongitude, kGpsLongitudeRef, "east", "west", QLatin1Char('E')));
    g.Row("GPS Destination Latitude",
          Coordinate(t, kGpsDestLatitude, kGpsDestLatitudeRef, "north", "south", QLatin1Char('N')));
    g.Row("GPS Destination Longitude",
          Coordinate(t, kGpsDestLongitude, kGpsDestLongitudeRef, "east", "west", QLatin1Char('E')));
    {
        const std::optional<qint64> ref = t.Int(kGpsAltitudeRef);
        // Reference 1 reads as below sea level and any other value, 0 included, as above; with no
        // reference the unit is just "metres ".
        const QString unit = QStringLiteral("metres ") + (!ref        ? QString()
                                                          : *ref == 1 ? QStringLiteral("below sea level")
                                                                      : QStringLiteral("above sea level"));
        g.Row("GPS Altitude", t.WithUnit(kGpsAltitude, unit));
    }
    g.Row("GPS Satellites", t.Text(kGpsSatellites));
    const QString status = t.Ref(kGpsStatus);
    // Status and measure mode show only for their known letters; anything else gives empty text
    // and no row.
    g.Row("GPS Status", status == QLatin1String("A")   ? QStringLiteral("Measurement active/in progress")
                        : status == QLatin1String("V") ? QStringLiteral("Measurement void/in interop")
                                                       : QString());
    const QString mode = t.Ref(kGpsMeasureMode);
    g.Row("GPS Measure Mode", mode == QLatin1String("2")   ? QStringLiteral("2D")
                              : mode == QLatin1String("3") ? QStringLiteral("3D")
                                                           : QString());
    g.Row("GPS DOP", t.WithUnit(kGpsDop));
    const QString speed = t.Ref(kGpsSpeedRef);
    // Speed defaults to km/h, and destination distance below to kilometres, unless the reference
    // is "M" or "N".
    g.Row("GPS Speed", t.WithUnit(kGpsSpeed, speed == QLatin1String("M")   ? QStringLiteral("mph")
                                             : speed == QLatin1String("N") ? QStringLiteral("knots")
                                                                           : QStringLiteral("km/h")));
    g.Row("GPS Track", Bearing(t, kGpsTrack, kGpsTrackRef));
    g.Row("GPS Image Direction", Bearing(t, kGpsImgDirection, kGpsImgDirectionRef));
    g.Row("GPS Destination Bearing", Bearing(t, kGpsDestBearing, kGpsDestBearingRef));
    g.Row("GPS Map Datum", t.Text(kGpsMapDatum));
    const QString distance = t.Ref(kGpsDestDistanceRef);
    g.Row("GPS Destination Distance",
          t.WithUnit(kGpsDestDistance, distance == QLatin1String("M")   ? QStringLiteral("miles")
                                       : distance == QLatin1String("N") ? QStringLiteral("knots")
                                                                        : QStringLiteral("kilometres")));
    if (const std::optional<qint64> d = t.Int(kGpsDifferential)) {
        g.Row("GPS Differential", *d == 0   ? QStringLiteral("Without correction")
                                  : *d == 1 ? QStringLiteral("Correction applied")
                                            : Unrecognised(*d));
    }
}
} // namespace

// Entrant, judge, score and file name appear only for an entry with a mark, so an unscored entry
// shows just its title and location; the title passes through StripUnderScoreCnt first.
QList<PropertyRow> GeneralPropertyRows(const PropertiesEntry& entry) {
    QList<PropertyRow> rows;
    Group g(rows);
    g.Heading(QStringLiteral("General"));
    const bool scored = entry.mark.has_value();
    if (scored)
        g.Row("Entrant", entry.entrant);
    g.Row("Photo Title", StripUnderScoreCnt(entry.title));
    if (scored && !entry.judge.trimmed().isEmpty())
        g.Row("Judge", entry.judge);
    if (scored) {
        g.Row("Score", QString::number(*entry.mark));
        g.Row("File Name", entry.fileName);
    }
    g.Row("File Location", entry.dirLocation);
    return rows;
}

// A picture with no EXIF block gives a single heading; otherwise each directory adds its group
// only when it reports Shown, in main, EXIF, GPS order.
QList<PropertyRow> ExifPropertyRows(const ExifContents& exif, const PropertiesEntry& entry) {
    QList<PropertyRow> rows;
    Group g(rows);
    if (!exif.present) {
        g.Heading(QStringLiteral("No Exif metadata found"));
        return rows;
    }
    if (exif.main.Shown())
        MainGroup(g, exif, entry);
    if (exif.exif.Shown())
        ExifGroup(g, exif);
    if (exif.gps.Shown())
        GpsGroup(g, exif);
    return rows;
}

PhotoProperties BuildPhotoProperties(AppContext& ctx, const PropertiesEntry& entry, QString file) {
    PhotoProperties p;
    // An empty file argument falls back to the entry's directory plus file name; a path that is
    // not an existing regular file gives an unshown result with no error.
    if (file.isEmpty() && !entry.fileName.isEmpty())
        file = entry.dirLocation + entry.fileName;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return p;
    // A read failure leaves the rows empty and shown false but sets and logs the error text, so
    // the result tells a failure apart from a missing file.
    try {
        const ExifContents exif = ReadExifContents(file);
        // General rows come first, then the EXIF groups.
        p.rows = GeneralPropertyRows(entry) + ExifPropertyRows(exif, entry);
        p.shown = true;
    } catch (const std::exception& e) {
        p.error = QString::fromLocal8Bit(e.what());
        ctx.LogError(QStringLiteral("ShowPhotoProperties - Error: ") + p.error);
    }
    return p;
}

std::optional<PropertiesEntry> FindPropertiesEntry(AppContext& ctx, qint64 entryId) {
    Table& entries = ctx.db.entries;
    // An id of 0 means no entry.
    if (entryId == 0 || !entries.IsDefined())
        return std::nullopt;
    PropertiesEntry entry;
    {
        TableWalk walk(entries);
        // The filter is cleared so the entry is found even when the current view leaves it out.
        entries.ClearFilter();
        if (!entries.Locate({{QStringLiteral("EntryID"), entryId}}))
            return std::nullopt;
        // A null mark leaves mark unset, which GeneralPropertyRows treats as unscored.
        const Value mark = entries.GetValue(QStringLiteral("Mark"));
        if (!mark.IsNull())
            entry.mark = mark.AsInt();
        entry.title = entries.AsString(QStringLiteral("Title"));
        entry.judge = entries.AsString(QStringLiteral("Judge"));
        entry.fileName = entries.AsString(QStringLiteral("FileName"));
        entry.dirLocation = entries.AsString(QStringLiteral("DirLocation"));
        entry.width = entries.AsString(QStringLiteral("Width"));
        entry.height = entries.AsString(QStringLiteral("Height"));
        const qint64 memberId = entries.AsInt(QStringLiteral("MemberID"));
        Table& members = ctx.db.members;
        // The entrant's name is looked up only for scored entries, the only case where it is
        // shown; an unknown member leaves it empty.
        if (entry.mark && members.IsDefined()) {
            TableWalk memberWalk(members);
            members.ClearFilter();
            if (members.Locate({{QStringLiteral("MemberID"), memberId}}))
                entry.entrant = members.AsString(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                                members.AsString(QStringLiteral("LastName"));
        }
    }
    return entry;
}

PhotoProperties ShowPhotoProperties(AppContext& ctx, qint64 entryId) {
    const std::optional<PropertiesEntry> entry = FindPropertiesEntry(ctx, entryId);
    // A missing entry gives a default PhotoProperties; otherwise the file comes from the entry's
    // stored location.
    return entry ? BuildPhotoProperties(ctx, *entry) : PhotoProperties();
}
