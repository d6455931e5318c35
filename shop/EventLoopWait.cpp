// SPDX-License-Identifier: MIT
#include "shop/EventLoopWait.h"

#include "engine/runtime/Runtime.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace velmora::shop {

// Blocks the caller on asynchronous work by running a local Qt event loop, while a 10 ms timer
// hands the runtime the wall time passed since the previous tick.
void waitUntilFinished(engine::Runtime& runtime,
                       const std::function<void(std::function<void()> finish)>& start)
{
    QEventLoop loop;
    bool finished = false;
    start([&] {
        finished = true;
        loop.quit();
    });
    // Work may finish inside start(). quit() does nothing to a loop that is not running yet, so
    // exec() would then never return.
    if (finished)
        return;
    QElapsedTimer wall;
    wall.start();
    double last = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto now = static_cast<double>(wall.elapsed());
        runtime.advance(now - last);
        last = now;
    });
    tick.start(10);
    loop.exec();
}

void pauseFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace velmora::shop
