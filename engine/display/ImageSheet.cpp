// SPDX-License-Identifier: MIT
#include "engine/display/ImageSheet.h"

#include "engine/display/ImageLoader.h"
#include "engine/io/WholeFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace velmora::engine {

namespace {
using Json = nlohmann::ordered_json;

// Turns a JSON sheet definition and its image into a const table of frames, looked up by 1-based
// position or by picture name. Both ways of building a sheet go through parse(), which checks the
// numbers the lookups rely on, and attach the image only afterwards: either a measured PictureFile
// still to be decoded or a Picture already decoded. A name leads through m_frameInfo to a
// position, and the position to a frame. Failures travel up as false or nullptr, with a message
// when the caller passed a place for one.
bool fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

// Integers and fractions are both accepted, so 93 and 93.5 each arrive as a double. On failure
// `out` keeps its earlier value.
bool readNumber(const Json& object, const char* field, double& out, std::string* error,
                const std::string& where)
{
    const auto it = object.find(field);
    if (it == object.end() || !it->is_number())
        return fail(error, where + ": \"" + field + "\" is missing or not a number");
    out = it->get<double>();
    return true;
}

bool readFrame(const Json& j, SheetFrame& f, std::string* error, const std::string& where)
{
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        return fail(error, where + ": a frame needs a \"name\"");
    f.name = j["name"].get<std::string>();
    // The name is read first so that messages about the numbers can quote it.
    const std::string at = where + " frame \"" + f.name + "\"";
    // The chain stops at the first field that fails, so `error` holds the message about that
    // field.
    return readNumber(j, "x", f.x, error, at) && readNumber(j, "y", f.y, error, at) &&
           readNumber(j, "width", f.width, error, at) && readNumber(j, "height", f.height, error, at) &&
           readNumber(j, "sourceX", f.sourceX, error, at) && readNumber(j, "sourceY", f.sourceY, error, at) &&
           readNumber(j, "sourceWidth", f.sourceWidth, error, at) &&
           readNumber(j, "sourceHeight", f.sourceHeight, error, at);
}
} // namespace

std::shared_ptr<const ImageSheet> ImageSheet::load(ImageLoader& loader, const std::string& definitionPath,
                                                   const std::string& imagePath, std::string* error)
{
    const std::filesystem::path file = loader.resolve(definitionPath);
    const std::optional<std::string> text = io::readWholeFile(file);
    if (!text) {
        fail(error, "cannot read the image sheet definition " + file.string());
        return nullptr;
    }
    // The image is looked up before the text is parsed, so a missing image is reported ahead of a
    // malformed definition.
    PictureFile image = loader.find(imagePath, error);
    if (image.isNull())
        return nullptr;
    // parse() knows no file name, so its message is collected here and reaches the caller with the
    // path in front.
    std::string problem;
    auto sheet = parse(*text, &problem);
    if (!sheet) {
        fail(error, file.string() + ": " + problem);
        return nullptr;
    }
    // Possible only because parse() returns a non-const sheet; the callers of load() get it as
    // const.
    sheet->m_file = std::move(image);
    return sheet;
}

std::shared_ptr<const ImageSheet> ImageSheet::loadNamed(ImageLoader& loader, const std::string& sheetName,
                                                        std::string* error)
{
    const std::string base = "graphics/imagesheet/" + sheetName;
    return load(loader, base + ".json", base + ".png", error);
}

std::shared_ptr<const ImageSheet> ImageSheet::fromDefinition(const std::string& definitionText,
                                                             std::shared_ptr<const Picture> image,
                                                             std::string* error)
{
    // A null QImage is refused like a null pointer: its width of 0 would make pixelScale() 0.
    if (!image || image->pixels.isNull()) {
        fail(error, "the sheet image is missing");
        return nullptr;
    }
    auto sheet = parse(definitionText, error);
    if (sheet)
        sheet->m_image = std::move(image);
    return sheet;
}

std::shared_ptr<ImageSheet> ImageSheet::parse(const std::string& definitionText, std::string* error)
{
    // With exceptions switched off, malformed text gives a discarded value, which the next check
    // catches.
    const Json root = Json::parse(definitionText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        fail(error, "not a JSON object");
        return nullptr;
    }
    // The key is tested first because operator[] on a const object must not be given a missing
    // key.
    const Json* info = root.contains("spriteInfo") ? &root["spriteInfo"] : nullptr;
    if (!info || !info->is_object() || !info->contains("frames") || !(*info)["frames"].is_array()) {
        fail(error, "\"spriteInfo\" with a \"frames\" list is missing");
        return nullptr;
    }
    auto sheet = std::make_shared<ImageSheet>();
    if (!readNumber(*info, "sheetContentWidth", sheet->m_contentWidth, error, "spriteInfo") ||
        !readNumber(*info, "sheetContentHeight", sheet->m_contentHeight, error, "spriteInfo"))
        return nullptr;
    // pixelScale() divides by the content width, so zero cannot be let through.
    if (sheet->m_contentWidth <= 0 || sheet->m_contentHeight <= 0) {
        fail(error, "the sheet's content size must be positive");
        return nullptr;
    }
    constexpr double slack = 0.5; // rounding of packers that work in pixels
    for (const Json& j : (*info)["frames"]) {
        SheetFrame f;
        if (!readFrame(j, f, error, "spriteInfo"))
            return nullptr;
        // The slack applies to the right and bottom edges only: on a sheet 256 wide, x + width may
        // reach 256.5, while an x of -0.1 is refused.
        if (f.width < 0 || f.height < 0 || f.x < 0 || f.y < 0 ||
            f.x + f.width > sheet->m_contentWidth + slack ||
            f.y + f.height > sheet->m_contentHeight + slack) {
            fail(error, "frame \"" + f.name + "\" lies outside the sheet");
            return nullptr;
        }
        sheet->m_frames.push_back(std::move(f));
    }
    // frameInfo may be absent, and then indexOf() finds no name. It is read after the frames
    // because its positions are checked against their count.
    if (root.contains("frameInfo")) {
        const Json& names = root["frameInfo"];
        if (!names.is_object()) {
            fail(error, "\"frameInfo\" is not an object");
            return nullptr;
        }
        for (const auto& [name, index] : names.items()) {
            // With three frames, 1 to 3 pass; 0 and 4 are out of range, and 1.0 fails because it
            // is not written as an integer. sortedByName() relies on this check when it uses the
            // positions without testing them.
            if (!index.is_number_integer() || index.get<long long>() < 1 ||
                index.get<long long>() > static_cast<long long>(sheet->m_frames.size())) {
                fail(error, "\"frameInfo\" of \"" + name + "\" is not the position of a frame");
                return nullptr;
            }
            sheet->m_frameInfo[name] = index.get<int>();
        }
    }
    return sheet;
}

std::shared_ptr<const Picture> ImageSheet::picture() const
{
    // The cache behind m_file keeps only a weak reference, so the decoded pixels live as long as
    // some caller holds the result.
    return m_image ? m_image : m_file.decode();
}

double ImageSheet::pixelScale() const
{
    // An image 768 pixels wide over 256 content units gives 3. The width measured for m_file
    // serves here, so nothing is decoded.
    return (m_image ? m_image->pixels.width() : m_file.pixelWidth()) / m_contentWidth;
}

const SheetFrame* ImageSheet::frame(int index) const
{
    if (index < 1 || index > static_cast<int>(m_frames.size()))
        return nullptr;
    // The pointer leads into m_frames and is valid only while the sheet lives.
    return &m_frames[static_cast<std::size_t>(index - 1)];
}

std::optional<int> ImageSheet::indexOf(const std::string& pictureName) const
{
    if (auto it = m_frameInfo.find(pictureName); it != m_frameInfo.end())
        return it->second;
    return std::nullopt;
}

// Searches the keys of frameInfo, not the names in the frames; nullptr when the name is not there.
const SheetFrame* ImageSheet::find(const std::string& pictureName) const
{
    const auto index = indexOf(pictureName);
    return index ? frame(*index) : nullptr;
}

std::shared_ptr<const ImageSheet> ImageSheet::sortedByName() const
{
    // The copy takes over the image members too, so both sheets show the same image.
    auto sorted = std::make_shared<ImageSheet>(*this);
    std::vector<int> order(m_frames.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Frames of equal name keep their order from the sheet. Names compare character by character,
    // so "a10" comes before "a2".
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_frames[static_cast<std::size_t>(a)].name < m_frames[static_cast<std::size_t>(b)].name;
    });
    // Indexed by old 0-based place, giving the new 1-based position. For frames c, a, b, `order`
    // is 1, 2, 0 and newPosition is 3, 1, 2, so a frameInfo entry of 1 becomes 3 and still means
    // c.
    std::vector<int> newPosition(m_frames.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted->m_frames[i] = m_frames[static_cast<std::size_t>(order[i])];
        newPosition[static_cast<std::size_t>(order[i])] = static_cast<int>(i) + 1;
    }
    for (auto& [name, index] : sorted->m_frameInfo)
        index = newPosition[static_cast<std::size_t>(index - 1)];
    return sorted;
}

} // namespace velmora::engine
