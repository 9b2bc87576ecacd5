#pragma once

#include "creatures/Thought.h"
#include "objects/core/ObjectStatus.h"

#include <SFML/Graphics/Color.hpp>

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct EnginePtrs;
class VGO;

// One change to a window's information lines: set (create or update in place), set a coloured
// line under its own key, or remove.
struct QueryLineOp {
    enum Kind { eSet, eColoured, eRemove };
    Kind kind = eSet;
    std::string label;
    std::string value;
    std::string key; // coloured lines and removals
    sf::Color colour = sf::Color::White;
};

// What the condition rows of a creature show.
struct ConditionSnapshot {
    struct Part {
        int part = 0;
        std::string name;
        int bruise = 0;
        int cut = 0;
        int herbs = 0;
        float bruiseFactor = 1.f;
        float cutFactor = 1.f;
    };
    struct Symptom {
        std::string name;
        std::vector<std::pair<std::string, float>> effects;
    };
    struct Sickness {
        std::string name;
        int duration = 0;
        int herbs = 0;
        bool shamanHelped = false;
        std::vector<Symptom> symptoms;
        int signs = 0;
    };
    int bleeding = 0;
    std::string recentDeath; // empty: none, or no family
    int pregnancy = 0;       // 0: not pregnant
    int pregnancyStatus = 9;
    std::vector<Part> parts; // ascending part order
    std::list<ObjectStatus::Type> statuses;
    std::vector<Sickness> sicknesses;
    bool tribeHasShaman = false;
};

// A copy, made on the logic thread between ticks, of everything a query window shows of a map
// object or tribe member: the information lines as the section builders wrote them, the
// conditions of the action buttons' looks, what the object holds, and a member's conditions,
// thoughts and abilities.
// The window shows the newest one, so what it shows is at most one pass old and never torn.
struct QuerySnapshot {
    bool filter = false; // the "Filter stats" flag the lines were built under
    std::vector<QueryLineOp> lines;
    std::map<std::string, bool> actionStates; // action id -> its look's condition
    std::vector<int> contents;                // the object's VGO::GetContents, in its order
    ConditionSnapshot conditions;
    std::vector<Thought> thoughts;
    std::map<std::string, float> abilities;
};

// Where a capture leaves its snapshot for the window. Shared by the window and its pending
// request, so a capture for a window closed meanwhile lands where nobody reads.
//
// Threads: the logic thread puts, the main thread takes; the slot's mutex is a leaf, under which
// nothing is taken or logged.
class QuerySnapshotSlot {
public:
    void Put(std::shared_ptr<const QuerySnapshot> snapshot);
    std::shared_ptr<const QuerySnapshot> Newest() const;
    // True when a capture was already pending; otherwise marks one pending.
    bool MarkPending();

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<const QuerySnapshot> m_newest;
    bool m_pending = false;
};

// The sections of a map object's information tab and its action looks (logic thread). A tribe
// member's window takes the member's own lines, conditions, thoughts and abilities.
QuerySnapshot CaptureObject(const boost::shared_ptr<VGO>& object, bool filter);
QuerySnapshot CaptureMember(const boost::shared_ptr<VGO>& member, bool filter);

// The names of the statuses joined by "," without blanks.
std::string JoinNameList(const std::list<ObjectStatus::Type>& statuses);
