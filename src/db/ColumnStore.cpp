#include "db/ColumnStore.h"

#include "db/TableError.h"

#include <QHashFunctions>

#include <limits>

namespace {
// Repeats are looked for while at least one text in this many is a repeat.
const int kInterningTrial = 256;

template <typename T> void Grow(std::vector<T>& values, int row, int reserved) {
    if (row < int(values.size()))
        return;
    if (values.empty() && reserved > 0)
        values.reserve(reserved);
    // Loading fills row after row: one more cell, without a call into the library's general resize.
    if (row == int(values.size()))
        values.push_back(T{});
    else
        values.resize(row + 1);
}
// Gives back room a load reserved beyond what it read, where that is much: a shrink copies the whole
// column into a new block beside the old one, and room never written costs no memory anyway.
template <typename T> void ShrinkIfWasteful(std::vector<T>& values) {
    if (values.capacity() - values.size() > values.capacity() / 2)
        values.shrink_to_fit();
}
} // namespace

void ColumnStore::Reserve(int rows) {
    reserved_ = rows;
    nulls_.reserve(rows);
    if (!nums_.empty())
        nums_.reserve(rows);
    if (!wideNums_.empty())
        wideNums_.reserve(rows);
    if (!reals_.empty())
        reals_.reserve(rows);
    if (!textIds_.empty())
        textIds_.reserve(rows);
}

void ColumnStore::AppendRow() {
    nulls_.push_back(true);
    ++rows_;
}

void ColumnStore::SetNull(int row) {
    nulls_[row] = true;
    if (row < int(nums_.size()))
        nums_[row] = 0;
    if (row < int(wideNums_.size()))
        wideNums_[row] = 0;
    if (row < int(reals_.size()))
        reals_[row] = 0;
    if (row < int(textIds_.size()))
        textIds_[row] = 0;
}

void ColumnStore::SetNum(int row, qint64 value) {
    nulls_[row] = false;
    if (!wide_ &&
        (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())) {
        wideNums_.assign(nums_.begin(), nums_.end());
        nums_ = {};
        wide_ = true;
    }
    if (wide_) {
        if (value != 0 || row < int(wideNums_.size())) {
            Grow(wideNums_, row, reserved_);
            wideNums_[row] = value;
        }
        return;
    }
    if (value != 0 || row < int(nums_.size())) {
        Grow(nums_, row, reserved_);
        nums_[row] = qint32(value);
    }
}

void ColumnStore::SetReal(int row, double value) {
    nulls_[row] = false;
    Grow(reals_, row, reserved_);
    reals_[row] = value;
}

void ColumnStore::SetText(int row, const QString& text) {
    SetTextUtf8(row, text.toUtf8());
}

void ColumnStore::SetTextUtf8(int row, QByteArrayView utf8) {
    nulls_[row] = utf8.isEmpty();
    if (utf8.isEmpty()) {
        if (row < int(textIds_.size()))
            textIds_[row] = 0;
        return;
    }
    // Rows arrive month by month and category by category: most often the text is the one above.
    const quint32 above = row > 0 && row - 1 < int(textIds_.size()) ? textIds_[row - 1] : 0;
    const QUtf8StringView aboveText = TextView(row > 0 ? row - 1 : 0);
    const quint32 id =
        above != 0 && QByteArrayView(aboveText.data(), aboveText.size()) == utf8 ? above : Intern(utf8);
    Grow(textIds_, row, reserved_);
    textIds_[row] = id;
    // Edits leave the texts they replace behind; once those could outnumber the cells, drop them.
    if (ends_.size() > size_t(2 * rows_ + 1024) && ends_.size() > 2 * size_t(entriesAtCompact_))
        Compact();
}

quint32 ColumnStore::Intern(QByteArrayView utf8) {
    size_t hash = 0;
    if (interning_) {
        hash = qHash(utf8);
        const auto it = seen_.find(hash);
        ++lookups_;
        if (it != seen_.end()) {
            const quint32 id = it->second;
            if (QByteArrayView(arena_.data() + ends_[id] - Length(id), Length(id)) == utf8) {
                ++repeats_;
                return id;
            }
        }
        // Columns of texts that are nearly all different (file names, titles) are not worth the map.
        if (lookups_ == kInterningTrial && repeats_ * 2 < lookups_) {
            interning_ = false;
            seen_ = {};
            // Nearly a text a row from here on: while loading, room for the rows still to come at a
            // quarter over the bytes a row so far, so that the column's texts are not copied at every
            // doubling (room never written costs no memory).
            if (reserved_ > rows_ && rows_ > 0) {
                const size_t perRow = arena_.size() / size_t(rows_) + 1;
                arena_.reserve(arena_.size() + perRow * size_t(reserved_ - rows_) * 5 / 4);
                ends_.reserve(ends_.size() + size_t(reserved_ - rows_));
            }
        }
    }
    const size_t end = arena_.size() + size_t(utf8.size());
    if (end > std::numeric_limits<quint32>::max())
        throw TableError(QStringLiteral("Too much text in one column"));
    arena_.insert(arena_.end(), utf8.begin(), utf8.end());
    ends_.push_back(quint32(end));
    const quint32 id = quint32(ends_.size() - 1);
    if (interning_)
        seen_[hash] = id;
    return id;
}

void ColumnStore::Compact() {
    std::vector<char> arena;
    std::vector<quint32> ends{0};
    std::unordered_map<quint32, quint32> renumbered;
    for (quint32& id : textIds_) {
        if (id == 0)
            continue;
        auto [it, added] = renumbered.try_emplace(id, quint32(ends.size()));
        if (added) {
            const char* p = arena_.data() + ends_[id] - Length(id);
            arena.insert(arena.end(), p, p + Length(id));
            ends.push_back(quint32(arena.size()));
        }
        id = it->second;
    }
    arena_ = std::move(arena);
    ends_ = std::move(ends);
    seen_.clear();
    if (interning_) {
        for (quint32 id = 1; id < ends_.size(); ++id)
            seen_[qHash(QByteArrayView(arena_.data() + ends_[id] - Length(id), Length(id)))] = id;
    }
    entriesAtCompact_ = quint32(ends_.size());
}

void ColumnStore::Squeeze() {
    ShrinkIfWasteful(nums_);
    ShrinkIfWasteful(wideNums_);
    ShrinkIfWasteful(reals_);
    ShrinkIfWasteful(textIds_);
    ShrinkIfWasteful(arena_);
    ShrinkIfWasteful(ends_);
}
