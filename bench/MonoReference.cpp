/*
 * Keeps one child process with its input and output on two pipes. The constructor starts it, Time
 * writes one request line and waits for one answer line, and the destructor ends it. The first
 * failure is kept in `problem`, after which Time returns -1 without touching the pipes.
 */
#include "bench/MonoReference.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

MonoReference::MonoReference(const std::string& file) {
    const std::string mono = CASEROLL_MONO;
    const std::string fixture = CASEROLL_NRBF_FIXTURE;
    if (mono.empty() || fixture.empty() || !std::filesystem::exists(mono) ||
        !std::filesystem::exists(fixture)) {
        problem = "Mono (mono-mcs, mono-runtime) or its fixture program is missing: run "
                  "tools/install-deps.sh and rebuild";
        return;
    }
    int requests[2];
    int answers[2];
    if (pipe(requests) != 0 || pipe(answers) != 0) {
        problem = std::string("cannot make pipes for Mono: ") + std::strerror(errno);
        return;
    }
    child = fork();
    if (child == 0) {
        dup2(requests[0], STDIN_FILENO);
        dup2(answers[1], STDOUT_FILENO);
        // The child must not keep its own copy of the request pipe's write end, or it would never
        // see the end of its input.
        close(requests[0]);
        close(requests[1]);
        close(answers[0]);
        close(answers[1]);
        execl(mono.c_str(), mono.c_str(), fixture.c_str(), "time", file.c_str(), nullptr);
        // Reached only when execl fails. The parent learns of it in Time, as an output that ends
        // without an answer.
        _exit(127);
    }
    // With the child's ends closed here, a read ends when the child exits instead of blocking
    // forever.
    close(requests[0]);
    close(answers[1]);
    toChild = requests[1];
    fromChild = answers[0];
    if (child < 0) {
        problem = std::string("cannot start Mono: ") + std::strerror(errno);
    }
}

MonoReference::~MonoReference() {
    if (toChild >= 0) {
        close(toChild); // Mono ends at the end of its input
    }
    if (fromChild >= 0) {
        close(fromChild);
    }
    if (child > 0) {
        // Comes after closing the pipes: the child ends on that, and waiting first would hang.
        waitpid(child, nullptr, 0);
    }
}

double MonoReference::Time(const char* request) {
    if (!problem.empty()) {
        return -1;
    }
    const std::string line = std::string(request) + "\n";
    if (write(toChild, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        problem = "Mono stopped taking requests";
        return -1;
    }
    std::string answer;
    char c;
    while (read(fromChild, &c, 1) == 1 && c != '\n') {
        answer += c;
    }
    if (answer.empty()) {
        problem = "Mono gave no time for '" + std::string(request) + "' (see its error output)";
        return -1;
    }
    return std::stod(answer);
}
