#pragma once

#include "engine/files/Files.h"

#include <filesystem>

// Makes every step `step` on a file named `name` (any folder) fail with `error` while it lives,
// as a full disk (ENOSPC), a failing disk (EIO) or a folder in the way (EISDIR) would.
class FailingWrites {
public:
    FailingWrites(std::filesystem::path name, Engine::Files::WriteStep step, int error) {
        Engine::Files::SetWriteFailure(
            [name = std::move(name), step, error, this](const std::filesystem::path& file,
                                                        Engine::Files::WriteStep at) {
                if (at != step || file.filename() != name) {
                    return 0;
                }
                ++failed;
                return error;
            });
    }
    ~FailingWrites() { Engine::Files::SetWriteFailure({}); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // How many steps were made to fail.
    int failed = 0;
};
