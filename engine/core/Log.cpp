#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}
} // namespace

void Log::Write(std::string_view line) {
    for (LogSink* sink : Sinks()) {
        sink->Write(line);
    }
}

void Log::AddSink(LogSink& sink) {
    Sinks().push_back(&sink);
}

void Log::RemoveSink(LogSink& sink) {
    std::erase(Sinks(), &sink);
}

void StderrLogSink::Write(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool MemoryLogSink::Contains(std::string_view line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace Engine
