// Cost of the text of the additional information box for long memos (best of a few runs).
// Prints one figure per line:
//   zusatzinfo_words_1mb_ms      a 1 MB memo of words and blanks
//   zusatzinfo_nobreak_1mb_ms    a 1 MB memo without a blank (every line cut inside a word)
//   zusatzinfo_lines_1mb_ms      a 1 MB memo of short paragraphs, one per line break
#include "game/zusatzinfotext.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kRepeats = 5;
constexpr int kMegabyte = 1024 * 1024;

qsizetype sink;

double bestMilliseconds(const QString& memo)
{
    double best = 1e300;
    for (int r = 0; r < kRepeats; ++r) {
        const auto start = std::chrono::steady_clock::now();
        sink = ZusatzinfoText::text(QStringLiteral("Geschichte"), memo).size();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

} // namespace

int main()
{
    const QString words = QStringLiteral("Die Zugspitze ist 2962 Meter hoch. ").repeated(kMegabyte / 35);
    const QString noBreak(kMegabyte, QLatin1Char('m'));
    const QString lines = QStringLiteral("Eine Zeile.\r\n").repeated(kMegabyte / 13);
    std::printf("zusatzinfo_words_1mb_ms %.2f\n", bestMilliseconds(words));
    std::printf("zusatzinfo_nobreak_1mb_ms %.2f\n", bestMilliseconds(noBreak));
    std::printf("zusatzinfo_lines_1mb_ms %.2f\n", bestMilliseconds(lines));
    return 0;
}
