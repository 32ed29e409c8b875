#include "game/localsecondsdigit.h"

#include <QDateTime>

#include <time.h>

qint64 LocalSecondsDigit::systemSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

int LocalSecondsDigit::digitAt(qint64 secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).time().second() % 10;
}
