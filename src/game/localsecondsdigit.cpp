/*
 * Computes the local seconds digit of one epoch second through QDateTime's local time conversion.
 */
#include "game/localsecondsdigit.h"

#include <QDateTime>

int LocalSecondsDigit::digitAt(qint64 secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).time().second() % 10;
}
