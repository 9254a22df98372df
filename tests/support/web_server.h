#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A real web server on a free port of the loopback interface.
class WebServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> parameters;  // of the query or the form, decoded
        std::string body;
        std::multimap<std::string, std::string> headers = {};
    };
    struct Reply {
        int status = 200;
        std::string body = {};
        std::string location = {};  // for a redirect
    };
    // Runs on the server's threads.
    using Answer = std::function<Reply(const Request&)>;

    explicit WebServer(Answer answer);
    // Gives every request the same reply.
    explicit WebServer(Reply reply);
    ~WebServer();

    // "http://127.0.0.1:PORT" and the path.
    std::string Address(const std::string& path = {}) const;
    std::vector<Request> Requests() const;

private:
    struct Running;
    std::unique_ptr<Running> running;
};

}  // namespace test
