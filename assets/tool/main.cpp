// SPDX-License-Identifier: MIT
// velmora-assets: renders the app's SVG pictures into their image variants and packs the image sheets.
#include "assets/tool/AssetWriter.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

constexpr const char* usage =
    "usage:\n"
    "  velmora-assets render SVG TARGET        one picture and its variants (TARGET ends in .png or .jpg)\n"
    "  velmora-assets sheet NAME DIR SVG...    an image sheet NAME.png (+ variants) and NAME.json in DIR\n"
    "  velmora-assets contact PREFIX SVG...    pages PREFIX-1.png, ... showing every picture\n";

// The offscreen platform warns about a missing runtime folder it never uses; a build log needs no such noise.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int fail(const QString& message) {
    std::fprintf(stderr, "velmora-assets: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // Rendering text needs the font database of a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    using velmora::assets::AssetWriter;
    QString error;
    if (args.size() == 3 && args[0] == QLatin1String("render"))
        error = AssetWriter::renderPicture(args[1], args[2]);
    else if (args.size() >= 4 && args[0] == QLatin1String("sheet"))
        error = AssetWriter::packSheet(args[1], args.mid(3), args[2]);
    else if (args.size() >= 3 && args[0] == QLatin1String("contact"))
        error = AssetWriter::renderContactSheet(args.mid(2), args[1], 1.5, 1400, 1100);
    else {
        std::fputs(usage, stderr);
        return 2;
    }
    return error.isEmpty() ? 0 : fail(error);
}
