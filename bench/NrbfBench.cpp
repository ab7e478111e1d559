// Encoding and decoding a save-sized MS-NRBF graph: 100 cases of 100 skins, about 570 KB.
#include "bench/AllocationCounter.h"
#include "engine/nrbf/List.h"
#include "engine/nrbf/ObjectView.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/text/Base64.h"
#include "game/save/SaveGraph.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <vector>

using namespace Engine::Nrbf;

namespace {

constexpr int caseCount = 100;
constexpr int skinCount = 100;
constexpr std::string_view library = "Bench, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct Identifiers {
    std::vector<std::string> cases;
    // Skin s of case c is at c * skinCount + s: skin 3 of case 2 is at 203.
    std::vector<std::string> skins; // case-major
};

// Identifiers as the game makes them, or empty: the least input per object a save can have.
const Identifiers& Ids(bool empty = false) {
    // Both sets are static and made at first use, so repeated calls to BuildSave do not pay for
    // the encoding again.
    static const Identifiers none = [] {
        Identifiers made;
        made.cases.resize(caseCount);
        made.skins.resize(caseCount * skinCount);
        return made;
    }();
    if (empty) {
        return none;
    }
    static const Identifiers ids = [] {
        Identifiers made;
        for (int c = 0; c < caseCount; ++c) {
            made.cases.push_back(Engine::Text::Base64Encode("Case number " + std::to_string(c)));
            for (int s = 0; s < skinCount; ++s) {
                // The text is 22 to 24 characters long, which Base64 turns into 32 in every case;
                // BuildSave reserves 32 per skin for this.
                made.skins.push_back(Engine::Text::Base64Encode(
                    "Skin " + std::to_string(c) + "/" + std::to_string(s) + " | Factory New"));
            }
        }
        return made;
    }();
    return ids;
}

// The save graph as a caller builds it: a root with four inline sections, a list of cases, each
// with an identifier and a list of skins (identifier and count).
Message BuildSave(bool emptyIds = false) {
    const Identifiers& ids = Ids(emptyIds);
    // For 100 cases of 100 skins the reservation comes to 20416 objects, 33216 values and 327296
    // bytes of text. It depends on the number of identifiers, not their length, so it is the same
    // for empty ones.
    Message message;
    // Two objects and three values per skin, the identifiers' text, and a little for the rest.
    message.Reserve(2 * ids.skins.size() + 4 * ids.cases.size() + 16,
                    3 * ids.skins.size() + 32 * ids.cases.size() + 16,
                    32 * ids.skins.size() + 32 * ids.cases.size() + 4096);
    const SaveClasses classes = DeclareSaveClasses(message, library);

    std::vector<Value> caseItems;
    std::vector<Value> skinItems;
    for (int c = 0; c < caseCount; ++c) {
        // One vector serves all cases, so AddList must be done with the items when it returns.
        skinItems.clear();
        for (int s = 0; s < skinCount; ++s) {
            const ObjectIndex skin = message.AddObject(classes.skinRecord);
            message.SetMember(skin, 0,
                              Value::Reference(message.AddString(ids.skins[c * skinCount + s])));
            // Counts run from 0 to 6 and depend only on the position, so each run encodes the same
            // data: case 3, skin 5 gets 15 % 7 = 1.
            message.SetMember(skin, 1, Value::Int32((c * s) % 7));
            skinItems.push_back(Value::Reference(skin));
        }
        const ObjectIndex item = message.AddObject(classes.caseRecord);
        message.SetMember(item, 0, Value::Reference(message.AddString(ids.cases[c])));
        message.SetMember(item, 1,
                          Value::Reference(AddList(message, classes.skinList, skinItems, 128)));
        caseItems.push_back(Value::Reference(item));
    }
    // Members are set by number here but read by name in Walk, so the numbers must follow the
    // member order that DeclareSaveClasses gives each class. The root is made last, after the
    // cases, which is why SetRoot has to name it.
    const ObjectIndex root = message.AddObject(classes.saveData);
    const ObjectIndex ad = message.AddStruct(classes.adSection);
    const ObjectIndex audio = message.AddStruct(classes.audioSection);
    const ObjectIndex cases = message.AddStruct(classes.caseSection);
    const ObjectIndex wallet = message.AddStruct(classes.currencySection);
    message.SetMember(root, 0, Value::Single(1.0f));
    message.SetMember(root, 1, Value::Reference(ad));
    message.SetMember(root, 2, Value::Reference(audio));
    message.SetMember(root, 3, Value::Reference(cases));
    message.SetMember(root, 4, Value::Reference(wallet));
    message.SetMember(audio, 0, Value::Boolean(true));
    message.SetMember(audio, 2, Value::Single(1.0f));
    message.SetMember(cases, 0,
                      Value::Reference(AddList(message, classes.caseList, caseItems, 128)));
    message.SetMember(wallet, 0, Value::Single(100000.0f));
    message.SetRoot(root);
    return message;
}

// The first call encodes both variants, whichever was asked for. The benchmarks call this before
// their loops, so that work is not timed.
const std::string& SaveBytes(bool emptyIds = false) {
    static const std::string bytes = *Writer().Write(BuildSave());
    static const std::string emptyBytes = *Writer().Write(BuildSave(true));
    return emptyIds ? emptyBytes : bytes;
}

// What a loader does with the decoded graph: every case and skin, by member name, type-checked.
// The keys live across the loops, so each name is looked up once per class.
std::int64_t Walk(const Message& message) {
    // The results are dereferenced without a check, so `message` must be a successfully decoded
    // graph of the shape BuildSave makes.
    const MemberKey uniqueId("uniqueID");
    const MemberKey skinsKey("skins");
    const MemberKey amount("amountOwned");
    std::int64_t total = 0;
    const ClassView root = *ObjectView(message, message.Root()).AsClass("SaveData");
    const ClassView cases = *root.GetStruct("caseManagerSaveData");
    const ListView caseList = *ListView::From(**cases.GetObject("casesSaveData"), "CaseSaveData");
    for (std::uint32_t c = 0; c < caseList.Count(); ++c) {
        const ClassView item = **caseList.ClassAt(c, "CaseSaveData");
        // Lengths and counts go into one sum that the caller uses, so the compiler cannot drop the
        // reads.
        total += static_cast<std::int64_t>((*item.GetString(uniqueId))->size());
        const ListView skins = *ListView::From(**item.GetObject(skinsKey), "SkinSaveData");
        for (std::uint32_t s = 0; s < skins.Count(); ++s) {
            const ClassView skin = **skins.ClassAt(s, "SkinSaveData");
            total += *skin.GetInt32(amount) +
                     static_cast<std::int64_t>((*skin.GetString(uniqueId))->size());
        }
    }
    return total;
}

// Call after the timed loop, when the iteration count is final. `bytes` is the size of one file,
// not of all iterations together.
void ReportSize(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// Peak heap use of one decode of `bytes`, beyond what was allocated before it.
void ReportPeak(benchmark::State& state, const std::string& bytes) {
    // Current use and peak start out equal, so the difference below belongs to the decode alone:
    // with 10 MB in use before and a peak of 12 MB, it reports 2 MB.
    const std::size_t before = AllocationCounter::InUse();
    AllocationCounter::ResetPeak();
    {
        const Result<Message> message = Reader().Read(std::string_view(bytes));
        benchmark::DoNotOptimize(message.Ok());
    }
    // Read before the counters are stored, since adding them may allocate too. The message is
    // already freed, but that does not lower the peak.
    const auto peak = static_cast<double>(AllocationCounter::Peak() - before);
    state.counters["peak_bytes"] = peak;
    state.counters["peak_per_file_byte"] = peak / static_cast<double>(bytes.size());
}

void BM_NrbfEncode(benchmark::State& state) {
    // Built once outside the loop, so only the writing is timed. `writer` and `out` live across
    // iterations and can reuse their storage.
    const Message message = BuildSave();
    Writer writer;
    std::string out;
    for (auto _ : state) {
        const Status status = writer.Write(message, out);
        benchmark::DoNotOptimize(status.Ok());
        benchmark::DoNotOptimize(out.data());
    }
    ReportSize(state, out.size());
}
BENCHMARK(BM_NrbfEncode)->Unit(benchmark::kMicrosecond);

void BM_NrbfBuildAndEncode(benchmark::State& state) {
    // Makes the identifiers ahead of the loop; otherwise the first iteration would pay for the
    // Base64 encoding.
    Ids();
    Writer writer;
    std::string out;
    for (auto _ : state) {
        // The message is made and destroyed in each iteration, so freeing the graph is part of the
        // time.
        const Message message = BuildSave();
        const Status status = writer.Write(message, out);
        benchmark::DoNotOptimize(status.Ok());
    }
    ReportSize(state, out.size());
}
BENCHMARK(BM_NrbfBuildAndEncode)->Unit(benchmark::kMicrosecond);

void BM_NrbfDecode(benchmark::State& state) {
    const std::string& bytes = SaveBytes();
    for (auto _ : state) {
        const Result<Message> message = Reader().Read(std::string_view(bytes));
        benchmark::DoNotOptimize(message.Ok());
    }
    ReportSize(state, bytes.size());
    // Decodes once more after the loop, so the peak measurement does not affect the timing.
    ReportPeak(state, bytes);
}
BENCHMARK(BM_NrbfDecode)->Unit(benchmark::kMicrosecond);

// Has as many cases and skins as BM_NrbfDecode but almost no identifier text, so the cost per
// object stands out, above all in peak_per_file_byte.
void BM_NrbfDecodeEmptyIdentifiers(benchmark::State& state) {
    const std::string& bytes = SaveBytes(true);
    for (auto _ : state) {
        const Result<Message> message = Reader().Read(std::string_view(bytes));
        benchmark::DoNotOptimize(message.Ok());
    }
    ReportSize(state, bytes.size());
    ReportPeak(state, bytes);
}
BENCHMARK(BM_NrbfDecodeEmptyIdentifiers)->Unit(benchmark::kMicrosecond);

void BM_NrbfDecodeAndWalk(benchmark::State& state) {
    const std::string& bytes = SaveBytes();
    for (auto _ : state) {
        const Result<Message> message = Reader().Read(std::string_view(bytes));
        // Decoding is timed along with the walk; the difference from BM_NrbfDecode is roughly the
        // cost of the walk itself.
        benchmark::DoNotOptimize(Walk(*message));
    }
    ReportSize(state, bytes.size());
}
BENCHMARK(BM_NrbfDecodeAndWalk)->Unit(benchmark::kMicrosecond);

} // namespace
