#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Receives every line written to the log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

// The engine log: plain lines with no level or prefix, handed to every registered sink.
class Log {
public:
    static void Write(std::string_view line);
    static void AddSink(LogSink& sink);
    static void RemoveSink(LogSink& sink);
};

// Writes each line to standard error.
class StderrLogSink : public LogSink {
public:
    void Write(std::string_view line) override;
};

// Keeps every line written while it exists; tests read `lines`.
class MemoryLogSink : public LogSink {
public:
    MemoryLogSink() { Log::AddSink(*this); }
    ~MemoryLogSink() override { Log::RemoveSink(*this); }
    MemoryLogSink(const MemoryLogSink&) = delete;
    MemoryLogSink& operator=(const MemoryLogSink&) = delete;

    void Write(std::string_view line) override { lines.emplace_back(line); }
    bool Contains(std::string_view line) const;

    std::vector<std::string> lines;
};

} // namespace Engine
