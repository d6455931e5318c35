// SPDX-License-Identifier: MIT
#include "tests/support/LogCapture.h"

#include <QString>

#include <algorithm>
#include <string_view>

namespace velmora::test {

namespace {
// Routes Qt's log messages through handle() while a LogCapture lives. Qt takes a plain function as
// its handler, so this pointer leads handle() back to the object. Messages of the "velmora."
// categories are stored; the others go to the handler that was installed before.
LogCapture* active = nullptr;
} // namespace

LogCapture::LogCapture()
{
    active = this;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    active = nullptr;
}

bool LogCapture::contains(const std::string& fragment) const
{
    return std::any_of(m_messages.begin(), m_messages.end(),
                       [&](const std::string& m) { return m.find(fragment) != std::string::npos; });
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A null category must become empty text, as a string_view cannot be built from a null
    // pointer.
    const std::string_view category = context.category ? context.category : "";
    if (active && category.starts_with("velmora.")) {
        active->m_messages.push_back(std::string(category) + ": " + message.toStdString());
        return;
    }
    if (active && active->m_previous)
        active->m_previous(type, context, message);
}

} // namespace velmora::test
