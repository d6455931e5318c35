// SPDX-License-Identifier: MIT
#include "engine/net/ConnectivityProbe.h"

#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

using velmora::engine::ConnectivityProbe;

namespace {

TEST(ConnectivityProbe, ConnectsToAListeningHostByAddressAndByName)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    EXPECT_TRUE(ConnectivityProbe::tryConnect("127.0.0.1", server.serverPort(), 2000));
    EXPECT_TRUE(ConnectivityProbe::tryConnect("localhost", server.serverPort(), 2000));
    const quint16 port = server.serverPort();
    server.close();
    EXPECT_FALSE(ConnectivityProbe::tryConnect("127.0.0.1", port, 2000));
    EXPECT_FALSE(ConnectivityProbe::tryConnect("", port, 2000));
}

// A resolver that never answers: a name server on the loopback that reads queries and says nothing,
// with the longest time-outs the C library allows. The probe must give up at its own bound; a child
// process with a private view of the resolver configuration runs it, killed by an alarm if it hangs.
TEST(ConnectivityProbe, ANameThatNeverResolvesFailsWithinTheBound)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root for a private resolver configuration";
    const int silent = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(0x7f000035); // 127.0.0.53
    if (::bind(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(silent);
        GTEST_SKIP() << "the loopback name server port is taken";
    }
    QTemporaryDir dir;
    const std::string conf = dir.filePath("resolv.conf").toStdString();
    std::ofstream(conf) << "nameserver 127.0.0.53\noptions timeout:30 attempts:5\n";

    EXPECT_EXIT(
        {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount(conf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
                std::_Exit(3);
            ::alarm(20);
            std::_Exit(ConnectivityProbe::tryConnect("probe.velmora.test", 4568, 300) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    ::close(silent);
}

} // namespace
