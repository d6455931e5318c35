// SPDX-License-Identifier: MIT
#include "assets/tool/AssetWriter.h"

#include "assets/tool/ImageVariant.h"
#include "assets/tool/SheetPacker.h"
#include "assets/tool/SvgPicture.h"
#include "engine/io/JsonFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace velmora::assets {

namespace {

// Turns SVG pictures into PNG or JPEG files: single pictures, packed sheets with a JSON
// definition, and labelled overview pages. Pictures and sheets are drawn anew from the SVG for
// each image variant and saved under the variant's suffix, rather than scaled from one bitmap.
// Functions report through their returned string, where empty means success, and stop at the first
// failure, leaving the files already written in place. Images are saved through a temporary file
// that replaces the target only on commit, so a failed write keeps the previous one.
QString saveImage(const QImage& image, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("%1: cannot create its folder").arg(path);
    QSaveFile file(path);
    const bool jpeg = path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
                      path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, jpeg ? "JPG" : "PNG", jpeg ? 92 : -1) ||
        !file.commit())
        return QStringLiteral("%1: cannot be written").arg(path);
    return {};
}

QString variantPath(const QString& path, const ImageVariant& variant)
{
    return QString::fromStdString(variantFileName(path.toStdString(), variant.suffix));
}

void setSmoothHints(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
}

// The picture is held by pointer, so the vector can grow without moving or copying the picture
// itself.
struct LoadedFrame {
    QString name;
    std::unique_ptr<SvgPicture> picture;
};

// Only the last suffix is removed: "arrow.left.svg" gives the frame name "arrow.left".
QString frameNameOf(const QString& svgPath)
{
    return QFileInfo(svgPath).completeBaseName();
}

} // namespace

QString AssetWriter::renderPicture(const QString& svgPath, const QString& target)
{
    const SvgPicture picture(svgPath);
    if (!picture.isValid())
        return picture.error();
    const bool jpeg = target.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    for (const auto& variant : imageVariants()) {
        QImage image = picture.toImage(variant.scale);
        if (jpeg) {
            // JPEG has no transparency, so the picture is laid on white first; otherwise its
            // transparent parts would depend on how the encoder treats them.
            QImage flat(image.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter painter(&flat);
            painter.drawImage(0, 0, image);
            // Painting has to end before the image is shared by the assignment below.
            painter.end();
            image = flat;
        }
        if (auto error = saveImage(image, variantPath(target, variant)); !error.isEmpty())
            return error;
    }
    return {};
}

QString AssetWriter::packSheet(const QString& name, const QStringList& svgPaths, const QString& directory)
{
    std::vector<LoadedFrame> loaded;
    std::vector<PackedFrame> frames;
    for (const auto& path : svgPaths) {
        auto picture = std::make_unique<SvgPicture>(path);
        if (!picture->isValid())
            return picture->error();
        const QSizeF size = picture->contentSize();
        // Frames are packed in whole units, and the casts to int below would cut a width of 12.5
        // to 12, so such a picture is refused.
        if (size.width() != std::round(size.width()) || size.height() != std::round(size.height()))
            return QStringLiteral("%1: a sheet frame needs a size in whole units, not %2 × %3")
                .arg(path)
                .arg(size.width())
                .arg(size.height());
        const QString frameName = frameNameOf(path);
        // Names must be unique because both the lookup of a picture after packing and the keys of
        // frameInfo go by name.
        for (const auto& other : loaded)
            if (other.name == frameName)
                return QStringLiteral("%1: a second frame named %2").arg(path, frameName);
        // The two zeros are the position, which the packer fills in.
        frames.push_back(
            {frameName.toStdString(), static_cast<int>(size.width()), static_cast<int>(size.height()), 0, 0});
        loaded.push_back({frameName, std::move(picture)});
    }
    // This check also guarantees that loaded.front() exists for the lookup below.
    if (frames.empty())
        return QStringLiteral("sheet %1 has no frame").arg(name);

    // Frames are matched to their pictures by name from here on, so the packer is free to return
    // them in another order than they were given.
    const SheetLayout layout = SheetPacker().pack(std::move(frames));
    auto pictureOf = [&](const std::string& frameName) -> const SvgPicture& {
        for (const auto& frame : loaded)
            if (frame.name.toStdString() == frameName)
                return *frame.picture;
        // A reference has to be returned on every path; this one is reached only for a name that
        // was never loaded.
        return *loaded.front().picture;
    };

    const QString base = QDir(directory).filePath(name + QStringLiteral(".png"));
    for (const auto& variant : imageVariants()) {
        QImage sheet(pixelLength(layout.width, variant.scale), pixelLength(layout.height, variant.scale),
                     QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::transparent);
        QPainter painter(&sheet);
        setSmoothHints(painter);
        for (const auto& frame : layout.frames) {
            // The layout is in content units and is scaled here: a frame at x = 10 of width 20
            // covers pixels 20 to 60 at scale 2.
            const QRectF target(frame.x * variant.scale, frame.y * variant.scale, frame.width * variant.scale,
                                frame.height * variant.scale);
            // Each frame is drawn clipped to its own cell, so nothing it overdraws reaches a neighbour.
            painter.save();
            painter.setClipRect(target);
            pictureOf(frame.name).render(painter, target);
            painter.restore();
        }
        painter.end();
        if (auto error = saveImage(sheet, variantPath(base, variant)); !error.isEmpty())
            return error;
    }

    // This suffix only forms the keys of frameInfo: frame "a" of the sheet "animation_x" is listed
    // as "a.gif", although the sheet itself is still saved as PNG.
    const std::string extension = name.startsWith(QLatin1String("animation_")) ? ".gif" : ".png";
    nlohmann::ordered_json frameList = nlohmann::ordered_json::array();
    nlohmann::ordered_json frameInfo = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const auto& frame = layout.frames[i];
        // Frames are packed untrimmed, so the source rectangle is the whole frame at offset 0.
        frameList.push_back({{"name", frame.name},
                             {"x", frame.x},
                             {"y", frame.y},
                             {"width", frame.width},
                             {"height", frame.height},
                             {"sourceX", 0},
                             {"sourceY", 0},
                             {"sourceWidth", frame.width},
                             {"sourceHeight", frame.height}});
        // Indices count from 1 and follow the order of frameList, so the two must be filled in the
        // same loop: the first frame gets 1.
        frameInfo[frame.name + extension] = i + 1;
    }
    // Sizes and positions stay in content units, which lets one definition serve the sheets of all
    // variants.
    const nlohmann::ordered_json definition = {
        {"spriteInfo",
         {{"frames", frameList}, {"sheetContentWidth", layout.width}, {"sheetContentHeight", layout.height}}},
        {"frameInfo", frameInfo}};

    const QString file = QDir(directory).filePath(name + QStringLiteral(".json"));
    // A true result means that the write failed.
    if (engine::io::writeFileAtomically(file.toStdString(), engine::io::jsonText(definition, 1) + "\n"))
        return QStringLiteral("%1: cannot be written").arg(file);
    return {};
}

// Fills pages in rows from left to right, each row as tall as its tallest cell. Pages are saved as
// they fill up, numbered from 1.
QString AssetWriter::renderContactSheet(const QStringList& svgPaths, const QString& prefix, double scale,
                                        int pageWidth, int pageHeight)
{
    constexpr int margin = 12;
    constexpr int labelHeight = 30;
    const QColor ground(0x3a, 0x35, 0x31);

    QImage page;
    // Declared after the page so that an early return destroys the painter before the image it
    // paints on.
    std::unique_ptr<QPainter> painter;
    int pageNumber = 0;
    int x = margin;
    int y = margin;
    int rowHeight = 0;

    // Does nothing before the first page is started, so it can be called ahead of every startPage.
    // The painter is released before saving, and also before startPage replaces the image under
    // it.
    auto finishPage = [&]() -> QString {
        if (!painter)
            return {};
        painter->end();
        painter.reset();
        return saveImage(page, QStringLiteral("%1-%2.png").arg(prefix).arg(pageNumber));
    };
    auto startPage = [&]() {
        ++pageNumber;
        page = QImage(pageWidth, pageHeight, QImage::Format_RGB32);
        page.fill(ground);
        painter = std::make_unique<QPainter>(&page);
        setSmoothHints(*painter);
        x = margin;
        y = margin;
        rowHeight = 0;
    };

    // Pages of an earlier, longer run would otherwise pass for part of this one.
    const QFileInfo prefixInfo(prefix);
    QDir pageDir = prefixInfo.absoluteDir();
    for (const auto& stale :
         pageDir.entryList({prefixInfo.fileName() + QStringLiteral("-*.png")}, QDir::Files))
        pageDir.remove(stale);

    for (const auto& path : svgPaths) {
        const SvgPicture picture(path);
        if (!picture.isValid())
            return picture.error();
        // Big pictures (launch screens, backgrounds) are shown smaller so that a page holds more.
        const double fit = std::min(scale, 330.0 / std::max(1.0, picture.contentSize().height()));
        const QSizeF size = picture.contentSize() * fit;
        // Pictures up to 130 wide are drawn twice with a gap of 6, so 100 needs 206. The minimum
        // of 150 leaves room for the label: a width of 40 needs 86 but gets 150.
        const int cellWidth = std::max(
            static_cast<int>(std::ceil(size.width() <= 130 ? size.width() * 2 + 6 : size.width())), 150);
        const int cellHeight = static_cast<int>(std::ceil(size.height())) + labelHeight;
        // The row is broken before the page is tested, so the height test below already sees the
        // new row's y.
        if (painter && x + cellWidth > pageWidth - margin) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        if (!painter || y + cellHeight > pageHeight - margin) {
            if (auto error = finishPage(); !error.isEmpty())
                return error;
            startPage();
        }
        // A chequered ground shows which parts of a picture are transparent; small pictures are shown
        // a second time on the top bar's red, where the white ones are meant to sit.
        const bool twice = size.width() <= 130;
        const QRectF box(x, y, size.width(), size.height());
        constexpr int square = 8;
        painter->save();
        // The squares are drawn whole and the clip trims the last ones: a width of 20 takes three
        // squares, which would reach 24.
        painter->setClipRect(box);
        for (int cy = 0; cy * square < size.height(); ++cy)
            for (int cx = 0; cx * square < size.width(); ++cx)
                painter->fillRect(QRectF(x + cx * square, y + cy * square, square, square),
                                  (cx + cy) % 2 ? QColor(0xd6, 0xd0, 0xc6) : QColor(0xee, 0xea, 0xe3));
        painter->restore();
        picture.render(*painter, box);
        if (twice) {
            // The gap of 6 must match the one counted in cellWidth.
            const QRectF red = box.translated(size.width() + 6, 0);
            painter->fillRect(red, QColor(0xd9, 0x43, 0x2f));
            picture.render(*painter, red);
        }

        const QString relative = QFileInfo(path).fileName();
        const QString label = QStringLiteral("%1  %2×%3")
                                  .arg(relative.chopped(4))
                                  .arg(picture.contentSize().width())
                                  .arg(picture.contentSize().height());
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        painter->setFont(font);
        painter->setPen(QColor(0xf0, 0xe8, 0xdc));
        painter->drawText(QRectF(x, y + size.height() + 2, cellWidth, labelHeight - 4),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label);
        x += cellWidth + margin;
        rowHeight = std::max(rowHeight, cellHeight);
    }
    // Saves the last, partly filled page; with an empty list no page was started and nothing is
    // written.
    return finishPage();
}

} // namespace velmora::assets
