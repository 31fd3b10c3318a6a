#pragma once
// Fetches one text document from an address: "http://host[:port]/path" over HTTP with a timeout, or a
// local file ("file:PATH" or a bare path). Blocking; stand-ins call it on their worker. Bodies above the
// size cap are refused while they arrive, so a huge answer costs neither the memory nor the wait.
// HTTPS is refused: this build carries no certificate store it could check a server against.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct FetchRequest {
    std::string address;
    double timeoutSeconds = 5.0;         // connect, read and write, each
    std::size_t maxBytes = 1024 * 1024;  // longer bodies are refused
};

struct FetchResult {
    bool ok = false;
    int status = 0;          // HTTP status; 200 for a file read
    std::string body = {};   // the document when ok
    std::string error = {};  // why not, when not ok
};

FetchResult FetchDocument(const FetchRequest& request);

}  // namespace engine
