#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/WeakRef.h"

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

// Lists, once, the references a class holds, in its public section:
//     ENGINE_REFERENCES(icon, label, onClick)
// A reference is a WeakRef, a record that lists its own (a struct with ENGINE_REFERENCES), a list
// of either, or a handler list. Copying a subtree points every one of them into the copy, and
// Component::ListReferences reports them by name; nothing else repeats the list.
#define ENGINE_REFERENCES(...)                                                                     \
    auto References() {                                                                            \
        return std::tie(__VA_ARGS__);                                                              \
    }                                                                                              \
    static constexpr std::string_view ReferenceNames() {                                           \
        return #__VA_ARGS__;                                                                       \
    }

// Marks a listed reference that may be empty once the scene is built, one the component sets
// itself as it runs: ENGINE_REFERENCES(icon, ENGINE_OPTIONAL_REFERENCE(lastWinner)).
#define ENGINE_OPTIONAL_REFERENCE(reference) reference

namespace Engine {

// One declared reference as it stands: its name ("icon", "uiObjects[2].navigationGameObject"),
// what it points at (null when empty), whether it is a field of its own rather than an element
// of a list or a record, and whether it may be empty once the scene is built.
struct DeclaredReference {
    std::string name;
    const Lifetime* target = nullptr;
    bool field = false;
    bool optional = false;
};

template <class T> struct IsWeakRef : std::false_type {};
template <class T> struct IsWeakRef<WeakRef<T>> : std::true_type {};

template <class T>
concept HasReferences = requires(T& value) {
    value.References();
    T::ReferenceNames();
};

namespace Detail {

template <class C, class M> C DeclaringClass(M C::*);

// The names of ENGINE_REFERENCES's arguments, in order, as written.
std::vector<std::string_view> SplitNames(std::string_view names);
// The name inside ENGINE_OPTIONAL_REFERENCE(...); empty when `written` is not marked.
std::string_view OptionalName(std::string_view written);

// A path that is not built: copying needs no names.
struct NoName {
    NoName Field(std::string_view) const { return {}; }
    NoName Element(int) const { return {}; }
};
struct PathName {
    std::string text;
    bool optional = false;
    PathName Field(std::string_view written) const {
        const std::string_view marked = OptionalName(written);
        const std::string name(marked.empty() ? written : marked);
        return {text.empty() ? name : text + "." + name, optional || !marked.empty()};
    }
    PathName Element(int index) const {
        return {text + "[" + std::to_string(index) + "]", optional};
    }
};

template <class T>
concept IndexedList = requires(T& list, const T& view) {
    list.Count();
    list.Set(0, view[0]);
};
template <class T>
concept MutableRange = requires(T& range) {
    range.begin();
    range.end();
    *range.begin() = *range.begin();
};

template <class T, class Name, class Visit>
void VisitDeclared(T& owner, const Name& path, bool field, Visit& visit);

template <class T, class Name, class Visit>
void VisitReference(T& reference, const Name& path, bool field, Visit& visit) {
    if constexpr (IsWeakRef<T>::value) {
        visit(reference, path, field);
    } else if constexpr (HasReferences<T>) {
        VisitDeclared(reference, path, false, visit);
    } else if constexpr (IndexedList<T>) {
        for (int i = 0; i < reference.Count(); ++i) {
            auto element = reference[i];
            VisitReference(element, path.Element(i), false, visit);
            if constexpr (Visit::writes) {
                reference.Set(i, element);
            }
        }
    } else if constexpr (MutableRange<T>) {
        int i = 0;
        for (auto& element : reference) {
            VisitReference(element, path.Element(i++), false, visit);
        }
    } else {
        static_assert(IsWeakRef<T>::value, "ENGINE_REFERENCES names something that holds none");
    }
}

template <class T, class Name, class Visit>
void VisitDeclared(T& owner, const Name& path, bool field, Visit& visit) {
    if constexpr (std::is_same_v<Name, NoName>) {
        std::apply(
            [&](auto&... reference) { (VisitReference(reference, path, field, visit), ...); },
            owner.References());
    } else {
        const std::vector<std::string_view> names = SplitNames(T::ReferenceNames());
        std::size_t index = 0;
        std::apply(
            [&](auto&... reference) {
                (VisitReference(reference, path.Field(names[index++]), field, visit), ...);
            },
            owner.References());
    }
}

template <class Map> struct RemapVisit {
    static constexpr bool writes = true;
    const Map& map;
    template <class T> void operator()(WeakRef<T>& reference, const NoName&, bool) const {
        map.Remap(reference);
    }
};

struct ListVisit {
    static constexpr bool writes = false;
    std::vector<DeclaredReference>& found;
    template <class T> void operator()(WeakRef<T>& reference, const PathName& path, bool field) {
        const Lifetime* target = nullptr;
        if (T* object = reference.Get()) {
            target = object;
        }
        found.push_back({path.text, target, field, path.optional});
    }
};

} // namespace Detail

// Whether T itself declares references (not only a base class of it).
template <class T>
concept DeclaresOwnReferences =
    HasReferences<T> && std::is_same_v<decltype(Detail::DeclaringClass(&T::References)), T>;

// Points every reference `owner` declares into a copied subtree, through `map` (a CopyMap).
template <class T, class Map> void RemapDeclared(T& owner, const Map& map) {
    Detail::RemapVisit<Map> visit{map};
    Detail::VisitDeclared(owner, Detail::NoName{}, true, visit);
}

// Appends every reference `owner` declares, by name, to `found`.
template <class T> void ListDeclared(const T& owner, std::vector<DeclaredReference>& found) {
    Detail::ListVisit visit{found};
    Detail::VisitDeclared(const_cast<T&>(owner), Detail::PathName{}, true, visit);
}

} // namespace Engine
