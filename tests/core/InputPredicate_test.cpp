/*
 * Feeds hand-made SFML events to the key-release and mouse-press predicates, so no window has to
 * produce them. sf::Event keeps key and button data in one union, which means a predicate has to
 * check the type before it can trust the code.
 */
#include "core/InputTests.h"

#include <gtest/gtest.h>

namespace {

sf::Event KeyEvent(sf::Event::EventType type, sf::Keyboard::Key code)
{
    sf::Event event{};
    event.type = type;
    event.key.code = code;
    return event;
}

sf::Event ButtonEvent(sf::Event::EventType type, sf::Mouse::Button button)
{
    sf::Event event{};
    event.type = type;
    event.mouseButton.button = button;
    return event;
}

} // namespace

TEST(InputPredicate, KeyRelease)
{
    // The checks below vary one thing at a time: first the key, then the event type.
    const sf::Event releaseA = KeyEvent(sf::Event::KeyReleased, sf::Keyboard::A);
    EXPECT_TRUE(IsKeyReleaseOf(releaseA, sf::Keyboard::A));
    EXPECT_FALSE(IsKeyReleaseOf(releaseA, sf::Keyboard::B));
    EXPECT_FALSE(IsKeyReleaseOf(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::A), sf::Keyboard::A));

    // -1 is no key: it never matches, not even the release of a key SFML does not know.
    const sf::Event events[] = {releaseA, KeyEvent(sf::Event::KeyReleased, sf::Keyboard::Unknown),
                                KeyEvent(sf::Event::KeyPressed, sf::Keyboard::Unknown),
                                ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left)};
    // SFML gives Unknown the value -1, so a bare comparison of codes would match the release of an
    // unknown key; -1 has to be turned down separately.
    for (const sf::Event& event : events)
        EXPECT_FALSE(IsKeyReleaseOf(event, -1)) << event.type;
}

TEST(InputPredicate, ButtonPresses)
{
    const sf::Event leftPress = ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left);
    const sf::Event rightPress = ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Right);
    EXPECT_TRUE(IsLeftPressEvent(leftPress));
    EXPECT_FALSE(IsRightPressEvent(leftPress));
    EXPECT_TRUE(IsRightPressEvent(rightPress));
    EXPECT_FALSE(IsLeftPressEvent(rightPress));
    // A release of the right button or a press of another must not count.
    EXPECT_FALSE(IsLeftPressEvent(ButtonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Left)));
    EXPECT_FALSE(IsRightPressEvent(ButtonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Right)));
    EXPECT_FALSE(IsLeftPressEvent(ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Middle)));
}
