/*
 * Draws the demo form picture as SVG text and writes its variant 0 into the content folder; the
 * variant alone picks the row count, the box width and the title's sheet number.
 */
#include "testkit/democontent/DemoPictures.h"

#include "testkit/democontent/DemoContentNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sstream>

namespace democontent {

std::string formPictureSvg(int variant) {
    // Rows share 36 units below the header band: variant 0 gives 3 rows of 12 at y 20, 32 and 44,
    // and variant 3 gives 6 rows of 6, so the last row ends by y 56, inside the frame.
    const int rows = 3 + variant % 4;
    const int rowHeight = 36 / rows;
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kFormPictureWidth << "\" height=\""
        << kFormPictureHeight << "\" viewBox=\"0 0 " << kFormPictureWidth << " " << kFormPictureHeight << "\">\n"
        << "  <rect x=\"1\" y=\"1\" width=\"198\" height=\"58\" fill=\"#ffffff\" stroke=\"#1f4e79\" stroke-width=\"1\"/>\n"
        << "  <rect x=\"1\" y=\"1\" width=\"198\" height=\"14\" fill=\"#dce6f1\" stroke=\"none\"/>\n"
        << "  <text x=\"6\" y=\"11\" font-family=\"sans-serif\" font-size=\"8\" fill=\"#1f4e79\">"
        << "Einkommensteuererklärung " << kMajorVersion << (variant ? " – Blatt " + std::to_string(variant + 1) : "")
        << "</text>\n";
    for (int row = 0; row < rows; ++row) {
        const int y = 20 + row * rowHeight;
        svg << "  <text x=\"6\" y=\"" << y + rowHeight - 3 << "\" font-family=\"sans-serif\" font-size=\"5\">Zeile "
            << row + 1 << "</text>\n"
            << "  <rect x=\"40\" y=\"" << y << "\" width=\"" << 150 - 10 * (variant % 3) << "\" height=\""
            << rowHeight - 2 << "\" fill=\"none\" stroke=\"#808080\" stroke-width=\"0.5\"/>\n";
    }
    svg << "  <circle cx=\"188\" cy=\"8\" r=\"4\" fill=\"#c00000\" opacity=\"0.6\"/>\n</svg>\n";
    return svg.str();
}

bool writeFormPicture(const std::string& folder) {
    const QString path = QString::fromLocal8Bit(folder.c_str()) + "/" + kFormPicture;
    // The picture's parent folder is created first, because the open would fail without it.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const std::string svg = formPictureSvg(0);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(svg.data(), static_cast<qint64>(svg.size())) == static_cast<qint64>(svg.size()) &&
           file.flush();
}

}  // namespace democontent
