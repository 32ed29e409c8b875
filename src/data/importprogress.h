#pragma once

// What the player sees of an import while it runs. The game shows a button with the percentage;
// tools and tests may show nothing.
class ImportProgress
{
public:
    virtual ~ImportProgress() = default;
    // The import starts: 0 %.
    virtual void begin() = 0;
    virtual void show(int percent) = 0;
    // The import has ended, imported or not; may come more than once.
    virtual void end() = 0;
};
