#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

// Sort keys for a collation that can only compare two texts (the browser's Intl.Collator has no
// sort keys): every text asked about is placed among those asked about before, and gets a key
// between its neighbours' keys that never changes afterwards. Texts that compare equal share a
// key. Keys are short byte strings for the game's few hundred names; the table keeps every
// distinct text it was asked about.
class SortKeyTable {
public:
    using Compare = std::function<int(std::string_view, std::string_view)>;

    explicit SortKeyTable(Compare compare) : compare(std::move(compare)) {}

    // Bytes whose order under std::string's operator< is the order of `compare`.
    const std::string& KeyOf(std::string_view text);

    std::size_t Size() const { return entries.size(); }

    // A key strictly between `low` and `high` (empty: no bound on that side), ending in a byte
    // that is not zero, as every key does, so that there is always room between two keys.
    static std::string KeyBetween(std::string_view low, std::string_view high);

private:
    struct Entry {
        std::string text;
        std::string key;
    };
    Compare compare;
    // In collation order, one entry for each set of texts that compare equal.
    std::vector<Entry> entries;
};

} // namespace Engine::Text
