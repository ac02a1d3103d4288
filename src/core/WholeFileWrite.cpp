#include "core/WholeFileWrite.h"

#include <QSaveFile>

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    const auto fail = [&](const QString& what) {
        if (error)
            *error = what + QStringLiteral(" \"") + path + QStringLiteral("\". ") + file.errorString();
        file.cancelWriting(); // the destructor then removes the temporary file
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Cannot create file"));
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(QStringLiteral("Cannot write file"));
    if (!file.commit())
        return fail(QStringLiteral("Cannot write file"));
    return true;
}
