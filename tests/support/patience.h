#pragma once

// How long a test waits for something to happen: a program to print a line or to end, a window to be
// shown or activated, a dialog to come, a file to change. On a busy machine (two cores, several test
// programs and a sanitizer build at once) that can take many times longer than usual. The limit only
// ends a wait when the test fails anyway, so it is generous; a passing test never waits that long.
namespace Patience {

constexpr int limitMs = 60000;

} // namespace Patience
