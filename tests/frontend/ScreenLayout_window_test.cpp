// Every screen a player reaches, drawn by the game in a real window at 1280 x 720 and
// 1920 x 1080, at the UI scales 0.8 and 1 and the largest the window holds. While each frame is
// drawn, the draw path reports every text, control and panel it draws (DrawProbe), and the
// frame is checked as the player sees it: no two texts cross, a text lies inside the control or
// panel that holds it, every control and panel lies inside the window, and nothing drawn later
// covers a text (an opaque panel over another panel's texts hides them, as a window over the
// HUD does). Each frame is written to build/screens/<screen>-<size>-<scale>.png, and each
// size and scale gets a contact sheet of all its screens, contact-<size>-<scale>.png.

#include "FrontEndKit.h"

#include "core/ObjInfo.h"
#include "events/EventGeneric.h"
#include "events/EventsM.h"
#include "frontend/IntroPanel.h"
#include "frontend/NewGamePanel.h"
#include "frontend/OptionsPanel.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "panels/manage/DiploPanel.h"
#include "panels/manage/StockPanel.h"
#include "panels/manage/TaskPanel.h"
#include "panels/manage/TribePanel.h"
#include "shell/ArtManager.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/DrawProbe.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using frontend_test::FrontEnd;

namespace {

// One thing drawn, in draw order.
struct Drawn {
    enum Kind { eText, ePanel, eControl };
    Kind kind = eText;
    std::string name;
    sf::FloatRect rect;
    int owner = -1;          // the control or panel that holds it; -1 the window
    std::vector<int> panels; // the panels open while it was drawn, outermost first
    bool opaque = false;     // a panel whose ground hides what lies under it
    bool hidden = false;     // covered by a later opaque panel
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
        if (picture.getColor().a == 0)
            return; // a hidden picture: its texts are the panel's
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

// Rectangles that share more than a pixel's seam.
bool Cross(const sf::FloatRect& a, const sf::FloatRect& b)
{
    const float left = std::max(a.left, b.left);
    const float right = std::min(a.left + a.width, b.left + b.width);
    const float top = std::max(a.top, b.top);
    const float bottom = std::min(a.top + a.height, b.top + b.height);
    return right - left > 1 && bottom - top > 1;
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

// The faults of one frame, each naming what it concerns.
std::vector<std::string> Check(std::vector<Drawn> items, sf::Vector2u windowSize)
{
    std::vector<std::string> faults;
    const sf::FloatRect window(0, 0, static_cast<float>(windowSize.x),
                               static_cast<float>(windowSize.y));
    for (std::size_t i = 0; i < items.size(); ++i) {
        Drawn& cover = items[i];
        if (cover.kind == Drawn::eText)
            continue;
        if (!Inside(cover.rect, window))
            faults.push_back(Quote(cover) + " is outside the window");
        for (std::size_t t = 0; t < i; ++t) {
            Drawn& text = items[t];
            if (text.kind != Drawn::eText || text.hidden || !Cross(Core(text.rect), cover.rect))
                continue;
            const bool family =
                std::find(cover.panels.begin(), cover.panels.end(),
                          text.panels.empty() ? -2 : text.panels.back()) != cover.panels.end();
            if (cover.kind == Drawn::ePanel && cover.opaque && !family) {
                text.hidden = true;
            } else if (!IsMeant(text.name, cover.name) &&
                       (cover.kind == Drawn::eControl || family)) {
                faults.push_back(Quote(cover) + " covers " + Quote(text));
            }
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

const std::string& Folder()
{
    static const std::string folder = std::string(DOZ_RUNTIME_DIR) + "/../screens";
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
        const std::vector<std::string> faults = Check(recorder.items, window.getSize());
        std::ostringstream listed;
        for (std::size_t k = 0; k < faults.size() && k < 20; ++k)
            listed << "\n  " << faults[k];
        if (faults.size() > 20)
            listed << "\n  ... " << faults.size() - 20 << " more";
        EXPECT_TRUE(faults.empty()) << screen << " at " << Suffix() << ":" << listed.str();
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

sf::Event Press(sf::Mouse::Button button = sf::Mouse::Left)
{
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton = sf::Event::MouseButtonEvent{button, 0, 0};
    return event;
}

// The game behind the front end: screens of the HUD, its windows and panels.
struct InGame {
    ScreenRun& run;
    TileEngine& game;
    UI& ui;
    Clicker& clicker;
    sf::RenderWindow& window;

    const EnginePtrs& Ptrs() const { return game.GetPtrs(); }
    UserTribe& Tribe() const { return *Ptrs().m_gom->m_tribeM.m_userTribe; }

    void Shoot(const std::string& screen)
    {
        ui.Update(0.f);
        ui.Layout();
        run.Shoot(screen, window, [this] { game.Draw(); });
    }
    // A left press on the button, as the window's event reaches the HUD.
    void Click(const Button* button)
    {
        ASSERT_NE(button, nullptr);
        const sf::FloatRect box = button->GetGlobalBounds();
        clicker.MoveTo(sf::Vector2f(box.left + box.width / 2, box.top + box.height / 2));
        ui.OnEvent(&clicker, Press());
        ui.OnLeftRelease(&clicker);
        // The cursor leaves the HUD, so that no tooltip stands over the screen.
        clicker.MoveTo(sf::Vector2f(ui.m_camera->GetWindowPosition()) + sf::Vector2f(600, 400));
    }
    template <class List> void ShootTabs(const std::string& screen, const List& tabs)
    {
        for (const auto& tab : tabs.GetItems()) {
            Click(tab.button);
            ui.Update(0.f);
            Shoot(screen + "-" + std::to_string(tab.value));
        }
    }

    void DismissEventsPanels()
    {
        for (int k = 0; k < 20 && ui.IsEventsPanelOpen(); ++k)
            ui.UpdateTutorial();
    }

    void ShootAll()
    {
        Shoot("hud-tutorial");
        DismissEventsPanels();
        ui.m_uiState.ProcessButtonClick(UIState::eMeeting, &clicker);
        Shoot("hud-meeting");
        const std::list<int> members = Tribe().GetMembers();
        ASSERT_FALSE(members.empty());
        const auto first = Ptrs().m_gom->GetObject(members.front());
        ASSERT_TRUE(first);
        const sf::Vector2i home = first->m_pos;
        Tribe().SetMeetingPoint(home.x, home.y);
        ui.EnterSelectMode(&clicker);
        ui.m_uiState.EnableAllButtons();
        ui.m_uiState.ToggleCombatMode();
        Shoot("hud-combat");
        ui.m_uiState.ToggleCombatMode();
        ui.EnterSelectMode(&clicker);
        for (const char* key : {"RadiruDeath", "ShamanInitiation", "StockpileRemoved",
                                "ScoutMissionAttack", "ScoutMissionFailed", "ScoutMissionExplore",
                                "ScoutMissionGift", "RadiruBirth", "RandomRelation"}) {
            EventGeneric event = Ptrs().m_eventsM->MakeEvent(key);
            Ptrs().m_eventsM->AddEvent(event);
        }
        Shoot("hud-notifications");

        ManageBar& bar = ui.m_manageBar;
        for (int tab : {0, 1, 2}) {
            bar.SetQueryTab(tab);
            bar.OpenObjectQuery(members.front());
            Shoot("query-member-" + std::to_string(tab));
        }
        bar.SetQueryTab(0);
        const auto fire =
            Ptrs().m_gom->CreateObject(ObjInfo("Fire", "Camp"), home.x + 1, home.y, 0);
        ASSERT_TRUE(fire);
        bar.OpenObjectQuery(fire->m_id);
        Shoot("query-object");
        bar.OpenGroundQuery(&Ptrs().m_localMap->m_cells[home.x + 1][home.y + 1]);
        Shoot("query-cell");
        auto task = Ptrs().m_taskManager->CreateTask(TaskState::eExtract);
        task->SetCell(home.x + 1, home.y);
        Ptrs().m_taskManager->AddTask(task, false);
        bar.OpenTaskQuery(task);
        Shoot("query-task");
        bar.CloseQueryPanel();

        ui.OpenTribePanel();
        ShootTabs("tribe", dynamic_cast<TribePanel&>(*ui.GetManagePanel()).GetTabs());
        ui.CloseManagePanel();
        for (int tab : {StockPanel::eStock, StockPanel::ePiles}) {
            ui.OpenStockPanel(tab);
            Shoot("stock-" + std::to_string(tab));
            ui.CloseManagePanel();
        }
        for (int tab : {TaskPanel::eAllTasks, TaskPanel::eRequests, TaskPanel::eCrafting}) {
            ui.OpenTaskPanel(tab);
            Shoot("tasks-" + std::to_string(tab));
            ui.CloseManagePanel();
        }
        ui.OpenDiploPanel();
        Shoot("diplomacy");
        ui.CloseManagePanel();
        for (const char* chart : {"Temperature", "Humidity"}) {
            ui.OpenWeatherChart(chart);
            Shoot(std::string("chart-") + chart);
            ui.CloseManagePanel();
        }
        ui.m_uiState.ProcessButtonClick(UIState::eBuild, &clicker);
        Shoot("build-list");
        ui.EnterSelectMode(&clicker);

        ui.m_debugPanel.Toggle();
        ShootTabs("debug", ui.m_debugPanel.GetTabList());
        ui.m_newsPanel.OpenWinPage(true);
        WinPage* page = ui.m_newsPanel.GetWinPage();
        ASSERT_NE(page, nullptr);
        ShootTabs("end", page->GetTabs());
    }
};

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
    fe.Click(fe.Intro().GetNewGamePanel()->GetPageTabs().FindItem(1).button);
    frame("newgame-tribe");
    fe.Release(sf::Keyboard::Escape);
    fe.Choose(IntroMenuState::eLoad);
    frame("load");
    fe.Release(sf::Keyboard::Escape);
}

void ShootGame(FrontEnd& fe, ScreenRun& run)
{
    bool shot = false;
    fe.gm.SetEngineHook([&](TileEngine& engine) {
        engine.SetFrameHook([&](TileEngine& game) {
            if (shot)
                return;
            shot = true;
            game.SetUserPause(true);
            InGame screens{run, game, *game.GetPtrs().m_ui, *fe.gm.GetClicker(),
                           *fe.gm.GetWindow()};
            screens.ShootAll();
            game.SetRunning(false);
        });
    });
    MapData map = QuickStartMap();
    map.m_size = sf::Vector2i(64, 32);
    map.m_seed = 7;
    map.m_isTutorial = true;
    TribeData tribe = QuickStartTribe();
    tribe.SetName("The Longest Named Tribe Of The Valley");
    fe.gm.CreateEngine("", map, tribe);
    fe.gm.SetEngineHook({});
    fe.Intro().ShowMainMenu();
    fe.Intro().Setup(true);
    fe.Pass();
    fe.Choose(IntroMenuState::eSave);
    fe.Pass();
    fe.Pass();
    run.Shoot("save", *fe.gm.GetWindow(), [&] { fe.gm.Render(); });
    fe.Release(sf::Keyboard::Escape);
}

} // namespace

TEST(ScreenLayout, EveryScreenFitsItsWindowAtEverySizeAndScale)
{
    std::filesystem::create_directories(Folder());
    FrontEnd fe;
    fe.dir.WriteFile("saves/A saved game with a long name 1/gomfile.txt", "listed");
    for (const sf::Vector2u size : {sf::Vector2u(1280, 720), sf::Vector2u(1920, 1080)}) {
        fe.gm.CreateWindow(static_cast<int>(size.x), static_cast<int>(size.y), 60, false);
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
