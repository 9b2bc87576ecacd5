// Every screen a player reaches, drawn by the game in a real window at 1280 x 720 and
// 1920 x 1080, at the UI scales 0.8 and 1 and the largest the window holds. The game is driven
// as a player drives it: the mouse moves and clicks, keys are pressed, frame by frame. While a
// screen is drawn, the draw path reports every text, control and panel (DrawProbe), and the
// frame is checked as the player sees it:
// - every control and panel lies inside the window;
// - every text lies inside the control or panel that holds it;
// - no two texts cross, and no text lies on a control that is not its own;
// - nothing drawn later covers a text, but a window the game lays over the HUD (a query window,
//   an events panel, a management panel ...): an opaque one hides what lies under it, a
//   translucent one over a text is a fault, for that text reads through.
// With DOZ_SCREENS set to a folder, each frame is written there as <screen>-<size>-<scale>.png,
// and each size and scale gets a contact sheet of all its screens, contact-<size>-<scale>.png:
// the pictures to look at after a layout change (some 300 MB, most of the test's time).

#include "FrontEndKit.h"

#include "core/Counter.h"
#include "core/ObjInfo.h"
#include "core/ObjType.h"
#include "creatures/Human.h"
#include "events/AchieveMg.h"
#include "events/EventGeneric.h"
#include "events/EventsM.h"
#include "frontend/IntroPanel.h"
#include "frontend/NewGamePanel.h"
#include "frontend/OptionsPanel.h"
#include "frontend/SaveLoadPanel.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "panels/end/WinPage.h"
#include "panels/hud/EventsPanel.h"
#include "panels/manage/DiploPanel.h"
#include "panels/manage/StockPanel.h"
#include "panels/manage/TaskPanel.h"
#include "panels/manage/TribePanel.h"
#include "panels/query/QueryHuman.h"
#include "panels/query/QueryPanel.h"
#include "shell/ArtManager.h"
#include "tribes/HomoTribe.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/TextBox.h"
#include "world/map/LocalMap.h"
#include "world/weather/Weather.h"

#include "support/FrameScript.h"
#include "support/PointerEvents.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using frontend_test::FrontEnd;
using testing_support::ButtonAtPointer;

namespace {

// The longest tribe name the name parts of the tribe data make; a typed one is shorter.
const char* const kLongTribeName = "People across the Falling Stars";

// One thing drawn, in draw order.
struct Drawn {
    enum Kind { eText, ePanel, eControl };
    Kind kind = eText;
    std::string name;
    sf::FloatRect rect;
    int owner = -1;          // the control or panel that holds it; -1 the window
    std::vector<int> panels; // the panels open while it was drawn, outermost first
    bool opaque = false;     // a panel whose ground hides what lies under it
    bool hidden = false;     // covered by a later opaque window
};

// Overlaps the game means: a text or control of the first name may meet one of the second.
struct Meant {
    const char* first;
    const char* second;
};
const Meant kMeant[] = {
    {"", ""},
};

bool IsMeant(const std::string& a, const std::string& b)
{
    for (const Meant& meant : kMeant) {
        if (*meant.first == '\0')
            continue;
        if ((a == meant.first && b == meant.second) || (a == meant.second && b == meant.first))
            return true;
    }
    return false;
}

// The panels the game lays over the HUD and the map.
bool IsWindow(const std::string& panel)
{
    static const char* const windows[] = {"management panel", "query window", "events panel",
                                          "message panel",    "end page",     "tooltip",
                                          "debug panel"};
    return std::find(std::begin(windows), std::end(windows), panel) != std::end(windows);
}

// The share of a ground's pixels that let nothing through, from its texture and colour.
float Opacity(const sf::Sprite& ground)
{
    static std::map<std::pair<const sf::Texture*, std::vector<int>>, float> known;
    const sf::Texture* texture = ground.getTexture();
    if (texture == nullptr)
        return 0;
    const sf::IntRect area = ground.getTextureRect();
    const auto key =
        std::make_pair(texture, std::vector<int>{area.left, area.top, area.width, area.height});
    auto found = known.find(key);
    if (found == known.end()) {
        const sf::Image image = texture->copyToImage();
        const sf::Vector2u size = image.getSize();
        double sum = 0;
        int count = 0;
        for (int y = area.top; y < area.top + area.height; y += 7) {
            for (int x = area.left; x < area.left + area.width; x += 7) {
                // A repeated texture wraps.
                sum += image
                           .getPixel(static_cast<unsigned>(x) % size.x,
                                     static_cast<unsigned>(y) % size.y)
                           .a /
                       255.0;
                ++count;
            }
        }
        found = known.emplace(key, count > 0 ? static_cast<float>(sum / count) : 0.f).first;
    }
    return found->second * ground.getColor().a / 255.f;
}

class Recorder : public DrawProbe {
public:
    std::vector<Drawn> items;

    void OpenPanel(const std::string& name, const sf::FloatRect& rect,
                   const sf::Sprite* ground) override
    {
        Drawn panel = Make(Drawn::ePanel, name, rect);
        panel.opaque = ground != nullptr && Opacity(*ground) > 0.85f;
        items.push_back(panel);
        m_open.push_back(static_cast<int>(items.size()) - 1);
    }
    void ClosePanel() override
    {
        if (!m_open.empty())
            m_open.pop_back();
    }
    void Control(const std::string& name, const sf::FloatRect& rect,
                 const sf::Sprite& picture) override
    {
        items.push_back(Make(Drawn::eControl, name.empty() ? "(picture)" : name, rect));
        m_controls[&picture] = static_cast<int>(items.size()) - 1;
    }
    void Text(const std::string& text, const sf::FloatRect& rect,
              const sf::Sprite* control) override
    {
        Drawn drawn = Make(Drawn::eText, text, rect);
        const auto found = control != nullptr ? m_controls.find(control) : m_controls.end();
        if (found != m_controls.end())
            drawn.owner = found->second;
        items.push_back(drawn);
    }

private:
    Drawn Make(Drawn::Kind kind, const std::string& name, const sf::FloatRect& rect) const
    {
        Drawn drawn;
        drawn.kind = kind;
        drawn.name = name;
        drawn.rect = rect;
        drawn.panels = m_open;
        drawn.owner = m_open.empty() ? -1 : m_open.back();
        return drawn;
    }

    std::vector<int> m_open;
    std::map<const sf::Sprite*, int> m_controls;
};

// Rectangles that share more than a seam of that many pixels.
bool Cross(const sf::FloatRect& a, const sf::FloatRect& b, float seam = 2)
{
    const float left = std::max(a.left, b.left);
    const float right = std::min(a.left + a.width, b.left + b.width);
    const float top = std::max(a.top, b.top);
    const float bottom = std::min(a.top + a.height, b.top + b.height);
    return right - left > seam && bottom - top > seam;
}

// A text's ink without the tips of its descenders and accents, which the rows of the game's
// text size (24 on 24-pixel pictures) let reach a pixel or two past their picture.
sf::FloatRect Core(const sf::FloatRect& text)
{
    const float tip = text.height * 0.12f;
    return sf::FloatRect(text.left, text.top + tip, text.width, text.height - 2 * tip);
}

bool Inside(const sf::FloatRect& inner, const sf::FloatRect& outer)
{
    return inner.left >= outer.left - 1 && inner.top >= outer.top - 1 &&
           inner.left + inner.width <= outer.left + outer.width + 1 &&
           inner.top + inner.height <= outer.top + outer.height + 1;
}

std::string Show(const sf::FloatRect& r)
{
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << " " << r.width << " x " << r.height << ")";
    return out.str();
}

std::string Quote(const Drawn& d)
{
    const char* kinds[] = {"text", "panel", "control"};
    return std::string(kinds[d.kind]) + " '" + d.name + "' " + Show(d.rect);
}

int Innermost(const Drawn& d)
{
    return d.panels.empty() ? -1 : d.panels.back();
}

// The faults of one frame, each naming what it concerns. A label beside its picture may start
// on the picture's transparent edge, 2 unscaled pixels in.
std::vector<std::string> Check(std::vector<Drawn> items, sf::Vector2u windowSize, float scale)
{
    const float edge = 2 + 2 * scale;
    std::vector<std::string> faults;
    const sf::FloatRect window(0, 0, static_cast<float>(windowSize.x),
                               static_cast<float>(windowSize.y));
    // The cover is part of the panel that holds the other, or lies beside it.
    const auto family = [](const Drawn& cover, const Drawn& under) {
        return std::find(cover.panels.begin(), cover.panels.end(), Innermost(under)) !=
               cover.panels.end();
    };
    // An opaque window hides what it lies on; nothing hidden has a fault.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Drawn& cover = items[i];
        if (cover.kind != Drawn::ePanel || !IsWindow(cover.name) || !cover.opaque)
            continue;
        for (std::size_t t = 0; t < i; ++t) {
            Drawn& under = items[t];
            const sf::FloatRect rect = under.kind == Drawn::eText ? Core(under.rect) : under.rect;
            if (!family(cover, under) && Cross(rect, cover.rect))
                under.hidden = true;
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Drawn& cover = items[i];
        if (cover.kind == Drawn::eText || cover.hidden)
            continue;
        if (!Inside(cover.rect, window))
            faults.push_back(Quote(cover) + " is outside the window");
        for (std::size_t t = 0; t < i; ++t) {
            const Drawn& text = items[t];
            if (text.kind != Drawn::eText || text.hidden || !Cross(Core(text.rect), cover.rect))
                continue;
            if (cover.kind == Drawn::ePanel && IsWindow(cover.name) && !family(cover, text)) {
                if (!cover.opaque)
                    faults.push_back(Quote(text) + " reads through " + Quote(cover));
            } else if (!IsMeant(text.name, cover.name)) {
                faults.push_back(Quote(cover) + " covers " + Quote(text));
            }
        }
    }
    // The end page is the whole window: nothing of the game is drawn over it but a tooltip.
    for (std::size_t e = 0; e < items.size(); ++e) {
        if (items[e].kind != Drawn::ePanel || items[e].name != "end page")
            continue;
        for (std::size_t j = e + 1; j < items.size(); ++j) {
            const Drawn& over = items[j];
            const auto within = [&over](std::size_t panel) {
                return std::find(over.panels.begin(), over.panels.end(), static_cast<int>(panel)) !=
                       over.panels.end();
            };
            const bool tip = over.name == "tooltip" ||
                             std::any_of(over.panels.begin(), over.panels.end(),
                                         [&items](int k) { return items[k].name == "tooltip"; });
            if (!within(e) && !tip)
                faults.push_back(Quote(over) + " is drawn over the end page");
        }
    }
    for (std::size_t a = 0; a < items.size(); ++a) {
        const Drawn& text = items[a];
        if (text.kind != Drawn::eText || text.hidden)
            continue;
        const sf::FloatRect box = text.owner >= 0 ? items[text.owner].rect : window;
        if (!Inside(text.owner >= 0 ? Core(text.rect) : text.rect, box))
            faults.push_back(Quote(text) + " runs out of " +
                             (text.owner >= 0 ? Quote(items[text.owner]) : "the window"));
        for (std::size_t b = 0; b < a; ++b) {
            const Drawn& under = items[b];
            if (under.kind == Drawn::eControl && !under.hidden &&
                static_cast<int>(b) != text.owner && Innermost(under) == Innermost(text) &&
                Cross(Core(text.rect), under.rect, edge) && !IsMeant(text.name, under.name))
                faults.push_back(Quote(text) + " lies on " + Quote(under));
        }
        for (std::size_t b = a + 1; b < items.size(); ++b) {
            const Drawn& other = items[b];
            if (other.kind == Drawn::eText && !other.hidden &&
                Cross(Core(text.rect), Core(other.rect)) && !IsMeant(text.name, other.name))
                faults.push_back(Quote(text) + " crosses " + Quote(other));
        }
    }
    return faults;
}

sf::Image Capture(const sf::RenderWindow& window)
{
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

// Empty: the frames are checked, not written.
const std::string& Folder()
{
    static const std::string folder = std::getenv("DOZ_SCREENS") ? std::getenv("DOZ_SCREENS") : "";
    return folder;
}

// One size and scale: its screens, checked and kept for the contact sheet.
struct ScreenRun {
    sf::Vector2u size;
    float scale = 1;
    std::vector<std::pair<std::string, sf::Image>> thumbnails;
    std::vector<std::future<bool>> saving;

    std::string Suffix() const
    {
        std::ostringstream out;
        out << size.x << "x" << size.y << "-" << std::round(scale * 100) / 100;
        return out.str();
    }

    // Draws the frame with the probe set, checks it and keeps its picture.
    void Shoot(const std::string& screen, sf::RenderWindow& window,
               const std::function<void()>& draw)
    {
        Recorder recorder;
        SetDrawProbe(&recorder);
        draw();
        SetDrawProbe(nullptr);
        const std::vector<std::string> faults = Check(recorder.items, window.getSize(), scale);
        std::ostringstream listed;
        for (std::size_t k = 0; k < faults.size() && k < 20; ++k)
            listed << "\n  " << faults[k];
        if (faults.size() > 20)
            listed << "\n  ... " << faults.size() - 20 << " more";
        EXPECT_TRUE(faults.empty()) << screen << " at " << Suffix() << ":" << listed.str();
        if (Folder().empty())
            return;
        sf::Image picture = Capture(window);
        thumbnails.emplace_back(screen, Thumbnail(picture));
        const std::string file = Folder() + "/" + screen + "-" + Suffix() + ".png";
        saving.push_back(std::async(std::launch::async, [picture = std::move(picture), file] {
            return picture.saveToFile(file);
        }));
    }

    static sf::Image Thumbnail(const sf::Image& picture)
    {
        const unsigned w = 480;
        const unsigned h = 270;
        const sf::Vector2u size = picture.getSize();
        sf::Image small;
        small.create(w, h);
        // Each pixel the mean of the pixels it stands for, on a sparse grid.
        const unsigned fx = std::max(1u, size.x / w);
        const unsigned fy = std::max(1u, size.y / h);
        for (unsigned y = 0; y < h; ++y) {
            for (unsigned x = 0; x < w; ++x) {
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (unsigned dy = 0; dy < fy; dy += 2) {
                    for (unsigned dx = 0; dx < fx; dx += 2) {
                        const sf::Color c = picture.getPixel(std::min(size.x - 1, x * fx + dx),
                                                             std::min(size.y - 1, y * fy + dy));
                        r += c.r;
                        g += c.g;
                        b += c.b;
                        ++n;
                    }
                }
                small.setPixel(x, y, sf::Color(r / n, g / n, b / n));
            }
        }
        return small;
    }

    void WriteContactSheet(const sf::Font& font)
    {
        if (Folder().empty())
            return;
        for (auto& saved : saving)
            EXPECT_TRUE(saved.get());
        const unsigned columns = 6;
        const unsigned cellW = 490;
        const unsigned cellH = 300;
        const unsigned rows = static_cast<unsigned>((thumbnails.size() + columns - 1) / columns);
        sf::RenderTexture sheet;
        ASSERT_TRUE(sheet.create(columns * cellW, rows * cellH));
        sheet.clear(sf::Color(30, 30, 30));
        for (std::size_t k = 0; k < thumbnails.size(); ++k) {
            const float x = static_cast<float>(k % columns * cellW + 5);
            const float y = static_cast<float>(k / columns * cellH + 2);
            sf::Texture texture;
            texture.loadFromImage(thumbnails[k].second);
            sf::Sprite sprite(texture);
            sprite.setPosition(x, y);
            sheet.draw(sprite);
            sf::Text name(thumbnails[k].first, font, 18);
            name.setPosition(x, y + 272);
            sheet.draw(name);
        }
        sheet.display();
        EXPECT_TRUE(sheet.getTexture().copyToImage().saveToFile(Folder() + "/contact-" + Suffix() +
                                                                ".png"));
    }
};

sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key key)
{
    sf::Event event;
    event.type = type;
    event.key = sf::Event::KeyEvent{key, false, false, false, false};
    return event;
}

// The list's first button, null for an empty list.
template <class List> const Button* FirstOf(const List& list)
{
    return list.GetItems().empty() ? nullptr : list.GetItems().front().button;
}

sf::Vector2f Middle(const sf::FloatRect& box)
{
    return sf::Vector2f(box.left + box.width / 2, box.top + box.height / 2);
}

// The world a player has after a while: a stockpile holding the items with the longest names, a
// tool, tasks, a foreign request, known neighbours with long names, a weather record, a late
// first light in Fahrenheit.
void FurnishWorld(TileEngine& game, Options& options)
{
    const EnginePtrs& p = game.GetPtrs();
    GOM& gom = *p.m_gom;
    UserTribe& tribe = *gom.m_tribeM.m_userTribe;
    const std::list<int> members = tribe.GetMembers();
    ASSERT_FALSE(members.empty());
    const auto founder = boost::dynamic_pointer_cast<Human>(gom.GetObject(members.front()));
    ASSERT_TRUE(founder);
    const sf::Vector2i home = founder->m_pos;
    tribe.SetMeetingPoint(home.x, home.y);
    tribe.ExpandInfluence(home.x, home.y, 4, false);
    founder->m_career.AddTool(ObjInfo("Knife", "Stone"));
    founder->AddThought("Nothing to eat near the meeting point, and the river is far", "", false,
                        true, false, Thought::ePlain);
    founder->AddThought("Worried", "A member of the tribe died", false, true, false,
                        Thought::eFeeling);
    founder->AddThought("Performing task", "Carrying wood to the stockpile", false, true, false,
                        Thought::eAction);

    std::vector<ObjInfo> kinds = gom.GetAllInfos();
    std::sort(kinds.begin(), kinds.end(), [](const ObjInfo& a, const ObjInfo& b) {
        return a.GetDesc().size() > b.GetDesc().size();
    });
    int stocked = 0;
    for (const ObjInfo& kind : kinds) {
        const sf::Vector2i cell(home.x - 2 + stocked % 4, home.y + 2);
        const auto item = gom.CreateObject(kind, cell.x, cell.y, -1);
        if (!item)
            continue;
        if (!IsItemType(item->m_category)) {
            gom.RemoveObject(item->m_id);
            continue;
        }
        tribe.AddStockpileCell(cell.x, cell.y, tribe.GetDefaultStockpile());
        if (++stocked == 12)
            break;
    }
    for (const TaskState::State type :
         {TaskState::eExtract, TaskState::eGather, TaskState::eStartFire, TaskState::eBury}) {
        auto task = p.m_taskManager->CreateTask(type);
        task->SetCell(home.x + 1, home.y + 1);
        p.m_taskManager->AddTask(task, false);
    }
    Achievement help = Achievement::MakeProsperity(10);
    EventGeneric request;
    request.m_title = "Help the people across the Falling Stars";
    request.m_mainText = "Our neighbours ask for food and furs before the long winter comes.";
    p.m_achieveMg->AddTribeRequest(help, request, 1);

    TribeM& tribes = gom.m_tribeM;
    if (tribes.GetForeignTribes().empty())
        tribes.CreateForeignTribes(3);
    for (const auto& foreign : tribes.GetForeignTribes()) {
        foreign->Init(kLongTribeName);
        foreign->AddKnowledge(1.f - foreign->GetKnowledge());
    }
    tribe.SetDiplomacyUnlocked(true);

    Weather& weather = p.m_localMap->m_weather;
    for (int k = 0; k < 100; ++k) {
        weather.m_temperatureHistory.emplace_back(k / 24.f, -15.f + (k % 24));
        weather.m_humidityHistory.emplace_back(k / 24.f, 40.f + (k % 12));
    }
    Counter& clock = *p.m_counter;
    const int day = clock.GetTicksPerDay();
    clock.Advance(day * 246 + day * 9 / 10 - static_cast<int>(clock.GetDayFraction() * day));
    options.fahrenheit = true;
    options.allowDebug = true;
}

// The game's screens, in the order a player meets them. Each step runs once a frame until it
// returns true; the mouse is the display's own, so the game reads it as a player's.
struct InGame {
    ScreenRun& run;
    FrontEnd& fe;
    testing_support::FrameScript script;

    UI* ui = nullptr;
    TileEngine* game = nullptr;
    std::string last = "the start"; // the screen shot last, for the messages

    sf::RenderWindow& Window() { return *fe.gm.GetWindow(); }
    const EnginePtrs& Ptrs() const { return game->GetPtrs(); }
    ManageBar& Bar() const { return ui->m_manageBar; }

    void Step(std::function<bool()> step)
    {
        script.push_back([step](TileEngine&) { return step(); });
    }
    void Do(std::function<void()> action)
    {
        Step([action] {
            action();
            return true;
        });
    }
    // Waits for the condition, for a second's frames and three seconds at least: a query tab
    // refreshes on the game's clock (the thoughts every 300 ms), however fast the frames come.
    // A condition never met fails.
    void Until(const std::string& what, std::function<bool()> ready)
    {
        using Clock = std::chrono::steady_clock;
        auto frames = std::make_shared<int>(0);
        auto since = std::make_shared<Clock::time_point>();
        Step([what, ready, frames, since] {
            if (ready())
                return true;
            if ((*frames)++ == 0)
                *since = Clock::now();
            if (*frames < 90 || Clock::now() - *since < std::chrono::seconds(3))
                return false;
            ADD_FAILURE() << "never " << what;
            return true;
        });
    }
    // The mouse moved there; the game reads it with the next frame's events. The hover follows
    // a moved mouse only.
    void PointAt(sf::Vector2f at, bool moved = false)
    {
        sf::Mouse::setPosition(sf::Vector2i(at) - Window().getPosition(), Window());
        if (!moved)
            return;
        sf::Event move;
        move.type = sf::Event::MouseMoved;
        move.mouseMove = sf::Event::MouseMoveEvent{static_cast<int>(at.x), static_cast<int>(at.y)};
        game->InjectEvent(move);
    }
    // A press at the point a frame after the mouse got there (the game reads a held button on
    // both threads: held on the way it would drag), and a release a frame later. No point: no
    // click.
    void ClickAt(std::function<std::optional<sf::Vector2f>()> where, sf::Mouse::Button which)
    {
        auto aimed = std::make_shared<bool>(false);
        Do([this, where, aimed] {
            const std::optional<sf::Vector2f> at = where();
            *aimed = at.has_value();
            if (at)
                PointAt(*at);
        });
        Do([this, which, aimed] {
            if (!*aimed)
                return;
            (which == sf::Mouse::Left ? fe.held.left : fe.held.right) = true;
            game->InjectEvent(ButtonAtPointer(sf::Event::MouseButtonPressed, Window(), which));
        });
        Do([this, which, aimed] {
            if (!*aimed)
                return;
            (which == sf::Mouse::Left ? fe.held.left : fe.held.right) = false;
            game->InjectEvent(ButtonAtPointer(sf::Event::MouseButtonReleased, Window(), which));
        });
    }
    // A click on the button; with `needed` false a button that is not there is not clicked.
    void Click(std::function<const Button*()> button, bool needed = true)
    {
        ClickAt(
            [this, button, needed]() -> std::optional<sf::Vector2f> {
                const Button* target = button();
                EXPECT_TRUE(target != nullptr || !needed) << "no button to click after " << last;
                if (target == nullptr)
                    return std::nullopt;
                return Middle(target->GetGlobalBounds());
            },
            sf::Mouse::Left);
    }
    // A right click on the map leaves the mouse mode.
    void RightClickMap()
    {
        ClickAt([this]() -> std::optional<sf::Vector2f> { return MapPoint(); }, sf::Mouse::Right);
    }
    // The map, away from the HUD: a little above the window's middle.
    sf::Vector2f MapPoint()
    {
        const sf::Vector2u size = Window().getSize();
        return sf::Vector2f(Window().getPosition()) + sf::Vector2f(size.x * 0.45f, size.y * 0.55f);
    }
    void Press(sf::Keyboard::Key key)
    {
        Do([this, key] {
            game->InjectEvent(Key(sf::Event::KeyPressed, key));
            game->InjectEvent(Key(sf::Event::KeyReleased, key));
        });
    }
    // The bar's own ground right of its last icon: no tip, no map under it.
    sf::Vector2f Rest() const
    {
        const sf::FloatRect bar = Bar().GetBounds();
        return sf::Vector2f(bar.left + bar.width - 3, bar.top + bar.height / 3);
    }
    // The mouse rests where no widget has a tip for a frame, then the screen is drawn.
    void Shoot(const std::string& screen)
    {
        Do([this] { PointAt(Rest(), true); });
        Do([this, screen] {
            ui->Layout();
            run.Shoot(screen, Window(), [this] { game->Draw(); });
            last = screen;
        });
    }
    // Each tab clicked and its screen shot; the panel has `count` of them.
    // A tab whose rows come a while after the click is shot once `ready` holds for it.
    void ShootTabs(const std::string& screen, std::size_t count,
                   std::function<const ButtonList<ButtonText, int>*()> tabs,
                   std::function<bool(std::size_t)> ready = {})
    {
        Do([screen, count, tabs] {
            ASSERT_NE(tabs(), nullptr) << screen;
            EXPECT_EQ(tabs()->GetItems().size(), count) << screen;
        });
        for (std::size_t k = 0; k < count; ++k) {
            Click([tabs, k]() -> const Button* {
                if (tabs() == nullptr || k >= tabs()->GetItems().size())
                    return nullptr;
                return std::next(tabs()->GetItems().begin(), k)->button;
            });
            if (ready)
                Until(screen + " tab " + std::to_string(k) + " filled",
                      [ready, k] { return ready(k); });
            Shoot(screen + "-" + std::to_string(k));
        }
    }
    // The open management panel as that kind, null when another or none is open.
    template <class Panel> Panel* Managed() const
    {
        return dynamic_cast<Panel*>(ui->GetManagePanel());
    }
    // The management panel opened by its button on the bar.
    void OpenManagePanel(const std::string& entry)
    {
        Click([this, entry] { return Bar().GetManageButtons().FindItem(entry).button; });
        Until(entry + " open", [this] { return ui->IsManagePanelOpen(); });
    }
    // Escape closes a management panel (with none open it would end the game).
    void CloseManagePanel()
    {
        Do([this] {
            ASSERT_TRUE(ui->IsManagePanelOpen()) << "after " << last;
            game->InjectEvent(Key(sf::Event::KeyPressed, sf::Keyboard::Escape));
            game->InjectEvent(Key(sf::Event::KeyReleased, sf::Keyboard::Escape));
        });
        Until("the panel closed", [this] { return !ui->IsManagePanelOpen(); });
    }
    void CloseEventsPanels()
    {
        for (int k = 0; k < 6; ++k) {
            Click(
                [this]() -> const Button* {
                    return ui->IsEventsPanelOpen() ? ui->GetEventsPanel()->GetButton1() : nullptr;
                },
                false);
        }
    }

    void Build();
};

void InGame::Build()
{
    Do([this] { PointAt(Rest()); });
    Until("the first layouts", [this] { return ui->GetLayoutCount() > 2; });
    Shoot("hud-tutorial");
    Do([this] {
        ui->SetTutorial(false);
        FurnishWorld(*game, *fe.gm.GetOptions());
    });
    CloseEventsPanels();
    Until("no events panel", [this] { return !ui->IsEventsPanelOpen(); });
    Do([this] { ui->m_uiState.EnableAllButtons(); });
    Click([this] { return ui->m_uiState.GetButtons().FindItem(UIState::eMeeting).button; });
    Shoot("hud-meeting");
    RightClickMap();
    Click([this] { return ui->m_uiState.GetCombatButton(); });
    Shoot("hud-combat");
    Click([this] { return ui->m_uiState.GetCombatButton(); });
    Do([this] {
        for (const char* key : {"RadiruDeath", "ShamanInitiation", "StockpileRemoved",
                                "ScoutMissionAttack", "ScoutMissionFailed", "ScoutMissionExplore",
                                "ScoutMissionGift", "RadiruBirth", "RandomRelation"}) {
            EventGeneric event = Ptrs().m_eventsM->MakeEvent(key);
            Ptrs().m_eventsM->AddEvent(event);
        }
        // The cell's box shows the map cell the mouse passed over last.
        PointAt(MapPoint(), true);
    });
    Shoot("hud-notifications");
    Do([this] {
        EventGeneric event;
        event.SetTitle("Objective Completed!");
        event.m_mainText =
            "You have completed an objective and motivated everyone! Select an effect:";
        event.SetRewardTier(1);
        event.SetKind(2);
        event.SetRanSeed(7);
        ui->CreateRewardEventsPanel(event);
    });
    Until("the reward choice", [this] { return ui->IsEventsPanelOpen(); });
    Shoot("events-reward");
    Click([this]() -> const Button* {
        return ui->IsEventsPanelOpen() ? FirstOf(ui->GetEventsPanel()->GetOptions()) : nullptr;
    });
    Shoot("events-reward-chosen");
    Click([this]() -> const Button* {
        return ui->IsEventsPanelOpen() ? ui->GetEventsPanel()->GetButton1() : nullptr;
    });
    Until("the reward taken", [this] { return !ui->IsEventsPanelOpen(); });

    const auto query = [this] { return Bar().GetQueryPanel(); };
    Do([this] {
        const UserTribe& tribe = *Ptrs().m_gom->m_tribeM.m_userTribe;
        Bar().OpenObjectQuery(tribe.GetMembers().front());
    });
    Until("the member's lines", [query] { return query() && query()->GetLines().Size() > 0; });
    ShootTabs(
        "query-member", 3,
        [query]() -> const ButtonList<ButtonText, int>* {
            return query() != nullptr ? &query()->GetTabs().List() : nullptr;
        },
        [query](std::size_t tab) {
            const auto* member = dynamic_cast<const QueryHuman*>(query());
            if (member == nullptr)
                return false;
            const std::size_t rows[] = {member->GetLines().Size(), member->GetThoughts().Size(),
                                        member->GetAbilities().Size()};
            return rows[tab] > 0;
        });
    Do([this] {
        const UserTribe& tribe = *Ptrs().m_gom->m_tribeM.m_userTribe;
        const sf::Vector2i home = tribe.GetMeetingPoint();
        const auto fire =
            Ptrs().m_gom->CreateObject(ObjInfo("Fire", "Camp"), home.x + 1, home.y, 0);
        ASSERT_TRUE(fire);
        Bar().OpenObjectQuery(fire->m_id);
    });
    Until("the fire's lines", [query] { return query() && query()->GetLines().Size() > 0; });
    Shoot("query-object");
    Do([this] {
        const sf::Vector2i home = Ptrs().m_gom->m_tribeM.m_userTribe->GetMeetingPoint();
        Bar().OpenGroundQuery(&Ptrs().m_localMap->m_cells[home.x + 1][home.y + 1]);
    });
    Until("the cell's lines", [query] { return query() && query()->GetLines().Size() > 0; });
    Shoot("query-cell");
    Do([this] {
        const auto tasks = Ptrs().m_taskManager->GetOpenTasks();
        ASSERT_FALSE(tasks.empty());
        Bar().OpenTaskQuery(tasks.front());
    });
    Until("the task's lines", [query] { return query() && query()->GetLines().Size() > 0; });
    Shoot("query-task");
    Do([this] { Bar().CloseQueryPanel(); });

    OpenManagePanel("UIMTribePanel");
    ShootTabs("tribe", 5, [this]() -> const ButtonList<ButtonText, int>* {
        const TribePanel* panel = Managed<TribePanel>();
        return panel != nullptr ? &panel->GetTabs() : nullptr;
    });
    CloseManagePanel();
    OpenManagePanel("UIMStockPanel");
    ShootTabs("stock", 2, [this]() -> const ButtonList<ButtonText, int>* {
        const StockPanel* panel = Managed<StockPanel>();
        return panel != nullptr ? &panel->GetTabs() : nullptr;
    });
    Click([this]() -> const Button* {
        const StockPanel* panel = Managed<StockPanel>();
        const int pile = Ptrs().m_gom->m_tribeM.m_userTribe->GetDefaultStockpile();
        return panel != nullptr ? panel->GetPileList().FindItem(pile).button : nullptr;
    });
    Shoot("stock-pile");
    Click([this] {
        const StockPanel* panel = Managed<StockPanel>();
        return panel != nullptr ? FirstOf(panel->GetCategoryList()) : nullptr;
    });
    Shoot("stock-pile-category");
    CloseManagePanel();
    OpenManagePanel("UIMTaskPanel");
    ShootTabs("tasks", 3, [this]() -> const ButtonList<ButtonText, int>* {
        const TaskPanel* panel = Managed<TaskPanel>();
        return panel != nullptr ? &panel->GetTabList() : nullptr;
    });
    CloseManagePanel();
    OpenManagePanel("UIMDiploPanel");
    Shoot("diplomacy");
    Click([this]() -> const Button* {
        const DiploPanel* panel = Managed<DiploPanel>();
        return panel != nullptr ? FirstOf(panel->GetRows()) : nullptr;
    });
    Shoot("diplomacy-details");
    CloseManagePanel();
    for (const char* chart : {"Temperature", "Humidity"}) {
        Do([this, chart] { ui->OpenWeatherChart(chart); });
        Shoot(std::string("chart-") + chart);
        CloseManagePanel();
    }
    Click([this] { return ui->m_uiState.GetButtons().FindItem(UIState::eBuild).button; });
    Shoot("build-list");
    RightClickMap();

    Press(sf::Keyboard::Tilde);
    Until("the debug panel", [this] { return ui->m_debugPanel.IsShown(); });
    ShootTabs("debug", 3, [this] { return &ui->m_debugPanel.GetTabList(); });
    Do([this] { ui->m_newsPanel.OpenWinPage(true); });
    Until("the end page", [this] { return ui->m_newsPanel.GetWinPage() != nullptr; });
    ShootTabs("end", 3, [this]() -> const ButtonList<ButtonText, int>* {
        const WinPage* page = ui->m_newsPanel.GetWinPage();
        return page != nullptr ? &page->GetTabs() : nullptr;
    });
}

std::vector<float> ScalesFor(float largest)
{
    std::vector<float> scales;
    for (float scale : {0.8f, 1.f, largest}) {
        if (scale <= largest + 1e-4f &&
            std::none_of(scales.begin(), scales.end(),
                         [scale](float s) { return std::abs(s - scale) < 1e-3f; }))
            scales.push_back(scale);
    }
    return scales;
}

void ShootFrontEnd(FrontEnd& fe, ScreenRun& run)
{
    const auto frame = [&](const std::string& screen) {
        fe.Pass();
        fe.Pass();
        run.Shoot(screen, *fe.gm.GetWindow(), [&] { fe.gm.Render(); });
    };
    fe.Intro().ShowMainMenu();
    fe.Intro().Setup(false);
    frame("menu");
    fe.Click(fe.Intro().GetCreditsButton());
    frame("credits");
    fe.Click(fe.Intro().GetCreditsButton());
    fe.Choose(IntroMenuState::eOptions);
    frame("options-settings");
    OptionsPanel* options = fe.Intro().GetOptionsPanel();
    fe.Click(options->GetTabs().FindItem(OptionsPanel::kControls).button);
    frame("options-controls");
    fe.Release(sf::Keyboard::Escape);
    fe.Opts().isFirstTime = true;
    fe.Choose(IntroMenuState::eNewGame);
    frame("first-time-prompt");
    fe.Click(fe.Intro().GetPrompt()->GetButton2());
    frame("newgame-map");
    NewGamePanel* setup = fe.Intro().GetNewGamePanel();
    fe.Click(setup->GetBiomeList().FindItem("Wetland").button);
    frame("newgame-biome");
    fe.Click(setup->GetPageTabs().FindItem(1).button);
    setup->GetNameBox()->SetText(std::string(kLongTribeName).substr(0, 30));
    frame("newgame-tribe");
    fe.Release(sf::Keyboard::Escape);
    fe.Choose(IntroMenuState::eLoad);
    fe.Click(fe.Intro().GetSaveLoadPanel()->GetActionButton());
    frame("load");
    fe.Release(sf::Keyboard::Escape);
}

void ShootGame(FrontEnd& fe, ScreenRun& run)
{
    InGame screens{run, fe, {}};
    testing_support::ScriptRun progress;
    fe.gm.SetEngineHook([&](TileEngine& engine) {
        screens.game = &engine;
        screens.ui = engine.GetPtrs().m_ui;
        screens.Build();
        engine.SetUserPause(true);
        testing_support::HookScript(engine, screens.script, progress, 4000, true);
    });
    MapData map = QuickStartMap();
    map.m_size = sf::Vector2i(64, 32);
    map.m_seed = 7;
    map.m_isTutorial = true;
    TribeData tribe = QuickStartTribe();
    tribe.SetName(std::string(kLongTribeName).substr(0, 30));
    fe.gm.CreateEngine("", map, tribe);
    fe.gm.SetEngineHook({});
    EXPECT_EQ(progress.step, screens.script.size()) << "the game stopped before its last screen";
    fe.Opts().fahrenheit = false;
    fe.Opts().allowDebug = false;

    // The save screen over the game, after a save under the longest listed name.
    fe.Intro().ShowMainMenu();
    fe.Intro().Setup(true);
    fe.Pass();
    fe.Choose(IntroMenuState::eSave);
    SaveLoadPanel* saves = fe.Intro().GetSaveLoadPanel();
    ASSERT_NE(saves, nullptr);
    fe.Click(saves->GetSavedGames().FindItem("A saved game with a long name 1").button);
    fe.Click(saves->GetActionButton());
    fe.Pass();
    fe.Pass();
    run.Shoot("save", *fe.gm.GetWindow(), [&] { fe.gm.Render(); });
    fe.Release(sf::Keyboard::Escape);
}

} // namespace

TEST(ScreenLayout, EveryScreenFitsItsWindowAtEverySizeAndScale)
{
    if (!Folder().empty())
        std::filesystem::create_directories(Folder());
    FrontEnd fe;
    fe.dir.WriteFile("saves/A saved game with a long name 1/gomfile.txt", "listed");
    for (const sf::Vector2u size : {sf::Vector2u(1280, 720), sf::Vector2u(1920, 1080)}) {
        // No frame limit: the screens follow each other as fast as they draw.
        fe.gm.CreateWindow(static_cast<int>(size.x), static_cast<int>(size.y), 0, false);
        fe.gm.GetCamera()->Update();
        for (const float scale : ScalesFor(fe.gm.GetCamera()->GetLargestUIScale())) {
            ScreenRun run;
            run.size = size;
            run.scale = scale;
            fe.Opts().uiScale = scale;
            ShootFrontEnd(fe, run);
            ShootGame(fe, run);
            run.WriteContactSheet(fe.gm.GetArtManager()->GetFont("FONT1"));
        }
    }
}
