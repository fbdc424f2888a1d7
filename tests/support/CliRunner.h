#pragma once
// Window tests that hold their numbers to lumivex-cli's: pictures saved for it and its
// output read back. The test target defines LUMIVEX_CLI, the executable's path.
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "Bitmaps.h"
#include "EngineImgService01.h"
#include "PointEditorModel.h"

namespace lumivex::test {

// The table saved as a 24-bit BMP in Dir.
inline QString SavedBmp(const QTemporaryDir& dir, const char* name, const TImgTabBGR& table) {
    QImage image;
    ImgTabToImage(table, image, nullptr, nullptr);
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!image.save(path, "BMP")) qFatal("cannot save %s", name);
    return path;
}

// lumivex-cli's standard output lines (line ends dropped); exit status 0 expected.
inline QStringList Cli(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(LUMIVEX_CLI), args);
    if (!cli.waitForFinished(120000) || cli.exitCode() != 0)
        qFatal("lumivex-cli %s failed: %s", qPrintable(args.join(QLatin1Char(' '))),
               cli.readAllStandardError().constData());
    QString out = QString::fromUtf8(cli.readAllStandardOutput());
    out.remove(QLatin1Char('\r'));
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The points of a function file the CLI printed.
inline TPointArray CliPoints(const QStringList& args) {
    TPointArray points;
    for (const QString& line : Cli(args)) {
        const QStringList xy = line.split(QLatin1Char('\t'));
        points.push_back({xy.value(0).toInt(), xy.value(1).toInt()});
    }
    return points;
}

}  // namespace lumivex::test
