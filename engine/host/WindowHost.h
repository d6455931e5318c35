// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace velmora::engine {

class Engine;
class NativeLayer;

/// Shows the engine in a window: the content letter-boxed into the window, the mouse as a finger,
/// a 60 fps tick that moves the clock with wall time. Minimising suspends, restoring resumes,
/// closing is the exit event; the app ending itself ends the process. The native objects become
/// widgets over the drawn content.
class WindowHost : public QWidget {
    Q_OBJECT
public:
    WindowHost(Engine& engine, NativeLayer& natives, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tick();
    void sendTouch(int phase, QMouseEvent* event);

    Engine& m_engine;
    QTimer m_ticker;
    QElapsedTimer m_wall;
    double m_lastTick = 0;
    bool m_pressed = false;
};

} // namespace velmora::engine
