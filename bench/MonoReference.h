#pragma once

#include <string>
#include <sys/types.h>

// Mono's BinaryFormatter on a save file, as the save codec's reference: one Mono process for the
// whole benchmark run, asked for one timed encode or decode at a time.
class MonoReference {
public:
    // Loads `file` (an NRBF save) in Mono; Ready() says whether that worked.
    explicit MonoReference(const std::string& file);
    ~MonoReference();
    MonoReference(const MonoReference&) = delete;
    MonoReference& operator=(const MonoReference&) = delete;

    // Empty when running, else what is missing.
    const std::string& Problem() const { return problem; }
    // Seconds Mono took to serialize the file's graph once ("encode") or to deserialize the
    // file once ("decode"); negative when Mono did not answer.
    double Time(const char* request);

private:
    pid_t child = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string problem;
};
