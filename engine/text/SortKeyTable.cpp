#include "engine/text/SortKeyTable.h"

#include <algorithm>

namespace Engine::Text {

std::string SortKeyTable::KeyBetween(std::string_view low, std::string_view high) {
    std::string key;
    bool bounded = !high.empty();
    // Without a neighbour on one side the key goes one step from the other: texts met in
    // ascending or descending order (sorted catalogs) keep short keys for a long while.
    const bool first = low.empty();
    for (std::size_t i = 0;; ++i) {
        const int below = i < low.size() ? static_cast<unsigned char>(low[i]) : 0;
        const int above = bounded ? static_cast<unsigned char>(high[i]) : 256;
        if (above - below >= 2) {
            int chosen = (below + above) / 2;
            if (!bounded) {
                chosen = first ? 255 : below + 1;
            } else if (first) {
                chosen = above - 1;
            }
            key += static_cast<char>(chosen);
            return key;
        }
        key += static_cast<char>(below);
        // A step of one: from here on `key` is below `high` already, so only `low` bounds it.
        if (above - below == 1) {
            bounded = false;
        }
    }
}

const std::string& SortKeyTable::KeyOf(std::string_view text) {
    auto place = std::lower_bound(entries.begin(), entries.end(), text,
                                  [this](const Entry& entry, std::string_view wanted) {
                                      return compare(entry.text, wanted) < 0;
                                  });
    if (place != entries.end() && compare(place->text, text) == 0) {
        return place->key;
    }
    const std::string low = place == entries.begin() ? std::string() : std::prev(place)->key;
    const std::string high = place == entries.end() ? std::string() : place->key;
    // The first key sits in the middle, leaving room on both sides.
    std::string key = entries.empty() ? std::string(1, '\x80') : KeyBetween(low, high);
    return entries.insert(place, Entry{std::string(text), std::move(key)})->key;
}

} // namespace Engine::Text
