#pragma once

class Database;
class DataFileLock;

// The game's tables as a feature reaches them: the work areas, and the lock byte of the data files.
struct TableAccess
{
    Database* database = nullptr;
    const DataFileLock* lock = nullptr;
};
