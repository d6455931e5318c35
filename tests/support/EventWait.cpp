// SPDX-License-Identifier: MIT
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace velmora::test {

bool waitUntil(const std::function<bool()>& done, int maxWallMs)
{
    QDeadlineTimer deadline(maxWallMs);
    // Wakes the event loop now and then, so the deadline is seen even when nothing arrives.
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace velmora::test
