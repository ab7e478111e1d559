#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Receives every line written to the log it is attached to.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
};

// A log: plain lines with no level or prefix, handed to every sink attached to it. Each platform
// holds one (a new log has no sink). A log is a handle: its copies share the sinks, so a scene or
// a backend keeps writing to the log it was given however the platform holding it is moved.
class Log {
public:
    Log();
    // A move copies as well: no log is ever left without its sinks.
    Log(const Log&) = default;
    Log& operator=(const Log&) = default;

    void Write(std::string_view line) const;
    void AddSink(LogSink& sink);
    void RemoveSink(LogSink& sink);

private:
    std::shared_ptr<std::vector<LogSink*>> sinks;
};

// Writes each line to standard error.
class StderrLogSink : public LogSink {
public:
    void Write(std::string_view line) override;
};

// Keeps every line written to `log` while it exists; tests read `lines`.
class MemoryLogSink : public LogSink {
public:
    explicit MemoryLogSink(Log log) : log(std::move(log)) { this->log.AddSink(*this); }
    ~MemoryLogSink() override { log.RemoveSink(*this); }
    MemoryLogSink(const MemoryLogSink&) = delete;
    MemoryLogSink& operator=(const MemoryLogSink&) = delete;

    void Write(std::string_view line) override { lines.emplace_back(line); }
    bool Contains(std::string_view line) const;

    std::vector<std::string> lines;

private:
    Log log;
};

} // namespace Engine
