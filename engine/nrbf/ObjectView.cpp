/*
 * Turns raw message values into checked, typed views for code that walks an object graph. An
 * ObjectView is narrowed to a class, an array or a string; from a ClassView or ArrayView the
 * caller then steps to members or elements, which yield further views. Wrong kinds, class names
 * and member names come back as an Error holding a description of the object concerned, while a
 * null reference comes back as an empty optional inside a successful Result. The views hold a
 * pointer to the message and indexes into it, so the message must outlive them.
 */
#include "engine/nrbf/ObjectView.h"

namespace Engine::Nrbf {

namespace {

// Names a value for the "holds ..." part of an error. An object is described without visiting its
// members, so a graph with cycles cannot recurse here.
std::string ValueName(const Message& message, Value value) {
    switch (value.Kind()) {
    case ValueKind::Null:
        return "null";
    case ValueKind::Primitive:
        return "a value of type " + std::string(PrimitiveTypeName(value.Type()));
    case ValueKind::Object:
        return ObjectView(message, value.Object()).Describe();
    default:
        return "an unresolved value";
    }
}

} // namespace

std::string ObjectView::Describe() const {
    std::string text;
    switch (Kind()) {
    case ObjectKind::Class:
        text = "class '" + std::string(message->ClassName(message->ClassOf(index))) + "'";
        break;
    case ObjectKind::String:
        text = "string";
        break;
    case ObjectKind::Array:
        text = "array of " + message->TypeName(message->ElementType(index));
        break;
    }
    // Id 0 marks an object built in memory, which has no stream position to report. The test is
    // for nonzero rather than positive because value types read from a stream have negative ids:
    // -3 is still printed.
    if (message->Id(index) != 0) {
        text += " (object id " + std::to_string(message->Id(index)) + ", record at byte " +
                std::to_string(message->Offset(index)) + ")";
    }
    return text;
}

Result<ClassView> ObjectView::AsClass(std::string_view className) const {
    // The kind is tested first because ClassOf throws for a string or an array.
    if (Kind() != ObjectKind::Class) {
        return Error{Describe() + " is not a class instance"};
    }
    const ClassIndex type = message->ClassOf(index);
    // The match is exact and covers the name only; the library the class belongs to is not
    // compared.
    if (!className.empty() && message->ClassName(type) != className) {
        return Error{Describe() + " is not of class '" + std::string(className) + "'"};
    }
    return ClassView(*message, index, type);
}

Result<ArrayView> ObjectView::AsArray() const {
    if (Kind() != ObjectKind::Array) {
        return Error{Describe() + " is not an array"};
    }
    return ArrayView(*message, index);
}

Result<std::string_view> ObjectView::AsString() const {
    if (Kind() != ObjectKind::String) {
        return Error{Describe() + " is not a string"};
    }
    // The view points into the message's text buffer, so adding text to the message or clearing it
    // can invalidate the view.
    return message->StringOf(index);
}

Error ClassView::Mismatch(const MemberKey& member, std::string_view expected, Value found) const {
    return Error{"member '" + std::string(member.Name()) + "' of " + Describe() + " holds " +
                 ValueName(*message, found) + ", expected " + std::string(expected)};
}

Result<Value> ClassView::Get(const MemberKey& member) const {
    // A ClassIndex has meaning only within its own message, so both must match before the
    // remembered position is used. With one key over 1000 records of the same class, the first
    // call searches by name and the other 999 skip to the read below.
    if (member.cachedMessage != message || member.cachedType != type) {
        const std::optional<std::uint32_t> found = message->FindMember(type, member.name);
        if (!found) {
            return Error{Describe() + " has no member '" + std::string(member.name) + "'"};
        }
        // Reached only after a successful search, so a missing member leaves the earlier cache
        // entry intact. The key is const but these fields are mutable, so one key must not be used
        // from two threads at once.
        member.cachedMessage = message;
        member.cachedType = type;
        member.cachedIndex = *found;
    }
    // An instance's values are stored in the order of its class's members, so the position found
    // in the class also selects the value.
    return message->MemberValues(index)[member.cachedIndex];
}

Result<Value> ClassView::GetPrimitive(const MemberKey& member, PrimitiveType primitive) const {
    Result<Value> value = Get(member);
    // The type must be identical, with no widening: an Int32 member read through GetInt64 is an
    // error. A failed Get skips this test and its error is returned unchanged.
    if (value && (!value->IsPrimitive() || value->Type() != primitive)) {
        return Mismatch(member, PrimitiveTypeName(primitive), *value);
    }
    return value;
}

Result<bool> ClassView::GetBoolean(const MemberKey& member) const {
    Result<Value> value = GetPrimitive(member, PrimitiveType::Boolean);
    return value ? Result<bool>(value->AsBoolean()) : Result<bool>(value.Error());
}

Result<std::int32_t> ClassView::GetInt32(const MemberKey& member) const {
    Result<Value> value = GetPrimitive(member, PrimitiveType::Int32);
    return value ? Result<std::int32_t>(value->AsInt32()) : Result<std::int32_t>(value.Error());
}

Result<std::int64_t> ClassView::GetInt64(const MemberKey& member) const {
    Result<Value> value = GetPrimitive(member, PrimitiveType::Int64);
    return value ? Result<std::int64_t>(value->AsInt64()) : Result<std::int64_t>(value.Error());
}

Result<float> ClassView::GetSingle(const MemberKey& member) const {
    Result<Value> value = GetPrimitive(member, PrimitiveType::Single);
    return value ? Result<float>(value->AsSingle()) : Result<float>(value.Error());
}

Result<double> ClassView::GetDouble(const MemberKey& member) const {
    Result<Value> value = GetPrimitive(member, PrimitiveType::Double);
    return value ? Result<double>(value->AsDouble()) : Result<double>(value.Error());
}

// There are three outcomes: an Error for a missing member or a non-object value, an empty optional
// for null, and otherwise a view.
Result<std::optional<ObjectView>> ClassView::GetObject(const MemberKey& member) const {
    Result<Value> value = Get(member);
    if (!value) {
        return value.Error();
    }
    if (value->IsNull()) {
        return std::optional<ObjectView>();
    }
    if (!value->IsObject()) {
        return Mismatch(member, "an object", *value);
    }
    return std::optional<ObjectView>(ObjectView(*message, value->Object()));
}

Result<std::optional<std::string_view>> ClassView::GetString(const MemberKey& member) const {
    Result<std::optional<ObjectView>> object = GetObject(member);
    if (!object) {
        return object.Error();
    }
    if (!*object) {
        return std::optional<std::string_view>();
    }
    if ((*object)->Kind() != ObjectKind::String) {
        // The index is wrapped as a reference again because Mismatch describes a Value. An empty
        // string does not come here or count as null; it is returned as a present view of length
        // 0.
        return Mismatch(member, "a string", Value::Reference((*object)->Index()));
    }
    return std::optional<std::string_view>(message->StringOf((*object)->Index()));
}

Result<std::optional<ClassView>> ClassView::GetClass(const MemberKey& member,
                                                     std::string_view className) const {
    Result<std::optional<ObjectView>> object = GetObject(member);
    if (!object) {
        return object.Error();
    }
    if (!*object) {
        return std::optional<ClassView>();
    }
    Result<ClassView> view = (*object)->AsClass(className);
    if (!view) {
        // The inner error describes only the object that was found, so the member and its owner
        // are put in front of it.
        return Error{"member '" + std::string(member.Name()) + "' of " + Describe() + ": " +
                     view.Description()};
    }
    return std::optional<ClassView>(*view);
}

Result<ClassView> ClassView::GetStruct(const MemberKey& member, std::string_view className) const {
    Result<std::optional<ClassView>> view = GetClass(member, className);
    if (!view) {
        return view.Error();
    }
    // GetClass accepts null, but a struct has to be present, so null becomes an error here that
    // ends "holds null, expected a struct".
    if (!*view) {
        return Mismatch(member, "a struct", Value::Null());
    }
    // The first star opens the Result and the second the optional; both were checked above.
    return **view;
}

// Only the array kind is checked. The element type is left to the caller, who can read it from the
// view's ElementType.
Result<std::optional<ArrayView>> ClassView::GetArray(const MemberKey& member) const {
    Result<std::optional<ObjectView>> object = GetObject(member);
    if (!object) {
        return object.Error();
    }
    if (!*object) {
        return std::optional<ArrayView>();
    }
    Result<ArrayView> view = (*object)->AsArray();
    if (!view) {
        return Error{"member '" + std::string(member.Name()) + "' of " + Describe() + ": " +
                     view.Description()};
    }
    return std::optional<ArrayView>(*view);
}

Result<std::optional<ClassView>> ArrayView::ClassAt(std::uint32_t element,
                                                    std::string_view className) const {
    // An index past the end throws std::out_of_range here; only a mismatch in the data is returned
    // as an Error.
    const Value value = At(element);
    if (value.IsNull()) {
        return std::optional<ClassView>();
    }
    if (!value.IsObject()) {
        return Error{"element " + std::to_string(element) + " of " + Describe() + " holds " +
                     ValueName(*message, value) + ", expected a class instance"};
    }
    Result<ClassView> view = ObjectView(*message, value.Object()).AsClass(className);
    if (!view) {
        return Error{"element " + std::to_string(element) + " of " + Describe() + ": " +
                     view.Description()};
    }
    return std::optional<ClassView>(*view);
}

Result<std::optional<std::string_view>> ArrayView::StringAt(std::uint32_t element) const {
    const Value value = At(element);
    if (value.IsNull()) {
        return std::optional<std::string_view>();
    }
    // IsObject comes first because only an object reference has an index whose kind can be looked
    // up.
    if (!value.IsObject() || message->Kind(value.Object()) != ObjectKind::String) {
        return Error{"element " + std::to_string(element) + " of " + Describe() + " holds " +
                     ValueName(*message, value) + ", expected a string"};
    }
    return std::optional<std::string_view>(message->StringOf(value.Object()));
}

} // namespace Engine::Nrbf
