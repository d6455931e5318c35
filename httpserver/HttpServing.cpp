// SPDX-License-Identifier: MIT
#include "httpserver/HttpServing.h"

#include "cli/Command.h"

#include <csignal>
#include <ostream>
#include <pthread.h>
#include <thread>

namespace velmora::http {

// Connects JSON operations to the server and runs it until a signal ends it. postOperation() wraps
// an operation in a handler that passes it parts of the request and sends its answer through
// jsonResponse(). serveUntilSignal() blocks its caller in the event loop while a second thread
// waits for the signal, so routes are registered before it.
HttpResponse jsonResponse(int status, const nlohmann::ordered_json& body)
{
    // Invalid UTF-8 in a string becomes U+FFFD; with the default error handler dump() would throw.
    return {status,
            "application/json; charset=utf-8",
            body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
            {}};
}

nlohmann::ordered_json errorBody(int status, const std::string& message)
{
    return {{"code", status}, {"error", message}};
}

void postOperation(HttpServer& server, const std::string& path, Operation operation)
{
    server.handle("POST", path, [operation = std::move(operation)](const HttpRequest& request) {
        const ApiAnswer answer = operation(
            {request.header("Authorization"), request.header("Content-Type"), request.body, request.peer});
        return jsonResponse(answer.status, answer.body);
    });
}

int serveUntilSignal(HttpServer& server, const ListenAddress& address, std::ostream& out, std::ostream& err)
{
    // The signals are taken by one waiting thread, so they must be blocked before it exists.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A signal that arrives before the waiter runs stays pending until sigwait() takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const int port = server.listen(address);
    if (port == 0) {
        err << "cannot listen on " << address.host << ":" << address.port << "\n";
        return cli::ExitFailure;
    }
    const bool ipv6 = address.host.find(':') != std::string::npos;
    out << "listening on http://" << (ipv6 ? "[" + address.host + "]" : address.host) << ":" << port
        << std::endl;

    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    const bool served = server.run();
    // run() also returns on its own errors: wake the waiter so that it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // After a stop by signal the waiter has already left sigwait(); the extra SIGTERM is blocked
    // in it, so it does not end the process.
    waiter.join();
    if (!served) {
        err << "the server stopped on an error\n";
        return cli::ExitFailure;
    }
    return cli::ExitSuccess;
}

} // namespace velmora::http
