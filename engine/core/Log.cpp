/*
 * Hands each line to the sinks in the order they were attached, through plain pointers the log
 * does not own.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

Log::Log() : sinks(std::make_shared<std::vector<LogSink*>>()) {}

void Log::Write(std::string_view line) const {
    for (LogSink* sink : *sinks) {
        sink->Write(line);
    }
}

void Log::AddSink(LogSink& sink) {
    sinks->push_back(&sink);
}

void Log::RemoveSink(LogSink& sink) {
    std::erase(*sinks, &sink);
}

void StderrLogSink::Write(std::string_view line) {
    // A string_view need not end in a zero byte, so the precision bounds the read.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool MemoryLogSink::Contains(std::string_view line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace Engine
