/*
 * Both functions write into a temporary file beside the target and only then put it in its place,
 * so the target holds either its old contents or all of the new ones.
 */
#include "core/WholeFileWrite.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // The error reads, for example, Cannot write file "path". followed by Qt's own error text.
    const auto fail = [&](const QString& what) {
        if (error)
            *error = what + QStringLiteral(" \"") + path + QStringLiteral("\". ") + file.errorString();
        file.cancelWriting(); // the destructor then removes the temporary file
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Cannot create file"));
    // Comparing the count written with the size catches a short write, which Qt does not report
    // otherwise.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(QStringLiteral("Cannot write file"));
    if (!file.commit())
        return fail(QStringLiteral("Cannot write file"));
    return true;
}

bool CopyWholeFile(const QString& from, const QString& to, QString* error) {
    QString temp;
    {
        // This reserves a unique name beside `to`, on the same file system, so the rename below
        // stays within one disk. Auto-remove is off so that the file survives the end of this
        // scope; copy_file then overwrites it.
        QTemporaryFile reserve(to + QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (!reserve.open()) {
            if (error)
                *error = reserve.errorString();
            return false;
        }
        temp = reserve.fileName();
    }
    std::error_code ec;
    // Copied in the kernel, without passing through our memory.
    std::filesystem::copy_file(QFile::encodeName(from).toStdString(), QFile::encodeName(temp).toStdString(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    // The rename happens only after a successful copy, and a failed rename's errno becomes `ec`.
    if (!ec && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(to).constData()) != 0)
        ec = std::error_code(errno, std::generic_category());
    if (ec) {
        // On any failure the temporary file is removed, and `to` keeps its old contents.
        QFile::remove(temp);
        if (error)
            *error = QString::fromLocal8Bit(ec.message().c_str());
        return false;
    }
    return true;
}
