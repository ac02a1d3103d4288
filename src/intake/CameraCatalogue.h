#pragma once

#include <QString>

class Table;

// A camera as entries (CamMake, CamModel) and the cameras table (Make, Model) hold it.
struct CameraName {
    QString make;
    QString model;
    bool IsComplete() const { return !make.isEmpty() && !model.isEmpty(); }
};

// Tidies the EXIF make and model: "NIKON CORPORATION" / "NIKON D750" becomes "NIKON" / "D750", a make
// repeated in the model and the word "digital" are dropped, a missing make is taken from the model's first
// word, and the make starts with a capital.
CameraName NormaliseCamera(const QString& make, const QString& model);

// The normalised camera of an image file, each text cut to the 30 characters the fields hold (a longer
// EXIF text must not cost the entry its row). Empty when the file has no camera tags or cannot be read.
CameraName ReadEntryCamera(const QString& path);

// Counts one more entry of the member with this camera: the row with this MemberID, Make and Model
// (ignoring case) gets UsedCnt + 1, or a row with UsedCnt 1 is added. Only for a complete camera.
// Raises TableError; the table's view and current row are kept.
void RecordCamera(Table& cameras, qint64 memberId, const CameraName& camera);

// Counts one entry fewer of the member with this camera: the row's UsedCnt goes down by 1, or the row goes
// when the count is below 2. Nothing happens for an incomplete camera or when the member has no such row.
// Raises TableError; the table's view and current row are kept.
void ForgetCamera(Table& cameras, qint64 memberId, const CameraName& camera);
