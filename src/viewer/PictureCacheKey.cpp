/*
 * Builds a picture's cache name from a SHA-1 of its absolute path plus size, nanosecond
 * modification time and inode. It returns empty when the file or its stat is missing.
 */
#include "viewer/PictureCacheKey.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString PictureCacheKey(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    struct stat st {};
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    if (::stat(native.constData(), &st) != 0)
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(native);
    // The '|' and '.' separators keep fields apart, so size 12 and time 34 cannot hash the same as
    // size 123 and time 4.
    hash.addData(
        QByteArray::number(qint64(st.st_size)) + '|' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
        QByteArray::number(qint64(st.st_mtim.tv_nsec)) + '|' + QByteArray::number(qint64(st.st_ino)));
    return QString::fromLatin1(hash.result().toHex());
}
