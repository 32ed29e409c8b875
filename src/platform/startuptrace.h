#pragma once

class QWidget;

// With BRIMORA_STARTUP_TRACE set, the game tells on stderr how long each step of its start took,
// counted from main(): "Brimora 2.0: Start <step> nach <ms> ms", and "... erste Frage gezeichnet ..."
// when the question is painted for the first time. Benchmarks and the start-up trials wait for that
// line. Without the variable nothing is printed.
class StartupTrace
{
public:
    // First thing in main(): the clock starts here.
    static void begin();
    static void mark(const char* step);
    // Marks "erste Frage gezeichnet" when question receives its first paint event.
    static void markFirstPaint(QWidget* question);
};
