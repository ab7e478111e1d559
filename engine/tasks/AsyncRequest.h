#pragma once

namespace Engine {

// Something that completes later, such as a request to a platform service; tasks wait on it.
class AsyncRequest {
public:
    virtual ~AsyncRequest() = default;
    virtual bool IsDone() const = 0;
};

} // namespace Engine
