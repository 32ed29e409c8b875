/*
 * Reads built-in PNG resources into pixmaps and adds them to icons only when the read gave a
 * picture.
 */
#include "platform/builtinpicture.h"

#include <QIcon>
#include <QImageReader>

QPixmap BuiltInPicture::load(const QString& resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

void BuiltInPicture::addTo(QIcon& icon, const QString& resource)
{
    const QPixmap picture = load(resource);
    // A missing or unreadable resource leaves the icon unchanged.
    if (!picture.isNull())
        icon.addPixmap(picture);
}
