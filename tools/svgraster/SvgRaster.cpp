/*
 * Renders an SVG file into a PNG file. createPng resolves the source to a local path, loads it
 * with QSvgRenderer, scales its default size by kScale and checks it against kMaxSide, paints it
 * on a transparent image, encodes the PNG in memory, creates the target's folder and hands the
 * bytes to replaceFile. Each failure fills error with a message naming the source, folder or
 * target and returns false, and the target is changed only by the final rename.
 */
#include "tools/svgraster/SvgRaster.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace svgraster {

namespace {

// The local file the source names; empty for anything else (a web address
// is not fetched).
QString localPath(const QString& source) {
    // An existing file is used unchanged, before any attempt to parse the text as a URL.
    if (QFileInfo::exists(source)) return source;
    const QUrl url(source);
    if (url.isLocalFile()) return url.toLocalFile();
    // Text without a scheme is returned as a path so the load fails and reports it; any other
    // scheme, such as http, gives an empty path.
    return url.scheme().isEmpty() ? source : QString();
}

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop advances by what was written.
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(size));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Writes the bytes to target + ".tmp.png" (created exclusively, no link
// followed, synced) and renames that over the target, which keeps its
// permissions. On failure the temporary file is removed.
bool replaceFile(const QString& target, const QByteArray& bytes) {
    const QByteArray targetPath = QFile::encodeName(target);
    const QByteArray tempPath = QFile::encodeName(target + ".tmp.png");
    // A temporary file left by a killed run; a link is removed, not followed.
    ::unlink(tempPath.constData());
    // O_EXCL makes the open fail if a file reappears at the temporary path after the unlink,
    // instead of writing into it.
    const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat existing;
    bool ok = true;
    // Only an existing target lends its permission bits; a new one gets 0666 less the umask.
    if (::stat(targetPath.constData(), &existing) == 0) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    // close runs even after a failed step so the descriptor is never leaked, and its own failure
    // also fails the write.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(tempPath.constData(), targetPath.constData()) == 0;
    if (!ok) ::unlink(tempPath.constData());
    return ok;
}

}  // namespace

bool createPng(const QString& source, const QString& target, QString& error) {
    const QString path = localPath(source);
    QSvgRenderer renderer;
    if (path.isEmpty() || !renderer.load(path) || !renderer.isValid()) {
        error = QStringLiteral("cannot load the picture %1").arg(source);
        return false;
    }
    const QSize size = renderer.defaultSize() * kScale;
    // isEmpty covers a zero or negative side, such as a picture with no default size.
    if (size.isEmpty() || size.width() > kMaxSide || size.height() > kMaxSide) {
        error = QStringLiteral("unsuitable picture size %1 x %2: %3")
                    .arg(renderer.defaultSize().width())
                    .arg(renderer.defaultSize().height())
                    .arg(source);
        return false;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        error = QStringLiteral("not enough memory for %1 x %2 pixels: %3").arg(size.width()).arg(size.height()).arg(source);
        return false;
    }
    // The image's memory starts uninitialised, so parts the SVG leaves unpainted would hold
    // leftover bytes.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Ending the painter before encoding makes sure all painting has reached the image.
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        error = QStringLiteral("cannot encode the PNG of %1").arg(source);
        return false;
    }
    const QString folder = QFileInfo(target).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    if (!replaceFile(target, png)) {
        error = QStringLiteral("cannot write %1").arg(target);
        return false;
    }
    return true;
}

}  // namespace svgraster
