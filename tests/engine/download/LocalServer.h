#pragma once
// An HTTP server on 127.0.0.1 for the download tests: serves the files it is given and, on its own
// paths, misbehaves as real servers do (a stall, a connection dropped half-way, 404, 500).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace skraal::test {

class LocalServer {
  public:
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // The address of a path on this server ("/files/a.json" -> "http://127.0.0.1:PORT/files/a.json").
    std::string address(const std::string& path) const;
    // Served under /files/<name>.
    void serve(const std::string& name, std::string body);
    // How often /files/<name> was asked for.
    int requests(const std::string& name) const;

    // Misbehaving paths: "/stall" sends a few bytes and then nothing for 30 s; "/drop" promises 1000 bytes
    // and closes after 500; "/status/404", "/status/500" answer with that status.

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> requests_;
};

}  // namespace skraal::test
