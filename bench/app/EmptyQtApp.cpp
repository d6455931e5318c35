// SPDX-License-Identifier: MIT
// The yardstick of the start-up and memory benchmarks: an empty Qt Widgets app that does what the
// driver does at its first commands, and nothing else. It reads one command a line on standard input:
// "tree" answers at once, "screenshot <path>" renders its 320 x 480 window at 2x to a PNG, "quit" ends.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 480);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Empty")));

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            QApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t newline;
        while ((newline = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            if (line.rfind("screenshot ", 0) == 0) {
                QImage frame(640, 960, QImage::Format_ARGB32_Premultiplied);
                frame.setDevicePixelRatio(2);
                frame.fill(Qt::white);
                QPainter painter(&frame);
                window.render(&painter);
                painter.end();
                frame.save(QString::fromStdString(line.substr(11)));
            } else if (line == "quit") {
                QApplication::quit();
            }
            std::printf("{\"ok\": true}\n");
            std::fflush(stdout);
        }
    });
    return QApplication::exec();
}
