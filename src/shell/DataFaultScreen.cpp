/*
 * Builds one message from the list of faults and shows it in an already open window until the
 * player answers. ShowDataFaults blocks in its own event loop and returns with the window closed.
 * It lays the text out anew on each pass, so the message follows a change of window size.
 */
#include "shell/DataFaultScreen.h"

#include "core/TextFormat.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>

namespace {

const unsigned kCharacterSize = 22;
const float kMargin = 40.f;

// The text wrapped to the window and, should a long line or many files still overflow it,
// scaled down until it fits.
sf::Text LaidOut(const sf::Font& font, const std::string& message, sf::Vector2u size)
{
    // The size becomes a float first, so a window narrower than both margins gives a negative
    // number that is raised to 1 instead of wrapping. A window 800 wide leaves 720, which makes 59
    // columns.
    const float width = std::max(1.f, static_cast<float>(size.x) - 2 * kMargin);
    const float height = std::max(1.f, static_cast<float>(size.y) - 2 * kMargin);
    // About half the character size per character of the game's sans-serif font.
    const unsigned columns = std::max(20u, static_cast<unsigned>(width / (kCharacterSize * 0.55f)));
    std::string wrapped;
    std::size_t from = 0;
    // Each line is wrapped on its own to keep the message's line breaks. On the last one find
    // returns npos, min cuts it to the size, and from then passes the size and ends the loop.
    while (from <= message.size()) {
        const std::size_t end = std::min(message.find('\n', from), message.size());
        wrapped += WrapText(columns, message.substr(from, end - from)) + "\n";
        from = end + 1;
    }
    sf::Text text(wrapped, font, kCharacterSize);
    const sf::FloatRect bounds = text.getLocalBounds();
    // The smaller ratio wins and 1 is the ceiling, so text is never enlarged: a height of 1040 in
    // a space of 520 gives 0.5.
    const float scale =
        std::min({1.f, width / std::max(1.f, bounds.width), height / std::max(1.f, bounds.height)});
    text.setScale(scale, scale);
    text.setPosition(kMargin, kMargin);
    return text;
}

bool EndsTheScreen(const sf::Event& event)
{
    // Releases count, not presses, so a key held down leaves the message up until it is let go.
    return event.type == sf::Event::Closed || event.type == sf::Event::KeyReleased ||
           event.type == sf::Event::MouseButtonReleased;
}

} // namespace

std::string DataFaultText(const std::vector<std::string>& faults)
{
    std::string text = "Devav Of Zun cannot start because of its data files:\n\n";
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text + "\nReinstall the game, or put back the files named above.\n\n"
                  "Press any key to quit.";
}

void ShowDataFaults(sf::RenderWindow& window, const sf::Font& font,
                    const std::vector<std::string>& faults)
{
    const std::string message = DataFaultText(faults);
    sf::Event event;
    // What the window had queued before it showed anything is not an answer.
    while (window.pollEvent(event)) {
    }
    while (window.isOpen()) {
        while (window.isOpen() && window.pollEvent(event)) {
            if (EndsTheScreen(event))
                window.close();
        }
        if (!window.isOpen())
            break;
        const sf::Vector2u size = window.getSize();
        // One unit per pixel of the current size; the old view would stretch the text after a
        // resize.
        window.setView(sf::View(
            sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y))));
        window.clear(sf::Color(24, 20, 18));
        window.draw(LaidOut(font, message, size));
        window.display();
        // Keeps the loop from using a whole processor core while it waits, even without a frame
        // limit.
        sf::sleep(sf::milliseconds(30));
    }
}
