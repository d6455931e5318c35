// SPDX-License-Identifier: MIT
#include "tests/support/screen/ScreenFixture.h"

#include "engine/core/Engine.h"
#include "engine/native/NativeLayer.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/EventWait.h"

#include <gtest/gtest.h>

namespace velmora::test {

void ScreenFixture::attach(engine::Engine& engine, engine::NativeLayer* natives)
{
    m_engine = &engine;
    m_natives = natives;
}

engine::Engine& ScreenFixture::attached() const
{
    return *m_engine;
}

bool ScreenFixture::shows(const std::string& id) const
{
    return attached().stage().findVisible(id).has_value();
}

bool ScreenFixture::showsText(const std::string& text) const
{
    return attached().stage().findVisible({}, text).has_value();
}

engine::Stage::VisibleObject ScreenFixture::visible(const std::string& id) const
{
    const auto found = attached().stage().findVisible(id);
    if (!found)
        ADD_FAILURE() << "no visible object " << id;
    return found.value_or(engine::Stage::VisibleObject{});
}

std::string ScreenFixture::textOf(const std::string& id) const
{
    return visible(id).text;
}

engine::Point ScreenFixture::centreOf(const std::string& id) const
{
    return visible(id).bounds.center();
}

void ScreenFixture::tap(const std::string& id, int touchId)
{
    touch(id, engine::TouchPhase::Began, touchId);
    touch(id, engine::TouchPhase::Ended, touchId);
}

void ScreenFixture::touch(const std::string& id, engine::TouchPhase phase, int touchId)
{
    // Nothing is touched in place of a missing object.
    const auto found = attached().stage().findVisible(id);
    ASSERT_TRUE(found) << id << " is not shown";
    touch(phase, found->bounds.center(), touchId);
}

void ScreenFixture::touch(engine::TouchPhase phase, engine::Point at, int touchId)
{
    attached().stage().touch(phase, at.x, at.y, touchId);
}

void ScreenFixture::type(const std::string& field, const std::string& text)
{
    ASSERT_NE(m_natives, nullptr) << "typing needs the native layer attached";
    engine::TextField* found = m_natives->findTextField(field);
    ASSERT_NE(found, nullptr) << "no text field " << field;
    ASSERT_TRUE(found->type(text)) << field << " refused " << text;
}

bool ScreenFixture::runUntil(const std::function<bool()>& done)
{
    return waitUntil([&] {
        advance(engine::Runtime::FrameInterval);
        return done();
    });
}

void ScreenFixture::advance(double ms)
{
    attached().runtime().advance(ms);
}

} // namespace velmora::test
