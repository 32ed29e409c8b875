/*
 * Prints start-up timings to stderr only when BRIMORA_STARTUP_TRACE is set, which is checked once
 * and then cached. begin starts a single static clock, and mark prints the milliseconds elapsed on
 * it. markFirstPaint installs a one-shot event filter that marks the first paint of the widget,
 * then removes and deletes itself.
 */
#include "platform/startuptrace.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <cstdio>

namespace {

QElapsedTimer& startClock()
{
    static QElapsedTimer timer;
    return timer;
}

bool enabled()
{
    static const bool on = qEnvironmentVariableIsSet("BRIMORA_STARTUP_TRACE");
    return on;
}

// Waits for the first paint of one widget, marks it and goes.
class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            StartupTrace::mark("erste Frage gezeichnet");
            watched->removeEventFilter(this);
            deleteLater();
        }
        // Returning false lets the paint event still reach the widget, so watching never changes
        // what is drawn.
        return false;
    }
};

} // namespace

void StartupTrace::begin()
{
    if (enabled())
        startClock().start();
}

void StartupTrace::mark(const char* step)
{
    if (!enabled())
        return;
    std::fprintf(stderr, "Brimora 2.0: Start %s nach %.1f ms\n", step, startClock().nsecsElapsed() / 1e6);
    std::fflush(stderr);
}

void StartupTrace::markFirstPaint(QWidget* question)
{
    // The filter is parented to the question, so it is deleted with the widget even if no paint
    // ever arrives.
    if (enabled() && question)
        question->installEventFilter(new FirstPaintWatch(question));
}
