/*
 * Runs an HTTP server on its own thread, answering from a map of bodies and counting the requests
 * for each name. Tests fill the map and read the counts while handlers run on the server's
 * threads, so one mutex guards both maps. The port is bound before the thread starts, so addresses
 * are valid once the constructor returns.
 */
#include "tests/engine/download/LocalServer.h"

#include <chrono>
#include <stdexcept>

#include <httplib.h>

namespace skraal::test {

LocalServer::LocalServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Get(R"(/files/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        std::lock_guard lock(mutex_);
        // Counted before the lookup, so a request that ends in 404 counts too.
        ++requests_[name];
        auto it = files_.find(name);
        if (it == files_.end()) {
            response.status = 404;
            return;
        }
        response.set_content(it->second, "application/json");
    });
    server_->Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(1000, "application/json",
                                      [this](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset == 0) sink.write("{\"bun", 5);
                                          // 1200 waits of 25 ms make 30 s; the flag ends them
                                          // early when the server closes.
                                          for (int i = 0; i < 1200 && !stopping_; ++i)
                                              std::this_thread::sleep_for(std::chrono::milliseconds(25));
                                          return false;
                                      });
    });
    server_->Get("/drop", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(1000, "application/json",
                                      [](size_t offset, size_t, httplib::DataSink& sink) {
                                          // The first call sends 500 of the promised 1000 bytes;
                                          // the next starts at offset 500 and gives up, which
                                          // closes the connection.
                                          if (offset > 0) return false;
                                          const std::string half(500, ' ');
                                          sink.write(half.data(), half.size());
                                          return true;
                                      });
    });
    server_->Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        // The body is a well-formed bundle, so only the status tells a client to refuse it.
        response.set_content("{\"bundle\": \"Error\"}", "application/json");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server could not bind to 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits up to about 5 s until the server listens, so the first request finds it ready.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServer::~LocalServer() {
    // Set before stopping, so that a stalled handler ends and join doesn't wait for it.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

std::string LocalServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalServer::serve(const std::string& name, std::string body) {
    std::lock_guard lock(mutex_);
    files_[name] = std::move(body);
}

int LocalServer::requests(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(name);
    return it == requests_.end() ? 0 : it->second;
}

}  // namespace skraal::test
