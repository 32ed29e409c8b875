/*
 * Maps a color number to a QColor: 1 to 15 give fixed colors, 0 and -47 give the application
 * palette's Window and Base colors, -1 gives black and -2 white.
 */
#include "platform/palette.h"

#include <QGuiApplication>
#include <QPalette>

QColor Palette::color(int number)
{
    switch (number) {
    case -47:
        return QGuiApplication::palette().color(QPalette::Base);
    case -2:
        return QColor(0xFF, 0xFF, 0xFF);
    case -1:
        return QColor(0x00, 0x00, 0x00);
    case 0:
        // Read from the palette at each call, so the result follows a change of the application
        // palette.
        return QGuiApplication::palette().color(QPalette::Window);
    case 1:
        return QColor(0x00, 0x00, 0xFF);
    case 2:
        return QColor(0xFF, 0x00, 0x00);
    case 3:
        return QColor(0xFF, 0x00, 0xFF);
    case 4:
        return QColor(0x00, 0xFF, 0x00);
    case 5:
        return QColor(0x00, 0xFF, 0xFF);
    case 6:
        return QColor(0xFF, 0xFF, 0x00);
    case 7:
        // 7 gives the same white as -2.
        return QColor(0xFF, 0xFF, 0xFF);
    case 8:
        return QColor(0x80, 0x80, 0x80);
    case 9:
        return QColor(0x00, 0x00, 0x80);
    case 10:
        return QColor(0x80, 0x00, 0x00);
    case 11:
        return QColor(0x80, 0x00, 0x80);
    case 12:
        return QColor(0x00, 0x80, 0x00);
    case 13:
        return QColor(0x00, 0x80, 0x80);
    case 14:
        return QColor(0x80, 0x80, 0x00);
    case 15:
        return QColor(0xC0, 0xC0, 0xC0);
    }
    // Any number without a case gives an invalid QColor, which a caller can test with isValid().
    return QColor();
}
