/*
 * Builds a headless world from a Start record and gives tests short ways to fill, advance, reload
 * and measure it. The constructor works in a fixed order: data sheets, optional audio and camera,
 * the world over those services, then map, catalogue and tribe. The helpers then reach the
 * managers through the world's engine pointers, so replacing a service or the object manager is
 * followed by HandOutPointers. XML parsed or edited here goes through PrimeForSharedReads before
 * the world uses it.
 */
#include "support/TestWorld.h"

#include "support/ArchiveText.h"
#include "support/SilentAudio.h"

#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/SoundVoice.h"
#include "tribes/TribeData.h"
#include "world/ground/GenerateMap.h"

namespace testing_support {

namespace {

// Remembers the status and volume it is given, so callers can read them back. Nothing ends a voice
// by itself: once played it reports ePlaying until Stop is called.
class SilentVoice : public SoundVoice {
public:
    void Play() override { m_status = Status::ePlaying; }
    void Stop() override { m_status = Status::eStopped; }
    Status GetStatus() const override { return m_status; }
    float GetVolume() const override { return m_volume; }
    void SetVolume(float volume) override { m_volume = volume; }
    void SetLoop(bool) override {}

private:
    Status m_status = Status::eStopped;
    float m_volume = 0.f;
};

// Voices that play nothing, so no sound device is needed.
class SilentVoices : public VoiceFactory {
public:
    std::unique_ptr<SoundVoice> MakeEffect(const sf::SoundBuffer&) override
    {
        return std::make_unique<SilentVoice>();
    }
    // The path is ignored, so a missing music file goes unnoticed here.
    std::unique_ptr<SoundVoice> MakeMusic(const std::string&) override
    {
        return std::make_unique<SilentVoice>();
    }
};

void LoadSheet(XMLDoc* doc, const std::string& path)
{
    doc->LoadFile(path.c_str());
    PrimeForSharedReads(doc);
}

} // namespace

void LoadFixture(XMLDoc* doc, const std::string& name)
{
    LoadSheet(doc, FixtureDir() + "/" + name);
}

void LoadText(XMLDoc* doc, const std::string& text)
{
    doc->Parse(text.c_str());
    PrimeForSharedReads(doc);
}

std::unique_ptr<Audio> MakeSilentAudio()
{
    return std::make_unique<Audio>(std::make_unique<SilentVoices>());
}

std::string FixtureDir()
{
    return std::string(DOZ_SOURCE_DIR) + "/tests/data";
}

std::string GameDataDir()
{
    // This is the staged tree itself, not the link in a world's folder, so it can be used without
    // a world.
    return std::string(DOZ_RUNTIME_DIR) + "/data";
}

MapData Settings(int width, int height, const std::string& mapType, int seed, bool river,
                 bool coast)
{
    MapData settings;
    settings.m_size = sf::Vector2i(width, height);
    settings.m_biome = mapType;
    settings.m_seed = seed;
    settings.m_isRiver = river;
    settings.m_isCoast = coast;
    return settings;
}

TestWorld::Start TestWorld::SheetsStart(const std::string& sheetsDir)
{
    Start start;
    // An empty name replaces the FixtureDir default, and the constructor then loads neither sheet.
    start.sheets = sheetsDir;
    return start;
}

TestWorld::Start TestWorld::MapStart(int width, int height, const std::string& mapType)
{
    Start start;
    start.map = Settings(width, height, mapType, 1234);
    return start;
}

TestWorld::Start TestWorld::GameMapStart(int width, int height, const std::string& mapType)
{
    Start start = MapStart(width, height, mapType);
    // With this set the constructor ignores `sheets`, which MapStart left at the fixtures.
    start.gameData = true;
    return start;
}

TestWorld::Start TestWorld::ObjectsStart(int width, int height)
{
    Start start;
    start.gameData = true;
    start.map.m_size = sf::Vector2i(width, height);
    // Only size and seed are set, so the biome, river and coast stay at MapData's own defaults.
    start.map.m_seed = 4321;
    start.catalogue = true;
    return start;
}

TestWorld::Start TestWorld::TribesStart(int width, int height)
{
    Start start = ObjectsStart(width, height);
    start.tribes = true;
    return start;
}

TestWorld::Start TestWorld::ShippedStart(int width, int height, int seed, bool tribes)
{
    Start start;
    start.gameData = true;
    start.map = Settings(width, height, "Default", seed);
    start.catalogue = true;
    start.tribes = tribes;
    return start;
}

TestWorld::TestWorld() : TestWorld(Start())
{
}

TestWorld::TestWorld(const Start& start)
{
    if (start.gameData) {
        // The link must exist before the store is made, as the store finds the data through the
        // working folder.
        dir.LinkRuntime("data");
        m_store = std::make_unique<XMLStore>();
    } else {
        m_store = std::make_unique<XMLStore>();
        if (!start.sheets.empty()) {
            LoadSheet(m_store->m_localMapSheet, start.sheets + "/localmap.xml");
            LoadSheet(m_store->m_resourcesSheet, start.sheets + "/resources.xml");
        }
    }
    m_services.m_xmlStore = m_store.get();
    if (start.sounds) {
        m_audio = MakeSilentAudio();
        // Recording starts before the world exists, so requests made during the set-up below count
        // too. A test that wants only later ones empties the list with Sounds() first.
        m_audio->RecordWorldCalls(true);
        m_camera = std::make_unique<Camera>(nullptr, m_audio.get());
        m_services.m_audio = m_audio.get();
        m_services.m_camera = m_camera.get();
    }
    // Its stopwatches stand still unless the test moves the time: a test never depends on how
    // long work took.
    m_world =
        std::make_unique<World>(m_services, [this] { return sf::microseconds(m_nowUs.load()); });
    // The managers need their pointers before the set-up steps below call into them.
    m_world->HandOutPointers();
    if (start.map.m_size.x > 0) {
        SetUpMap(start.map);
    }
    if (start.catalogue) {
        Gom().BuildCatalogue();
    }
    if (start.tribes) {
        UseTribes();
    }
    // Drops what the set-up logged, so that a test reads only its own lines. A start without the
    // catalogue keeps them.
    if (start.catalogue) {
        ClearLog();
    }
}

// Defined here because the header only declares ArtManager and Camera, and their unique_ptrs need
// the full types to delete them.
TestWorld::~TestWorld() = default;

void TestWorld::SetUpMap(const MapData& settings)
{
    // Seeding comes first, so that the draws of the later steps repeat for equal settings.
    Rand().Seed(settings.m_seed);
    Shaders().Load();
    Map().SetMapData(settings);
    Map().Init();
}

void TestWorld::SetUp(const MapData& settings)
{
    Rand().Seed(settings.m_seed);
    Shaders().Load();
    Clock().Init(m_store->m_localMapSheet);
    Map().SetMapData(settings);
    Map().Init();
    // The grids follow the map's size, so this waits until the map is set up.
    Paths().ResizeGrids();
}

void TestWorld::Generate(const MapData& settings)
{
    // SetUp seeds the units again, so generating twice with equal settings starts from the same
    // seed whatever was drawn in between.
    SetUp(settings);
    GenerateMap(settings, Ptrs());
    // Both refreshes derive from the finished ground, so they must follow GenerateMap.
    Map().m_groundLayer.RefreshCells();
    Map().RefreshAllTiles();
}

void TestWorld::SetUpWeather()
{
    Map().SetupWeather();
    // The patterns are chosen by the map's data, so a map must have been set up before this is
    // called.
    Map().m_weather.LoadPatterns(Map().m_mapData);
    Map().m_weather.InitClimate();
}

void TestWorld::UseTribes()
{
    Achievements().SetSteamActive(true);
    Gom().InitTribes(TribeData());
}

void TestWorld::UseSheet(XMLDoc* sheet, std::list<ObjInfo>& entries, const std::string& text)
{
    LoadText(sheet, text);
    // `entries` must be the store's list belonging to this sheet. It is replaced together with the
    // text, so the catalogue built next does not mix old names with new definitions.
    entries = ListSheetEntries(sheet);
    Gom().BuildCatalogue();
}

void TestWorld::UseArt(const std::vector<std::string>& names)
{
    UseArt(names, names);
}

void TestWorld::UseArt(const std::vector<std::string>& terrain,
                       const std::vector<std::string>& objects)
{
    // Writes one rule per name: sheet "terrain" and name "grass" give ".sprite-terrain-grass".
    // Every image gets the same 80 by 80 box at the origin, which is enough where only the names
    // matter.
    const auto css = [](const std::string& sheet, const std::vector<std::string>& names) {
        std::string rules;
        for (const std::string& name : names)
            rules += ".sprite-" + sheet + "-" + name +
                     " {\n  background-position: 0 0;\n  width: 80px;\n  height: 80px;\n}\n";
        return rules;
    };
    // Do not call this after LinkRuntime("art"): the writes would follow the link and overwrite
    // the shared runtime files.
    dir.WriteFile("art/terrain.css", css("terrain", terrain));
    dir.WriteFile("art/objects.css", css("objects", objects));
    dir.WriteFile("art/UI.css", "");
    // The assignment destroys the manager of an earlier UseArt call while the world still points
    // to it, so SetArt must follow at once.
    m_art = std::make_unique<ArtManager>();
    SetArt(m_art.get());
    ClearLog();
}

void TestWorld::SetArt(ArtManager* art)
{
    // Only the raw pointer is kept, so the caller owns the manager and must keep it alive while
    // the world uses it. The changed record goes to the world first and from there to the
    // managers.
    m_services.m_artManager = art;
    m_world->SetServices(m_services);
    m_world->HandOutPointers();
}

void TestWorld::SetOptions(Options* options)
{
    // The options are not owned either and must outlive their use by the world.
    m_services.m_options = options;
    m_world->SetServices(m_services);
    m_world->HandOutPointers();
}

void TestWorld::Stack(int x, int y, const std::vector<int>& bottomFirst)
{
    // Levels go on in list order above those already there, so {3, 5} leaves 5 on top.
    for (int id : bottomFirst)
        Map().m_groundLayer.AddHeightLevel(x, y, id);
}

// Adds a level to each cell without clearing the stack, so a second call leaves the floor two
// levels deep.
void TestWorld::Floor(int groundID)
{
    for (int x = 0; x < Width(); ++x) {
        for (int y = 0; y < Height(); ++y)
            Map().m_groundLayer.AddHeightLevel(x, y, groundID);
    }
}

boost::shared_ptr<VGO> TestWorld::Create(const std::string& type, const std::string& name, int x,
                                         int y, int container)
{
    return Gom().CreateObject(ObjInfo(type, name), x, y, container);
}

boost::shared_ptr<Task> TestWorld::FileTask(TaskState::State type, int x, int y)
{
    boost::shared_ptr<Task> task = Tasks().CreateTask(type);
    // The target is set before filing, so the task manager never receives the task without its
    // cell.
    task->SetCell(x, y);
    Tasks().AddTask(task, false);
    return task;
}

boost::shared_ptr<VGO> TestWorld::AddObject(int x, int y, ObjType::Type category, float volume)
{
    auto object = boost::make_shared<VGO>();
    // The cell stores the id and not the object, so the object manager must know the object before
    // anything looks that id up.
    Register(object, category, volume);
    object->SetObjPos(x, y);
    Cell(x, y).AddObject(object->m_id);
    return object;
}

boost::shared_ptr<Building> TestWorld::AddBuilding(int x, int y, ObjType::Type category,
                                                   float volume)
{
    auto building = boost::make_shared<Building>();
    Register(building, category, volume);
    building->SetObjPos(x, y);
    // A building is registered twice, as an object in Register and here as a building. The cell
    // refers to it through its building id alone.
    Gom().AddBuilding(building);
    Cell(x, y).SetBuilding(building->m_id);
    return building;
}

void TestWorld::Register(const boost::shared_ptr<VGO>& object, ObjType::Type category, float volume)
{
    // The category, volume and names are set after this call, so AddObject sees the values the
    // object was constructed with.
    Gom().AddObject(object);
    object->InitPtrs(Ptrs());
    object->m_category = category;
    object->m_volume = volume;
    object->m_group = "Group";
    object->m_name = "Thing";
}

GOM* TestWorld::ReloadObjects(GOM* saved)
{
    // The text is complete before the old manager is replaced, so `saved` may be the world's own.
    // In that case the pointer is dead once the reload succeeds.
    return ReloadObjects(SaveToText(saved));
}

GOM* TestWorld::ReloadObjects(const std::string& savedText)
{
    GOM* root = nullptr;
    LoadFromText(savedText, root);
    // On a failed load the world keeps its present manager, untouched.
    if (root == nullptr)
        return nullptr;
    // The world owns the new manager from here on, and the pointer returned below is only a view.
    // References taken earlier from Gom() no longer hold.
    m_world->Replace(std::unique_ptr<GOM>(root));
    m_world->HandOutPointers();
    root->m_tribeM.DistributePointers(); // as the loaded game's object set-up does
    root->InitAfterLoad();
    return root;
}

void TestWorld::EndObjects()
{
    // Gom() and the helpers built on it, such as Create, Tick and Tribe, must not be called after
    // this.
    m_world->Replace(std::unique_ptr<GOM>());
}

void TestWorld::Tick()
{
    // Updates run before removals, so an object marked for removal during the updates is gone
    // before the clock moves. They still see the old tick. The stopwatch time is separate and
    // moves only through AdvanceTime.
    Gom().UpdateObjects();
    Gom().ProcessRemovals();
    Clock().Tick();
}

void TestWorld::GiveReward(const std::string& type, float amount, int hours)
{
    XMLDoc* ui = Store().m_uiSheet;
    // Each missing level of ui, Rewards and Good is created, so this works on an empty document
    // and adds to shipped data. An existing root is used whatever its name.
    if (ui->RootElement() == nullptr)
        ui->InsertEndChild(ui->NewElement("ui"));
    tinyxml2::XMLElement* rewards = ui->RootElement()->FirstChildElement("Rewards");
    if (rewards == nullptr)
        rewards = ui->RootElement()->InsertNewChildElement("Rewards");
    tinyxml2::XMLElement* good = rewards->FirstChildElement("Good");
    if (good == nullptr)
        good = rewards->InsertNewChildElement("Good");
    // The counter keeps names apart: the first call adds "Given0", the next "Given1".
    const std::string name = "Given" + std::to_string(m_givenRewards++);
    tinyxml2::XMLElement* definition = good->InsertNewChildElement(name.c_str());
    definition->InsertNewChildElement("type")->SetText(type.c_str());
    definition->InsertNewChildElement("tier")->SetText(1);
    definition->InsertNewChildElement("amount")->SetText(amount);
    definition->InsertNewChildElement("duration")->SetText(hours);
    // The document has just changed, so it is primed again. LoadRewards must then read it before
    // the new name can be picked.
    PrimeForSharedReads(ui);
    Achievements().LoadRewards();
    Achievements().AddRewardByText(name);
}

std::vector<std::string> TestWorld::EventTexts() const
{
    std::vector<std::string> texts;
    for (const EventGeneric& event : Events().GetEvents())
        texts.push_back(event.m_mainText);
    return texts;
}

std::vector<Audio::WorldCall> TestWorld::Sounds()
{
    return m_audio->TakeWorldCalls();
}

TestWorld::Counts TestWorld::Draws() const
{
    const RandGen& rand = Rand();
    // Comparing the counts from before and after a step shows whether it drew from one of these
    // units.
    return {rand.m_baseRand.GetCalls(), rand.m_mapRand.GetCalls(), rand.m_waterRand.GetCalls(),
            rand.m_extraRand.GetCalls()};
}

std::uint64_t TestWorld::Hash() const
{
    std::uint64_t h = 1469598103934665603ull;
    // Works as FNV-1a does, a xor and then a multiplication for each byte, so order matters as
    // well as content. The lowest byte goes first: 258 feeds 2, 1 and six zeros. Overflow simply
    // wraps, as the type is unsigned.
    auto mix = [&h](long long value) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    const LayerGround& ground = Map().m_groundLayer;
    const LayerWater& water = Map().m_waterLayer;
    for (int x = 0; x < Width(); ++x) {
        for (int y = 0; y < Height(); ++y) {
            for (int id : ground.GetStack(x, y))
                mix(id);
            // Marks the end of a stack, whose length varies. Without it, stack {4} followed by
            // height 7 would begin just like stack {4, 7}.
            mix(-1);
            mix(ground.GetHeight(x, y));
            mix(ground.GetFertility(x, y));
            mix(ground.GetExtractable(x, y));
            mix(water.GetWater(x, y));
            mix(water.GetIce(x, y));
            mix(water.GetSaturation(x, y));
            mix(water.GetSaturateDirection(x, y));
        }
    }
    for (const TeleWater* body : {&water.m_river, &water.m_coast}) {
        for (const auto* ends : {&body->GetSources(), &body->GetSinks()}) {
            // The length goes in first for the same reason, so a cell moved from the end of the
            // sources to the start of the sinks changes the result.
            mix(static_cast<long long>(ends->size()));
            for (const sf::Vector2i& cell : *ends) {
                mix(cell.x);
                mix(cell.y);
            }
        }
    }
    return h;
}

} // namespace testing_support
