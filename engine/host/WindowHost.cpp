// SPDX-License-Identifier: MIT
#include "engine/host/WindowHost.h"

#include "engine/core/Engine.h"
#include "engine/native/NativeLayer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace velmora::engine {

// Drives the engine from a Qt window. A timer calls tick, which moves the clock by the wall time
// passed and asks for a repaint; paintEvent then renders the stage into an image. Mouse events
// become touches in content coordinates, and window changes become lifecycle events.
WindowHost::WindowHost(Engine& engine, NativeLayer& natives, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
{
    setWindowTitle(QStringLiteral("Velmora"));
    resize(int(Stage::ContentWidth * 1.5), int(Stage::ContentHeight * 1.5));
    setMouseTracking(false);
    // Started together with m_lastTick at 0, so the first tick counts the time from here.
    m_wall.start();
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &WindowHost::tick);
    m_ticker.start(int(Runtime::FrameInterval));
    natives.attachWindow(this);
    // The app ending itself (the native layer's exit, after the exit event) ends the process.
    engine.setQuitHandler([] { QCoreApplication::quit(); });
}

void WindowHost::tick()
{
    const double now = double(m_wall.nsecsElapsed()) / 1e6;
    // Advances by measured time, not by a fixed frame, so a late tick catches up: from 1000 to
    // 1050 ms it moves 50.
    m_engine.runtime().advance(now - m_lastTick);
    m_lastTick = now;
    update();
}

void WindowHost::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels for a sharp picture: 480 by 320 at ratio 2 makes 960 by 640. Setting
    // the ratio after rendering lets drawImage lay it out at the window's logical size.
    QImage frame(QSize(int(width() * ratio), int(height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    m_engine.stage().render(frame);
    frame.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(0, 0, frame);
}

void WindowHost::resizeEvent(QResizeEvent*)
{
    m_engine.stage().setWindowSize(width(), height());
}

void WindowHost::sendTouch(int phase, QMouseEvent* event)
{
    const Point p = m_engine.stage().windowToContent(event->position().x(), event->position().y());
    m_engine.stage().touch(static_cast<TouchPhase>(phase), p.x, p.y);
}

void WindowHost::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    sendTouch(int(TouchPhase::Began), event);
}

void WindowHost::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed)
        sendTouch(int(TouchPhase::Moved), event);
}

void WindowHost::mouseReleaseEvent(QMouseEvent* event)
{
    // Ended is sent only for a press that sent Began, so the stage gets the two in pairs.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    sendTouch(int(TouchPhase::Ended), event);
}

void WindowHost::changeEvent(QEvent* event)
{
    // A change to any state other than minimised, such as maximising, delivers Resume too.
    if (event->type() == QEvent::WindowStateChange)
        m_engine.deliver(isMinimized() ? LifecycleEvent::Suspend : LifecycleEvent::Resume);
    QWidget::changeEvent(event);
}

void WindowHost::closeEvent(QCloseEvent* event)
{
    m_engine.deliver(LifecycleEvent::Exit);
    event->accept();
}

} // namespace velmora::engine
