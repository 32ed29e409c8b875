#pragma once

#include <QPixmap>
#include <QString>

class QIcon;

// The pictures built into the game (resources/brimora.qrc), all PNG. They are read with the PNG
// reader named: left to guess, Qt 6.4 loads every image format plugin, and Qt Svg with them, and
// asks each one whether it can read PNG, even for a name that ends in ".png".
class BuiltInPicture
{
public:
    // A null pixmap when there is no such picture.
    static QPixmap load(const QString& resource);
    // Adds the picture to icon for its own size.
    static void addTo(QIcon& icon, const QString& resource);
};
