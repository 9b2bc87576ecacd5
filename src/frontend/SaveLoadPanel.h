#pragma once

#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
class ArtManager;
class Camera;
class Clicker;
class IntroState;
class TextBox;

// The save and load screen: the saved games of "saves" with their times, a name box and the
// "Save" or "Load" button. It only chooses a name; the state machine saves or loads it, tells
// the screen the outcome and refills the list. A save name stays a folder directly under
// "saves" and is refused with the reason (PlayerSaveNameFault); only a listed name is offered
// for loading. A folder named in UTF-8 outside the game is listed as written, and refused as a
// name to save under.
//
// Main thread only. Owns its buttons and name box; the pointers are borrowed.
class SaveLoadPanel {
public:
    enum Mode { kSave = 0, kLoad = 1 };

    SaveLoadPanel() = default;
    ~SaveLoadPanel();
    SaveLoadPanel(const SaveLoadPanel&) = delete;
    SaveLoadPanel& operator=(const SaveLoadPanel&) = delete;

    void SetPtrs(ArtManager* art, IntroState* introState);
    void Init(int mode);
    // Empties the list and fills it from the folder.
    void ListSavedGames();
    void HandleEvent(Clicker* clicker, const sf::Event& event);
    void SetPosition(const Camera& camera);
    void Draw(sf::RenderTarget& target);

    // Not empty only between the event that chose it and the state machine's reaction.
    const std::string& GetChosenName() const { return m_chosenName; }
    void ClearChosenName() { m_chosenName.clear(); }
    void SetStatusText(const std::string& text);
    const std::string& GetStatusText() const;
    const sf::Text& GetStatusLabel() const { return m_statusText; } // as drawn
    bool IsLoad() const { return m_isLoad; }
    ButtonList<ButtonText, std::string>& GetSavedGames() { return m_savedGames; }
    TextBox* GetNameBox() const { return m_nameBox; }
    ButtonText* GetActionButton() const { return m_actionButton; }

private:
    void HandleLeftPress(Clicker* clicker);
    // The folder the box's text names: the save last picked from the list while the box still
    // shows its name as listed (a folder named in UTF-8 shows otherwise), else the text itself.
    std::string FolderOf(const std::string& typed) const;
    void ChooseName(const std::string& name);
    bool IsListed(const std::string& name) const;
    // The status, wrapped to the room (unscaled width and height) right of the name box.
    void FitStatus(sf::Vector2f room);

    std::string m_status;
    sf::Vector2f m_statusRoom; // the room the shown status was wrapped to; none: not yet
    sf::Text m_statusText;
    ButtonText* m_actionButton = nullptr;
    ButtonList<ButtonText, std::string> m_savedGames;
    std::string m_chosenName;
    std::string m_picked; // the folder of the save last picked from the list
    bool m_isLoad = false;
    TextBox* m_nameBox = nullptr;
    IntroState* m_introState = nullptr;
    ArtManager* m_artManager = nullptr;
};

// The time of the save's "gomfile.txt" as "Www Mmm dd hh:mm:ss yyyy" and a line break, in local
// time; empty when it cannot be read. Taken under fileMutex.
std::string SaveTimeText(const std::string& folder);

// The saves in "saves" the player can pick, in the folder's order, each with its time: every
// name the game accepts whose folder, or a copy beside it that a save broke off ("<name>:new",
// "<name>:old"), has a readable "gomfile.txt"; the time is that of the copy a load takes. A
// missing folder lists none.
std::vector<std::pair<std::string, std::string>> ListSaves();
