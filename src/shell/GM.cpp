/*
 * Creates the services of the run in order of dependence, drives the menu loop and owns at most
 * one running game. RunGame leads through Init, Run and Shutdown, with a guard around each that
 * turns an exception into a log line and an exit status of 1. Within Run, a menu pass may create a
 * game or find one marked as running; ProcessLoop then takes over the main thread until it returns
 * to the menu. Saving and loading raise atomic flags that IsBusy reports to the logic thread.
 * Broken data files take a short path: a window, the message, then the shutdown.
 */
#include "shell/GM.h"

#include "core/Conversions.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLStore.h"
#include "platform/Steam.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/DataFaultScreen.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "shell/OptionsFile.h"
#include "shell/SaveGame.h"
#include "shell/TileEngine.h"
#include "shell/VideoMode.h"
#include "ui/hud/UI.h"
#include "ui/widgets/Latin1.h"
#include "ui/widgets/ToolTip.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <exception>

namespace {

const char* const kWindowTitle = "Devav Of Zun";

} // namespace

// The catch-all also stops exceptions that do not derive from std::exception, so none thrown by
// the work leaves this function.
bool RunGuarded(const std::string& what, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        Log("ERROR: " + what, std::string(e.what()));
    } catch (...) {
        Log("ERROR: " + what, std::string("unknown exception"));
    }
    return false;
}

bool RunFlagged(std::atomic<bool>& flag, const std::string& what, const std::function<void()>& work)
{
    // RunGuarded swallows the exception, so the line that lowers the flag is reached on both
    // paths. Calls on the same flag must not be nested: the inner one would lower it while the
    // outer work still runs.
    flag = true;
    const bool done = RunGuarded(what, work);
    flag = false;
    return done;
}

// The main thread's outermost frame. Nothing may escape to std::terminate: a failure ends the
// run through the shutdown, which writes the options and the log and saves no game.
int RunGame(GM& gm)
{
    // Broken data files do not count as a failure here: Init returns normally with m_failed set,
    // and Run then shows the message. This branch is for a start-up that threw.
    if (!RunGuarded("Main thread stopped", [&] { gm.Init(); })) {
        RunGuarded("Shutdown failed", [&] { gm.Shutdown(); });
        return 1;
    }
    return RunAndShutDown(gm);
}

int RunAndShutDown(GM& gm)
{
    // HasFailed is read after Run, which may set it without throwing. Shutdown has its own guard
    // and statement, so it runs whatever became of Run.
    const bool clean = RunGuarded("Main thread stopped", [&] { gm.Run(); }) && !gm.HasFailed();
    const bool closed = RunGuarded("Shutdown failed", [&] { gm.Shutdown(); });
    return clean && closed ? 0 : 1;
}

GM::GM() = default;

GM::~GM()
{
    // Shutdown deletes the running game; this only covers a run that never got there.
    DeleteEngine();
}

void GM::Init()
{
    m_steamActive = SteamAPI_Init();
    Log(m_steamActive ? "Steam activated!" : "Steam not activated!");

    m_xmlStore = new XMLStore();
    // Leaves before the other services exist, so m_options stays null. Shutdown then skips writing
    // the options, and the options file is not touched by a failed start.
    if (!m_xmlStore->GetDataFaults().empty()) {
        ReportDataFaults();
        return;
    }
    // Only the object; the window opens in CreateWindow. The camera and the clicker can thus take
    // their pointers before the options that give the window's size are read.
    m_window = new sf::RenderWindow();
    m_artManager = new ArtManager();
    m_audio = new Audio();
    m_camera = new Camera(m_window, m_audio);
    m_clicker = new Clicker(m_artManager, m_audio, m_camera);
    m_toolTip = new ToolTip();
    m_toolTip->InitPtrs(m_artManager, m_camera, m_clicker);
    m_toolTip->Init();
    // The tooltip already holds FONT3: the font objects keep their addresses while they load.
    m_artManager->Init(m_xmlStore);
    m_keyMap = new KeyMap();
    m_keyMap->Load(m_xmlStore);

    const OptionValues values = ReadOptionValues(m_xmlStore->m_optionsSheet);
    m_randUnit = new RandUnit();
    // Must exist before CreateWindow, which lowers the UI scale in it when the window is too
    // small.
    m_options = new Options(MakeOptions(values));

    CreateWindow(m_options->dimX, m_options->dimY, m_options->drawFPSTarget, m_options->vsync);
    // Read back from the window, since the context the system grants may differ from the one
    // requested.
    const sf::ContextSettings context = m_window->getSettings();
    Log("OpenGL version", IntToString(static_cast<int>(context.majorVersion)) + "." +
                              IntToString(static_cast<int>(context.minorVersion)));

    m_clicker->SetCustomCursor(m_options->customCursor);
    m_introState.SetSubsystems(m_artManager, m_audio, m_toolTip);
    m_introState.SetGM(this);
    m_introState.Setup(false);
    m_camera->Reset();
    m_camera->SetOptions(m_options);
    m_introState.SetPosition(*m_camera);

    if (m_audio != nullptr) {
        // Set before the music starts, so that it does not begin at another volume.
        m_audio->SetVolumes(values.ambientMultiplier, values.uiMultiplier, values.musicMultiplier);
        m_audio->PlayMusic("musicMainTheme");
    }
    m_loading = false;
    m_saving = false;
    m_newGameRequested = false;

    if (m_steamActive) {
        ISteamUserStats* stats =
            SteamAPI_GetUserStats(SteamAPI_GetHSteamPipe(), kSteamUserStatsVersion);
        // True means that the request was sent; Steam delivers the stats later.
        if (stats != nullptr && stats->RequestCurrentStats()) {
            Log("Steam current stats ready");
        }
    }
}

void GM::ReportDataFaults()
{
    for (const std::string& fault : m_xmlStore->GetDataFaults())
        Log("ERROR: Cannot start", fault);
    // Makes Run show the message instead of the menu, and the process end with status 1.
    m_failed = true;
    // Only the window: the rest of the start-up reads the files that are broken.
    const OptionValues values = ReadOptionValues(m_xmlStore->m_optionsSheet);
    m_window = new sf::RenderWindow();
    CreateWindow(values.dimX, values.dimY, values.drawFPSTarget, values.vsync);
}

void GM::ShowDataFaultsScreen()
{
    // Lives until ShowDataFaults returns, because the text drawn there refers to it. If the font
    // does not load the window still waits for an answer, and the log already names the faults.
    sf::Font font;
    if (!font.loadFromFile(ReadOptionText(m_xmlStore->m_optionsSheet, "font", "font1")))
        Log("ERROR: Cannot load the font of the message");
    ShowDataFaults(*m_window, font, m_xmlStore->GetDataFaults());
}

void GM::CreateWindow(int width, int height, int frameLimit, bool verticalSync)
{
    if (m_window->isOpen()) {
        m_window->close();
    }
    sf::ContextSettings settings;
    // The drawing is flat, so the window asks for no depth or stencil buffer.
    settings.depthBits = 0;
    settings.stencilBits = 0;
    settings.antialiasingLevel = 0;
    settings.majorVersion = 2;
    settings.minorVersion = 0;

    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const VideoChoice choice = ComputeVideoMode({width, height}, desktop);
    if (choice.widthReplaced) {
        Log("ERROR: Window width below 1, using the desktop's", width);
    }
    if (choice.heightReplaced) {
        Log("ERROR: Window height below 1, using the desktop's", height);
    }
    m_window->create(choice.mode, kWindowTitle, choice.style, settings);
    // The library centres a new window with the desktop's width on both axes, which puts a
    // landscape window partly below the screen.
    if (!choice.fullScreen) {
        m_window->setPosition(CentredPosition(choice.mode, desktop));
    }
    // 0 means no limit; a negative option means none as well.
    m_window->setFramerateLimit(frameLimit > 0 ? static_cast<unsigned>(frameLimit) : 0);
    // SFML clears the frame limit and vertical sync whenever it creates a window, so both are set
    // after create and again for every new window.
    m_window->setVerticalSyncEnabled(verticalSync);
    FitUIScale();
}

void GM::FitUIScale()
{
    // Measured on the created window, whose size may differ from the one asked for. With a largest
    // scale of 1.50, an option of 2.00 becomes 1.50 and one of 1.25 stays. The options are null
    // when only the fault message is to be shown.
    const float largest = LargestUIScale(sf::Vector2f(m_window->getSize()));
    if (m_options == nullptr || m_options->uiScale <= largest)
        return;
    Log("WARNING: UI scale " + FloatToString(m_options->uiScale, 2) + " is too large for the " +
        IntToString(static_cast<int>(m_window->getSize().x)) + " x " +
        IntToString(static_cast<int>(m_window->getSize().y)) + " window, using " +
        FloatToString(largest, 2));
    // Overwrites the player's value, so a larger window later does not bring the old scale back.
    m_options->uiScale = largest;
}

void GM::Run()
{
    // A start that found the data broken shows why, and ends there.
    if (m_failed) {
        ShowDataFaultsScreen();
        return;
    }
    Log("Process game manager start", 22);
    // Drops the events queued during start-up, so that the menu does not act on them.
    while (m_window->pollEvent(m_event)) {
    }
    while (m_introState.GetState() != IntroMenuState::eExit && m_window->isOpen()) {
        // Comes first, so the rest of the pass works with the current pointer and window position.
        m_clicker->FollowMouse(*m_window);
        m_camera->Update();
        m_introState.Update();
        // The close button matches no rule of the menu and is ignored here: the player leaves
        // through the quit button or Escape.
        while (m_window->pollEvent(m_event)) {
            m_clicker->FollowButtonEvent(m_event);
            // The hover is worked out again for each event, after the cursor has moved to the
            // event's own place. Otherwise a click would act on whatever lay under the pointer at
            // the start of the pass.
            m_introState.UpdateHover(*m_clicker);
            m_introState.ProcessInput(*m_window, m_event, *m_clicker, *m_camera, *m_options);
        }
        m_introState.Cycle(*m_options, *m_clicker, *m_keyMap);
        m_introState.SetPosition(*m_camera);
        m_toolTip->Update(m_options->toolTipTime);

        if (m_newGameRequested) {
            Log("GM: Tile engine starting for new game");
            // Lowered before the engine is built, so one request starts one game.
            m_newGameRequested = false;
            CreateEngine("", m_mapData, m_tribeData);
        }
        if (m_tileEngine != nullptr) {
            if (m_tileEngine->IsRunning()) {
                Log("GM: TileEngine ready");
                m_introState.ShowMainMenu();
                // Holds the main thread while the game runs. The engine is not deleted afterwards,
                // so ActivateEngine can mark it as running again and the next pass re-enters the
                // same game.
                m_tileEngine->ProcessLoop();
                m_introState.Setup(true);
                Log("GM: Finished with TileEngine");
            } else if (!m_introState.IsInGame()) {
                Log("Initialising intropage");
                m_introState.ShowMainMenu();
                m_introState.Setup(true);
            }
        }
        // The logic thread's failure arrives as a flag, not as an exception. Returning here leads
        // to Shutdown without another menu pass, and m_failed turns the exit status into 1.
        if (m_tileEngine != nullptr && m_tileEngine->HasFailed()) {
            Log("GM: Ending after a failed game");
            m_failed = true;
            return;
        }
        // Escape on the menu may have closed the window during this pass.
        if (m_window->isOpen()) {
            Render();
        }
        if (m_passHook) {
            m_passHook();
        }
    }
}

void GM::Render()
{
    // Later draws cover earlier ones: the tooltip lies over the menu and the cursor over both. The
    // UI view must be set first, as the cursor's position is in its coordinates.
    m_window->clear(sf::Color(0, 0, 0, 255));
    m_camera->UpdateUIView();
    m_window->setView(m_camera->GetUIView());
    m_introState.Draw(*m_window);
    m_toolTip->Draw(*m_window);
    m_clicker->Draw(*m_window);
    m_window->display();
}

void GM::CreateEngine(const std::string& name, MapData mapData, TribeData tribeData,
                      const std::function<void(TileEngine&)>& prepare)
{
    Log("GM: Delete existing engine");
    // The old game goes before the new one is made, so two never exist together. If a later step
    // throws, m_tileEngine points to the half-built game, which the caller or Shutdown must
    // delete.
    DeleteEngine();
    Log("GM: Start creating new engine");
    m_tileEngine = new TileEngine();
    m_tileEngine->Setup(m_xmlStore, m_artManager, m_audio, m_window, m_camera, m_clicker, m_options,
                        m_toolTip, this, m_keyMap);
    // Both callbacks need the pointers that Setup hands over, and both must be done before
    // GoEngine starts the game.
    if (prepare) {
        prepare(*m_tileEngine);
    }
    if (m_engineHook) {
        m_engineHook(*m_tileEngine);
    }
    Log("GM: Finish init new engine");
    m_tileEngine->SetRunning(true);
    Log("GM: Finish setting engine active");
    // The flag decides whether GoEngine loads or starts afresh, so a load has to call this while
    // m_loading is raised, as LoadGame does through RunFlagged.
    const bool loading = m_loading;
    m_tileEngine->GoEngine(loading, name, mapData, tribeData);
    Log("GM: Finish go engine", loading ? 1 : 0);
}

void GM::DeleteEngine()
{
    if (m_tileEngine != nullptr) {
        m_tileEngine->DeleteAll();
        delete m_tileEngine;
        // Makes a repeated call harmless: the destructor calls this again after Shutdown.
        m_tileEngine = nullptr;
    }
}

void GM::ActivateEngine()
{
    if (m_tileEngine != nullptr) {
        Log("GM: Activating TileEngine");
        // Only marks the game; the menu loop enters it on its next pass.
        m_tileEngine->SetRunning(true);
    } else {
        Log("ERROR: Cannot continue engine");
    }
}

bool GM::SaveGame(const std::string& name)
{
    if (m_tileEngine == nullptr) {
        Log("ERROR: Cannot save game");
        return false;
    }
    // Checked before the flag is raised, so a refused name never makes the game busy.
    if (!CheckSaveName(name)) {
        return false;
    }
    return RunFlagged(m_saving, "Saving game failed", [&] { m_tileEngine->SaveGame(name); });
}

bool GM::LoadGame(const std::string& name)
{
    // The whole folder is read and checked before the running game goes, so that a damaged or
    // mistaken load costs the player nothing but the message.
    if (!CheckSaveName(name)) {
        RefuseLoad(name);
        return false;
    }
    // Declared outside both guarded steps because the first fills it and the second moves it into
    // the new engine. The callback may hold it by reference, as CreateEngine runs it before
    // returning.
    LoadedRoots loaded;
    if (!RunFlagged(m_loading, "Loading game failed", [&] { loaded = ReadSaveFolder(name); })) {
        RefuseLoad(name);
        return false;
    }
    const bool started = RunFlagged(m_loading, "Loading game failed", [&] {
        CreateEngine(name, MapData(), TribeData(),
                     [&](TileEngine& engine) { engine.UseLoadedWorld(std::move(loaded)); });
    });
    if (!started) {
        // A game whose set-up failed half-way must be neither resumed nor saved.
        DeleteEngine();
        Log("ERROR: " + LoadFailedText(name));
    }
    return started;
}

void GM::RefuseLoad(const std::string& name)
{
    Log("ERROR: " + LoadFailedText(name));
    // Without a running game the log line is the only report. The message on screen gets the name
    // converted to Latin-1, while the log keeps it as given.
    if (m_tileEngine != nullptr) {
        m_tileEngine->GetPtrs().m_ui->ShowMessage(LoadFailedText(Utf8AsLatin1(name)));
    }
}

bool GM::IsBusy() const
{
    // Leaving the menu for good counts as busy too, not just saving and loading.
    return m_saving || m_loading || m_introState.GetState() == IntroMenuState::eExit;
}

void GM::Shutdown()
{
    Log("GM: Deleting everything");
    // The game goes first because it holds pointers to nearly every service deleted below.
    DeleteEngine();
    m_introState.ShowMainMenu();

    // A start-up that failed half-way has no options to write back.
    if (m_xmlStore != nullptr && m_options != nullptr && m_audio != nullptr) {
        Log("GM: Saving options to file");
        // Must come before the deletions: it reads the volumes from the audio and writes through
        // the data store's options sheet.
        WriteOptionValues(m_xmlStore->m_optionsSheet, *m_options, m_audio->m_ambientMultiplier,
                          m_audio->m_uiMultiplier, m_audio->m_musicMultiplier);
        if (SaveOptionsFile(m_xmlStore->m_optionsSheet))
            Log("GM: Finished saving options to file");
        else
            Log("GM: Options not saved; the file keeps those of the last good save");
    }

    SteamAPI_Shutdown();

    // The tooltip draws with the art manager's font and texture, so it goes first.
    delete m_toolTip;
    m_toolTip = nullptr;
    // Users go before what they use: the clicker holds the camera, audio and art manager, and the
    // camera holds the window and audio. Deleting a null pointer does nothing, so services that
    // were never created need no test.
    delete m_clicker;
    m_clicker = nullptr;
    delete m_camera;
    m_camera = nullptr;
    delete m_window;
    m_window = nullptr;
    delete m_audio;
    m_audio = nullptr;
    Log("GM: Deleted audio");

    delete m_artManager;
    m_artManager = nullptr;
    delete m_xmlStore;
    m_xmlStore = nullptr;
    delete m_options;
    m_options = nullptr;
    delete m_keyMap;
    m_keyMap = nullptr;
    delete m_randUnit;
    m_randUnit = nullptr;
}
