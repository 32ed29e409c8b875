#pragma once

#include <QString>

// A restart of the game: the new process starts while the old one is still closing and locking its
// files. It is told so, and the old process's id, in its environment (the command line stays empty)
// and waits for the old instance's lock before it touches a data file: as long as the old process
// runs, however slowly it closes, so that the player is never left without a game.
class Restart
{
public:
    // Starts the program without arguments and without waiting for it; false when it cannot be
    // started.
    static bool start(const QString& program);
    // Whether this process was started by a restart.
    static bool isRestarted();
    // Whether the process that started this one by a restart still runs. False when it is not
    // known (a restart by an older game says only that it was one).
    static bool previousStillRuns();
    // How long a restarted game waits for the old one's lock when it cannot see that process.
    static constexpr int waitMs = 20000;

private:
    static const char* environmentName() { return "BRIMORA_RESTARTED"; }
};
