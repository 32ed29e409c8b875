#pragma once

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>

// A table and its memo file in one fuzzing input: a 4-byte little-endian length, that many bytes of
// the table, the rest the memo file. An input without a rest has no memo file at all.
struct TableFiles
{
    QByteArray table;
    QByteArray memo;
    bool withMemo = false;

    static TableFiles split(const uint8_t* data, size_t size)
    {
        const auto* bytes = reinterpret_cast<const char*>(data);
        if (size < 4)
            return {QByteArray(bytes, qsizetype(size)), {}, false};
        const size_t tableSize = std::min<size_t>(qFromLittleEndian<quint32>(data), size - 4);
        const size_t memoSize = size - 4 - tableSize;
        return {QByteArray(bytes + 4, qsizetype(tableSize)), QByteArray(bytes + 4 + tableSize, qsizetype(memoSize)),
                memoSize > 0};
    }
};
