#pragma once

#include "engine/core/Color.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

// A JSON document that breaks a rule of its reader; the message names the file, the JSON path
// and the rule, e.g. "catalog.json: cases[2].free: must be true or false, not 3".
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses JSON text, nested at most 64 levels; throws DocumentError naming `fileLabel`.
nlohmann::json ParseJsonDocument(std::string_view text, const std::string& fileLabel);

// The JSON value, shortened for a message.
std::string DescribeJson(const nlohmann::json& value);

// Parses a document whose top level must be an object, as every settings file of the game's is;
// throws DocumentError naming `fileLabel` otherwise.
nlohmann::json ParseJsonObject(std::string_view text, const std::string& fileLabel);

// A value of a document with its JSON path: typed reads that fail with a DocumentError saying
// where and why.
class JsonNode {
public:
    JsonNode(const nlohmann::json& json, std::string jsonPath, const std::string& file)
        : value(json), path(std::move(jsonPath)), fileLabel(&file) {}

    [[noreturn]] void Fail(const std::string& rule) const;

    // The member `key` of an object; missing is an error.
    JsonNode operator[](const char* key) const;
    std::size_t Size() const;
    JsonNode At(std::size_t index) const;

    std::string String() const;
    bool Bool() const;
    // A number that fits a 32-bit float.
    float Float() const;
    // A whole number that fits a 32-bit signed integer.
    int Int() const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] from 0 to 1.
    Engine::Color Color() const;
    // The position of the string among `names`.
    int Choice(std::initializer_list<const char*> names) const;

    const nlohmann::json& value;
    const std::string path;

private:
    const nlohmann::json& ArrayValue() const;

    const std::string* fileLabel;
};
