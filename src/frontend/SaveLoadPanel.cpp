/*
 * Lists the saved games on disk and lets the player pick or type a name to load or save. ListSaves
 * reads the save folder and merges the sibling copies of a save into one entry with one time; the
 * panel shows these entries beside a name box and an action button. A press on the action button
 * sends the box's text through FolderOf and ChooseName, which either sets m_chosenName or puts a
 * message in the status text. That message is wrapped only in SetPosition, so placing has to
 * follow a change before drawing shows it.
 */
#include "frontend/SaveLoadPanel.h"

#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "frontend/IntroState.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/SaveGame.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/Latin1.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/TextFit.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Also fixes the height kept free for the list, so the name box stays put however few saves there
// are.
const int kListRows = 12;
const float kBoxMargin = 16; // the texts keep this far inside the window box's edge
const char* const kEntryImage = "Button276x36";

// The name a sibling folder of a save stands for: "Trial" for "Trial:new" and "Trial:old".
std::string SaveNameOf(const std::string& entry)
{
    for (const char* suffix : {":new", ":old"}) {
        // The name must be longer than the suffix, so a folder called just ":new" keeps its name
        // instead of becoming empty. One suffix at most is removed: "Trial:new:old" gives
        // "Trial:new".
        const std::string tail(suffix);
        if (entry.size() > tail.size() &&
            entry.compare(entry.size() - tail.size(), tail.size(), tail) == 0) {
            return entry.substr(0, entry.size() - tail.size());
        }
    }
    return entry;
}

// The time of the copy a load takes: the newest with its manifest, which a save writes last. A
// save without one is listed with its own folder's time first, so that the player picks it and
// is told why it does not load.
std::string ListedTime(const std::string& name)
{
    const std::vector<std::string> copies = SaveCopyFolders(name);
    for (const std::string& copy : copies) {
        const std::string time =
            fs::exists(copy + "/" + kManifestFile) ? SaveTimeText(copy) : std::string();
        if (!time.empty()) {
            return time;
        }
    }
    // Reached when no copy has both a manifest and a readable time. If this pass finds no time
    // either, the empty result keeps the name out of ListSaves.
    std::vector<std::string> anyCopy = {SaveFolder(name)};
    anyCopy.insert(anyCopy.end(), copies.begin(), copies.end());
    for (const std::string& copy : anyCopy) {
        const std::string time = SaveTimeText(copy);
        if (!time.empty()) {
            return time;
        }
    }
    return "";
}

} // namespace

// Gives the local time at which the folder's gomfile.txt was last modified, or an empty text if
// that is missing or no regular file. Callers take the empty text to mean that there is no save
// here.
std::string SaveTimeText(const std::string& folder)
{
    LockGuard lock(fileMutex);
    struct stat info {};
    const std::string path = folder + "/gomfile.txt";
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return "";
    }
    std::tm local{};
    if (localtime_r(&info.st_mtime, &local) == nullptr) {
        return "";
    }
    char text[64];
    // The length is 0 if the text does not fit the buffer, which again gives the empty result. The
    // text ends with a line break.
    const std::size_t length = std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &local);
    return std::string(text, length);
}

std::vector<std::pair<std::string, std::string>> ListSaves()
{
    std::vector<std::pair<std::string, std::string>> saves;
    std::error_code error;
    // The error_code forms do not throw on a file system error: a folder that cannot be opened
    // gives an empty list, and an error on the way ends the loop with the saves found so far. The
    // order is the directory's own, unsorted.
    for (fs::directory_iterator it(fs::path(SaveFolder("")), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = SaveNameOf(it->path().filename().string());
        // "Trial", "Trial:new" and "Trial:old" all come down to "Trial", so only the first of them
        // to yield a time adds an entry.
        const bool listed = std::any_of(saves.begin(), saves.end(),
                                        [&name](const auto& save) { return save.first == name; });
        if (listed || !IsSaveNameAllowed(name)) {
            continue;
        }
        const std::string time = ListedTime(name);
        if (!time.empty()) {
            saves.emplace_back(name, time);
        }
    }
    return saves;
}

SaveLoadPanel::~SaveLoadPanel()
{
    delete m_actionButton;
    m_savedGames.Clear();
    delete m_nameBox;
}

void SaveLoadPanel::SetPtrs(ArtManager* art, IntroState* introState)
{
    m_artManager = art;
    m_introState = introState;
}

// Any mode other than kLoad means saving. The list must be initialised before ListSavedGames fills
// it, and the name chosen last time is cleared so that it is not taken for a new choice.
void SaveLoadPanel::Init(int mode)
{
    m_isLoad = mode == kLoad;
    m_savedGames.Init(m_artManager, "Saved Games", true);
    m_savedGames.m_rows = kListRows;
    m_chosenName.clear();
    m_statusText.setCharacterSize(static_cast<unsigned>(m_artManager->GetLargeTextSize()));
    m_statusText.setFont(m_artManager->GetFont("FONT2"));
    m_nameBox = TextBox::Create(m_artManager, "TextBox152x32");
    m_actionButton = CreateButtonText(m_isLoad ? "Load" : "Save", "Button128x32", m_artManager);
    m_nameBox->SetLabel(m_isLoad ? "Select game to load" : "Type in name or choose from above:");
    ListSavedGames();
}

void SaveLoadPanel::ListSavedGames()
{
    m_savedGames.Clear();
    for (const auto& save : ListSaves()) {
        // The button shows the name in Latin-1, but the entry's value keeps the folder's UTF-8
        // name, which is what a load needs. The time starts 32 past the button image, at 308 for
        // an image 276 wide.
        ButtonText* button = CreateButtonText(Utf8AsLatin1(save.first), kEntryImage, m_artManager);
        button->SetValue(save.second, static_cast<int>(button->GetSize().x + 32));
        m_savedGames.AddItem(button, save.first);
    }
}

void SaveLoadPanel::HandleEvent(Clicker* clicker, const sf::Event& event)
{
    if (IsLeftPressEvent(event)) {
        HandleLeftPress(clicker);
    }
    for (Button* button : {m_savedGames.GetButtonUp(), m_savedGames.GetButtonDown(),
                           static_cast<Button*>(m_actionButton)}) {
        if (button != nullptr) {
            button->UpdatePressed(*clicker);
        }
    }
    // Return confirms nothing here: only the action button hands a name over.
    m_nameBox->HandleEvent(clicker, event);
    const std::string notice = m_nameBox->TakeNotice();
    if (!notice.empty()) {
        SetStatusText(notice);
    }
}

void SaveLoadPanel::HandleLeftPress(Clicker* clicker)
{
    // The list is tried before the action button, and a picked entry fills the name box. m_picked
    // remembers the folder's exact name, since the box holds only its Latin-1 form.
    const auto entry = m_savedGames.GetClickedItem(*clicker);
    if (entry.button != nullptr || !entry.value.empty()) {
        m_nameBox->SetText(Utf8AsLatin1(entry.value));
        m_picked = entry.value;
        m_savedGames.UpdateHover(*clicker);
    }
    if (m_actionButton->IsClicked(*clicker)) {
        ChooseName(FolderOf(m_nameBox->GetText()));
    }
}

// Turns the box's text back into a folder name. After picking "Zoë" the box holds three Latin-1
// bytes while the folder has four in UTF-8; as long as the text still matches the pick, the
// folder's own bytes are returned. Once the player edits it, the typed text counts.
std::string SaveLoadPanel::FolderOf(const std::string& typed) const
{
    return !m_picked.empty() && Utf8AsLatin1(m_picked) == typed ? m_picked : typed;
}

void SaveLoadPanel::ChooseName(const std::string& name)
{
    // Loading accepts only a name in the list, so an empty box also gets the message. Saving
    // ignores an empty box silently.
    if (m_isLoad) {
        if (IsListed(name)) {
            m_chosenName = name;
        } else {
            SetStatusText("File does not exist!");
        }
        return;
    }
    if (name.empty()) {
        return;
    }
    // The box takes any printable text, "../data" too: such a name would leave "saves".
    const std::string fault = PlayerSaveNameFault(name);
    if (!fault.empty()) {
        SetStatusText(fault);
        return;
    }
    m_chosenName = name;
}

bool SaveLoadPanel::IsListed(const std::string& name) const
{
    const auto& items = m_savedGames.GetItems();
    return std::any_of(items.begin(), items.end(),
                       [&name](const auto& entry) { return entry.value == name; });
}

void SaveLoadPanel::SetStatusText(const std::string& text)
{
    m_status = text;
    // Forgetting the room makes the next FitStatus wrap the new text even though the window has
    // not changed.
    m_statusRoom = sf::Vector2f();
}

const std::string& SaveLoadPanel::GetStatusText() const
{
    return m_status;
}

void SaveLoadPanel::FitStatus(sf::Vector2f room)
{
    if (room == m_statusRoom)
        return;
    m_statusRoom = room;
    const float line = m_statusText.getFont() != nullptr
                           ? m_statusText.getFont()->getLineSpacing(m_statusText.getCharacterSize())
                           : 1.f;
    // Counts whole lines only, and at least one: a room 100 high with lines of 30 takes 3, and one
    // 20 high still takes 1. Without a font the line height falls back to 1, which avoids a
    // division by zero.
    const unsigned lines = static_cast<unsigned>(std::max(1.f, std::floor(room.y / line)));
    m_statusText.setString(WrapToWidth(m_statusText, Latin1ToString(m_status), room.x, lines));
}

void SaveLoadPanel::SetPosition(const Camera& camera)
{
    const float s = camera.GetUIScale();
    sf::Vector2f entry = m_savedGames.Step();
    if (entry == sf::Vector2f(0, 0)) {
        // An empty list: the controls stand where a list of entries would put them.
        const sf::Vector2u image = m_artManager->GetUITexture(kEntryImage).getSize();
        entry = sf::Vector2f(static_cast<float>(image.x), static_cast<float>(image.y));
    }
    const float listHeight = kListRows * entry.y;
    const sf::Vector2f corner = m_introState->GetWindowBoxPosition();
    const sf::Vector2f box = m_introState->GetWindowBoxSize();
    // Offset and list height are in unscaled units and are multiplied by s where they are used. In
    // a box 1000 wide, an entry 276 wide starts at 362, which leaves the times 1000 - 16 - 362 =
    // 622.
    const float offset = CentreIn(entry.x, listHeight, box.x, box.y, 0, 0).x;
    const sf::Vector2f list(corner.x + s * offset, corner.y + 64 * s);
    // The times stand right of the names: they end inside the box, as do the messages.
    SetTextRoom(m_savedGames, box.x - kBoxMargin - offset);
    m_savedGames.SetPosition(list.x, list.y, s);
    if (Button* up = m_savedGames.GetButtonUp()) {
        // Moves the arrows to the left of the names, counting from where the list's SetPosition
        // has just put them, so it must come after that call.
        const sf::Vector2f at = up->GetPosition() - sf::Vector2f(352 * s, 0);
        up->SetPosition(at.x, at.y, s);
        if (Button* down = m_savedGames.GetButtonDown()) {
            down->SetPosition(at.x, at.y + up->GetSize().y * s, s);
        }
    }
    const sf::Vector2f name(list.x + 64 * s, list.y + listHeight * s + 64 * s);
    m_nameBox->SetPosition(name, s);
    m_actionButton->SetPosition(name.x + 160 * s, name.y, s);
    m_statusText.setPosition(name.x + 320 * s, name.y);
    m_statusText.setScale(s, s);
    const float right = corner.x + (box.x - kBoxMargin) * s;
    const float bottom = corner.y + (box.y - kBoxMargin) * s;
    // Divided by s because the text is itself drawn at scale s, so the wrapping works in the
    // text's own units. 800 pixels at scale 2 are 400 units.
    FitStatus(sf::Vector2f(right - name.x - 320 * s, bottom - name.y) / s);
}

void SaveLoadPanel::Draw(sf::RenderTarget& target)
{
    m_savedGames.Draw(target);
    m_nameBox->Draw(target);
    m_actionButton->Draw(target);
    DrawText(target, m_statusText);
}
