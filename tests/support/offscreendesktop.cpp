/*
 * Writes a one-screen JSON configuration for Qt's offscreen platform into a temporary directory
 * and builds the platform value that names it.
 */
#include "offscreendesktop.h"

#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>

void OffscreenDesktop::use(const QTemporaryDir& dir, int width, int height)
{
    qputenv("QT_QPA_PLATFORM", platform(dir, width, height));
}

QByteArray OffscreenDesktop::platform(const QTemporaryDir& dir, int width, int height)
{
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    TestFiles::write(config,
                     QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":%1,"height":%2,)"
                                    R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                         .arg(width)
                         .arg(height)
                         .toUtf8());
    // The platform name and its configfile option are joined by a colon, with the path in the
    // local file-name encoding.
    return "offscreen:configfile=" + QFile::encodeName(config);
}
