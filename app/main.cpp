// SPDX-License-Identifier: MIT
// velmora: the customer app. With --drive it runs headless behind the driver protocol.
#include "app/core/AppContext.h"
#include "app/core/LaunchOptions.h"
#include "app/core/LocalPushPlugin.h"
#include "app/shell/AppDriverCommands.h"
#include "app/shell/Startup.h"
#include "engine/core/Engine.h"
#include "engine/host/DriverHost.h"
#include "engine/host/WindowHost.h"
#include "engine/native/NativeLayer.h"
#include "engine/net/NetworkReports.h"
#include "engine/runtime/FreedMemory.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace {

// Starts the customer app: it turns the command line and a configuration into one setup, builds
// the engine, the native layer and the start-up object, then runs either the headless driver or a
// window. The two path helpers ask Qt for their answers, so main calls them after the QApplication
// exists and has its name. A bad argument ends the process with 2 and a bad configuration with 1,
// both before the engine is built. The engine and what refers to it are locals of main, which stay
// until the event loop returns.
std::filesystem::path resourcesDirectory()
{
    // Installed beside the binary, or the build tree's resources when run from the build.
    const std::filesystem::path binary = QCoreApplication::applicationDirPath().toStdString();
    // The translations folder marks a usable resources directory; a candidate without one is
    // passed over.
    for (const auto& candidate : {binary / "resources", binary.parent_path() / "resources"})
        if (std::filesystem::is_directory(candidate / "translations"))
            return candidate;
    // With neither found the build tree's path is returned all the same, so the result may not
    // exist.
    return binary.parent_path() / "resources";
}

std::filesystem::path defaultDocuments()
{
    // Qt ends this location with the application's name, so the name must be set before the call.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    velmora::engine::useOneHeapForAllThreads();
    // Copied before QApplication is built, because Qt removes the options it knows from argc and
    // argv.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool drive = std::find(arguments.begin(), arguments.end(), "--drive") != arguments.end();
    // Qt reads this variable while QApplication is constructed, so it must be set before. A
    // platform already chosen in the environment wins.
    if (drive && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication qtApp(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));

    auto parsed = velmora::app::parseLaunchOptions(arguments);
    if (!parsed.ok()) {
        std::cerr << "velmora: " << parsed.error << '\n';
        return 2;
    }
    // The drive flag was read from the raw arguments above, so it is let through when the parser
    // hands it back.
    for (const std::string& other : parsed.options.rest)
        if (other != "--drive") {
            std::cerr << "velmora: unknown argument " << other << '\n';
            return 2;
        }

    const auto userConfiguration = velmora::app::defaultConfigurationPath();
    auto [configuration, builtIn] =
        velmora::app::startConfiguration(parsed.options.configPath, userConfiguration);
    if (builtIn)
        std::cerr << "velmora: no --config and no " << userConfiguration.string()
                  << ": using the built-in local demo configuration\n";
    if (!configuration.ok()) {
        std::cerr << "velmora: " << configuration.error << '\n';
        return 1;
    }

    velmora::app::AppContextSetup setup;
    setup.configuration = std::move(*configuration.configuration);
    setup.documentsDir = parsed.options.documentsDir.value_or(defaultDocuments());
    setup.resourcesDir = resourcesDirectory();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Twice the screen's pixel ratio: 1.5 gives 3. Without a screen it is 2.
    const double scale = screen ? screen->devicePixelRatio() * 2 : 2;
    // Qt gives the height in device-independent pixels: 900 at a ratio of 2 becomes 1800.
    const int pixelHeight = screen ? int(screen->size().height() * screen->devicePixelRatio()) : 0;
    setup.device = velmora::app::systemDeviceInfo(parsed.options.device, scale, pixelHeight);
    if (parsed.options.clockStart) {
        // mktime reads the fields as local time and may rewrite them, hence the copy. A start one
        // hour ahead gives a shift of 3600; a past one gives a negative shift.
        std::tm start = *parsed.options.clockStart;
        setup.clockShiftSeconds = static_cast<std::int64_t>(std::mktime(&start) - std::time(nullptr));
    }
    // The overrides are copied into the callback, so it does not depend on the parsed options.
    setup.languages = [overrides = parsed.options.device] {
        return velmora::app::systemLanguages(overrides);
    };
    // The overload with an error code does not throw, so start-up goes on when the folder cannot
    // be made.
    std::error_code ignored;
    std::filesystem::create_directories(setup.documentsDir, ignored);
    // The desktop's push plugin: the driver hands it notifications as the push service would.
    auto pushPlugin = std::make_unique<velmora::app::LocalPushPlugin>("local-" + setup.device.uniqueId);
    // Taken before ownership moves into the setup; moving the pointer leaves the plugin at the
    // same address.
    velmora::app::LocalPushPlugin& push = *pushPlugin;
    setup.pushPlugin = std::move(pushPlugin);

    // Declared before everything that refers to it: locals are destroyed in reverse order, so the
    // engine goes last.
    velmora::engine::Engine engine;
    // Every end of the app goes this one way: the native layer's exit, the exit event, then the host.
    velmora::engine::NativeLayer natives(engine.stage(), [&engine] { engine.quit(); });
    velmora::engine::PlatformNetworkReports networkReports;
    velmora::app::Startup startup(engine, std::move(setup), natives, networkReports);

    std::unique_ptr<velmora::engine::DriverHost> driverHost;
    std::unique_ptr<velmora::engine::WindowHost> window;
    if (drive) {
        driverHost = std::make_unique<velmora::engine::DriverHost>(engine, natives);
        // The commands are registered before the host starts, so they are in place from its first
        // request.
        velmora::app::registerNotifyCommand(driverHost->driver(), push);
        velmora::app::registerAppDriverCommands(driverHost->driver(), engine);
        driverHost->start();
    } else {
        window = std::make_unique<velmora::engine::WindowHost>(engine, natives);
        window->show();
    }
    // The start event reaches the app once start-up has finished and the first screen exists.
    QMetaObject::invokeMethod(
        &qtApp, [&engine] { engine.deliver(velmora::engine::LifecycleEvent::Start); }, Qt::QueuedConnection);
    // The queued start event above waits for this loop, by which time the host or window is set
    // up.
    return QApplication::exec();
}
