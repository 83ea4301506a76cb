#pragma once

#include <QByteArray>

#include <array>
#include <vector>

namespace Lzfse {

struct Match {
    int start = 0;
    int length = 0;
    int distance = 0;

    int end() const { return start + length; }
};

/// Walks through the input once and finds the stretches that repeat earlier ones.
class MatchFinder {
public:
    explicit MatchFinder(QByteArrayView input);

    /// The first match after the last one. Its length is 0 when there is no more.
    Match next();

private:
    /// The latest positions whose first bytes have the same hash, newest first.
    using Bucket = std::array<int, 4>;

    Bucket &bucketAt(int position);
    void rememberUpTo(int position);
    int commonLength(int earlier, int position) const;
    Match longestAt(int position);

    const char *m_input;
    int m_size;
    std::vector<Bucket> m_buckets;
    int m_remembered = 0;
    int m_position = 0;
};

} // namespace Lzfse
