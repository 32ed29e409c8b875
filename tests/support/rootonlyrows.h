#pragma once

// Some test rows need root: a small tmpfs mounted for a full disk, a data folder at the file
// system's root. ctest runs them in an entry of their own (NAME_root), which shows as skipped where
// they cannot run, instead of skipping them quietly among the rows that passed.
// BRIMORA_ROOT_ROWS=only keeps just those rows, =none all others; unset, everything runs.
class RootOnlyRows
{
public:
    static bool wanted(bool needsRoot);
};
