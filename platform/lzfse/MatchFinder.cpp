/*
 * Finds repeats by hashing the four bytes at a position into a bucket of earlier positions. next()
 * searches on from the end of the last match, takes the longest candidate that longestAt() offers
 * and then stretches it backwards. Positions are remembered in order and only up to the one being
 * searched, so a match always has a source before it.
 */
#include "platform/lzfse/MatchFinder.h"

#include "platform/lzfse/Alphabets.h"

#include <QtEndian>

namespace Lzfse {

namespace {

constexpr int hashBits = 15;
constexpr int shortestMatch = 4;
/// A shorter match is held back in case a longer one starts at the next byte.
constexpr int goodMatch = 40;
constexpr int farthest = alphabets[distance].largestValue();
// Marks an empty slot. Even position 0 is farthest + 1 away from it, so the distance check in
// longestAt() turns it down before any byte is read.
constexpr int nowhere = -farthest - 1;

} // namespace

MatchFinder::MatchFinder(QByteArrayView input)
    : m_input(input.data()),
      m_size(int(input.size())),
      m_buckets(1 << hashBits, {nowhere, nowhere, nowhere, nowhere}) {}

MatchFinder::Bucket &MatchFinder::bucketAt(int position) {
    // Reads four bytes, so position + 4 must not pass the end of the input; longestAt() checks
    // that before it comes here.
    return m_buckets[qFromLittleEndian<quint32>(m_input + position) * 2654435761U >> (32 - hashBits)];
}

void MatchFinder::rememberUpTo(int position) {
    for (; m_remembered < position; ++m_remembered) {
        Bucket &bucket = bucketAt(m_remembered);
        bucket = {m_remembered, bucket[0], bucket[1], bucket[2]};
    }
}

int MatchFinder::commonLength(int earlier, int position) const {
    int length = 0;
    // Compares eight bytes at a time. Read as little endian, the first byte that differs holds the
    // lowest set bit of the XOR: 16 trailing zeros mean 2 more equal bytes.
    for (; position + length + 8 <= m_size; length += 8) {
        if (const quint64 difference = qFromLittleEndian<quint64>(m_input + earlier + length) ^
                                       qFromLittleEndian<quint64>(m_input + position + length))
            return length + std::countr_zero(difference) / 8;
    }
    while (position + length < m_size && m_input[earlier + length] == m_input[position + length])
        ++length;
    return length;
}

Match MatchFinder::longestAt(int position) {
    Match best;
    if (position + shortestMatch > m_size)
        return best;
    rememberUpTo(position);
    for (const int earlier : bucketAt(position)) {
        // The bucket runs from newest to oldest, so whatever follows is farther still.
        if (position - earlier > farthest)
            break;
        if (const int length = commonLength(earlier, position); length >= shortestMatch && length > best.length)
            best = {position, length, position - earlier};
    }
    return best;
}

Match MatchFinder::next() {
    Match match;
    for (int position = m_position; position < m_size && match.length < goodMatch; ++position) {
        if (const Match found = longestAt(position); found.length > match.length)
            match = found;
        else if (match.length > 0)
            break;
    }
    // The match may not reach back into the previous one, and its source may not start before the
    // input.
    while (match.start > std::max(m_position, match.distance) &&
           m_input[match.start - 1] == m_input[match.start - 1 - match.distance]) {
        --match.start;
        ++match.length;
    }
    // Without a match the position moves to the end, so further calls also give length 0.
    m_position = match.length > 0 ? match.end() : m_size;
    return match;
}

} // namespace Lzfse
