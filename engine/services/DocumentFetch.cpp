/*
 * Turns an address into a document or an error, choosing by its prefix between an HTTP GET and a
 * local read. Both paths enforce the same byte cap and report failures in the result's error text.
 * The HTTP path also keeps the status when the server answered with something other than 200.
 */
#include "engine/services/DocumentFetch.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr std::string_view kHttp = "http://";

FetchResult ReadLocalFile(const std::string& path, std::size_t maxBytes) {
    // Opening at the end makes tellg the file's size, so the cap is checked before any memory is
    // taken; the seek back to 0 must come before the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {.error = "cannot read '" + path + "'"};
    const std::streamoff size = in.tellg();
    if (size < 0) return {.error = "cannot read '" + path + "'"};
    if (static_cast<std::size_t>(size) > maxBytes) {
        return {.error = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes"};
    }
    in.seekg(0);
    std::string body(static_cast<std::size_t>(size), '\0');
    in.read(body.data(), size);
    // A read that comes up short sets the fail state, so a file that shrank meanwhile is an error,
    // not a zero-padded body.
    if (!in) return {.error = "cannot read '" + path + "'"};
    return {.ok = true, .status = 200, .body = std::move(body)};
}

FetchResult FetchHttp(const FetchRequest& request) {
    std::string_view rest = std::string_view(request.address).substr(kHttp.size());
    const std::size_t slash = rest.find('/');
    const std::string hostPort(rest.substr(0, slash));
    const std::string path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    if (hostPort.empty()) return {.error = "no host in '" + request.address + "'"};

    httplib::Client client("http://" + hostPort);
    // Whole seconds and the remainder: 2.5 gives 2 s and 500000 us.
    const auto seconds = static_cast<time_t>(request.timeoutSeconds);
    const auto micros = static_cast<time_t>((request.timeoutSeconds - static_cast<double>(seconds)) * 1e6);
    client.set_connection_timeout(seconds, micros);
    client.set_read_timeout(seconds, micros);
    client.set_write_timeout(seconds, micros);
    client.set_follow_location(false);

    std::string body;
    bool tooLarge = false;
    // Returning false cancels the transfer, which also makes the result an error, so tooLarge has
    // to be tested first. A body of exactly maxBytes still passes.
    auto result = client.Get(path, httplib::Headers{}, [&](const char* data, std::size_t length) {
        if (body.size() + length > request.maxBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (tooLarge) return {.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes"};
    if (!result) return {.error = "request failed: " + httplib::to_string(result.error())};
    if (result->status != 200) {
        return {.status = result->status, .error = "status " + std::to_string(result->status)};
    }
    return {.ok = true, .status = result->status, .body = std::move(body)};
}

}  // namespace

FetchResult FetchDocument(const FetchRequest& request) {
    const std::string& address = request.address;
    if (address.empty()) return {.error = "no address"};
    if (address.starts_with(kHttp)) return FetchHttp(request);
    if (address.starts_with("https://")) return {.error = "https is not supported by this build"};
    if (address.starts_with("file:")) return ReadLocalFile(address.substr(5), request.maxBytes);
    if (address.find("://") != std::string::npos) return {.error = "unsupported address '" + address + "'"};
    return ReadLocalFile(address, request.maxBytes);
}

}  // namespace engine
