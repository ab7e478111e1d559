#pragma once

#include "engine/nrbf/Message.h"
#include "engine/nrbf/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

// The Mono fixture's line format for the save graph (see tests/interop/NrbfFixture.cs): the
// tests print a decoded message in it, to compare with what Mono reads, and build messages
// from it, to compare with what Mono writes.
namespace SaveText {

inline constexpr std::string_view fixtureLibrary =
    "NrbfFixture, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The graph under the root, walked with the typed views; an error names what did not match.
Engine::Nrbf::Result<std::string> Print(const Engine::Nrbf::Message& message);

// The graph the text describes, with its classes in `library`; throws std::runtime_error on
// text the fixture would refuse.
Engine::Nrbf::Message Build(std::string_view text, std::string_view library = fixtureLibrary);

// What the fixture's read prints for a file written from `text`: the text without directives.
std::string Expected(std::string_view text);

// A Mono-written stream with the records after the root moved: grouped by class (arrays in one
// group), the groups in reverse order of first appearance, each group in its own order — so the
// class metadata still precedes its ClassWithId users while references now point forward and
// back. `message` is the stream decoded.
std::string Regroup(const Engine::Nrbf::Message& message, std::string_view bytes);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// The sample files Mono wrote (tests/data/nrbf/): each shape as SHAPE.dat, with its text as
// SHAPE.txt.
inline constexpr const char* sampleShapes[] = {"empty", "many", "unicode", "capacity"};
// The sample file of `shape` with `extension` (".dat", ".txt"), and its contents.
std::filesystem::path SamplePath(std::string_view shape, std::string_view extension);
std::string Sample(std::string_view shape, std::string_view extension);

} // namespace SaveText
