// SPDX-License-Identifier: MIT
#include "service/common/HttpServing.h"

#include "cli/Command.h"

#include <httplib.h>

#include <csignal>
#include <sys/socket.h>
#include <exception>
#include <mutex>
#include <ostream>
#include <pthread.h>
#include <thread>

namespace velmora::service {

namespace {

// Puts operations that know nothing of HTTP behind POST routes with JSON answers, and runs the
// server until a signal stops it. configureServer sets the limits and handlers and postOperation
// adds the routes; both belong before serveUntilSignal, which binds the port and blocks. Answers
// of operations, bare refusals of the HTTP layer and exceptions all leave through answerJson, so
// they share one format. The log stream is held by reference and must outlive the server.
const char* refusalReason(int status)
{
    switch (status) {
    case 400:
        return "bad request";
    case 404:
        return "no such operation";
    case 405:
        return "method not allowed";
    case 413:
        return "request body too large";
    case 414:
        return "request address too long";
    default:
        return "request refused";
    }
}

} // namespace

void answerJson(httplib::Response& response, int status, const nlohmann::ordered_json& body)
{
    response.status = status;
    // With `replace`, invalid UTF-8 in a text becomes the replacement character; the default would
    // make dump throw while the answer is being written. The indent of -1 keeps the JSON on one
    // line.
    response.set_content(body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

// The status is repeated in the body, so 404 gives {"code": 404, "error": "..."} and a client can
// read it from the JSON alone.
nlohmann::ordered_json errorBody(int status, const std::string& message)
{
    return {{"code", status}, {"error", message}};
}

void postOperation(httplib::Server& server, const std::string& path, Operation operation)
{
    server.Post(path, [operation = std::move(operation)](const httplib::Request& request,
                                                         httplib::Response& response) {
        // The header values are kept in named strings for the length of the call; an operation
        // must not hold on to views of them or of the body after it returns.
        const std::string authorization = request.get_header_value("Authorization");
        const std::string contentType = request.get_header_value("Content-Type");
        const ApiAnswer answer = operation({authorization, contentType, request.body});
        answerJson(response, answer.status, answer.body);
    });
    // Without these handlers the library would answer 404 for a known path asked with another
    // method. The Allow header names the one that works.
    const auto notAllowed = [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Allow", "POST");
        answerJson(response, 405, errorBody(405, "use POST"));
    };
    server.Get(path, notAllowed);
    server.Put(path, notAllowed);
    server.Delete(path, notAllowed);
    server.Patch(path, notAllowed);
}

void configureServer(httplib::Server& server, std::size_t maxBodyBytes, std::ostream& log)
{
    // A larger body is refused by the library with 413, before an operation sees it.
    server.set_payload_max_length(maxBodyBytes);
    // The library's default also sets SO_REUSEPORT, which would let a second server share a busy port
    // silently instead of failing to start.
    server.set_socket_options([](socket_t socket) {
        int yes = 1;
        // Lets a restarted server bind its port while connections of the previous run are still in
        // TIME_WAIT.
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            // Our own handlers fill their refusals; only the HTTP layer's bare ones get a body here.
            if (!response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            answerJson(response, response.status, errorBody(response.status, refusalReason(response.status)));
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Catches what an operation throws: the details go to the log only, and the client gets a
    // plain 500.
    server.set_exception_handler(
        [&log](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
            std::string what = "unknown error";
            // An exception_ptr can be looked into only by throwing it again. Anything not derived
            // from std::exception keeps the text "unknown error".
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            static std::mutex logMutex;
            {
                std::lock_guard lock(logMutex);
                log << "error in " << request.method << " " << request.path << ": " << what << std::endl;
            }
            answerJson(response, 500, errorBody(500, "internal error"));
        });
    server.set_logger([&log](const httplib::Request& request, const httplib::Response& response) {
        static std::mutex logMutex;
        std::lock_guard lock(logMutex);
        log << request.method << " " << request.path << " " << response.status << std::endl;
    });
}

int serveUntilSignal(httplib::Server& server, const ListenAddress& address, std::ostream& out,
                     std::ostream& err)
{
    // The signals are taken by one waiting thread, so they must be blocked before any other thread
    // (the server's workers) exists.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit this mask when they start, so the signals stay pending for sigwait instead
    // of ending the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    int port = address.port;
    // Port 0 asks the system for a free port. Both ways of binding mark failure by setting `port`
    // to 0, so a single test below covers them.
    if (port == 0) {
        port = server.bind_to_any_port(address.host);
        if (port < 0)
            port = 0;
    } else if (!server.bind_to_port(address.host, port)) {
        port = 0;
    }
    if (port == 0) {
        err << "cannot listen on " << address.host << ":" << address.port << "\n";
        return cli::ExitFailure;
    }
    const bool ipv6 = address.host.find(':') != std::string::npos;
    out << "listening on http://" << (ipv6 ? "[" + address.host + "]" : address.host) << ":" << port
        << std::endl;

    // Sleeps until SIGINT or SIGTERM arrives, then stops the server, which makes listen_after_bind
    // below return.
    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    // Blocks here while the server runs.
    const bool served = server.listen_after_bind();
    // listen_after_bind also returns on its own errors: wake the waiter so that it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // Destroying a thread that was not joined would terminate the process, so this must come
    // before either return.
    waiter.join();
    if (!served) {
        err << "the server stopped on an error\n";
        return cli::ExitFailure;
    }
    return cli::ExitSuccess;
}

} // namespace velmora::service
