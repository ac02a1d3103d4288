/*
 * Tidies EXIF camera makes and models, and keeps a count per member and camera in the cameras
 * table. ReadEntryCamera reads the tags, has NormaliseCamera tidy them and cuts each text to the
 * field size. RecordCamera and ForgetCamera raise or lower UsedCnt on the row matching MemberID,
 * Make and Model, adding or deleting that row as needed.
 */
#include "intake/CameraCatalogue.h"
#include "db/FieldNames.h"

#include "db/Table.h"
#include "db/TableWalk.h"
#include "metadata/CameraTags.h"

namespace {
constexpr int kCameraTextSize = 30;

bool ContainsNoCase(const QString& text, const QString& what) {
    // An empty search text never matches, so an empty make removes nothing from the model.
    return !what.isEmpty() && text.contains(what, Qt::CaseInsensitive);
}

QString RemoveNoCase(QString text, const QString& what) {
    if (!what.isEmpty())
        text.remove(what, Qt::CaseInsensitive);
    return text.trimmed();
}
} // namespace

CameraName NormaliseCamera(const QString& rawMake, const QString& rawModel) {
    QString make = rawMake.trimmed();
    QString model = rawModel.trimmed();
    // Only these two makes lose "Corporation": "NIKON CORPORATION" becomes "NIKON".
    if (ContainsNoCase(make, QStringLiteral("nikon corporation")) ||
        ContainsNoCase(make, QStringLiteral("pentax corporation")))
        make = RemoveNoCase(make, QStringLiteral("corporation"));
    // Runs after the make is shortened, so "NIKON D750" loses "NIKON" and keeps "D750".
    if (ContainsNoCase(model, make))
        model = RemoveNoCase(model, make);
    if (ContainsNoCase(model, QStringLiteral("digital")))
        model = RemoveNoCase(model, QStringLiteral("digital"));
    // With no make, the model's first word becomes it: "Canon EOS 5D" gives "Canon" / "EOS 5D"; a
    // one-word model leaves the make empty.
    if (make.isEmpty() && !model.isEmpty()) {
        const qsizetype space = model.indexOf(QLatin1Char(' '));
        make = space < 0 ? QString() : model.left(space).trimmed();
        if (ContainsNoCase(model, make))
            model = RemoveNoCase(model, make);
    }
    if (!make.isEmpty())
        make[0] = make[0].toUpper();
    return {make, model};
}

CameraName ReadEntryCamera(const QString& path) {
    const CameraTags tags = ReadCameraTags(path);
    CameraName camera = NormaliseCamera(tags.make, tags.model);
    // Cut after normalising, so removed words do not count against the 30 characters.
    camera.make = camera.make.left(kCameraTextSize).trimmed();
    camera.model = camera.model.left(kCameraTextSize).trimmed();
    return camera;
}

void RecordCamera(Table& cameras, qint64 memberId, const CameraName& camera) {
    if (!camera.IsComplete())
        return;
    TableWalk walk(cameras);
    // Cleared so the lookup sees every row, not only those in the current view.
    cameras.ClearFilter();
    if (cameras.Locate({{FieldName::MemberID, Value(memberId)},
                        {FieldName::Make, Value(camera.make)},
                        {FieldName::Model, Value(camera.model)}})) {
        cameras.Edit();
        cameras.SetValue(FieldName::UsedCnt, Value(cameras.AsInt(FieldName::UsedCnt) + 1));
    } else {
        cameras.Append();
        cameras.SetValue(FieldName::MemberID, Value(memberId));
        cameras.SetValue(FieldName::Make, Value(camera.make));
        cameras.SetValue(FieldName::Model, Value(camera.model));
        cameras.SetValue(FieldName::UsedCnt, Value(1));
    }
    // A failed Post cancels the pending change before rethrowing, so the table is not left
    // mid-edit.
    try {
        cameras.Post();
    } catch (...) {
        cameras.Cancel();
        throw;
    }
}

void ForgetCamera(Table& cameras, qint64 memberId, const CameraName& camera) {
    if (!camera.IsComplete())
        return;
    TableWalk walk(cameras);
    cameras.ClearFilter();
    if (!cameras.Locate({{FieldName::MemberID, Value(memberId)},
                         {FieldName::Make, Value(camera.make)},
                         {FieldName::Model, Value(camera.model)}}))
        return;
    const qint64 used = cameras.AsInt(FieldName::UsedCnt);
    // A count of 1 or less deletes the row rather than leaving a zero count.
    if (used < 2) {
        cameras.Delete();
        return;
    }
    cameras.Edit();
    cameras.SetValue(FieldName::UsedCnt, Value(used - 1));
    try {
        cameras.Post();
    } catch (...) {
        cameras.Cancel();
        throw;
    }
}
