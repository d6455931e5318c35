// SPDX-License-Identifier: MIT
#include "app/content/cloud/CloudResult.h"

#include "engine/io/WholeFile.h"

namespace velmora::app {

namespace {
// Builds the result records and gives typed access to their content. The accessors share one
// helper that returns a pointer into Data, or nullptr when there is no content or it is of another
// kind; the pointer holds only while the record keeps that content. MirrorText puts off reading
// its file until text() is asked for.
template <typename T> const T* alternative(const std::optional<CloudData>& data)
{
    return data ? std::get_if<T>(&*data) : nullptr;
}
} // namespace

MirrorText::MirrorText(std::filesystem::path file)
    : m_state(std::make_shared<State>())
{
    m_state->file = std::move(file);
}

const std::string* MirrorText::text() const
{
    if (!m_state->read) {
        // Set before the read, so a failed one is remembered too: later calls, also on copies
        // sharing this state, give nullptr without trying again.
        m_state->read = true;
        m_state->text = engine::io::readWholeFile(m_state->file);
    }
    return m_state->text ? &*m_state->text : nullptr;
}

const std::string* CloudResult::text() const
{
    if (const MirrorText* mirrored = alternative<MirrorText>(Data))
        return mirrored->text();
    return alternative<std::string>(Data);
}
const nlohmann::ordered_json* CloudResult::json() const
{
    return alternative<nlohmann::ordered_json>(Data);
}
const std::vector<std::string>* CloudResult::keys() const
{
    return alternative<std::vector<std::string>>(Data);
}

CloudResult CloudResult::failure(std::string module, std::string key, CloudParam param)
{
    CloudResult r;
    r.isError = true;
    r.ErrorMessageModule = std::move(module);
    r.ErrorMessageKey = std::move(key);
    r.ErrorMessageParam = std::move(param);
    r.DataLength = 0;
    return r;
}

CloudResult CloudResult::success(std::string module, std::optional<CloudData> data, std::size_t length)
{
    CloudResult r;
    r.isError = false;
    r.ErrorMessageModule = std::move(module);
    r.ErrorMessageKey = "";
    r.ErrorMessageParam = std::string();
    r.Data = std::move(data);
    r.DataLength = length;
    return r;
}

CloudResult CloudResult::listing(std::vector<std::string> keys)
{
    CloudResult r;
    // isError stays absent, which failed() reads as success.
    r.Data = std::move(keys);
    return r;
}

} // namespace velmora::app
