#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader learns of the game's own controls: the bitmap buttons of the play field and
// the game's message boxes, which Qt would otherwise present as plain panels.
class GameAccessibility
{
public:
    // Registers the game's accessible interfaces with Qt; calling it again changes nothing.
    static void install();

private:
    static QAccessibleInterface* factory(const QString& className, QObject* object);
};
