// SPDX-License-Identifier: MIT
#include "tests/engine/native/NativeFixture.h"

#include "engine/display/Group.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWidget>

using namespace velmora::engine;
using velmora::engine::testing::NativeFixture;

namespace {

// A window of 480 × 720 pixels: 1.5 pixels per content unit, no letter-box.
struct WindowFixture : NativeFixture {
    // Belongs to the derived fixture, so it is destroyed before natives, which was attached to it.
    QWidget window;

    // The widget and the stage are sized separately and must agree, or the expected pixel
    // positions no longer hold. Showing the window lets a test tell a hidden child from one that
    // is invisible only because its window is.
    WindowFixture()
    {
        window.resize(480, 720);
        stage.setWindowSize(480, 720);
        natives.attachWindow(&window);
        window.show();
    }
    // The widget carries the field's name as its object name; the result is null when there is no
    // such widget.
    QLineEdit* edit(const char* name) { return window.findChild<QLineEdit*>(name); }
    // Sends the events straight to the widget and returns after they are handled, so no event loop
    // or window focus is needed. Keys that type something need their text as well as the key code.
    void press(QWidget* target, int key, const QString& text = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &up);
    }
};

} // namespace

TEST_F(WindowFixture, LineEditFollowsItsField)
{
    Group* form = stage.root().create<Group>();
    TextField& f = field("cardName");
    f.placeIn(form);
    f.setPosition(160, 101);
    f.setPlaceholder("Name on card");
    QLineEdit* line = edit("cardName");
    ASSERT_NE(line, nullptr);
    frame();
    // In pixels: 60 × 1.5 = 90, 86 × 1.5 = 129, 200 × 1.5 = 300 and 30 × 1.5 = 45.
    EXPECT_EQ(line->geometry(), QRect(90, 129, 300, 45)); // (60, 86) 200 × 30 in content units
    EXPECT_EQ(line->placeholderText(), "Name on card");

    form->setY(-110); // the form scrolls up
    frame();
    // 110 units are 165 pixels, which puts the top at -36, above the window's edge.
    EXPECT_EQ(line->geometry().top(), 129 - 165);

    // The content is 480 / 1.5 = 320 units wide, so 240 pixels give 0.75 per unit and the 200-unit
    // field becomes 150 pixels wide.
    window.resize(240, 720); // narrower: 0.75 pixels per unit, letter-boxed top and bottom
    stage.setWindowSize(240, 720);
    frame();
    EXPECT_EQ(line->geometry().width(), 150);

    form->setVisible(false);
    frame();
    EXPECT_FALSE(line->isVisible());
}

TEST_F(WindowFixture, KeysInTheLineEditReachTheField)
{
    TextField& f = field("securityCode");
    f.setInputType(TextInputType::Number);
    natives.setKeyboardFocus(&f);
    QLineEdit* line = edit("securityCode");
    press(line, Qt::Key_1, "1");
    // The refused letter must leave no trace: the next entry goes from "1" to "12".
    press(line, Qt::Key_A, "a"); // the number pad has no letters
    press(line, Qt::Key_2, "2");
    press(line, Qt::Key_Return);
    EXPECT_EQ(f.text(), "12");
    EXPECT_EQ(log, (std::vector<std::string>{"securityCode:began:", "securityCode:editing:1<",
                                             "securityCode:editing:12<1", "securityCode:submitted:12"}));

    f.setText("999"); // code sets the text: the widget shows it, no event
    EXPECT_EQ(line->text(), "999");
    // Still the four entries from the keys, so setting the text from code did not echo back
    // through the widget as typing.
    EXPECT_EQ(log.size(), 4u);

    f.setSecure(true);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    f.removeSelf();
    EXPECT_EQ(edit("securityCode"), nullptr);
}

TEST_F(WindowFixture, AlertPanelShowsTheTopAlertAndItsButtonsAnswer)
{
    int pressed = 0;
    natives.showAlert("Error!", "The page cannot be shown", {"OK", "Retry"}, [&](int b) { pressed = b; });
    natives.showAlert("Next", "", {"OK"});
    auto* title = window.findChild<QLabel*>("alertTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Error!");
    QPushButton* retry = nullptr;
    // Buttons are found by their label, and Retry, the second one, must report 2.
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == "Retry")
            retry = b;
    ASSERT_NE(retry, nullptr);
    retry->click();
    // Lets work queued by the click run before the panel is looked at again.
    QApplication::processEvents();
    EXPECT_EQ(pressed, 2);
    // Looked up afresh, because the label found earlier belonged to the answered alert and may be
    // gone.
    title = window.findChild<QLabel*>("alertTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Next");
    // Answering from code must close the panel just as a click does.
    natives.pressAlertButton(1);
    EXPECT_EQ(window.findChild<QLabel*>("alertTitle"), nullptr);
}

TEST_F(WindowFixture, TheNetworkMarkSitsInACornerAndLetsTouchesThrough)
{
    natives.setNetworkActivityIndicator(true);
    auto* mark = window.findChild<QWidget*>("networkActivity");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_TRUE(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(window.rect().contains(mark->geometry()));
    EXPECT_LT(mark->geometry().bottom(), window.height() / 10) << "at the top";
    EXPECT_GT(mark->geometry().left(), window.width() * 9 / 10) << "on the right";
    natives.setNetworkActivityIndicator(false);
    EXPECT_EQ(window.findChild<QWidget*>("networkActivity"), nullptr);
}

TEST_F(WindowFixture, WebViewShowsTheLoadedPage)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("info.html"));
    file.open(QIODevice::WriteOnly);
    file.write("<html><body><p>Open every day</p></body></html>");
    // Flushes the page to disk before the view reads it.
    file.close();
    WebView& view = natives.createWebView();
    view.setPosition(160, 268);
    view.setSize(320, 424);
    view.request(file.fileName().toStdString());
    frame();
    auto* browser = window.findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("Open every day"));
    // The view is centred on (160, 268), so its top is 268 - 212 = 56 units, or 84 pixels, and its
    // height 424 × 1.5 = 636 reaches the window's lower edge at 720.
    EXPECT_EQ(browser->geometry(), QRect(0, 84, 480, 636));
}
