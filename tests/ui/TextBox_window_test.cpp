/*
 * Feeds a text box made-up mouse, typing and key events and checks its text, focus, confirmed text
 * and notices. BoxKit builds one labelled box at a known place, and its helpers turn a press, a
 * string or a key release into events for HandleEvent. The table test runs each sequence on a new
 * kit: a press gives or takes the focus, typing changes the text, and releasing Return confirms it
 * until it is taken. The other tests cover the layout, the cursor's blink, the button, and how
 * boxes registered with the UI report their focus.
 */
#include "ui/widgets/TextBox.h"

#include "ui/hud/UI.h"
#include "ui/widgets/Button.h"

#include "WidgetKit.h"

#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using widget_test::WidgetKit;

namespace {

// The box covers [200, 352) x [100, 132); its caption stands left of it.
struct BoxKit : WidgetKit {
    // The art belongs to the base class, so it exists before the box is made and outlives it.
    std::unique_ptr<TextBox> box{TextBox::Create(&art, "TextBox152x32")};

    BoxKit()
    {
        box->SetLabel("Name:");
        box->SetPosition({200, 100}, 1);
    }
    void Send(sf::Event event) { box->HandleEvent(&clicker, event); }
    void Press(float x, float y)
    {
        // The event is given no coordinates, so the mouse has to be moved first for the press to
        // count at this point.
        MoveTo(x, y);
        sf::Event event;
        event.type = sf::Event::MouseButtonPressed;
        event.mouseButton.button = sf::Mouse::Left;
        Send(event);
    }
    void Type(const std::string& text)
    {
        for (const char c : text) {
            sf::Event event;
            event.type = sf::Event::TextEntered;
            // Where char is signed, '\xe9' would otherwise turn into a huge code; the cast makes
            // it 233.
            event.text.unicode = static_cast<unsigned char>(c);
            Send(event);
        }
    }
    void Release(sf::Keyboard::Key key)
    {
        sf::Event event;
        event.type = sf::Event::KeyReleased;
        event.key.code = key;
        Send(event);
    }
};

} // namespace

TEST(TextBox, EventSequences)
{
    using Steps = std::function<void(BoxKit&)>;
    struct Row {
        const char* name;
        Steps steps;
        std::string text;
        bool focus;
        std::string confirmed;
        std::string notice = ""; // what the player is told of a refused character
    };
    // Inside the box, 10 right of and 10 below its top left corner.
    const auto inBox = [](BoxKit& k) { k.Press(210, 110); };
    const std::vector<Row> rows = {
        {"a press in the box focuses; typing appends",
         [&](BoxKit& k) {
             inBox(k);
             k.Type("Ugg");
         },
         "Ugg", true, ""},
        {"the 13th character is ignored",
         [&](BoxKit& k) {
             inBox(k);
             k.Type("abcdefghijklm");
         },
         "abcdefghijkl", true, "", "At most 12 characters!"},
        {"a longer maximum",
         [&](BoxKit& k) {
             k.box->SetMaxLength(30);
             inBox(k);
             k.Type("abcdefghijklm");
         },
         "abcdefghijklm", true, ""},
        {"left control held blocks typing",
         [&](BoxKit& k) {
             inBox(k);
             k.held.keys.insert(sf::Keyboard::LControl);
             k.Type("c");
         },
         "", true, ""},
        {"right control is not checked, but its control codes are not typed",
         [&](BoxKit& k) {
             inBox(k);
             k.held.keys.insert(sf::Keyboard::RControl);
             // These arrive as ordinary typing events, so the box has to refuse them by their
             // codes. They are dropped without a notice, unlike the codes above 127 in the next
             // row.
             k.Type("\x01\x03");
             k.Type("\t\x1b\x7f\r\n");
             k.Type("a");
         },
         "a", true, ""},
        {"codes above 127 are ignored",
         [&](BoxKit& k) {
             inBox(k);
             k.Type("\xe9\xb0");
         },
         "", true, "", "Only plain letters can be typed!"},
        {"backspace removes the last character by its event, the key up or down",
         [&](BoxKit& k) {
             inBox(k);
             k.Type("abcd");
             // Takes the d. Of the four backspaces sent below, three remove abc and the last one
             // meets an empty text, which must do no harm.
             k.Type("\b");
             k.held.keys.insert(sf::Keyboard::BackSpace);
             k.Type("\b\b\b\b");
         },
         "", true, ""},
        {"a letter typed while backspace is still down is typed",
         [&](BoxKit& k) {
             inBox(k);
             k.held.keys.insert(sf::Keyboard::BackSpace);
             k.Type("ab");
         },
         "ab", true, ""},
        {"return confirms on its release and drops the focus",
         [&](BoxKit& k) {
             inBox(k);
             k.Type("Oak");
             // Confirming leaves the text in the box: Oak is still there until TakeConfirmedText
             // is called.
             k.Release(sf::Keyboard::Return);
         },
         "Oak", false, "Oak"},
        {"return without the focus does nothing",
         [&](BoxKit& k) {
             k.Type("Oak");
             k.Release(sf::Keyboard::Return);
         },
         "", false, ""},
        {"a press on the caption does not focus",
         [&](BoxKit& k) {
             const sf::FloatRect caption = k.box->GetLabelText().getGlobalBounds();
             k.Press(caption.left + 2, caption.top + 2);
             // The caption counts as part of the box for hovering, though a press on it gives no
             // focus.
             EXPECT_TRUE(k.box->IsMouseOver(&k.clicker));
             k.Type("x");
         },
         "", false, ""},
        {"a press elsewhere drops the focus",
         [&](BoxKit& k) {
             inBox(k);
             k.Press(400, 110);
             k.Type("x");
         },
         "", false, ""},
        {"an inactive box takes the focus but ignores typing",
         [&](BoxKit& k) {
             k.box->SetActive(false);
             inBox(k);
             k.Type("x");
         },
         "", true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoxKit kit;
        row.steps(kit);
        // Read before the confirmed text is taken further down, because taking it empties the box.
        EXPECT_EQ(kit.box->GetText(), row.text);
        EXPECT_EQ(kit.box->HasFocus(), row.focus);
        EXPECT_EQ(kit.box->HasConfirmedText(), !row.confirmed.empty());
        EXPECT_EQ(kit.LogCount("Enter key pressed"), row.confirmed.empty() ? 0 : 1);
        EXPECT_EQ(kit.box->TakeNotice(), row.notice);
        EXPECT_EQ(kit.box->TakeNotice(), "") << "a notice is told once";
        if (!row.confirmed.empty()) {
            EXPECT_EQ(kit.box->TakeConfirmedText(), row.confirmed);
            EXPECT_EQ(kit.LogCount("LastConfirmedText: " + row.confirmed), 1);
            EXPECT_EQ(kit.box->GetText(), "");
            EXPECT_FALSE(kit.box->HasConfirmedText());
        }
    }
}

TEST(TextBox, LayoutAtScaleTwoAndTheBlink)
{
    BoxKit kit;
    kit.box->CreateButton(&kit.art, "Button96x32", "Rename");
    kit.box->SetPosition({200, 100}, 2);
    const sf::Text& caption = kit.box->GetLabelText();
    // Local bounds leave out the scale, hence the factor 2. The caption ends at 188, which is 12
    // left of the box.
    EXPECT_FLOAT_EQ(caption.getPosition().x + caption.getLocalBounds().width * 2, 200 - 12);
    // At scale 2 the box is 152 * 2 = 304 wide, and the button follows after a gap of 8.
    EXPECT_EQ(kit.box->GetButton()->GetPosition(), sf::Vector2f(200 + 304 + 8, 100));
    EXPECT_EQ(kit.box->GetCursor().getPosition(), sf::Vector2f(212 + 8, 108));
    kit.box->SetLabelInside(true);
    // Positioned again so that the caption moves from the left of the box to 12 inside it.
    kit.box->SetPosition({200, 100}, 2);
    EXPECT_EQ(caption.getPosition().x, 212);

    // The cursor shows for the first half second and is gone at 0.5. A false second argument hides
    // it even at 0.2, when it would otherwise show.
    EXPECT_TRUE(TextBox::IsCursorShown(0.0f, true));
    EXPECT_TRUE(TextBox::IsCursorShown(0.49f, true));
    EXPECT_FALSE(TextBox::IsCursorShown(0.5f, true));
    EXPECT_FALSE(TextBox::IsCursorShown(0.2f, false));

    // The confirm button.
    kit.MoveTo(200 + 304 + 10, 110);
    EXPECT_TRUE(kit.box->IsButtonClicked(&kit.clicker));
    EXPECT_EQ(kit.Sounds(), std::vector<std::string>{"leftclick"});
}

TEST(TextBox, RegisteredBoxesSwitchTheHotkeysOff)
{
    WidgetKit kit;
    UI ui;
    // This form of Create also registers the box with the UI, through which the news panel finds
    // out whether a box has the focus.
    TextBox* first = TextBox::Create(&kit.art, &ui, "TextBox276x32");
    TextBox* second = TextBox::Create(&kit.art, &ui, "TextBox152x32");
    EXPECT_FALSE(ui.m_newsPanel.IsTextBoxActive());
    EXPECT_EQ(ui.m_newsPanel.GetActiveTextBoxText(), "");
    second->SetFocus(true);
    EXPECT_TRUE(ui.m_newsPanel.IsTextBoxActive());
    // The box still has its focus here; being unregistered is enough for the panel to stop
    // counting it.
    second->Unregister(&ui);
    EXPECT_FALSE(ui.m_newsPanel.IsTextBoxActive());
    // The test owns both boxes, so they are unregistered while they and the UI still exist, and
    // deleted afterwards.
    first->Unregister(&ui);
    delete first;
    delete second;
    EXPECT_EQ(TextBox::Create(nullptr, &ui, "TextBox152x32"), nullptr);
}
